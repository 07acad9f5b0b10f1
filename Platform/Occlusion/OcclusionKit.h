#pragma once
// The occlusion-query kit culling talks to: baked visibility data, per-camera visibility queries, box tests
// against the query's depth buffer, shadow-caster and light culling. Kit objects live in storage the caller
// allocates and frees. No kit is registered on this machine yet: GetOcclusionKit answers null and every caller
// culls with planes only.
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

constexpr size_t kDepthBufferSize = 67584;
constexpr size_t kVisibilityResultSize = 48;
constexpr size_t kQuerySize = 102400;
constexpr size_t kShadowCullerSize = 40975;
constexpr int kQueryNoAnswer = 5;

struct CameraDescription
{
    float worldToClip[16];
    float eye[3];
    const float* extraPlanes; // (normal, distance) beyond the sixth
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
    Data* (*loadData)(const void* bytes, size_t size);
    int (*versionCheck)(const Data* data);
    void (*release)(Data* data);
    size_t (*size)(const Data* data);
    int (*objectCount)(const Data* data);
    int (*objectUserIndex)(const Data* data, int index);
    int (*portalCount)(const Data* data);
    int (*portalUserIndex)(const Data* data, int index);
    int (*clusterCount)(const Data* data);
    Query* (*createQuery)(void* block, const Data* data);
    void (*destroyQuery)(Query* query);
    void (*attachPortalStates)(Query* query, uint32_t* bits);
    void (*setHook)(Query* query, void* hook);
    int (*queryVisibility)(Query* query, uint64_t flags, VisibilityResult& result, const CameraDescription& camera);
    int (*boxVisible)(const void* depthBuffer, const float min[3], const float max[3]);
};

// Null while no kit is registered.
const Kit* GetOcclusionKit();
void SetOcclusionKit(const Kit* kit);
} // namespace occlusion
