// Any bytes as a model file: the reader must answer with a model or with an error naming the file,
// never crash or read past the bytes. Seeds: the committed models under assets/models.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/model/model_loader.h"
#include "engine/model/pose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wg::ModelLoad load = wg::readModel(data, size, "fuzz.glb");
    if (load.ok() == !load.error.empty()) std::abort();  // exactly one of a model and an error
    if (!load.ok()) return 0;
    // A model that reads must also pose: every index the reader let through is in range.
    wg::Pose pose;
    std::vector<glm::mat4> globals, skinning;
    for (const wg::AnimationClip& clip : load.model->clips) {
        wg::sampleClip(*load.model, clip, clip.duration * 0.5f, wg::Playback::AsClip, pose);
        wg::globalMatrices(*load.model, pose, globals);
        for (const wg::ModelSkin& skin : load.model->skins) wg::skinningMatrices(skin, globals, skinning);
    }
    return 0;
}
