// The level's music follows danger: while an enemy is after the player the sound manager raises the
// listener's danger (the tense layer comes in), and lowers it when none is.
#include <gtest/gtest.h>

#include "creatures/ai.h"
#include "engine/audio/audio_listener.h"
#include "frontend/sounds_manager.h"
#include "tests/frontend/front_fixture.h"

namespace wg {
namespace {

class SoundDanger : public fronttest::FrontFixture {};

TEST_F(SoundDanger, FollowsTheEnemiesThatAreAfterThePlayer) {
    auto& listener = world.provide(std::make_shared<AudioListener>());
    world.createObject("SoundsManager")->add<SoundsManager>();
    SceneObject* soldier = world.createObject("Soldier");
    AI* enemy = soldier->add<AI>();
    frames(40);
    EXPECT_FLOAT_EQ(listener.danger(), 0.0f) << "a soldier standing guard";
    enemy->IsAttacking = true;
    runFor(0.6);
    EXPECT_FLOAT_EQ(listener.danger(), 1.0f) << "a soldier chasing the player";
    soldier->setActive(false);  // gone from the level (dead, or the task that held him is over)
    runFor(0.6);
    EXPECT_FLOAT_EQ(listener.danger(), 0.0f);
}

}  // namespace
}  // namespace wg
