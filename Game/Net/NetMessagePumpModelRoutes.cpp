// The pump's routes to the feature models (session, shop, exchange, bag, mail, ranking) and to the
// panels that take server answers directly.
#include "Game/Data/BagModel.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/RankModel.h"
#include "Game/Data/SessionModel.h"
#include "Game/Data/ShopModel.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Net/NetMessagePumpRoutes.h"
#include "Game/Net/StatusMessage.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/TwoFieldFormPanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/ChatPanel.h"

using managed::Ref;
namespace E = PumpEntries;

namespace
{
constexpr int32_t kModelRoutesLobbyScene = 2;

template <typename R>
Ref<managed::Array<R>> ModelRoutesList(InboundMessage* message)
{
    return E::PayloadIf<managed::Array<R>>(message);
}

Ref<managed::Array<int32_t>> ModelRoutesIntList(InboundMessage* message, System::String* key)
{
    Ref<System::Object> value = E::Entry(message, key);
    if (value == nullptr)
        return nullptr;
    return managed::Cast<managed::Array<int32_t>>(value.Get());
}
} // namespace

bool NetMessagePump::RouteModels(int32_t code, InboundMessage* message)
{
    switch (code)
    {
    case 0:
    {
        Ref<StatusMessage> status = E::Payload<StatusMessage>(message);
        managed::NullCheck(status.Get());
        Ref<System::String> text = status->text == nullptr ? Ref<System::String>(System::String::Empty()) : status->text;
        Singleton<SessionModel>::get_Instance()->OnConnectionStatus(status->code, text);
        return true;
    }
    case 22:
        RouteResult(message);
        return true;
    case 39:
    {
        Ref<Message39> record = E::Payload<Message39>(message);
        E::Text(message);
        managed::NullCheck(record.Get());
        Singleton<ShopModel>::get_Instance()->OnPurchaseNotice(record->value0, record->value1);
        WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
        return true;
    }
    case 47:
        if (Ref<Message47> record = E::PayloadIf<Message47>(message))
            Singleton<ExchangeModel>::get_Instance()->OnMessage47(record);
        return true;
    case 48:
        if (Ref<managed::Array<CatalogueRecord>> records = ModelRoutesList<CatalogueRecord>(message))
            Singleton<ExchangeModel>::get_Instance()->OnMessage48(records);
        return true;
    case 49:
        if (Ref<managed::Array<CatalogueRecord>> records = ModelRoutesList<CatalogueRecord>(message))
            Singleton<ExchangeModel>::get_Instance()->OnMessage49(records);
        return true;
    case 50:
        if (Ref<managed::Array<ExchangeEntry>> entries = ModelRoutesList<ExchangeEntry>(message))
            Singleton<ExchangeModel>::get_Instance()->OnMessage50(entries);
        return true;
    case 51:
    {
        // Every integer is a ranking kind of the same number.
        const int32_t kind = E::Int(message, InboundMessage::KindKey());
        if (Ref<managed::Array<RankRow>> rows = ModelRoutesList<RankRow>(message))
            Singleton<RankModel>::get_Instance()->OnRankList(kind, rows);
        return true;
    }
    case 55:
    {
        Ref<managed::Array<MailRecord>> mails = ModelRoutesList<MailRecord>(message);
        Singleton<MailModel>::get_Instance()->OnMailList(mails);
        return true;
    }
    case 58:
    {
        const int32_t result = E::Int(message, InboundMessage::ResultKey());
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        const int32_t value2 = E::Int(message, InboundMessage::Value2Key());
        Singleton<MailModel>::get_Instance()->OnMailResult(result, value1, value2);
        return true;
    }
    case 59:
    {
        const int32_t result = E::Int(message, InboundMessage::ResultKey());
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        Singleton<BagModel>::get_Instance()->OnSendResult(result, value1);
        return true;
    }
    case 60:
        Singleton<BagModel>::get_Instance()->OnAction2Result(E::Int(message, InboundMessage::ResultKey()));
        return true;
    case 63:
    {
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        const int32_t value2 = E::Int(message, InboundMessage::Value2Key());
        Ref<System::String> text = E::Text(message);
        Singleton<BagModel>::get_Instance()->OnTargetResult(value1, value2, text);
        return true;
    }
    case 64:
    {
        Ref<managed::Array<int32_t>> list1 = ModelRoutesIntList(message, InboundMessage::List1Key());
        Ref<managed::Array<int32_t>> list2 = ModelRoutesIntList(message, InboundMessage::List2Key());
        Singleton<BagModel>::get_Instance()->OnItemList(list1, list2);
        return true;
    }
    case 66:
    {
        const int32_t result = E::Int(message, InboundMessage::ResultKey());
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        const int32_t value2 = E::Int(message, InboundMessage::Value2Key());
        Ref<System::String> text = E::Text(message);
        Singleton<ShopModel>::get_Instance()->OnOrderResult(result, value1, value2, text);
        return true;
    }
    case 68:
    {
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        const int32_t value2 = E::Int(message, InboundMessage::Value2Key());
        Ref<managed::Array<ShopTabRecord>> tabs = ModelRoutesList<ShopTabRecord>(message);
        Singleton<ShopModel>::get_Instance()->OnTabList(value1, value2, tabs);
        return true;
    }
    case 69:
    {
        const int32_t value1 = E::Int(message, InboundMessage::Value1Key());
        const int32_t value2 = E::Int(message, InboundMessage::Value2Key());
        const int32_t value3 = E::Int(message, InboundMessage::Value3Key());
        Ref<managed::Array<ProductRecord>> products = ModelRoutesList<ProductRecord>(message);
        Singleton<ShopModel>::get_Instance()->OnTabProducts(value1, value2, value3, products);
        return true;
    }
    default:
        return RoutePanels(code, message);
    }
}

