#pragma once
// GameRequest: the one object through which the game talks to its server. It owns the network
// client and the inbound queue of the current connection, opens and closes the connection,
// forwards the pause state, lets the pump take inbound messages and sends the requests. The
// client and the queue are replaced from the receive thread when the server redirects the
// connection, so both are read and swapped under a lock.
#include <cstdint>

#include "Game/Net/InboundMessage.h"
#include "Game/Net/MessageQueue.h"
#include "Game/Net/MessageTable.h"
#include "Game/Net/WireRecords.h"

class NetClient;

class GameRequest : public System::Object
{
    ORVEL_CLASS(GameRequest)
public:
    ORVEL_DECLARE_FIELD_WITH(client, (.Private()), managed::Ref<NetClient>);
    ORVEL_DECLARE_FIELD_WITH(queue, (.Private()), managed::Ref<MessageQueue>);
    ORVEL_DECLARE_FIELD_WITH(fieldLock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<GameRequest>);

    void Ctor();
    // The shared instance, made on first use (on the main thread, before any network thread).
    static GameRequest* get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // Closes the current client, makes a new queue and a new client that starts connecting.
    void Connect(System::String* token, System::String* host, int32_t port);
    ORVEL_EXPOSE(Connect);
    void Close();
    ORVEL_EXPOSE(Close);
    void SetPaused(bool paused);
    ORVEL_EXPOSE(SetPaused);
    bool get_IsConnected();
    ORVEL_EXPOSE(get_IsConnected);
    // The oldest inbound message of the current queue; false (message unchanged) when there is
    // none or no queue yet.
    bool TryDequeueMessage(managed::Ref<InboundMessage>& message);

    // The session request: the token and the client version.
    bool SendClientVersion(System::String* token, int32_t version);
    ORVEL_EXPOSE(SendClientVersion);

