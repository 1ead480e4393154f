// The committed atlas picture is the one the code draws (rebuild it with wg_particles_atlas), and
// every frame holds a shape that fades out before the frame's edge, so neighbours never bleed in.
#include "tools/art/particles_atlas.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

namespace wg {
namespace {

TEST(ParticleAtlas, TheCommittedPictureIsTheOneTheCodeDraws) {
    // WG_ASSETS, when set, takes the place of the folder compiled in, so the same binary can check
    // another copy of the picture.
    const char* assets = std::getenv("WG_ASSETS");
    std::string file = std::string(assets ? assets : WG_ASSETS_DIR) + "/textures/particles.png";
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four bytes a pixel whatever the file holds, which
    // is the layout of atlas.rgba.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << file << ": " << stbi_failure_reason();
    ParticleAtlas atlas = buildParticleAtlas();
    EXPECT_EQ(w, ParticleAtlas::kWidth);
    EXPECT_EQ(h, ParticleAtlas::kHeight);
    // The sizes are compared first because std::equal reads as many bytes from pixels as the atlas
    // has; a smaller picture would be read past its end.
    bool same = w == ParticleAtlas::kWidth && h == ParticleAtlas::kHeight &&
                std::equal(atlas.rgba.begin(), atlas.rgba.end(), pixels);
    stbi_image_free(pixels);
    EXPECT_TRUE(same) << file << " is out of date: build wg_particles_atlas and run it on that file";
}

TEST(ParticleAtlas, EveryFrameIsSeenAndClearAtItsBorder) {
    ParticleAtlas atlas = buildParticleAtlas();
    const int cell = ParticleAtlas::kCell;
    // Frames are numbered row by row: frame kColumns + 1 starts one cell in and one cell down. The
    // + 3 picks the alpha byte of the pixel.
    auto alpha = [&](int frame, int x, int y) {
        int px = (frame % ParticleAtlas::kColumns) * cell + x, py = (frame / ParticleAtlas::kColumns) * cell + y;
        return atlas.rgba[(static_cast<size_t>(py) * ParticleAtlas::kWidth + px) * 4 + 3];
    };
    for (int frame = 0; frame < ParticleAtlas::kColumns * ParticleAtlas::kRows; ++frame) {
        int border = 0, seen = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                if (edge) border = std::max<int>(border, alpha(frame, x, y));
                if (alpha(frame, x, y) > 96) ++seen;
            }
        // The faintest trace, 8 of 255, is let through at the border, while a frame needs at least
        // 21 pixels above 96 to count as seen.
        EXPECT_LE(border, 8) << "frame " << frame;
        EXPECT_GT(seen, 20) << "frame " << frame;
    }
}

}  // namespace
}  // namespace wg
