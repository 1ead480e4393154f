/*
 * Turns walkable and obstacle geometry into a tiled Detour mesh, and builds single tiles again
 * when obstacles change. build() lays a grid over the walkable bounds, lists per tile what reaches
 * into it, and lets worker threads run buildTile(); the finished tiles are added to the mesh by
 * the calling thread alone. The inputs stay in NavTileSource with a prepared heightfield per tile.
 * Adding, moving or removing an obstacle just marks tiles dirty, and updateObstacles() runs
 * buildTile() again for those. Workers need no locks because an atomic counter hands out each tile
 * once, and a worker writes only that tile's result and cache slot.
 */
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_impl.h"

namespace wg {
namespace {

// Six is also the most vertices that Detour accepts in a polygon, so this cannot be raised.
constexpr int kVertsPerPoly = 6;
// buildTile() sets this bit on walkable polygons and build() makes the query filter ask for it;
// the two must agree or searches find nothing.
constexpr unsigned short kWalkableFlag = 1;

// Recast objects come from Recast's own allocator and must go back through the matching rcFree
// function. One overload per type lets RecastPtr serve them all and clean up on the early returns.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

}  // namespace

// Tiles are numbered row by row, as z * columns + x, and this number indexes all per-tile lists.
// With 5 columns, tile (2, 3) is 17, and 17 % 5 and 17 / 5 give 2 and 3 back.
struct TileGrid {
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int columns = 0;  // along x
    int rows = 0;     // along z
    float tileWorldSize = 0.0f;
};

// What every tile needs to know, resolved once at the build and kept, so that single tiles can be
// built again when obstacles come, go or move.
// A tile's compact heightfield with the build's own obstacles carved, and its areas at that point:
// building the tile again for moved obstacles starts from here instead of rasterising anew.
struct CachedTile {
    // Stays null for a tile without walkable triangles, or while its preparation has not
    // succeeded.
    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> compact{nullptr,
                                                                                   rcFreeCompactHeightfield};
    // One byte per span of `compact`. A separate copy is needed because carving and erosion
    // overwrite the areas inside the heightfield itself.
    std::vector<unsigned char> areas;
};

// Apart from `cached`, nothing here changes once build() has filled it, so several workers can
// read it at the same time.
struct NavTileSource {
    std::vector<CachedTile> cached;  // one per tile; filled by the build, used by obstacle updates
    NavMeshBuildSettings settings;
    NavGeometry geometry;
    TileGrid grid;
    // Shared by all tiles, hence without bounds: buildTile() sets bmin and bmax in its own copy.
    rcConfig config{};
    std::vector<std::vector<int>> walkableByTile;
    std::vector<std::vector<int>> obstaclesByTile;
    std::vector<std::vector<int>> footprintsByTile;
    int maxPolysPerTile = 0;
};

namespace {

using BuildContext = NavTileSource;

// Three outcomes: an error text means the build failed; data means a tile to add; neither means
// that the tile has nothing to stand on, which is not a failure.
struct TileResult {
    unsigned char* data = nullptr;  // owned by Detour's allocator until added to the mesh
    int size = 0;
    int polygons = 0;
    std::string error;
};

// Turns world units into whole cells, rounding against the agent: height and radius up, climb
// down. With the defaults a height of 2.0 becomes 10 cells, a climb of 0.4 becomes 2, and a radius
// of 0.5 becomes 2 cells of 0.3, so 0.6.
rcConfig makeConfig(const NavMeshBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = kVertsPerPoly;
    c.tileSize = s.tileSizeCells;
    // The margin shows the steps that work on a cell's surroundings, such as erosion, what lies
    // next door, so that neighbouring tiles agree along their edge. With the defaults it is 2 + 3
    // = 5 cells, and the field is 64 + 10 = 74 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    // Zero turns the height sampling inside polygons off; the default of 6 cells gives a distance
    // of 1.8.
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    return c;
}

// Needs at least one triangle flat enough to stand on, which build() checks first; otherwise the
// lower y bound would stay at the largest float. Obstacles can raise the top but never widen the
// grid in x or z.
TileGrid makeGrid(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    TileGrid grid;
    const NavTriangleSoup& walkable = geometry.walkable;
    grid.boundsMin = glm::vec3(std::numeric_limits<float>::max());
    grid.boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    float lowestFloor = std::numeric_limits<float>::max();
    for (int i = 0; i < walkable.triangleCount(); ++i) {
        grid.boundsMin = glm::min(grid.boundsMin, walkable.boundsMin[i]);
        grid.boundsMax = glm::max(grid.boundsMax, walkable.boundsMax[i]);
        if (walkable.areas[i] == RC_WALKABLE_AREA)
            lowestFloor = std::min(lowestFloor, walkable.boundsMin[i].y);
    }
    // Nothing below the lowest floor can be stood on; leaving it out spares a span per cell
    // for the underside of the ground.
    grid.boundsMin.y = lowestFloor;
    // Obstacles only matter above the walkable surfaces, but they must fit in the height range.
    for (const NavFootprint& footprint : geometry.footprints)
        grid.boundsMax.y = std::max(grid.boundsMax.y, footprint.maxY);
    // Leaves an agent's height above the highest point and one climb below the lowest floor. With
    // the defaults, a floor at 0 and an obstacle top at 3 give a range from -0.4 to 5.
    grid.boundsMax.y += settings.agentHeight;
    grid.boundsMin.y -= settings.agentMaxClimb;
    grid.tileWorldSize = settings.tileSizeCells * settings.cellSize;
    // Rounded up so that the last tile covers the remainder: an extent of 50 with tiles of 19.2
    // takes 3 columns. An extent of zero still gets one tile.
    grid.columns =
        std::max(1, static_cast<int>(std::ceil((grid.boundsMax.x - grid.boundsMin.x) / grid.tileWorldSize)));
    grid.rows =
        std::max(1, static_cast<int>(std::ceil((grid.boundsMax.z - grid.boundsMin.z) / grid.tileWorldSize)));
    return grid;
}

// Lists, per tile, the items whose bounds reach into the tile or its border.
template <typename BoundsOf>
std::vector<std::vector<int>> bucketByTile(int count, const TileGrid& grid, float border, BoundsOf boundsOf) {
    std::vector<std::vector<int>> buckets(static_cast<size_t>(grid.columns) * grid.rows);
    const auto tileIndex = [&](float world, float origin, int limit) {
        // Clamping keeps the index inside the grid for items that stick out over its sides.
        return std::clamp(static_cast<int>(std::floor((world - origin) / grid.tileWorldSize)), 0, limit - 1);
    };
    for (int i = 0; i < count; ++i) {
        auto [lo, hi] = boundsOf(i);  // x, z
        if (hi.x < grid.boundsMin.x - border || hi.y < grid.boundsMin.z - border) continue;
        // Widening by the border also lists an item under a tile that it does not touch itself.
        // With tiles of 19.2 from origin 0 and a border of 1.5, an item from x = 10 to 18 reaches
        // 19.5 and so goes into columns 0 and 1.
        const int x0 = tileIndex(lo.x - border, grid.boundsMin.x, grid.columns);
        const int x1 = tileIndex(hi.x + border, grid.boundsMin.x, grid.columns);
        const int z0 = tileIndex(lo.y - border, grid.boundsMin.z, grid.rows);
        const int z1 = tileIndex(hi.y + border, grid.boundsMin.z, grid.rows);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<size_t>(z) * grid.columns + x].push_back(i);
    }
    return buckets;
}

// Copies the listed triangles into the flat arrays that Recast takes. Vertices are not shared
// between triangles, so the indices simply count up, and the areas keep the order of the
// triangles.
bool rasterize(rcContext& ctx, const NavTriangleSoup& soup, const std::vector<int>& triangles,
               rcHeightfield& heightfield, int mergeThreshold) {
    std::vector<float> verts;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    verts.reserve(triangles.size() * 9);
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = soup.vertices[static_cast<size_t>(t) * 3 + k];
            indices.push_back(static_cast<int>(verts.size() / 3));
            verts.insert(verts.end(), {v.x, v.y, v.z});
        }
        areas.push_back(soup.areas[t]);
    }
    // A tile may have no obstacles; that is a success, and Recast is not called with empty arrays.
    if (areas.empty()) return true;
    return rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), indices.data(),
                                areas.data(), static_cast<int>(areas.size()), heightfield, mergeThreshold);
}

