// Selectable controls on a canvas, their events handed over as the event system would: the shown state of a
// control that may not be used, the canvas groups above it, the tint with its multiplier, the visuals a disabled
// control falls back to, presses with the wrong button, the press, drag-off and release sequence without and
// with selection, animation triggers set to none, and buttons: clicks, submits and their feedback on unscaled time.
#include <string>
#include <vector>

#include "Runtime/Scene/AddComponent.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/UI/UiButton.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"
#include "Tests/ScriptAPI/UI/UiImageTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::UI::UiButton;
using OrvelEngine::UI::UiColorBlock;
using OrvelEngine::UI::UiEventSystem;
using OrvelEngine::UI::UiNavigation;
using OrvelEngine::UI::UiNavigationMode;
using OrvelEngine::UI::UiPointerButton;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiSelectable;
using OrvelEngine::UI::UiSelectionState;
using OrvelEngine::UI::UiTransitionKind;
using namespace uitest;

// Distinct state colours that fade at once.
UiColorBlock TestColours(float multiplier = 1.0f, float fade = 0.0f)
{
    UiColorBlock block = UiColorBlock::get_DefaultColorBlock();
    block.normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    block.highlightedColor = Color(0.9f, 0.9f, 0.5f, 1.0f);
    block.pressedColor = Color(0.5f, 0.25f, 0.25f, 1.0f);
    block.disabledColor = Color(0.25f, 0.25f, 0.25f, 0.5f);
    block.tintMultiplier = multiplier;
    block.fadeDuration = fade;
    return block;
}

class UiSelectableTest : public uitest::UiGraphicTest
{
protected:
    void TearDown() override
    {
        UiEventSystem::set_Current(nullptr);
        UiGraphicTest::TearDown();
    }
    // An image with a selectable (or a derived control) under the parent, its colours those above.
    template <class T = UiSelectable>
    Ref<T> Control(Orvel::GameObject* parent, const char* name = "Control", UiNavigationMode mode = UiNavigationMode::None)
    {
        Orvel::GameObject* element = Drawable(name, parent);
        Add<OrvelEngine::UI::UiImage>(element);
        Ref<T> control = Add<T>(element);
        control->set_Colors(TestColours());
        UiNavigation navigation = UiNavigation::get_Default();
        navigation.mode = mode;
        control->set_Navigation(navigation);
        return control;
    }
    Ref<UiPointerEventData> Pointer(UiPointerButton button = UiPointerButton::Left)
    {
        Ref<UiPointerEventData> pointer = managed::New<UiPointerEventData>(nullptr);
        pointer->set_button(button);
        return pointer;
    }
    static Color Shown(UiSelectable* control)
    {
        Ref<OrvelEngine::UI::UiGraphic> graphic = control->get_StateGraphic();
        return graphic->get_CanvasRenderer()->GetColor();
    }
    // The state a report would show: Disabled while active and not allowed to interact.
    static UiSelectionState State(UiSelectable* control)
    {
        return control->IsActive() && !control->CanInteract() ? UiSelectionState::Disabled : control->get_CurrentState();
    }
    void PressOn(UiSelectable* control, UiPointerEventData* pointer)
    {
        Ref<OrvelEngine::GameObject> owner = control->get_gameObject();
        control->HandlePointerEnter(pointer);
        control->HandlePointerDown(pointer);
        pointer->set_pressTarget(owner.Get());
    }
    Ref<UiEventSystem> Events()
    {
        const char* const components[] = {"Transform", nullptr};
        Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents("Events", components);
        return Add<UiEventSystem>(object);
    }
};

TEST_F(UiSelectableTest, AControlThatMayNotBeUsedShowsDisabledButKeepsTrackingItsFlags)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiSelectable> control = Control(canvas);
    control->set_Interactable(false);
    EXPECT_EQ(State(control.Get()), UiSelectionState::Disabled);
    EXPECT_EQ(Shown(control.Get()), Color(0.25f, 0.25f, 0.25f, 0.5f));
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    EXPECT_TRUE(control->get_PointerDown());
    EXPECT_EQ(State(control.Get()), UiSelectionState::Disabled);
    control->set_Interactable(true);
    EXPECT_EQ(State(control.Get()), UiSelectionState::Pressed);
    EXPECT_EQ(Shown(control.Get()), Color(0.5f, 0.25f, 0.25f, 1.0f));
}

