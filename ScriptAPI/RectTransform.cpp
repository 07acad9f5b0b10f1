#include "ScriptAPI/RectTransform.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(RectTransform, Transform, "OrvelEngine.dll", "OrvelEngine", "RectTransform")
{
    c.Sealed();
}

ORVEL_DEFINE_STRUCT(DrivenPropertyTracker, "OrvelEngine.dll", "OrvelEngine", "DrivenPropertyTracker") {}

void DrivenPropertyTracker::Add(Object*, RectTransform*, int32_t) {}

void DrivenPropertyTracker::Clear() {}

RectTransform* AsExactRectTransform(Transform* transform)
{
    if (transform == nullptr || transform->GetClass() != RectTransform::Class() || !Object::op_Implicit(transform))
        return nullptr;
    return static_cast<RectTransform*>(transform);
}

Rect RectTransform::get_rect()
{
    Rect value{};
    ORVEL_ICALL(void (*)(RectTransform*, Rect*), "OrvelEngine.RectTransform::INTERNAL_get_rect(OrvelEngine.Rect&)")(this,
                                                                                                                &value);
    return value;
}

#define ORVEL_RECT_VECTOR(name)                                                                                   \
    Vector2 RectTransform::get_##name()                                                                           \
    {                                                                                                             \
        Vector2 value{};                                                                                          \
        ORVEL_ICALL(void (*)(RectTransform*, Vector2*),                                                           \
                    "OrvelEngine.RectTransform::INTERNAL_get_" #name "(OrvelEngine.Vector2&)")(this, &value);     \
        return value;                                                                                             \
    }                                                                                                             \
    void RectTransform::set_##name(Vector2 value)                                                                 \
    {                                                                                                             \
        ORVEL_ICALL(void (*)(RectTransform*, Vector2*),                                                           \
                    "OrvelEngine.RectTransform::INTERNAL_set_" #name "(OrvelEngine.Vector2&)")(this, &value);     \
    }
ORVEL_RECT_VECTOR(anchorMin)
ORVEL_RECT_VECTOR(anchorMax)
ORVEL_RECT_VECTOR(anchoredPosition)
ORVEL_RECT_VECTOR(sizeDelta)
ORVEL_RECT_VECTOR(pivot)
#undef ORVEL_RECT_VECTOR

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    if (value != nullptr && value->GetClass() != ReapplyDrivenProperties::Class())
        managed::RaiseInvalidCast(value->GetClass(), ReapplyDrivenProperties::Class());
    reapplyDrivenPropertiesChain = ReapplyDrivenProperties::Combine(reapplyDrivenPropertiesChain, value);
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    if (value != nullptr && value->GetClass() != ReapplyDrivenProperties::Class())
        managed::RaiseInvalidCast(value->GetClass(), ReapplyDrivenProperties::Class());
    reapplyDrivenPropertiesChain = ReapplyDrivenProperties::Remove(reapplyDrivenPropertiesChain, value);
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    Ref<ReapplyDrivenProperties> chain = reapplyDrivenPropertiesChain;
    if (chain != nullptr)
        chain->Invoke(driven);
}

void RectTransform::GetLocalCorners(managed::Array<Vector3>* fourCornersArray)
{
    if (fourCornersArray == nullptr || fourCornersArray->get_Length() < 4)
    {
        Debug::LogError(ORVEL_STR("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    const Rect r = get_rect();
    const float x = r.x;
    const float y = r.y;
    const float xMax = r.x + r.width;
    const float yMax = r.y + r.height;
    (*fourCornersArray)[0] = Vector3(x, y, 0.0f);
    (*fourCornersArray)[1] = Vector3(x, yMax, 0.0f);
    (*fourCornersArray)[2] = Vector3(xMax, yMax, 0.0f);
    (*fourCornersArray)[3] = Vector3(xMax, y, 0.0f);
}

void RectTransform::GetWorldCorners(managed::Array<Vector3>* fourCornersArray)
{
    if (fourCornersArray == nullptr || fourCornersArray->get_Length() < 4)
    {
        Debug::LogError(ORVEL_STR("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    GetLocalCorners(fourCornersArray);
    for (int32_t i = 0; i < 4; ++i)
        (*fourCornersArray)[i] = TransformPoint((*fourCornersArray)[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int32_t edge, float inset, float size)
{
    const int32_t axis = (edge == 2 || edge == 3) ? 1 : 0;
    const bool far = edge == 1 || edge == 2;
    const float anchor = far ? 1.0f : 0.0f;

    Vector2 value = get_anchorMin();
    value.set_Item(axis, anchor);
    set_anchorMin(value);
    value = get_anchorMax();
    value.set_Item(axis, anchor);
    set_anchorMax(value);

    Vector2 sizeDelta = get_sizeDelta();
    sizeDelta.set_Item(axis, size);
    set_sizeDelta(sizeDelta);

    Vector2 position = get_anchoredPosition();
    const float pivot = get_pivot().get_Item(axis);
    position.set_Item(axis, far ? -inset - (1.0f - pivot) * size : inset + pivot * size);
    set_anchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size)
{
    Vector2 sizeDelta = get_sizeDelta();
    const Vector2 parent = GetParentSize();
    const float spread = get_anchorMax().get_Item(axis) - get_anchorMin().get_Item(axis);
    sizeDelta.set_Item(axis, size - parent.get_Item(axis) * spread);
    set_sizeDelta(sizeDelta);
}

Vector2 RectTransform::GetParentSize()
{
    Ref<Transform> parent =
        ORVEL_ICALL(Transform* (*)(Transform*), "OrvelEngine.Transform::get_parentInternal()")(this);
    RectTransform* rectParent = AsExactRectTransform(parent.Get());
    if (rectParent == nullptr)
        return Vector2(0.0f, 0.0f);
    const Rect r = rectParent->get_rect();
    return Vector2(r.width, r.height);
}
} // namespace OrvelEngine
