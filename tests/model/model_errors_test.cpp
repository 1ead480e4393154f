/*
 * Damages a small valid model in memory, one defect at a time, and checks that readModel refuses
 * the result with a usable error. Helpers make the damage at two depths: packed edits the document
 * or its binary data before the file is assembled, bytesChanged edits the finished bytes. One test
 * runs through a table of such defects and matches each message, the other cuts the file at each
 * length short of the whole. Both demand that the error starts with the label passed in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/model/model_loader.h"
#include "tests/model/glb_fixture.h"

namespace wg {
namespace {

using test::Bytes;
using test::GlbFixture;

const char* const kLabel = "models/broken.glb";

// One defect and the message it must cause. make is a function, so the bytes are built when the
// test reaches the row, not while the table is initialised.
struct Corruption {
    const char* name;
    std::function<Bytes()> make;
    const char* expected;  // a part of the error
};

Bytes packed(const std::function<void(GlbFixture&)>& change) {
    GlbFixture f = test::smallFigure();
    change(f);
    return f.pack();
}

// Edits go by the offsets of a binary glTF: magic at bytes 0 to 3, version at 4 to 7, total length
// at 8 to 11, then an 8-byte chunk header, so the JSON text begins at byte 20.
Bytes bytesChanged(const std::function<void(Bytes&)>& change) {
    Bytes b = test::smallFigure().pack();
    change(b);
    return b;
}

const Corruption kCorruptions[] = {
    {"empty file", [] { return Bytes{}; }, "truncated"},
    {"truncated half way", [] { return bytesChanged([](Bytes& b) { b.resize(b.size() / 2); }); },
     "truncated"},
    {"wrong magic", [] { return bytesChanged([](Bytes& b) { b[0] = 'X'; }); }, "not a glTF binary"},
    {"a text file",
     [] {
         // Five bytes are fewer than the 12-byte header, yet the expected error is about the
         // magic: a foreign file must not be reported as truncated.
         return Bytes{'{', '"', 'a', '"', '}'};
     },
     "not a glTF binary"},
    {"glTF version 1", [] { return bytesChanged([](Bytes& b) { b[4] = 1; }); }, "version 1"},
    {"header declaring a length shorter than itself",
     [] { return bytesChanged([](Bytes& b) { std::fill(b.begin() + 8, b.begin() + 12, 0); }); },
     "the header declares 0 bytes, too few"},
    {"JSON chunk that is not JSON", [] { return bytesChanged([](Bytes& b) { b[20] = '#'; }); },
     "not valid JSON"},
    {"BIN chunk missing",
     [] {
         GlbFixture f = test::smallFigure();
         size_t keep = f.bin.size();
         Bytes b = f.pack();
         b.resize(b.size() - keep - 8);  // drop the BIN chunk, header and all
         // The header's length has to match the shortened file, or the reader could stop at a
         // truncation instead of the absent buffer. It is stored low byte first: 300 would become
         // 44, 1, 0, 0.
         uint32_t length = uint32_t(b.size());
         for (int i = 0; i < 4; ++i) b[8 + size_t(i)] = static_cast<unsigned char>(length >> (8 * i));
         return b;
     },
     "missing buffer data"},
    {"buffer view names a missing buffer",
     [] { return packed([](GlbFixture& f) { f.doc["bufferViews"][0]["buffer"] = 3; }); },
     "names missing buffer 3"},
    {"buffer view past its buffer",
     [] { return packed([](GlbFixture& f) { f.doc["bufferViews"][0]["byteOffset"] = 100000; }); },
     "reach past buffer 0"},
    {"accessor past its buffer view",
     [] { return packed([](GlbFixture& f) { f.doc["accessors"][0]["count"] = 1000; }); },
     "POSITION: accessor 0 is out of range"},
    {"accessor index out of range",
     [] {
         return packed(
             [](GlbFixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99; });
     },
     "NORMAL: names missing accessor 99"},
    {"vertex index past the vertices",
     [] {
         return packed([](GlbFixture& f) {
             f.doc["meshes"][0]["primitives"][1]["indices"] =
                 f.addAccessor(std::vector<uint16_t>{0, 1, 7}, test::kUShort, "SCALAR", 3);
         });
     },
     "index 7 past the 3 vertices"},
    {"clip channel names no node",
     [] {
         return packed([](GlbFixture& f) { f.doc["animations"][0]["channels"][1]["target"]["node"] = 42; });
     },
     "animations[0] (\"wave\").channels[1]: names no node"},
    {"clip channel with cubic keys",
     [] {
         return packed(
             [](GlbFixture& f) { f.doc["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; });
     },
     "interpolation \"CUBICSPLINE\""},
    {"clip keys out of order",
     [] {
         return packed([](GlbFixture& f) {
             // Overwrites the first key time. The clip lasts one second, so a first key at 2 s
             // stands after a later one. View 10 is tied to the order of smallFigure's buffer
             // views, as are 8 and 4 below.
             float late = 2.0f;
             std::memcpy(f.bin.data() + f.doc["bufferViews"][10]["byteOffset"].get<size_t>(), &late, 4);
         });
     },
     "key times must ascend"},
    {"texture that is not an image",
     [] {
         return packed([](GlbFixture& f) {
             size_t at = f.doc["bufferViews"][8]["byteOffset"].get<size_t>();
             std::memcpy(f.bin.data() + at, "this is no picture", 18);
         });
     },
     "images[0]: not an image"},
    {"material names a missing texture",
     [] {
         return packed([](GlbFixture& f) {
             f.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5;
         });
     },
     "names missing texture 5"},
    {"joint index past the skin's joints",
     [] {
         return packed([](GlbFixture& f) { f.bin[f.doc["bufferViews"][4]["byteOffset"].get<size_t>()] = 9; });
     },
     "JOINTS_0: joint 9 past the 2 joints"},
    {"skin names a missing joint",
     [] { return packed([](GlbFixture& f) { f.doc["skins"][0]["joints"][1] = 17; }); },
     "names missing node 17"},
    {"node tree with a loop",
     [] { return packed([](GlbFixture& f) { f.doc["nodes"][3]["children"] = {2}; }); },
     "more than one parent"},
};

TEST(ModelErrors, EveryCorruptedVariantGivesAClearErrorNamingTheFile) {
    for (const Corruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        Bytes b = c.make();
        ModelLoad load = readModel(b.data(), b.size(), kLabel);
        ASSERT_FALSE(load.ok());
        // rfind with start 0 can match only at the beginning, which makes this a starts-with test.
        EXPECT_EQ(load.error.rfind(std::string(kLabel) + ": ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
    }
}

TEST(ModelErrors, EveryTruncationIsRefusedWithoutACrash) {
    Bytes whole = test::smallFigure().pack();
    // Stops one byte short of the whole, which does load. Each cut is copied into a vector of its
    // own, so a read past the end leaves the allocation, where a memory checker can see it.
    for (size_t size = 0; size < whole.size(); ++size) {
        Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        ModelLoad load = readModel(cut.data(), cut.size(), kLabel);
        ASSERT_FALSE(load.ok()) << "cut at " << size;
        ASSERT_EQ(load.error.rfind(std::string(kLabel) + ": ", 0), 0u) << load.error;
    }
}

}  // namespace
}  // namespace wg
