#pragma once
// Plane culling of the five renderer lists and the per-entry test (layer, renderer, pending removal, LOD level
// and layer cull distance) that every culling path ends with.
#include "Runtime/Rendering/CullingOutput.h"

// Frustum, layer, LOD and distance culling of every list into the output's visible index lists.
void FrustumCullRendererLists(const CullingInput& input, CullingOutput& output);
// Keeps, in order, the indices whose entries pass IsSceneEntryVisible.
void FilterVisibleIndices(VisibleIndexList& list, const SceneEntry* entries, const AABB* bounds,
                          const CullingInput& input);
bool IsSceneEntryVisible(const SceneEntry& entry, const AABB& bounds, const CullingInput& input);

// The culling driver: visible index lists, visible renderers, became-visible notices, "OnWillRenderObject" (with
// the table locked) and the renderers' transforms.
void CullScene(CullingInput& input, CullingOutput& output);
// Per-object light runs of the visible renderers (and their transforms).
void CullSceneLights(const CullingInput& input, CullingOutput& output);
// Copies each visible renderer's transform info, rebuilt first where it is dirty.
void UpdateVisibleRendererTransforms(CullingOutput& output);
