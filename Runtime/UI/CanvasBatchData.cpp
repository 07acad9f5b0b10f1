#include "Runtime/UI/CanvasBatchData.h"

#include <algorithm>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"

Rectf CanvasRectOfBox(const Matrix4x4f& matrix, const Vector3f& boundsMin, const Vector3f& boundsMax)
{
    const AABB box((boundsMin + boundsMax) * 0.5f, (boundsMax - boundsMin) * 0.5f);
    const AABB moved = TransformAABBCorners(box, matrix);
    const Vector3f low = moved.m_Center - moved.m_Extent;
    const Vector3f size = moved.m_Extent * 2.0f;
    return Rectf(low.x, low.y, size.x, size.y);
}

CanvasBatchChunk::CanvasBatchChunk() = default;
CanvasBatchChunk::~CanvasBatchChunk() { Clear(); }
CanvasBatchChunk::CanvasBatchChunk(CanvasBatchChunk&& other) noexcept
    : materials(std::move(other.materials)), propertyBlocks(std::move(other.propertyBlocks)),
      textures(std::move(other.textures)), meshInstanceID(other.meshInstanceID), placeholders(std::move(other.placeholders))
{
    other.meshInstanceID = 0;
}

CanvasBatchChunk& CanvasBatchChunk::operator=(CanvasBatchChunk&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        materials = std::move(other.materials);
        propertyBlocks = std::move(other.propertyBlocks);
        textures = std::move(other.textures);
        meshInstanceID = other.meshInstanceID;
        placeholders = std::move(other.placeholders);
        other.meshInstanceID = 0;
    }
    return *this;
}

Mesh* CanvasBatchChunk::GetMesh() const
{
    if (meshInstanceID == 0)
        return nullptr;
    return dynamic_cast<Mesh*>(Object::FindLoadedObjectUnlocked(meshInstanceID));
}

void CanvasBatchChunk::Clear()
{
    if (Mesh* mesh = GetMesh())
        Orvel::DestroyObjectFully(mesh, true);
    meshInstanceID = 0;
    materials.clear();
    propertyBlocks.clear();
    textures.clear();
    placeholders.clear();
}

void CanvasBatchData::Register(CanvasRendererSlot& slot)
{
    slot.batchData = this;
    slot.entryIndex = static_cast<int32_t>(entries.size());
    slot.slotIndex = static_cast<int32_t>(slots.size());
    entries.emplace_back();
    slots.push_back(&slot);
    batchDirty = true;
    orderDirty = true;
}

void CanvasBatchData::Unregister(CanvasRendererSlot& slot)
{
    if (slot.batchData != this)
        return;
    if (slot.slotIndex >= 0 && static_cast<size_t>(slot.slotIndex) < slots.size() &&
        slots[static_cast<size_t>(slot.slotIndex)] == &slot)
        slots[static_cast<size_t>(slot.slotIndex)] = nullptr;
    slot.ResetRegistration();
    batchDirty = true;
    orderDirty = true;
}

void CanvasBatchData::DetachAll()
{
    for (CanvasRendererSlot* slot : slots)
        if (slot != nullptr && slot->batchData == this)
            slot->ResetRegistration();
    slots.clear();
    entries.clear();
}

void CanvasBatchData::Release()
{
    DetachAll();
    slots.shrink_to_fit();
    entries.shrink_to_fit();
    chunks.clear();
}

bool CanvasBatchData::HasBatches() const
{
    for (const auto& chunk : chunks)
        if (chunk.second.GetBatchCount() != 0)
            return true;
    return false;
}
