#pragma once
// The engine's own component types and services, installed in one place.
namespace wg {

class TypeRegistry;
class World;

// Scene-file types: TextLabel, Image, Slider, Toggle, Button, UiGroup, AudioSource, AudioMixer,
// AnimParams, ClipPlayer, Camera, Light, MeshRenderer, ParticleSystem, and the platform's SceneLoader (so that one
// call gives scene files every component the engine and its loader provide).
void registerEngineComponents(TypeRegistry& registry);

// Services with their frame-phase handlers: Input (FramePhase::Input), AudioListener, AudioClips,
// RenderSettings, AppServices (headless: no launcher), TweenRunner (FramePhase::Tweens) and
// AnimationSystem and ParticleRunner (both FramePhase::Animation, in that order). Installing twice keeps the first services.
void installEngineServices(World& world);

}  // namespace wg
