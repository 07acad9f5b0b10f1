// The event system on the real frame: which system is current, which module runs and when it changes, the
// selection and its guard, and the order of the hits of all raycasters.
#include <cmath>
#include <limits>

#include "Runtime/Rendering/Camera.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/UI/UiPhysicsRaycaster.h"
#include "Tests/ScriptAPI/UI/UiInputTestFixture.h"

namespace uiinputtest
{
namespace
{
using OrvelEngine::UI::UiEventSystem;
using OrvelEngine::UI::UiRaycastResult;
using uitest::UiTestInputModule;

class UiEventSystemTest : public UiInputTest
{
protected:
    Ref<UiTestInputModule> Module(const char* label, bool wants, bool supported = true)
    {
        Ref<UiTestInputModule> module = Add<UiTestInputModule>(eventObject);
        module->m_Label = System::String::New(label);
        module->m_Wants = wants;
        module->m_Supported = supported;
        return module;
    }
};

TEST_F(UiEventSystemTest, TheFirstSystemRunsASecondIdlesAndDisablingTheFirstLeavesNone)
{
    Ref<UiEventSystem> first = System("First");
    Module("A", true);
    Ref<UiEventSystem> second = System("Second");
    Module("B", true);
    EXPECT_EQ(UiEventSystem::get_Current().Get(), first.Get());
    EXPECT_EQ(Frame(), (Notes{"A:activate"}));
    EXPECT_EQ(Frame(), (Notes{"A:process"}));
    uitest::Notes().clear();
    first->set_enabled(false);
    EXPECT_EQ(uitest::Notes(), (Notes{"A:deactivate"}));
    EXPECT_EQ(UiEventSystem::get_Current().Get(), nullptr);
    EXPECT_EQ(Frame(), Notes{});
    second->set_enabled(false);
    second->set_enabled(true);
    EXPECT_EQ(UiEventSystem::get_Current().Get(), second.Get());
    EXPECT_EQ(Frame(), (Notes{"B:activate"}));
}

// The old module goes first; the new one is current at once and processes from the next frame.
TEST_F(UiEventSystemTest, AModuleWantingActivationTakesOverAndProcessesFromTheNextFrame)
{
    Ref<UiEventSystem> system = System();
    Ref<UiTestInputModule> old = Module("Old", true);
    Ref<UiTestInputModule> fresh = Module("New", false);
    Frame();
    EXPECT_EQ(Frame(), (Notes{"Old:process"}));
    old->m_Wants = false;
    fresh->m_Wants = true;
    EXPECT_EQ(Frame(), (Notes{"Old:deactivate", "New:activate"}));
    EXPECT_EQ(system->get_activeModule().Get(), fresh.Get());
    EXPECT_EQ(Frame(), (Notes{"New:process"}));
}

TEST_F(UiEventSystemTest, WithNoneWantingTheFirstSupportedIsActivatedAndNotProcessedThatFrame)
{
    System();
    Module("Unsupported", true, false);
    Ref<UiTestInputModule> idle = Module("Idle", false);
    idle->m_NoteTicks = true;
    EXPECT_EQ(Frame(), (Notes{"Idle:tick", "Idle:activate"}));
    EXPECT_EQ(Frame(), (Notes{"Idle:tick", "Idle:process"}));
}

TEST_F(UiEventSystemTest, SelectingChangesOnlyOnChangeAndRefusesSelectingFromAHandler)
{
    Ref<UiEventSystem> system = System();
    Ref<OrvelEngine::GameObject> a = Script(Recorded("A"));
    Ref<OrvelEngine::GameObject> b = Script(Recorded("B"));
    system->SetSelectedObject(a.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"A:select"}));
    uitest::Notes().clear();
    system->SetSelectedObject(a.Get());
    EXPECT_EQ(uitest::Notes(), Notes{});

    uitest::UiTestEventRecorder::s_Hook = [&](uitest::UiTestEventRecorder*, const std::string& kind, auto*) {
        if (kind == "select")
            system->SetSelectedObject(a.Get());
    };
    uitest::LoggedLines log;
    system->SetSelectedObject(b.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"A:deselect", "B:select"}));
    EXPECT_EQ(system->get_currentSelected().Get(), b.Get());
    EXPECT_EQ(log.Containing("Cannot select A: a selection change is already in progress."), 1u);
    EXPECT_FALSE(system->get_selectionInProgress());

    // A throwing handler is logged by the dispatcher and leaves no guard behind.
    uitest::UiTestEventRecorder::s_Hook = [&](uitest::UiTestEventRecorder*, const std::string& kind, auto*) {
        if (kind == "select")
            managed::RaiseWithMessage(System::InvalidOperationException::Class(), "select failed");
    };
    system->SetSelectedObject(a.Get());
    EXPECT_EQ(system->get_currentSelected().Get(), a.Get());
    EXPECT_FALSE(system->get_selectionInProgress());
    EXPECT_EQ(log.Containing("select failed"), 1u);
}