// Where the border between tile columns (or rows) i - 1 and i lies. Both tiles take their edge from
// here, so that they meet exactly: Detour places each tile's vertices from its own corner, and the
// two float sums can miss each other by a hair. A point that falls in such a hair-wide gap lies in
// neither polygon, and an agent whose step at a steady frame time ends there is held in place for good.
float tileBorder(float origin, int i, float tileWorldSize) {
    // Computed in double and rounded once. The high edge of tile i and the low edge of tile i + 1
    // are the same call with the same arguments, hence the same float to the last bit.
    return static_cast<float>(static_cast<double>(origin) + static_cast<double>(i) * tileWorldSize);
}

// A coordinate farther than the tolerance from both borders is left as it is, so vertices inside
// the tile do not move.
void snapToBorder(float& coordinate, float low, float high, float tolerance) {
    if (std::abs(coordinate - low) <= tolerance)
        coordinate = low;
    else if (std::abs(coordinate - high) <= tolerance)
        coordinate = high;
}

// Moves the tile's vertices that lie on its outline exactly onto the shared borders.
void alignTileEdges(unsigned char* data, const TileGrid& grid, int tx, int tz, float tolerance) {
    auto* header = reinterpret_cast<dtMeshHeader*>(data);
    // Relies on the layout that dtCreateNavMeshData writes: the header first, padded to four
    // bytes, then the vertices as x, y, z floats.
    auto* verts = reinterpret_cast<float*>(data + dtAlign4(sizeof(dtMeshHeader)));
    const float minX = tileBorder(grid.boundsMin.x, tx, grid.tileWorldSize);
    const float maxX = tileBorder(grid.boundsMin.x, tx + 1, grid.tileWorldSize);
    const float minZ = tileBorder(grid.boundsMin.z, tz, grid.tileWorldSize);
    const float maxZ = tileBorder(grid.boundsMin.z, tz + 1, grid.tileWorldSize);
    for (int i = 0; i < header->vertCount; ++i) {
        snapToBorder(verts[i * 3], minX, maxX, tolerance);
        snapToBorder(verts[i * 3 + 2], minZ, maxZ, tolerance);
    }
    // The bounds in the header move along with the vertices, so that both describe the same
    // outline.
    snapToBorder(header->bmin[0], minX, maxX, tolerance);
    snapToBorder(header->bmax[0], minX, maxX, tolerance);
    snapToBorder(header->bmin[2], minZ, maxZ, tolerance);
    snapToBorder(header->bmax[2], minZ, maxZ, tolerance);
}

