#pragma once
// The first byte of every packet the peer delivers. Identifiers below 127 belong to this layer;
// the engine's own messages use 127 and above.
#include <cstdint>

enum NetMessageIdentifier : uint8_t
{
    kNetIdInternal = 1,               // never delivered; kept so receivers can drop it
    kNetIdRemoteCall = 11,            // a call by name, handled with NetPeer::HandleRemoteCallPacket
    kNetIdConnectionAccepted = 14,    // our connection to a server was admitted
    kNetIdConnectionAttemptFailed = 15,
    kNetIdAlreadyConnected = 16,
    kNetIdNewIncomingConnection = 17, // a client was admitted by this server
    kNetIdNoFreeIncomingConnections = 18,
    kNetIdDisconnectionNotification = 19,
    kNetIdConnectionLost = 20,
    kNetIdRsaPublicKeyMismatch = 21,  // needs a security layer this peer lacks: never produced
    kNetIdConnectionBanned = 22,
    kNetIdInvalidPassword = 23,
    kNetIdModifiedPacket = 26,        // needs a security layer this peer lacks: never produced
    kNetIdTimestamp = 27,             // prefix: 27, then the sender's clock as a big-endian uint64 in ms
    kNetIdPong = 28,                  // 28, then the pinger's clock as a big-endian uint64 in ms
    kNetIdRelayHeader = 134,          // a remote call sent through the proxy
};

// Reliabilities and priorities of NetPeer::Send.
enum NetReliability : int32_t
{
    kNetUnreliable = 0,
    kNetUnreliableSequenced = 1,
    kNetReliable = 2,
    kNetReliableOrdered = 3,
};

enum NetPriority : int32_t
{
    kNetSystemPriority = 0,
    kNetHighPriority = 1,
    kNetMediumPriority = 2,
    kNetLowPriority = 3,
};
