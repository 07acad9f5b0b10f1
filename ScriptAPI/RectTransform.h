#pragma once
// OrvelEngine.RectTransform: the transform of a canvas element (anchors, pivot, anchored position and size
// delta over the native layout), its corner queries, the two edge and size helpers, and the static event
// through which layout components reapply what they drive after the native side has loaded.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
class RectTransform : public Transform
{
    ORVEL_CLASS(RectTransform)
public:
    using ReapplyDrivenProperties = managed::Delegate<void(RectTransform*)>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(reapplyDrivenPropertiesChain, (.Private()), managed::Ref<ReapplyDrivenProperties>);

    Rect get_rect();
    ORVEL_EXPOSE(get_rect);
    Vector2 get_anchorMin();
    ORVEL_EXPOSE(get_anchorMin);
    void set_anchorMin(Vector2 value);
    ORVEL_EXPOSE(set_anchorMin);
    Vector2 get_anchorMax();
    ORVEL_EXPOSE(get_anchorMax);
    void set_anchorMax(Vector2 value);
    ORVEL_EXPOSE(set_anchorMax);
    Vector2 get_anchoredPosition();
    ORVEL_EXPOSE(get_anchoredPosition);
    void set_anchoredPosition(Vector2 value);
    ORVEL_EXPOSE(set_anchoredPosition);
    Vector2 get_sizeDelta();
    ORVEL_EXPOSE(get_sizeDelta);
    void set_sizeDelta(Vector2 value);
    ORVEL_EXPOSE(set_sizeDelta);
    Vector2 get_pivot();
    ORVEL_EXPOSE(get_pivot);
    void set_pivot(Vector2 value);
    ORVEL_EXPOSE(set_pivot);

    // A delegate of another type raises InvalidCastException and leaves the event as it was.
    ORVEL_DECLARE_STATIC_METHOD(add_reapplyDrivenProperties, void(ReapplyDrivenProperties* value));
    ORVEL_DECLARE_STATIC_METHOD(remove_reapplyDrivenProperties, void(ReapplyDrivenProperties* value));
    // Called by the native rect transform (by name) once it has loaded.
    ORVEL_DECLARE_STATIC_METHOD(SendReapplyDrivenProperties, void(RectTransform* driven));

    // The rectangle's corners in the own space (bottom left, top left, top right, bottom right); an array
    // shorter than four logs an error and is left alone.
    ORVEL_DECLARE_METHOD(GetLocalCorners, void(managed::Array<Vector3>* fourCornersArray));
    ORVEL_DECLARE_METHOD(GetWorldCorners, void(managed::Array<Vector3>* fourCornersArray));
    // Edges 0 left, 1 right, 2 top, 3 bottom: both anchors on that edge, the size along its axis, and the
    // pivot placed inset from the edge.
    ORVEL_DECLARE_METHOD(SetInsetAndSizeFromParentEdge, void(int32_t edge, float inset, float size));
    // Axis 0 horizontal, 1 vertical: the size delta that gives this size with the anchors as they are.
    ORVEL_DECLARE_METHOD(SetSizeWithCurrentAnchors, void(int32_t axis, float size));

private:
    Vector2 GetParentSize();
};

// The record a layout component keeps of what it drives; kept for the layout code, it records nothing.
struct DrivenPropertyTracker
{
    ORVEL_STRUCT(DrivenPropertyTracker)
    void Add(Object* driver, RectTransform* rectTransform, int32_t drivenProperties);
    ORVEL_EXPOSE(Add);
    void Clear();
    ORVEL_EXPOSE(Clear);
};

// The transform when its class is exactly RectTransform (a derived class does not count) and it exists.
RectTransform* AsExactRectTransform(Transform* transform);
} // namespace OrvelEngine
