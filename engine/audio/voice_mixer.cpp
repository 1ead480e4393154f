/*
 * Mixes the active voices of a fixed pool into 16-bit stereo. Starting a clip claims a free slot
 * and returns a handle, which the other calls look up again and ignore once it is stale. The
 * setters store values that the next mix reads: it adds the unpaused voices into a float buffer,
 * then clips the sum.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace wg {

namespace {

// The floor above zero keeps the position moving forward, so a one-shot clip reaches its end.
float safePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 8.0f) : 1.0f; }

StereoGain safeGain(StereoGain g) {
    auto one = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 4.0f) : 0.0f; };
    return {one(g.left), one(g.right)};
}

}  // namespace

VoiceMixer::Voice* VoiceMixer::find(Handle h) {
    if (h.slot < 0 || h.slot >= kVoices) return nullptr;
    Voice& v = voices_[h.slot];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::find(Handle h) const { return const_cast<VoiceMixer*>(this)->find(h); }

VoiceMixer::Handle VoiceMixer::start(Clip clip, bool loop, StereoGain gain, float pitch) {
    if (!clip || clip->empty()) return {};
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (v.active) continue;
        // The generation is carried over the reset below, so handles from the slot's earlier use
        // no longer match in find.
        uint32_t generation = v.generation + 1;
        v = Voice{};
        v.clip = std::move(clip);
        v.loop = loop;
        v.pitch = safePitch(pitch);
        // Both gains start equal, so a new voice does not ramp in from the defaults.
        v.target = v.current = safeGain(gain);
        v.active = true;
        v.generation = generation;
        return {i, generation};
    }
    return {};
}

void VoiceMixer::stop(Handle h) {
    if (Voice* v = find(h)) {
        v->active = false;
        v->clip.reset();
    }
}

void VoiceMixer::stopAll() {
    for (Voice& v : voices_) {
        v.active = false;
        v.clip.reset();
    }
}

void VoiceMixer::setGain(Handle h, StereoGain gain) {
    if (Voice* v = find(h)) v->target = safeGain(gain);
}

void VoiceMixer::setPitch(Handle h, float pitch) {
    if (Voice* v = find(h)) v->pitch = safePitch(pitch);
}

void VoiceMixer::setPaused(Handle h, bool paused) {
    if (Voice* v = find(h)) v->paused = paused;
}

void VoiceMixer::setPosition(Handle h, double sample) {
    // Negative positions become 0 and ones past the end wrap: 250 in a clip of 100 samples gives
    // 50. mixVoice relies on this, as it reads the sample at the position without a check.
    if (Voice* v = find(h); v && std::isfinite(sample))
        v->position = std::fmod(std::max(0.0, sample), static_cast<double>(v->clip->size()));
}

bool VoiceMixer::playing(Handle h) const { return find(h) != nullptr; }

double VoiceMixer::position(Handle h) const {
    const Voice* v = find(h);
    return v ? v->position : 0.0;
}

int VoiceMixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void VoiceMixer::mixVoice(Voice& v, float* accum, int frames) {
    const std::vector<float>& s = *v.clip;
    const double size = static_cast<double>(s.size());
    const double step = v.pitch;
    const float dl = (v.target.left - v.current.left) / frames, dr = (v.target.right - v.current.right) / frames;
    float gl = v.current.left, gr = v.current.right;
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
        size_t i = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(i));
        float a = s[i];
        float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
        float x = a + (b - a) * frac;
        // The gain steps before it is used, so the last frame plays at the target: 0 to 1 over 4
        // frames gives 0.25, 0.5, 0.75, 1.
        gl += dl;
        gr += dr;
        accum[2 * f] += x * gl;
        accum[2 * f + 1] += x * gr;
        pos += step;
        if (pos >= size) {
            if (!v.loop) {
                v.active = false;
                v.clip.reset();
                return;
            }
            // One step can pass a short clip several times: position 2 plus pitch 8 is 10, which
            // wraps to 1 in a clip of 3 samples.
            pos = std::fmod(pos, size);
        }
    }
    v.position = pos;
    v.current = v.target;
}

void VoiceMixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    accum_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_)
        if (v.active && !v.paused) mixVoice(v, accum_.data(), frames);
    for (size_t i = 0; i < accum_.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(accum_[i], -1.0f, 1.0f) * 32767.0f);
}

}  // namespace wg
