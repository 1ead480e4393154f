#pragma once
// The steps `wildguard demo` plays through the demo scene, in the scenario language.
#include <string_view>

namespace wg {

std::string_view demoPlaythrough();

}  // namespace wg
