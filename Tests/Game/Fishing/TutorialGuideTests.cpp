// The tutorial room's guide over a small room: its objects bound at start, steps found late and lifted, one-shot
// clicks, the mask never lowered, the final hint's listeners, and the fish its pointer is put on.
#include <memory>
#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Tests/Game/Fishing/TextResourcesScope.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

constexpr int32_t kGuideTestHighlight = 8;
constexpr int32_t kGuideTestFishHighlight = 10;
constexpr int32_t kGuideTestUI = 5;

class TutorialGuideTest : public BulletTest
{
protected:
    void SetUp() override
    {
        BulletTest::SetUp();
        Orvel::TagManager::ResetToBuiltins();
        Orvel::TagManager::RegisterLayer(kGuideTestHighlight, "Highlight");
        Orvel::TagManager::RegisterLayer(kGuideTestFishHighlight, "FishHighlight");
        resources = std::make_unique<TextResourcesScope>();
        GameState::get_Instance()->SceneState = 4;
        sampletables::Load();

        // The room as the tutorial level lays it out: the HUD with the room scene controller (not started here),
        // the guide root with the mask and the guide's own objects, and the guide beside them.
        uiRoot = NewObject("UI Root");
        Ref<GameObject> hud = Child(uiRoot, "Hud", false);
        room = hud->AddComponent<RoomSceneController>();
        RoomSceneController::Instance = room;
        Ref<GameObject> root = Child(uiRoot, "TutorialGuideRoot", false);
        mask = Child(root, "GuideMask");
        mask->set_layer(0);
        maskSprite = mask->AddComponent<PexaSprite>();
        maskSprite->set_color(OrvelEngine::Color(0.1f, 0.1f, 0.2f, 0.6f));
        for (const char* label : {"Bubble/Label", "HintBox/Label"})
            Path(root, label)->AddComponent<UILabel>();
        for (const char* name : {"HintBox/Close", "TargetPointer", "LockPointer", "ThirdPointer", "FinalPanel/Ribbon",
                                 "FinalPanel/Finish", "EndDecoration", "EndMarker"})
            Path(root, name);
        for (const char* name : {"GuideFirstPanel", "GuideControls", "GuideSwitch", "GuideFifthPanel", "GuidePlate",
                                 "GuideGunStrip", "GuideCannons", "GuideStats", "GuideDecoration", "GuideArrow"})
            Path(hud, name);
        Path(hud, "GuidePlateFrame/Label")->AddComponent<UILabel>();
        guide = Child(uiRoot, "TutorialGuide")->AddComponent<TutorialGuide>();
        RunFrame(0.02);
    }
    void TearDown() override
    {
        Ref<SceneHelpers> helpers = SceneHelpers::get_Instance();
        helpers->lines = nullptr;
        helpers->steps->Clear();
        helpers->stepIndex = 0;
        guide = nullptr;
        TutorialGuide::Instance = nullptr;
        RoomSceneController::Instance = nullptr;
        UICamera::eventCamera = nullptr;
        resources.reset();
        Orvel::TagManager::ResetToBuiltins();
        sampletables::Unload();
        BulletTest::TearDown();
    }

    Ref<GameObject> Child(GameObject* parent, const char* name, bool active = true)
    {
        Ref<GameObject> child = NewObject(name, active);
        child->get_transform()->set_parent(parent->get_transform().Get());
        child->set_layer(kGuideTestUI);
        return child;
    }
    // The object at the path under the parent, made with every missing object on the way.
    Ref<GameObject> Path(GameObject* parent, const std::string& path)
    {
        Ref<GameObject> at(parent);
        size_t start = 0;
        while (start <= path.size())
        {
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            Ref<OrvelEngine::Transform> found = at->get_transform()->Find(System::String::New(name).Borrow());
            at = found != nullptr ? found->get_gameObject() : Child(at.Get(), name.c_str());
            start = slash + 1;
        }
        return at;
    }
    // The guide's step script with these lines.
    void Steps(const std::string& text) { resources->Add(TutorialGuide::kStepScript, text); }
    static void Click(GameObject* target) { PexaEventSink::For(target)->OnClick(); }
    static int32_t Listeners(GameObject* target)
    {
        Ref<PexaEventSink::Handler> handlers = PexaEventSink::For(target)->onClick;
        return handlers == nullptr ? 0 : handlers->InvocationCount();
    }
    int32_t StepIndex() { return SceneHelpers::get_Instance()->get_StepIndex(); }