void carve(rcContext& ctx, const NavFootprint& footprint, const NavMeshBuildSettings& settings,
           rcCompactHeightfield& compact) {
    std::vector<float> outline;
    for (glm::vec2 p : footprint.outline) outline.insert(outline.end(), {p.x, footprint.minY, p.y});
    // Blocks from one climb below the obstacle's bottom up to its top, give or take the cell
    // height. For a box from 1.0 to 3.0 and a climb of 0.4 that is 0.6 to 3.0, so ground at 0.8 is
    // blocked as well. The areas are changed in place; getting them back takes a saved copy.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(footprint.outline.size()),
                         footprint.minY - settings.agentMaxClimb, footprint.maxY, RC_NULL_AREA, compact);
}

std::string tileName(int x, int z) {
    return "tile (" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

// Rasterises the tile's geometry and carves the build's own obstacles.
RecastPtr<rcCompactHeightfield> prepareTile(const BuildContext& build, const NavMeshBuildSettings& settings,
                                            const rcConfig& cfg, size_t tile, std::string& failedStage) {
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        failedStage = "rcCreateHeightfield";
        return nullptr;
    }
    // Obstacles go into the same heightfield as the ground, so their undersides count as ceilings
    // when the filters below check for headroom.
    if (!rasterize(ctx, build.geometry.walkable, build.walkableByTile[tile], *solid, cfg.walkableClimb) ||
        !rasterize(ctx, build.geometry.obstacles, build.obstaclesByTile[tile], *solid, cfg.walkableClimb)) {
        failedStage = "rcRasterizeTriangles";
        return nullptr;
    }
    // The order matters. This filter makes low steps above walkable ground walkable; the next two
    // must come later so that they can still rule out such spans at ledges or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        failedStage = "rcBuildCompactHeightfield";
        return nullptr;
    }
    // Carved after the filters, because they can leave the top of an obstacle no higher than the
    // climb walkable.
    for (int f : build.footprintsByTile[tile]) carve(ctx, build.geometry.footprints[f], settings, *compact);
    return compact;
}

