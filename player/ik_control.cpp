/*
 * Feeds scene points into the animation IK goals: an active pass raises the weights of all four
 * limbs, then pin copies each point's position and rotation. It needs both the animator stored at
 * creation and an enabled one on the player now.
 */
#include "player/ik_control.h"

namespace wg {

namespace {

void pin(AnimParams& animator, IkGoal goal, const Ref<SceneObject>& point) {
    // A missing point leaves its goal's position and rotation untouched, although onIKPass has
    // already set its weight to 1.
    if (!point) return;
    animator.setIKPosition(goal, point->position());
    animator.setIKRotation(goal, point->rotation());
}

}  // namespace

void IKPointsClass::describe(Describe<IKPointsClass>& d) {
    d.field("rightHand", &IKPointsClass::rightHand);
    d.field("leftHand", &IKPointsClass::leftHand);
    d.field("rightFoot", &IKPointsClass::rightFoot);
    d.field("leftFoot", &IKPointsClass::leftFoot);
}

void IKControl::describe(Describe<IKControl>& d) {
    d.field("ikActive", &IKControl::ikActive);
    d.field("IKPoints", &IKControl::IKPoints);
    d.field("player", &IKControl::player);
    d.method("DisableRagdoll", &IKControl::DisableRagdoll);
}

void IKControl::onCreate() {
    // No other line here fills animator, so without a player or its AnimParams at creation
    // onIKPass returns early.
    animator = player ? player->get<AnimParams>() : nullptr;
}

void IKControl::onIKPass() {
    AnimParams* onPlayer = player ? player->get<AnimParams>() : nullptr;
    if (!animator || !onPlayer || !onPlayer->enabled()) return;
    if (!ikActive) {
        animator->setIKPositionWeight(IkGoal::RightHand, 0);
        animator->setIKRotationWeight(IkGoal::RightHand, 0);
        return;
    }
    for (IkGoal goal : {IkGoal::RightHand, IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::LeftFoot}) {
        animator->setIKPositionWeight(goal, 1);
        animator->setIKRotationWeight(goal, 1);
    }
    pin(*animator, IkGoal::LeftHand, IKPoints.leftHand);
    pin(*animator, IkGoal::RightHand, IKPoints.rightHand);
    pin(*animator, IkGoal::RightFoot, IKPoints.rightFoot);
    pin(*animator, IkGoal::LeftFoot, IKPoints.leftFoot);
}

}  // namespace wg
