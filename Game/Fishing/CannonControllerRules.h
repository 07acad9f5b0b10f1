#pragma once
// The cannon controllers' rules that need no scene: the aim angle, the cost of a shot, bullet ids, muzzle points
// and the scripted-shot text. Shared by the online and the practice controller.
#include <cstdint>
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"

namespace CannonRules
{
inline constexpr int32_t kSeatCount = 4;
inline constexpr int32_t kTripleGun = 4;
inline constexpr int32_t kTripleShots = 3;
inline constexpr int32_t kFlashesPerSeat = 3;
inline constexpr int32_t kLastBulletId = 10000;
inline constexpr int32_t kScriptedBulletPrefab = 6;
inline constexpr int32_t kBetLevels = 12;
// The practice table's cost when no bet level is covered; the online table's is 0.
inline constexpr int32_t kPracticeFallbackCost = 10;
// State flag bits.
inline constexpr int32_t kAutoFireFlag = 2;
inline constexpr int32_t kLockModeFlag = 4;
inline constexpr int32_t kRapidFireFlag = 8;
// Scripted shots fly at this speed; their blast delay is drawn from [1, 2), always 1.
inline constexpr float kScriptedShotSpeed = 60.0f;

inline bool IsSeat(int32_t seat)
{
    return seat >= 0 && seat < kSeatCount;
}

// Seats 0 and 1 sit at one edge of the table, 2 and 3 at the other.
inline bool SameSide(int32_t seatA, int32_t seatB)
{
    return (seatA >= 2) == (seatB >= 2);
}

// The barrel angle (-90 to 90) of a barrel at screen point (px, py) toward (sx, sy); a point behind the barrel pins
// it to the side of the point. A point on the barrel itself has no direction: the result is `current`.
float AimAngleFrom(bool sameSide, float px, float py, float sx, float sy, float current);

// 0, 1, ..., 10000, then 0 again.
inline int32_t NextBulletId(int32_t id)
{
    return id < kLastBulletId ? id + 1 : 0;
}

// The id of bullet `index` of a shot that starts at `first`, wrapped past 10000.
inline int32_t ShotBulletId(int32_t first, int32_t index)
{
    const int32_t id = first + index;
    return id > kLastBulletId ? id - (kLastBulletId + 1) : id;
}

inline int32_t BulletsPerShot(int32_t gunId)
{
    return gunId == kTripleGun ? kTripleShots : 1;
}

// The cost of one bullet when `gold` is shown: the bet when the shot is covered, else the highest bet level of the
// gun whose shot is covered, else `fallbackCost`; -1 when even the minimum is not covered (the shot is refused).
int32_t ChooseShotCost(int32_t gunId, int32_t shotCost, int32_t minShotCost, int64_t gold, int32_t fallbackCost);

// Shots per second of the gun, one more with rapid fire; never below 1, so the waits stay finite.
float ShotsPerSecond(int32_t gunId, int32_t stateFlags);

// The muzzle in the barrel's local space.
OrvelEngine::Vector3 MuzzleLocalPoint(int32_t muzzleDistance, int32_t muzzleIndex);

// Angle, blast delay and speed from a scripted shot's text; false for fewer than three parts, or a part that is
// not a finite float.
bool ParseScriptedShot(System::String* text, float& angle, float& delay, float& speed);
managed::Ref<System::String> ScriptedShotText(float angle, int32_t delay);

// The name of the seat's fire-animation routine.
managed::Ref<System::String> FireAnimName(int32_t seat);
} // namespace CannonRules
