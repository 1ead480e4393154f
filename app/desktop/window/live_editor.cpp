/*
 * Draws an ImGui inspector over the running world and carries edits into live components and, on
 * request, into the scene's files. Values typed in the panel and scripted steps both pass through
 * edit(), which applies them with setField() and notes in unsaved_ what has to be written; save()
 * later works through those notes for one object. Pausing, the selection and the shape switches
 * are plain state kept here. takesEvent() and holdsFrame() only answer questions, and acting on
 * the answers is the caller's part.
 */
#include "app/desktop/window/live_editor.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/desktop/view/input_script.h"
#include "engine/core/world.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/scenefile/field_saver.h"
#include "engine/store/saved_store.h"

namespace wg {

namespace {

// The window's font is large (labels are drawn from it at many sizes); the inspector reads small.
constexpr float kFontScale = 0.32f;

const ImVec4 kInactive(0.55f, 0.55f, 0.55f, 1.0f);
const ImVec4 kError(1.0f, 0.45f, 0.4f, 1.0f);

// Releases count as well, so takesEvent() claims both halves of the shortcut while Ctrl is down;
// handleKey() filters for the press.
bool isSaveKey(const SDL_Event& e) {
    return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.scancode == SDL_SCANCODE_S &&
           (e.key.keysym.mod & KMOD_CTRL);
}

// The first live component of that type on the object at path.
Component* componentAt(World& world, const std::string& path, const TypeInfo* t) {
    // A null type gives null, so callers can pass in a registry lookup that found nothing.
    // Components no longer alive are passed over.
    SceneObject* o = t ? world.findPath(path) : nullptr;
    if (!o) return nullptr;
    for (auto& each : o->components())
        if (each->alive() && t->isInstance(each.get())) return each.get();
    return nullptr;
}

}  // namespace

bool LiveEditor::takesEvent(const SDL_Event& e) const {
    if (!shown_) return false;
    bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    if (key) return ImGui::GetIO().WantCaptureKeyboard || isSaveKey(e);
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
    return mouse && ImGui::GetIO().WantCaptureMouse;
}

void LiveEditor::handleKey(World& world, const SDL_Event& e) {
    if (!shown_ || e.type != SDL_KEYDOWN || e.key.repeat || !isSaveKey(e)) return;
    if (SceneObject* o = selected_.get()) save(world, o->path());
}

bool LiveEditor::unsaved(const std::string& path) const {
    return std::any_of(unsaved_.begin(), unsaved_.end(), [&](const Edit& e) { return e.path == path; });
}

// Writes out the noted edits of one object and returns the first failure, or an empty text when
// none failed, which includes having nothing to save. An edit leaves unsaved_ only after it was
// written, so a failed one can be tried again: with three edits of which one fails, two are
// erased, one stays and the message reports the failure.
std::string LiveEditor::save(World& world, const std::string& path) {
    std::string failure;
    int saved = 0;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        const TypeInfo* t = TypeRegistry::global().find(it->type);
        Component* c = componentAt(world, path, t);
        const FieldInfo* f = c ? t->field(it->field) : nullptr;
        // What goes to the file is the value the component has now, not the text once typed;
        // `before` is the value from ahead of the first noted edit.
        FieldSave result;
        if (!f)
            result.error = "no " + it->type + "." + it->field + " on " + path + " any more";
        else
            result = saveFieldChange(assetsDir_, world.activeSceneName(), path, it->type, it->field, it->before,
                                     f->write(t->self(c)));
        const std::string what = path + "#" + it->type + " " + it->field;
        if (!result.error.empty()) {
            world.log().error("inspector: " + what + " not saved: " + result.error);
            if (failure.empty()) failure = result.error;
            ++it;
            continue;
        }
        world.log().info("inspector: saved " + what + " to " + result.file);
        ++saved;
        it = unsaved_.erase(it);
    }
    saveFailed_ = !failure.empty();
    saveMessage_ = saveFailed_ ? "not saved: " + failure
                               : saved ? "saved " + std::to_string(saved) + " field(s)" : "nothing to save";
    return failure;
}

// Answering uses up a step: when paused with a step asked for, the first call gives false and lets
// one frame run, and the next gives true again. Call it once a frame.
bool LiveEditor::holdsFrame() {
    if (!paused_) return false;
    if (stepAsked_) {
        stepAsked_ = false;
        return false;
    }
    return true;
}

