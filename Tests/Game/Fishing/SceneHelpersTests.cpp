// The guided play's scene operations over the bullet tests' table: step files read from resources and played one
// step per call, the layer routine over two frames, pausing every fish, marking a fish for the guide, placing a
// marker, and the gun upgrade badge by level and balance.
#include <memory>
#include <string>
#include <vector>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Tests/Game/Fishing/TextResourcesScope.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;
using System::String;

class SceneHelpersTest : public BulletTest
{
protected:
    void SetUp() override
    {
        BulletTest::SetUp();
        resources = std::make_unique<TextResourcesScope>();
        guide = NewObject("Guide")->AddComponent<TutorialGuide>();
        guide->lockPointer = NewObject("LockPointer", false);
        guide->thirdPointer = NewObject("ThirdPointer");
        helpers = SceneHelpers::get_Instance();
    }
    void TearDown() override
    {
        helpers->lines = nullptr;
        helpers->steps->Clear();
        helpers->stepIndex = 0;
        helpers = nullptr;
        guide = nullptr;
        TutorialGuide::Instance = nullptr;
        FishingSceneController::Instance = nullptr;
        resources.reset();
        BulletTest::TearDown();
    }

    void StepFile(const std::string& name, const std::string& text) { resources->Add(name, text); }
    void Start(const char* name) { helpers->StartSequence(String::New(name).Borrow()); }
    std::string ShownTarget() { return guide->shownStepTarget == nullptr ? "" : guide->shownStepTarget->ToUtf8(); }

    std::unique_ptr<TextResourcesScope> resources;
    Ref<TutorialGuide> guide;
    Ref<SceneHelpers> helpers;
};

