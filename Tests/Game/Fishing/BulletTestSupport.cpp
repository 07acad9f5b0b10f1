#include "Tests/Game/Fishing/BulletTestSupport.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/BootAnimators.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace bullettest
{
using managed::Ref;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(NetCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BulletTestNetCounter") {}

void NetCounter::OnTakenFromPool(PoolKit::SpawnPool* /*pool*/)
{
    ++s_Taken;
}

namespace
{
constexpr int32_t kGunsWithRows[] = {0, 1, 2, 3, 4, 21, 22};
constexpr int32_t kNetPrefabSlots = 23;
int32_t s_NextBulletId = 0;

Ref<String> GunTableKey()
{
    return String::New("#guns");
}
} // namespace

Ref<OrvelEngine::GameObject> BulletTest::NewObject(const char* name, bool active)
{
    Orvel::GameObject* native = NewGameObject(name, active);
    Ref<OrvelEngine::GameObject> object = Wrapper<OrvelEngine::GameObject>(native);
    object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return object;
}

Ref<PoolKit::SpawnPool> BulletTest::AddFishPool()
{
    return NewPool(TableNames::kFishPool);
}

Ref<OrvelEngine::Transform> BulletTest::NewFishPrefab(const char* name)
{
    Ref<OrvelEngine::GameObject> object = NewObject(name);
    object->get_transform()->set_position(Vector3(0.0f, 5000.0f, 0.0f));
    object->AddComponent<Fish>();
    object->AddComponent<WaypointKit::hoMove>()->loopMode = 0;  // one pass, as the fish prefabs have it
    for (const char* child : {TableNames::kFishLockMarker, TableNames::kFishDropMark, TableNames::kFishTrioMark,
                              TableNames::kFishBombMark, TableNames::kFishValueMark})
        NewObject(child, false)->get_transform()->set_parent(object->get_transform().Get());
    return object->get_transform();
}

Ref<PoolKit::SpawnPool> BulletTest::NewPool(const char* name)
{
    // Inactive while named, as the scene data names it before the pool wakes.
    Ref<OrvelEngine::GameObject> object = NewObject(name, false);
    Ref<PoolKit::SpawnPool> pool = object->AddComponent<PoolKit::SpawnPool>();
    pool->Name = String::New(name);
    object->SetActive(true);
    return pool;
}

void BulletTest::SetUp()
{
    PhysicsBindingTest::SetUp();
    PoolKit::PoolRegistry::s_Table = nullptr;
    NetCounter::s_Taken = 0;

    Ref<GameState> state = GameState::get_Instance();
    state->SceneState = 1;
    state->StateFlags = 0;
    state->RoomEventState = 0;
    Ref<SeatPlayer> mine = managed::New<SeatPlayer>();
    mine->SeatIndex = 0;
    mine->TableId = kTableId;
    state->MySeat = mine;

    bulletPool = NewPool(TableNames::kBulletPool);
    netPool = NewPool(TableNames::kNetPool);
    // Prefabs are live objects the pools copy; far above the table their rays find nothing.
    Ref<OrvelEngine::GameObject> bulletObject = NewObject("BulletPrefab");
    bulletObject->get_transform()->set_position(Vector3(0.0f, 5000.0f, 0.0f));
    bulletObject->AddComponent<Bullet>();
    bulletPrefab = bulletObject->get_transform();
    Ref<OrvelEngine::GameObject> netObject = NewObject("NetPrefab");
    netObject->get_transform()->set_position(Vector3(0.0f, 5000.0f, 0.0f));
    netObject->AddComponent<OrvelEngine::ParticleSystem>();
    netObject->AddComponent<PooledEffect>();
    netObject->AddComponent<NetCounter>();
    netPrefab = netObject->get_transform();

    fishManager = NewObject("FishManager")->AddComponent<FishManager>();
    Ref<managed::Array<OrvelEngine::Transform>> nets = managed::Array<OrvelEngine::Transform>::New(kNetPrefabSlots);
    for (int32_t i = 0; i < kNetPrefabSlots; ++i)
        (*nets)[i] = netPrefab;
    CannonControllerAlt::Instance = managed::New<CannonControllerAlt>();
    CannonControllerAlt::Instance->NetPrefabs = nets;
    CannonController::Instance = managed::New<CannonController>();
    CannonController::Instance->NetPrefabs = nets;

    // The hit sound has no clip here: playing it clears the last clip, which marks that it played.
    SoundManager::Instance = managed::New<SoundManager>();
    SoundManager::Instance->EffectsEnabled = true;
    SoundManager::Instance->LastClip = managed::New<OrvelEngine::AudioClip>();

    using GunRows = System::Collections::Generic::Dictionary<int32_t, GunRow>;
    Ref<GunRows> guns = managed::New<GunRows>();
    for (int32_t gun : kGunsWithRows)
    {
        Ref<GunRow> row = managed::New<GunRow>();
        row->gunId = gun;
        row->hitRangeA = kSplashRange;
        row->hitRangeB = kChainRange;
        guns->Add(gun, row);
    }
    ConfigData::get_Instance()->TableCache->set_Item(GunTableKey().Get(), guns.Get());
}

void BulletTest::TearDown()
{
    GameRequest::get_Instance()->Close();
    peer.reset();
    if (!logPath.empty())
        std::filesystem::remove(logPath);
    ConfigData::get_Instance()->TableCache->Remove(GunTableKey().Get());
    Ref<GameState> state = GameState::get_Instance();
    state->SceneState = 0;
    state->StateFlags = 0;
    state->RoomEventState = 0;
    state->MySeat = nullptr;
    SoundManager::Instance = nullptr;
    CannonController::Instance = nullptr;
    CannonControllerAlt::Instance = nullptr;
    fishManager = nullptr;
    bulletPool = nullptr;
    netPool = nullptr;
    bulletPrefab = nullptr;
    netPrefab = nullptr;
    PhysicsBindingTest::TearDown();
    PoolKit::PoolRegistry::s_Table = nullptr;
}

void SetPlainFishRecord(Fish* fish, int32_t id, int32_t kind)
{
    fish->Id = id;
    fish->Kind = kind;
    fish->Multiplier = 10;
    fish->SpecialKind = -1;
    fish->GroupId = -1;
    fish->DropCode = -1;
}

Ref<Fish> BulletTest::AddFish(int32_t id, int32_t kind, float x, float z, float y)
{
    const std::string name = "Fish" + std::to_string(id);
    BoxCollider* box = Box(name.c_str(), Vector3f(x, y, z), Vector3f(2.0f, 2.0f, 2.0f), false);
    Ref<OrvelEngine::GameObject> object = Wrapper<OrvelEngine::GameObject>(box->GetGameObjectPtr());
    Ref<Fish> fish = object->AddComponent<Fish>();
    SetPlainFishRecord(fish.Get(), id, kind);
    Ref<OrvelEngine::Animator> animator = object->AddComponent<OrvelEngine::Animator>();
    std::string error;
    EXPECT_TRUE(bootanimators::UseFishController(animator.Get(), error)) << error;
    animator->Play(OrvelEngine::Animator::StringToHash(ORVEL_STR(TableNames::kFishSwimState)), 0, 0.0f);
    animator->Update(0.0f);  // in its state before the first frame, as a fish of the pool is
    fishManager->fish->Add(id, fish);
    return fish;
}

Ref<Bullet> BulletTest::FireBullet(float x, float z, int32_t gunId, uint8_t seat, bool locked, int32_t lockFishId,
                                   float dirX, float dirZ, float speed, float y)
{
    Ref<OrvelEngine::Transform> body = bulletPool->Spawn(bulletPrefab.Get());
    body->set_position(Vector3(x, y, z));
    Ref<Bullet> bullet = body->GetComponent<Bullet>();
    const float blastDelay = gunId >= 41 && gunId <= 45 ? 5.0f : -1.0f;
    bullet->Init(10, seat, locked, lockFishId, gunId, s_NextBulletId++ % 10000, dirX, 0.0f, dirZ, speed, blastDelay);
    return bullet;
}

bool BulletTest::IsLive(Bullet* bullet)
{
    return bulletPool->IsLive(bullet->get_transform().Get()) && bullet->get_gameObject()->get_activeSelf();
}

bool BulletTest::Flinched(Fish* fish)
{
    Ref<OrvelEngine::Animator> animator = fish->GetComponent<OrvelEngine::Animator>();
    return animator->GetBool(ORVEL_STR(TableNames::kFishHitFlag));
}

bool BulletTest::TakeHitSound()
{
    const bool played = SoundManager::Instance->LastClip == nullptr;
    SoundManager::Instance->LastClip = managed::New<OrvelEngine::AudioClip>();
    return played;
}

void BulletTest::ConnectPeer()
{
    GameServerPeer::PeerSettings settings = PeerTest::MakeSettings();
    logPath = std::filesystem::temp_directory_path() / ("bullet-frames-" + std::to_string(getpid()) + ".log");
    settings.logPath = logPath.string();
    peer = std::make_unique<PeerTest::RunningPeer>(std::move(settings));
    ASSERT_EQ(peer->StartError(), "");
    GameRequest::get_Instance()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), peer->MainPort());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!GameRequest::get_Instance()->get_IsConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(GameRequest::get_Instance()->get_IsConnected());
}

std::vector<std::string> BulletTest::HitReports()
{
    // The server logs frames in arrival order: once the marker is in, every report sent before it is too.
    ++markers;
    EXPECT_TRUE(GameRequest::get_Instance()->SendEnterScene(markers));
    std::vector<std::string> reports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        reports.clear();
        int32_t markersSeen = 0;
        std::ifstream in(logPath);
        std::string line;
        while (std::getline(in, line))
        {
            if (line.find("\"command\":\"enterScene\"") != std::string::npos)
                ++markersSeen;
            const size_t data = line.find("\"data\":");
            const size_t json = line.find(",\"json\":");
            if (line.find("\"command\":\"hitFish\"") != std::string::npos && data != std::string::npos &&
                json != std::string::npos)
                reports.push_back(line.substr(data + 7, json - data - 7));
        }
        if (markersSeen >= markers || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return reports;
}
} // namespace bullettest