std::string LiveEditor::setField(World& world, const std::string& path, const std::string& type,
                                const std::string& field, const std::string& jsonText) {
    // The checks go from object to type, field and component, each with its own message, before
    // anything is written. An empty result means the value was taken.
    SceneObject* o = world.findPath(path);
    if (!o) return "no object at " + path;
    const TypeInfo* t = TypeRegistry::global().find(type);
    if (!t) return "no component type " + type;
    const FieldInfo* f = t->field(field);
    if (!f) return "no field " + field + " on " + type;
    Component* c = componentAt(world, path, t);
    if (!c) return "no " + type + " on " + path;
    // Exceptions are off, so bad text comes back as a discarded value. The text is JSON: a string
    // needs its quotes, and a bare word such as hello is refused.
    Json value = Json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) return "\"" + jsonText + "\" is not a value as a scene file writes one";
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    ctx.where = path + "#" + type;
    ctx.field = field;
    if (!f->read(t->self(c), value, ctx)) return errors.empty() ? "the value was refused" : errors.front();
    world.log().info("inspector: " + path + "#" + type + " " + field + " = " + f->write(t->self(c)).dump());
    return "";
}

std::string LiveEditor::edit(World& world, const std::string& path, const std::string& type,
                            const std::string& field, const std::string& jsonText) {
    const TypeInfo* t = TypeRegistry::global().find(type);
    Component* c = componentAt(world, path, t);
    // Must be read before setField() overwrites it. A null stands in when the component or field
    // is missing, and setField() then returns an error before the null is used.
    Json before = c && t->field(field) ? t->writeField(c, field) : Json();
    std::string error = setField(world, path, type, field, jsonText);
    if (!error.empty()) return error;
    if (onEdit) onEdit(path + "#" + type + " " + field + " = " + jsonText);
    Edit e{path, type, field, std::move(before)};
    // When same() finds a note already there, the new one is dropped, which keeps the oldest
    // `before`: a field taken from 3 to 5 and then to 7 has one note with 3, and save() writes 7.
    if (std::none_of(unsaved_.begin(), unsaved_.end(), [&](const Edit& u) { return u.same(e); }))
        unsaved_.push_back(std::move(e));
    return error;
}

// Lets a script do what the panel does, and only while it is shown. A phase other than save and
// shapes is taken as an edit and needs exactly three values.
std::string LiveEditor::runStep(World& world, const InputStep& step) {
    if (!shown_) return "the inspector is closed (F1 opens it)";
    if (step.phase == "save") return save(world, step.target);
    if (step.phase == "shapes") {
        auto asked = [&](const char* name) {
            return std::find(step.expected.begin(), step.expected.end(), name) != step.expected.end();
        };
        // All four switches are set each time, so a shape the step does not name is turned off.
        shapes_ = {asked("colliders"), asked("triggers"), asked("navmesh"), asked("paths")};
        return "";
    }
    if (step.expected.size() != 3) return "inspect takes a component type, a field and a value";
    return edit(world, step.target, step.expected[0], step.expected[1], step.expected[2]);
}

void LiveEditor::draw(World& world) {
    if (!shown_) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 680), ImGuiCond_FirstUseEver);
    // The close button clears shown_ through the pointer. End() has to follow Begin() even when
    // that returns false for a collapsed window.
    if (ImGui::Begin("LiveEditor (F1)", &shown_)) {
        ImGui::SetWindowFontScale(kFontScale);
        drawTime(world);
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::Text("scene %s", world.activeSceneName().c_str());
            for (auto& root : world.roots()) drawTree(*root);
        }
        if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) drawSelected(world);
        if (ImGui::CollapsingHeader("Debug shapes")) drawShapes();
        if (ImGui::CollapsingHeader("Saved store")) drawStore(world);
        if (ImGui::CollapsingHeader("Log")) drawLog(world);
    }
    ImGui::End();
}

void LiveEditor::drawTime(World& world) {
    if (ImGui::Button(paused_ ? "Resume" : "Pause")) paused_ = !paused_;
    ImGui::SameLine();
    // Ignored while running: a flag set then would stay and let one frame through after the next
    // pause.
    if (ImGui::Button("Step") && paused_) stepAsked_ = true;
    ImGui::SameLine();
    float scale = world.time().timeScale();
    ImGui::SetNextItemWidth(200);
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) world.time().setTimeScale(scale);
    ImGui::Text("game time %.2f s, real time %.2f s", world.time().time(), world.time().realTime());
}

