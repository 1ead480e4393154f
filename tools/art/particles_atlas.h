#pragma once
// The particle atlas: eight 64-pixel frames, drawn in code, in white so that a particle system's
// colour tints them. Frames by index (row by row, four to a row):
//   0 soft glow   1 water drop   2 four-pointed sparkle   3 ring
//   4-7 a smoke puff thinning out (play 4 frames from 4 over a particle's life)
// The desktop builds it at start; wg_particles_atlas writes it to assets/textures/particles.png.
#include <cstdint>
#include <vector>

namespace wg {

struct ParticleAtlas {
    static constexpr int kCell = 64, kColumns = 4, kRows = 2;
    static constexpr int kWidth = kCell * kColumns, kHeight = kCell * kRows;
    std::vector<uint8_t> rgba;  // kWidth x kHeight, rows from the top
};

ParticleAtlas buildParticleAtlas();

}  // namespace wg
