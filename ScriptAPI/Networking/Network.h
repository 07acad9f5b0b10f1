#pragma once
// OrvelEngine.Network: what scripts may do with the legacy multiplayer layer. Starting a server or a
// connection, disconnecting, and reading the state the network manager keeps.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
enum class NetworkPeerType : int32_t
{
    Disconnected = 0,
    Server = 1,
    Client = 2,
    Connecting = 3
};
ORVEL_DECLARE_ENUM(NetworkPeerType);

enum class NetworkConnectionError : int32_t
{
    InternalDirectConnectFailed = -5,
    EmptyConnectTarget = -4,
    IncorrectParameters = -3,
    CreateSocketOrThreadFailure = -2,
    AlreadyConnectedToAnotherServer = -1,
    NoError = 0,
    ConnectionFailed = 15,
    AlreadyConnectedToServer = 16,
    TooManyConnectedPlayers = 18,
    RSAPublicKeyMismatch = 21,
    ConnectionBanned = 22,
    InvalidPassword = 23,
    NATTargetNotConnected = 69,
    NATTargetConnectionLost = 71,
    NATPunchthroughFailed = 73
};
ORVEL_DECLARE_ENUM(NetworkConnectionError);

enum class NetworkDisconnection : int32_t
{
    LostConnection = 20,
    Disconnected = 19
};
ORVEL_DECLARE_ENUM(NetworkDisconnection);

// A player of the networked game, by its player ID (0 is the server, -1 none).
struct NetworkPlayer
{
    ORVEL_STRUCT(NetworkPlayer)
    ORVEL_DECLARE_FIELD(m_Index, int32_t);

    static NetworkPlayer FromIndex(int32_t index)
    {
        NetworkPlayer player{};
        player.m_Index = index;
        return player;
    }
    int32_t get_index() const { return m_Index; }
    ORVEL_EXPOSE(get_index);
};

// A network view's identifier: level prefix, number and kind (1 scene, 0 allocated).
struct NetworkViewID
{
    ORVEL_STRUCT(NetworkViewID)
    ORVEL_DECLARE_FIELD(m_LevelPrefix, int32_t);
    ORVEL_DECLARE_FIELD(m_ID, int32_t);
    ORVEL_DECLARE_FIELD(m_Type, int32_t);
};

enum class ConnectionTesterStatus : int32_t
{
    Error = -2,
    Undetermined = -1,
    Reachable = 2,
    PortBlocked = 3,
    PortRestrictedNat = 5,
    SymmetricNat = 6,
    FullConeNat = 7,
    AddressRestrictedNat = 8
};
ORVEL_DECLARE_ENUM(ConnectionTesterStatus);

class HostData;

class Network : public System::Object
{
    ORVEL_CLASS(Network)
public:
    ORVEL_DECLARE_STATIC_METHOD(InitializeServer, NetworkConnectionError(int32_t connections, int32_t listenPort, bool useNat));
    ORVEL_DECLARE_STATIC_METHOD(Connect, NetworkConnectionError(System::String* ip, int32_t remotePort));
    // The host's first address and its port; a host with useNat through the facilitator, by its GUID.
    static NetworkConnectionError Connect(HostData* host);
    ORVEL_EXPOSE_AS(Connect, NetworkConnectionError (*)(HostData*));
    // The connect-back test against the connection tester; the status so far (Undetermined while it runs).
    ORVEL_DECLARE_STATIC_METHOD(TestConnection, ConnectionTesterStatus(bool forceTest));
    // NAT type detection against the connection tester.
    ORVEL_DECLARE_STATIC_METHOD(TestConnectionNAT, ConnectionTesterStatus(bool forceTest));
    ORVEL_DECLARE_STATIC_METHOD(get_useProxy, bool());
    ORVEL_DECLARE_STATIC_METHOD(set_useProxy, void(bool use));
    ORVEL_DECLARE_STATIC_METHOD(get_proxyIP, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_proxyIP, void(System::String* address));
    ORVEL_DECLARE_STATIC_METHOD(get_proxyPort, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(set_proxyPort, void(int32_t port));
    ORVEL_DECLARE_STATIC_METHOD(get_proxyPassword, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_proxyPassword, void(System::String* password));
    ORVEL_DECLARE_STATIC_METHOD(Disconnect, void());
    ORVEL_DECLARE_STATIC_METHOD(get_peerType, NetworkPeerType());
    ORVEL_DECLARE_STATIC_METHOD(get_isServer, bool());
    ORVEL_DECLARE_STATIC_METHOD(get_isClient, bool());
    // The connected players: every client on a server, the server on a client.
    ORVEL_DECLARE_STATIC_METHOD(get_connections, managed::Ref<managed::Array<NetworkPlayer>>());
    // This peer as a player.
    ORVEL_DECLARE_STATIC_METHOD(get_player, NetworkPlayer());
    ORVEL_DECLARE_STATIC_METHOD(get_sendRate, float());
    ORVEL_DECLARE_STATIC_METHOD(set_sendRate, void(float rate));
    ORVEL_DECLARE_STATIC_METHOD(get_isMessageQueueRunning, bool());
    ORVEL_DECLARE_STATIC_METHOD(set_isMessageQueueRunning, void(bool running));
    ORVEL_DECLARE_STATIC_METHOD(SetLevelPrefix, void(int32_t prefix));
    ORVEL_DECLARE_STATIC_METHOD(get_incomingPassword, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_incomingPassword, void(System::String* password));
    ORVEL_DECLARE_STATIC_METHOD(get_time, double());
    // Clones the prefab (listed among the network manager's network prefabs) here and on every peer,
    // its network views taking fresh IDs of this player; kept for players who join later.
    ORVEL_DECLARE_STATIC_METHOD(Instantiate, managed::Ref<OrvelEngine::Object>(OrvelEngine::Object* prefab, Vector3 position, Quaternion rotation, int32_t group));
    // Destroys the view's game object here and on every peer.
    ORVEL_DECLARE_STATIC_METHOD(Destroy, void(NetworkViewID viewID));
    // Drops the calls kept for later players: those the player sent, or those for the view.
    ORVEL_DECLARE_STATIC_METHOD(RemoveRPCs, void(NetworkPlayer player));
    ORVEL_DECLARE_STATIC_METHOD(RemoveRPCsForView, void(NetworkViewID viewID));
    ORVEL_DECLARE_STATIC_METHOD(AllocateViewID, NetworkViewID());
    ORVEL_DECLARE_STATIC_METHOD(SetSendingEnabled, void(int32_t group, bool enabled));
    ORVEL_DECLARE_STATIC_METHOD(SetReceivingEnabled, void(NetworkPlayer player, int32_t group, bool enabled));
};
} // namespace OrvelEngine