TEST_F(UiSelectableTest, CanvasGroupsAboveForbidUnlessAGroupBetweenIgnoresItsParents)
{
    struct Case
    {
        const char* what;
        bool middleIgnoresParents;
        bool secondGroupOnTop;  // an interactable group before the forbidding one on its object
        bool allowed;
    };
    const Case cases[] = {
        {"a forbidding group two levels up", false, false, false},
        {"a group between that ignores its parents", true, false, true},
        {"an interactable group before the forbidding one", false, true, false},
    };
    for (const Case& c : cases)
    {
        Orvel::GameObject* canvas = OverlayCanvas();
        Orvel::GameObject* top = Drawable("Top", canvas);
        Orvel::GameObject* middle = Drawable("Middle", top);
        // The forbidding group comes second when there are two, so that the walk must read past the first.
        if (c.secondGroupOnTop)
            Orvel::AddComponentByName(*top, "CanvasGroup", nullptr);
        auto* forbidding = static_cast<CanvasGroup*>(
            Orvel::AddComponentUnchecked(*top, CanvasGroup::kClassID, nullptr, nullptr));
        if (c.middleIgnoresParents)
            static_cast<CanvasGroup*>(Orvel::AddComponentByName(*middle, "CanvasGroup", nullptr))->SetIgnoreParentGroups(true);
        Ref<UiSelectable> control = Control(middle);
        forbidding->SetInteractable(false);
        EXPECT_EQ(control->get_GroupsAllowInteraction(), c.allowed) << c.what;
        EXPECT_EQ(State(control.Get()) == UiSelectionState::Disabled, !c.allowed) << c.what;
        Orvel::DestroyObjectFully(canvas, false);
    }
}

TEST_F(UiSelectableTest, TheTintIsTheStateColourTimesTheMultiplierAndInstantMeansNoFade)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiSelectable> control = Control(canvas);
    control->set_Colors(TestColours(2.0f, 1.0f));  // doubled, with a one-second fade
    control->ApplyCurrentState(true);
    EXPECT_EQ(Shown(control.Get()), Color(2.0f, 2.0f, 2.0f, 2.0f));  // all four channels
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    RunFrame(0.5);
    const Color halfway = Shown(control.Get());
    EXPECT_LT(halfway.g, 2.0f);
    EXPECT_GT(halfway.g, 0.5f);
    control->ApplyCurrentState(true);
    EXPECT_EQ(Shown(control.Get()), Color(1.0f, 0.5f, 0.5f, 2.0f));
}

TEST_F(UiSelectableTest, DisablingClearsTheFlagsShowsWhiteAndReEnablingASelectedControlShowsNormal)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiEventSystem> events = Events();
    Ref<UiSelectable> control = Control(canvas, "Selected", UiNavigationMode::Automatic);
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    ASSERT_TRUE(control->get_Selected());
    control->set_enabled(false);
    EXPECT_FALSE(control->get_Selected());
    EXPECT_FALSE(control->get_PointerDown());
    EXPECT_FALSE(control->get_PointerInside());
    EXPECT_EQ(Shown(control.Get()), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(UiSelectable::get_EnabledSelectables()->Contains(control.Get()));
    control->set_enabled(true);
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Normal);
    EXPECT_TRUE(UiSelectable::get_EnabledSelectables()->Contains(control.Get()));
}

TEST_F(UiSelectableTest, PressesWithTheRightButtonChangeNothing)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiSelectable> control = Control(canvas);
    Ref<UiPointerEventData> right = Pointer(UiPointerButton::Right);
    control->HandlePointerDown(right.Get());
    EXPECT_FALSE(control->get_PointerDown());
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Normal);
}

TEST_F(UiSelectableTest, WithoutNavigationAPressDragOffAndReleaseGoPressedHighlightedNormal)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiEventSystem> events = Events();
    Ref<UiSelectable> control = Control(canvas);
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Pressed);
    EXPECT_FALSE(control->get_Selected());
    control->HandlePointerExit(pointer.Get());
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Highlighted);
    control->HandlePointerUp(pointer.Get());
    pointer->set_pressTarget(nullptr);
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Normal);
}

TEST_F(UiSelectableTest, WithNavigationAPressSelectsSoTheControlStaysHighlightedUntilDeselected)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiEventSystem> events = Events();
    Ref<UiSelectable> control = Control(canvas, "Selectable", UiNavigationMode::Automatic);
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    EXPECT_TRUE(control->get_Selected());
    control->HandlePointerExit(pointer.Get());
    control->HandlePointerUp(pointer.Get());
    pointer->set_pressTarget(nullptr);
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Highlighted);
    events->SetSelectedObject(nullptr);
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Normal);
}

TEST_F(UiSelectableTest, AnimationTriggersSetToNoneAreReadAsFourEmptyNames)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiSelectable> control = Control(canvas);
    control->set_Transition(UiTransitionKind::Animate);
    control->set_AnimationTriggers(nullptr);
    ASSERT_NE(control->get_AnimationTriggers(), nullptr);
    EXPECT_EQ(control->get_AnimationTriggers()->get_pressedTrigger()->get_Length(), 0);
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());  // every state change reads the names
    EXPECT_EQ(control->get_CurrentState(), UiSelectionState::Pressed);
}

