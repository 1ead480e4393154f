// wg_prop_field: writes the renderer's test scene, a valley floor dressed with many props.
//   wg_prop_field ASSETS_DIR [COUNT [CRATE.glb]]
// Writes ASSETS_DIR/scenes/Splash.json: a camera, the sun, the ground and COUNT props (5000 by
// default) of a few shapes and palette colours, scattered over 240 x 240 m around the camera so
// that about half of them lie outside its view. The same COUNT gives the same scene. Given a model
// file, every prop is that model instead (copied to ASSETS_DIR/models), in the same places.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

struct Look {
    const char* primitive;
    float r, g, b;
    float width, height;  // metres
};

// Rocks, bushes, trunks, posts and crates in the valley's colours.
const Look kLooks[] = {
    {"box", 0.557f, 0.557f, 0.525f, 1.6f, 0.9f},     {"sphere", 0.435f, 0.639f, 0.294f, 1.8f, 1.5f},
    {"sphere", 0.306f, 0.498f, 0.227f, 2.4f, 2.0f},  {"cylinder", 0.478f, 0.353f, 0.220f, 0.4f, 3.0f},
    {"capsule", 0.612f, 0.478f, 0.306f, 0.5f, 1.4f}, {"box", 0.761f, 0.631f, 0.431f, 1.0f, 1.0f},
};

json renderer(const char* primitive, json color, bool textured = false) {
    json material = {{"color", std::move(color)}};
    if (textured) material["mainTexture"] = "Grass";
    return {{"type", "MeshRenderer"}, {"fields", {{"primitive", primitive}, {"material", material}}}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: wg_prop_field ASSETS_DIR [COUNT [CRATE.glb]]\n";
        return 2;
    }
    int count = argc >= 3 ? std::stoi(argv[2]) : 5000;
    std::string model;
    if (argc == 4) {
        std::filesystem::path from(argv[3]);
        model = from.filename().string();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / "models", ec);
        std::filesystem::copy_file(from, std::filesystem::path(argv[1]) / "models" / model,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << from.string() << ": cannot copy the model (" << ec.message() << ")\n";
            return 1;
        }
    }
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 14, -40}},
                       {"rotation", {16, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"farClip", 400}}}}}}});
    objects.push_back({{"name", "Sun"},
                       {"rotation", {50, -30, 0}},
                       {"components", {{{"type", "Light"}, {"fields", {{"type", "directional"}}}}}}});
    objects.push_back({{"name", "Ground"},
                       {"scale", {24, 1, 24}},
                       {"components", {renderer("plane", {0.435, 0.639, 0.294, 1}, true)}}});
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
    for (int i = 0; i < count; ++i) {
        const Look& look = kLooks[i % std::size(kLooks)];
        float x = next() * 240 - 120, z = next() * 240 - 100, size = 0.7f + 0.6f * next();
        float w = look.width * size, h = look.height * size;
        // Cylinders and capsules are 2 m high at scale 1, boxes and spheres 1 m; all stand on the ground.
        bool tall = std::string(look.primitive) == "cylinder" || std::string(look.primitive) == "capsule";
        if (!model.empty()) {
            objects.push_back({{"name", "Prop" + std::to_string(i)},
                               {"position", {x, 0, z}},
                               {"rotation", {0, next() * 360, 0}},
                               {"scale", {w, w, w}},
                               {"components", {{{"type", "MeshRenderer"}, {"fields", {{"model", model}}}}}}});
            continue;
        }
        objects.push_back({{"name", "Prop" + std::to_string(i)},
                           {"position", {x, h / 2, z}},
                           {"rotation", {0, next() * 360, 0}},
                           {"scale", {w, tall ? h / 2 : h, w}},
                           {"components", {renderer(look.primitive, {look.r, look.g, look.b, 1})}}});
    }
    json scene = {{"name", "Splash"},
                  {"settings",
                   {{"fog", true},
                    {"fogColor", {0.78, 0.86, 0.92, 1}},
                    {"fogDensity", 0.006},
                    {"ambientLight", {0.25, 0.25, 0.27, 1}},
                    {"skybox", {{"name", "Day"}, {"color", {0.612, 0.788, 0.933, 1}}}}}},
                  {"objects", objects}};
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "scenes";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / "Splash.json", std::ios::trunc);
    out << scene.dump(1) << '\n';
    if (!out) {
        std::cerr << (dir / "Splash.json").string() << ": cannot write the file\n";
        return 1;
    }
    std::cout << "wrote " << (dir / "Splash.json").string() << " with " << count << " props\n";
    return 0;
}
