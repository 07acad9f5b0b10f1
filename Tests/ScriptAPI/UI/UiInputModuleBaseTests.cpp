// The input module base's shared steps: an axis's move direction, the hover update between two objects of one
// hierarchy, and the first hit whose object still exists.
#include <limits>

#include "Tests/ScriptAPI/UI/UiInputTestFixture.h"

namespace uiinputtest
{
namespace
{
using OrvelEngine::UI::UiInputModuleBase;
using OrvelEngine::UI::UiMoveDirection;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiRaycastResult;

using UiInputModuleBaseTest = UiInputTest;

TEST_F(UiInputModuleBaseTest, MoveDirectionsHonourTheDeadZoneAndCallTiesVertical)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x, y, deadZone;
        UiMoveDirection expected;
    } cases[] = {
        {0.5f, 0.3f, 0.6f, UiMoveDirection::None},   // 0.34 is inside 0.36
        {0.6f, 0.0f, 0.6f, UiMoveDirection::Right},
        {-0.7f, 0.7f, 0.6f, UiMoveDirection::Up},     // a diagonal reads vertical
        {0.0f, -1.0f, 0.6f, UiMoveDirection::Down},
        {-0.9f, 0.1f, 0.6f, UiMoveDirection::Left},
        {0.0f, 0.0f, 0.0f, UiMoveDirection::Down},
        {nan, 0.0f, 0.6f, UiMoveDirection::None},     // input from outside: not a Down
        {0.0f, nan, 0.0f, UiMoveDirection::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiInputModuleBase::MoveDirectionFromVector(c.x, c.y, c.deadZone), c.expected)
            << c.x << ", " << c.y << " in " << c.deadZone;
}

// Only objects below the common ancestor hear that the pointer left or entered; nearest first.
TEST_F(UiInputModuleBaseTest, HoverChangesReachOnlyTheObjectsBelowTheCommonAncestor)
{
    System();
    Ref<uitest::UiTestInputModule> module = Add<uitest::UiTestInputModule>(eventObject);
    Orvel::GameObject* panel = Recorded("P");
    Ref<OrvelEngine::GameObject> p = Script(panel);
    Ref<OrvelEngine::GameObject> a = Script(Recorded("A", panel));
    Ref<OrvelEngine::GameObject> b = Script(Recorded("B", panel));
    Ref<UiPointerEventData> pointer = managed::New<UiPointerEventData>(nullptr);
    struct Step
    {
        OrvelEngine::GameObject* target;
        Notes heard;
    } steps[] = {
        {a.Get(), {"A:enter", "P:enter"}},
        {b.Get(), {"A:exit", "B:enter"}},
        {p.Get(), {"B:exit"}},
        {a.Get(), {"A:enter"}},
        {a.Get(), {}},
        {nullptr, {"A:exit", "P:exit"}},
    };
    for (const Step& step : steps)
    {
        uitest::Notes().clear();
        module->UpdateHoverTarget(pointer.Get(), step.target);
        EXPECT_EQ(uitest::Notes(), step.heard);
        EXPECT_EQ(pointer->get_hoverTarget().Get(), step.target);
    }
    EXPECT_EQ(UiInputModuleBase::NearestCommonAncestor(a.Get(), b.Get()).Get(), p.Get());
    EXPECT_EQ(UiInputModuleBase::NearestCommonAncestor(a.Get(), nullptr).Get(), nullptr);
}

TEST_F(UiInputModuleBaseTest, TheFirstRaycastSkipsLeadingHitsOnDestroyedObjects)
{
    Orvel::GameObject* gone = NewGameObject("Gone", true);
    Ref<OrvelEngine::GameObject> goneObject = Script(gone);
    Ref<OrvelEngine::GameObject> kept = Script(NewGameObject("Kept", true));
    Ref<UiInputModuleBase::ResultList> results = managed::New<UiInputModuleBase::ResultList>();
    UiRaycastResult first{}, second{};
    first.set_hitObject(goneObject.Get());
    second.set_hitObject(kept.Get());
    second.distance = 4.0f;
    results->Add(first);
    results->Add(second);
    OrvelEngine::Object::DestroyImmediate(goneObject.Get());
    EXPECT_EQ(UiInputModuleBase::FindFirstRaycast(results.Get()).distance, 4.0f);
    results->RemoveAt(1);
    const UiRaycastResult none = UiInputModuleBase::FindFirstRaycast(results.Get());
    EXPECT_EQ(none.get_hitObject().Get(), nullptr);
    EXPECT_EQ(none.worldNormal, OrvelEngine::Vector3(0.0f, 0.0f, 0.0f));
}
// The required event system is missing: the enable fails with a null reference, and the module stays out of use.
TEST_F(UiInputModuleBaseTest, AModuleWithoutAnEventSystemFailsItsEnable)
{
    uitest::LoggedLines log;
    Ref<uitest::UiTestInputModule> module = Add<uitest::UiTestInputModule>(NewGameObject("Bare", true));
    EXPECT_EQ(log.Containing("Object reference not set to an instance of an object"), 1u);
    EXPECT_EQ(module->get_eventSystem().Get(), nullptr);
}
} // namespace
} // namespace uiinputtest