TEST_F(SceneHelpersTest, AStepFileIsParsedLineByLineAndItsBadLinesRaise)
{
    EXPECT_EQ(SceneHelpers::SplitLines("a\r\n\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SceneHelpers::SplitLines("\n\r\n\n").empty());
    Ref<SequenceStep> step = SceneHelpers::ParseStep("3,UI Root/Menu,any text,7");
    EXPECT_EQ(step->StepId, 3);
    EXPECT_EQ(step->StepValue, 7);
    EXPECT_EQ(step->Target->ToUtf8(), "UI Root/Menu");
    EXPECT_EQ(step->TargetCopy->ToUtf8(), "UI Root/Menu");
    struct Bad
    {
        const char* line;
        const char* exception;
    };
    for (const Bad& bad : {Bad{"1,target,note", "IndexOutOfRangeException"}, Bad{"x,target,note,2", "FormatException"},
                           Bad{"1,target,note,", "FormatException"}})
    {
        try
        {
            SceneHelpers::ParseStep(bad.line);
            ADD_FAILURE() << bad.line;
        }
        catch (const managed::ManagedException& e)
        {
            EXPECT_NE(std::string(e.what()).find(bad.exception), std::string::npos) << bad.line << ": " << e.what();
        }
    }
}

TEST_F(SceneHelpersTest, ASequenceRunsOneStepPerCallAndTheNextSequenceReplacesIt)
{
    StepFile("guide_a", "1,first,a,0\n2,second,b,0\n3,third,c,6\n");
    StepFile("guide_b", "7,other,x,0\r\n8,later,y,0\r\n");
    Start("guide_a");
    EXPECT_EQ(helpers->get_StepIndex(), 1);
    EXPECT_EQ(ShownTarget(), "first");
    EXPECT_EQ(guide->shownStepMode, 1);
    helpers->NextStep();
    EXPECT_EQ(ShownTarget(), "second");
    helpers->NextStep();
    EXPECT_EQ(ShownTarget(), "third");
    EXPECT_EQ(guide->stepsShown, 3);
    helpers->NextStep();
    EXPECT_EQ(guide->stepsShown, 3) << "a finished sequence runs nothing more";
    EXPECT_EQ(helpers->get_StepIndex(), 3);

    Start("guide_b");
    EXPECT_EQ(ShownTarget(), "other");
    EXPECT_EQ(helpers->get_Steps()->get_Count(), 2);
    helpers->NextStep();
    EXPECT_EQ(ShownTarget(), "later");
    EXPECT_EQ(guide->stepsShown, 5);
}

TEST_F(SceneHelpersTest, OnlySeparatorsRunNothingAndABadOrMissingFileRaisesKeepingTheStepsBeforeIt)
{
    StepFile("guide_empty", "\n\r\n\n");
    Start("guide_empty");
    EXPECT_EQ(guide->stepsShown, 0);
    EXPECT_EQ(helpers->get_Steps()->get_Count(), 0);
    helpers->NextStep();
    EXPECT_EQ(guide->stepsShown, 0);

    StepFile("guide_bad", "1,first,a,0\n2,second,b\n3,third,c,0\n");
    EXPECT_THROW(Start("guide_bad"), managed::ManagedException);
    EXPECT_EQ(helpers->get_Steps()->get_Count(), 1);
    EXPECT_EQ(guide->stepsShown, 0);
    // The step counter compares with the file's three lines: past the one step read, the list refuses the index.
    helpers->NextStep();
    EXPECT_EQ(ShownTarget(), "first");
    EXPECT_THROW(helpers->NextStep(), managed::ManagedException);

    EXPECT_THROW(Start("guide_missing"), managed::ManagedException);
}

TEST_F(SceneHelpersTest, TheLayerRoutineMovesTheTargetAndItsChildrenInTheSecondFrameOnly)
{
    // The layers as the boot bundle's tag manager names them.
    Orvel::TagManager::ResetToBuiltins();
    Orvel::TagManager::RegisterLayer(9, "FishHighlight");
    const int32_t layer = OrvelEngine::LayerMask::NameToLayer(String::New("FishHighlight").Borrow());
    ASSERT_EQ(layer, 9);
    Ref<OrvelEngine::GameObject> target = NewObject("Target");
    Ref<OrvelEngine::GameObject> child = NewObject("Child");
    child->get_transform()->set_parent(target->get_transform().Get());
    Ref<OrvelEngine::GameObject> grandchild = NewObject("Grandchild");
    grandchild->get_transform()->set_parent(child->get_transform().Get());
    Ref<OrvelEngine::GameObject> runner = NewObject("Runner");
    Ref<TutorialGuide> host = guide;
    host->StartCoroutine(helpers->CreateRoutine(target->get_transform(), true));
    EXPECT_EQ(target->get_layer(), 0);
    RunFrame(0.02);
    EXPECT_EQ(target->get_layer(), layer);
    EXPECT_EQ(child->get_layer(), layer);
    EXPECT_EQ(grandchild->get_layer(), 0);
    host->StartCoroutine(helpers->CreateRoutine(target->get_transform(), false));
    RunFrame(0.02);
    EXPECT_EQ(target->get_layer(), 0);
    EXPECT_EQ(child->get_layer(), 0);
    Orvel::TagManager::ResetToBuiltins();
}

TEST_F(SceneHelpersTest, PausingEveryFishPausesTheirMoversAndAnEmptyTableDoesNothing)
{
    helpers->PauseAllFish(false);
    Ref<Fish> one = AddFish(1, 3, 0.0f, 0.0f);
    Ref<Fish> two = AddFish(2, 3, 5.0f, 0.0f);
    for (Ref<Fish> fish : {one, two})
        fish->Mover = fish->get_gameObject()->AddComponent<WaypointKit::hoMove>();
    helpers->PauseAllFish(false);
    for (Ref<Fish> fish : {one, two})
        EXPECT_TRUE(fish->Mover->waiting);
    helpers->PauseAllFish(true);
    for (Ref<Fish> fish : {one, two})
        EXPECT_FALSE(fish->Mover->waiting);
}

TEST_F(SceneHelpersTest, MarkingAFishPutsTheGuidesPointersOnItThroughBothCameras)
{
    Ref<OrvelEngine::Camera> scene = NewObject("SceneCamera")->AddComponent<OrvelEngine::Camera>();
    scene->get_transform()->set_position(Vector3(0.0f, 100.0f, 0.0f));
    scene->get_transform()->set_eulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    scene->set_orthographic(true);
    scene->set_orthographicSize(30.0f);
    Ref<OrvelEngine::Camera> seat = NewObject("SeatCamera")->AddComponent<OrvelEngine::Camera>();
    seat->get_transform()->set_position(Vector3(0.0f, 0.0f, 1000.0f));
    seat->set_orthographic(true);
    seat->set_orthographicSize(1.0f);
    CannonController::Instance->SceneCamera = scene;
    CannonController::Instance->SeatCamera = seat;
    AddFish(5, 3, 0.0f, 0.0f);

    EXPECT_THROW(helpers->MarkFish(6), managed::ManagedException);
    EXPECT_FALSE(guide->lockPointer->get_activeSelf()) << "an unknown fish moves nothing";

    helpers->MarkFish(5);
    const Vector3 expected = seat->ScreenToWorldPoint(Vector3(scene->WorldToScreenPoint(Vector3(0.0f, 0.0f, 0.0f)).x,
                                                              scene->WorldToScreenPoint(Vector3(0.0f, 0.0f, 0.0f)).y, 0.0f));
    const Vector3 at = guide->lockPointer->get_transform()->get_position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(guide->thirdPointer->get_transform()->get_position().x, expected.x, 1e-3f);
    EXPECT_TRUE(guide->lockPointer->get_activeSelf());
    EXPECT_FALSE(guide->thirdPointer->get_activeSelf());
}

TEST_F(SceneHelpersTest, AMarkerGoesToTheTargetsColliderAndStaysPutWithoutATarget)
{
    Ref<Fish> fish = AddFish(5, 3, 4.0f, -6.0f);
    Ref<OrvelEngine::GameObject> marker = NewObject("Marker", false);
    marker->get_transform()->set_position(Vector3(1.0f, 1.0f, 1.0f));
    helpers->PlaceMarker(nullptr, marker.Get());
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_FLOAT_EQ(marker->get_transform()->get_position().x, 1.0f);
    helpers->PlaceMarker(fish->get_gameObject().Get(), marker.Get());
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_NEAR(marker->get_transform()->get_position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(marker->get_transform()->get_position().z, -6.0f, 1e-4f);
}

TEST_F(SceneHelpersTest, TheUpgradeBadgeShowsWhileTheNextLevelIsAffordable)
{
    Ref<FishingSceneController> scene = managed::New<FishingSceneController>();
    FishingSceneController::Instance = scene;
    scene->upgradeBadge = NewObject("Badge", false);
    scene->upgradeTip = NewObject("Tip", false);
    Ref<GameState> state = GameState::get_Instance();
    Ref<PlayerData> me = managed::New<PlayerData>();
    state->MyPlayer = managed::New<PlayerInfo>(me, managed::Array<int32_t>::New(4).Borrow());
    state->set_SelectedGunId(1);
    using LevelRows = System::Collections::Generic::Dictionary<int32_t, GunLevelRow>;
    Ref<LevelRows> levels = managed::New<LevelRows>();
    // The level lookup reads the row after the index it is given.
    for (int32_t id = 1; id <= 12; ++id)
    {
        Ref<GunLevelRow> row = managed::New<GunLevelRow>();
        row->upgradeCost = 500;
        levels->Add(id, row);
    }
    ConfigData::get_Instance()->TableCache->set_Item(String::New("#gun_levels").Borrow(), levels.Get());
    state->set_UpgradeHintState(0);
    struct Case
    {
        int32_t base;
        uint8_t level;
        int32_t balance;
        bool shown;
    };
    for (const Case& c : {Case{7, 2, 500, true}, Case{7, 2, 499, false}, Case{8, 2, 100000, false}, Case{0, 9, 500, true}})
    {
        SCOPED_TRACE(std::to_string(c.base) + " + " + std::to_string(c.level) + ", " + std::to_string(c.balance));
        (*ConfigData::get_Instance()->GetGunConfig(1)).levelBase = c.base;
        state->get_GunStates()->set_Item(1, managed::New<GunState>(1, c.level));
        state->MyPlayer->Currency2 = c.balance;
        scene->upgradeBadge->SetActive(!c.shown);
        SceneHelpers::RefreshGunUpgradeButton();
        EXPECT_EQ(scene->upgradeBadge->get_activeSelf(), c.shown);
    }
    EXPECT_EQ(state->get_UpgradeHintState(), 2);
    EXPECT_TRUE(scene->upgradeTip->get_activeSelf()) << "the tip is shown once";

    state->set_SceneState(2);
    scene->upgradeBadge->SetActive(true);
    SceneHelpers::RefreshGunUpgradeButton();
    EXPECT_TRUE(scene->upgradeBadge->get_activeSelf()) << "only at the fishing table";
    ConfigData::get_Instance()->TableCache->Remove(String::New("#gun_levels").Borrow());
    state->get_GunStates()->Remove(1);
}
} // namespace
} // namespace bullettest
