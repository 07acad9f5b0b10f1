#include "Runtime/UI/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasStencil.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
Transform* CanvasRendererTransformOf(const Orvel::Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Sets order-dirty up the canvas's parents, stopping after the first that already has entries.
void CanvasRendererMarkParentsOrderDirty(Canvas& canvas)
{
    for (Canvas* walk = canvas.GetParentCanvas(); walk != nullptr; walk = walk->GetParentCanvas())
    {
        walk->MarkOrderDirty();
        if (!walk->GetBatchData().entries.empty())
            break;
    }
}
} // namespace

CanvasRenderer::CanvasRenderer(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Color{1.0f, 1.0f, 1.0f, 1.0f}, m_Vertices(nullptr), m_VertexCount(0), m_Material(0),
      m_MaskMaterial(0), m_UnmaskMaterial(0), m_Texture(0), m_DirtyBits(0), m_IsMask(false), m_CanvasInstanceID(0),
      m_CanvasMoved(false)
{
    m_DrawSlot.renderer = this;
    m_UnmaskSlot.renderer = this;
}

CanvasRenderer::~CanvasRenderer()
{
    if (m_DrawSlot.IsRegistered())
        m_DrawSlot.batchData->Unregister(m_DrawSlot);
    if (m_UnmaskSlot.IsRegistered())
        m_UnmaskSlot.batchData->Unregister(m_UnmaskSlot);
    if (CanvasManager* manager = GetCanvasManager())
        manager->UnmarkRendererEverywhere(this);
    ReleaseStencilMaterials();
    FreeVertices();
}

void CanvasRenderer::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageMethod<CanvasRenderer, &CanvasRenderer::OnCanvasGroupChanged>(kOnCanvasGroupChanged);
}

Canvas* CanvasRenderer::FindOwningCanvas()
{
    for (Transform* walk = CanvasRendererTransformOf(*this); walk != nullptr; walk = walk->GetParent())
        if (GameObject* gameObject = walk->GetGameObjectPtr())
            if (auto* canvas = gameObject->QueryComponent<Canvas>())
                return canvas;
    return nullptr;
}

Canvas* CanvasRenderer::GetCanvas()
{
    if (m_CanvasInstanceID == 0)
        return nullptr;
    Object* object = Object::FindLoadedObjectUnlocked(m_CanvasInstanceID);
    if (object != nullptr && object->GetCachedClassID() == Canvas::kClassID)
        return static_cast<Canvas*>(object);
    Canvas* canvas = FindOwningCanvas();
    m_CanvasInstanceID = canvas != nullptr ? canvas->GetInstanceID() : 0;
    return canvas;
}

void CanvasRenderer::ForgetCanvas(const Canvas* canvas)
{
    if (canvas != nullptr && m_CanvasInstanceID == canvas->GetInstanceID())
        m_CanvasInstanceID = 0;
}

void CanvasRenderer::AddDirtyBits(uint16_t bits)
{
    m_DirtyBits = static_cast<uint16_t>(m_DirtyBits | bits);
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr)
    {
        canvas = FindOwningCanvas();
        m_CanvasInstanceID = canvas != nullptr ? canvas->GetInstanceID() : 0;
    }
    if (CanvasManager* manager = GetCanvasManager())
        manager->MarkRendererDirty(canvas, this);
}

void CanvasRenderer::SetColor(const float color[4])
{
    if (std::memcmp(color, m_Color, sizeof(m_Color)) != 0)
        std::memcpy(m_Color, color, sizeof(m_Color));
    AddDirtyBits(kCanvasDirtyColor | kCanvasDirtyRebatchOnMove);
}

void CanvasRenderer::FreeVertices()
{
    if (m_Vertices != nullptr)
        ORVEL_FREE(GetMemoryLabel(), m_Vertices);
    m_Vertices = nullptr;
    m_VertexCount = 0;
}

