#include "app/desktop/window/sound_player.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/desktop/view/sound_synth.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace wg {

namespace {

constexpr int kRate = 22050;
constexpr int kChannels = 32;

}  // namespace

SoundPlayer::SoundPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) return;
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip, World& world) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    std::vector<int16_t> samples = synthesizeClip(clip, kRate);
    auto bytes = static_cast<Uint32>(samples.size() * sizeof(int16_t));
    auto* copy = static_cast<Uint8*>(SDL_malloc(bytes));
    std::memcpy(copy, samples.data(), bytes);
    Mix_Chunk* c = Mix_QuickLoad_RAW(copy, bytes);
    if (c) c->allocated = 1;  // the mixer frees the samples with the chunk
    chunks_[clip] = c;
    if (auto* clips = world.service<AudioClips>(); clips && !recipeLoops(recipeForClip(clip)))
        clips->setLength(clip, static_cast<float>(samples.size()) / kRate);
    return c;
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

void SoundPlayer::update(World& world) {
    if (!open_) return;
    const AudioListener* listener = world.service<AudioListener>();
    bool paused = listener && listener->paused;
    std::vector<AudioSource*> sources = world.findAllComponents<AudioSource>();
    std::unordered_map<const AudioSource*, bool> seen;
    for (AudioSource* s : sources) {
        seen[s] = true;
        Voice& v = voices_[s];
        float gain = s->effectiveVolume(listener) * groupGain(world, s->outputGroup);
        int volume = static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME);
        bool playing = s->isPlaying() && !paused;
        if (playing && (v.playCount != s->playCount() || v.clip != s->playingClip() || v.channel < 0)) {
            if (v.channel >= 0) Mix_HaltChannel(v.channel);
            Mix_Chunk* c = chunk(s->playingClip(), world);
            v.channel = c ? Mix_PlayChannel(-1, c, s->loop ? -1 : 0) : -1;
            v.playCount = s->playCount();
            v.clip = s->playingClip();
        } else if (!playing && v.channel >= 0 && !s->isPaused()) {
            Mix_HaltChannel(v.channel);
            v.channel = -1;
            v.playCount = -1;
        }
        if (v.channel >= 0) {
            if (s->isPaused() || paused)
                Mix_Pause(v.channel);
            else
                Mix_Resume(v.channel);
            Mix_Volume(v.channel, volume);
        }
        double& last = lastOneShot_[s];
        for (const AudioSource::OneShot& shot : s->oneShots()) {
            if (shot.startedAt <= last) continue;
            last = shot.startedAt;
            if (paused) continue;
            if (Mix_Chunk* c = chunk(shot.clip, world)) {
                int ch = Mix_PlayChannel(-1, c, 0);
                if (ch >= 0)
                    Mix_Volume(ch, static_cast<int>(std::clamp(gain * shot.volumeScale, 0.0f, 1.0f) *
                                                    MIX_MAX_VOLUME));
            }
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
        lastOneShot_.erase(it->first);
        it = voices_.erase(it);
    }
}

}  // namespace wg
