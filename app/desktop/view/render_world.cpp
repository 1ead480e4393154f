/*
 * Keeps a flat list of things to draw in step with a world's renderers, lights and terrains. Each
 * sync() rebuilds the list if the registry or a model name changed, then advances the animated
 * poses, then refreshes matrices, bounds and materials, and last replants the terrain dressing if
 * its inputs changed. A Drawn entry ties one renderer to its run of instances and, where it can
 * move, to a pose; these links are indices that a rebuild renumbers. The queries at the end read
 * the result of the latest sync().
 */
#include "app/desktop/view/render_world.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/anim/anim_params.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"
#include "engine/model/joint_overrides.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/terrain.h"

namespace wg {

namespace {

// Posed limbs reach past the bind pose's box: the bounds of a skinned model are this much wider.
constexpr float kPosedReach = 1.25f;

// The columns' lengths are the scales along the three axes. Taking the largest keeps a sphere
// large enough under uneven scale: with scales 1, 3 and 2, a radius of 0.5 becomes 1.5.
float widestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

void place(RenderInstance& instance, const glm::mat4& model, const glm::vec3& centre, float radius) {
    instance.model = model;
    // The inverse transpose keeps normals at right angles to their surface when the scale is
    // uneven.
    instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    instance.centre = glm::vec3(model * glm::vec4(centre, 1.0f));
    // A negative determinant means the matrix flips handedness, which reverses the winding of the
    // triangles.
    instance.mirrored = glm::determinant(glm::mat3(model)) < 0;
    instance.radius = radius * widestScale(model);
}

// The clip the object's animation asks for: the controller's state's clip, or the clip player's.
std::string_view wantedClip(const SceneObject& object) {
    if (const AnimParams* a = object.getInParent<AnimParams>()) {
        for (const AnimState& s : a->states)
            if (s.name == a->currentState()) return s.clip;
        // An AnimParams found on the object or above it decides alone: if its current state
        // matches none of the listed states, the result is empty and the ClipPlayer is not asked.
        return {};
    }
    if (const ClipPlayer* p = object.getInParent<ClipPlayer>()) return p->currentClip();
    return {};
}

// A model part's colour, emission and blending: its model material's, or the renderer's override
// of that material where it has one.
void resolveLook(RenderInstance& i, ModelLibrary& library, const Model& model, const ModelPart& part,
                 const std::vector<Material>* overrides) {
    // The part's own look goes in first, so each early return below leaves a complete result and
    // no texture from an earlier override.
    i.texture = -1;
    i.color = part.color;
    i.emission = part.emission;
    i.seeThrough = part.blend;
    if (!overrides || overrides->empty() || part.material < 0) return;
    const std::string& name = model.materials[static_cast<size_t>(part.material)].name;
    // Overrides are matched by material name, and the first match wins.
    for (const Material& o : *overrides)
        if (o.name == name) {
            i.color = o.color;
            i.emission = o.emissionColor;
            // An override can make a part see-through by an alpha below 0.999, but cannot make a
            // blended part solid.
            i.seeThrough = i.seeThrough || o.color.a < 0.999f;
            if (!o.mainTexture.empty()) i.texture = library.textureSlot(o.mainTexture);
            return;
        }
}

}  // namespace

bool isWaterMaterial(const Material& material) {
    if (material.mainTexture == "Water") return true;
    // Case is ignored: DeepWater counts as water by containing the word, while River must be the
    // whole name, so RiverBank does not. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::string name = material.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("water") != std::string::npos || name == "river";
}

void applyJointOverrides(const Model& model, const std::vector<JointRotation>& rotations, Pose& pose) {
    for (const JointRotation& r : rotations) {
        int node = model.findNode(r.joint);
        // Replaces the rotation and keeps the joint's translation and scale. Joints the model does
        // not have are skipped.
        if (node >= 0 && node < static_cast<int>(pose.size())) pose[static_cast<size_t>(node)].rotation = r.rotation;
    }
}

// The distance from the origin to the farthest point of each unit primitive. The cylinder reaches
// 1 up and 0.5 out, so sqrt(1.25), about 1.12; the plane's corners lie at 5, 5, so sqrt(50), about
// 7.07. These must follow the sizes buildPrimitive() uses, or shapes vanish at the edge of the
// view.
float primitiveRadius(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box:
            return std::sqrt(0.75f);
        case Primitive::Sphere:
            return 0.5f;
        case Primitive::Capsule:
            return 1.0f;
        case Primitive::Cylinder:
            return std::sqrt(1.25f);
        case Primitive::Plane:
            return std::sqrt(50.0f);
    }
    return 1.0f;
}

