#include "Tests/ScriptAPI/UI/UiTestScripts.h"

#include "Platform/Managed/Exception.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/GameObject.h"

namespace uitest
{
using OrvelEngine::UI::UiCanvasUpdatePhase;

std::vector<std::string>& Notes()
{
    static std::vector<std::string> notes;
    return notes;
}

namespace
{
LoggedLines* s_Lines = nullptr;

void HearLogLine(const char* message, const char*, int)
{
    if (s_Lines != nullptr)
        s_Lines->lines.push_back(message);
}
} // namespace

LoggedLines::LoggedLines()
{
    s_Lines = this;
    SetLogCallback(&HearLogLine, false);
}

LoggedLines::~LoggedLines()
{
    SetLogCallback(nullptr, false);
    s_Lines = nullptr;
}

size_t LoggedLines::Containing(const std::string& part) const
{
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

std::string PhaseName(UiCanvasUpdatePhase phase)
{
    return OrvelEngine::UI::UiCanvasUpdatePhaseName(phase);
}

namespace
{
std::string OwnerName(OrvelEngine::Component* component)
{
    managed::Ref<OrvelEngine::GameObject> owner = component->get_gameObject();
    managed::Ref<System::String> name = owner->get_name();
    return name->ToUtf8();
}
} // namespace

ORVEL_DEFINE_CLASS(UiTestClickHandler, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestClickHandler")
{
    c.Implements(OrvelEngine::UI::IUiPointerClickHandler::Class());
}

void UiTestClickHandler::HandlePointerClick(OrvelEngine::UI::UiPointerEventData* eventData)
{
    if (s_Hook)
        s_Hook(this, eventData);
    const std::string name = OwnerName(this);
    Notes().push_back("Clicked " + name);
    if (name.find("Thrower") != std::string::npos)
        managed::RaiseInvalidOperation("a thrower's click");
}

ORVEL_DEFINE_CLASS(UiTestSelectHandler, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestSelectHandler")
{
    c.Implements(OrvelEngine::UI::IUiSelectHandler::Class());
    c.Implements(OrvelEngine::UI::IUiMoveHandler::Class());
}

void UiTestSelectHandler::HandleSelect(OrvelEngine::UI::UiEventData*)
{
    Notes().push_back("Selected " + OwnerName(this));
}

void UiTestSelectHandler::HandleMove(OrvelEngine::UI::UiAxisEventData*)
{
    Notes().push_back("Moved " + OwnerName(this));
}

ORVEL_DEFINE_CLASS(UiTestElementBehaviour, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiTestElementBehaviour")
{
    c.Implements(OrvelEngine::UI::IUiCanvasElement::Class());
}

void UiTestElementBehaviour::Rebuild(UiCanvasUpdatePhase executing)
{
    Notes().push_back("Rebuild " + OwnerName(this) + " " + PhaseName(executing));
    if (s_Hook)
        s_Hook(this, executing);
}

ORVEL_DEFINE_STRUCT(UiTestColourBlock, "Assembly-CSharp.dll", "", "UiTestColourBlock") {}

ORVEL_DEFINE_CLASS(UiTestPlainElement, System::Object, "Assembly-CSharp.dll", "", "UiTestPlainElement")
{
    c.Implements(OrvelEngine::UI::IUiCanvasElement::Class());
}

void UiTestPlainElement::Rebuild(UiCanvasUpdatePhase executing)
{
    Notes().push_back("Rebuild " + m_Name->ToUtf8() + " " + PhaseName(executing));
}

managed::Ref<OrvelEngine::Transform> UiTestPlainElement::get_transform()
{
    return m_Transform;
}

bool UiTestPlainElement::IsDestroyed()
{
    return false;
}
} // namespace uitest
