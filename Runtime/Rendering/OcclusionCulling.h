#pragma once
// Culling with the loaded level's occlusion data: the kit's visibility query replaces the plane test for the
// camera's renderer lists, and the reached cells cull directional shadow casters.
#include "Runtime/Rendering/CullingOutput.h"

namespace occlusion
{
struct CameraDescription;
struct VisibilityResult;
} // namespace occlusion

// The output's kit result: an object list over visible list 0's storage, a depth buffer and a cluster list of
// the data's cluster count. Made by the camera's cull when it culls with occlusion, freed with the output.
void CreateOcclusionVisibility(CullingOutput& output, int32_t clusterCount);
void DestroyOcclusionVisibility(CullingOutput& output);
occlusion::VisibilityResult* GetOcclusionVisibility(const CullingOutput& output);

// The camera's world-to-clip matrix and eye, and the culling planes after the sixth as extra clip planes.
void SetupOcclusionCamera(const CullingInput& input, occlusion::CameraDescription& camera);
// Visible static entries from the query, every other candidate box through the depth buffer, then the per-entry
// filter. When the eye stands in no cell the input's renderer and caster occlusion are switched off and the
// planes decide.
void OcclusionCullRendererLists(CullingInput& input, CullingOutput& output);
// A directional light's casters whose shadow may fall into what the camera (input.output) sees.
void OcclusionCullShadowCasters(const CullingInput& input, CullingOutput& output);
