// The item chain: a child item's presses, moves, releases and hovers reaching its parent as the parent's
// registerPressFromChildren asks; a click simulated on a disabled item; a disabled item pressed; the named
// messages with a required receiver; and handlers that destroy their item or the manager in the middle of a press.
#include <gtest/gtest.h>

#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"

namespace
{
using managed::Ref;
using Skrimkit::skrimUIInputTouch;
using Skrimkit::skrimUIItem;
using skrimuitest::Events;

class UIItemChainTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        NewCamera("Eye", 0);
        a = NewItem("A", 0, 0);
        b = NewItem("B", 0, 0, a.Get());
        b->get_transform()->set_position(OrvelEngine::Vector3(0, 0, 9));
    }
    static skrimUIInputTouch At(float x, float y) { return skrimUIInputTouch(0, 9999, OrvelEngine::Vector2(x, y), {}, 0); }

    Ref<skrimUIItem> a, b;
};

TEST_F(UIItemChainTest, AParentThatDoesNotTakeChildPressesOnlyHearsTheRelease)
{
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"B down", "B up", "B click", "B release", "A release"}));
}

TEST_F(UIItemChainTest, AParentTakingChildPressesGoesDownWithItAndClicksAfterIt)
{
    a->registerPressFromChildren = true;
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"B down", "A down", "B up", "B click", "B release", "A up", "A click", "A release"}));
}

TEST_F(UIItemChainTest, MovingFromAChildOntoItsParentEndsOnlyTheChildsPress)
{
    a->registerPressFromChildren = true;
    b->Press(At(100, 100));
    b->CurrentOverItem(a.Get());
    EXPECT_EQ(Heard(), (Events{"B down", "A down", "B up"}));
    EXPECT_TRUE(a->get_IsPressed());
    b->Release();
    EXPECT_EQ(Heard(), (Events{"B release", "A up", "A click", "A release"}));
}

TEST_F(UIItemChainTest, HoveringFromAChildOntoItsParentDoesNotHoverTheParentTwice)
{
    a->isHoverEnabled = true;
    b->isHoverEnabled = true;
    EXPECT_FALSE(b->HoverOver(nullptr));
    EXPECT_EQ(Heard(), (Events{"B hover-over", "A hover-over"}));
    const bool wasOver = a->HoverOver(b.Get());
    EXPECT_FALSE(wasOver);
    b->HoverOut(a.Get());
    EXPECT_EQ(Heard(), (Events{"B hover-out"}));
    EXPECT_TRUE(a->isHoverOver);
}

TEST_F(UIItemChainTest, ASimulatedClickOnADisabledItemFiresAllFourWithTheirMessages)
{
    Ref<OrvelEngine::GameObject> target = managed::New<OrvelEngine::GameObject>(System::String::New("Target"));
    target->AddComponent<skrimuitest::UIMessageReceiver>();
    b->messageTarget = target;
    b->downMethodName = System::String::New("Pressed");
    b->clickMethodName = System::String::New("Clicked");
    b->set_enabled(false);
    b->SimulateClick();
    EXPECT_EQ(Heard(), (Events{"B down", "B message Pressed", "B up", "B click", "B message Clicked", "B release"}));
    EXPECT_FALSE(b->get_IsPressed());
}

TEST_F(UIItemChainTest, ADisabledItemPressedStaysUpButItsParentIsStillAsked)
{
    a->registerPressFromChildren = true;
    b->set_enabled(false);
    EXPECT_TRUE(b->Press(At(100, 100)));
    EXPECT_FALSE(b->get_IsPressed());
    EXPECT_TRUE(a->get_IsPressed());
    EXPECT_EQ(Heard(), (Events{"A down"}));
    EXPECT_FALSE(a->Press(At(100, 100)));
}

TEST_F(UIItemChainTest, AMessageNoComponentReceivesIsTheEnginesErrorAndNothingMore)
{
    Ref<OrvelEngine::GameObject> target = managed::New<OrvelEngine::GameObject>(System::String::New("Deaf"));
    b->messageTarget = target;
    b->clickMethodName = System::String::New("NoSuchMethod");
    b->SimulateClick();
    EXPECT_EQ(Heard(), (Events{"B down", "B up", "B click", "B release"}));
    size_t errors = 0;
    for (const std::string& message : log.messages)
        errors += message == "SendMessage NoSuchMethod has no receiver!";
    EXPECT_EQ(errors, 1u);
}

TEST_F(UIItemChainTest, AHandlerDestroyingItsItemMidPressEndsThePressQuietly)
{
    Ref<OrvelEngine::GameObject> owner = b->get_gameObject();
    b->OnDownItem += managed::Delegate<void(skrimUIItem*)>::Create(
        [owner](skrimUIItem*) { OrvelEngine::Object::DestroyImmediate(owner.Get()); });
    Mouse(100, 100, true);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"B down"}));
    EXPECT_EQ(Manager()->get_PressedItem(), nullptr);
}

TEST_F(UIItemChainTest, AHandlerDestroyingTheManagerMidPressLeavesTheFrameSafe)
{
    b->OnDown += managed::Delegate<void()>::Create(
        [] { OrvelEngine::Object::DestroyImmediate(Skrimkit::skrimUIManager::get_Instance()->get_gameObject().Get()); });
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    Events heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "B down");
}

TEST_F(UIItemChainTest, AnItemDestroyedUnderAFingerLeavesTheMultiTouchPressList)
{
    Ref<Skrimkit::skrimUIManager> manager = Manager();
    manager->set_UseMultiTouch(true);
    host::HostTouch* finger = Finger(100, 100);
    TouchFrame({finger});
    EXPECT_EQ(manager->pressedItems->get_Count(), 1);
    OrvelEngine::Object::DestroyImmediate(b->get_gameObject().Get());
    TouchFrame();
    EXPECT_EQ(manager->pressedItems->get_Count(), 0);
    Lift(finger);
    TouchFrame({finger});
    EXPECT_EQ(Heard(), (Events{"B down"}));
}
} // namespace