    // ---- Requests: false without a client, else whether the client sent it ----
    bool SendReserved1();
    ORVEL_EXPOSE(SendReserved1);
    bool SendReserved2(int32_t value);
    ORVEL_EXPOSE(SendReserved2);
    bool SendReserved3(int32_t value, System::Object* item);
    ORVEL_EXPOSE(SendReserved3);
    bool SendReserved4(int32_t a, int32_t b);
    ORVEL_EXPOSE(SendReserved4);
    bool SendReserved5(int32_t value, System::Object* item);
    ORVEL_EXPOSE(SendReserved5);
    bool SendReserved6(int32_t value);
    ORVEL_EXPOSE(SendReserved6);
    bool SendReserved7(int32_t value, System::Object* item);
    ORVEL_EXPOSE(SendReserved7);
    bool SendReturnToLobby();
    ORVEL_EXPOSE(SendReturnToLobby);
    bool SendStartupQuery();
    ORVEL_EXPOSE(SendStartupQuery);
    bool SendEnterRoom(int32_t roomKind, int32_t gunId);
    ORVEL_EXPOSE(SendEnterRoom);
    bool SendFire(int32_t tableId, int32_t seat, int32_t shotCost, int32_t bulletValue, BulletData* bullet, int32_t locked);
    ORVEL_EXPOSE(SendFire);
    bool SendHitFish(int32_t tableId, int32_t seat, int32_t a, int32_t b, managed::Array<FishHit>* hits, int32_t mode,
                     int32_t c, managed::Array<FishHit>* extras);
    ORVEL_EXPOSE(SendHitFish);
    bool SendEnterScene(int32_t scene);
    ORVEL_EXPOSE(SendEnterScene);
    bool SendRecord(SettingEntry* record);
    ORVEL_EXPOSE(SendRecord);
    bool SendPanelChoice(int32_t a, int32_t b);
    ORVEL_EXPOSE(SendPanelChoice);
    bool SendGunUpgrade(int32_t gunId, int32_t level);
    ORVEL_EXPOSE(SendGunUpgrade);
    bool SendSelectGun(int32_t tableId, int32_t seat, int32_t gunId);
    ORVEL_EXPOSE(SendSelectGun);
    // on: 0 locks, 1 releases.
    bool SendAim(int32_t tableId, int32_t seat, int32_t target, int32_t on);
    ORVEL_EXPOSE(SendAim);
    bool SendSceneAction1(int32_t a, int32_t b, int32_t c);
    ORVEL_EXPOSE(SendSceneAction1);
    bool SendSceneAction2(int32_t a, int32_t b, int32_t c);
    ORVEL_EXPOSE(SendSceneAction2);
    bool SendChatText(int32_t a, int32_t seat, System::String* text);
    ORVEL_EXPOSE(SendChatText);
    bool SendResultAck(System::String* text, int32_t value);
    ORVEL_EXPOSE(SendResultAck);
    // One element (the identity) when the token is null, else two.
    bool SendRelogin(System::String* deviceId, System::String* token);
    ORVEL_EXPOSE(SendRelogin);
    bool SendAccountLogin(System::String* account, System::String* password);
    ORVEL_EXPOSE(SendAccountLogin);
    bool SendAccountRegister(System::String* account, System::String* password, System::String* c);
    ORVEL_EXPOSE(SendAccountRegister);
    bool SendValue(int32_t value);
    ORVEL_EXPOSE(SendValue);
    bool SendTextValue(System::String* text, int32_t value, System::String* text2);
    ORVEL_EXPOSE(SendTextValue);
    bool SendAccountPair(System::String* account, System::String* password);
    ORVEL_EXPOSE(SendAccountPair);
    bool SendBankQuery();
    ORVEL_EXPOSE(SendBankQuery);
    bool SendReserved8(System::String* password);
    ORVEL_EXPOSE(SendReserved8);
    bool SendBankTransfer(int64_t amount, System::String* checkText);
    ORVEL_EXPOSE(SendBankTransfer);
    bool SendBankTransferThousands(int64_t thousands);
    ORVEL_EXPOSE(SendBankTransferThousands);
    bool SendAccountChange(System::String* account, System::String* password, System::String* c);
    ORVEL_EXPOSE(SendAccountChange);
    bool SendLeaveRoom(int32_t tableId, int32_t seat);
    ORVEL_EXPOSE(SendLeaveRoom);
    bool SendSceneQuery();
    ORVEL_EXPOSE(SendSceneQuery);
    // Four elements when the text is null or empty, else five.
    bool SendPurchase(int32_t confirmation, int32_t productId, int32_t payKind, int32_t d, System::String* text);
    ORVEL_EXPOSE(SendPurchase);
    bool SendReserved9();
    ORVEL_EXPOSE(SendReserved9);
    bool SendReserved10(int64_t amount, System::String* password);
    ORVEL_EXPOSE(SendReserved10);
    bool SendPurchaseReceipt(PurchaseRecord* receipt, int32_t kind);
    ORVEL_EXPOSE(SendPurchaseReceipt);
    bool SendPairedListAction(int32_t action);
    ORVEL_EXPOSE(SendPairedListAction);
    // Kind 3: [3, id]; kind 2: [2, id, text, password digest]; other kinds: no data array. An
    // empty password is sent as it is.
    bool SendPairedListEntry(int32_t kind, int32_t id, System::String* text, System::String* password);
    ORVEL_EXPOSE(SendPairedListEntry);
    bool SendRankQuery(int32_t rankingKind);
    ORVEL_EXPOSE(SendRankQuery);
    bool SendPairedListLoad(int32_t value);
    ORVEL_EXPOSE(SendPairedListLoad);
    bool SendDrawText(System::String* text);
    ORVEL_EXPOSE(SendDrawText);
    bool SendAccountText(System::String* text);
    ORVEL_EXPOSE(SendAccountText);
    bool SendCannonText(int32_t value, System::String* text);
    ORVEL_EXPOSE(SendCannonText);
    bool SendMailListLoad();
    ORVEL_EXPOSE(SendMailListLoad);
    bool SendMailRead(int32_t mailId);
    ORVEL_EXPOSE(SendMailRead);
    bool SendMailDelete(int32_t mailId);
    ORVEL_EXPOSE(SendMailDelete);
    bool SendMailClaim(int32_t mailId, int32_t deleteAfter);
    ORVEL_EXPOSE(SendMailClaim);
    bool SendItemsToPlayer(int32_t targetId, managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts);
    ORVEL_EXPOSE(SendItemsToPlayer);
    bool SendBagAction2(int32_t itemId, int32_t count);
    ORVEL_EXPOSE(SendBagAction2);
    bool SendCheckTarget(int32_t targetId);
    ORVEL_EXPOSE(SendCheckTarget);
    bool SendShopOrder(int32_t catalogueId, int32_t catalogueVersion, int32_t productId, int32_t payKind,
                       System::String* text);
    ORVEL_EXPOSE(SendShopOrder);
    bool SendShopLoad();
    ORVEL_EXPOSE(SendShopLoad);
    bool SendShopTabQuery(int32_t catalogueId, int32_t catalogueVersion, int32_t tabId, int32_t d);
    ORVEL_EXPOSE(SendShopTabQuery);
    bool SendSceneText(System::String* text);
    ORVEL_EXPOSE(SendSceneText);
    bool SendAccountPair2(System::String* a, System::String* b);
    ORVEL_EXPOSE(SendAccountPair2);
    bool SendStartupQueryWithArgs(System::Object* pageArgs, System::String* a, System::String* b, System::String* c);
    ORVEL_EXPOSE(SendStartupQueryWithArgs);
    // The table scene is loaded: [table id, seat].
    bool SendSceneLoaded(int32_t tableId, int32_t seat);
    ORVEL_EXPOSE(SendSceneLoaded);
    // Claims the bonus: an empty array.
    bool SendClaimBonus();
    ORVEL_EXPOSE(SendClaimBonus);

    managed::Ref<NetClient> CurrentClient();
    managed::Ref<MessageQueue> CurrentQueue();

    // While one lives, the requests sent on this thread are the game's own (a screen's loads on each visit), not a
    // person's: a person's request of the same kind right after is never refused as their repeat.
    class AutomaticScope
    {
    public:
        AutomaticScope();
        ~AutomaticScope();
        AutomaticScope(const AutomaticScope&) = delete;
        AutomaticScope& operator=(const AutomaticScope&) = delete;
    };

private:
    // Hands a request to the current client; false without a client.
    bool Send(const char* command, const managed::Ref<DataArray>& data);
};
