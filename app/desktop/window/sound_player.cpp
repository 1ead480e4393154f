#include "app/desktop/window/sound_player.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/desktop/view/sound_synth.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/spatial_gain.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "platform/character/combat_feedback.h"

namespace wg {

namespace {

constexpr int kRate = 44100;
constexpr float kDangerEase = 1.5f;  // per second: the tense layer takes about a second to come in

// Holds the device's lock while the world's sources are turned into voices.
struct DeviceLock {
    SDL_AudioDeviceID id;
    explicit DeviceLock(SDL_AudioDeviceID d) : id(d) { SDL_LockAudioDevice(id); }
    ~DeviceLock() { SDL_UnlockAudioDevice(id); }
};

// ALSA writes its own errors to stderr, eight lines on a machine with no sound card, before SDL can
// say it failed. It is loaded at run time by SDL; loading it first and giving it a handler that
// says nothing leaves the one line of our own.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsaError);
    // The library stays loaded for the run: SDL uses this same copy.
}

}  // namespace

SoundPlayer::SoundPlayer() {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("sound: no sound device (") + SDL_GetError() + "); the game plays silent";
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundPlayer::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        failure_ = std::string("sound: no sound device (") + SDL_GetError() + "); the game plays silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    warming_ = std::thread([this] { warmUp(); });
}

void SoundPlayer::warmUp() {
    // The music first: its loops are the longest to make and the first heard.
    std::vector<const DesignedSound*> order;
    for (const DesignedSound& d : soundSet())
        if (d.seconds >= 4.0f) order.push_back(&d);
    for (const DesignedSound& d : soundSet())
        if (d.seconds < 4.0f) order.push_back(&d);
    for (const DesignedSound* d : order) {
        if (stopWarming_) return;
        auto made = std::make_shared<const std::vector<float>>(renderSound(d->name, rate_));
        std::lock_guard<std::mutex> lock(warmMutex_);
        warmed_.emplace(std::string(d->name), std::move(made));
    }
}

SoundPlayer::~SoundPlayer() {
    stopWarming_ = true;
    if (warming_.joinable()) warming_.join();
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::fill(void* self, uint8_t* stream, int bytes) {
    static_cast<SoundPlayer*>(self)->mixer_.mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

int SoundPlayer::activeVoices() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = mixer_.activeVoices();
    SDL_UnlockAudioDevice(device_);
    return n;
}

VoiceMixer::Clip SoundPlayer::clip(const std::string& name, World& world) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    VoiceMixer::Clip samples;
    {
        std::lock_guard<std::mutex> lock(warmMutex_);
        if (auto w = warmed_.find(name); w != warmed_.end()) samples = w->second;
    }
    if (!samples) samples = std::make_shared<const std::vector<float>>(renderSound(name, rate_));
    if (samples->empty()) {
        world.log().error("sound: clip \"" + name + "\" has no sound");
        samples = nullptr;
    } else if (const DesignedSound* d = findSound(name); d && !d->loops) {
        if (auto* lengths = world.service<AudioClips>())
            lengths->setLength(name, static_cast<float>(samples->size()) / rate_);
    }
    clips_[name] = samples;
    return samples;
}

float SoundPlayer::groupGain(World& world, const std::string& group) const {
    float db = 0;
    for (AudioMixer* m : world.findAllComponents<AudioMixer>(true)) {
        if (auto v = m->getFloat("MasterVolume")) db += *v;
        // A group's parameter is named "<Group>Volume" by the usual convention, or after the group.
        if (!group.empty()) {
            if (auto v = m->getFloat(group + "Volume")) {
                db += *v;
            } else if (auto g = m->getFloat(group)) {
                db += *g;
            }
        }
        break;
    }
    return db <= -80 ? 0.0f : std::pow(10.0f, db / 20.0f);
}

StereoGain SoundPlayer::placed(const std::string& name, const AudioSource& s, const AudioListener* listener,
                               float gain) const {
    const DesignedSound* d = findSound(name);
    if (!d || !d->positional || !listener) return {gain, gain};
    StereoGain g = spatialGain(listener->position, listener->right, s.object().position(), d->nearDistance,
                               d->farDistance);
    return {g.left * gain, g.right * gain};
}

