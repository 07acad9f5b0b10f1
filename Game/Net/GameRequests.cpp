// The request methods: each packs its arguments into a data array of typed elements (the boxed
// type decides the wire tag) and hands it to the current client.
#include "Game/Net/GameRequest.h"

#include <initializer_list>

#include "Game/Net/ProtocolTexts.h"
#include "Game/Net/TextHash.h"
#include "Platform/Managed/Boxing.h"

using managed::Ref;
using System::Object;
using System::String;
namespace P = ProtocolTexts;

namespace
{
Ref<Object> RequestInt(int32_t value)
{
    return managed::Box(value);
}
Ref<Object> RequestByte(int32_t value)
{
    return managed::Box(static_cast<uint8_t>(value));
}
Ref<Object> RequestSByte(int32_t value)
{
    return managed::Box(static_cast<int8_t>(value));
}
Ref<Object> RequestLong(int64_t value)
{
    return managed::Box(value);
}
template <typename T>
Ref<Object> RequestItem(T* item)
{
    return Ref<Object>(reinterpret_cast<Object*>(item));
}

Ref<DataArray> RequestData(std::initializer_list<Ref<Object>> elements)
{
    Ref<DataArray> data = DataArray::New(static_cast<int32_t>(elements.size()));
    int32_t index = 0;
    for (const Ref<Object>& element : elements)
        (*data)[index++] = element;
    return data;
}
} // namespace

// Every method first checks for a client, so that nothing is built (no digest either) without one.
#define ORVEL_REQUEST_NEEDS_CLIENT()  \
    if (CurrentClient() == nullptr)   \
        return false

bool GameRequest::SendReserved1()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved1, RequestData({}));
}

bool GameRequest::SendReserved2(int32_t value)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved2, RequestData({RequestInt(value)}));
}

bool GameRequest::SendReserved3(int32_t value, Object* item)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved3, RequestData({RequestInt(value), RequestItem(item)}));
}

bool GameRequest::SendReserved4(int32_t a, int32_t b)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved4, RequestData({RequestInt(a), RequestInt(b)}));
}

bool GameRequest::SendReserved5(int32_t value, Object* item)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved5, RequestData({RequestInt(value), RequestItem(item)}));
}

bool GameRequest::SendReserved6(int32_t value)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved6, RequestData({RequestInt(value)}));
}

bool GameRequest::SendReserved7(int32_t value, Object* item)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved7, RequestData({RequestInt(value), RequestItem(item)}));
}

bool GameRequest::SendReturnToLobby()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReturnToLobby, RequestData({}));
}

bool GameRequest::SendStartupQuery()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestStartupQuery, RequestData({}));
}

bool GameRequest::SendEnterRoom(int32_t roomKind, int32_t gunId)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestEnterRoom, RequestData({RequestByte(roomKind), RequestByte(gunId)}));
}

bool GameRequest::SendFire(int32_t tableId, int32_t seat, int32_t shotCost, int32_t bulletValue, BulletData* bullet,
                           int32_t locked)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestFire, RequestData({RequestInt(tableId), RequestByte(seat), RequestInt(shotCost),
                                              RequestByte(bulletValue), RequestItem(bullet), RequestInt(locked)}));
}

bool GameRequest::SendHitFish(int32_t tableId, int32_t seat, int32_t a, int32_t b, managed::Array<FishHit>* hits,
                              int32_t mode, int32_t c, managed::Array<FishHit>* extras)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestHitFish,
                RequestData({RequestInt(tableId), RequestByte(seat), RequestInt(a), RequestByte(b), RequestItem(hits),
                             RequestInt(mode), RequestInt(c), RequestItem(extras)}));
}

bool GameRequest::SendEnterScene(int32_t scene)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestEnterScene, RequestData({RequestInt(scene)}));
}

bool GameRequest::SendRecord(SettingEntry* record)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestRecord, RequestData({RequestItem(record)}));
}

bool GameRequest::SendPanelChoice(int32_t a, int32_t b)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestPanelChoice, RequestData({RequestByte(a), RequestByte(b)}));
}

bool GameRequest::SendGunUpgrade(int32_t gunId, int32_t level)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestGunUpgrade, RequestData({RequestByte(gunId), RequestSByte(level)}));
}

