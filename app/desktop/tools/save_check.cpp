// wg_save_check: sets up and checks the saved store of a window test, with the game closed.
//   wg_save_check FILE set KEY=VALUE...       writes the values (a returning player's store)
//   wg_save_check FILE expect WORD...         checks it (app/desktop/view/save_expectation.h)
// Prints one line per unmet expectation; exit status 1 on any, 2 on bad arguments.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/view/save_expectation.h"

int main(int argc, char** argv) {
    using namespace wg;
    if (argc < 4 || (std::string(argv[2]) != "set" && std::string(argv[2]) != "expect")) {
        std::cerr << "usage: wg_save_check FILE set KEY=VALUE... | FILE expect WORD...\n";
        return 2;
    }
    std::vector<std::string> words(argv + 3, argv + argc);
    SaveExpectations expected;
    if (std::string error = parseSaveExpectations(words, expected); !error.empty()) {
        std::cerr << "wg_save_check: " << error << '\n';
        return 2;
    }
    bool ok = true;
    SavedStore::OpenResult opened = SavedStore::open(argv[1], [&](const std::string& line) {
        std::cerr << "wg_save_check: " << line << '\n';
        ok = false;
    });
    if (!ok || !opened.store.isPersistent()) return 2;
    if (std::string(argv[2]) == "set") {
        for (const SaveExpectations::Value& v : expected.values) opened.store.setInt(v.key, v.value);
        return 0;
    }
    std::vector<std::string> faults = checkSaveExpectations(opened.store, expected);
    for (const std::string& f : faults) std::cout << "saved store: " << f << '\n';
    if (faults.empty()) std::cout << "saved store: " << expected.values.size() << " values as expected\n";
    return faults.empty() ? 0 : 1;
}
