#pragma once
// AppConfig: the client's fixed settings and three jobs around them: the server document over HTTP
// (the configured server, ServerConfig, and the rotating list of game servers, ServerList), the
// purchase journal and the pending list (XML files in the persistent data folder, journal entries
// sealed with the message key), and the channel identifier. The address, the fallback document and
// the channel come from the deployment settings (DeploymentSettings.h).
#include <cstdint>
#include <string>

#include "Game/Data/SymmetricCipher.h"
#include "Platform/Bcl/Security/Cryptography.h"

#include "Platform/Bcl/Collections/List.h"

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ServerConfig : public System::Object
{
    ORVEL_CLASS(ServerConfig)
public:
    ORVEL_DECLARE_FIELD(Host, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Port, int32_t);
    ORVEL_DECLARE_FIELD(UpdateUrl, managed::Ref<System::String>);

    void Ctor();
    // Host, "|", Port in decimal, "|", UpdateUrl.
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};

// A purchase receipt the game server has not acknowledged yet. Sealed is the enciphered copy of
// the other three fields, which wins when the journal is read.
class PurchaseEntry : public System::Object
{
    ORVEL_CLASS(PurchaseEntry)
public:
    ORVEL_DECLARE_FIELD(Id, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Value, int32_t);
    ORVEL_DECLARE_FIELD(Receipt, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Sealed, managed::Ref<System::String>);
};

class AppConfig : public System::Object
{
    ORVEL_CLASS(AppConfig)
public:
    static constexpr char kHostLinePrefix[] = "host";
    static constexpr char kUpdateUrlPrefix[] = "update";
    static constexpr char kUpdateChannelSeparator[] = "-";
    static constexpr char kServerConfigFileName[] = "ServerConfig.xml";
    static constexpr char kPendingListFileName[] = "PendingList.xml";
    static constexpr char kPurchaseJournalFileName[] = "PurchaseJournal.xml";
    static constexpr char kPurchaseIdSeparator[] = "_";
    static constexpr int32_t kDefaultDocumentMaxBytes = 64 * 1024;

    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<AppConfig>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(FileCipher, (.Private()), managed::Ref<SymmetricCipher<System::Security::Cryptography::Aes>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(EncryptLock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(DecryptLock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD_WITH(folder, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(serverConfigPath, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(pendingListPath, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(purchaseJournalPath, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(purchaseSequence, (.Private()), int32_t);

    // The files live in the engine's persistent data folder.
    void Ctor();
    // The files live in this folder (tests, tools).
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* dataFolder));
    static AppConfig* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    static AppConfig* GetInstance(System::String* dataFolder);
    ORVEL_EXPOSE(GetInstance);

    // The configured server from a freshly fetched server document (the fallback document when the
    // fetch fails); never null. A malformed document raises (index or format error).
    managed::Ref<ServerConfig> GetServerConfig();
    ORVEL_EXPOSE(GetServerConfig);
    managed::Ref<ServerConfig> ReloadServerConfig() { return GetServerConfig(); }
    ORVEL_EXPOSE(ReloadServerConfig);
    // Refills ServerList from the server document's host lines and rewinds it. Failures are logged;
    // the list keeps what was read before the failure.
    static void FetchServerList();
    ORVEL_EXPOSE(FetchServerList);
    // This build's channel.
    static managed::Ref<System::String> get_ChannelId();
    ORVEL_EXPOSE(get_ChannelId);

    // Appends a receipt to the journal; its id, or an error (the purchase was not stored) raised.
    managed::Ref<System::String> SavePurchase(int32_t value, System::String* receipt);
    ORVEL_EXPOSE(SavePurchase);
    // The journal's entries in file order, never null. A damaged journal is moved aside.
    managed::Ref<System::Collections::Generic::List<PurchaseEntry>> LoadPurchaseJournal();
    ORVEL_EXPOSE(LoadPurchaseJournal);
    // Rewrites the journal; IOException when it could not be written (the old file then stays).
    void SavePurchaseJournal(System::Collections::Generic::List<PurchaseEntry>* entries);
    ORVEL_EXPOSE(SavePurchaseJournal);
    void RemovePurchases(managed::Array<System::String>* ids);
    ORVEL_EXPOSE(RemovePurchases);
    managed::Ref<System::Collections::Generic::List<System::String>> LoadPendingList();
    ORVEL_EXPOSE(LoadPendingList);
    void SavePendingList(System::Collections::Generic::List<System::String>* items);
    ORVEL_EXPOSE(SavePendingList);
    void AddPending(System::String* text);
    ORVEL_EXPOSE(AddPending);
    void RemovePending(managed::Array<System::String>* texts);
    ORVEL_EXPOSE(RemovePending);

    // The server configuration file (plain XML): the record, or null when the file is missing or
    // damaged (a damaged file is logged). Saving raises when the file could not be written.
    managed::Ref<ServerConfig> LoadServerConfigFile();
    ORVEL_EXPOSE(LoadServerConfigFile);
    void SaveServerConfigFile(ServerConfig* config);
    ORVEL_EXPOSE(SaveServerConfigFile);

    static managed::Ref<System::String> EncryptText(System::String* text);
    ORVEL_EXPOSE(EncryptText);
    static managed::Ref<System::String> DecryptText(System::String* text);
    ORVEL_EXPOSE(DecryptText);
    static int64_t MillisecondsSinceEpoch();
    ORVEL_EXPOSE(MillisecondsSinceEpoch);

    // The server document parsers (outside data: they raise on malformed text, never crash).
    static managed::Ref<ServerConfig> ParseServerConfig(const std::string& document);
    // False when the list ended without a line after the host lines, or a channel line has no address.
    static bool ParseServerList(const std::string& document);

private:
    void SetFolder(System::String* dataFolder);
    // The document text, fetched when an address is set; raises when the fetch fails.
    static std::string FetchDocument();
};

// The game servers to connect to in turn: hosts and ports as parallel lists, each handed out by
// its own cursor. Used from the main thread only (connects without a host and port).
class ServerList : public System::Object
{
    ORVEL_CLASS(ServerList)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(ports, (.Private()), managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(hosts, (.Private()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(hostCursor, (.Private()), int32_t);
    ORVEL_DECLARE_STATIC_FIELD_WITH(portCursor, (.Private()), int32_t);

    static void Clear();
    ORVEL_EXPOSE(Clear);
    static void Add(System::String* host, int32_t port);
    ORVEL_EXPOSE(Add);
    // The next host, or the empty text when all were handed out.
    static managed::Ref<System::String> NextHost();
    ORVEL_EXPOSE(NextHost);
    // The next port, or 0 when all were handed out.
    static int32_t NextPort();
    ORVEL_EXPOSE(NextPort);
    // True when every server was handed out (and before the first fetch).
    static bool IsExhausted();
    ORVEL_EXPOSE(IsExhausted);
};