bool GameRequest::SendSelectGun(int32_t tableId, int32_t seat, int32_t gunId)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSelectGun, RequestData({RequestInt(tableId), RequestByte(seat), RequestByte(gunId)}));
}

bool GameRequest::SendAim(int32_t tableId, int32_t seat, int32_t target, int32_t on)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestAim,
                RequestData({RequestInt(tableId), RequestInt(seat), RequestInt(target), RequestInt(on)}));
}

bool GameRequest::SendSceneAction1(int32_t a, int32_t b, int32_t c)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSceneAction1, RequestData({RequestInt(a), RequestInt(b), RequestInt(c)}));
}

bool GameRequest::SendSceneAction2(int32_t a, int32_t b, int32_t c)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSceneAction2, RequestData({RequestInt(a), RequestInt(b), RequestInt(c)}));
}

bool GameRequest::SendChatText(int32_t a, int32_t seat, String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestChatText, RequestData({RequestInt(a), RequestInt(seat), RequestItem(text)}));
}

bool GameRequest::SendResultAck(String* text, int32_t value)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestResultAck, RequestData({RequestItem(text), RequestInt(value)}));
}

bool GameRequest::SendRelogin(String* deviceId, String* token)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    if (token == nullptr)
        return Send(P::kRequestRelogin, RequestData({RequestItem(deviceId)}));
    return Send(P::kRequestRelogin, RequestData({RequestItem(deviceId), RequestItem(token)}));
}

bool GameRequest::SendAccountLogin(String* account, String* password)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestAccountLogin, RequestData({RequestItem(account), digest}));
}

bool GameRequest::SendAccountRegister(String* account, String* password, String* c)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestAccountRegister, RequestData({RequestItem(account), digest, RequestItem(c)}));
}

bool GameRequest::SendValue(int32_t value)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestValue, RequestData({RequestInt(value)}));
}

bool GameRequest::SendTextValue(String* text, int32_t value, String* text2)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestTextValue, RequestData({RequestItem(text), RequestInt(value), RequestItem(text2)}));
}

bool GameRequest::SendAccountPair(String* account, String* password)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestAccountPair, RequestData({RequestItem(account), digest}));
}

bool GameRequest::SendBankQuery()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestBankQuery, RequestData({}));
}

bool GameRequest::SendReserved8(String* password)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestReserved8, RequestData({digest}));
}

bool GameRequest::SendBankTransfer(int64_t amount, String* checkText)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(checkText);
    return Send(P::kRequestBankTransfer, RequestData({RequestLong(amount), digest}));
}

bool GameRequest::SendBankTransferThousands(int64_t thousands)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestBankTransferThousands, RequestData({RequestLong(thousands)}));
}

bool GameRequest::SendAccountChange(String* account, String* password, String* c)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestAccountChange, RequestData({RequestItem(account), digest, RequestItem(c)}));
}

bool GameRequest::SendLeaveRoom(int32_t tableId, int32_t seat)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestLeaveRoom, RequestData({RequestInt(tableId), RequestInt(seat)}));
}

bool GameRequest::SendSceneQuery()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSceneQuery, RequestData({}));
}

bool GameRequest::SendPurchase(int32_t confirmation, int32_t productId, int32_t payKind, int32_t d, String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    if (String::IsNullOrEmpty(text))
        return Send(P::kRequestPurchase,
                    RequestData({RequestInt(confirmation), RequestInt(productId), RequestInt(payKind), RequestInt(d)}));
    return Send(P::kRequestPurchase, RequestData({RequestInt(confirmation), RequestInt(productId), RequestInt(payKind),
                                                  RequestInt(d), RequestItem(text)}));
}

bool GameRequest::SendReserved9()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestReserved9, RequestData({}));
}

bool GameRequest::SendReserved10(int64_t amount, String* password)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> digest = TextHash::ToHexDigest(password);
    return Send(P::kRequestReserved10, RequestData({RequestLong(amount), digest}));
}

bool GameRequest::SendPurchaseReceipt(PurchaseRecord* receipt, int32_t kind)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestPurchaseReceipt, RequestData({RequestItem(receipt), RequestByte(kind)}));
}

bool GameRequest::SendPairedListAction(int32_t action)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestPairedListAction, RequestData({RequestByte(action)}));
}

