#pragma once
// The occlusion-query kit culling talks to: baked visibility data (Platform/Occlusion/OcclusionData.h), per-camera
// visibility queries, box tests against the query's depth buffer, shadow-caster and light culling. Kit objects
// live in storage the caller allocates and frees. The kit is CPU only: a query finds the eye's cell, floods the
// cells reachable through open portals inside the frustum and rasterises the occluders into a small depth buffer.
#include <cstddef>
#include <cstdint>

namespace occlusion
{
struct Data;
struct Query;
struct ShadowCuller;

// An index list over caller storage; its count reads as min(count, capacity).
struct IndexList
{
    int32_t* storage;
    int32_t capacity;
    int32_t count;
    int32_t Count() const { return count < capacity ? count : capacity; }
};

// A 2,048-byte header (the camera it was drawn for) and kDepthSize × kDepthSize floats.
constexpr size_t kDepthBufferSize = 67584;
constexpr int kDepthSize = 128;
constexpr size_t kDepthHeaderSize = 2048;
constexpr size_t kVisibilityResultSize = 48;
constexpr size_t kQuerySize = 102400;
constexpr size_t kShadowCullerSize = 40975;
constexpr int kQueryNoAnswer = 5;

struct CameraDescription
{
    float worldToClip[16]; // column-major
    float eye[3];
    const float* extraPlanes; // (normal, distance) beyond the sixth; a point p is inside when dot(n, p) + d >= 0
    int extraPlaneCount;
};

struct VisibilityResult
{
    IndexList* objects;
    void* depthBuffer;
    IndexList* clusters;
};

// The kit's operations, in calling order.
struct Kit
{
    // A checked copy of the bytes, or null when anything in them is inconsistent.
    Data* (*loadData)(const void* bytes, size_t size);
    // 0 when the data's version is the one this kit reads.
    int (*versionCheck)(const Data* data);
    void (*release)(Data* data);
    size_t (*size)(const Data* data);
    const void* (*bytes)(const Data* data);
    int (*objectCount)(const Data* data);
    int (*objectUserIndex)(const Data* data, int index);
    int (*portalCount)(const Data* data);
    int (*portalUserIndex)(const Data* data, int index);
    int (*clusterCount)(const Data* data);
    Query* (*createQuery)(void* block, const Data* data);
    void (*destroyQuery)(Query* query);
    // Bit i set = portal i open; without attached bits every portal counts open.
    void (*attachPortalStates)(Query* query, uint32_t* bits);
    void (*setHook)(Query* query, void* hook);
    // kQueryNoAnswer when the eye is in no cell; else 0 with the visible objects, the reached cells and the
    // filled depth buffer in the result.
    int (*queryVisibility)(Query* query, uint64_t flags, VisibilityResult& result, const CameraDescription& camera);
    // Non-zero when some part of the box may be seen past the occluders drawn into the depth buffer.
    int (*boxVisible)(const void* depthBuffer, const float min[3], const float max[3]);
    // Prepares directional caster culling in a kShadowCullerSize block (16-aligned): boxes are (min, max) triples.
    ShadowCuller* (*createShadowCuller)(void* block, const Data* data, const VisibilityResult& cameraResult,
                                        const float lightDirection[3], const float* boxes, int boxCount,
                                        const IndexList& visibleDynamic);
    // The data's objects whose shadow may fall into a reached cell.
    void (*staticCasters)(Query* query, ShadowCuller* culler, IndexList& output);
    // The indices of the culler's boxes whose shadow may fall into a reached cell.
    void (*dynamicCasters)(Query* query, ShadowCuller* culler, IndexList& output);
    // Shrinks the list of sphere indices (centre x, y, z, radius per sphere) to those touching a reached cell.
    void (*lightSpheres)(Query* query, IndexList& list, const float* spheres, int sphereCount,
                         const IndexList& clusters);
};

const Kit* GetOcclusionKit();
// Tests swap in a kit of their own; null restores the built-in one.
void SetOcclusionKit(const Kit* kit);
} // namespace occlusion
