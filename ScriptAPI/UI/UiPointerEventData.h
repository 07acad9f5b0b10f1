#pragma once
// OrvelEngine.UI.UiPointerEventData: one pointer's state as the input modules keep it from frame to frame,
// with the press, hover, drag and raycast of the current gesture.
#include <cstdint>

#include "Platform/Bcl/ObsoleteAttribute.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiRaycastResult.h"

namespace OrvelEngine::UI
{
enum class UiPointerButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};
ORVEL_DECLARE_ENUM(UiPointerButton);

inline constexpr char kUseRaycastWorldPosition[] =
    "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition";
inline constexpr char kUseRaycastWorldNormal[] =
    "Use either pointerCurrentRaycast.worldNormal or pointerPressRaycast.worldNormal";

#define ORVEL_UI_POINTER_PROPERTY(Type, name, field)                                                          \
    Type get_##name() const { return field; }                                                                 \
    ORVEL_EXPOSE(get_##name);                                                                                 \
    void set_##name(Type value) { field = value; }                                                            \
    ORVEL_EXPOSE(set_##name)

class UiPointerEventData : public UiEventData
{
    ORVEL_CLASS(UiPointerEventData)
public:
    ORVEL_DECLARE_FIELD_WITH(m_PressTarget, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(m_HoverTarget, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(m_LastPressTarget, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(m_RawPressTarget, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(m_DragTarget, (.Private()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(m_PointerCurrentRaycast, (.Private()), UiRaycastResult);
    ORVEL_DECLARE_FIELD_WITH(m_PointerPressRaycast, (.Private()), UiRaycastResult);
    ORVEL_DECLARE_FIELD_WITH(m_ClickEligible, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_PointerId, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Position, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Delta, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_PressPosition, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_WorldPosition, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_WorldNormal, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_ClickTime, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_ClickCount, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_ScrollDelta, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_ApplyDragThreshold, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_IsDragging, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Button, (.Private()), UiPointerButton);

    void Ctor(UiBehaviourBase* eventSystem);
    ORVEL_EXPOSE_CONSTRUCTOR(UiBehaviourBase*);

    managed::Ref<GameObject> get_pressTarget() const { return m_PressTarget; }
    ORVEL_EXPOSE(get_pressTarget);
    // A new target (by the engine's equality) moves the current one into lastPressTarget first.
    ORVEL_DECLARE_METHOD(set_pressTarget, void(GameObject* value));
    ORVEL_UI_POINTER_PROPERTY(managed::Ref<GameObject>, hoverTarget, m_HoverTarget);
    ORVEL_UI_POINTER_PROPERTY(managed::Ref<GameObject>, lastPressTarget, m_LastPressTarget);
    ORVEL_UI_POINTER_PROPERTY(managed::Ref<GameObject>, rawPressTarget, m_RawPressTarget);
    ORVEL_UI_POINTER_PROPERTY(managed::Ref<GameObject>, dragTarget, m_DragTarget);
    ORVEL_UI_POINTER_PROPERTY(UiRaycastResult, pointerCurrentRaycast, m_PointerCurrentRaycast);
    ORVEL_UI_POINTER_PROPERTY(UiRaycastResult, pointerPressRaycast, m_PointerPressRaycast);
    ORVEL_UI_POINTER_PROPERTY(bool, clickEligible, m_ClickEligible);
    ORVEL_UI_POINTER_PROPERTY(int32_t, pointerId, m_PointerId);
    ORVEL_UI_POINTER_PROPERTY(Vector2, position, m_Position);
    ORVEL_UI_POINTER_PROPERTY(Vector2, delta, m_Delta);
    ORVEL_UI_POINTER_PROPERTY(Vector2, pressPosition, m_PressPosition);
    ORVEL_UI_POINTER_PROPERTY(float, clickTime, m_ClickTime);
    ORVEL_UI_POINTER_PROPERTY(int32_t, clickCount, m_ClickCount);
    ORVEL_UI_POINTER_PROPERTY(Vector2, scrollDelta, m_ScrollDelta);
    ORVEL_UI_POINTER_PROPERTY(bool, applyDragThreshold, m_ApplyDragThreshold);
    ORVEL_UI_POINTER_PROPERTY(bool, isDragging, m_IsDragging);
    ORVEL_UI_POINTER_PROPERTY(UiPointerButton, button, m_Button);

    // Never written by the system: the raycast results carry the hit's place.
    ORVEL_DECLARE_METHOD_WITH(get_worldPosition, (.template Attribute<System::ObsoleteAttribute>(
                                                     &bcl::ObsoleteWith<kUseRaycastWorldPosition>)),
                              Vector3());
    ORVEL_DECLARE_METHOD_WITH(set_worldPosition, (.template Attribute<System::ObsoleteAttribute>(
                                                     &bcl::ObsoleteWith<kUseRaycastWorldPosition>)),
                              void(Vector3 value));
    ORVEL_DECLARE_METHOD_WITH(get_worldNormal, (.template Attribute<System::ObsoleteAttribute>(
                                                   &bcl::ObsoleteWith<kUseRaycastWorldNormal>)),
                              Vector3());
    ORVEL_DECLARE_METHOD_WITH(set_worldNormal, (.template Attribute<System::ObsoleteAttribute>(
                                                   &bcl::ObsoleteWith<kUseRaycastWorldNormal>)),
                              void(Vector3 value));

    // The delta, and the scroll of this frame, are not zero.
    ORVEL_DECLARE_METHOD(PointerMoved, bool());
    ORVEL_DECLARE_METHOD(IsScrolling, bool());
    // The cameras of the current and the press raycast's raycasters (none for a missing raycaster).
    ORVEL_DECLARE_METHOD(get_hoverCamera, managed::Ref<Camera>());
    ORVEL_DECLARE_METHOD(get_pressCamera, managed::Ref<Camera>());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
#undef ORVEL_UI_POINTER_PROPERTY
} // namespace OrvelEngine::UI
