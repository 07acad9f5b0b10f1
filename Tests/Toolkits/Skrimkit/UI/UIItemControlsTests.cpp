// The controls beside an item: the multi-state toggle's clamped index and its cycling, the hover item's one event
// per change, the drag item following the pressing pointer at its own depth and stopping when disabled, the toggle
// button alone and in a group, and the up/down/hover button's combined state.
#include <gtest/gtest.h>

#include <string>

#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUIDragItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIHoverItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIMultiStateToggleButton.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButtonGroup.h"
#include "Toolkits/Skrimkit/UI/skrimUIUpDownHoverButton.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIItem;
using skrimuitest::Events;
using skrimuitest::Record;

Ref<GameObject> NewObject(const char* name)
{
    return managed::New<GameObject>(System::String::New(name));
}

template <class T>
Ref<T> AddControl(skrimUIItem* item)
{
    // Added inactive so that the item is in place before the control's enable handler subscribes.
    Ref<GameObject> owner = item->get_gameObject();
    owner->SetActive(false);
    Ref<T> control = owner->AddComponent<T>();
    control->uiItem = Ref<skrimUIItem>(item);
    owner->SetActive(true);
    return control;
}

class UIItemControlsTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        NewCamera("Eye", 0, -1, -10);
    }
};

TEST_F(UIItemControlsTest, TheMultiStateIndexClampsToTheCountAndOnlyAChangeIsAnnounced)
{
    Ref<skrimUIItem> item = NewItem("Multi", 0, 0);
    auto toggle = AddControl<Skrimkit::skrimUIMultiStateToggleButton>(item.Get());
    auto states = managed::Array<GameObject>::New(3);
    for (int i = 0; i < 3; ++i)
        (*states)[i] = NewObject(("State" + std::to_string(i)).c_str());
    toggle->states = states;
    toggle->SetState();
    int changes = 0;
    toggle->OnStateToggle += managed::Delegate<void(Skrimkit::skrimUIMultiStateToggleButton*)>::Create(
        [&changes](Skrimkit::skrimUIMultiStateToggleButton*) { ++changes; });
    auto shown = [&] {
        std::string text;
        for (int i = 0; i < 3; ++i)
            text += (*states)[i]->get_activeSelf() ? '1' : '0';
        return text;
    };
    EXPECT_EQ(shown(), "100");
    struct Case
    {
        int32_t set, index, changes;
        const char* shown;
    };
    const Case cases[] = {{2, 2, 1, "001"}, {-5, 0, 2, "100"}, {0, 0, 2, "100"}, {3, 3, 3, "000"}, {9, 3, 3, "000"}};
    for (const Case& c : cases)
    {
        toggle->set_Index(c.set);
        EXPECT_EQ(toggle->get_Index(), c.index) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
        EXPECT_EQ(shown(), c.shown) << c.set;
    }
    toggle->set_Index(2);
    item->SimulateClick();
    EXPECT_EQ(toggle->get_Index(), 0);
    toggle->activateOnPress = true;
    Mouse(100, 100, true);
    EXPECT_EQ(toggle->get_Index(), 1);
    Mouse(100, 100, false);
    EXPECT_EQ(toggle->get_Index(), 1);
}