bool GameRequest::SendPairedListEntry(int32_t kind, int32_t id, String* text, String* password)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    Ref<String> sentPassword = password;
    if (password == nullptr || !password->EqualsUtf8(""))
        sentPassword = TextHash::ToHexDigest(password);
    if (kind == 3)
        return Send(P::kRequestPairedListEntry, RequestData({RequestByte(3), RequestInt(id)}));
    if (kind == 2)
        return Send(P::kRequestPairedListEntry,
                    RequestData({RequestByte(2), RequestInt(id), RequestItem(text), sentPassword}));
    return Send(P::kRequestPairedListEntry, nullptr);
}

bool GameRequest::SendRankQuery(int32_t rankingKind)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestRankQuery, RequestData({RequestInt(rankingKind)}));
}

bool GameRequest::SendPairedListLoad(int32_t value)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestPairedListLoad, RequestData({RequestInt(value)}));
}

bool GameRequest::SendDrawText(String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestDrawText, RequestData({RequestItem(text)}));
}

bool GameRequest::SendAccountText(String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestAccountText, RequestData({RequestItem(text)}));
}

bool GameRequest::SendCannonText(int32_t value, String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestCannonText, RequestData({RequestInt(value), RequestItem(text)}));
}

bool GameRequest::SendMailListLoad()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestMailListLoad, RequestData({}));
}

bool GameRequest::SendMailRead(int32_t mailId)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestMailRead, RequestData({RequestInt(mailId)}));
}

bool GameRequest::SendMailDelete(int32_t mailId)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestMailDelete, RequestData({RequestInt(mailId)}));
}

bool GameRequest::SendMailClaim(int32_t mailId, int32_t deleteAfter)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestMailClaim, RequestData({RequestInt(mailId), RequestInt(deleteAfter)}));
}

bool GameRequest::SendItemsToPlayer(int32_t targetId, managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestItemsToPlayer,
                RequestData({RequestInt(targetId), RequestItem(itemIds), RequestItem(counts)}));
}

bool GameRequest::SendBagAction2(int32_t itemId, int32_t count)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestBagAction2, RequestData({RequestInt(itemId), RequestInt(count)}));
}

bool GameRequest::SendCheckTarget(int32_t targetId)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestCheckTarget, RequestData({RequestInt(targetId)}));
}

bool GameRequest::SendShopOrder(int32_t catalogueId, int32_t catalogueVersion, int32_t productId, int32_t payKind,
                                String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    if (String::IsNullOrEmpty(text))
        return Send(P::kRequestShopOrder, RequestData({RequestInt(catalogueId), RequestInt(catalogueVersion),
                                                       RequestInt(productId), RequestInt(payKind)}));
    return Send(P::kRequestShopOrder, RequestData({RequestInt(catalogueId), RequestInt(catalogueVersion),
                                                   RequestInt(productId), RequestInt(payKind), RequestItem(text)}));
}

bool GameRequest::SendShopLoad()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestShopLoad, RequestData({}));
}

bool GameRequest::SendShopTabQuery(int32_t catalogueId, int32_t catalogueVersion, int32_t tabId, int32_t d)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestShopTabQuery, RequestData({RequestInt(catalogueId), RequestInt(catalogueVersion),
                                                      RequestInt(tabId), RequestInt(d)}));
}

bool GameRequest::SendSceneText(String* text)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSceneText, RequestData({RequestItem(text)}));
}

bool GameRequest::SendAccountPair2(String* a, String* b)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestAccountPair2, RequestData({RequestItem(a), RequestItem(b)}));
}

bool GameRequest::SendStartupQueryWithArgs(Object* pageArgs, String* a, String* b, String* c)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestStartupQuery,
                RequestData({RequestItem(pageArgs), RequestItem(a), RequestItem(b), RequestItem(c)}));
}

bool GameRequest::SendSceneLoaded(int32_t tableId, int32_t seat)
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestSceneLoaded, RequestData({RequestInt(tableId), RequestInt(seat)}));
}

bool GameRequest::SendClaimBonus()
{
    ORVEL_REQUEST_NEEDS_CLIENT();
    return Send(P::kRequestClaimBonus, RequestData({}));
}