// Builds the tile; with a cache, from its cached heightfield when there is one (and fills it when
// not), so that only the moving obstacles are carved anew.
TileResult buildTile(const BuildContext& build, const NavMeshBuildSettings& settings, int tx, int tz,
                     const std::vector<const NavFootprint*>& moving = {}, CachedTile* cache = nullptr) {
    TileResult result;
    // The stage ends up in the message, as in "navigation mesh build failed at rcBuildContours in
    // tile (2, 3)".
    const auto fail = [&](const char* stage) {
        result.error = std::string("navigation mesh build failed at ") + stage + " in " + tileName(tx, tz);
        return result;
    };
    const size_t tile = static_cast<size_t>(tz) * build.grid.columns + tx;
    if (build.walkableByTile[tile].empty()) return result;

    rcContext ctx(false);
    rcConfig cfg = build.config;
    const float border = cfg.borderSize * cfg.cs;
    const TileGrid& grid = build.grid;
    // The tile's own square plus the border on each side. With the defaults and an origin of 0,
    // column 1 runs from 19.2 - 1.5 = 17.7 to 38.4 + 1.5 = 39.9, which is 22.2 or the 74 cells of
    // cfg.width.
    cfg.bmin[0] = grid.boundsMin.x + tx * grid.tileWorldSize - border;
    cfg.bmin[1] = grid.boundsMin.y;
    cfg.bmin[2] = grid.boundsMin.z + tz * grid.tileWorldSize - border;
    cfg.bmax[0] = grid.boundsMin.x + (tx + 1) * grid.tileWorldSize + border;
    cfg.bmax[1] = grid.boundsMax.y;
    cfg.bmax[2] = grid.boundsMin.z + (tz + 1) * grid.tileWorldSize + border;

    RecastPtr<rcCompactHeightfield> own;
    rcCompactHeightfield* compact = nullptr;
    if (cache && cache->compact) {
        compact = cache->compact.get();
        // The last build left its carving and erosion in the heightfield. Without this reset an
        // obstacle that moved away would leave its hole behind, and each update would erode the
        // edges further.
        std::copy(cache->areas.begin(), cache->areas.end(), compact->areas);
    } else {
        std::string failedStage;
        own = prepareTile(build, settings, cfg, tile, failedStage);
        if (!own) return fail(failedStage.c_str());
        compact = own.get();
        if (cache) {
            // The copy must be taken before the moving obstacles are carved below, or they would
            // become a fixed part of the tile.
            cache->areas.assign(compact->areas, compact->areas + compact->spanCount);
            // The cache owns the heightfield from here on; `compact` still points to it for the
            // rest of this build.
            cache->compact.reset(own.release());
        }
    }
    // Carving before erosion keeps agents a radius away from every obstacle.
    for (const NavFootprint* footprint : moving) carve(ctx, *footprint, settings, *compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return fail("rcErodeWalkableArea");
    if (!rcBuildLayerRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea))
        return fail("rcBuildLayerRegions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("rcBuildContours");
    // Obstacles and erosion may leave nothing of the tile. It then returns without data and
    // without an error.
    if (contours->nconts == 0) return result;

    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return fail("rcBuildPolyMesh");
    if (polys->npolys == 0) return result;
    // A polygon's index has to fit into the bits that build() left for it in a polygon reference.
    if (polys->npolys > build.maxPolysPerTile)
        return fail("polygon count (too many polygons for the tile size)");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return fail("rcBuildPolyMeshDetail");

    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg, since Recast has removed the border from these
    // bounds while tracing the contours.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) return fail("dtCreateNavMeshData");
    // Has to come after the data is created, as it edits the finished vertices. The tolerance of a
    // twentieth of a cell, 0.015 by default, catches rounding errors but no vertex that lies a
    // whole cell inside.
    alignTileEdges(result.data, grid, tx, tz, cfg.cs * 0.05f);
    result.polygons = polys->npolys;
    return result;
}

// The smallest number of bits that can tell `value` things apart: 1 gives 0, 12 and 16 both give
// 4, 17 gives 5.
int bitsFor(int value) {
    int bits = 0;
    while ((1 << bits) < value) ++bits;
    return bits;
}

// Tiles are independent until they are stitched into the mesh, so they are built in parallel.
std::vector<TileResult> buildTiles(BuildContext& build, const NavMeshBuildSettings& settings) {
    const int count = build.grid.columns * build.grid.rows;
    std::vector<TileResult> results(count);
    std::atomic<int> next{0};
    const auto work = [&] {
        // Workers fetch the next index when they are done with one, so a few slow tiles do not
        // hold up a fixed share of the others.
        for (int i = next++; i < count; i = next++)
            results[i] = buildTile(build, settings, i % build.grid.columns, i / build.grid.columns, {},
                                   &build.cached[i]);
    };
    const int wanted = settings.buildThreads > 0 ? settings.buildThreads
                                                 : static_cast<int>(std::thread::hardware_concurrency());
    // The grid has at least one tile, so the upper limit is never below 1, as std::clamp requires.
    // An unknown core count is reported as 0 and becomes one thread.
    const int threads = std::clamp(wanted, 1, std::min(8, count));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads mean 3 in the pool.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return results;
}

NavMeshBuildResult failure(NavBuildErrorKind kind, std::string message) {
    NavMeshBuildResult result;
    result.errorKind = kind;
    result.error = std::move(message);
    return result;
}

}  // namespace

