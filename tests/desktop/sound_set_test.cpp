// The sound set, rendered without a device: every sound is heard, never clipped, as long as it is
// meant to be, loops join without a jump, and sounds that must be told apart by ear are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/view/sound_synth.h"
#include "app/desktop/view/sound_synth_clips.h"

namespace wg {
namespace {

constexpr int kRate = 44100;

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

float rmsOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// How bright a sound is: the loudness of its changes against its own loudness (rises with the
// frequencies it is made of).
float brightness(const std::vector<float>& s) {
    std::vector<float> steps(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps[i] = s[i] - s[i - 1];
    return rmsOf(steps) / rmsOf(s);
}

TEST(SoundSet, EverySoundIsAudibleUnclippedAndOfItsLength) {
    ASSERT_FALSE(soundSet().empty());
    for (const DesignedSound& d : soundSet()) {
        SCOPED_TRACE(std::string(d.name));
        std::vector<float> s = renderSound(d.name, kRate);
        EXPECT_NEAR(double(s.size()) / kRate, d.seconds, 1.5 / kRate * 100) << "intended length";
        float peak = peakOf(s);
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LT(peak, 0.99f) << "never at full scale";
        EXPECT_GT(rmsOf(s), 0.01f) << "more than a click in silence";
        EXPECT_EQ(s, renderSound(d.name, kRate)) << "the same every time";
        if (d.positional) {
            EXPECT_LT(d.nearDistance, d.farDistance);
        }
        if (d.loops) {
            // One turn of a loop ends where the next begins: no jump larger than the sound's own steps.
            float largestStep = 0;
            for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep + 1e-6f);
            // and it plays on to its end rather than fading out before it.
            EXPECT_GT(rmsOf(s, s.size() - kRate / 4), 0.1f * rmsOf(s));
        }
    }
}

TEST(SoundSet, UnknownNamesHaveNoSound) {
    EXPECT_EQ(findSound("no_such_sound"), nullptr);
    EXPECT_TRUE(renderSound("no_such_sound", kRate).empty());
    EXPECT_TRUE(renderSound("", kRate).empty());
}

TEST(SoundSet, SoundsThatMustBeToldApartDiffer) {
    auto bright = [](const char* name) { return brightness(renderSound(name, kRate)); };
    // Gravel crunches; grass brushes.
    EXPECT_GT(bright("footstep_gravel"), 1.5f * bright("footstep_grass"));
    // The eagle calls high, the wolf low.
    EXPECT_GT(bright("eagle_cry"), 2.0f * bright("wolf_howl"));
    // A hover is fainter than a click.
    EXPECT_LT(peakOf(renderSound("ui_hover", kRate)), peakOf(renderSound("ui_click", kRate)));
    // The stingers are three different sounds.
    auto complete = renderSound("sting_complete", kRate), fail = renderSound("sting_fail", kRate),
         pause = renderSound("sting_pause", kRate);
    EXPECT_NE(complete.size(), fail.size());
    EXPECT_NE(fail.size(), pause.size());
    // A gunshot is loudest at once and dies away; a howl swells.
    auto shot = renderSound("gunshot", kRate), howl = renderSound("wolf_howl", kRate);
    EXPECT_GT(peakOf(shot, 0, kRate / 20), 0.8f * peakOf(shot));
    EXPECT_LT(rmsOf(shot, shot.size() - kRate / 10), 0.1f * rmsOf(shot, 0, kRate / 10));
    EXPECT_LT(rmsOf(howl, 0, kRate / 20), rmsOf(howl, kRate / 2, kRate));
}

TEST(SoundSet, TheTenseLayerKeepsStepWithTheCalmOne) {
    const DesignedSound* calm = findSound(kCalmPlayMusic);
    const DesignedSound* tense = findSound(kTensePlayMusic);
    ASSERT_TRUE(calm && tense);
    EXPECT_TRUE(calm->loops && tense->loops);
    EXPECT_FLOAT_EQ(calm->seconds, tense->seconds);
}

TEST(SoundClips, AClipWithNoSoundIsReportedWithItsPlace) {
    Json scene = Json::parse(R"({"objects": [
        {"name": "Gun", "components": [{"type": "AudioSource", "fields": {"clip": "gunshot"}}]},
        {"name": "Box", "children": [{"components": [
            {"type": "AudioSource", "fields": {"clip": "gunshoot"}},
            {"type": "AudioSource", "fields": {"clip": ""}},
            {"type": "Animator", "fields": {"clip": "Idle"}}]}]}]})");
    std::vector<std::string> errors = unknownSoundClips(scene, "Level.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Level.json: /objects[1]/children[0]/components[0]: clip \"gunshoot\" has no sound");
}

TEST(SoundClips, EveryClipTheGameNamesHasASound) {
    const char* assets = std::getenv("WG_ASSETS");
    ASSERT_NE(assets, nullptr);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        Json j = Json::parse(in, nullptr, false);
        if (j.is_discarded()) continue;
        ++files;
        for (const std::string& e :
             unknownSoundClips(j, std::filesystem::relative(entry.path(), assets).generic_string()))
            ADD_FAILURE() << e;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace wg
