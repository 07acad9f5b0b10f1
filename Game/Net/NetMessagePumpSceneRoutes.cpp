// The pump's routes into the fishing scene: seats, catches, the cannons, the fish and the room's
// scripted shots. Each checks the scene first; the scene's behaviours are null outside it, and
// reaching one while null raises.
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Net/NetMessagePumpRoutes.h"
#include "Platform/Managed/Boxing.h"

using managed::Ref;
namespace E = PumpEntries;

namespace
{
FishingSceneController* SceneRoutesController()
{
    return managed::NullCheck(FishingSceneController::Instance.Get());
}
} // namespace

bool NetMessagePump::RouteScene(int32_t code, InboundMessage* message)
{
    switch (code)
    {
    case 3:
        RouteSeatTaken(message);
        return true;
    case 5:
    {
        Ref<Message5> record = E::Payload<Message5>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        Ref<System::Object> gold = managed::Box<int64_t>(record->gold);
        SceneRoutesController()->UpdateSeatInfo(record->seat, 0, gold);
        Ref<System::Object> label = managed::Box<int32_t>(record->value2);
        SceneRoutesController()->UpdateSeatInfo(record->seat, 13, label);
        managed::NullCheck(CannonControllerAlt::Instance.Get())->OnSeatFired(record);
        return true;
    }
    case 6:
        RouteLocalCatch(message);
        return true;
    case 7:
        RouteOtherCatch(message);
        return true;
    case 8:
    {
        Ref<Message8> record = E::Payload<Message8>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        SceneRoutesController()->OnSeatLeft(record->seat, record->value1);
        return true;
    }
    case 11:
        RouteSeatValue(message);
        return true;
    case 12:
    {
        Ref<Message12> record = E::Payload<Message12>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        SceneRoutesController()->OnSkillStarted(static_cast<uint8_t>(record->index));
        return true;
    }
    case 24:
    {
        Ref<Message24> record = E::Payload<Message24>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        managed::NullCheck(CannonControllerAlt::Instance.Get())->SetSeatGun(record->seat, record->value1);
        return true;
    }
    case 27:
    {
        Ref<Message27> record = E::Payload<Message27>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        SceneRoutesController()->ShowNotice(record->text);
        return true;
    }
    case 28:
    {
        Ref<Message28> record = E::Payload<Message28>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(record.Get());
        const bool released = record->lockFlag != 0;
        MainRoadTrace::SeatLock(record->seat, record->fishId, released);
        managed::NullCheck(CannonControllerAlt::Instance.Get())->SetSeatLock(record->seat, record->fishId, released);
        managed::NullCheck(FishManager::Instance.Get())->LockFish(record->seat, record->fishId, released);
        return true;
    }
    case 70:
    {
        Ref<Message70> record = E::PayloadIf<Message70>(message);
        if (!InFishingScene())
            return true;
        managed::NullCheck(CannonControllerAlt::Instance.Get())->OnScriptedShot(record);
        return true;
    }
    case 71:
    {
        Ref<Message71> record = E::PayloadIf<Message71>(message);
        if (record == nullptr)
            return true;
        managed::NullCheck(RoomSceneController::Instance.Get())->OnMessage71(record);
        return true;
    }
    default:
        return false;
    }
}

void NetMessagePump::RouteSeatTaken(InboundMessage* message)
{
    Ref<Message3> record = E::Payload<Message3>(message);
    if (!InFishingScene())
        return;
    managed::NullCheck(record.Get());
    Ref<PlayerInfo> player = PlayerInfo::FromRoomPlayer(record->player);
    Ref<SeatPlayer> mySeat = gameState->get_MySeat();
    Ref<SeatPlayer> seat = managed::New<SeatPlayer>(record->seat.Get(), managed::NullCheck(mySeat.Get())->get_TableId());
    SceneRoutesController()->SetSeatValue(player, seat, managed::NullCheck(record->player.Get())->id);
}

void NetMessagePump::RouteLocalCatch(InboundMessage* message)
{
    Ref<Message6> record = E::Payload<Message6>(message);
    managed::NullCheck(record.Get());
    managed::NullCheck(gameState->get_MyPlayer().Get())->SetGold(record->gold);
    if (!InFishingScene())
        return;
    const int32_t seat = managed::NullCheck(gameState->get_MySeat().Get())->get_SeatIndex();
    gameState->OnSeatsUpdate(record->hits, record->value8, seat);
    MainRoadTrace::CatchPaid(seat, record->value0, record->gold, record->hitCount);
    managed::NullCheck(CoinFlyEffect::Instance.Get())
        ->OnFishKilled(seat, record->hitCount, record->hits, record->value0, record->extraCount, record->extras,
                       record->value7, record->value9, true);
    managed::NullCheck(FishManager::Instance.Get())
        ->ApplyHitResult(record->hits, record->hitCount, record->extras, record->extraCount);
}

void NetMessagePump::RouteOtherCatch(InboundMessage* message)
{
    Ref<Message7> record = E::Payload<Message7>(message);
    if (!InFishingScene())
        return;
    managed::NullCheck(record.Get());
    Ref<System::Object> gold = managed::Box<int64_t>(record->gold);
    SceneRoutesController()->UpdateSeatInfo(record->seat, 0, gold);
    gameState->OnSeatsUpdate(record->hits, record->value7, record->seat);
    MainRoadTrace::CatchPaid(record->seat, record->value1, record->gold, record->hitCount);
    managed::NullCheck(CoinFlyEffect::Instance.Get())
        ->OnFishKilled(record->seat, record->hitCount, record->hits, record->value1, record->extraCount, record->extras,
                       record->value6, record->value8, false);
    managed::NullCheck(FishManager::Instance.Get())
        ->ApplyHitResult(record->hits, record->hitCount, record->extras, record->extraCount);
}

void NetMessagePump::RouteSeatValue(InboundMessage* message)
{
    Ref<Message11> record = E::Payload<Message11>(message);
    if (!InFishingScene())
        return;
    managed::NullCheck(record.Get());
    Ref<System::Object> value;
    switch (record->kind)
    {
    case 0:
        value = managed::Box<int64_t>(record->value);
        break;
    case 1:
        value = managed::Box<int32_t>(static_cast<int32_t>(record->value));
        break;
    case 2:
    {
        Ref<managed::Array<System::Object>> pair = managed::Array<System::Object>::New(2);
        (*pair.Get())[0] = managed::Box<int32_t>(static_cast<int32_t>(record->value));
        (*pair.Get())[1] = managed::Box<int32_t>(record->value3);
        value = pair;
        break;
    }
    case 3:
        value = managed::Box<uint8_t>(static_cast<uint8_t>(record->value));
        break;
    default:
        return;
    }
    SceneRoutesController()->UpdateSeatInfo(record->seat, record->kind, value);
}
