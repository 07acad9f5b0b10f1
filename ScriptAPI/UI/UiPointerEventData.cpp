#include "ScriptAPI/UI/UiPointerEventData.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiPointerButton, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPointerButton");

ORVEL_DEFINE_CLASS(UiPointerEventData, UiEventData, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPointerEventData") {}

void UiPointerEventData::Ctor(UiBehaviourBase* eventSystem)
{
    UiEventData::Ctor(eventSystem);
    m_PointerId = -1;
    m_ApplyDragThreshold = true;
    m_Button = UiPointerButton::Left;
}

void UiPointerEventData::set_pressTarget(GameObject* value)
{
    if (OrvelEngine::Object::op_Equality(m_PressTarget.Get(), value))
        return;
    m_LastPressTarget = m_PressTarget;
    m_PressTarget = value;
}

Vector3 UiPointerEventData::get_worldPosition()
{
    return m_WorldPosition;
}

void UiPointerEventData::set_worldPosition(Vector3 value)
{
    m_WorldPosition = value;
}

Vector3 UiPointerEventData::get_worldNormal()
{
    return m_WorldNormal;
}

void UiPointerEventData::set_worldNormal(Vector3 value)
{
    m_WorldNormal = value;
}

bool UiPointerEventData::PointerMoved()
{
    return m_Delta.get_sqrMagnitude() > 0.0f;
}

bool UiPointerEventData::IsScrolling()
{
    return m_ScrollDelta.get_sqrMagnitude() > 0.0f;
}

namespace
{
managed::Ref<Camera> CameraOfRaycaster(UiRaycasterBase* raycaster)
{
    if (!OrvelEngine::Object::op_Implicit(raycaster))
        return nullptr;
    return raycaster->get_eventCamera();
}

std::string PointerTargetName(GameObject* object)
{
    if (!OrvelEngine::Object::op_Implicit(object))
        return "Null";
    managed::Ref<System::String> name = object->get_name();
    return name != nullptr ? name->ToUtf8() : "";
}

std::string PointerVectorText(Vector2 v)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", double(v.x), double(v.y));
    return text;
}
} // namespace

managed::Ref<Camera> UiPointerEventData::get_hoverCamera()
{
    return CameraOfRaycaster(m_PointerCurrentRaycast.raycaster.Get());
}

managed::Ref<Camera> UiPointerEventData::get_pressCamera()
{
    return CameraOfRaycaster(m_PointerPressRaycast.raycaster.Get());
}

managed::Ref<System::String> UiPointerEventData::ToString_Impl()
{
    std::string text;
    text += "position: " + PointerVectorText(m_Position) + "\n";
    text += "delta: " + PointerVectorText(m_Delta) + "\n";
    text += std::string("clickEligible: ") + (m_ClickEligible ? "True" : "False") + "\n";
    text += "hoverTarget: " + PointerTargetName(m_HoverTarget.Get()) + "\n";
    text += "pressTarget: " + PointerTargetName(m_PressTarget.Get()) + "\n";
    text += "lastPressTarget: " + PointerTargetName(m_LastPressTarget.Get()) + "\n";
    text += "dragTarget: " + PointerTargetName(m_DragTarget.Get()) + "\n";
    text += std::string("applyDragThreshold: ") + (m_ApplyDragThreshold ? "True" : "False") + "\n";
    return System::String::New(text.c_str());
}
} // namespace OrvelEngine::UI