TEST_F(UiSelectableTest, ASwappingControlShowsEachStatesSpriteAndItsImagesOwnOneWhenNoneIsGiven)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiSelectable> control = Control(canvas);
    Ref<OrvelEngine::UI::UiImage> image = control->get_StateImage();
    ASSERT_NE(image, nullptr);
    Ref<OrvelEngine::Sprite> own = TestSprite(8, 8), pressed = TestSprite(16, 16);
    image->set_Sprite(own.Get());
    OrvelEngine::UI::UiSpriteState sprites{};
    sprites.pressed = pressed;
    control->set_SpriteState(sprites);
    control->set_Transition(UiTransitionKind::Swap);
    Ref<UiPointerEventData> pointer = Pointer();
    PressOn(control.Get(), pointer.Get());
    EXPECT_EQ(image->get_DisplayedSprite().Get(), pressed.Get());
    control->set_Interactable(false);  // no disabled sprite: the image's own one again
    EXPECT_EQ(image->get_DisplayedSprite().Get(), own.Get());
    OrvelEngine::Object::DestroyImmediate(own.Get());
    OrvelEngine::Object::DestroyImmediate(pressed.Get());
}

class UiButtonTest : public UiSelectableTest
{
protected:
    static void Clicked() { ++s_Clicks; }
    static void ClickedAndDisabled()
    {
        ++s_Clicks;
        s_Disabling->set_Interactable(false);
    }
    Ref<UiButton> ListenedButton(void (*listener)())
    {
        Orvel::GameObject* canvas = OverlayCanvas();
        Ref<UiButton> button = Control<UiButton>(canvas, "Button", UiNavigationMode::Automatic);
        Ref<OrvelEngine::Events::EngineAction<>> action = OrvelEngine::Events::EngineAction<>::Create(listener);
        button->get_onClick()->AddListener(action.Get());
        s_Clicks = 0;
        return button;
    }
    static inline int s_Clicks = 0;
    static inline UiButton* s_Disabling = nullptr;
};

TEST_F(UiButtonTest, ALeftClickRaisesOnClickOnceAndARightClickNothing)
{
    Ref<UiButton> button = ListenedButton(&Clicked);
    Ref<UiPointerEventData> left = Pointer(), right = Pointer(UiPointerButton::Right);
    button->HandlePointerClick(right.Get());
    EXPECT_EQ(s_Clicks, 0);
    button->HandlePointerClick(left.Get());
    EXPECT_EQ(s_Clicks, 1);
    button->set_Interactable(false);
    button->HandlePointerClick(left.Get());
    EXPECT_EQ(s_Clicks, 1);
}

TEST_F(UiButtonTest, ASubmitShowsPressedThenTheStateOfThatMomentAfterTheFadeTimeEvenAtTimeScaleZero)
{
    Ref<UiEventSystem> events = Events();
    Ref<UiButton> button = ListenedButton(&Clicked);
    UiColorBlock colours = TestColours(1.0f, 0.0f);
    colours.fadeDuration = 0.1f;
    button->set_Colors(colours);
    Ref<OrvelEngine::GameObject> owner = button->get_gameObject();
    events->SetSelectedObject(owner.Get());  // highlighted while selected
    RunFrame(0.05);
    time->SetTimeScale(0.0f);
    Ref<OrvelEngine::UI::UiEventData> submit = managed::New<OrvelEngine::UI::UiEventData>(events.Get());
    button->HandleSubmit(submit.Get());
    EXPECT_EQ(s_Clicks, 1);
    // The feedback counts the submit's own frame at once: 0.1 s of unscaled time after one more frame.
    RunFrame(0.05);
    EXPECT_EQ(Shown(button.Get()), Color(0.5f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(button->get_CurrentState(), UiSelectionState::Highlighted);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame(0.05);
    EXPECT_EQ(Shown(button.Get()), Color(0.9f, 0.9f, 0.5f, 1.0f));
    time->SetTimeScale(1.0f);
}

TEST_F(UiButtonTest, AListenerThatDisablesTheButtonSuppressesTheSubmitFeedback)
{
    Ref<UiButton> button = ListenedButton(&ClickedAndDisabled);
    s_Disabling = button.Get();
    Ref<OrvelEngine::UI::UiEventData> submit = managed::New<OrvelEngine::UI::UiEventData>(nullptr);
    button->HandleSubmit(submit.Get());
    s_Disabling = nullptr;
    EXPECT_EQ(s_Clicks, 1);
    RunFrame(0.02);
    EXPECT_EQ(Shown(button.Get()), Color(0.25f, 0.25f, 0.25f, 0.5f));  // disabled, never pressed
}
} // namespace
