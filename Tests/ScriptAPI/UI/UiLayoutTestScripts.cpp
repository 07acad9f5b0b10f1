#include "Tests/ScriptAPI/UI/UiLayoutTestScripts.h"

#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiLayoutUtility.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace uitest
{
namespace
{
void Note(OrvelEngine::Component* component, const char* what)
{
    managed::Ref<OrvelEngine::GameObject> owner = component->get_gameObject();
    managed::Ref<System::String> name = owner->get_name();
    Notes().push_back(std::string(what) + " " + name->ToUtf8());
}
} // namespace

ORVEL_DEFINE_CLASS(UiTestLayoutElement, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestLayoutElement")
{
    c.Implements(OrvelEngine::UI::IUiLayoutElement::Class());
}

void UiTestLayoutElement::Ctor()
{
    m_Min = m_Preferred = m_Flexible = -1.0f;
}

void UiTestLayoutElement::Set(float min, float preferred, float flexible, int32_t priority)
{
    m_Min = min;
    m_Preferred = preferred;
    m_Flexible = flexible;
    m_Priority = priority;
}

void UiTestLayoutElement::ComputeHorizontalInput()
{
    Note(this, "Input H");
}

void UiTestLayoutElement::ComputeVerticalInput()
{
    Note(this, "Input V");
}

ORVEL_DEFINE_CLASS(UiTestWrappingElement, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiTestWrappingElement")
{
    c.Implements(OrvelEngine::UI::IUiLayoutElement::Class());
}

void UiTestWrappingElement::ComputeHorizontalInput() {}

void UiTestWrappingElement::ComputeVerticalInput()
{
    managed::Ref<OrvelEngine::RectTransform> rect = managed::As<OrvelEngine::RectTransform>(get_transform());
    m_SeenWidth = rect->get_rect().width;
}

float UiTestWrappingElement::get_preferredHeight()
{
    return m_SeenWidth > 0.0f ? 6000.0f / m_SeenWidth : 0.0f;
}

ORVEL_DEFINE_CLASS(UiTestLayoutController, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiTestLayoutController")
{
    c.Implements(OrvelEngine::UI::IUiLayoutController::Class());
}

void UiTestLayoutController::ApplyHorizontalLayout()
{
    Note(this, "Apply H");
}

void UiTestLayoutController::ApplyVerticalLayout()
{
    Note(this, "Apply V");
}

ORVEL_DEFINE_CLASS(UiTestSelfController, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiTestSelfController")
{
    c.Implements(OrvelEngine::UI::IUiLayoutSelfController::Class());
}

void UiTestSelfController::ApplyHorizontalLayout()
{
    Note(this, "Self H");
}

void UiTestSelfController::ApplyVerticalLayout()
{
    Note(this, "Self V");
}

ORVEL_DEFINE_CLASS(UiTestElementGivingController, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiTestElementGivingController")
{
    c.Implements(OrvelEngine::UI::IUiLayoutController::Class());
}

void UiTestElementGivingController::ApplyHorizontalLayout()
{
    if (m_Given)
        return;
    m_Given = true;
    managed::Ref<OrvelEngine::Transform> own = get_transform();
    managed::Ref<OrvelEngine::Transform> child = own->GetChild(0);
    managed::Ref<OrvelEngine::GameObject> object = child->get_gameObject();
    object->AddComponent<UiTestLayoutElement>();
    if (m_MeasureAfter)
    {
        managed::Ref<OrvelEngine::RectTransform> rect = managed::As<OrvelEngine::RectTransform>(child.Get());
        OrvelEngine::UI::UiLayoutUtility::PreferredWidthOf(rect.Get());
    }
}

void UiTestElementGivingController::ApplyVerticalLayout() {}
} // namespace uitest
