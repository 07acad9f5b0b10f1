#pragma once
// OrvelEngine.NetworkView and what scripts use with it: the view's ID, observed component, state
// synchronisation, group and scopes, calls by name (RPC) to the same view on other peers, the BitStream
// an OnSerializeNetworkView method packs its state with, the message information scripts are handed, and
// the RPC attribute that marks a method as callable.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Networking/Network.h"

namespace OrvelEngine
{
// Who a call goes to: the server, the others, everyone (the caller too), each also kept for later players.
enum class RPCMode : int32_t
{
    Server = 0,
    Others = 1,
    All = 2,
    OthersBuffered = 5,
    AllBuffered = 6
};
ORVEL_DECLARE_ENUM(RPCMode);

enum class NetworkStateSynchronization : int32_t
{
    Off = 0,
    ReliableDeltaCompressed = 1,
    Unreliable = 2
};
ORVEL_DECLARE_ENUM(NetworkStateSynchronization);

// Marks a method that other peers may call by name on the same network view.
class RPC : public System::Attribute
{
    ORVEL_CLASS(RPC)
};

// What a script learns about a message: the sender's clock in seconds, the sender and the view.
struct NetworkMessageInfo
{
    ORVEL_STRUCT(NetworkMessageInfo)
    ORVEL_DECLARE_FIELD(m_TimeStamp, double);
    ORVEL_DECLARE_FIELD(m_Sender, NetworkPlayer);
    ORVEL_DECLARE_FIELD(m_ViewID, NetworkViewID);

    double get_timestamp() const { return m_TimeStamp; }
    ORVEL_EXPOSE(get_timestamp);
    NetworkPlayer get_sender() const { return m_Sender; }
    ORVEL_EXPOSE(get_sender);
    NetworkViewID get_networkView() const { return m_ViewID; }
    ORVEL_EXPOSE(get_networkView);
};

// The state stream of one OnSerializeNetworkView call: reads when receiving, writes when sending, through
// the same Serialize calls. It is valid only during that call.
class BitStream : public System::Object
{
    ORVEL_CLASS(BitStream)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    ORVEL_DECLARE_METHOD(get_isReading, bool());
    ORVEL_DECLARE_METHOD(get_isWriting, bool());
    void Serialize(bool& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(bool&));
    void Serialize(int32_t& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(int32_t&));
    void Serialize(float& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(float&));
    void Serialize(Vector3& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(Vector3&));
    void Serialize(Quaternion& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(Quaternion&));
    void Serialize(NetworkPlayer& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(NetworkPlayer&));
    void Serialize(NetworkViewID& value);
    ORVEL_EXPOSE_AS(Serialize, void (BitStream::*)(NetworkViewID&));
};

class NetworkView : public Behaviour
{
    ORVEL_CLASS(NetworkView)
public:
    ORVEL_DECLARE_METHOD(get_viewID, NetworkViewID());
    ORVEL_DECLARE_METHOD(set_viewID, void(NetworkViewID id));
    ORVEL_DECLARE_METHOD(get_observed, managed::Ref<Component>());
    ORVEL_DECLARE_METHOD(set_observed, void(Component* observed));
    ORVEL_DECLARE_METHOD(get_stateSynchronization, NetworkStateSynchronization());
    ORVEL_DECLARE_METHOD(set_stateSynchronization, void(NetworkStateSynchronization mode));
    ORVEL_DECLARE_METHOD(get_group, int32_t());
    ORVEL_DECLARE_METHOD(set_group, void(int32_t group));
    ORVEL_DECLARE_METHOD(get_isMine, bool());
    ORVEL_DECLARE_METHOD(get_owner, NetworkPlayer());
    // Whether the player gets this view's state; false for a player that is not connected.
    ORVEL_DECLARE_METHOD(SetScope, bool(NetworkPlayer player, bool relevancy));
    // Calls the method of that name on this view's scripts on the peers the mode names; the arguments
    // are bool, int, float, string, Vector3, Quaternion, NetworkPlayer or NetworkViewID values.
    void RPC(System::String* name, RPCMode mode, managed::Array<System::Object>* args);
    ORVEL_EXPOSE_AS(RPC, void (NetworkView::*)(System::String*, RPCMode, managed::Array<System::Object>*));
    // The same to one player.
    void RPC(System::String* name, NetworkPlayer target, managed::Array<System::Object>* args);
    ORVEL_EXPOSE_AS(RPC, void (NetworkView::*)(System::String*, NetworkPlayer, managed::Array<System::Object>*));
};
} // namespace OrvelEngine
