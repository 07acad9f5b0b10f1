#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/UI/UIStoredValues.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
// The type-tree meta flag every stored layout vector carries.
constexpr uint32_t kRectTransformVectorMetaFlag = 0x200000;

bool RectTransformComponentNearlyEqual(float a, float b)
{
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
    return std::fabs(b - a) < tolerance;
}

RectTransform* AsRectTransform(Transform* transform)
{
    return transform != nullptr && transform->GetCachedClassID() == RectTransform::kClassID
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

void RectTransformSendToOwnObject(Transform& transform)
{
    MessageData data;
    transform.SendMessage(kOnRectTransformDimensionsChange, data);
}
} // namespace

bool CompareApproximately(const Vector2f& stored, const Vector2f& value)
{
    return RectTransformComponentNearlyEqual(stored.x, value.x) && RectTransformComponentNearlyEqual(stored.y, value.y);
}

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode)
{
    SetDefaultLayoutValues();
    // The rect transform handles its own change message, so the notification always reaches it.
    SetWantsChangeMessageInternal(kWantsChangeMessageBit);
}

RectTransform::~RectTransform() = default;

void RectTransform::SetDefaultLayoutValues()
{
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::InitializeClass()
{
    // Files of the first format stored the anchored position under its old name.
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<RectTransform*>(receiver)->OnTransformChanged(data.data.intValue);
                           },
                           0);
}

template <class TransferFunction>
void RectTransform::TransferRectFields(TransferFunction& transfer)
{
    TransferStoredVector2(transfer, m_AnchorMin, "m_AnchorMin", kRectTransformVectorMetaFlag);
    TransferStoredVector2(transfer, m_AnchorMax, "m_AnchorMax", kRectTransformVectorMetaFlag);
    TransferStoredVector2(transfer, m_AnchoredPosition, "m_AnchoredPosition", kRectTransformVectorMetaFlag);
    TransferStoredVector2(transfer, m_SizeDelta, "m_SizeDelta", kRectTransformVectorMetaFlag);
    TransferStoredVector2(transfer, m_Pivot, "m_Pivot", kRectTransformVectorMetaFlag);
}

void RectTransform::TransferWrite(BinaryWriteTransfer& transfer)
{
    Transform::TransferWrite(transfer);
    TransferRectFields(transfer);
}

void RectTransform::TransferRead(BinaryReadTransfer& transfer)
{
    Transform::TransferRead(transfer);
    TransferRectFields(transfer);
}

void RectTransform::TransferRemap(RemapTransfer& transfer) { Transform::TransferRemap(transfer); }

void RectTransform::TransferTypeTree(TypeTreeTransfer& transfer)
{
    Transform::TransferTypeTree(transfer);
    TransferRectFields(transfer);
}

uint32_t RectTransform::GetWantedMessages() { return kWantsChangeMessageBit; }

void RectTransform::MessageMaskChanged(uint32_t) { SetWantsChangeMessageInternal(kWantsChangeMessageBit); }

void RectTransform::FinishLoad(int32_t mode)
{
    Transform::FinishLoad(mode);
    UpdateIfDirty();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Transform::Reset();
    SetDefaultLayoutValues();
}

void RectTransform::ApplyContextDefaults()
{
    auto* spriteRenderer = QueryComponent<SpriteRenderer>();
    if (spriteRenderer == nullptr)
        return;
    Sprite* sprite = spriteRenderer->ResolveSprite();
    if (sprite == nullptr)
    {
        SetSizeDelta(Vector2f(1.0f, 1.0f));
        return;
    }
    const Rectf& rect = sprite->GetRect();
    const float pixelsToUnits = sprite->GetPixelsToUnits();
    const Vector2f size(rect.width / pixelsToUnits, rect.height / pixelsToUnits);
    SetSizeDelta(size);
    if (size.x != 0.0f && size.y != 0.0f)
    {
        const AABB bounds = sprite->GetBounds();
        const Vector3f boundsMin = bounds.m_Center - bounds.m_Extent;
        SetPivot(Vector2f(-boundsMin.x / size.x, -boundsMin.y / size.y));
    }
}