bool NetMessagePump::RoutePanels(int32_t code, InboundMessage* message)
{
    switch (code)
    {
    case 13:
    {
        Ref<Message13> record = E::Payload<Message13>(message);
        managed::NullCheck(record.Get());
        ChatPanel::get_Instance()->OnMessage13(record->seat, record->text, record->name);
        return true;
    }
    case 53:
        if (Ref<Message53> record = E::PayloadIf<Message53>(message))
            DrawPanel::get_Instance()->OnMessage53(record);
        return true;
    case 54:
        if (Ref<Message54> record = E::PayloadIf<Message54>(message))
            DrawPanel::get_Instance()->OnMessage54(record);
        return true;
    case 65:
        AccountPanel::get_Instance()->OnMessage65(E::Int(message, InboundMessage::ResultKey()));
        return true;
    case 67:
    {
        Ref<Message67> record = E::PayloadRequired<Message67>(message);
        if (LobbyPresent())
            BankPanel::get_Instance()->OnMessage67(record->value0, record->text);
        return true;
    }
    case 73:
    {
        Ref<Message73> record = E::PayloadRequired<Message73>(message);
        if (LobbyPresent())
            BankPanel::get_Instance()->OnMessage73(record->value);
        return true;
    }
    case 74:
    {
        const int32_t result = E::Int(message, InboundMessage::ResultKey());
        if (gameState->get_SceneState() != kModelRoutesLobbyScene)
            return true;
        TwoFieldFormPanel::get_Instance();
        TwoFieldFormPanel::OnMessage74(result);
        return true;
    }
    default:
        return false;
    }
}

void NetMessagePump::RouteResult(InboundMessage* message)
{
    Ref<Message22> record = E::Payload<Message22>(message);
    managed::NullCheck(record.Get());
    Singleton<SessionModel>::get_Instance()->OnResultCode(record->code);
    if (record->code == 43 || record->code == 19)
        WaitingPanel::get_Instance()->Hide(1);
    managed::LogRuntimeMessage(managed::kLogInfo, "Result code: %d, text: %s", static_cast<int>(record->code),
                               record->text == nullptr ? "" : record->text->ToUtf8().c_str());
}
