#include "app/desktop/view/primitive_mesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wg {

namespace {

// Segments around and rings from pole to pole, at full detail and for far or shadow-only use.
struct Detail {
    int segments, rings;
};
constexpr Detail kFine{16, 10}, kCoarse{8, 6};

void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        auto base = static_cast<uint32_t>(m.vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            m.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n, (c + 1.0f) * 0.5f});
        addQuad(m, base, base + 3, base + 2, base + 1);  // wound as the round shapes are, seen from outside
    }
    return m;
}

// A surface of revolution about y: profile(t) gives (radius, height, normal in the r-y plane).
template <class Profile>
MeshData lathe(int kSegments, int rows, Profile profile) {
    MeshData m;
    for (int r = 0; r <= rows; ++r) {
        float t = static_cast<float>(r) / rows;
        glm::vec3 p = profile(t);  // radius, height, angle of the normal from the axis
        for (int s = 0; s <= kSegments; ++s) {
            float a = glm::two_pi<float>() * s / kSegments;
            glm::vec3 dir(std::cos(a), 0, std::sin(a));
            glm::vec3 normal = std::sin(p.z) * dir + glm::vec3(0, std::cos(p.z), 0);
            m.vertices.push_back({p.x * dir + glm::vec3(0, p.y, 0), normal, {float(s) / kSegments, t}});
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < kSegments; ++s) {
            auto a = static_cast<uint32_t>(r * (kSegments + 1) + s);
            auto b = a + kSegments + 1;
            addQuad(m, a, a + 1, b + 1, b);
        }
    return m;
}

MeshData sphere(Detail d) {
    return lathe(d.segments, d.rings, [](float t) {
        float polar = glm::pi<float>() * (1 - t);  // from the bottom pole up
        return glm::vec3(0.5f * std::sin(polar), 0.5f * std::cos(polar), polar);
    });
}

MeshData capsule(Detail d) {
    // Half the rows for each cap; the straight middle joins them at the equators.
    const int kRings = d.rings, half = kRings / 2;
    return lathe(d.segments, kRings + 1, [kRings, half](float t) {
        int row = static_cast<int>(std::lround(t * (kRings + 1)));
        bool top = row > half;
        int capRow = top ? row - 1 : row;
        float polar = glm::pi<float>() * (1 - static_cast<float>(capRow) / kRings);
        float y = 0.5f * std::cos(polar) + (top ? 0.5f : -0.5f);
        return glm::vec3(0.5f * std::sin(polar), y, polar);
    });
}

void addDisc(MeshData& m, int kSegments, float y, float ny) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        float a = glm::two_pi<float>() * s / kSegments;
        glm::vec2 c(std::cos(a), std::sin(a));
        m.vertices.push_back({{0.5f * c.x, y, 0.5f * c.y}, {0, ny, 0}, 0.5f + 0.5f * c});
    }
    // The two caps face opposite ways, so they wind opposite ways.
    for (int s = 0; s < kSegments; ++s) {
        uint32_t a = centre + 1 + s, b = centre + 2 + s;
        m.indices.insert(m.indices.end(), {centre, ny > 0 ? a : b, ny > 0 ? b : a});
    }
}

MeshData cylinder(Detail d) {
    MeshData m =
        lathe(d.segments, 1, [](float t) { return glm::vec3(0.5f, 2 * t - 1, glm::half_pi<float>()); });
    addDisc(m, d.segments, 1, 1);
    addDisc(m, d.segments, -1, -1);
    return m;
}

MeshData plane() {
    MeshData m;
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners)
        m.vertices.push_back({{5 * c.x, 0, 5 * c.y}, {0, 1, 0}, (c + 1.0f) * 0.5f});
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace

MeshData buildPrimitive(Primitive primitive, bool coarse) {
    Detail d = coarse ? kCoarse : kFine;
    switch (primitive) {
        case Primitive::Box:
            return box();
        case Primitive::Sphere:
            return sphere(d);
        case Primitive::Capsule:
            return capsule(d);
        case Primitive::Cylinder:
            return cylinder(d);
        case Primitive::Plane:
            return plane();
    }
    return box();
}

}  // namespace wg
