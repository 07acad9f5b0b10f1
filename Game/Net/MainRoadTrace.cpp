#include "Game/Net/MainRoadTrace.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/Net/DeploymentSwitch.h"
#include "Platform/Managed/Runtime.h"

namespace MainRoadTrace
{
namespace
{
enum State : int
{
    kUnread,
    kOff,
    kOn,
};
// Steps come from the main thread, the setting may be read from any.
std::atomic<int> s_State{kUnread};

State ReadSetting()
{
    return DeploymentSwitch::Read(DeploymentSettings::kTraceMainRoad, "the main road trace") ? kOn : kOff;
}

void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* format, ...)
{
    if (!IsOn())
        return;
    va_list arguments;
    va_start(arguments, format);
    DeploymentSwitch::LogTraceLine("main road: ", format, arguments);
    va_end(arguments);
}
// An Euler angle of 0 to 360 degrees as -180 to 180.
double SignedDegrees(float degrees)
{
    return degrees > 180.0f ? double(degrees) - 360.0 : double(degrees);
}
} // namespace

bool IsOn()
{
    int state = s_State.load(std::memory_order_acquire);
    if (state == kUnread)
    {
        state = ReadSetting();
        s_State.store(state, std::memory_order_release);
    }
    return state == kOn;
}

void ReloadSetting()
{
    s_State.store(kUnread, std::memory_order_release);
}

void SignedIn(int32_t userId, int64_t gold)
{
    Line("signed in, user %d, gold %" PRId64, userId, gold);
}

void TableAndSeat(int32_t tableId, int32_t seat)
{
    Line("table %d, seat %d", tableId, seat);
}

void FishSpawned(int32_t fishId, int32_t kind, int32_t path, int32_t count)
{
    Line("fish %d spawned, kind %d, path %d, count %d", fishId, kind, path, count);
}

void FishOnPath(int32_t fishId, int32_t kind, int32_t path, int32_t column, float delaySeconds)
{
    if (column < 0)
        Line("fish %d of kind %d swims path %d after %.2f s", fishId, kind, path, static_cast<double>(delaySeconds));
    else
        Line("fish %d of kind %d swims group path %d/%d after %.2f s", fishId, kind, path, column,
             static_cast<double>(delaySeconds));
}

void Shot(int32_t seat, int32_t bulletId, int32_t cost)
{
    Line("shot, seat %d, bullet %d, cost %d", seat, bulletId, cost);
}

void HitReported(int32_t bulletId, int32_t fishCount, int32_t firstFishId)
{
    Line("hit reported, bullet %d, %d fish, first fish %d", bulletId, fishCount, firstFishId);
}

void FishFlinches(int32_t fishId, int32_t kind, float x, float z, float heading, float tilt)
{
    Line("fish %d flinches, kind %d, at (%.2f, %.2f), heading %.1f, tilt %.1f", fishId, kind, double(x), double(z),
         double(heading), SignedDegrees(tilt));
}

void FishRollsOver(int32_t fishId, int32_t kind, float x, float z, float heading, float tilt)
{
    Line("fish %d rolls over, kind %d, at (%.2f, %.2f), heading %.1f, tilt %.1f", fishId, kind, double(x), double(z),
         double(heading), SignedDegrees(tilt));
}

void FishDeathShows(int32_t fishId, int32_t frames, float clipSeconds)
{
    Line("fish %d shows its death %d frames after rolling over, %.3f s into the clip", fishId, frames,
         double(clipSeconds));
}

void ItemBlast(int32_t itemId, int32_t seat, float x, float z)
{
    Line("item %d bursts, seat %d, at (%.2f, %.2f)", itemId, seat, double(x), double(z));
}

void SeatLock(int32_t seat, int32_t fishId, bool released)
{
    Line("seat %d %s fish %d", seat, released ? "releases" : "locks", fishId);
}

void CatchPaid(int32_t seat, int32_t bet, int64_t gold, int32_t kills)
{
    Line("catch paid, seat %d, bet %d, gold %" PRId64 ", %d fish", seat, bet, gold, kills);
}

void CoinsBurst(int32_t seat, int32_t fishId, float fromX, float fromZ, float toX, float toZ)
{
    Line("coins burst, seat %d, fish %d, from (%.2f, %.2f) to (%.2f, %.2f)", seat, fishId, double(fromX), double(fromZ),
         double(toX), double(toZ));
}

void DeathEffectPlays(int32_t slot, float x, float z)
{
    Line("death effect %d plays at (%.2f, %.2f)", slot, double(x), double(z));
}

void GoldShown(const char* labelText)
{
    Line("gold label shows %s", labelText);
}

void CoinsArrived(int32_t seat, int64_t goldShown)
{
    Line("coins arrived, seat %d, gold shown %" PRId64, seat, goldShown);
}
void SceneEventStarted(int32_t kind)
{
    Line("scene event %d started", kind);
}

void SceneEventRoomCleared()
{
    Line("room cleared for the event");
}

void SceneEventGroup(char formation, int32_t group)
{
    Line("formation %c group %d", formation, group);
}

void SceneEventEnded()
{
    Line("scene event ended");
}

void SceneEventCountdown(const char* labelText)
{
    Line("event countdown shows '%s'", labelText);
}
void LobbyRooms(int32_t count)
{
    Line("lobby shows %d rooms", count);
}

void LobbyRoomCentred(int32_t room, bool locked)
{
    Line("lobby room %d centred%s", room, locked ? ", locked" : "");
}

void ChatShown()
{
    Line("chat panel shown");
}

void ChatSent(bool sent)
{
    Line(sent ? "chat line sent" : "chat send only clicked");
}

void ChatLine(int32_t seat, int32_t logLines)
{
    Line("chat line of seat %d, log %d lines", seat, logLines);
}

void ItemPopupShown(int32_t itemId, const char* countText)
{
    Line("item pop-up shows item %d, count %s", itemId, countText);
}

void ItemPopupHidden()
{
    Line("item pop-up hidden by its timer");
}
void BagListShown(int32_t slots)
{
    Line("bag window: list of %d slots", slots);
}

void GiveViewShown(int32_t itemRef, int32_t owned)
{
    Line("bag window: give view of item row %d, %d owned", itemRef, owned);
}

void GiveConfirmShown(int32_t count, int32_t itemId, int32_t target)
{
    Line("bag window: confirm %d of item %d to player %d", count, itemId, target);
}

void GiveDone(int32_t owned)
{
    Line("bag window: given, %d left", owned);
}
} // namespace MainRoadTrace
