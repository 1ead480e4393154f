#pragma once
// What a window test expects of the saved store once the game has closed, so that a flow played
// with real clicks is judged by what it left behind, not by what it showed. One word each:
//   KEY=VALUE     the key holds this integer
//   KEY=absent    the key is not stored
//   only:PREFIX   every stored key starting with PREFIX is one of the keys named (nothing else
//                 was bought or unlocked)
#include <string>
#include <vector>

#include "engine/store/saved_store.h"

namespace wg {

struct SaveExpectations {
    struct Value {
        std::string key;
        bool absent = false;
        int value = 0;
    };
    std::vector<Value> values;
    std::vector<std::string> onlyPrefixes;
};

// Returns an error naming the bad word, empty on success.
std::string parseSaveExpectations(const std::vector<std::string>& words, SaveExpectations& out);
// One line per expectation the store does not meet; empty when it meets them all.
std::vector<std::string> checkSaveExpectations(const SavedStore& store, const SaveExpectations& expected);

}  // namespace wg
