#pragma once
// The countdown display: minutes, seconds and the running hundredths counter, each as a whole
// number of at least two digits, separated by colons ("02:07:45"). A time below zero shows as
// "00:00:00".
#include <string>

namespace wg {

std::string countdownText(float minutes, float seconds, float hundredths);

}  // namespace wg
