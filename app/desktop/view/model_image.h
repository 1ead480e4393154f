#pragma once
// A model's image (PNG or JPEG bytes as the file holds them) decoded to RGBA, 8 bits a channel,
// rows top first, for the window to upload. Only the desktop decodes: the headless build reads
// images' headers alone.
#include <string>
#include <vector>

#include "engine/model/model.h"

namespace wg {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;  // set (naming the model and the image) when it does not decode
    bool ok() const { return error.empty(); }
};

DecodedImage decodeModelImage(const Model& model, int image);

}  // namespace wg
