#pragma once
// What a canvas keeps to batch its renderers: one draw entry per registered renderer slot (two for a
// mask), in hierarchy order, and the hidden meshes the entries were merged into, by chunk number.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Text/UIVertex.h"

class Canvas;
class CanvasRenderer;
class Mesh;
class RendererPropertyBlock;
struct CanvasBatchData;

inline Matrix4x4f CanvasIdentityMatrix()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}

// A renderer's place in a canvas: its entry, its place in the slot list and its absolute depth.
struct CanvasRendererSlot
{
    CanvasBatchData* batchData = nullptr;
    int32_t entryIndex = -1;
    int32_t slotIndex = -1;
    int32_t absoluteDepth = -1;
    CanvasRenderer* renderer = nullptr;

    bool IsRegistered() const { return batchData != nullptr; }
    void ResetRegistration()
    {
        batchData = nullptr;
        entryIndex = -1;
        slotIndex = -1;
        absoluteDepth = -1;
    }
};

enum CanvasDrawEntryKind : int32_t
{
    kCanvasEntryNormal = 0,
    kCanvasEntryMask = 1,
    kCanvasEntryUnmask = 2,
};

struct CanvasDrawEntry
{
    int32_t material = 0;
    int32_t texture = 0;
    int32_t orderIndex = 0;
    Matrix4x4f matrix = CanvasIdentityMatrix();
    Vector3f boundsMin = Vector3f(INFINITY, INFINITY, INFINITY);
    Vector3f boundsMax = Vector3f(-INFINITY, -INFINITY, -INFINITY);
    Rectf rect;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float groupAlpha = 1.0f;
    const UIVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t kind = kCanvasEntryNormal;
    bool nestedPlaceholder = false;
};

// The meshes of one chunk: one submesh per batch, its material and property block.
struct CanvasBatchChunk
{
    std::vector<int32_t> materials;
    std::vector<std::unique_ptr<RendererPropertyBlock>> propertyBlocks;
    // Each batch's texture (instance ID, 0 for none): overlay draws put it into the material for their passes.
    std::vector<int32_t> textures;
    int32_t meshInstanceID = 0;
    std::vector<bool> placeholders;

    CanvasBatchChunk();
    ~CanvasBatchChunk();
    CanvasBatchChunk(CanvasBatchChunk&&) noexcept;
    CanvasBatchChunk& operator=(CanvasBatchChunk&&) noexcept;
    Mesh* GetMesh() const;
    // Destroys the mesh at once and empties the arrays.
    void Clear();
    size_t GetBatchCount() const { return materials.size(); }
};

// The canvas-space rectangle (minimum corner and size) of a local box carried through a matrix.
Rectf CanvasRectOfBox(const Matrix4x4f& matrix, const Vector3f& boundsMin, const Vector3f& boundsMax);

struct CanvasBatchData
{
    Canvas* canvas = nullptr;
    Matrix4x4f worldToLocal = CanvasIdentityMatrix();
    std::vector<CanvasRendererSlot*> slots;
    std::vector<CanvasDrawEntry> entries;
    bool batchDirty = false;
    bool orderDirty = false;
    std::map<int32_t, CanvasBatchChunk> chunks;

    // Appends an entry and the slot; flags both dirty.
    void Register(CanvasRendererSlot& slot);
    // Nulls the slot's place and resets it; flags both dirty.
    void Unregister(CanvasRendererSlot& slot);
    // Resets every registered slot and empties both lists.
    void DetachAll();
    // DetachAll and the chunks' meshes destroyed.
    void Release();
    bool HasBatches() const;
};
