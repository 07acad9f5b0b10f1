#include "Game/Fishing/Fish.h"

#include "Game/Fishing/Bullet.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(Fish, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Fish") {}

void Fish::Ctor()
{
    Alive = true;
    HitReactionReady = true;
    LockingBullets = managed::New<BulletList>();
}

int32_t Fish::get_Id() { return Id; }
int32_t Fish::get_Multiplier() { return Multiplier; }
int32_t Fish::get_Kind() { return Kind; }
int32_t Fish::get_SpecialKind() { return SpecialKind; }
int32_t Fish::get_GroupId() { return GroupId; }
int32_t Fish::get_DropCode() { return DropCode; }
Ref<Fish::BulletList> Fish::get_LockingBullets() { return LockingBullets; }
bool Fish::get_HitReactionReady() { return HitReactionReady; }
bool Fish::get_Alive() { return Alive; }
void Fish::set_Alive(bool value) { Alive = value; }

void Fish::ReleaseLocks()
{
    for (Ref<Bullet> bullet : *LockingBullets)
        bullet->set_Locked(false);
    LockingBullets->Clear();
}

managed::Enumerator Fish::FishHitRoutine()
{
    co_return;
}

managed::Enumerator Fish::FishHitCooldownRoutine()
{
    HitReactionReady = false;
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kHitCooldownSeconds);
    HitReactionReady = true;
}
