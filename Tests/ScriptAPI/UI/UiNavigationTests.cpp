// Moves between selectables: the geometric search (nearest and straightest ahead of the control's edge, never
// beside it, passing over controls that cannot be used or navigated to, the first enabled of equal scores, along
// the control's own rotated axes), explicit neighbours, and the move handler selecting what it finds.
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "Tests/ScriptAPI/UI/UiControlTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiMoveDirection;
using OrvelEngine::UI::UiNavigation;
using OrvelEngine::UI::UiNavigationMode;
using OrvelEngine::UI::UiSelectable;

class UiNavigationTest : public uitest::UiControlTest
{
protected:
    Ref<UiSelectable> At(const char* name, float x, float y, UiNavigationMode mode = UiNavigationMode::Automatic)
    {
        return Control<UiSelectable>(canvas, name, x, y, 100.0f, 100.0f, mode);
    }
    void SetUp() override
    {
        UiControlTest::SetUp();
        canvas = uitest::OverlayCanvas();
    }
    Orvel::GameObject* canvas = nullptr;
};

TEST_F(UiNavigationTest, AGridPicksTheNearestStraightAheadAndMovesTheSelectionThere)
{
    Ref<OrvelEngine::UI::UiEventSystem> events = Events();
    Ref<UiSelectable> topLeft = At("Top Left", -150, 150);
    Ref<UiSelectable> topRight = At("Top Right", 150, 150);
    Ref<UiSelectable> bottomLeft = At("Bottom Left", -150, -150);
    Ref<UiSelectable> bottomRight = At("Bottom Right", 150, -150);
    EXPECT_EQ(topLeft->NeighbourRight().Get(), topRight.Get());
    EXPECT_EQ(topLeft->NeighbourDown().Get(), bottomLeft.Get());
    EXPECT_EQ(bottomRight->NeighbourLeft().Get(), bottomLeft.Get());
    EXPECT_EQ(bottomRight->NeighbourUp().Get(), topRight.Get());
    EXPECT_EQ(topLeft->NeighbourLeft().Get(), nullptr);

    Ref<OrvelEngine::GameObject> start = topLeft->get_gameObject();
    events->SetSelectedObject(start.Get());
    Ref<OrvelEngine::UI::UiAxisEventData> right = Move(UiMoveDirection::Right, events.Get());
    topLeft->HandleMove(right.Get());
    Ref<OrvelEngine::GameObject> selected = events->get_currentSelected();
    EXPECT_EQ(selected.Get(), topRight->get_gameObject().Get());
    // A move with no direction does nothing.
    Ref<OrvelEngine::UI::UiAxisEventData> none = Move(UiMoveDirection::None, events.Get());
    topRight->HandleMove(none.Get());
    selected = events->get_currentSelected();
    EXPECT_EQ(selected.Get(), topRight->get_gameObject().Get());
}

TEST_F(UiNavigationTest, ACandidateBesideTheEdgePointIsNeverChosen)
{
    Ref<UiSelectable> source = At("Source", 0, 0);
    At("Beside", 50, 150);  // its centre straight above the right edge's midpoint: dot 0
    EXPECT_EQ(source->NeighbourRight().Get(), nullptr);
}

TEST_F(UiNavigationTest, ControlsThatCannotBeUsedOrNavigatedToArePassedOverAndTheSelectionStays)
{
    Ref<OrvelEngine::UI::UiEventSystem> events = Events();
    Ref<UiSelectable> source = At("Source", -150, 0);
    Ref<UiSelectable> locked = At("Locked", 150, 0);
    locked->set_Interactable(false);
    At("Unreachable", 150, 150, UiNavigationMode::None);
    EXPECT_EQ(source->NeighbourRight().Get(), nullptr);
    Ref<OrvelEngine::GameObject> start = source->get_gameObject();
    events->SetSelectedObject(start.Get());
    Ref<OrvelEngine::UI::UiAxisEventData> right = Move(UiMoveDirection::Right, events.Get());
    source->HandleMove(right.Get());
    Ref<OrvelEngine::GameObject> selected = events->get_currentSelected();
    EXPECT_EQ(selected.Get(), start.Get());
}

TEST_F(UiNavigationTest, AnExplicitNeighbourIsReturnedAndSelectedThoughNotInteractable)
{
    Ref<OrvelEngine::UI::UiEventSystem> events = Events();
    Ref<UiSelectable> source = At("Source", 0, 0, UiNavigationMode::Explicit);
    Ref<UiSelectable> target = At("Target", -300, -100);
    target->set_Interactable(false);
    UiNavigation navigation = source->get_Navigation();
    navigation.neighbourUp = target;
    source->set_Navigation(navigation);
    EXPECT_EQ(source->NeighbourUp().Get(), target.Get());
    EXPECT_EQ(source->NeighbourDown().Get(), nullptr);  // left as none: no search either
    Ref<OrvelEngine::UI::UiAxisEventData> up = Move(UiMoveDirection::Up, events.Get());
    source->HandleMove(up.Get());
    Ref<OrvelEngine::GameObject> selected = events->get_currentSelected();
    EXPECT_EQ(selected.Get(), target->get_gameObject().Get());
}

TEST_F(UiNavigationTest, ARotatedControlSearchesAlongItsOwnAxesAndOneAxisModesSearchOnlyThatAxis)
{
    Ref<UiSelectable> source = At("Source", 0, 0);
    Ref<UiSelectable> above = At("Above", 0, 200);
    At("Right", 200, 0);
    Ref<OrvelEngine::Transform> turned = source->get_transform();
    turned->set_rotation(OrvelEngine::Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(source->NeighbourRight().Get(), above.Get());

    Ref<UiSelectable> vertical = At("Vertical", 0, -400, UiNavigationMode::Vertical);
    EXPECT_EQ(vertical->NeighbourRight().Get(), nullptr);
    EXPECT_NE(vertical->NeighbourUp().Get(), nullptr);
    Ref<UiSelectable> horizontal = At("Horizontal", -400, 0, UiNavigationMode::Horizontal);
    EXPECT_EQ(horizontal->NeighbourUp().Get(), nullptr);
    EXPECT_NE(horizontal->NeighbourRight().Get(), nullptr);
}

TEST_F(UiNavigationTest, OfEqualScoresTheControlEnabledFirstWins)
{
    Ref<UiSelectable> source = At("Source", 0, 0);
    Ref<UiSelectable> first = At("First", 200, 60);
    At("Second", 200, -60);
    EXPECT_EQ(source->NeighbourRight().Get(), first.Get());
}

TEST_F(UiNavigationTest, TheEdgePointLiesOnTheRectBorderInTheDirection)
{
    Orvel::GameObject* element = uitest::Drawable("Edge", canvas, 100, 50);
    Ref<OrvelEngine::RectTransform> rect = uitest::ElementRect(element);
    const OrvelEngine::Vector3 diagonal = UiSelectable::EdgePointInDirection(rect.Get(), OrvelEngine::Vector2(1, 1));
    EXPECT_FLOAT_EQ(diagonal.x, 50.0f);
    EXPECT_FLOAT_EQ(diagonal.y, 25.0f);
    const OrvelEngine::Vector3 left = UiSelectable::EdgePointInDirection(rect.Get(), OrvelEngine::Vector2(-0.5f, 0));
    EXPECT_FLOAT_EQ(left.x, -50.0f);
    EXPECT_FLOAT_EQ(left.y, 0.0f);
    const OrvelEngine::Vector3 none = UiSelectable::EdgePointInDirection(nullptr, OrvelEngine::Vector2(1, 0));
    EXPECT_FLOAT_EQ(none.x, 0.0f);
}
} // namespace
