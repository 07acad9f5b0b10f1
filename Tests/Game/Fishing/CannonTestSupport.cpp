#include "Tests/Game/Fishing/CannonTestSupport.h"

#include <chrono>
#include <thread>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Shell/SceneRoot.h"
#include "Game/Net/GameRequest.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/BootAnimators.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/UI/PexaGameVolume.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTweenNumbers.h"

namespace cannontest
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

namespace
{
constexpr int32_t kGunsWithRows[] = {0, 1, 2, 3, 4, 21, 22};
constexpr int32_t kWindowWidth = 640;
constexpr int32_t kWindowHeight = 360;
// Seats 0 and 1 along the bottom of the view, 2 and 3 along the top.
const Vector3 kSeatPlaces[] = {Vector3(-20.0f, -15.0f, 50.0f), Vector3(20.0f, -15.0f, 50.0f),
                               Vector3(-20.0f, 15.0f, 50.0f), Vector3(20.0f, 15.0f, 50.0f)};

Ref<String> GunTableKey()
{
    return String::New("#guns");
}

Ref<String> GunLevelTableKey()
{
    return String::New("#gun_levels");
}
} // namespace

Ref<OrvelEngine::GameObject> CannonTest::NewObject(const char* name, bool active)
{
    Ref<OrvelEngine::GameObject> object = Wrapper<OrvelEngine::GameObject>(NewGameObject(name, active));
    object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return object;
}

