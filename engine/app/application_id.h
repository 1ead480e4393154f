#pragma once
// The game's one application id: its package name in the app store. The ad adapter reports it
// and the store page that the rate-us prompt and the adapter open is built from it, so the two
// can never name different pages.
#include <string>
#include <string_view>

namespace wg {

inline constexpr std::string_view kApplicationId = "com.wildguard.game";

// The store app's page of an application: "market://details?id=" followed by its id.
inline std::string storePageAddress(std::string_view applicationId = kApplicationId) {
    return "market://details?id=" + std::string(applicationId);
}

}  // namespace wg
