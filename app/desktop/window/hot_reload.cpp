/*
 * Polls the modification times of the scene's files and loads the scene again when one differs.
 * update() is the entry: it rebuilds the watch list when the active scene's name is not the one
 * held, and otherwise compares times and passes the changed labels to reload(). A reload puts the
 * player back at once and also leaves his pose in player_, which afterFrame() uses up once the
 * next frame has run. Success and failure both end in notice_, which the drawing function reads.
 */
#include "app/desktop/window/hot_reload.h"

#include <imgui/imgui.h>

#include <set>

#include "engine/core/world.h"
#include "engine/scenefile/json_text.h"
#include "engine/scenefile/prefab_library.h"

namespace wg {

namespace {

constexpr double kReloadNoticeSeconds = 3.0;

// No value stands for a file whose time cannot be read, a missing one included, so deleting a file
// or bringing it back compares as a change.
std::optional<std::filesystem::file_time_type> modified(const std::filesystem::path& p) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(p, ec);
    if (ec) return std::nullopt;
    return t;
}

// The prefabs a document names anywhere in it.
void prefabsNamed(const Json& j, std::set<std::string>& names) {
    if (j.is_object()) {
        if (auto it = j.find("prefab"); it != j.end() && it->is_string()) names.insert(it->get<std::string>());
        for (const Json& v : j) prefabsNamed(v, names);
    } else if (j.is_array()) {
        for (const Json& v : j) prefabsNamed(v, names);
    }
}

}  // namespace

std::vector<std::string> HotReload::watched() const {
    std::vector<std::string> out;
    for (const auto& [label, time] : files_) out.push_back(label);
    return out;
}

void HotReload::watch(World& world) {
    scene_ = world.activeSceneName();
    files_.clear();
    if (scene_.empty()) return;
    std::vector<std::string> pending{"scenes/" + scene_ + ".json"};
    while (!pending.empty()) {
        std::string label = pending.back();
        pending.pop_back();
        // A label already in the map is not read again, which ends the walk when prefabs name each
        // other in a circle.
        if (files_.count(label)) continue;
        const std::filesystem::path path = std::filesystem::path(assetsDir_) / label;
        files_[label] = modified(path);
        std::vector<std::string> ignored;
        std::optional<std::string> text = readTextFile(path.string(), label, ignored);
        std::optional<Json> doc = text ? parseJsonText(*text, label, ignored) : std::nullopt;
        if (!doc) continue;  // watched all the same: once mended, it reloads
        std::set<std::string> names;
        prefabsNamed(*doc, names);
        for (const std::string& name : names) pending.push_back(PrefabLibrary::fileLabel(name));
    }
}

std::vector<std::string> HotReload::changedFiles() {
    std::vector<std::string> changed;
    for (auto& [label, time] : files_) {
        auto now = modified(std::filesystem::path(assetsDir_) / label);
        if (now == time) continue;
        // The new time is stored before any load is tried, so a file that fails to load does not
        // set off a reload at every look.
        time = now;
        changed.push_back(label);
    }
    return changed;
}

bool HotReload::update(World& world, double now) {
    if (world.activeSceneName() != scene_) {
        watch(world);  // the game moved to another scene: its own files are watched from here
        lastLook_ = now;
        return false;
    }
    if (now - lastLook_ < interval_) return false;
    lastLook_ = now;
    std::vector<std::string> changed = changedFiles();
    if (changed.empty()) return false;
    return reload(world, changed, now);
}

bool HotReload::reload(World& world, const std::vector<std::string>& changed, double now) {
    std::string which;
    for (const std::string& label : changed) which += (which.empty() ? "" : ", ") + label;
    std::optional<Held> held;
    if (SceneObject* player = world.findWithTag("Player"))
        held = Held{player->path(), player->position(), player->rotation()};
    // The count tells whether this load logged an error; without it an older line could be quoted
    // as the reason.
    const long long errorsBefore = world.log().errorCount();
    const std::string scene = scene_;
    if (!world.loadSceneNow(scene)) {
        std::string why = "the scene does not load";
        if (world.log().errorCount() > errorsBefore && !world.log().lines().empty())
            why = world.log().lines().back().text;
        world.log().error("hot reload: " + which + " changed, and scene " + scene +
                          " keeps running as it was: " + why);
        notice_ = Notice{which + " does not load: " + why, true, now};
        return false;
    }
    if (held) putPlayerBack(world, *held);
    // Empty when no player was tagged, and afterFrame() then does nothing.
    player_ = held;
    watch(world);  // the reloaded files may name other prefabs
    world.log().info("hot reload: scene " + scene + " reloaded (" + which + " changed)");
    notice_ = Notice{"reloaded " + scene + " (" + which + " changed)", false, now};
    if (onReload) onReload("hot reload of scene " + scene + " (" + which + " changed)");
    return true;
}

void HotReload::afterFrame(World& world) {
    if (!player_) return;
    putPlayerBack(world, *player_);
    player_.reset();
}

void HotReload::putPlayerBack(World& world, const Held& held) {
    // The path is tried first and the tag second, for a player the changed files have renamed or
    // moved; with neither found, nothing is placed.
    SceneObject* player = world.findPath(held.path);
    if (!player) player = world.findWithTag("Player");
    if (!player) return;
    player->setPosition(held.position);
    player->setRotation(held.rotation);
}

std::optional<HotReload::Notice> HotReload::notice(double now) const {
    if (!notice_) return std::nullopt;
    // A reload at second 10 shows through second 13; a failure has no time limit and goes only
    // when notice_ is replaced.
    if (!notice_->error && now - notice_->since > kReloadNoticeSeconds) return std::nullopt;
    return notice_;
}

void drawHotReloadNotice(const HotReload& reload, double now, glm::vec2 windowSize) {
    std::optional<HotReload::Notice> n = reload.notice(now);
    if (!n) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    const float size = std::max(14.0f, windowSize.y * 0.022f);
    const float pad = size * 0.5f;
    // One pad outside the box and one inside it, on both sides, make four, so the widest text ends
    // the box one pad short of the window's edge.
    const float wrap = windowSize.x - 4 * pad;
    ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, wrap, n->text.c_str());
    ImVec2 min(pad, windowSize.y - text.y - 3 * pad), max(pad + text.x + 2 * pad, windowSize.y - pad);
    dl->AddRectFilled(min, max, n->error ? IM_COL32(120, 20, 20, 230) : IM_COL32(20, 70, 30, 220), pad * 0.5f);
    dl->AddText(font, size, ImVec2(min.x + pad, min.y + pad), IM_COL32_WHITE, n->text.c_str(), nullptr, wrap);
}

}  // namespace wg
