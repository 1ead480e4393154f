// A model's images decoded for the window: pixels as stored, and a damaged image named by its model.
#include "app/desktop/view/model_image.h"

#include <gtest/gtest.h>

#include "tests/model/glb_fixture.h"

namespace wg {
namespace {

TEST(ModelImage, DecodesToRgbaAndNamesTheModelOfAnImageThatDoesNotDecode) {
    Model model;
    model.label = "models/crate.glb";
    ModelImage whole;
    whole.encoded = test::kTinyPng;
    ModelImage cut;  // its header reads, its pixels are gone
    cut.encoded.assign(test::kTinyPng.begin(), test::kTinyPng.begin() + 40);
    model.images = {whole, cut};

    DecodedImage good = decodeModelImage(model, 0);
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.width, 2);
    ASSERT_EQ(good.height, 1);
    ASSERT_EQ(good.rgba.size(), 8u);
    EXPECT_GT(good.rgba[0], 200) << "the first pixel is orange";
    EXPECT_LT(good.rgba[2], 100);
    EXPECT_GT(good.rgba[5], good.rgba[4]) << "the second is green";
    EXPECT_EQ(good.rgba[3], 255) << "an RGB image is opaque";

    for (int image : {1, 7}) {
        DecodedImage bad = decodeModelImage(model, image);
        EXPECT_FALSE(bad.ok());
        EXPECT_EQ(bad.error.rfind("models/crate.glb: images[" + std::to_string(image) + "]: ", 0), 0u) << bad.error;
        EXPECT_TRUE(bad.rgba.empty());
    }
}

}  // namespace
}  // namespace wg
