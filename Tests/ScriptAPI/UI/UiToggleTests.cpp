// Toggles and their group: the order of the events when another member is clicked, the member that is on staying
// on unless the group allows none, switching all off, no event for the same value, the check graphic jumping or
// fading on unscaled time, the buttons and submits that flip, moving to a new group, and the member check's error.
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiToggle.h"
#include "ScriptAPI/UI/UiToggleGroup.h"
#include "Tests/ScriptAPI/UI/UiControlTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiPointerButton;
using OrvelEngine::UI::UiToggle;
using OrvelEngine::UI::UiToggleGroup;
using OrvelEngine::UI::UiToggleTransition;

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

template <char Name>
void Report(bool on)
{
    Heard().push_back(std::string(1, Name) + (on ? " true" : " false"));
}

class UiToggleTest : public uitest::UiControlTest
{
protected:
    void SetUp() override
    {
        UiControlTest::SetUp();
        Heard().clear();
        canvas = uitest::OverlayCanvas();
    }
    template <char Name>
    Ref<UiToggle> Listened(float x)
    {
        char name[] = {'T', 'o', 'g', 'g', 'l', 'e', ' ', Name, '\0'};
        Ref<UiToggle> toggle = Control<UiToggle>(canvas, name, x, 0);
        Ref<OrvelEngine::Events::EngineAction<bool>> listener = OrvelEngine::Events::EngineAction<bool>::Create<&Report<Name>>();
        toggle->get_valueChanged()->AddListener(listener.Get());
        return toggle;
    }
    Ref<UiToggleGroup> Group(bool allowNone = false)
    {
        Orvel::GameObject* object = uitest::Drawable("Group", canvas);
        Ref<UiToggleGroup> group = Add<UiToggleGroup>(object);
        group->set_allowNone(allowNone);
        return group;
    }
    // Three toggles in one group, the first on, and nothing heard yet.
    void ThreeInGroup(bool allowNone)
    {
        group = Group(allowNone);
        a = Listened<'A'>(-200);
        b = Listened<'B'>(0);
        c = Listened<'C'>(200);
        for (UiToggle* toggle : {a.Get(), b.Get(), c.Get()})
            toggle->set_group(group.Get());
        a->set_toggledOn(true);
        Heard().clear();
    }
    void Click(UiToggle* toggle, UiPointerButton button = UiPointerButton::Left)
    {
        Ref<OrvelEngine::UI::UiPointerEventData> pointer = Pointer(OrvelEngine::Vector2(0, 0), button);
        toggle->HandlePointerClick(pointer.Get());
    }
    Orvel::GameObject* canvas = nullptr;
    Ref<UiToggleGroup> group;
    Ref<UiToggle> a, b, c;
};

TEST_F(UiToggleTest, ClickingAnotherMemberTurnsTheFirstOffBeforeTheSecondReportsOn)
{
    ThreeInGroup(false);
    Click(b.Get());
    EXPECT_FALSE(a->get_toggledOn());
    EXPECT_TRUE(b->get_toggledOn());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A false", "B true"}));
    EXPECT_EQ(group->get_members()->get_Count(), 3);
    int on = 0;
    for (Ref<UiToggle> member : group->ToggledOnMembers())
    {
        EXPECT_EQ(member.Get(), b.Get());
        ++on;
    }
    EXPECT_EQ(on, 1);
}

TEST_F(UiToggleTest, TheMemberThatIsOnStaysOnUnlessTheGroupAllowsNone)
{
    struct Case
    {
        bool allowNone;
        bool stillOn;
        std::vector<std::string> heard;
    };
    for (const Case& test : {Case{false, true, {"A true"}}, Case{true, false, {"A false"}}})
    {
        SCOPED_TRACE(test.allowNone ? "allow none" : "one stays on");
        ThreeInGroup(test.allowNone);
        Click(a.Get());
        EXPECT_EQ(a->get_toggledOn(), test.stillOn);
        EXPECT_EQ(group->AnyToggledOn(), test.stillOn);
        EXPECT_EQ(Heard(), test.heard);
    }
}

