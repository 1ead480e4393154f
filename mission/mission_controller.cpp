/*
 * Collects its children as stages on the first tick and swaps the previous one for the current one
 * when OnMissionStart is called; the caller raises MissionNum beforehand.
 */
#include "mission/mission_controller.h"

namespace wg {

void MissionController::describe(Describe<MissionController>& d) {
    d.field("Missions", &MissionController::Missions);
    d.field("MissionNum", &MissionController::MissionNum);
    d.method("OnMissionStart", &MissionController::OnMissionStart);
}

void MissionController::onFirstTick() {
    if (!instance) instance = this;
    // Drops entries loaded from the scene, so child order alone decides the stages.
    Missions.clear();
    for (auto& child : object().children()) Missions.emplace_back(child.get());
}

void MissionController::OnMissionStart() {
    // With MissionNum 2, child 1 is hidden and child 2 shown, counting from 0.
    if (SceneObject* old = mission(MissionNum - 1)) old->setActive(false);
    if (SceneObject* next = mission(MissionNum)) next->setActive(true);
}

SceneObject* MissionController::mission(int index) const {
    if (index < 0 || index >= static_cast<int>(Missions.size())) return nullptr;
    return Missions[index].get();
}

}  // namespace wg
