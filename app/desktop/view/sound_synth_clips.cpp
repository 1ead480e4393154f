/*
 * Searches a JSON tree depth first for AudioSource objects and reports the clips that findSound
 * does not know, building each one's path on the way down.
 */
#include "app/desktop/view/sound_synth_clips.h"

#include "app/desktop/view/sound_synth.h"

namespace wg {

namespace {

void walk(const Json& j, const std::string& where, std::string_view fileName, std::vector<std::string>& out) {
    if (j.is_object()) {
        auto type = j.find("type");
        auto fields = j.find("fields");
        // Each kind is tested before the value is read, so an object with an unrelated "type" or
        // "fields" is passed over without an error.
        if (type != j.end() && type->is_string() && *type == "AudioSource" && fields != j.end() &&
            fields->is_object()) {
            auto clip = fields->find("clip");
            if (clip != fields->end() && clip->is_string()) {
                const std::string& name = clip->get_ref<const std::string&>();
                if (!name.empty() && !findSound(name))
                    out.push_back(std::string(fileName) + ": " + where + ": clip \"" + name + "\" has no sound");
            }
        }
        // The descent goes on even below a matched object, so nested sources are found too. Keys
        // add "/key" and array items "[i]", as in "/a[2]/b".
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), where + "/" + it.key(), fileName, out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) walk(j[i], where + "[" + std::to_string(i) + "]", fileName, out);
    }
}

}  // namespace

std::vector<std::string> unknownSoundClips(const Json& file, std::string_view fileName) {
    std::vector<std::string> out;
    walk(file, "", fileName, out);
    return out;
}

}  // namespace wg