bool RenderWorld::stale(const Drawn& drawn) const {
    // A renderer that names another model is cut into other parts; one whose model failed to read
    // stays on its primitive until the scene changes.
    return drawn.modelName != drawn.source->model;
}

void RenderWorld::addInstances(World& world, Drawn& drawn) {
    const MeshRenderer& r = *drawn.source;
    // Recorded before the load is tried, so a failed name still matches in stale() and does not
    // force a rebuild at each sync.
    drawn.modelName = r.model;
    drawn.primitive = r.primitive;
    drawn.first = static_cast<int>(instances_.size());
    // All zeroes differ from the transform of an object with a usual scale, so update() sees a
    // move and fills in the matrices.
    drawn.world = glm::mat4x3(0.0f);  // placed at the next update
    drawn.pose = -1;
    drawn.asset = -1;
    if (models_ && !r.model.empty())
        drawn.asset = models_->find(r.model, [&](const std::string& line) {
            world.log().error(r.object().path() + ": " + line);
        });
    if (drawn.asset < 0) {
        RenderInstance instance;
        instance.source = &r;
        instance.primitive = r.primitive;
        instances_.push_back(instance);
        drawn.count = 1;
        return;
    }
    const ModelAsset& asset = models_->asset(drawn.asset);
    // A pose is kept for models that may move within themselves: by a skin, by clips or by joint
    // overrides. The choice stands until these instances are made again, and the rest can skip
    // work while their object is still.
    if (asset.skinned || !asset.model->clips.empty() || r.object().getInParent<JointOverrides>()) {
        ModelPose pose;
        pose.source = &r;
        pose.asset = drawn.asset;
        drawn.pose = static_cast<int>(poses_.size());
        poses_.push_back(std::move(pose));
    }
    for (int p = 0; p < asset.partCount; ++p) {
        RenderInstance instance;
        instance.source = &r;
        instance.primitive = r.primitive;
        instance.modelMesh = asset.firstPart + p;
        // Instances follow the order of the asset's parts, and those of one renderer share its
        // single pose.
        instance.pose = drawn.pose;
        instances_.push_back(instance);
    }
    drawn.count = asset.partCount;
}

// Renderers keep their order of activation; one that stays keeps its instances, its matrices and
// its animation's playback.
void RenderWorld::rebuild(World& world) {
    RenderRegistry& registry = RenderRegistry::of(world);
    bool sameRegistry = registry_ == &registry;
    // Another registry means another scene, the moment at which failed models get a second try.
    if (!sameRegistry && models_) models_->forgetFailures();
    std::vector<Drawn> oldDrawn = std::move(drawn_);
    std::vector<RenderInstance> oldInstances = std::move(instances_);
    std::vector<ModelPose> oldPoses = std::move(poses_);
    drawn_.clear();
    instances_.clear();
    poses_.clear();
    std::unordered_map<const MeshRenderer*, size_t> kept;
    // After a change of registry nothing is kept, and each renderer's instances and playback start
    // afresh.
    if (sameRegistry)
        for (size_t i = 0; i < oldDrawn.size(); ++i) kept.emplace(oldDrawn[i].source, i);
    instances_.reserve(registry.renderers().size());
    for (const MeshRenderer* r : registry.renderers()) {
        auto it = kept.find(r);
        if (it != kept.end() && !stale(oldDrawn[it->second])) {
            Drawn d = oldDrawn[it->second];
            int oldFirst = d.first;
            // Runs close up when earlier renderers go: if one with 3 instances was removed, a run
            // that began at 5 now begins at 2. The old start is held to find the instances to
            // copy.
            d.first = static_cast<int>(instances_.size());
            if (d.pose >= 0) {
                // Moved rather than copied, which carries the blender's playback along. Its index
                // may change, so the instances are pointed to the new one below.
                poses_.push_back(std::move(oldPoses[static_cast<size_t>(d.pose)]));
                d.pose = static_cast<int>(poses_.size()) - 1;
            }
            for (int k = 0; k < d.count; ++k) {
                RenderInstance instance = oldInstances[static_cast<size_t>(oldFirst + k)];
                if (instance.pose >= 0) instance.pose = d.pose;
                instances_.push_back(instance);
            }
            drawn_.push_back(d);
            continue;
        }
        Drawn d;
        d.source = r;
        addInstances(world, d);
        drawn_.push_back(d);
    }
    lights_.assign(registry.lights().begin(), registry.lights().end());
    registry_ = &registry;
    // Remembered so that the next sync() can tell whether the registry has changed since this
    // rebuild.
    generation_ = registry.generation();
}