void SoundPlayer::updateSource(World& world, AudioSource& s, const AudioListener* listener, bool paused) {
    Voice& v = voices_[&s];
    float gain = s.effectiveVolume(listener) * groupGain(world, s.outputGroup);
    bool playing = s.isPlaying() && !paused;
    // A clip that ran out in the mixer is not started again: only a new play() restarts it.
    bool restarted = v.playCount != s.playCount() || v.clip != s.playingClip();
    if (playing && restarted) {
        mixer_.stop(v.handle);
        mixer_.stop(v.layer);
        v = Voice{};
        v.playCount = s.playCount();
        v.clip = s.playingClip();
        v.handle = mixer_.start(clip(v.clip, world), s.loop, placed(v.clip, s, listener, gain), s.pitch);
        if (v.clip == kCalmPlayMusic)
            v.layer = mixer_.start(clip(std::string(kTensePlayMusic), world), s.loop, {0, 0}, s.pitch);
    } else if (!playing && !s.isPaused() && !paused && v.handle.valid()) {
        mixer_.stop(v.handle);
        mixer_.stop(v.layer);
        v = Voice{};
    }
    bool hold = s.isPaused() || paused;
    mixer_.setPaused(v.handle, hold);
    mixer_.setPaused(v.layer, hold);
    mixer_.setGain(v.handle, placed(v.clip, s, listener, gain));
    mixer_.setPitch(v.handle, s.pitch);
    mixer_.setGain(v.layer, {gain * danger_, gain * danger_});
    mixer_.setPitch(v.layer, s.pitch);

    // Before any one-shot: even one played at the very start of the run (real time 0) is newer.
    double& last = lastOneShot_.try_emplace(&s, -std::numeric_limits<double>::infinity()).first->second;
    for (const AudioSource::OneShot& shot : s.oneShots()) {
        if (shot.startedAt <= last) continue;
        last = shot.startedAt;
        if (paused) continue;
        mixer_.start(clip(shot.clip, world), false, placed(shot.clip, s, listener, gain * shot.volumeScale),
                     s.pitch);
    }
}

// The fighting sounds where it happens: each new shot's own sound at its muzzle (a gunshot, an arrow
// loosed), a ricochet where
// it stops on the ground or a wall. They come from the world's combat record, so no shooter needs a
// sound source of its own.
void SoundPlayer::playCombat(World& world, const AudioListener* listener, bool paused) {
    const CombatFeedback* combat = CombatFeedback::find(world);
    if (!combat) return;
    const float gain = listener ? listener->volume() : 1.0f;
    auto at = [&](const std::string& name, glm::vec3 point, float scale) {
        if (paused) return;
        const DesignedSound* d = findSound(name);
        StereoGain g{gain * scale, gain * scale};
        if (d && d->positional && listener) {
            g = spatialGain(listener->position, listener->right, point, d->nearDistance, d->farDistance);
            g.left *= gain * scale;
            g.right *= gain * scale;
        }
        mixer_.start(clip(name, world), false, g, 1.0f);
    };
    for (const ShotTrace& shot : combat->traces()) {
        if (shot.id <= lastShot_) continue;
        lastShot_ = shot.id;
        at(shot.sound, shot.from, shot.shooter == Shooter::Ranger ? 1.0f : 0.8f);
    }
    for (const ImpactMark& mark : combat->impacts()) {
        if (mark.at <= lastImpact_) continue;
        lastImpact_ = mark.at;
        if (mark.surface == ImpactSurface::Ground) at("ricochet", mark.point, 0.6f);
    }
}

void SoundPlayer::update(World& world) {
    if (!device_) {
        if (!told_) world.log().info(failure_);
        told_ = true;
        return;
    }
    AudioListener* listener = world.service<AudioListener>();
    if (listener) {
        if (Camera* camera = Camera::main(world)) {
            listener->position = camera->object().position();
            listener->right = camera->object().right();
        }
        float step = std::min(1.0f, static_cast<float>(world.time().unscaledDeltaTime()) * kDangerEase);
        danger_ += (listener->danger() - danger_) * step;
    }
    bool paused = listener && listener->paused;
    std::vector<AudioSource*> sources = world.findAllComponents<AudioSource>();
    DeviceLock lock(device_);
    std::unordered_map<const AudioSource*, bool> seen;
    for (AudioSource* s : sources) {
        seen[s] = true;
        updateSource(world, *s, listener, paused);
    }
    playCombat(world, listener, paused);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        mixer_.stop(it->second.handle);
        mixer_.stop(it->second.layer);
        lastOneShot_.erase(it->first);
        it = voices_.erase(it);
    }
}

}  // namespace wg
