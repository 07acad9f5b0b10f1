#include "Game/Fishing/CannonControllerRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "Game/Data/ConfigRows.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/TableNames.h"
#include "Platform/Bcl/Formatting.h"

namespace CannonRules
{
using managed::Ref;
using System::String;

float AimAngleFrom(bool sameSide, float px, float py, float sx, float sy, float current)
{
    const float dx = sx - px;
    const float dy = sy - py;
    if (dx == 0.0f && dy == 0.0f)
        return current;
    // Level with the barrel the ratio is infinite: the angle is a right angle toward the point.
    const float ratio = dy != 0.0f ? dx / dy : (dx > 0.0f ? std::numeric_limits<float>::infinity()
                                                           : -std::numeric_limits<float>::infinity());
    const float t = std::atan(ratio) * 180.0f / 3.14159f;
    float a = -t;
    if (sameSide && sy < py)
        a = sx >= px ? -180.0f - t : 180.0f - t;
    else if (!sameSide && sy > py)
        a = sx >= px ? 180.0f - t : -180.0f - t;
    return a >= 90.0f ? 90.0f : std::max(a, -90.0f);
}

int32_t ChooseShotCost(int32_t gunId, int32_t shotCost, int32_t minShotCost, int64_t gold, int32_t fallbackCost)
{
    const int64_t shots = BulletsPerShot(gunId);
    if (gold >= shots * shotCost)
        return shotCost;
    if (gold < shots * minShotCost)
        return -1;
    // Guns without bet levels (outside the table) cover no level.
    if (gunId < 0 || gunId >= GameConstants::kGunCount)
        return fallbackCost;
    Ref<managed::Array<int32_t>> levels = GameConstants::get_GunStepValues();
    for (int32_t level = kBetLevels - 1; level >= 0; --level)
    {
        const int32_t cost = (*levels)[gunId * GameConstants::kStepCount + level];
        if (shots * cost <= gold)
            return cost;
    }
    return fallbackCost;
}

float ShotsPerSecond(int32_t gunId, int32_t stateFlags)
{
    Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
    int32_t rate = managed::NullCheck(row.Get())->fireRate;
    if ((stateFlags & kRapidFireFlag) != 0)
        ++rate;
    return static_cast<float>(std::max(rate, 1));
}

OrvelEngine::Vector3 MuzzleLocalPoint(int32_t muzzleDistance, int32_t muzzleIndex)
{
    const float distance = static_cast<float>(muzzleDistance);
    if (muzzleIndex == 0)
        return OrvelEngine::Vector3(-40.0f, distance - 10.0f, 0.0f);
    if (muzzleIndex == 1)
        return OrvelEngine::Vector3(0.0f, distance, 0.0f);
    return OrvelEngine::Vector3(40.0f, distance - 10.0f, 0.0f);
}

namespace
{
// A float of the text, or false: not a number, or not finite once narrowed (a bullet with such a value never
// comes back to its pool).
bool ScriptedShotPart(std::u16string_view part, float& value)
{
    Ref<String> text = String::NewUtf16(part.data(), static_cast<int32_t>(part.size()));
    double parsed = 0.0;
    if (!bcl::TryParseDouble(text.Get(), parsed) || !std::isfinite(parsed) || std::fabs(parsed) > FLT_MAX)
        return false;
    value = static_cast<float>(parsed);
    return true;
}
} // namespace

bool ParseScriptedShot(String* text, float& angle, float& delay, float& speed)
{
    if (text == nullptr)
        return false;
    const std::u16string_view view = text->View();
    float values[3] = {};
    size_t start = 0;
    for (int part = 0; part < 3; ++part)
    {
        if (start > view.size())
            return false;
        const size_t comma = view.find(u',', start);
        const size_t end = comma == std::u16string_view::npos ? view.size() : comma;
        if (!ScriptedShotPart(view.substr(start, end - start), values[part]))
            return false;
        start = end + 1;
    }
    angle = values[0];
    delay = values[1];
    speed = values[2];
    return true;
}

Ref<String> ScriptedShotText(float angle, int32_t delay)
{
    Ref<String> comma = String::New(",");
    Ref<String> head = String::Concat(bcl::SingleToString(angle).Get(), comma.Get(), bcl::Int32ToString(delay).Get());
    return String::Concat(head.Get(), comma.Get(),
                          bcl::Int32ToString(static_cast<int32_t>(kScriptedShotSpeed)).Get());
}

Ref<String> FireAnimName(int32_t seat)
{
    return String::New(std::string(TableNames::kFireAnimPrefix) + std::to_string(seat));
}
} // namespace CannonRules
