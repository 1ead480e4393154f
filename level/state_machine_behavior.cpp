/*
 * Lowers the flag gameManager::FadingImg raises, whatever the state's name.
 */
#include "level/state_machine_behavior.h"

namespace wg {

void stateMachineBehavior::onStateExit(AnimParams& animator, const std::string&) {
    animator.setBool("IsFade", false);
}

}  // namespace wg
