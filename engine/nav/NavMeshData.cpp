/*
 * Turns triangles given in the Detour frame into one Detour navigation mesh with its query object,
 * and converts points and directions between world space and that frame. Build runs the Recast
 * stages in a fixed order, each consuming the result of the one before: rasterise, filter,
 * compact, erode, split into regions, trace contours, build polygons, add height detail. Detour
 * then packs the outcome into a single tile. The intermediate results sit in owning pointers, so
 * an early return frees them. A failed stage gives null and a message; a finished object owns both
 * its mesh and its query.
 */
#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>

namespace engine {

namespace {

constexpr unsigned char kWalkableArea = RC_WALKABLE_AREA;
// Detour's query filter skips polygons whose flags share no bit with its include mask, so walkable
// polygons need at least one bit set.
constexpr unsigned short kWalkableFlag = 1;
// Size of the node pool for one search. A search that uses it up ends with a partial path instead
// of failing.
constexpr int kQueryNodes = 2048;

struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Returns false only to fit the comma expressions in Build: the false is discarded and the null
// pointer after the comma is returned. error may be null, and then the message is dropped.
bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

}  // namespace

// Removes the origin, then the rotation, then mirrors z. With no rotation and origin (10, 0, 0),
// world (12, 1, 3) becomes local (2, 1, 3) and Detour (2, 1, -3). No scale is involved, so
// distances are the same in both frames.
Vector3 NavFrame::WorldToDetour(Vector3 world) const {
    Vector3 l = glm::inverse(rotation) * (world - origin);
    return {l.x, l.y, -l.z};
}

Vector3 NavFrame::DetourToWorld(Vector3 dt) const { return origin + rotation * Vector3(dt.x, dt.y, -dt.z); }

// Leaves the origin out, because a direction or velocity must not shift with the surface's
// position.
Vector3 NavFrame::DetourDirectionToWorld(Vector3 dir) const { return rotation * Vector3(dir.x, dir.y, -dir.z); }

Vector3 NavFrame::Up() const { return rotation * Vector3(0, 1, 0); }

NavMeshData::NavMeshData() = default;

// The query points into the mesh, so it goes first. Both calls accept null, which lets Build drop
// a half-initialised object at any step.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavBuildSettings& s, const NavFrame& frame,
                                                const std::vector<float>& verts, const std::vector<int>& tris,
                                                const Vector3& bmin, const Vector3& bmax, std::string* error) {
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0) return Fail(error, "no triangles to bake"), nullptr;
    // Written as negated comparisons so that NaN is refused too; both values are divisors below.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return Fail(error, "cell size and height must be positive"), nullptr;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // never credits the agent with a tighter fit or a higher step than it has. With the defaults,
    // height is 2 / 0.1 = 20 cells, climb 0.4 / 0.1 = 4, and radius 0.5 / 0.2 = 2.5, rounded up to
    // 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // From square world units to a number of cells: 2 units at a cell size of 0.2 are about 50
    // cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = cfg.minRegionArea * 10;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, &bmin.x);
    rcVcopy(cfg.bmax, &bmax.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Perfectly flat ground has equal lower and upper y, so the caller must pad the box vertically
    // before it gets here.
    if (cfg.width <= 0 || cfg.height <= 0 || bmax.y <= bmin.y)
        return Fail(error, "empty bake bounds"), nullptr;

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "could not allocate the heightfield"), nullptr;

    // Walkability ignores winding: sources differ in it, and a flat face's up side is the one that counts.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    const float walkableCos = std::cos(glm::radians(s.agentMaxSlope));
    for (int t = 0; t < ntris; ++t) {
        const float* a = &verts[static_cast<size_t>(tris[t * 3]) * 3];
        const float* b = &verts[static_cast<size_t>(tris[t * 3 + 1]) * 3];
        const float* c = &verts[static_cast<size_t>(tris[t * 3 + 2]) * 3];
        Vector3 n = glm::cross(Vector3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), Vector3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
        float len = glm::length(n);
        // The absolute value is what makes winding irrelevant. The length test keeps degenerate
        // triangles out of the division. At a 45 degree limit the cosine is about 0.707: a face
        // tilted by 30 degrees gives 0.866 and passes, one tilted by 60 gives 0.5 and does not.
        if (len > 1e-12f && std::fabs(n.y) / len >= walkableCos) areas[static_cast<size_t>(t)] = kWalkableArea;
    }
    // Triangles that are too steep go in as well, with area 0, so they still block the way and
    // limit headroom.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return Fail(error, "rasterising failed"), nullptr;

    // This filter can make spans walkable again, while the two after it only take walkability
    // away. Run last, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(error, "could not build the compact heightfield"), nullptr;
    solid.reset();
    // Pulls the walkable area in from walls and edges by the agent radius, so the agent's centre
    // can follow the mesh border without its body cutting into them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "erosion failed"), nullptr;
    // Layer partitioning needs no distance field, so none is built first. The border size is 0
    // because the mesh is a single tile with no neighbours to match.
    if (!rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea))
        return Fail(error, "region partition failed"), nullptr;

    std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail(error, "contours failed"), nullptr;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return Fail(error, "polygon mesh failed"), nullptr;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail(error, "detail mesh failed"), nullptr;
    if (pmesh->npolys == 0) return Fail(error, "nothing walkable inside the bounds"), nullptr;

    // Recast leaves the flags at 0 for its user to fill in; without this loop the queries would
    // find no polygon.
    for (int i = 0; i < pmesh->npolys; ++i)
        if (pmesh->areas[i] == kWalkableArea) pmesh->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return Fail(error, "Detour refused the mesh data"), nullptr;

    auto out = std::make_unique<NavMeshData>();
    out->mesh_ = dtAllocNavMesh();
    if (!out->mesh_) {
        dtFree(navData);
        return Fail(error, "could not allocate the navigation mesh"), nullptr;
    }
    // The flag passes ownership of navData to the mesh, but only once init succeeds, so the
    // failure branch has to free it here.
    if (dtStatusFailed(out->mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        return Fail(error, "could not initialise the navigation mesh"), nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kQueryNodes)))
        return Fail(error, "could not initialise the mesh query"), nullptr;
    // The frame is a copy taken at bake time. Moving the surface object later does not move the
    // mesh; that takes a new bake.
    out->frame_ = frame;
    out->bmin_ = bmin;
    out->bmax_ = bmax;
    out->polyCount_ = pmesh->npolys;
    return out;
}

}  // namespace engine