// An object with a camera at the origin looking along +z.
Ref<OrvelEngine::GameObject> CannonTest::NewCameraObject(const char* name)
{
    Orvel::GameObject* native = NewGameObject(name, true);
    auto* camera = static_cast<::Camera*>(
        Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    camera->Reset();
    native->AttachComponent(*camera);
    return Wrapper<OrvelEngine::GameObject>(native);
}

void CannonTest::SetUp()
{
    PhysicsBindingTest::SetUp();
    session.Begin("orvel-cannon-");
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWindowWidth, kWindowHeight));
    PoolKit::PoolRegistry::s_Table = nullptr;

    state = GameState::get_Instance();
    state->SceneState = 1;
    state->StateFlags = 0;
    state->SpecialGunId = -1;
    state->SelectedGunId = 1;
    player = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
    state->MyPlayer = player;

    using GunRows = System::Collections::Generic::Dictionary<int32_t, GunRow>;
    Ref<GunRows> guns = managed::New<GunRows>();
    for (int32_t gun : kGunsWithRows)
    {
        Ref<GunRow> row = managed::New<GunRow>();
        row->gunId = gun;
        row->muzzleOffset = 6;
        row->bulletValue = 30;
        row->fireRate = kShotsPerSecond;
        row->seatTextA = String::New("0:1:0");
        row->seatTextB = String::New("2:2:2");
        guns->Add(gun, row);
    }
    ConfigData::get_Instance()->TableCache->set_Item(GunTableKey().Get(), guns.Get());
    // One gun-level row (the first): skill durations of 2, 4 and 3 s for slots 0, 1 and 3.
    using GunLevelRows = System::Collections::Generic::Dictionary<int32_t, GunLevelRow>;
    Ref<GunLevelRows> levels = managed::New<GunLevelRows>();
    Ref<GunLevelRow> level = managed::New<GunLevelRow>();
    level->valueB = 2;
    level->valueC = 4;
    level->valueD = 3;
    levels->Add(1, level);
    ConfigData::get_Instance()->TableCache->set_Item(GunLevelTableKey().Get(), levels.Get());
    // A UI root with the gun panels the bet buttons and guns open; kept inactive, so the root never lays out a screen.
    Ref<OrvelEngine::GameObject> uiRoot = NewObject("UIRoot", false);
    SceneRoot::get_Instance()->set_UIRoot(uiRoot->AddComponent<PexaRoot>().Borrow());
    Ref<OrvelEngine::GameObject> panels = NewObject(PanelPaths::kContainer);
    panels->get_transform()->set_parent(uiRoot->get_transform().Get());
    for (const char* name : {GunSelectPanel::kPrefabName, GunUpgradePanel::kPrefabName})
    {
        Ref<OrvelEngine::GameObject> panel = NewObject(name);
        panel->get_transform()->set_parent(panels->get_transform().Get());
    }
    panels->get_transform()->Find(String::New(GunSelectPanel::kPrefabName).Borrow())->get_gameObject()->AddComponent<GunSelectPanel>();
    panels->get_transform()->Find(String::New(GunUpgradePanel::kPrefabName).Borrow())->get_gameObject()->AddComponent<GunUpgradePanel>();

    NewCameraObject(TableNames::kSceneCamera);
    seatCamera = NewCameraObject(TableNames::kSeatCamera);
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        Ref<OrvelEngine::GameObject> cannon = NewObject((TableNames::kCannonPrefix + std::to_string(seat)).c_str());
        cannon->get_transform()->set_parent(seatCamera->get_transform().Get());
        cannon->get_transform()->set_localPosition(kSeatPlaces[seat]);
        Ref<OrvelEngine::GameObject> barrel = NewObject("Barrel");
        barrel->get_transform()->set_parent(cannon->get_transform().Get());
        barrel->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        NewObject(TableNames::kLockLine)->get_transform()->set_parent(barrel->get_transform().Get());
    }
    NewObject(TableNames::kFlipTurnedA);
    NewObject(TableNames::kFlipTurnedB);
    NewObject(TableNames::kTouchArea);

    Ref<OrvelEngine::GameObject> poolObject = NewObject(TableNames::kBulletPool, false);
    bulletPool = poolObject->AddComponent<PoolKit::SpawnPool>();
    bulletPool->Name = String::New(TableNames::kBulletPool);
    poolObject->SetActive(true);
    // Prefabs stay out of play under an inactive holder; their copies come out active, as from the game's data.
    Ref<OrvelEngine::GameObject> prefabs = NewObject("Prefabs", false);
    Ref<OrvelEngine::GameObject> bulletObject = NewObject("BulletPrefab");
    bulletObject->get_transform()->set_parent(prefabs->get_transform().Get());
    bulletObject->AddComponent<Bullet>();
    bulletPrefab = bulletObject->get_transform();

    // A gun model with every flash child, the special parts and an animator.
    gunPrefab = NewObject("GunPrefab");
    gunPrefab->get_transform()->set_parent(prefabs->get_transform().Get());
    {
        std::string error;
        EXPECT_TRUE(bootanimators::UseCannonController(gunPrefab->AddComponent<OrvelEngine::Animator>().Get(), error)) << error;
    }
    for (const std::string& name :
         {std::string(TableNames::kGunFlash0), std::string(TableNames::kGunFlash1), std::string(TableNames::kGunFlash2),
          std::string(TableNames::kGunFlash3), TableNames::kTripleFlashLeft + std::string("0"),
          TableNames::kTripleFlashMiddle + std::string("1"), TableNames::kTripleFlashRight + std::string("2")})
    {
        Ref<OrvelEngine::GameObject> flash = NewObject(name.c_str());
        flash->AddComponent<PexaTweenAlpha>();
        flash->get_transform()->set_parent(gunPrefab->get_transform().Get());
    }
    for (const char* part : {TableNames::kSpecialGunPart21, TableNames::kSpecialGunPart22})
        NewObject(part)->get_transform()->set_parent(gunPrefab->get_transform().Get());

    fishManager = NewObject("FishManager")->AddComponent<FishManager>();
    scene = NewObject("SceneController", false)->AddComponent<FishingSceneController>();
    scene->localSeat = 0;
    scene->readySent = true; // the table's first frame has told the server it has loaded
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        Ref<SeatView> view = managed::New<SeatView>();
        view->root = NewObject(("SeatRoot" + std::to_string(seat)).c_str());
        view->specialMark = NewObject(("SeatSpecial" + std::to_string(seat)).c_str());
        (*scene->seatViews)[seat] = view;
    }
    FishingSceneController::Instance = scene;
    practiceScene = NewObject("PracticeController", false)->AddComponent<RoomSceneController>();
    RoomSceneController::Instance = practiceScene;
    StartTable(0);
}

void CannonTest::StartTable(uint8_t localSeat, bool runStart)
{
    Ref<SeatData> seatRecord = managed::New<SeatData>();
    seatRecord->seat = localSeat;
    state->MySeat = managed::New<SeatPlayer>(seatRecord.Get(), kTableId);
    state->MySeat->SetStep(10);
    state->MySeat->SetDefaultStep(5);
    scene->localSeat = localSeat;
    table = NewObject("Cannons", false);
    cannons = table->AddComponent<CannonControllerAlt>();
    Ref<managed::Array<Transform>> bullets = managed::Array<Transform>::New(7);
    for (int32_t i = 0; i < 7; ++i)
        (*bullets)[i] = bulletPrefab;
    cannons->BulletPrefabs = bullets;
    cannons->NetPrefabs = bullets;
    Ref<managed::Array<OrvelEngine::GameObject>> models = managed::Array<OrvelEngine::GameObject>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        (*models)[i] = gunPrefab;
    cannons->GunModelPrefabs = models;
    table->SetActive(true);
    if (runStart)
        RunFrame();
}

