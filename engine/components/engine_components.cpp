/*
 * Registers the component types under their scene-file names and gives a world the services that
 * the engine's systems use. Types go into a registry and services into a world, so the two
 * functions share no state. Service setup looks before it creates, which lets a caller provide its
 * own service first and have it kept.
 */
#include "engine/components/engine_components.h"

#include <memory>

#include "engine/anim/anim_params.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_player.h"
#include "engine/app/app_services.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/animal_call.h"
#include "engine/audio/engine_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_group.h"
#include "platform/loading/register_loading.h"

namespace wg {

void registerEngineComponents(TypeRegistry& r) {
    r.add<TextLabel>("TextLabel");
    r.add<Image>("Image");
    r.add<Slider>("Slider");
    r.add<Toggle>("Toggle");
    r.add<Button>("Button");
    r.add<UiGroup>("UiGroup");
    r.add<AudioSource>("AudioSource");
    r.add<AudioMixer>("AudioMixer");
    r.add<EngineSound>("EngineSound");
    r.add<AnimalCall>("AnimalCall");
    r.add<AnimParams>("AnimParams");
    r.add<ClipPlayer>("ClipPlayer");
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<ParticleSystem>("ParticleSystem");
    registerLoadingComponents(r);
}

namespace {

template <class S, class... Args>
S& ensure(World& world, Args&&... args) {
    // An existing service is returned as it is, and the arguments are used only when a new one is
    // built.
    if (S* s = world.service<S>()) return *s;
    return world.provide(std::make_shared<S>(std::forward<Args>(args)...));
}

}  // namespace

void installEngineServices(World& world) {
    // The handler is added only together with a new Input; without this check a second install
    // would call beginFrame twice a frame.
    if (!world.service<Input>()) {
        ensure<Input>(world);
        World* w = &world;
        // The handler keeps the world's address and looks Input up on each run, so it holds no
        // pointer to the service itself. The world must still exist whenever the handler runs.
        world.addPhaseHandler(FramePhase::Input, [w] {
            if (Input* in = w->service<Input>()) in->beginFrame();
        });
    }
    ensure<AudioListener>(world);
    ensure<AudioClips>(world);
    ensure<RenderSettings>(world);
    ensure<AppServices>(world, world.log());
    TweenRunner::install(world);
    AnimationSystem::install(world);
    ParticleRunner::install(world);
}

}  // namespace wg
