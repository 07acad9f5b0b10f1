#include "Game/Fishing/Bullet.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(Bullet, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Bullet") {}

void Bullet::Ctor()
{
    gameState = GameState::get_Instance();
    bulletId = 9999;
    hitFishIds = managed::New<HitIdMap>();
}

void Bullet::Init(int32_t, uint8_t, bool, int32_t, int32_t, int32_t, float, float, float, float, float) {}
void Bullet::Start() { CacheSceneObjects(); }
void Bullet::CacheSceneObjects() {}
void Bullet::Update() {}
void Bullet::FaceDirection(float, float, float) {}
void Bullet::CheckHit() {}
void Bullet::SpawnNet(Vector3) {}
void Bullet::PlayFishHitReaction(OrvelEngine::Transform*) {}
bool Bullet::IsInSplashRange(float, float) { return false; }
void Bullet::CollectChainVictims(FishList*, FishList*) {}
bool Bullet::IsInChainRange(float, float, float, float) { return false; }
void Bullet::DropRepeatedGroups(FishList*, FishList*) {}
Ref<managed::Array<FishHit>> Bullet::BuildHitRecords(FishList*) { return managed::Array<FishHit>::New(0); }
uint8_t Bullet::get_Seat() { return seat; }
void Bullet::set_Locked(bool value) { locked = value; }
void Bullet::set_BulletId(int32_t value) { bulletId = value; }
managed::Enumerator Bullet::BulletSteerDelayRoutine() { co_return; }
managed::Enumerator Bullet::BulletSpecialExpiryRoutine(float) { co_return; }