void CanvasRenderer::SetVertices(const UIVertex* vertices, int64_t count)
{
    // Sizes in 64-bit: a count that does not fit the entry's 32-bit count is refused as empty.
    if (count < 0 || count > INT32_MAX / static_cast<int64_t>(sizeof(UIVertex)) || vertices == nullptr)
        count = 0;
    if (count != m_VertexCount)
    {
        FreeVertices();
        if (count > 0)
            m_Vertices = static_cast<UIVertex*>(
                ORVEL_MALLOC_ALIGNED(GetMemoryLabel(), static_cast<size_t>(count) * sizeof(UIVertex), 16));
        m_VertexCount = m_Vertices != nullptr ? static_cast<int32_t>(count) : 0;
    }
    if (m_VertexCount > 0)
        std::memcpy(m_Vertices, vertices, static_cast<size_t>(m_VertexCount) * sizeof(UIVertex));
    AddDirtyBits(kCanvasDirtyVertices | kCanvasDirtyBounds | kCanvasDirtyRect | kCanvasDirtyRebatchOnMove);
}

void CanvasRenderer::CreateStencilMaterials()
{
    ReleaseStencilMaterials();
    auto* material = dynamic_cast<Orvel::Material*>(Object::FindLoadedObjectUnlocked(m_Material));
    if (material == nullptr)
        return;
    CanvasStencilMaterials made = CreateCanvasStencilMaterials(*material);
    m_MaskMaterial = made.mask;
    m_UnmaskMaterial = made.unmask;
}

void CanvasRenderer::ReleaseStencilMaterials()
{
    for (int32_t* id : {&m_MaskMaterial, &m_UnmaskMaterial})
    {
        if (*id != 0)
            if (Object* object = Object::FindLoadedObjectUnlocked(*id))
                if (dynamic_cast<Orvel::Material*>(object) != nullptr)
                    Orvel::DestroyObjectFully(object, true);
        *id = 0;
    }
}

void CanvasRenderer::SetMaterial(Orvel::Material* material, Texture* texture)
{
    const int32_t materialID = material != nullptr ? material->GetInstanceID() : 0;
    const int32_t textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    bool changed = false;
    if (materialID != m_Material)
    {
        m_Material = materialID;
        ReleaseStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
        changed = true;
    }
    if (textureID != m_Texture)
    {
        m_Texture = textureID;
        changed = true;
    }
    if (changed)
        AddDirtyBits(kCanvasDirtyMaterial | kCanvasDirtyRebatchOnMove);
}

void CanvasRenderer::SetIsMask(bool mask)
{
    if (mask == m_IsMask)
        return;
    m_IsMask = mask;
    if (mask)
        CreateStencilMaterials();
    else
        ReleaseStencilMaterials();
    OnTransformChanged(Orvel::kSiblingOrderChanged);
    AddDirtyBits(kCanvasDirtyMaterial | kCanvasDirtyRebatchOnMove);
}