NavMeshBuildResult NavMesh::build(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    if (std::string error = validateNavInput(input, settings); !error.empty())
        return failure(NavBuildErrorKind::InvalidInput, error);
    // Shared with the finished mesh, which needs it for obstacle updates. `geometry`, `grid` and
    // `build` below all refer into this object.
    auto source = std::make_shared<NavTileSource>();
    source->settings = settings;
    source->geometry = collectNavGeometry(input, settings);
    const NavGeometry& geometry = source->geometry;
    if (geometry.walkableTriangleCount == 0)
        return failure(NavBuildErrorKind::NoWalkableGeometry,
                       "navigation mesh: no walkable geometry (no walkable box or triangle is flat enough)");

    source->grid = makeGrid(geometry, settings);
    const TileGrid& grid = source->grid;
    const int tileCount = grid.columns * grid.rows;
    const int tileBits = bitsFor(tileCount);
    constexpr int kRefBits = 22;  // Detour's 32-bit polygon references keep 10 bits of salt
    // Leaves at least 8 bits, or 256 polygons, per tile, so the limit is 14 bits or 16384 tiles. A
    // level of 12 tiles takes 4 bits and leaves 18, which allows 262144 polygons in each.
    if (tileBits > kRefBits - 8)
        return failure(NavBuildErrorKind::InvalidInput, "navigation settings: the level needs " +
                                                            std::to_string(tileCount) +
                                                            " tiles; raise tileSizeCells or cellSize");

    NavTileSource& build = *source;
    build.config = makeConfig(settings);
    build.maxPolysPerTile = 1 << (kRefBits - tileBits);
    const float border = build.config.borderSize * build.config.cs;
    const auto triangleBounds = [](const NavTriangleSoup& soup) {
        // Holds a reference to the soup, which must outlive the returned function; here both soups
        // live in `source`. The second component of each pair's vectors is world z.
        return [&soup](int i) {
            return std::pair{glm::vec2(soup.boundsMin[i].x, soup.boundsMin[i].z),
                             glm::vec2(soup.boundsMax[i].x, soup.boundsMax[i].z)};
        };
    };
    build.walkableByTile =
        bucketByTile(geometry.walkable.triangleCount(), grid, border, triangleBounds(geometry.walkable));
    build.obstaclesByTile =
        bucketByTile(geometry.obstacles.triangleCount(), grid, border, triangleBounds(geometry.obstacles));
    build.footprintsByTile =
        bucketByTile(static_cast<int>(geometry.footprints.size()), grid, border, [&](int i) {
            return std::pair{geometry.footprints[i].boundsMin, geometry.footprints[i].boundsMax};
        });

    // Sized before the workers start, because they get pointers to its elements and a later resize
    // would move them.
    build.cached.resize(static_cast<size_t>(grid.columns) * grid.rows);
    std::vector<TileResult> tiles = buildTiles(build, settings);
    // Frees the tiles that the mesh has not taken over. Those already added have a null `data`, so
    // nothing is freed twice.
    const auto freeTiles = [&tiles] {
        for (TileResult& tile : tiles) dtFree(tile.data);
    };
    for (const TileResult& tile : tiles)
        if (!tile.error.empty()) {
            freeTiles();
            return failure(NavBuildErrorKind::BuildFailed, tile.error);
        }

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->source = source;
    impl->tilePolygons.assign(tiles.size(), 0);
    impl->detourMesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    // The same origin and tile size as in buildTile(); Detour uses them to work out which tile a
    // position falls into.
    params.orig[0] = grid.boundsMin.x;
    params.orig[1] = grid.boundsMin.y;
    params.orig[2] = grid.boundsMin.z;
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    // Rounded up to a power of two, 12 tiles to 16, so that tile and polygon bits add up to
    // kRefBits exactly.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = build.maxPolysPerTile;
    if (!impl->detourMesh || !impl->query || dtStatusFailed(impl->detourMesh->init(&params))) {
        freeTiles();
        return failure(NavBuildErrorKind::BuildFailed, "navigation mesh build failed at dtNavMesh::init");
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        TileResult& tile = tiles[i];
        if (!tile.data) continue;
        // With DT_TILE_FREE_DATA the mesh frees the data when it drops the tile. When adding fails
        // the data still belongs to this function, and freeTiles() covers it.
        if (dtStatusFailed(impl->detourMesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            freeTiles();
            return failure(
                NavBuildErrorKind::BuildFailed,
                "navigation mesh build failed at dtNavMesh::addTile in " +
                    tileName(static_cast<int>(i) % grid.columns, static_cast<int>(i) / grid.columns));
        }
        tile.data = nullptr;  // the mesh owns it now
        impl->tilePolygons[i] = tile.polygons;
        ++impl->tiles;
        impl->polygons += tile.polygons;
    }
    // Differs from the check at the start: there were triangles flat enough, but no polygon came
    // out of them.
    if (impl->polygons == 0)
        return failure(
            NavBuildErrorKind::NoWalkableGeometry,
            "navigation mesh: no walkable area is left once obstacles, ledges and low ceilings are "
            "taken out");
    if (dtStatusFailed(impl->query->init(impl->detourMesh, kMaxQueryNodes)))
        return failure(NavBuildErrorKind::BuildFailed,
                       "navigation mesh build failed at dtNavMeshQuery::init");
    impl->filter.setIncludeFlags(kWalkableFlag);
    impl->filter.setExcludeFlags(0);

    NavMeshBuildResult result;
    // The constructor is private, so std::make_shared could not call it.
    result.mesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
    return result;
}

namespace {

// An exact comparison. A rotation given as the negated quaternion turns the box the same way but
// counts as different, which costs a rebuild and nothing more.
bool sameBox(const NavBox& a, const NavBox& b) {
    return a.center == b.center && a.halfExtents == b.halfExtents && a.rotation == b.rotation;
}

}  // namespace

void NavMesh::markTilesUnder(const NavFootprint& footprint) {
    const NavTileSource& source = *impl_->source;
    const float border = source.config.borderSize * source.config.cs;
    // Uses the build's own bucketing with a single item, so an obstacle near a tile's edge also
    // marks the neighbour whose border it reaches into.
    const auto buckets = bucketByTile(1, source.grid, border, [&](int) {
        return std::pair{footprint.boundsMin, footprint.boundsMax};
    });
    for (size_t tile = 0; tile < buckets.size(); ++tile)
        if (!buckets[tile].empty()) impl_->dirtyTiles.insert(static_cast<int>(tile));
}

NavObstacleId NavMesh::addObstacle(const NavBox& box) {
    // An input with just this box goes through the same checks as the build's input.
    NavMeshInput check;
    check.obstacleBoxes.push_back(box);
    if (!validateNavInput(check, impl_->settings).empty()) return kNoObstacle;
    // Ids only count up, so the id of a removed obstacle does not come to mean another one.
    const NavObstacleId id = impl_->nextObstacle++;
    Impl::Obstacle& obstacle = impl_->obstacles[id];
    obstacle.box = box;
    obstacle.footprint = navFootprintOf(box);
    markTilesUnder(obstacle.footprint);
    return id;
}

bool NavMesh::moveObstacle(NavObstacleId id, const NavBox& box) {
    auto it = impl_->obstacles.find(id);
    if (it == impl_->obstacles.end()) return false;
    // Lets a caller pass an unmoved obstacle again and again without marking any tile.
    if (sameBox(it->second.box, box)) return true;
    NavMeshInput check;
    check.obstacleBoxes.push_back(box);
    if (!validateNavInput(check, impl_->settings).empty()) return false;
    // The tiles under the old place are marked before the footprint is overwritten, those under
    // the new place after. Leaving out the first would keep the old hole in the mesh.
    markTilesUnder(it->second.footprint);
    it->second.box = box;
    it->second.footprint = navFootprintOf(box);
    markTilesUnder(it->second.footprint);
    return true;
}

void NavMesh::removeObstacle(NavObstacleId id) {
    auto it = impl_->obstacles.find(id);
    if (it == impl_->obstacles.end()) return;
    // Must come before the erase, which destroys the footprint.
    markTilesUnder(it->second.footprint);
    impl_->obstacles.erase(it);
}

int NavMesh::obstacleCount() const {
    return static_cast<int>(impl_->obstacles.size());
}

// Stays true until updateObstacles() runs, even when an obstacle has been moved away and back in
// the meantime.
bool NavMesh::hasPendingObstacleChanges() const {
    return !impl_->dirtyTiles.empty();
}

NavObstacleUpdate NavMesh::updateObstacles() {
    NavObstacleUpdate update;
    if (impl_->dirtyTiles.empty()) return update;
    NavTileSource& source = *impl_->source;
    const float border = source.config.borderSize * source.config.cs;
    // Copied into a vector so that workers can pick tiles by index. The set is emptied before the
    // work, so a tile that fails waits for the next change that touches it.
    const std::vector<int> dirty(impl_->dirtyTiles.begin(), impl_->dirtyTiles.end());
    impl_->dirtyTiles.clear();

    // Tiles are independent until they go into the mesh, so the touched ones are built in parallel.
    std::vector<TileResult> built(dirty.size());
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < static_cast<int>(dirty.size()); i = next++) {
            const int tx = dirty[i] % source.grid.columns;
            const int tz = dirty[i] / source.grid.columns;
            // The same square with border that buildTile() covers; obstacles outside it cannot
            // affect the tile and are left out.
            const float minX = source.grid.boundsMin.x + tx * source.grid.tileWorldSize - border;
            const float minZ = source.grid.boundsMin.z + tz * source.grid.tileWorldSize - border;
            const float maxX = minX + source.grid.tileWorldSize + 2 * border;
            const float maxZ = minZ + source.grid.tileWorldSize + 2 * border;
            std::vector<const NavFootprint*> moving;
            // Several workers walk the obstacles at once, which works because nothing changes them
            // before the join. The pointers in `moving` rely on that too.
            for (const auto& [id, obstacle] : impl_->obstacles) {
                const NavFootprint& f = obstacle.footprint;
                if (f.boundsMax.x >= minX && f.boundsMin.x <= maxX && f.boundsMax.y >= minZ &&
                    f.boundsMin.y <= maxZ)
                    moving.push_back(&f);
            }
            built[i] = buildTile(source, source.settings, tx, tz, moving, &source.cached[dirty[i]]);
        }
    };
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                   std::min<int>(4, static_cast<int>(dirty.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();

    // From here on one thread works alone, as adding and removing tiles also changes the links of
    // their neighbours.
    dtNavMesh& mesh = *impl_->detourMesh;
    for (size_t i = 0; i < dirty.size(); ++i) {
        TileResult& tile = built[i];
        const int tx = dirty[i] % source.grid.columns;
        const int tz = dirty[i] / source.grid.columns;
        if (!tile.error.empty()) {  // the tile keeps its old shape
            dtFree(tile.data);
            if (update.error.empty()) update.error = tile.error;
            continue;
        }
        // The old tile has to go first, since Detour refuses a second tile at an occupied place.
        // Its polygons are taken off the total by the count kept for this tile.
        if (const dtTileRef old = mesh.getTileRefAt(tx, tz, 0)) {
            mesh.removeTile(old, nullptr, nullptr);
            --impl_->tiles;
            impl_->polygons -= impl_->tilePolygons[dirty[i]];
            impl_->tilePolygons[dirty[i]] = 0;
        }
        // Also counts a tile that is now wholly blocked: it has no data, so its old shape is
        // removed and nothing takes its place.
        ++update.tilesRebuilt;
        if (!tile.data) continue;
        if (dtStatusFailed(mesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            if (update.error.empty())
                update.error = "navigation mesh update failed at dtNavMesh::addTile in " + tileName(tx, tz);
            continue;
        }
        ++impl_->tiles;
        impl_->polygons += tile.polygons;
        impl_->tilePolygons[dirty[i]] = tile.polygons;
    }
    return update;
}

}  // namespace wg