void RenderWorld::animate(ModelPose& pose, float dt) {
    const Model& model = *models_->asset(pose.asset).model;
    std::string_view name = wantedClip(pose.source->object());
    const AnimationClip* clip = name.empty() ? nullptr : model.findClip(name);
    pose.blender.play(clip, pose.source->crossFade);  // the clip that plays keeps going
    pose.blender.advance(dt);
    pose.blender.pose(model, pose.local);
    // Overrides come after the clip's pose so that they win over it, and before the global
    // matrices so that child joints follow the turned parent.
    if (const JointOverrides* o = pose.source->object().getInParent<JointOverrides>())
        applyJointOverrides(model, o->jointRotations(), pose.local);
    globalMatrices(model, pose.local, pose.globals);
    pose.jointsBySkin.resize(model.skins.size());
    for (size_t s = 0; s < model.skins.size(); ++s)
        skinningMatrices(model.skins[s], pose.globals, pose.jointsBySkin[s]);
}

void RenderWorld::update(Drawn& drawn) {
    const MeshRenderer& r = *drawn.source;
    const glm::mat4x3& placed = r.object().worldAffine();
    // A posed model counts as moved at each update, since its nodes can shift while its object
    // stands still.
    const bool moved = placed != drawn.world || drawn.pose >= 0;
    drawn.world = placed;
    const glm::mat4 world(placed);
    for (int k = 0; k < drawn.count; ++k) {
        RenderInstance& i = instances_[static_cast<size_t>(drawn.first + k)];
        // Material, shadow flag and look are refreshed even for a still object, so edits to the
        // renderer show without a move.
        i.material = &r.material;
        i.castShadows = r.castShadows;
        if (i.modelMesh < 0) {
            i.water = isWaterMaterial(r.material);
            // Another primitive has another bounding radius, so the instance is placed again even
            // if the object did not move.
            bool reshaped = i.primitive != r.primitive;
            i.primitive = r.primitive;
            if (moved || reshaped) place(i, world, glm::vec3(0.0f), primitiveRadius(i.primitive));
            continue;
        }
        const ModelPart& part = models_->part(i.modelMesh);
        const ModelAsset& asset = models_->asset(part.asset);
        const Model& model = *asset.model;
        resolveLook(i, *models_, model, part, &r.materialOverrides);
        // The flip of mirrored at the end of the loop needs a fresh value from place(); without
        // this skip a still model would change its winding at each update.
        if (!moved) continue;
        const glm::vec3 localCentre = part.localCentre;
        const float localRadius = part.localRadius;
        if (part.skin >= 0) {
            // Sets the matrices only; the zero radius is replaced just below. A limb can leave its
            // own part's rest bounds, so each skinned part takes the whole model's sphere, widened
            // by a quarter: 2 becomes 2.5 at scale 1.
            place(i, world * part.restMatrix, glm::vec3(0.0f), 0.0f);
            i.centre = glm::vec3(world * glm::vec4(asset.centre, 1.0f));
            i.radius = asset.radius * kPosedReach * widestScale(world);
        } else if (drawn.pose >= 0) {
            const ModelPose& pose = poses_[static_cast<size_t>(drawn.pose)];
            // The node's animated matrix stands in for the rest matrix, with the same mirror at
            // the root that restMatrix already contains.
            glm::mat4 node = modelRootMatrix() * pose.globals[static_cast<size_t>(part.node)];
            place(i, world * node, localCentre, localRadius);
        } else {
            place(i, world * part.restMatrix, localCentre, localRadius);
        }
        // glTF winds its front faces the other way round from the primitives; the mirror at the
        // model's root turns them back, so a model is mirrored only when its object is.
        i.mirrored = !i.mirrored;
    }
}

void RenderWorld::sync(World& world) {
    RenderRegistry& registry = RenderRegistry::of(world);
    bool changed = &registry != registry_ || registry.generation() != generation_;
    // The renderers' model names are compared here as well, so a renamed model is caught even when
    // the generation is unchanged.
    if (!changed)
        for (const Drawn& d : drawn_)
            if (stale(d)) {
                changed = true;
                break;
            }
    if (changed) rebuild(world);
    float dt = world.time().deltaTime();
    // Poses come before instances, because update() reads the node matrices that animate() has
    // just computed.
    for (ModelPose& pose : poses_) animate(pose, dt);
    for (Drawn& d : drawn_) update(d);
    syncDressing(world);
}

void RenderWorld::syncDressing(World& world) {
    if (!models_) return;
    const std::vector<Terrain*>& terrains = RenderRegistry::of(world).terrains();
    bool changed = terrains.size() != dressed_.size();
    for (size_t t = 0; t < terrains.size() && !changed; ++t) {
        Terrain& terrain = *terrains[t];
        const Dressed& d = dressed_[t];
        // Any difference in one terrain replants the dressing of all. A terrain without layers is
        // not checked for its ground or its transform, so moving it costs nothing.
        changed = d.terrain != &terrain || d.layers != terrain.dressing ||
                  (!terrain.dressing.empty() && (d.field != terrain.heightField() ||
                                                 d.world != terrain.object().worldMatrix()));
    }
    if (!changed) return;
    dressing_.clear();
    dressed_.assign(terrains.size(), Dressed{});
    for (size_t t = 0; t < terrains.size(); ++t) placeDressing(world, *terrains[t], dressed_[t]);
}

