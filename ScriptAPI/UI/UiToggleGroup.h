#pragma once
// OrvelEngine.UI.UiToggleGroup: keeps its member toggles mutually exclusive. Members register themselves while
// enabled; a member turned on turns every other member off. Unless allowNone is set, the last member that is on
// stays on.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Enumerable.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine::UI
{
class UiToggle;

class UiToggleGroup : public UiBehaviourBase
{
    ORVEL_CLASS(UiToggleGroup)
public:
    using ToggleList = System::Collections::Generic::List<UiToggle>;

    ORVEL_DECLARE_FIELD_WITH(allowNone, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(members, (.Private().NotSerialized()), managed::Ref<ToggleList>);

    void Ctor();
    bool get_allowNone() { return allowNone; }
    ORVEL_EXPOSE(get_allowNone);
    void set_allowNone(bool value) { allowNone = value; }
    ORVEL_EXPOSE(set_allowNone);
    managed::Ref<ToggleList> get_members() { return members; }
    ORVEL_EXPOSE(get_members);

    // Raises ArgumentException when the toggle is none or not a member.
    ORVEL_DECLARE_METHOD(RequireMember, void(UiToggle* toggle));
    // Turns every other member off (each raising its own event when it was on).
    ORVEL_DECLARE_METHOD(MemberToggledOn, void(UiToggle* toggle));
    ORVEL_DECLARE_METHOD(AddMember, void(UiToggle* toggle));
    ORVEL_DECLARE_METHOD(RemoveMember, void(UiToggle* toggle));
    ORVEL_DECLARE_METHOD(AnyToggledOn, bool());
    // The members that are on, in registration order, read as the sequence is walked.
    ORVEL_DECLARE_METHOD(ToggledOnMembers, managed::Generator<UiToggle>());
    // Turns every member off, allowing none for as long as it takes.
    ORVEL_DECLARE_METHOD(SwitchAllOff, void());
};
} // namespace OrvelEngine::UI