void LiveEditor::drawTree(SceneObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the row just drawn, so it must come before the children. A click on the
    // arrow only opens or closes the node.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        selected_ = Ref<SceneObject>(&o);
        // editing_ holds type and field but no object, so left set it would open the same field on
        // the newly picked one.
        editing_.clear();
        editError_.clear();
        saveMessage_.clear();
    }
    if (!open) return;
    for (auto& child : o.children()) drawTree(*child);
    ImGui::TreePop();
}

void LiveEditor::drawSelected(World& world) {
    SceneObject* o = selected_.get();
    if (!o) {
        ImGui::TextUnformatted("pick an object in the scene tree");
        return;
    }
    const std::string path = o->path();
    ImGui::Text("%s  (%s, tag %s, layer %d)", path.c_str(), o->activeInHierarchy() ? "active" : "inactive",
                o->tag().c_str(), o->layer());
    glm::vec3 p = o->position(), r = o->eulerAngles();
    ImGui::Text("position %.3f %.3f %.3f  rotation %.1f %.1f %.1f", p.x, p.y, p.z, r.x, r.y, r.z);
    if (unsaved(path)) {
        if (ImGui::Button("Save to file (Ctrl+S)")) save(world, path);
        ImGui::SameLine();
        ImGui::TextUnformatted("edited, not saved");
    }
    if (!saveMessage_.empty()) {
        if (saveFailed_)
            ImGui::TextColored(kError, "%s", saveMessage_.c_str());
        else
            ImGui::TextUnformatted(saveMessage_.c_str());
    }
    for (auto& c : o->components()) {
        const TypeInfo* t = c->type();
        if (!t || !c->alive()) continue;
        ImGui::PushID(c.get());
        if (ImGui::TreeNodeEx(t->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen, "%s%s", t->name.c_str(),
                              c->enabled() ? "" : " (disabled)")) {
            for (const FieldInfo& f : t->fields) {
                const std::string key = t->name + "." + f.name;
                const std::string shown = f.write(t->self(c.get())).dump();
                ImGui::PushID(f.name.c_str());
                if (editing_ == key) {
                    ImGui::SetNextItemWidth(-120);
                    // True only on Enter, so half-typed text does not reach the component. A
                    // refused value keeps the box open with its error below.
                    bool done = ImGui::InputText(f.name.c_str(), editText_, sizeof editText_,
                                                 ImGuiInputTextFlags_EnterReturnsTrue);
                    if (done) {
                        editError_ = edit(world, path, t->name, f.name, editText_);
                        if (editError_.empty()) editing_.clear();
                    }
                    if (!editError_.empty()) ImGui::TextColored(kError, "%s", editError_.c_str());
                } else if (ImGui::Selectable((f.name + ": " + shown).c_str())) {
                    editing_ = key;
                    editError_.clear();
                    std::strncpy(editText_, shown.c_str(), sizeof editText_ - 1);
                    // strncpy() writes no terminator when the text fills the space it is given.
                    editText_[sizeof editText_ - 1] = '\0';
                }
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void LiveEditor::drawShapes() {
    ImGui::Checkbox("colliders", &shapes_.colliders);
    ImGui::SameLine();
    ImGui::Checkbox("trigger volumes", &shapes_.triggers);
    ImGui::Checkbox("navigation mesh", &shapes_.navMesh);
    ImGui::SameLine();
    ImGui::Checkbox("agents' paths", &shapes_.agentPaths);
}

void LiveEditor::drawStore(World& world) {
    const SavedStore* store = world.service<SavedStore>();
    if (!store) {
        ImGui::TextUnformatted("no saved store");
        return;
    }
    for (const SavedStore::Entry& e : store->entries()) {
        if (e.isFloat)
            ImGui::Text("%s = %g (float)", e.key.c_str(), e.floatValue);
        else
            ImGui::Text("%s = %d", e.key.c_str(), e.intValue);
    }
}

void LiveEditor::drawLog(World& world) {
    ImGui::InputText("filter", logFilter_, sizeof logFilter_);
    // An empty filter passes every line; otherwise the formatted text must contain it, with upper
    // and lower case distinct.
    const std::string filter = logFilter_;
    ImGui::BeginChild("log", ImVec2(0, 200), true);
    for (const LogLine& line : world.log().lines()) {
        std::string text = formatLogLine(line);
        if (!filter.empty() && text.find(filter) == std::string::npos) continue;
        // The log text goes in as an argument, not as the format, so a percent sign in it stays
        // plain text.
        if (line.level == LogLine::Level::Error)
            ImGui::TextColored(kError, "%s", text.c_str());
        else
            ImGui::TextUnformatted(text.c_str());
    }
    ImGui::EndChild();
}

}  // namespace wg
