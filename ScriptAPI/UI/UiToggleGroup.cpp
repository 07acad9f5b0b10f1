#include "ScriptAPI/UI/UiToggleGroup.h"

#include <string>

#include "Platform/Bcl/Exceptions.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiToggle.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UiToggleGroup, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiToggleGroup")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kToggleGroupMenu>);
}

void UiToggleGroup::Ctor()
{
    allowNone = false;
    members = managed::New<ToggleList>();
    UiBehaviourBase::Ctor();
}

void UiToggleGroup::RequireMember(UiToggle* toggle)
{
    if (toggle != nullptr && members->Contains(toggle))
        return;
    Ref<System::String> toggleText = toggle == nullptr ? System::String::New("null") : toggle->ToString();
    Ref<System::String> groupText = ToString();
    const std::string message = "Toggle " + toggleText->ToUtf8() + " is not part of ToggleGroup " + groupText->ToUtf8();
    bcl::RaiseArgument(message.c_str(), nullptr);
}

void UiToggleGroup::MemberToggledOn(UiToggle* toggle)
{
    Ref<UiToggleGroup> keep(this);
    Ref<UiToggle> on(toggle);
    RequireMember(on.Get());
    Ref<ToggleList> snapshot = managed::New<ToggleList>();
    snapshot->AddRange(members.Get());
    const int32_t count = snapshot->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiToggle> other = snapshot->get_Item(i);
        if (other.Get() == on.Get())
            continue;
        other->set_toggledOn(false);
    }
}

void UiToggleGroup::AddMember(UiToggle* toggle)
{
    if (!members->Contains(toggle))
        members->Add(toggle);
}

void UiToggleGroup::RemoveMember(UiToggle* toggle)
{
    if (members->Contains(toggle))
        members->Remove(toggle);
}

bool UiToggleGroup::AnyToggledOn()
{
    const int32_t count = members->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiToggle> member = members->get_Item(i);
        if (member->get_toggledOn())
            return true;
    }
    return false;
}

managed::Generator<UiToggle> UiToggleGroup::ToggledOnMembers()
{
    for (int32_t i = 0; i < members->get_Count(); ++i)
    {
        Ref<UiToggle> member = members->get_Item(i);
        if (member->get_toggledOn())
            co_yield member;
    }
}

void UiToggleGroup::SwitchAllOff()
{
    Ref<UiToggleGroup> keep(this);
    const bool kept = allowNone;
    allowNone = true;
    Ref<ToggleList> snapshot = managed::New<ToggleList>();
    snapshot->AddRange(members.Get());
    const int32_t count = snapshot->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiToggle> member = snapshot->get_Item(i);
        member->set_toggledOn(false);
    }
    allowNone = kept;
}
} // namespace OrvelEngine::UI