void RectTransform::Deactivate(int32_t operation)
{
    Transform::Deactivate(operation);
    if (operation == 2)
    {
        MessageData data;
        BroadcastMessage(kOnRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
}

Rectf RectTransform::GetRect()
{
    if (m_CachedRect.x == 0.0f && m_CachedRect.y == 0.0f && m_CachedRect.width == 0.0f && m_CachedRect.height == 0.0f)
        UpdateRectAndPosition();
    return m_CachedRect;
}

void RectTransform::SetLayoutValue(Vector2f& field, const Vector2f& value)
{
    if (CompareApproximately(field, value))
        return;
    field = value;
    UpdateIfDirty();
}

void RectTransform::SetAnchorMin(const Vector2f& value) { SetLayoutValue(m_AnchorMin, value); }
void RectTransform::SetAnchorMax(const Vector2f& value) { SetLayoutValue(m_AnchorMax, value); }
void RectTransform::SetAnchoredPosition(const Vector2f& value) { SetLayoutValue(m_AnchoredPosition, value); }
void RectTransform::SetSizeDelta(const Vector2f& value) { SetLayoutValue(m_SizeDelta, value); }
void RectTransform::SetPivot(const Vector2f& value) { SetLayoutValue(m_Pivot, value); }

void RectTransform::ComputeLayout(Vector3f& pivotPosition, Rectf& rect) const
{
    Rectf parentRect(0.0f, 0.0f, 0.0f, 0.0f);
    if (RectTransform* parent = AsRectTransform(GetParent()))
        parentRect = parent->GetRect();
    const float ax = parentRect.x + parentRect.width * m_AnchorMin.x;
    const float ay = parentRect.y + parentRect.height * m_AnchorMin.y;
    const float bx = parentRect.x + parentRect.width * m_AnchorMax.x;
    const float by = parentRect.y + parentRect.height * m_AnchorMax.y;
    const float width = bx - ax + m_SizeDelta.x;
    const float height = by - ay + m_SizeDelta.y;
    const float x = ax + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    const float y = ay + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    pivotPosition = Vector3f(x + width * m_Pivot.x, y + height * m_Pivot.y, GetLocalPosition().z);
    rect = Rectf(-width * m_Pivot.x, -height * m_Pivot.y, width, height);
}

uint32_t RectTransform::UpdateRectAndPosition()
{
    Vector3f pivotPosition;
    Rectf rect;
    ComputeLayout(pivotPosition, rect);
    uint32_t result = 0;
    const Vector3f& local = GetLocalPosition();
    if (local.x != pivotPosition.x || local.y != pivotPosition.y || local.z != pivotPosition.z)
    {
        SetLocalValuesInternal(pivotPosition, GetLocalRotation(), GetLocalScale());
        NotifyTransformChanged(Orvel::kPositionChanged | Orvel::kLayoutChanged);
        result |= kPositionUpdated;
    }
    // Exact comparison: NaN rectangles from bad data never compare equal and are stored every time.
    if (!(rect == m_CachedRect))
    {
        m_CachedRect = rect;
        result |= kRectUpdated;
    }
    return result;
}

void RectTransform::UpdateChildrenOf(Transform& parent)
{
    const int32_t count = parent.GetChildrenCount();
    for (int32_t i = 0; i < count && i < parent.GetChildrenCount(); i++)
    {
        RectTransform* child = AsRectTransform(parent.GetChild(i));
        if (child == nullptr)
            continue;
        const int32_t childID = child->GetInstanceID();
        if ((child->UpdateRectAndPosition() & kRectUpdated) == 0)
            continue;
        UpdateChildrenOf(*child);
        // A handler may have destroyed the child.
        if (Object::FindLoadedObjectUnlocked(childID) == child)
            RectTransformSendToOwnObject(*child);
    }
}

void RectTransform::UpdateIfDirty()
{
    const int32_t selfID = GetInstanceID();
    if ((UpdateRectAndPosition() & kRectUpdated) == 0)
        return;
    UpdateChildrenOf(*this);
    if (Object::FindLoadedObjectUnlocked(selfID) == this)
        RectTransformSendToOwnObject(*this);
}

void RectTransform::OnTransformChanged(int32_t mask)
{
    const uint32_t bits = static_cast<uint32_t>(mask);
    if ((bits & Orvel::kParentChanged) != 0)
    {
        UpdateIfDirty();
        return;
    }
    if ((bits & 0xC1u) != Orvel::kPositionChanged)
        return;
    Vector3f pivotPosition;
    Rectf rect;
    ComputeLayout(pivotPosition, rect);
    const Vector3f& local = GetLocalPosition();
    SetAnchoredPosition(Vector2f(m_AnchoredPosition.x + local.x - pivotPosition.x,
                                 m_AnchoredPosition.y + local.y - pivotPosition.y));
}

void RectTransform::GetLocalPositionAndRect(Vector3f& worldPosition, Rectf& rect)
{
    worldPosition = GetPosition();
    rect = m_CachedRect;
}

void RectTransform::SetLocalPositionFromParentRect(const Vector3f& worldPosition, const Rectf& rect)
{
    UpdateRectAndPosition();
    m_SizeDelta.x += rect.width - m_CachedRect.width;
    m_SizeDelta.y += rect.height - m_CachedRect.height;
    UpdateRectAndPosition();
    const Vector3f offset = worldPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f worldToLocal = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    const Vector3f local = worldToLocal.MultiplyVector3(offset);
    m_AnchoredPosition.x += local.x;
    m_AnchoredPosition.y += local.y;
    UpdateIfDirty();
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (GetScriptingManager() == nullptr)
        return;
    ScriptingInvocation invocation("OrvelEngine.dll", "OrvelEngine", "RectTransform", "SendReapplyDrivenProperties");
    // The script side's class may be missing: the call is then skipped silently.
    if (invocation.method.IsNull())
        return;
    invocation.Arguments().AddObject(GetOrCreateScriptWrapper(this));
    invocation.logException = true;
    invocation.InvokeChecked();
}

IMPLEMENT_OBJECT_CLASS(RectTransform)
