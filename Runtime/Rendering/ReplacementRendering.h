#pragma once
// Drawing a set of objects with one replacement shader instead of their own: each material slot keeps its
// material's properties but runs the replacement subshader whose tag value matches its own shader's (the camera's
// depth textures use the tag "RenderType"). No lights, lightmaps, shadows or batching.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Material;
}
class Camera;
class RenderTexture;
class Shader;
struct QueueEntry;
struct VisibleRenderer;

struct ReplacementItem
{
    float sortDepth; // larger is nearer
    int32_t subShaderIndex;
    Orvel::Material* material;
    const VisibleRenderer* visible;
    Shader* replacement;
    int32_t materialIndex;
    int16_t sortingLayer;
    int16_t sortingOrder;
    uint16_t distanceSortOrder;
};

// An empty tag name draws every slot with subshader 0.
void RenderVisibleWithReplacement(const DynamicArray<VisibleRenderer>& visible, Shader* replacement,
                                  const std::string& tagName);
void RenderQueueWithReplacement(const DynamicArray<QueueEntry>& entries, Shader* replacement,
                                const std::string& tagName);
// Appends nothing when the slot's shader lacks the tag or the replacement has no subshader for its value.
void AddReplacementItem(std::vector<ReplacementItem>& items, Orvel::Material* material, Shader* replacement, bool noTag,
                        int tagId, const VisibleRenderer& visible, int materialIndex, int32_t sortingKey,
                        float sortDepth, uint16_t distanceSortOrder);
// Sorted by layer, order and subshader, then nearest first (a depth that is not a number sorts as farthest).
void SortReplacementItems(std::vector<ReplacementItem>& items);
void DrawReplacementItems(const Matrix4x4f& view, std::vector<ReplacementItem>& items);
// A camera's depth shader by name, else among the built-in resources; none when neither has it.
Shader* FindCameraDepthShader(const char* name, const char* resourceName);
// The camera's depth and depth-normals textures gain the queue's forward-drawn objects (the pre-pass path).
void UpdateCameraDepthTexturesFromQueue(Camera& camera, RenderTexture* depthTarget, RenderTexture* depthNormalsTarget,
                                        const DynamicArray<QueueEntry>& entries, bool separateDepth, bool opaqueStage,
                                        bool opaqueCall);
