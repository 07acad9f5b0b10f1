// libFuzzer target over baked occlusion data as levels and bundles carry it: the kit loads and checks it, a query
// is made over it with every portal's bit from the input, cameras look from inside and outside its cells, boxes,
// lights and directional casters are tested against the result, and everything is released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"

namespace
{
void LookFrom(const occlusion::Kit& kit, occlusion::Data* data, occlusion::Query* query, const float eye[3])
{
    std::vector<int32_t> objectStorage(size_t(kit.objectCount(data)) + 1), clusterStorage(size_t(kit.clusterCount(data)) + 1);
    occlusion::IndexList objects{objectStorage.data(), int32_t(objectStorage.size()), 0};
    occlusion::IndexList clusters{clusterStorage.data(), int32_t(clusterStorage.size()), 0};
    std::vector<float> depth(occlusion::kDepthBufferSize / sizeof(float));
    occlusion::VisibilityResult result{&objects, depth.data(), &clusters};
    occlusion::CameraDescription camera{};
    // Looking along +z with a 60-degree view from the eye.
    camera.worldToClip[0] = 1.299f;
    camera.worldToClip[5] = 1.732f;
    camera.worldToClip[10] = 1.006f;
    camera.worldToClip[11] = 1.0f;
    camera.worldToClip[12] = -1.299f * eye[0];
    camera.worldToClip[13] = -1.732f * eye[1];
    camera.worldToClip[14] = -0.6018f - 1.006f * eye[2];
    camera.worldToClip[15] = -eye[2];
    for (int i = 0; i < 3; ++i)
        camera.eye[i] = eye[i];
    const float extra[4] = {0, 1, 0, 100};
    camera.extraPlanes = extra;
    camera.extraPlaneCount = 1;
    if (kit.queryVisibility(query, 2, result, camera) == occlusion::kQueryNoAnswer)
        return;
    const float min[3] = {-1, -1, 5}, max[3] = {1, 1, 7};
    kit.boxVisible(depth.data(), min, max);
    const float spheres[8] = {0, 0, 10, 2, -20, 0, 30, 5};
    int32_t lightStorage[2] = {0, 1};
    occlusion::IndexList lights{lightStorage, 2, 2};
    kit.lightSpheres(query, lights, spheres, 2, clusters);
    alignas(16) static uint8_t block[occlusion::kShadowCullerSize];
    const float direction[3] = {0.3f, -1.0f, 0.2f};
    const float boxes[6] = {-2, -1, 10, 2, 1, 12};
    occlusion::ShadowCuller* culler = kit.createShadowCuller(block, data, result, direction, boxes, 1, objects);
    std::vector<int32_t> casterStorage(objectStorage.size());
    occlusion::IndexList casters{casterStorage.data(), int32_t(casterStorage.size()), 0};
    kit.staticCasters(query, culler, casters);
    int32_t dynamicStorage[1];
    occlusion::IndexList dynamics{dynamicStorage, 1, 0};
    kit.dynamicCasters(query, culler, dynamics);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const occlusion::Kit& kit = *occlusion::GetOcclusionKit();
    occlusion::Data* data = kit.loadData(bytes, size);
    if (data == nullptr)
        return 0;
    if (kit.versionCheck(data) != 0)
    {
        kit.release(data);
        return 0;
    }
    for (int i = 0; i < kit.objectCount(data); ++i)
        kit.objectUserIndex(data, i);
    alignas(16) static uint8_t queryBlock[occlusion::kQuerySize];
    occlusion::Query* query = kit.createQuery(queryBlock, data);
    const int portals = kit.portalCount(data);
    std::vector<uint32_t> states((size_t(portals) + 31) / 32 + 1);
    for (int i = 0; i < portals; ++i)
    {
        kit.portalUserIndex(data, i);
        if (bytes[size_t(i) % size] & 1)
            states[size_t(i) / 32] |= 1u << (i % 32);
    }
    kit.attachPortalStates(query, states.data());
    const float eyes[3][3] = {{0, 0, 0}, {-10, 0, 20}, {0, 500, 0}};
    for (const float* eye : eyes)
        LookFrom(kit, data, query, eye);
    kit.destroyQuery(query);
    kit.release(data);
    return 0;
}
