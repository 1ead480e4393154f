// wg_screens_check: checks the window test's screenshots.
//   wg_screens_check SHOT.png...
// Each picture must not be blank; every widget listed in SHOT.png.regions must show in its rect;
// every two pictures must differ. The widgets a picture lists must also lie wholly inside it and
// apart from each other (a script lists widgets that must not overlap). Prints one line per failed check; exit status 1 on any.
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/desktop/view/png_image.h"
#include "app/desktop/view/screen_check.h"

int main(int argc, char** argv) {
    using namespace wg;
    if (argc < 2) {
        std::cerr << "usage: wg_screens_check SHOT.png...\n";
        return 2;
    }
    int failures = 0;
    auto failed = [&](const std::string& line) {
        std::cout << line << '\n';
        ++failures;
    };
    std::vector<RgbImage> images;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string file = argv[i];
        RgbImage image;
        if (std::string e = readPng(file, image); !e.empty()) {
            failed(e);
            continue;
        }
        if (std::string e = checkNotBlank(image); !e.empty()) failed(file + ": " + e);
        std::ifstream regions(file + ".regions");
        std::string line;
        std::vector<std::pair<std::string, glm::ivec4>> listed;
        for (int n = 1; std::getline(regions, line); ++n) {
            std::istringstream words(line);
            std::string path, first;
            words >> path >> first;
            glm::ivec4 r;
            std::istringstream numbers(
                first + " " + words.str().substr(std::min(words.str().size(), size_t(words.tellg()))));
            if (first == "missing") {
                failed(file + ": " + path + " is not on screen");
            } else if (!(numbers >> r.x >> r.y >> r.z >> r.w)) {
                failed(file + ".regions:" + std::to_string(n) + ": expected PATH X Y W H");
            } else {
                if (std::string e = checkRegionDrawn(image, r); !e.empty()) failed(file + ": " + path + ": " + e);
                if (r.x < 0 || r.y < 0 || r.x + r.z > image.width || r.y + r.w > image.height)
                    failed(file + ": " + path + " is cut off by the window's edge");
                for (const auto& [other, o] : listed)
                    if (r.x < o.x + o.z && o.x < r.x + r.z && r.y < o.y + o.w && o.y < r.y + r.w)
                        failed(file + ": " + path + " overlaps " + other);
                listed.emplace_back(path, r);
            }
        }
        images.push_back(std::move(image));
        names.push_back(file);
    }
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            if (std::string e = checkScreensDiffer(images[a], images[b]); !e.empty())
                failed(names[a] + " and " + names[b] + ": " + e);
    std::cout << (argc - 1) << " screenshots, " << failures << " failed checks\n";
    return failures ? 1 : 0;
}
