#pragma once
// Where the network layer meets script behaviours: script state serialization, the arriving calls of
// methods marked with the RPC attribute, and the instantiation message.
#include <cstdint>

#include "Platform/Net/NetAddress.h"
#include "Runtime/Networking/NetworkViewID.h"

class NetBitStream;
class NetworkManager;
class NetworkView;
class StatePacker;
struct NetRemoteCallParameters;
struct NetStateMessageInfo;
namespace Orvel
{
class Component;
class GameObject;
class MonoBehaviour;
} // namespace Orvel

// Runs the script's OnSerializeNetworkView with a script BitStream over the packer.
void InvokeSerializeNetworkView(Orvel::MonoBehaviour& behaviour, StatePacker& packer, const NetStateMessageInfo& info);
// Runs OnNetworkInstantiate on a script component of a network-instantiated object.
void InvokeNetworkInstantiate(Orvel::Component& component, const SystemAddress& sender, uint64_t timestamp);

// The handler every script RPC name is registered with.
void HandleScriptRPC(NetRemoteCallParameters* call);
// Finds the method among the scripts of the game object and runs it with the parameters in the stream
// (which stands at them); false when no script ran it.
bool InvokeRPCOnGameObject(Orvel::GameObject& gameObject, const char* name, NetBitStream& stream, const SystemAddress& sender,
                           const NetworkViewID& viewID, uint64_t timestamp, NetworkView* view);
// Installs the scripting bridge's hook for RPC names and registers the names already met with the manager.
void InstallScriptRPCRegistration();
void RegisterKnownScriptRPCs(NetworkManager& manager);