void RenderWorld::placeDressing(World& world, Terrain& terrain, Dressed& dressed) {
    // The inputs are noted before anything can fail, so a layer that cannot be planted is not
    // tried and reported again at each sync.
    dressed.terrain = &terrain;
    dressed.layers = terrain.dressing;
    dressed.world = terrain.object().worldMatrix();
    if (terrain.dressing.empty()) return;
    dressed.field = terrain.heightField();
    if (!dressed.field) return;
    // The terrain's object places and turns its ground; its scale is not used.
    const SceneObject& o = terrain.object();
    glm::mat4 ground = glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
    for (size_t l = 0; l < terrain.dressing.size(); ++l) {
        const TerrainDressing& layer = terrain.dressing[l];
        std::string what = o.path() + ": Terrain.dressing[" + std::to_string(l) + "]";
        int asset = models_->find(layer.model, [&](const std::string& line) { world.log().error(what + ": " + line); });
        // A layer whose model does not load is left out, and the other layers are still planted.
        if (asset < 0) continue;
        std::string note;
        std::vector<DressingPlace> places = wg::placeDressing(layer, *dressed.field, terrain.groundRules(), &note);
        if (!note.empty()) world.log().error(what + ": " + note);
        const ModelAsset& a = models_->asset(asset);
        for (const DressingPlace& p : places) {
            // Read from right to left: the model is scaled, turned about its upright axis, moved
            // to its place on the ground, then carried along with the terrain.
            glm::mat4 at = glm::translate(ground, p.position) *
                           glm::rotate(glm::mat4(1.0f), p.yaw, glm::vec3(0, 1, 0)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(p.scale));
            for (int k = 0; k < a.partCount; ++k) {
                const ModelPart& part = models_->part(a.firstPart + k);
                RenderInstance i;
                i.modelMesh = a.firstPart + k;
                i.castShadows = layer.castShadows;
                resolveLook(i, *models_, *a.model, part, nullptr);
                // Dressing stands still: skinned models stand in their bind pose.
                place(i, at * part.restMatrix, part.localCentre, part.localRadius);
                // As in update(): the root's mirror made place() see a flip that the model's own
                // winding cancels.
                i.mirrored = !i.mirrored;
                dressing_.push_back(i);
            }
        }
    }
}

const std::vector<glm::mat4>& RenderWorld::jointMatrices(int pose, int skin) const {
    // A shared empty list answers for bad indices, such as the -1 of an instance without a pose,
    // so the returned reference is valid in that case too.
    static const std::vector<glm::mat4> none;
    if (pose < 0 || skin < 0 || pose >= static_cast<int>(poses_.size())) return none;
    const auto& bySkin = poses_[static_cast<size_t>(pose)].jointsBySkin;
    return skin < static_cast<int>(bySkin.size()) ? bySkin[static_cast<size_t>(skin)] : none;
}

const Light* RenderWorld::sun() const {
    // The first directional light in the registry's order is the sun; with none the result is
    // null.
    for (const Light* l : lights_)
        if (l->lightType == LightType::Directional) return l;
    return nullptr;
}

void RenderWorld::localLights(const glm::vec3& eye, int max, std::vector<const Light*>& out) const {
    std::vector<std::pair<float, const Light*>> local;
    for (const Light* l : lights_)
        if (l->lightType != LightType::Directional && l->range > 0 && l->intensity > 0)
            local.push_back({glm::distance(eye, l->object().position()) - l->range, l});
    // The stable sort keeps lights with equal scores in list order, so the choice at the limit
    // does not flicker between them.
    std::stable_sort(local.begin(), local.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (size_t i = 0; i < local.size() && static_cast<int>(i) < max; ++i) out.push_back(local[i].second);
}

void RenderWorld::visible(const Frustum& frustum, std::vector<const RenderInstance*>& out) const {
    out.clear();
    // The pointers handed out lead into instances_ and dressing_, so they must not be held past
    // the next sync(), which may rebuild either list.
    for (const RenderInstance& i : instances_)
        if (frustum.intersectsSphere(i.centre, i.radius)) out.push_back(&i);
    for (const RenderInstance& i : dressing_)
        if (frustum.intersectsSphere(i.centre, i.radius)) out.push_back(&i);
}

}  // namespace wg
