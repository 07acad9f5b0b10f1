#pragma once
// The fish benchmarks' engine and the table a catch is shown on, set up as the reward tests set theirs: an online
// seat, the table controller with its seats' HUD points in front of one camera that is both the UI's and the main
// one, the sound manager (inactive: voices are only passed on), the reward pool with coin, number and plate
// prefabs, the fish pool with a plain fish, the net pool with the big death effect, the fish manager and the
// catch effect. Frames run on a clock of the benchmark's own.
#include <string>

#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Net/WireRecords.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RewardEffects.h"
#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/PooledEffect.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace fishbench
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

inline double& Now()
{
    static double now = 50.0;
    return now;
}

inline double Clock()
{
    return Now();
}

// One engine for the program: the tween kit and the sprite toolkit live in the first-pass assembly.
inline pexabench::Engine& Engine()
{
    static pexabench::Engine engine("fish-bench", {"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    static bool clocked = [] {
        engine.time->SetClock(&Clock);
        engine.time->ResetClocks();
        return true;
    }();
    (void)clocked;
    return engine;
}

// A frame as the player runs it: the clock, the early delayed calls (coroutine waits), updates, late updates.
inline void Frame(double seconds)
{
    Now() += seconds;
    Engine().time->Update();
    DelayedCallManager* calls = GetDelayedCallManager();
    calls->Update(kRunEarlyInFrame);
    Orvel::GetBehaviourManager().Update();
    calls->Update(kRunAfterUpdate);
    Orvel::GetLateBehaviourManager().Update();
    calls->Update(kRunAfterUpdate);
    calls->Update(kRunAtEndOfFrame);
}

inline Ref<GameObject> NewObject(const std::string& name, bool active = true)
{
    Ref<GameObject> object = managed::New<GameObject>(String::New(name));
    object->SetActive(active);
    return object;
}

inline Ref<PoolKit::SpawnPool> Pool(const char* name)
{
    Ref<GameObject> holder = NewObject(name, false);
    Ref<PoolKit::SpawnPool> pool = holder->AddComponent<PoolKit::SpawnPool>();
    pool->Name = String::New(name);
    holder->SetActive(true);
    return pool;
}

struct Table
{
    Ref<FishManager> manager;
    Ref<CoinFlyEffect> effect;
    Ref<PoolKit::SpawnPool> rewardPool;
    Ref<PoolKit::SpawnPool> fishPool;
    Ref<PoolKit::SpawnPool> netPool;
    Ref<Transform> fishPrefab;
    Ref<Transform> plainPrefab;  // the floor's: a bare object in the reward pool
};

// Seats 0 and 1 along the near edge of the reward plane, 2 and 3 along the far one.
inline Vector3 SeatPoint(int32_t seat)
{
    return Vector3(seat % 2 == 0 ? -30.0f : 30.0f, 530.0f, seat < 2 ? -30.0f : 30.0f);
}

inline Ref<Transform> RewardPrefab(const char* name)
{
    Ref<GameObject> object = NewObject(name);
    object->AddComponent<RewardEffects>();
    return object->get_transform();
}

inline Table& KillTable()
{
    Engine();
    static Table table = [] {
        Table t;
        Ref<GameState> state = GameState::get_Instance();
        state->SceneState = 1;
        Ref<SeatData> seat = managed::New<SeatData>();
        seat->seat = 0;
        state->MySeat = managed::New<SeatPlayer>(seat.Get(), 7);
        state->MyPlayer = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());

        // One camera, the UI's and the main one, so a HUD point's world point is where it stands.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1136, 640));
        auto* cameraObject = static_cast<Orvel::GameObject*>(
            ::Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        cameraObject->Reset();
        cameraObject->SetName("MainCamera");
        auto* cameraTransform = static_cast<Orvel::Transform*>(
            ::Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        cameraTransform->Reset();
        cameraObject->AttachComponent(*cameraTransform);
        cameraObject->SetTag(Orvel::GameObject::kMainCameraTag);
        auto* camera = static_cast<::Camera*>(
            ::Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        cameraObject->AttachComponent(*camera);
        cameraObject->Activate();
        Ref<GameObject> mainCamera(reinterpret_cast<GameObject*>(ScriptingWrapperFor(cameraObject)));
        mainCamera->get_transform()->set_position(Vector3(0.0f, 0.0f, -100.0f));
        UICamera::eventCamera = mainCamera->GetComponent<OrvelEngine::Camera>();

        Ref<FishingSceneController> scene = NewObject("SceneController", false)->AddComponent<FishingSceneController>();
        for (int32_t i = 0; i < 4; ++i)
        {
            Ref<SeatView> view = managed::New<SeatView>();
            view->root = NewObject("SeatRoot" + std::to_string(i));
            view->root->get_transform()->set_position(SeatPoint(i));
            (*scene->seatViews)[i] = view;
        }
        scene->skillBar->buttonSprites = managed::Array<PexaSprite>::New(4);
        FishingSceneController::Instance = scene;
        state->FishingScene = scene;
        SoundManager::Instance = NewObject("Sounds", false)->AddComponent<SoundManager>();

        t.rewardPool = Pool(RewardNames::kRewardPool);
        Ref<Skrimkit::skrimSpriteCollectionData> pictures = NewObject("RewardPictures")->AddComponent<Skrimkit::skrimSpriteCollectionData>();
        const char* const names[] = {RewardNames::kCoinLandedSprite, RewardNames::kCoinResetSprite, "reward_plate_4",
                                     "reward_icon_4"};
        pictures->sprites = managed::Array<Skrimkit::skrimSpriteInfo>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            Ref<Skrimkit::skrimSpriteInfo> picture = managed::New<Skrimkit::skrimSpriteInfo>();
            picture->name = String::New(names[i]);
            picture->positions = managed::Array<Vector3>::New(4);
            picture->uvs = managed::Array<OrvelEngine::Vector2>::New(4);
            picture->indices = managed::Array<int32_t>::New(6);
            (*pictures->sprites)[i] = picture;
        }
        Ref<Transform> coin = RewardPrefab("Coin");
        coin->get_gameObject()->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
        // The coin spins through two pictures while it hops and flies.
        Ref<Skrimkit::skrimSpriteAnimation> spins = NewObject("CoinClips")->AddComponent<Skrimkit::skrimSpriteAnimation>();
        Ref<Skrimkit::skrimAnimationClip> spin = managed::New<Skrimkit::skrimAnimationClip>();
        spin->name = String::New(RewardNames::kCoinSpinClip);
        spin->fps = 12.0f;
        spin->wrapMode = Skrimkit::skrimClipWrapMode::Loop;
        spin->frames = managed::Array<Skrimkit::skrimAnimationFrame>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            Ref<Skrimkit::skrimAnimationFrame> frame = managed::New<Skrimkit::skrimAnimationFrame>();
            frame->collection = pictures;
            frame->spriteId = i;
            (*spin->frames)[i] = frame;
        }
        spins->clips = managed::Array<Skrimkit::skrimAnimationClip>::New(1);
        (*spins->clips)[0] = spin;
        coin->get_gameObject()->AddComponent<Skrimkit::skrimSpriteAnimator>()->library = spins;
        Ref<Transform> number = RewardPrefab("Number");
        number->get_gameObject()->AddComponent<Skrimkit::skrimTextMesh>();
        Ref<Transform> plate = RewardPrefab("Plate");
        plate->get_gameObject()->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
        Ref<GameObject> icon = NewObject(RewardNames::kPlateIcon);
        icon->AddComponent<Skrimkit::skrimSprite>()->collection = pictures;
        icon->get_transform()->set_parent(plate.Get());
        Ref<GameObject> amount = NewObject(RewardNames::kPlateAmount);
        amount->AddComponent<Skrimkit::skrimTextMesh>();
        amount->get_transform()->set_parent(plate.Get());
        t.plainPrefab = NewObject("Plain")->get_transform();

        t.fishPool = Pool(TableNames::kFishPool);
        Ref<GameObject> fish = NewObject("Fish");
        fish->get_transform()->set_position(Vector3(0.0f, 5000.0f, 0.0f));
        fish->AddComponent<Fish>();
        fish->AddComponent<WaypointKit::hoMove>()->loopMode = 0;
        for (const char* child : {TableNames::kFishLockMarker, TableNames::kFishDropMark, TableNames::kFishTrioMark,
                                  TableNames::kFishBombMark, TableNames::kFishValueMark})
            NewObject(child, false)->get_transform()->set_parent(fish->get_transform().Get());
        t.fishPrefab = fish->get_transform();

        t.netPool = Pool(TableNames::kNetPool);
        Ref<GameObject> flash = NewObject("DeathEffect");
        flash->AddComponent<PooledEffect>();

        t.manager = NewObject("FishManager")->AddComponent<FishManager>();
        t.manager->deathEffects = FishManager::Transforms::New(2);
        (*t.manager->deathEffects)[0] = flash->get_transform();
        (*t.manager->deathEffects)[1] = flash->get_transform();
        Ref<GameObject> effectObject = NewObject("CoinFlyEffect", false);
        t.effect = effectObject->AddComponent<CoinFlyEffect>();
        t.effect->CoinPrefab = coin;
        t.effect->NumberPrefab = number;
        t.effect->PlatePrefab = plate;
        effectObject->SetActive(true);
        t.effect->Start();
        for (int frame = 0; frame < 2; ++frame)  // the two frames after a clock reset that do not follow it
            Frame(0.0);
        return t;
    }();
    return table;
}
} // namespace fishbench