void CanvasRenderer::Clear()
{
    FreeVertices();
    if (!(m_Color[0] == 1.0f && m_Color[1] == 1.0f && m_Color[2] == 1.0f && m_Color[3] == 1.0f))
        m_Color[0] = m_Color[1] = m_Color[2] = m_Color[3] = 1.0f;
    const bool hadMaterial = m_Material != 0;
    m_Material = 0;
    if (hadMaterial)
    {
        ReleaseStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    m_Texture = 0;
    AddDirtyBits(kCanvasDirtyRect | kCanvasDirtyBounds | kCanvasDirtyMaterial | kCanvasDirtyVertices |
                 kCanvasDirtyColor | kCanvasDirtyEvenWhenInactive | kCanvasDirtyRebatchOnMove);
}

bool CanvasRenderer::IsPixelPerfectInEffect()
{
    Canvas* canvas = GetCanvas();
    return canvas != nullptr && Canvas::GetRenderMode(*canvas) != kCanvasWorldSpace && Canvas::GetPixelPerfect(*canvas);
}

void CanvasRenderer::OnTransformChanged(int32_t mask)
{
    const uint32_t bits = static_cast<uint32_t>(mask);
    if (m_CanvasMoved)
    {
        m_CanvasMoved = false;
        if ((bits & Orvel::kChangedViaParent) != 0 && !IsPixelPerfectInEffect())
        {
            // The canvas moved as a whole: the batches are in canvas space and stay valid.
            AddDirtyBits(kCanvasDirtyMatrix | kCanvasDirtyRect);
            return;
        }
    }
    CanvasBatchData* slotData = m_DrawSlot.batchData;
    if ((bits & Orvel::kParentChanged) != 0)
    {
        Canvas* old = GetCanvas();
        if (CanvasManager* manager = GetCanvasManager())
            manager->UnmarkRendererDirty(old, this);
        Canvas* found = FindOwningCanvas();
        m_CanvasInstanceID = found != nullptr ? found->GetInstanceID() : 0;
        if (found != nullptr)
        {
            found->MarkOrderDirty();
            if (slotData != nullptr && slotData->canvas != found)
                slotData->canvas->MarkOrderDirty();
            CanvasRendererMarkParentsOrderDirty(*found);
        }
        else if (slotData != nullptr)
            slotData->canvas->MarkOrderDirty();
    }
    if ((bits & Orvel::kSiblingOrderChanged) != 0 && slotData != nullptr)
        slotData->canvas->MarkOrderDirty();
    if ((bits & (Orvel::kPositionChanged | Orvel::kRotationChanged | Orvel::kScaleChanged)) != 0 &&
        IsPixelPerfectInEffect())
    {
        MessageData data;
        SendMessage(kOnRectTransformDimensionsChange, data);
    }
    slotData = m_DrawSlot.batchData;
    if (slotData == nullptr || !slotData->orderDirty)
        AddDirtyBits(kCanvasDirtyMatrix | kCanvasDirtyRect | kCanvasDirtyRebatchOnMove);
}

Canvas* CanvasRenderer::RegisterInCanvas(Canvas& canvas, bool unmaskSlot)
{
    Canvas* owner = FindOwningCanvas();
    m_CanvasInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
    if (owner != &canvas)
        return owner;
    CanvasRendererSlot& slot = unmaskSlot ? m_UnmaskSlot : m_DrawSlot;
    canvas.GetBatchData().Register(slot);
    AddDirtyBits(kCanvasDirtyAllButInactive);
    return owner;
}

void CanvasRenderer::RefreshEntry(CanvasRendererSlot& slot, bool unmask, uint16_t bits)
{
    CanvasBatchData& data = *slot.batchData;
    if (slot.entryIndex < 0 || static_cast<size_t>(slot.entryIndex) >= data.entries.size())
        return;
    CanvasDrawEntry& entry = data.entries[static_cast<size_t>(slot.entryIndex)];
    if ((bits & kCanvasDirtyOrderIndex) != 0)
        entry.orderIndex = unmask ? (m_DrawSlot.IsRegistered() ? m_DrawSlot.entryIndex : -1) : slot.entryIndex;
    if ((bits & kCanvasDirtyMatrix) != 0)
        if (Transform* transform = CanvasRendererTransformOf(*this))
            MultiplyMatrices3x4f(data.worldToLocal, transform->GetLocalToWorldMatrix(), entry.matrix);
    if ((bits & kCanvasDirtyVertices) != 0)
    {
        entry.vertices = m_Vertices;
        entry.vertexCount = m_VertexCount;
    }
    if ((bits & kCanvasDirtyBounds) != 0)
    {
        entry.boundsMin = Vector3f(INFINITY, INFINITY, INFINITY);
        entry.boundsMax = Vector3f(-INFINITY, -INFINITY, -INFINITY);
        for (int32_t i = 0; i < m_VertexCount; i++)
        {
            const Vector3f& p = m_Vertices[i].position;
            entry.boundsMin = Vector3f(std::min(entry.boundsMin.x, p.x), std::min(entry.boundsMin.y, p.y),
                                       std::min(entry.boundsMin.z, p.z));
            entry.boundsMax = Vector3f(std::max(entry.boundsMax.x, p.x), std::max(entry.boundsMax.y, p.y),
                                       std::max(entry.boundsMax.z, p.z));
        }
    }
    if ((bits & kCanvasDirtyRect) != 0)
        entry.rect = CanvasRectOfBox(entry.matrix, entry.boundsMin, entry.boundsMax);
    if ((bits & kCanvasDirtyKind) != 0)
        entry.kind = unmask ? kCanvasEntryUnmask : (m_IsMask ? kCanvasEntryMask : kCanvasEntryNormal);
    if ((bits & kCanvasDirtyColor) != 0)
        std::memcpy(entry.color, m_Color, sizeof(m_Color));
    if ((bits & kCanvasDirtyGroupAlpha) != 0)
    {
        Canvas* canvas = data.canvas;
        entry.groupAlpha = Canvas::GetGroupAlpha(CanvasRendererTransformOf(*this),
                                                 canvas != nullptr ? CanvasRendererTransformOf(*canvas) : nullptr, 1.0f);
    }
    if ((bits & kCanvasDirtyMaterial) != 0)
    {
        entry.material = entry.kind == kCanvasEntryMask     ? m_MaskMaterial
                         : entry.kind == kCanvasEntryUnmask ? m_UnmaskMaterial
                                                            : m_Material;
        entry.texture = m_Texture;
    }
    const uint16_t movesOnly = kCanvasDirtyMatrix | kCanvasDirtyRect;
    if ((bits & ~(movesOnly | kCanvasDirtyEvenWhenInactive | kCanvasDirtyRebatchOnMove)) != 0 ||
        ((bits & movesOnly) != 0 && (bits & kCanvasDirtyRebatchOnMove) != 0))
        data.batchDirty = true;
}

void CanvasRenderer::ApplyDirtyState()
{
    if (m_DirtyBits == 0 || (!m_DrawSlot.IsRegistered() && !m_UnmaskSlot.IsRegistered()))
        return;
    GameObject* gameObject = GetGameObjectPtr();
    if ((gameObject == nullptr || !gameObject->IsActive()) && (m_DirtyBits & kCanvasDirtyEvenWhenInactive) == 0)
        return;
    const uint16_t bits = m_DirtyBits;
    if (m_DrawSlot.IsRegistered())
        RefreshEntry(m_DrawSlot, false, bits);
    if (m_UnmaskSlot.IsRegistered())
        RefreshEntry(m_UnmaskSlot, true, bits);
    m_DirtyBits = 0;
}

void CanvasRenderer::FinishLoad(int32_t mode)
{
    Component::FinishLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive() || m_DrawSlot.IsRegistered() || (mode & 0x1) != 0)
        return;
    Canvas* canvas = FindOwningCanvas();
    m_CanvasInstanceID = canvas != nullptr ? canvas->GetInstanceID() : 0;
    if (canvas == nullptr)
        return;
    canvas->MarkOrderDirty();
    CanvasRendererMarkParentsOrderDirty(*canvas);
}

void CanvasRenderer::CheckConsistency()
{
    Component::CheckConsistency();
    if (m_DrawSlot.IsRegistered() && m_DrawSlot.batchData->canvas != nullptr)
        m_DrawSlot.batchData->canvas->MarkOrderDirty();
}

void CanvasRenderer::PrepareForDestruction()
{
    if (m_DrawSlot.IsRegistered())
        m_DrawSlot.batchData->Unregister(m_DrawSlot);
    if (m_UnmaskSlot.IsRegistered())
        m_UnmaskSlot.batchData->Unregister(m_UnmaskSlot);
    Clear();
    if (CanvasManager* manager = GetCanvasManager())
        manager->UnmarkRendererEverywhere(this);
}

IMPLEMENT_OBJECT_CLASS(CanvasRenderer)
IMPLEMENT_OBJECT_SERIALIZE(CanvasRenderer)
