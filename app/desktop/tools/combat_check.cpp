// wg_combat_check: checks that the fighting shows in the window test's screenshots.
//   wg_combat_check NAME,NAME... SHOT.png...
// Each mark a picture lists beside it (SHOT.png.combat) is looked for in its rect in its colour. A
// mark in the world may lie under a widget of the interface, so one that does not show is only
// noted; but each NAME must show in at least one picture, and of every kind of mark at least half
// of those listed must show (a pass that draws its marks elsewhere or in another colour fails).
// Prints one line per failed check; exit status 1 on any.
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/view/combat_regions.h"

int main(int argc, char** argv) {
    using namespace wg;
    if (argc < 3) {
        std::cerr << "usage: wg_combat_check NAME,NAME... SHOT.png...\n";
        return 2;
    }
    std::set<std::string> wanted;
    std::istringstream names(argv[1]);
    for (std::string n; std::getline(names, n, ',');)
        if (!n.empty()) wanted.insert(n);
    int failures = 0;
    auto failed = [&](const std::string& line) {
        std::cout << line << '\n';
        ++failures;
    };
    std::map<std::string, int> listed, shown;
    for (int i = 2; i < argc; ++i) {
        const std::string file = argv[i];
        RgbImage image;
        if (std::string e = readPng(file, image); !e.empty()) {
            failed(e);
            continue;
        }
        std::vector<CombatMark> marks;
        if (std::string e = readCombatMarks(file + ".combat", marks); !e.empty()) {
            failed(e);
            continue;
        }
        for (const CombatMark& m : marks) {
            ++listed[m.name];
            if (markShows(image, m))
                ++shown[m.name];
            else
                std::cout << "note: " << file << ": the " << m.name << " listed at " << m.rect.x << " "
                          << m.rect.y << " does not show there in its colour\n";
        }
    }
    for (const std::string& n : wanted)
        if (!shown[n]) failed("no picture shows a " + n);
    for (const auto& [name, count] : listed)
        if (2 * shown[name] < count)
            failed("only " + std::to_string(shown[name]) + " of " + std::to_string(count) + " " + name +
                   " marks show where they are listed");
    return failures ? 1 : 0;
}
