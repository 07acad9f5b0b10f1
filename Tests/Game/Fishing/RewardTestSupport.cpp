#include "Tests/Game/Fishing/RewardTestSupport.h"

#include <cstring>

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/RewardEffects.h"
#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Game/Fishing/SoundManager.h"
#include "Platform/Managed/Boxing.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/UI/UICamera.h"

namespace rewardtest
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

namespace
{
// Notes every reward the pool hands out, by the kind its prefab was given.
class RewardTakenRecorder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RewardTakenRecorder)
public:
    ORVEL_DECLARE_FIELD(Label, managed::Ref<System::String>);
    ORVEL_DECLARE_METHOD(OnTakenFromPool, void(PoolKit::SpawnPool* pool));
};

ORVEL_DEFINE_CLASS(RewardTakenRecorder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RewardTestTakenRecorder") {}

// What the pool handed out during the test, by label; emptied around each test.
std::vector<std::pair<std::string, Ref<Transform>>> g_Taken;

void RewardTakenRecorder::OnTakenFromPool(PoolKit::SpawnPool* /*pool*/)
{
    const std::string label = Label->ToUtf8();
    Events().push_back(label);
    g_Taken.emplace_back(label, get_transform());
}

void RewardTestSink(const char* handler)
{
    if (std::strcmp(handler, "SoundManager.PlayVoice") == 0)
        Events().push_back("voice");
    else if (std::strcmp(handler, "SoundManager.PlayEffect") == 0)
        Events().push_back("effect");
    else if (std::strcmp(handler, "FishingSceneController.RefreshSkillSlot") == 0)
        Events().push_back("skill");
}

constexpr int32_t kWindowWidth = 640;
constexpr int32_t kWindowHeight = 360;
const char* const kPictureNames[] = {"coin_face", RewardNames::kCoinLandedSprite, RewardNames::kCoinResetSprite, "reward_plate_42",
                                     "reward_icon_42", "reward_plate_14", "reward_icon_14", "reward_plate_7",
                                     "reward_icon_7"};
} // namespace

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

const Vector3 RewardTest::kRewardBoxTarget = Vector3(0.0f, 12.0f, -30.0f);
const Vector3 RewardTest::kItemsTarget = Vector3(25.0f, -12.0f, -30.0f);

Vector3 RewardTest::SeatTarget(int32_t seat)
{
    // Seats 0 and 1 along the bottom of the view, 2 and 3 along the top; all below the fish's z.
    return Vector3(seat % 2 == 0 ? -20.0f : 20.0f, seat < 2 ? -10.0f : 10.0f, -20.0f);
}

Ref<OrvelEngine::GameObject> RewardTest::NewObject(const char* name, bool active)
{
    Ref<OrvelEngine::GameObject> object = Wrapper<OrvelEngine::GameObject>(NewGameObject(name, active));
    object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return object;
}

void RewardTest::SetUp()
{
    PhysicsBindingTest::SetUp();
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWindowWidth, kWindowHeight));
    PoolKit::PoolRegistry::s_Table = nullptr;
    Events().clear();
    g_Taken.clear();
    HandlerCalls::SetSink(&RewardTestSink);

    // One camera, both the UI's and the main one, 100 units behind the table's origin looking along +z.
    Orvel::GameObject* cameraObject = NewGameObject("MainCamera", true);
    cameraObject->SetTag(Orvel::GameObject::kMainCameraTag);
    auto* camera = static_cast<::Camera*>(
        Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    camera->Reset();
    cameraObject->AttachComponent(*camera);
    mainCamera = Wrapper<OrvelEngine::GameObject>(cameraObject);
    mainCamera->get_transform()->set_position(Vector3(0.0f, 0.0f, -100.0f));
    UICamera::eventCamera = mainCamera->GetComponent<OrvelEngine::Camera>();

    state = GameState::get_Instance();
    state->SceneState = 1;
    state->MyPlayer = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
    state->MyPlayer->SetGold(1000);

    scene = NewObject("SceneController", false)->AddComponent<FishingSceneController>();
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        Ref<SeatView> view = managed::New<SeatView>();
        view->root = NewObject(("SeatRoot" + std::to_string(seat)).c_str());
        view->root->get_transform()->set_position(SeatTarget(seat));
        (*scene->seatViews)[seat] = view;
    }
    scene->rewardBox = NewObject("RewardBox");
    scene->rewardBox->get_transform()->set_position(kRewardBoxTarget);
    scene->itemPanelToggle = NewObject("ItemsToggle");
    scene->itemPanelToggle->get_transform()->set_position(kItemsTarget);
    scene->skillBar->buttonSprites = managed::Array<PexaSprite>::New(4);
    FishingSceneController::Instance = scene;
    state->FishingScene = scene;
    practiceScene = NewObject("PracticeController", false)->AddComponent<RoomSceneController>();
    RoomSceneController::Instance = practiceScene;

    // Inactive: the voices and sounds are only noted.
    SoundManager::Instance = NewObject("Sounds", false)->AddComponent<SoundManager>();
    SoundManager::Instance->EffectsEnabled = true;

    Ref<OrvelEngine::GameObject> poolObject = NewObject(RewardNames::kRewardPool, false);
    rewardPool = poolObject->AddComponent<PoolKit::SpawnPool>();
    rewardPool->Name = String::New(RewardNames::kRewardPool);
    poolObject->SetActive(true);

    pictures = NewObject("RewardPictures")->AddComponent<Skrimkit::skrimSpriteCollectionData>();
    constexpr int32_t pictureCount = sizeof(kPictureNames) / sizeof(kPictureNames[0]);
    pictures->sprites = managed::Array<Skrimkit::skrimSpriteInfo>::New(pictureCount);
    for (int32_t i = 0; i < pictureCount; ++i)
    {
        Ref<Skrimkit::skrimSpriteInfo> picture = managed::New<Skrimkit::skrimSpriteInfo>();
        picture->name = String::New(kPictureNames[i]);
        picture->positions = managed::Array<Vector3>::New(4);
        picture->uvs = managed::Array<OrvelEngine::Vector2>::New(4);
        picture->indices = managed::Array<int32_t>::New(6);
        (*pictures->sprites)[i] = picture;
    }

    // Active, as prefab assets are: the pool's new instances come out as their prefab is.
    auto prefab = [&](const char* name, const char* label) {
        Ref<OrvelEngine::GameObject> object = NewObject(name);
        object->AddComponent<RewardEffects>();
        object->AddComponent<RewardTakenRecorder>()->Label = String::New(label);
        return object;
    };
    Ref<OrvelEngine::GameObject> coin = prefab("CoinPrefab", "coin");
    coin->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
    coin->AddComponent<Skrimkit::skrimSpriteAnimator>();
    Ref<OrvelEngine::GameObject> number = prefab("NumberPrefab", "number");
    number->AddComponent<Skrimkit::skrimTextMesh>();
    Ref<OrvelEngine::GameObject> plate = prefab("PlatePrefab", "plate");
    plate->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
    Ref<OrvelEngine::GameObject> icon = NewObject(RewardNames::kPlateIcon);
    icon->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
    icon->get_transform()->set_parent(plate->get_transform().Get());
    Ref<OrvelEngine::GameObject> amount = NewObject(RewardNames::kPlateAmount);
    amount->AddComponent<Skrimkit::skrimTextMesh>();
    amount->get_transform()->set_parent(plate->get_transform().Get());

    fishManager = NewObject("FishManager")->AddComponent<FishManager>();
    Ref<OrvelEngine::GameObject> effectObject = NewObject("CoinFlyEffect", false);
    effect = effectObject->AddComponent<CoinFlyEffect>();
    effect->CoinPrefab = coin->get_transform();
    effect->NumberPrefab = number->get_transform();
    effect->PlatePrefab = plate->get_transform();
    SitAt(0);
}

