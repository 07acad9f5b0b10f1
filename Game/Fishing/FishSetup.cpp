// A fish's identity, sounds and marks, and its reset when the fish pool takes it back.
#include "Game/Data/ConstantTables.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using OrvelEngine::Transform;

namespace
{
constexpr int32_t kSetupSoundFishA = 28;
constexpr int32_t kSetupSoundFishB = 29;
constexpr int32_t kSetupKindDestroyedOnReturn = 19;

// The kind's own death sound, or -1.
int32_t SetupDeathSoundOf(int32_t kind)
{
    if (kind >= 8 && kind <= 13)
        return 30 + (kind - 8);
    switch (kind)
    {
    case 15: return 37;
    case 17: return 38;
    case 18: return 39;
    case 21: return 40;
    case 22: return 41;
    default: return -1;
    }
}

void SetupHideChild(Transform* root, const char* name)
{
    Ref<Transform> child = root->Find(managed::InternLiteral(name));
    if (OrvelEngine::Object::op_Implicit(child.Get()) && child->get_gameObject()->get_activeSelf())
        child->get_gameObject()->SetActive(false);
}
} // namespace

void Fish::Awake()
{
    CacheBaseScale();
}

void Fish::CacheBaseScale()
{
    BaseScale = get_transform()->get_localScale();
}

Ref<PoolKit::SpawnPool> Fish::FishPool()
{
    Ref<PoolKit::SpawnPool> pool;
    if (!PoolKit::PoolRegistry::get_Table()->TryGetValue(managed::InternLiteral(TableNames::kFishPool), pool))
        OrvelEngine::Debug::LogError(managed::InternLiteral("Fish: the scene has no fish pool."));
    return pool;
}

void Fish::ReturnToPool()
{
    Ref<Fish> keep(this);
    Ref<PoolKit::SpawnPool> pool = FishPool();
    if (pool != nullptr)
        pool->Despawn(get_transform().Get());
}

void Fish::Setup(int32_t id, int32_t multiplier, int32_t kind, WaypointKit::hoMove* mover, int32_t dropCode,
                 int32_t specialKind, int32_t groupId, bool alive)
{
    LockMarker = get_transform()->Find(managed::InternLiteral(TableNames::kFishLockMarker));
    if (OrvelEngine::Object::op_Implicit(LockMarker.Get()))
        LockMarker->get_gameObject()->SetActive(false);
    Id = id;
    Multiplier = multiplier;
    Mover = Ref<WaypointKit::hoMove>(mover);
    DropCode = dropCode;
    Kind = kind;
    SpecialKind = specialKind;
    GroupId = groupId;
    Alive = alive;
    LoadSounds(kind);
}

void Fish::LoadSounds(int32_t kind)
{
    const int32_t death = SetupDeathSoundOf(kind);
    const bool quiet = kind == 21 || kind == 22;
    SoundA = quiet ? nullptr : SoundManager::LoadClipById(kSetupSoundFishA);
    SoundB = quiet ? nullptr : SoundManager::LoadClipById(kSetupSoundFishB);
    DeathClip = death >= 0 ? SoundManager::LoadClipById(death) : nullptr;
}

void Fish::HideMarks()
{
    Ref<Transform> root = get_transform();
    for (const char* name : {TableNames::kFishLockMarker, TableNames::kFishDropMark, TableNames::kFishTrioMark,
                             TableNames::kFishBombMark, TableNames::kFishValueMark})
        SetupHideChild(root.Get(), name);
}

void Fish::OnReturnedToPool(PoolKit::SpawnPool* /*pool*/)
{
    ResetForReuse();
}

void Fish::ResetForReuse()
{
    Ref<Fish> keep(this);
    if (Ref<WaypointKit::hoMove> mover = Mover; OrvelEngine::Object::op_Implicit(mover.Get()))
    {
        mover->path = nullptr;
        mover->Reset();
        mover->waypointMessages->Clear();
        mover->waitTimes = nullptr;
        // A kind without a path speed keeps the mover's speed: the spawn checks refuse such kinds anyway.
        Ref<managed::Array<int32_t>> speeds = ScriptedSpawnConstants::get_SceneSpawnValues();
        if (Kind >= 0 && Kind < speeds->get_Length())
            mover->speed = static_cast<float>((*speeds)[Kind]);
    }
    if (Ref<OrvelEngine::Collider> collider = GetComponent<OrvelEngine::Collider>();
        OrvelEngine::Object::op_Implicit(collider.Get()))
        collider->set_enabled(true);
    set_enabled(true);
    HashTweenKit::HashTween::Stop(get_gameObject().Get());
    get_transform()->set_localScale(BaseScale);
    HitReactionReady = true;
    if (Kind == kSetupKindDestroyedOnReturn)
    {
        // Its multiplier text is its own: it is not kept for another fish.
        if (Ref<PoolKit::SpawnPool> pool = FishPool())
            pool->ForgetStockOf(get_transform().Get());
        OrvelEngine::Object::Destroy(get_gameObject().Get());
    }
}