void CannonTest::StartPracticeTable()
{
    state->SceneState = 4;
    // The practice table finds the same seats under its own seat camera's name.
    seatCamera->set_name(String::New(TableNames::kPracticeSeatCamera).Borrow());
    NewCameraObject(TableNames::kPickCamera);
    Ref<OrvelEngine::GameObject> holderOfCannons = NewObject("PracticeCannons", false);
    practice = holderOfCannons->AddComponent<CannonController>();
    practice->BulletPrefabs = cannons->BulletPrefabs;
    practice->NetPrefabs = cannons->NetPrefabs;
    practice->GunModelPrefabs = cannons->GunModelPrefabs;
    holderOfCannons->SetActive(true);
    RunFrame();
}

void CannonTest::TearDown()
{
    if (peer != nullptr)
        GameRequest::get_Instance()->Close();
    peer.reset();
    session.End();
    ConfigData::get_Instance()->TableCache->Remove(GunTableKey().Get());
    ConfigData::get_Instance()->TableCache->Remove(GunLevelTableKey().Get());
    SceneRoot::get_Instance()->UIRoot = nullptr;
    GunSelectPanel::instance = nullptr;
    GunUpgradePanel::instance = nullptr;
    FishingSceneController::Instance = nullptr;
    RoomSceneController::Instance = nullptr;
    CannonControllerAlt::Instance = nullptr;
    CannonController::Instance = nullptr;
    FishManager::Instance = nullptr;
    if (sounds != nullptr)
    {
        OrvelEngine::Object::DestroyImmediate(sounds->get_gameObject().Get());
        sounds = nullptr;
        SoundManager::Instance = nullptr;
        SoundManager::ClipCache = nullptr;
        PexaGameVolume::reader = nullptr;
    }
    cannons = nullptr;
    practice = nullptr;
    table = nullptr;
    scene = nullptr;
    practiceScene = nullptr;
    fishManager = nullptr;
    bulletPool = nullptr;
    bulletPrefab = nullptr;
    gunPrefab = nullptr;
    seatCamera = nullptr;
    player = nullptr;
    state = nullptr;
    PhysicsBindingTest::TearDown();
    PoolKit::PoolRegistry::s_Table = nullptr;
    session.RemoveFolder();
}

void CannonTest::ListenForFireSounds()
{
    sounds = NewObject("Sounds")->AddComponent<SoundManager>();
}

bool CannonTest::FireSoundAsked()
{
    const bool asked = sounds->FireClips->get_Count() != 0;
    sounds->FireClips->Clear();
    return asked;
}

void CannonTest::SetSeatGunKind(int32_t seat, int32_t gunId)
{
    (*scene->seatGunKinds)[seat] = gunId;
    (*practiceScene->seatGunKinds)[seat] = gunId;
}

void CannonTest::SetGold(int64_t shown, int64_t real)
{
    scene->shownGold = shown;
    practiceScene->shownGold = shown;
    player->Gold = real;
}

std::vector<Ref<Bullet>> CannonTest::LiveBullets()
{
    std::vector<Ref<Bullet>> bullets;
    for (Ref<Transform> body : *bulletPool->Live)
        bullets.push_back(body->GetComponent<Bullet>());
    return bullets;
}

void CannonTest::ReturnBullets()
{
    for (const Ref<Bullet>& bullet : LiveBullets())
        bulletPool->Despawn(bullet->get_transform().Get());
}

Ref<Transform> CannonTest::Barrel(int32_t seat)
{
    return (*cannons->Barrels)[seat];
}

void CannonTest::ConnectPeer(const std::string& script)
{
    peer = std::make_unique<PeerTest::RunningPeer>(PeerTest::MakeScripted(script));
    ASSERT_EQ(peer->StartError(), "");
    GameRequest::get_Instance()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), peer->MainPort());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!GameRequest::get_Instance()->get_IsConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(GameRequest::get_Instance()->get_IsConnected());
}

void CannonTest::FinishPeer()
{
    EXPECT_EQ(peer->Wait(), 0) << peer->Report();
}
} // namespace cannontest