void RewardTest::SitAt(uint8_t seat)
{
    Ref<SeatData> record = managed::New<SeatData>();
    record->seat = seat;
    state->MySeat = managed::New<SeatPlayer>(record.Get(), 7);
    scene->localSeat = seat;
    effect->get_gameObject()->SetActive(true);
    effect->Start();
}

void RewardTest::TearDown()
{
    HandlerCalls::SetSink(nullptr);
    g_Taken.clear();
    Ref<GameState> shared = GameState::get_Instance();
    shared->SceneState = 0;
    shared->MySeat = nullptr;
    shared->MyPlayer = nullptr;
    shared->FishingScene = nullptr;
    UICamera::eventCamera = nullptr;
    SoundManager::Instance = nullptr;
    FishingSceneController::Instance = nullptr;
    RoomSceneController::Instance = nullptr;
    CoinFlyEffect::Instance = nullptr;
    FishManager::Instance = nullptr;
    state = nullptr;
    scene = nullptr;
    practiceScene = nullptr;
    fishManager = nullptr;
    effect = nullptr;
    rewardPool = nullptr;
    pictures = nullptr;
    mainCamera = nullptr;
    PhysicsBindingTest::TearDown();
    PoolKit::PoolRegistry::s_Table = nullptr;
}

Ref<Fish> RewardTest::AddFish(int32_t id, int32_t kind, float x, float z, int32_t multiplier, int32_t dropCode)
{
    Ref<OrvelEngine::GameObject> object = NewObject(("Fish" + std::to_string(id)).c_str());
    object->get_transform()->set_position(Vector3(x, 0.0f, z));
    Ref<Fish> fish = object->AddComponent<Fish>();
    fish->Id = id;
    fish->Kind = kind;
    fish->Multiplier = multiplier;
    fish->DropCode = dropCode;
    fishManager->fish->Add(id, fish);
    return fish;
}

std::vector<Ref<Transform>> RewardTest::Taken(const std::string& kind)
{
    std::vector<Ref<Transform>> found;
    for (const auto& [label, shown] : g_Taken)
        if (label == kind)
            found.push_back(shown);
    return found;
}

int32_t RewardTest::LiveRewards()
{
    return rewardPool->get_Count();
}

std::vector<Vector3> RewardTest::MoveTargets(OrvelEngine::GameObject* shown)
{
    using HashTweenKit::HashTween;
    std::vector<Vector3> targets;
    Ref<managed::Array<OrvelEngine::Component>> tweens = shown->GetComponents(managed::TypeOfClass<HashTween>());
    for (Ref<OrvelEngine::Component> component : *tweens)
    {
        Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
        Ref<HashTween::Hashtable> arguments = tween->arguments;
        System::String* key = HashTweenKit::TweenText(HashTweenTexts::kPosition);
        if (arguments == nullptr || !arguments->ContainsKey(key) || tween->tweenType->ToUtf8() != "move")
            continue;
        Ref<System::Object> value = arguments->get_Item(key);
        if (value != nullptr && value->GetClass() == managed::ClassOf<Vector3>())
            targets.push_back(managed::Unbox<Vector3>(value.Get()));
    }
    return targets;
}

std::string RewardTest::TextOf(Transform* shown)
{
    Ref<Skrimkit::skrimTextMesh> text = shown->GetComponent<Skrimkit::skrimTextMesh>();
    Ref<String> value = text->get_text();
    return value != nullptr ? value->ToUtf8() : std::string();
}

void RewardTest::RunFor(float seconds, double step)
{
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i)
        RunFrame(step);
}
} // namespace rewardtest
