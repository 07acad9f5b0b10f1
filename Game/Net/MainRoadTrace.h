#pragma once
// The main road's trace: with the deployment setting "trace-main-road" on, one log line for each
// step from signing in to the coins arriving, so a headless run shows how far the game got. Off
// (the default) it says nothing. It only logs: no scene or game class is reached from here.
#include <cstdint>

namespace MainRoadTrace
{
// Whether the trace is on; the setting is read once, on first use.
bool IsOn();
// Reads the setting again (for tests, and after the installation's settings change).
void ReloadSetting();

void SignedIn(int32_t userId, int64_t gold);
void TableAndSeat(int32_t tableId, int32_t seat);
void FishSpawned(int32_t fishId, int32_t kind, int32_t path, int32_t count);
// One fish of a spawn set on its way: a single path's number (4 to 63), or a group path's row and column (column
// -1 for a single path), and the wait before it sets off.
void FishOnPath(int32_t fishId, int32_t kind, int32_t path, int32_t column, float delaySeconds);
void Shot(int32_t seat, int32_t bulletId, int32_t cost);
void HitReported(int32_t bulletId, int32_t fishCount, int32_t firstFishId);
// A fish's body starts its flinch, or its roll when it dies: its kind, where it is on the table's plane, the
// heading it swims (degrees about the vertical) and the tilt the table gives it about its length with that heading
// (its Euler z, shown as -180 to 180 degrees), so a picture can find it and tell its width.
void FishFlinches(int32_t fishId, int32_t kind, float x, float z, float heading, float tilt);
void FishRollsOver(int32_t fishId, int32_t kind, float x, float z, float heading, float tilt);
// A dying fish's animator has reached its death state: the frames since it rolled over and the seconds into the
// death clip then, so a picture taken later can tell how far the roll has gone.
void FishDeathShows(int32_t fishId, int32_t frames, float clipSeconds);
// A shot item's blast where its bullet ended, on the table's plane.
void ItemBlast(int32_t itemId, int32_t seat, float x, float z);
// The server's word on a seat's lock: held on the fish, or released.
void SeatLock(int32_t seat, int32_t fishId, bool released);
void CatchPaid(int32_t seat, int32_t bet, int64_t gold, int32_t kills);
// A burst's coins set off from the catch point to the seat's HUD point (world x and z of each).
void CoinsBurst(int32_t seat, int32_t fishId, float fromX, float fromZ, float toX, float toZ);
// A kill's death effect plays where the table shows it (slot 0 small, 1 big), at (x, z).
void DeathEffectPlays(int32_t slot, float x, float z);
void CoinsArrived(int32_t seat, int64_t goldShown);
// The local gold label has rolled to its end and shows this text.
void GoldShown(const char* labelText);
// The table's scripted events: announced, the room cleared, each formation group set off, and the end.
void SceneEventStarted(int32_t kind);
void SceneEventRoomCleared();
void SceneEventGroup(char formation, int32_t group);
void SceneEventEnded();
// The announced event's countdown label shows this text.
void SceneEventCountdown(const char* labelText);
// The lobby's room page is laid out with this many rooms; a drag ended on a room, open or locked.
void LobbyRooms(int32_t count);
void LobbyRoomCentred(int32_t room, bool locked);
// The chat panel opened; a line was sent (or the send only clicked).
void ChatShown();
void ChatSent(bool sent);
// A relayed chat line reached the seat's bubble and the chat log.
void ChatLine(int32_t seat, int32_t logLines);
// The item pop-up shows the item and count.
void ItemPopupShown(int32_t itemId, const char* countText);
void ItemPopupHidden();
// The bag window: its list shown with its slots; the give view of an item-table row; the confirmation of a give;
// the give done.
void BagListShown(int32_t slots);
void GiveViewShown(int32_t itemRef, int32_t owned);
void GiveConfirmShown(int32_t count, int32_t itemId, int32_t target);
void GiveDone(int32_t owned);
} // namespace MainRoadTrace