TEST_F(UIItemControlsTest, AMultiStateToggleWithoutStatesStaysAtZero)
{
    Ref<skrimUIItem> item = NewItem("Empty", 0, 0);
    auto toggle = AddControl<Skrimkit::skrimUIMultiStateToggleButton>(item.Get());
    toggle->states = managed::Array<GameObject>::New(0);
    int changes = 0;
    toggle->OnStateToggle += managed::Delegate<void(Skrimkit::skrimUIMultiStateToggleButton*)>::Create(
        [&changes](Skrimkit::skrimUIMultiStateToggleButton*) { ++changes; });
    toggle->ToggleState();
    EXPECT_EQ(toggle->get_Index(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(UIItemControlsTest, TheHoverItemAnnouncesEachChangeOnce)
{
    Ref<skrimUIItem> item = NewItem("Hover", 0, 0);
    item->isHoverEnabled = true;
    auto hover = AddControl<Skrimkit::skrimUIHoverItem>(item.Get());
    hover->overStateObject = NewObject("Over");
    hover->outStateObject = NewObject("Out");
    int changes = 0;
    hover->OnToggleHover += managed::Delegate<void(Skrimkit::skrimUIHoverItem*)>::Create(
        [&changes](Skrimkit::skrimUIHoverItem*) { ++changes; });
    Mouse(100, 100, false);
    Mouse(105, 100, false);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(hover->overStateObject->get_activeSelf());
    EXPECT_FALSE(hover->outStateObject->get_activeSelf());
    hover->set_IsOver(false);
    hover->set_IsOver(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(UIItemControlsTest, ADragFollowsThePointerAtTheObjectsOwnDepth)
{
    Ref<skrimUIItem> item = NewItem("Drag", 0, 0);
    item->get_transform()->set_position(Vector3(0, 0, 5));
    auto drag = AddControl<Skrimkit::skrimUIDragItem>(item.Get());
    Mouse(110, 100, true);
    EXPECT_TRUE(drag->isDragging);
    Mouse(150, 130, true);
    const Vector3 moved = item->get_transform()->get_position();
    EXPECT_NEAR(moved.x, 40.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(moved.z, 5.0f);
    Mouse(150, 130, false);
    EXPECT_FALSE(drag->isDragging);
    Mouse(10, 10, false);
    EXPECT_NEAR(item->get_transform()->get_position().x, 40.0f, 1e-3f);
}

TEST_F(UIItemControlsTest, ADragUnprojectsAtTheDistanceFromTheCamera)
{
    // A perspective camera makes the depth visible: at depth 15 the screen's edge lies 15·tan(30°) to the side.
    camera->set_orthographic(false);
    camera->set_fieldOfView(60.0f);
    Ref<skrimUIItem> item = NewItem("Deep", 0, 0);
    item->get_transform()->set_position(Vector3(0, 0, 5));
    auto drag = AddControl<Skrimkit::skrimUIDragItem>(item.Get());
    item->touch = Skrimkit::skrimUIInputTouch(0, 9999, OrvelEngine::Vector2(200, 100), {}, 0);
    const Vector3 at = drag->CalculateDragPosition();
    EXPECT_NEAR(at.x, 15.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_FLOAT_EQ(at.z, 5.0f);
}

TEST_F(UIItemControlsTest, ADragWithNoUICameraForItsLayerLeavesTheObjectWhereItIs)
{
    camera->set_cullingMask(1 << 0);
    Ref<skrimUIItem> item = NewItem("Elsewhere", 20, 0, nullptr, 4);
    auto drag = AddControl<Skrimkit::skrimUIDragItem>(item.Get());
    item->touch = Skrimkit::skrimUIInputTouch(0, 9999, OrvelEngine::Vector2(180, 180), {}, 0);
    drag->BeginDrag();
    drag->UpdateDragPosition();
    const Vector3 at = item->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 20.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_GE(log.Count("skrimUIManager: no UI camera draws the layer of Elsewhere"), 1u);
    drag->EndDrag();
}

TEST_F(UIItemControlsTest, ADragDisabledMidwayStopsAndMakesNoManagerToLeaveIt)
{
    Ref<skrimUIItem> item = NewItem("Drag", 0, 0);
    auto drag = AddControl<Skrimkit::skrimUIDragItem>(item.Get());
    Mouse(100, 100, true);
    ASSERT_TRUE(drag->isDragging);
    drag->set_enabled(false);
    EXPECT_FALSE(drag->isDragging);
    Mouse(150, 150, true);
    EXPECT_NEAR(item->get_transform()->get_position().x, 0.0f, 1e-3f);
    Mouse(150, 150, false);

    // With no manager left, disabling makes none.
    drag->set_enabled(true);
    drag->BeginDrag();
    OrvelEngine::Object::DestroyImmediate(Skrimkit::skrimUIManager::get_Instance()->get_gameObject().Get());
    drag->set_enabled(false);
    EXPECT_EQ(Skrimkit::skrimUIManager::get_ExistingInstance(), nullptr);
}

TEST_F(UIItemControlsTest, ALoneToggleStartsOnAndFlipsOnEachClickOrAtThePress)
{
    Ref<skrimUIItem> item = NewItem("Toggle", 0, 0);
    Ref<GameObject> owner = item->get_gameObject();
    owner->SetActive(false);
    auto toggle = owner->AddComponent<Skrimkit::skrimUIToggleButton>();
    toggle->uiItem = item;
    toggle->onStateGO = NewObject("On");
    toggle->offStateGO = NewObject("Off");
    owner->SetActive(true);
    toggle->Awake();
    EXPECT_TRUE(toggle->get_IsOn());
    EXPECT_TRUE(toggle->onStateGO->get_activeSelf());
    EXPECT_FALSE(toggle->offStateGO->get_activeSelf());
    item->SimulateClick();
    EXPECT_FALSE(toggle->get_IsOn());
    EXPECT_TRUE(toggle->offStateGO->get_activeSelf());
    item->SimulateClick();
    EXPECT_TRUE(toggle->get_IsOn());
    toggle->activeOnPress = true;
    Mouse(100, 100, true);
    EXPECT_FALSE(toggle->get_IsOn());
    Mouse(100, 100, false);
    EXPECT_FALSE(toggle->get_IsOn());
    int changes = 0;
    toggle->OnToggle += managed::Delegate<void(Skrimkit::skrimUIToggleButton*)>::Create(
        [&changes](Skrimkit::skrimUIToggleButton*) { ++changes; });
    toggle->set_IsOn(false);
    EXPECT_EQ(changes, 0);
}

class UIToggleGroupTest : public UIItemControlsTest
{
protected:
    void SetUp() override
    {
        UIItemControlsTest::SetUp();
        groupObject = NewObject("Group");
        groupObject->SetActive(false);
        group = groupObject->AddComponent<Skrimkit::skrimUIToggleButtonGroup>();
        auto members = managed::Array<Skrimkit::skrimUIToggleButton>::New(3);
        const char* names[] = {"M0", "M1", "M2"};
        for (int i = 0; i < 3; ++i)
        {
            items[i] = NewItem(names[i], -60.0f + 60.0f * float(i), 0);
            (*members)[i] = AddControl<Skrimkit::skrimUIToggleButton>(items[i].Get());
        }
        Ref<GameObject> receiver = NewObject("Receiver");
        receiver->AddComponent<skrimuitest::UIMessageReceiver>();
        group->toggleBtns = members;
        group->selectedIndex = 1;
        group->sendMessageTarget = receiver;
        group->changeMethodName = System::String::New("GroupChanged");
        group->OnChange += managed::Delegate<void(Skrimkit::skrimUIToggleButtonGroup*)>::Create(
            [](Skrimkit::skrimUIToggleButtonGroup* g) { Record().push_back("change " + std::to_string(g->get_SelectedIndex())); });
        Record().clear();
        groupObject->SetActive(true);
    }
    std::string OnStates()
    {
        std::string text;
        for (Ref<Skrimkit::skrimUIToggleButton> button : *group->toggleBtns)
            text += button->get_IsOn() ? '1' : '0';
        return text;
    }

    Ref<GameObject> groupObject;
    Ref<Skrimkit::skrimUIToggleButtonGroup> group;
    Ref<skrimUIItem> items[3];
};

TEST_F(UIToggleGroupTest, TheGroupStartsOnItsIndexAndAClickMovesTheChoiceWithOneAnnouncement)
{
    EXPECT_EQ(OnStates(), "010");
    EXPECT_EQ(Heard(), (Events{"change 1", "group message 1"}));
    items[1]->SimulateClick();
    EXPECT_EQ(OnStates(), "010");
    Mouse(160, 100, true);
    Mouse(160, 100, false);
    EXPECT_EQ(OnStates(), "001");
    EXPECT_EQ(group->get_SelectedIndex(), 2);
    const Events heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "change 2"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "group message 2"), 1);
}

TEST_F(UIToggleGroupTest, AnIndexOutsideTheGroupTurnsEveryMemberOff)
{
    Heard();
    group->set_SelectedIndex(5);
    EXPECT_EQ(OnStates(), "000");
    EXPECT_EQ(group->get_SelectedIndex(), -1);
    EXPECT_EQ(group->get_SelectedToggleButton(), nullptr);
    EXPECT_EQ(Heard(), (Events{"change -1", "group message -1"}));
}

class UIUpDownHoverTest : public UIItemControlsTest
{
protected:
    Ref<Skrimkit::skrimUIUpDownHoverButton> NewButton(bool sharedDownAndHover)
    {
        item = NewItem("Button", 0, 0);
        item->isHoverEnabled = true;
        Ref<GameObject> owner = item->get_gameObject();
        owner->SetActive(false);
        auto button = owner->AddComponent<Skrimkit::skrimUIUpDownHoverButton>();
        button->uiItem = item;
        button->upStateGO = NewObject("Up");
        button->downStateGO = NewObject("Down");
        button->hoverOverStateGO = sharedDownAndHover ? button->downStateGO : NewObject("Hover");
        button->OnToggleHover += managed::Delegate<void(Skrimkit::skrimUIUpDownHoverButton*)>::Create(
            [](Skrimkit::skrimUIUpDownHoverButton* b) { Record().push_back(b->get_IsPressedOrOver() ? "toggle on" : "toggle off"); });
        owner->SetActive(true);
        Heard();
        return button;
    }
    Events Toggles()
    {
        Events toggles;
        for (const std::string& line : Heard())
            if (line.rfind("toggle", 0) == 0)
                toggles.push_back(line);
        return toggles;
    }
    Ref<skrimUIItem> item;
};

TEST_F(UIUpDownHoverTest, HoverPressReleaseAndLeaveAnnounceOnlyAtHoverAndLeave)
{
    NewButton(false);
    Mouse(100, 100, false);
    EXPECT_EQ(Toggles(), (Events{"toggle on"}));
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Toggles(), Events{});
    Mouse(190, 190, false);
    EXPECT_EQ(Toggles(), (Events{"toggle off"}));
}

TEST_F(UIUpDownHoverTest, LeavingWhileHeldEndsThePressFirstThenTheHover)
{
    auto button = NewButton(false);
    Mouse(100, 100, false);
    Mouse(100, 100, true);
    Heard();
    Mouse(190, 190, true);
    EXPECT_EQ(Heard(), (Events{"Button up", "toggle off", "Button hover-out"}));
    EXPECT_TRUE(button->upStateGO->get_activeSelf());
}

TEST_F(UIUpDownHoverTest, ASharedDownAndHoverObjectStaysOnThroughBoth)
{
    auto button = NewButton(true);
    Ref<GameObject> shared = button->downStateGO;
    Mouse(100, 100, false);
    EXPECT_TRUE(shared->get_activeSelf());
    Mouse(100, 100, true);
    EXPECT_TRUE(shared->get_activeSelf());
    Mouse(100, 100, false);
    EXPECT_TRUE(shared->get_activeSelf());
    EXPECT_FALSE(button->upStateGO->get_activeSelf());
    Mouse(190, 190, false);
    EXPECT_FALSE(shared->get_activeSelf());
    EXPECT_TRUE(button->upStateGO->get_activeSelf());
}

TEST_F(UIUpDownHoverTest, SetHoverFromCodeFollowsItsRules)
{
    auto button = NewButton(false);
    button->isDown = true;
    button->SetHover(true);
    EXPECT_EQ(Toggles(), Events{});
    button->isDown = false;
    button->isHover = true;
    button->SetHover(true);
    EXPECT_EQ(Toggles(), (Events{"toggle on"}));
    button->isDown = true;
    button->SetHover(false);
    EXPECT_FALSE(button->isDown);
    EXPECT_FALSE(button->isHover);
    EXPECT_EQ(Toggles(), (Events{"toggle off"}));
}
} // namespace