// Per-hit keys of one raycaster: layer, order and depth greater first, then distance and index smaller first.
TEST_F(UiEventSystemTest, ResultsOfOneRaycasterSortByLayerOrderDepthThenDistanceAndIndex)
{
    Canvas();
    Ref<OrvelEngine::UI::UiGraphicRaycaster> raycaster = canvasRaycaster;
    auto hit = [&](int32_t layer, int32_t order, int32_t depth, float distance, float index) {
        UiRaycastResult result{};
        result.raycaster = raycaster;
        result.sortingLayer = layer;
        result.sortingOrder = order;
        result.depth = depth;
        result.distance = distance;
        result.index = index;
        return result;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        UiRaycastResult first, second;
    } cases[] = {
        {"higher layer", hit(2, 0, 0, 9, 9), hit(1, 5, 5, 0, 0)},
        {"higher order", hit(0, 3, 0, 9, 9), hit(0, 2, 5, 0, 0)},
        {"deeper", hit(0, 0, 4, 9, 9), hit(0, 0, 3, 0, 0)},
        {"nearer", hit(0, 0, 0, 1, 9), hit(0, 0, 0, 2, 0)},
        {"a NaN distance first", hit(0, 0, 0, nan, 9), hit(0, 0, 0, 0, 0)},
        {"lower index", hit(0, 0, 0, 1, 0), hit(0, 0, 0, 1, 1)},
    };
    for (const Case& c : cases)
    {
        EXPECT_LT(UiEventSystem::CompareRaycastResults(c.first, c.second), 0) << c.what;
        EXPECT_GT(UiEventSystem::CompareRaycastResults(c.second, c.first), 0) << c.what;
    }
    EXPECT_EQ(UiEventSystem::CompareRaycastResults(hit(0, 0, 0, 1, 1), hit(0, 0, 0, 1, 1)), 0);
}

// Across raycasters the camera's depth leads, then the raycasters' priorities, before any per-hit key.
TEST_F(UiEventSystemTest, ResultsOfDifferentRaycastersSortByCameraDepthThenPriority)
{
    auto cameraRaycaster = [&](const char* name, float depth) {
        Orvel::GameObject* eye = NewGameObject(name, true);
        Ref<OrvelEngine::GameObject> go = Script(eye);
        Ref<OrvelEngine::Camera> camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_depth(depth);
        return Add<OrvelEngine::UI::UiPhysicsRaycaster>(eye);
    };
    Ref<OrvelEngine::UI::UiPhysicsRaycaster> front = cameraRaycaster("Front", 2.0f);
    Ref<OrvelEngine::UI::UiPhysicsRaycaster> back = cameraRaycaster("Back", 1.0f);
    Canvas();
    Ref<OrvelEngine::UI::UiGraphicRaycaster> overlay = canvasRaycaster;
    UiRaycastResult a{}, b{}, c{};
    a.raycaster = front;
    a.distance = 5.0f;
    b.raycaster = back;
    b.sortingLayer = 3;
    b.distance = 1.0f;
    c.raycaster = overlay;  // no camera: its canvas's sorting order 0 beats the physics raycasters' smallest value
    c.distance = 9.0f;
    EXPECT_LT(UiEventSystem::CompareRaycastResults(a, b), 0);
    EXPECT_LT(UiEventSystem::CompareRaycastResults(c, b), 0);
    EXPECT_GT(UiEventSystem::CompareRaycastResults(b, c), 0);
}

TEST_F(UiEventSystemTest, ADisabledRaycasterContributesNothing)
{
    Ref<UiEventSystem> system = System();
    ImageAt("A", 100.0f, 100.0f);
    Ref<OrvelEngine::UI::UiGraphicRaycaster> raycaster = canvasRaycaster;
    uitest::DrawFrame(Canvas());
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = managed::New<OrvelEngine::UI::UiPointerEventData>(system.Get());
    pointer->set_position(OrvelEngine::Vector2(100.0f, 100.0f));
    Ref<UiEventSystem::ResultList> results = managed::New<UiEventSystem::ResultList>();
    system->RaycastAllRaycasters(pointer.Get(), results.Get());
    ASSERT_EQ(results->get_Count(), 1);
    EXPECT_EQ(results->get_Item(0).get_hitObject()->get_name()->ToUtf8(), "A");
    raycaster->set_enabled(false);
    system->RaycastAllRaycasters(pointer.Get(), results.Get());
    EXPECT_EQ(results->get_Count(), 0);
    EXPECT_FALSE(system->IsPointerOverObject());
}
} // namespace
} // namespace uiinputtest
