#pragma once
// The texts of the game server protocol: message keys, type tags, record type names and command
// names. The game's network client and the loopback game-server peer both use this one table, so
// the two sides cannot drift apart. Dependency-free on purpose: no engine, runtime or library
// header, only constant expressions.

namespace ProtocolTexts
{
// Members of a message's JSON object, written in this order.
inline constexpr char kCommandKey[] = "cmd";
inline constexpr char kDataKey[] = "data";

// Type tags: the one member name of each data element. Signed and unsigned 8-bit values share a
// tag, and so do their arrays.
inline constexpr char kTagNull[] = "null";
inline constexpr char kTagString[] = "string";
inline constexpr char kTagByte[] = "byte";
inline constexpr char kTagShort[] = "short";
inline constexpr char kTagInt[] = "int";
inline constexpr char kTagLong[] = "long";
inline constexpr char kTagFloat[] = "float";
inline constexpr char kTagDouble[] = "double";
inline constexpr char kTagByteArray[] = "byte[]";
inline constexpr char kTagStringArray[] = "string[]";
inline constexpr char kTagShortArray[] = "short[]";
inline constexpr char kTagIntArray[] = "int[]";
inline constexpr char kTagLongArray[] = "long[]";
inline constexpr char kTagFloatArray[] = "float[]";
inline constexpr char kTagDoubleArray[] = "double[]";

inline constexpr const char* kTypeTags[] = {
    kTagNull,       kTagString,      kTagByte,     kTagShort,     kTagInt,
    kTagLong,       kTagFloat,       kTagDouble,   kTagByteArray, kTagStringArray,
    kTagShortArray, kTagIntArray,    kTagLongArray, kTagFloatArray, kTagDoubleArray,
};

// Full type names under which the other kinds travel (the tag of a record, an array of records or
// a truth value). The game's wire records live in no namespace; an array adds "[]".
inline constexpr char kTypeBoolean[] = "System.Boolean";
inline constexpr char kTypePlayerData[] = "PlayerData";
inline constexpr char kTypePlayerDataArray[] = "PlayerData[]";
inline constexpr char kTypeSeatData[] = "SeatData";
inline constexpr char kTypeSeatDataArray[] = "SeatData[]";
inline constexpr char kTypeSettingEntry[] = "SettingEntry";
inline constexpr char kTypeSettingEntryArray[] = "SettingEntry[]";
inline constexpr char kTypeBulletData[] = "BulletData";
inline constexpr char kTypeBulletDataArray[] = "BulletData[]";
inline constexpr char kTypeFishHit[] = "FishHit";
inline constexpr char kTypeFishHitArray[] = "FishHit[]";
inline constexpr char kTypeListEntry[] = "ListEntry";
inline constexpr char kTypeListEntryArray[] = "ListEntry[]";
inline constexpr char kTypeCatalogueRecord[] = "CatalogueRecord";
inline constexpr char kTypeCatalogueRecordArray[] = "CatalogueRecord[]";
inline constexpr char kTypeExchangeEntry[] = "ExchangeEntry";
inline constexpr char kTypeExchangeEntryArray[] = "ExchangeEntry[]";
inline constexpr char kTypeMailRecord[] = "MailRecord";
inline constexpr char kTypeMailRecordArray[] = "MailRecord[]";
inline constexpr char kTypeRankRow[] = "RankRow";
inline constexpr char kTypeRankRowArray[] = "RankRow[]";
inline constexpr char kTypeShopTabRecord[] = "ShopTabRecord";
inline constexpr char kTypeShopTabRecordArray[] = "ShopTabRecord[]";
inline constexpr char kTypeProductRecord[] = "ProductRecord";
inline constexpr char kTypeProductRecordArray[] = "ProductRecord[]";
inline constexpr char kTypePurchaseRecord[] = "PurchaseRecord";
inline constexpr char kTypePurchaseRecordArray[] = "PurchaseRecord[]";

// Commands both directions use: the client's session request and the server's reply to it, the
// client's heartbeat and the server's reply to it.
inline constexpr char kSessionCommand[] = "session";
inline constexpr char kHeartbeatCommand[] = "heartbeat";

// Results of the server's session reply (third data element).
inline constexpr int kSessionAccept = 0;
inline constexpr int kSessionRefuse = 1;
inline constexpr int kSessionClose = 2;

// Server commands, named after the message code they are queued under.
inline constexpr char kServerLogin[] = "login";                       // 1
inline constexpr char kServerRoomJoined[] = "roomJoined";             // 2
inline constexpr char kServerSeatTaken[] = "seatTaken";               // 3
inline constexpr char kServerGold[] = "gold";                         // 4
inline constexpr char kServerFired[] = "fired";                       // 5
inline constexpr char kServerCatch[] = "catch";                       // 6
inline constexpr char kServerSeatCatch[] = "seatCatch";               // 7
inline constexpr char kServerSeatValue[] = "seatValue";               // 8
inline constexpr char kServerFishSpawn[] = "fishSpawn";               // 9
inline constexpr char kServerPlayerValue[] = "playerValue";           // 10
inline constexpr char kServerSeatTypedValue[] = "seatTypedValue";     // 11
inline constexpr char kServerSceneElement[] = "sceneElement";         // 12
inline constexpr char kServerChat[] = "chat";                         // 13
inline constexpr char kServerStateOff[] = "stateOff";                 // 14
inline constexpr char kServerStateOn[] = "stateOn";                   // 15
inline constexpr char kServerPanelRecord[] = "panelRecord";           // 18
inline constexpr char kServerNewGun[] = "newGun";                     // 20
inline constexpr char kServerGunLevel[] = "gunLevel";                 // 21
inline constexpr char kServerResultText[] = "resultText";             // 22
inline constexpr char kServerNote[] = "note";                         // 23
inline constexpr char kServerCannonUpdate[] = "cannonUpdate";         // 24
inline constexpr char kServerSceneText[] = "sceneText";               // 27
inline constexpr char kServerFishLock[] = "fishLock";                 // 28
inline constexpr char kServerMark[] = "mark";                         // 29
inline constexpr char kServerAvatar[] = "avatar";                     // 31
inline constexpr char kServerProfile[] = "profile";                   // 32
inline constexpr char kServerBankValue1[] = "bankValue1";             // 33
inline constexpr char kServerBankValue2[] = "bankValue2";             // 34
inline constexpr char kServerBankValue3[] = "bankValue3";             // 35
inline constexpr char kServerAccount[] = "account";                   // 36
inline constexpr char kServerReturnToLobby[] = "returnToLobby";       // 37
inline constexpr char kServerStateList[] = "stateList";               // 38
inline constexpr char kServerShopEntry[] = "shopEntry";               // 39
inline constexpr char kServerStateUpdate[] = "stateUpdate";           // 40
inline constexpr char kServerPlatformFollowUp[] = "platformFollowUp"; // 42
inline constexpr char kServerBankEntry1[] = "bankEntry1";             // 43
inline constexpr char kServerBankEntry2[] = "bankEntry2";             // 44
inline constexpr char kServerUserSettings[] = "userSettings";         // 45
inline constexpr char kServerExchangeLists[] = "exchangeLists";       // 48, 49 or 50 by data[0]
inline constexpr char kServerExchangeResult[] = "exchangeResult";     // 47
inline constexpr char kServerIgnored1[] = "ignored1";                 // accepted, no message
inline constexpr char kServerIgnored2[] = "ignored2";                 // accepted, no message
inline constexpr char kServerIgnored3[] = "ignored3";                 // accepted, no message
inline constexpr char kServerRankList[] = "rankList";                 // 51
inline constexpr char kServerIgnored4[] = "ignored4";                 // accepted, no message
inline constexpr char kServerDrawResult[] = "drawResult";             // 53
inline constexpr char kServerDrawTarget[] = "drawTarget";             // 54
inline constexpr char kServerVersions[] = "versions";                 // 62
// The last four named commands are integer texts outside the numeric set below.
inline constexpr char kServerRoomSceneText[] = "71";                  // 71
inline constexpr char kServerBankResult[] = "73";                     // 73
inline constexpr char kServerLog100[] = "100";                        // 100
inline constexpr char kServerLog101[] = "101";                        // 101

// A named server command and the message code its decoder queues. kNoMessageCode marks the session
// reply (handled by the client itself) and the commands accepted and ignored.
inline constexpr int kNoMessageCode = -1;
struct ServerCommand
{
    const char* text;
    int code;
};

// The named server commands in the order the dispatcher tests them; the numeric commands are
// tested between entry 50 and entry 51.
inline constexpr ServerCommand kServerNamedCommands[] = {
    {kSessionCommand, kNoMessageCode},
    {kHeartbeatCommand, 0},
    {kServerLogin, 1},
    {kServerRoomJoined, 2},
    {kServerSeatTaken, 3},
    {kServerGold, 4},
    {kServerFired, 5},
    {kServerCatch, 6},
    {kServerSeatCatch, 7},
    {kServerSeatValue, 8},
    {kServerFishSpawn, 9},
    {kServerPlayerValue, 10},
    {kServerSeatTypedValue, 11},
    {kServerSceneElement, 12},
    {kServerChat, 13},
    {kServerStateOff, 14},
    {kServerStateOn, 15},
    {kServerPanelRecord, 18},
    {kServerNewGun, 20},
    {kServerGunLevel, 21},
    {kServerResultText, 22},
    {kServerNote, 23},
    {kServerCannonUpdate, 24},
    {kServerSceneText, 27},
    {kServerFishLock, 28},
    {kServerMark, 29},
    {kServerAvatar, 31},
    {kServerProfile, 32},
    {kServerBankValue1, 33},
    {kServerBankValue2, 34},
    {kServerBankValue3, 35},
    {kServerAccount, 36},
    {kServerReturnToLobby, 37},
    {kServerStateList, 38},
    {kServerShopEntry, 39},
    {kServerStateUpdate, 40},
    {kServerPlatformFollowUp, 42},
    {kServerBankEntry1, 43},
    {kServerBankEntry2, 44},
    {kServerUserSettings, 45},
    {kServerExchangeLists, 48},
    {kServerExchangeResult, 47},
    {kServerIgnored1, kNoMessageCode},
    {kServerIgnored2, kNoMessageCode},
    {kServerIgnored3, kNoMessageCode},
    {kServerRankList, 51},
    {kServerIgnored4, kNoMessageCode},
    {kServerDrawResult, 53},
    {kServerDrawTarget, 54},
    {kServerVersions, 62},
    {kServerRoomSceneText, 71},
    {kServerBankResult, 73},
    {kServerLog100, 100},
    {kServerLog101, 101},
};
inline constexpr int kServerNamedCommandCount = sizeof(kServerNamedCommands) / sizeof(kServerNamedCommands[0]);
inline constexpr int kServerNamedCommandsBeforeNumeric = 50;

// Numeric server commands: the decimal text of the message code, in the dispatcher's test order.
inline constexpr int kServerNumericCommands[] = {65, 61, 55, 58, 59, 60, 63, 64, 66, 67, 68, 69, 70, 74};

// Client requests, one per request method of the game's request object.
inline constexpr char kRequestReserved1[] = "reserved1";
inline constexpr char kRequestReserved2[] = "reserved2";
inline constexpr char kRequestReserved3[] = "reserved3";
inline constexpr char kRequestReserved4[] = "reserved4";
inline constexpr char kRequestReserved5[] = "reserved5";
inline constexpr char kRequestReserved6[] = "reserved6";
inline constexpr char kRequestReserved7[] = "reserved7";
inline constexpr char kRequestReturnToLobby[] = "goLobby";
inline constexpr char kRequestStartupQuery[] = "startup"; // also the startup query with arguments
inline constexpr char kRequestEnterRoom[] = "enterRoom";
inline constexpr char kRequestFire[] = "fire";
inline constexpr char kRequestHitFish[] = "hitFish";
inline constexpr char kRequestEnterScene[] = "enterScene";
inline constexpr char kRequestRecord[] = "record";
inline constexpr char kRequestPanelChoice[] = "panelChoice";
inline constexpr char kRequestGunUpgrade[] = "gunUpgrade";
inline constexpr char kRequestSelectGun[] = "selectGun";
inline constexpr char kRequestAim[] = "aim";
inline constexpr char kRequestSceneAction1[] = "sceneAction1";
inline constexpr char kRequestSceneAction2[] = "sceneAction2";
inline constexpr char kRequestChatText[] = "chatText";
inline constexpr char kRequestResultAck[] = "resultAck";
inline constexpr char kRequestRelogin[] = "relogin";
inline constexpr char kRequestAccountLogin[] = "accountLogin";
inline constexpr char kRequestAccountRegister[] = "accountRegister";
inline constexpr char kRequestValue[] = "value";
inline constexpr char kRequestTextValue[] = "textValue";
inline constexpr char kRequestAccountPair[] = "accountPair";
inline constexpr char kRequestBankQuery[] = "bankQuery";
inline constexpr char kRequestReserved8[] = "reserved8";
inline constexpr char kRequestBankTransfer[] = "bankTransfer";
inline constexpr char kRequestBankTransferThousands[] = "bankTransferThousands";
inline constexpr char kRequestAccountChange[] = "accountChange";
inline constexpr char kRequestClientVersion[] = "session"; // the session request
inline constexpr char kRequestLeaveRoom[] = "leaveRoom";
inline constexpr char kRequestSceneQuery[] = "sceneQuery";
inline constexpr char kRequestPurchase[] = "purchase";
inline constexpr char kRequestReserved9[] = "reserved9";
inline constexpr char kRequestReserved10[] = "reserved10";
inline constexpr char kRequestPurchaseReceipt[] = "purchaseReceipt";
inline constexpr char kRequestPairedListAction[] = "exchangeAction";
inline constexpr char kRequestPairedListEntry[] = "exchangeEntry";
inline constexpr char kRequestRankQuery[] = "rankQuery";
inline constexpr char kRequestPairedListLoad[] = "exchangeLoad";
inline constexpr char kRequestDrawText[] = "drawText";
inline constexpr char kRequestAccountText[] = "accountText";
inline constexpr char kRequestCannonText[] = "cannonText";
inline constexpr char kRequestMailListLoad[] = "mailList";
inline constexpr char kRequestMailRead[] = "mailRead";
inline constexpr char kRequestMailDelete[] = "mailDelete";
inline constexpr char kRequestMailClaim[] = "mailClaim";
inline constexpr char kRequestItemsToPlayer[] = "itemsToPlayer";
inline constexpr char kRequestBagAction2[] = "bagAction";
inline constexpr char kRequestCheckTarget[] = "checkTarget";
inline constexpr char kRequestShopOrder[] = "shopOrder";
inline constexpr char kRequestShopLoad[] = "shopLoad";
inline constexpr char kRequestShopTabQuery[] = "shopTab";
inline constexpr char kRequestSceneText[] = "roomSceneText";
inline constexpr char kRequestAccountPair2[] = "accountPair2";
inline constexpr char kRequestSceneLoaded[] = "sceneLoaded";
inline constexpr char kRequestClaimBonus[] = "claimBonus";
inline constexpr char kRequestHeartbeat[] = "heartbeat"; // the heartbeat

// Every distinct request command once (the heartbeat and the session request included).
inline constexpr const char* kRequestCommands[] = {
    kRequestReserved1,       kRequestReserved2,         kRequestReserved3,
    kRequestReserved4,       kRequestReserved5,         kRequestReserved6,
    kRequestReserved7,       kRequestReturnToLobby,     kRequestStartupQuery,
    kRequestEnterRoom,       kRequestFire,              kRequestHitFish,
    kRequestEnterScene,      kRequestRecord,            kRequestPanelChoice,
    kRequestGunUpgrade,      kRequestSelectGun,         kRequestAim,
    kRequestSceneAction1,    kRequestSceneAction2,      kRequestChatText,
    kRequestResultAck,       kRequestRelogin,           kRequestAccountLogin,
    kRequestAccountRegister, kRequestValue,             kRequestTextValue,
    kRequestAccountPair,     kRequestBankQuery,         kRequestReserved8,
    kRequestBankTransfer,    kRequestBankTransferThousands, kRequestAccountChange,
    kRequestClientVersion,   kRequestLeaveRoom,         kRequestSceneQuery,
    kRequestPurchase,        kRequestReserved9,         kRequestReserved10,
    kRequestPurchaseReceipt, kRequestPairedListAction,  kRequestPairedListEntry,
    kRequestRankQuery,       kRequestPairedListLoad,    kRequestDrawText,
    kRequestAccountText,     kRequestCannonText,        kRequestMailListLoad,
    kRequestMailRead,        kRequestMailDelete,        kRequestMailClaim,
    kRequestItemsToPlayer,   kRequestBagAction2,        kRequestCheckTarget,
    kRequestShopOrder,       kRequestShopLoad,          kRequestShopTabQuery,
    kRequestSceneText,       kRequestAccountPair2,      kRequestHeartbeat,
    kRequestSceneLoaded,     kRequestClaimBonus,
};

// The requests the client's send debounce never refuses (besides the heartbeat).
inline constexpr const char* kRequestsExemptFromDebounce[] = {
    kRequestFire, kRequestHitFish, kRequestAim, kRequestSceneAction1, kRequestSceneAction2,
};
} // namespace ProtocolTexts
