// Writes the particle atlas as a PNG: wg_particles_atlas assets/textures/particles.png
#include <stb_image_write.h>

#include <iostream>

#include "tools/art/particles_atlas.h"

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, a failed write with 1.
    if (argc != 2) {
        std::cerr << "usage: wg_particles_atlas OUT.png\n";
        return 2;
    }
    wg::ParticleAtlas atlas = wg::buildParticleAtlas();
    // The writer returns zero on failure. The last argument is the bytes per row, 256 x 4 = 1024,
    // with no padding.
    if (!stbi_write_png(argv[1], wg::ParticleAtlas::kWidth, wg::ParticleAtlas::kHeight, 4, atlas.rgba.data(),
                        wg::ParticleAtlas::kWidth * 4)) {
        std::cerr << "wg_particles_atlas: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
