#pragma once
// The kit's light and shadow-caster operations (see OcclusionKit.h).
#include "Platform/Occlusion/OcclusionStore.h"

namespace occlusion
{
Query* CreateQuery(void* block, const Data* data);
int QueryVisibility(Query* query, uint64_t flags, VisibilityResult& result, const CameraDescription& camera);
int BoxVisibleInDepth(const void* depthBuffer, const float min[3], const float max[3]);
ShadowCuller* CreateShadowCuller(void* block, const Data* data, const VisibilityResult& cameraResult,
                                 const float lightDirection[3], const float* boxes, int boxCount,
                                 const IndexList& visibleDynamic);
void StaticCasters(Query* query, ShadowCuller* culler, IndexList& output);
void DynamicCasters(Query* query, ShadowCuller* culler, IndexList& output);
void LightSpheres(Query* query, IndexList& list, const float* spheres, int sphereCount, const IndexList& clusters);
} // namespace occlusion