TEST_F(UiToggleTest, SwitchingAllOffWorksWithoutAllowNoneAndLeavesItAsItWas)
{
    ThreeInGroup(false);
    group->SwitchAllOff();
    EXPECT_FALSE(group->AnyToggledOn());
    EXPECT_FALSE(group->get_allowNone());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A false"}));
}

TEST_F(UiToggleTest, TheSameValueRaisesNothingAndNotifyFalseStaysQuiet)
{
    Ref<UiToggle> alone = Listened<'A'>(0);
    alone->set_toggledOn(false);
    alone->SetToggledOn(true, false);
    EXPECT_TRUE(alone->get_toggledOn());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(UiToggleTest, RightClicksDoNotFlipSubmitsDoAndAToggleThatMayNotBeUsedStays)
{
    Ref<UiToggle> alone = Listened<'A'>(0);
    Click(alone.Get(), UiPointerButton::Right);
    EXPECT_FALSE(alone->get_toggledOn());
    Ref<OrvelEngine::UI::UiEventData> submit = managed::New<OrvelEngine::UI::UiEventData>(nullptr);
    alone->HandleSubmit(submit.Get());
    EXPECT_TRUE(alone->get_toggledOn());
    alone->set_Interactable(false);
    Click(alone.Get());
    EXPECT_TRUE(alone->get_toggledOn());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A true"}));
}

TEST_F(UiToggleTest, TheCheckJumpsWithoutTransitionAndFadesOverATenthOfUnscaledTime)
{
    Ref<UiToggle> toggle = Listened<'A'>(0);
    Orvel::GameObject* checkObject = uitest::Drawable("Check", canvas, 20, 20);
    Ref<OrvelEngine::UI::UiImage> check = Add<OrvelEngine::UI::UiImage>(checkObject);
    toggle->set_checkGraphic(check.Get());
    toggle->ShowCheck(true);
    const auto alpha = [&] { return check->get_CanvasRenderer()->GetColor().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    toggle->set_checkTransition(UiToggleTransition::None);
    toggle->set_toggledOn(true);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    toggle->set_checkTransition(UiToggleTransition::Fade);
    time->SetTimeScale(0.0f);
    RunFrame(0.05);
    toggle->set_toggledOn(false);
    EXPECT_GT(alpha(), 0.0f);  // part of the way after this frame's time
    EXPECT_LT(alpha(), 1.0f);
    RunFrame(0.05);
    RunFrame(0.05);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    time->SetTimeScale(1.0f);
}

TEST_F(UiToggleTest, ANewGroupTakesAToggleThatIsOnAndTurnsItsOtherMembersOff)
{
    ThreeInGroup(false);
    Ref<UiToggleGroup> other = Group();
    Ref<UiToggle> d = Listened<'D'>(400);
    d->set_group(other.Get());
    d->set_toggledOn(true);
    Heard().clear();
    a->set_group(other.Get());
    EXPECT_EQ(group->get_members()->get_Count(), 2);
    EXPECT_EQ(other->get_members()->get_Count(), 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"D false"}));
    Heard().clear();
    a->set_group(other.Get());  // the group it already has
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(a->get_toggledOn());
}

TEST_F(UiToggleTest, ATurnedOnNonMemberIsAnArgumentErrorAndChangesNothing)
{
    ThreeInGroup(false);
    Ref<UiToggle> stranger = Listened<'S'>(400);
    try
    {
        group->MemberToggledOn(stranger.Get());
        ADD_FAILURE() << "no error";
    }
    catch (const managed::ManagedException& error)
    {
        EXPECT_NE(std::string(error.what()).find("ArgumentException"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("is not part of"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(a->get_toggledOn());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(UiToggleTest, ADisabledToggleLeavesItsGroupAndRejoinsWithoutTellingIt)
{
    ThreeInGroup(false);
    Ref<OrvelEngine::GameObject> object = c->get_gameObject();
    object->SetActive(false);
    EXPECT_EQ(group->get_members()->get_Count(), 2);
    c->SetToggledOn(true, false);  // inactive: the group is not told
    EXPECT_TRUE(a->get_toggledOn());
    object->SetActive(true);
    EXPECT_EQ(group->get_members()->get_Count(), 3);
    EXPECT_TRUE(a->get_toggledOn());
    EXPECT_TRUE(Heard().empty());
}
} // namespace
