// Writes every sound of the game's sound set to a WAV file, to listen to and to look at:
//   wg_sound_render <directory> [sample rate]
// The game makes the same sounds at start; these files are for designing them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/desktop/view/sound_synth.h"

namespace {

void put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const std::vector<int16_t>& s, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto data = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, static_cast<uint32_t>(rate), 4);
    put(out, static_cast<uint32_t>(rate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, data, 4);
    for (int16_t v : s) put(out, static_cast<uint16_t>(v), 2);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory> [sample rate]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    int rate = argc > 2 ? std::atoi(argv[2]) : 44100;
    for (const wg::DesignedSound& d : wg::soundSet()) {
        std::string path = dir + "/" + std::string(d.name) + ".wav";
        if (!writeWav(path, wg::synthesizeClip(d.name, rate), rate)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
