#include "ScriptAPI/UI/UiRaycasterBase.h"

#include <cstdio>
#include <limits>
#include <string>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiRaycasterRegistry.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiRaycasterBase, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiRaycasterBase")
{
    c.Abstract();
}

void UiRaycasterBase::Raycast_Impl(UiPointerEventData*, ResultList*)
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "A raycaster must say how it casts.");
}

managed::Ref<Camera> UiRaycasterBase::get_eventCamera_Impl()
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "A raycaster must name its camera.");
}

int32_t UiRaycasterBase::get_priority_Impl()
{
    return 0;
}

int32_t UiRaycasterBase::get_sortOrderPriority_Impl()
{
    return std::numeric_limits<int32_t>::min();
}

int32_t UiRaycasterBase::get_renderOrderPriority_Impl()
{
    return std::numeric_limits<int32_t>::min();
}

void UiRaycasterBase::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    UiRaycasterRegistry::Add(this);
}

void UiRaycasterBase::OnDisable_Impl()
{
    UiRaycasterRegistry::Remove(this);
    UiBehaviourBase::OnDisable_Impl();
}

managed::Ref<System::String> UiRaycasterBase::ToString_Impl()
{
    managed::Ref<GameObject> owner = get_gameObject();
    managed::Ref<System::String> name = owner->get_name();
    managed::Ref<Camera> camera = get_eventCamera();
    char text[300];
    std::snprintf(text, sizeof text, "Name: %s\neventCamera: %s\nsortOrderPriority: %d\nrenderOrderPriority: %d",
                  name != nullptr ? name->ToUtf8().c_str() : "", OrvelEngine::Object::op_Implicit(camera.Get()) ? "yes" : "none",
                  get_sortOrderPriority(), get_renderOrderPriority());
    return System::String::New(text);
}
} // namespace OrvelEngine::UI
