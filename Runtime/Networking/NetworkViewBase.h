#pragma once
// What the network manager asks of a registered network view; the view component implements it.
#include <cstdint>

#include "Platform/Net/NetAddress.h"
#include "Runtime/Networking/NetworkViewID.h"

class NetBitStream;
class NetworkView;

// What a received state update tells its view besides the state bits.
struct NetStateMessageInfo
{
    double timestamp = -1.0; // the sender's clock in seconds, -1 without a timestamp
    int32_t senderPlayerID = -1;
    NetworkViewID viewID;
};

class NetworkViewBase
{
public:
    virtual ~NetworkViewBase() = default;
    // The component behind the view; null for stand-ins without a game object.
    virtual NetworkView* AsNetworkView() { return nullptr; }
    virtual NetworkViewID GetViewID() const = 0;
    virtual void SetViewID(const NetworkViewID& id) = 0;
    // The state synchronisation group, 0 to 31.
    virtual uint32_t GetGroup() const = 0;
    virtual SystemAddress GetOwnerAddress() const = 0;
    // Forgets which players got the initial state and clears the owner's IPv4 part.
    virtual void ClearOnDisconnect() = 0;
    virtual void ClearInitialStateSent(int32_t scopeIndex) = 0;
    virtual void SetScope(int32_t scopeIndex, bool inScope) = 0;
    // Sends the observed state to the address, or with broadcast to every player but the address.
    virtual void SendState(const SystemAddress& address, bool broadcast) = 0;
    // Applies a screened state update (initial for 128); the stream stands after the view ID.
    virtual void ReceiveState(NetBitStream& stream, const NetStateMessageInfo& info, bool initial) = 0;
};