    std::unique_ptr<TextResourcesScope> resources;
    Ref<GameObject> uiRoot;
    Ref<GameObject> mask;
    Ref<PexaSprite> maskSprite;
    Ref<RoomSceneController> room;
    Ref<TutorialGuide> guide;
};

TEST_F(TutorialGuideTest, StartBindsTheRoomAndAStepWhoseObjectComesLaterIsFoundByTheRetryAndLifted)
{
    EXPECT_TRUE(guide->guideRoot->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(guide->finalPanel->get_activeSelf());
    EXPECT_FALSE(guide->hintBox->get_activeSelf());
    EXPECT_TRUE(guide->hintsEnabled);
    ASSERT_NE(guide->plateLabel, nullptr);
    ASSERT_NE(guide->statsObject, nullptr);
    EXPECT_EQ(Listeners(mask.Get()), 1) << "the start click alone";

    Steps("1,LateStep,shown when it exists,0\n2,Other,next,0\n");
    Click(mask.Get());
    EXPECT_FALSE(guide->bubble->get_activeSelf());
    EXPECT_TRUE(guide->firstPanel->get_activeSelf());
    EXPECT_EQ(StepIndex(), 1);
    EXPECT_EQ(Listeners(mask.Get()), 0) << "the start click is one-shot";
    for (int i = 0; i < 5; ++i)
        RunFrame(0.05);
    Ref<GameObject> late = Child(uiRoot, "LateStep");
    Ref<GameObject> lateChild = Child(late, "Caption");
    for (int i = 0; i < 3; ++i)
        RunFrame(0.05);
    EXPECT_EQ(late->get_layer(), kGuideTestHighlight) << "found under the UI root on a retry, lifted";
    EXPECT_EQ(lateChild->get_layer(), kGuideTestHighlight);
    EXPECT_EQ(Listeners(late.Get()), 1);
}

TEST_F(TutorialGuideTest, AStepObjectClickedTwiceAdvancesOnceAndAStepClickOnTheMaskNeverLowersIt)
{
    Ref<GameObject> first = Path(uiRoot, "Hud/GuideFirstPanel/GuideTarget");
    Ref<GameObject> second = Path(uiRoot, "Hud/SecondStep");
    Steps("1,GuideFirstPanel/GuideTarget,the first,0\n2,SecondStep,the second,0\n3,Third,the third,0\n");
    Click(mask.Get());
    RunFrame(0.05);
    ASSERT_EQ(first->get_layer(), kGuideTestHighlight);
    // The first special name at step 1: the mask takes the step click and the target pick too.
    EXPECT_EQ(Listeners(mask.Get()), 2);
    Click(first.Get());
    Click(first.Get());
    EXPECT_EQ(StepIndex(), 2) << "the first click took the listener off";
    RunFrame(0.05);
    EXPECT_EQ(first->get_layer(), kGuideTestUI) << "lowered";
    EXPECT_EQ(second->get_layer(), kGuideTestHighlight);

    Click(mask.Get());
    RunFrame(0.05);
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_EQ(mask->get_layer(), 0) << "the mask keeps its layer";
    EXPECT_FALSE(guide->firstPanel->get_activeSelf()) << "the pick hid the first panel";
    EXPECT_EQ(Listeners(mask.Get()), 0);
}

TEST_F(TutorialGuideTest, EachHitAddsOneFinalListenerAndEachOfTheirRunsTakesOneOff)
{
    SceneHelpers::get_Instance()->set_StepIndex(6);
    guide->OnTutorialHit();
    EXPECT_LT(maskSprite->get_color().a, 0.02f) << "nearly invisible, still catching clicks";
    EXPECT_FALSE(guide->thirdPointer->get_activeSelf());
    guide->OnTutorialHit();
    for (int i = 0; i < 40; ++i)
        RunFrame(0.05);
    EXPECT_NEAR(maskSprite->get_color().a, 0.6f, 1e-4f) << "shown again in its own colour";
    EXPECT_TRUE(guide->bubble->get_activeSelf());
    EXPECT_EQ(Listeners(mask.Get()), 3) << "the start click and two final hints";
    mask->GetComponent<PexaEventSink>()->onClick = PexaEventSink::Handler::Remove(
        PexaEventSink::For(mask.Get())->onClick.Get(),
        PexaEventSink::Handler::Create<&TutorialGuide::OnStartClick>(guide.Get()).Get());
    // One click runs both listeners of the list it found, and each takes itself off.
    Click(mask.Get());
    EXPECT_TRUE(guide->finalPanel->get_activeSelf());
    EXPECT_FALSE(guide->bubble->get_activeSelf());
    EXPECT_EQ(Listeners(mask.Get()), 0);
}

TEST_F(TutorialGuideTest, ThePointerGoesToTheFishNearestTheMiddleAndOfTwoAtOnePlaceTheLaterIsPicked)
{
    struct Order
    {
        Vector3 a, b;
        int32_t expected;
    };
    for (const Order& c : {Order{{2, 0, 0}, {0, 2, 0}, 0}, Order{{3, 0, 0}, {0, 1, 0}, 1}, Order{{0, 0, 1}, {0, 2, 0}, -1}})
        EXPECT_EQ(TutorialGuide::CompareDistance(c.a, c.b), c.expected);

    guide->targetPointer->SetActive(false);
    guide->PickTutorialTarget();
    EXPECT_FALSE(guide->targetPointer->get_activeSelf()) << "no fish: nothing to point at";
    EXPECT_EQ(guide->pickedFish, nullptr);

    Orvel::GameObject* cameraObject = NewGameObject("MainCamera", true);
    cameraObject->SetTag(Orvel::GameObject::kMainCameraTag);
    Ref<OrvelEngine::Camera> camera = Wrapper<OrvelEngine::GameObject>(cameraObject)->AddComponent<OrvelEngine::Camera>();
    camera->get_transform()->set_position(Vector3(0.0f, 100.0f, 0.0f));
    camera->get_transform()->set_eulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    camera->set_orthographic(true);
    camera->set_orthographicSize(30.0f);
    UICamera::eventCamera = camera;
    std::vector<Ref<Fish>> fish = {AddFish(1, 3, 20.0f, 10.0f), AddFish(2, 3, 4.0f, 3.0f), AddFish(3, 3, 4.0f, 3.0f)};
    for (Ref<Fish> one : fish)
        one->Mover = one->get_gameObject()->AddComponent<WaypointKit::hoMove>();
    guide->PickTutorialTarget();
    EXPECT_EQ(guide->pickedFish.Get(), fish[2].Get());
    for (Ref<Fish> one : fish)
        EXPECT_TRUE(one->Mover->waiting) << "every fish waits";
    EXPECT_TRUE(guide->targetPointer->get_activeSelf());
    const Vector3 at = guide->targetPointer->get_transform()->get_position();
    Vector3 viewport = camera->WorldToViewportPoint(fish[2]->get_transform()->get_position());
    viewport.z = 0.0f;
    const Vector3 expected = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    RunFrame(0.05);
    EXPECT_EQ(fish[2]->get_gameObject()->get_layer(), kGuideTestFishHighlight) << "lifted above the mask";
}
} // namespace
} // namespace bullettest
