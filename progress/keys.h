#pragma once
// Every key the game keeps in the saved store, in one place: no key text is spelled elsewhere.
// All keys hold ints except G_Sound and G_Music, which hold floats.
#include <string>
#include <string_view>

namespace wg::keys {

inline constexpr std::string_view Level_Number = "Level_Number";  // level to play, from 1
inline constexpr std::string_view SceneNumber = "SceneNumber";    // group of the unlock keys; never written
inline constexpr std::string_view Cash = "Cash";                  // coin balance
inline constexpr std::string_view EquipedItem = "EquipedItem";    // selected vehicle or jet
inline constexpr std::string_view EquipeItem = "EquipeItem";      // equipped character or weapon
inline constexpr std::string_view CurrentItem = "CurrentItem";    // written with EquipeItem; never read
inline constexpr std::string_view Sound = "Sound";                // character store click plays when 1
inline constexpr std::string_view Rate = "Rate";                  // completed levels counted for rating
inline constexpr std::string_view Rated = "Rated";                // rating prompt answered (non-zero)
inline constexpr std::string_view Privacy = "Privacy";            // privacy notice accepted (1)
inline constexpr std::string_view ConsentSet = "ConsentSet";      // ad consent: presence = answered
inline constexpr std::string_view G_Sound = "G_Sound";            // float: sound-effects level
inline constexpr std::string_view G_Music = "G_Music";            // float: music level

// Unlock flag of level `index` (from 0) in scene group `sceneGroup`: "levels_<S>_<i>"; 1 unlocks.
std::string levels(int sceneGroup, int index);
// Ownership flag of store item `index` (from 0), shared by all three stores: "BuyItem_<i>".
std::string buyItem(int index);

}  // namespace wg::keys
