// Calls by name: packet 11 carries the name in our string encoding, the argument bit count as a
// big-endian uint32 and the argument bytes; the timestamp prefix may stand before it.
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/NetPeerImpl.h"

void WriteRemoteCallPacket(NetBitStream& stream, const std::string& name, const NetBitStream* arguments, const uint64_t* timestamp)
{
    if (timestamp != nullptr)
    {
        stream.WriteUInt8(kNetIdTimestamp);
        stream.WriteUInt64BE(*timestamp);
    }
    stream.WriteUInt8(kNetIdRemoteCall);
    stream.WriteString(name);
    const uint32_t bitCount = arguments != nullptr ? static_cast<uint32_t>(arguments->GetNumberOfBitsUsed()) : 0;
    stream.WriteUInt32BE(bitCount);
    if (arguments != nullptr)
        stream.WriteBytes(arguments->GetData(), arguments->GetNumberOfBytesUsed());
}

void WriteRelayAddress(NetBitStream& stream, const SystemAddress& address)
{
    const uint32_t complemented = ~address.binaryAddress;
    stream.WriteBytes(&complemented, sizeof(complemented));
    stream.WriteUInt16BE(address.port);
}

bool ReadRelayAddress(NetBitStream& stream, SystemAddress& address)
{
    uint32_t complemented = 0;
    uint16_t port = 0;
    if (!stream.ReadBytes(&complemented, sizeof(complemented)) || !stream.ReadUInt16BE(port))
        return false;
    address.binaryAddress = ~complemented;
    address.port = port;
    return true;
}

void NetPeer::RegisterRemoteCall(const std::string& name, NetRemoteCallHandler handler)
{
    if (handler != nullptr)
        m->remoteCalls[name] = handler;
}

bool NetPeer::RemoteCall(const std::string& name, const NetBitStream* arguments, int32_t priority, int32_t reliability,
                         int32_t orderingChannel, const SystemAddress& address, bool broadcast, const uint64_t* timestamp)
{
    NetBitStream packet;
    WriteRemoteCallPacket(packet, name, arguments, timestamp);
    return Send(packet, priority, reliability, orderingChannel, address, broadcast);
}

bool NetPeer::RemoteCallThroughProxy(const std::string& name, const NetBitStream* arguments, int32_t priority, int32_t reliability,
                                     int32_t orderingChannel, const SystemAddress& proxy, const uint64_t* timestamp,
                                     const SystemAddress& finalRecipient)
{
    NetBitStream packet;
    packet.WriteUInt8(kNetIdRelayHeader);
    WriteRelayAddress(packet, finalRecipient);
    WriteRemoteCallPacket(packet, name, arguments, timestamp);
    return Send(packet, priority, reliability, orderingChannel, proxy, false);
}

const char* NetPeer::HandleRemoteCallPacket(const uint8_t* data, size_t length, const SystemAddress& sender)
{
    NetBitStream stream(data, length);
    uint8_t identifier = 0;
    NetRemoteCallParameters parameters{};
    if (!stream.ReadUInt8(identifier))
        return (m->lastRemoteCallError = "Empty remote call packet").c_str();
    if (identifier == kNetIdTimestamp)
    {
        if (!stream.ReadUInt64BE(parameters.remoteTimestamp) || !stream.ReadUInt8(identifier))
            return (m->lastRemoteCallError = "Remote call packet cut short in its timestamp").c_str();
        parameters.hasTimestamp = true;
    }
    if (identifier != kNetIdRemoteCall)
        return (m->lastRemoteCallError = std::string("Not a remote call packet (identifier ") + std::to_string(identifier) + ")").c_str();
    std::string name;
    uint32_t bitCount = 0;
    if (!stream.ReadString(name) || !stream.ReadUInt32BE(bitCount))
        return (m->lastRemoteCallError = "Remote call packet cut short in its header").c_str();
    const size_t byteCount = (static_cast<size_t>(bitCount) + 7) / 8;
    if (stream.GetNumberOfUnreadBits() / 8 < byteCount)
        return (m->lastRemoteCallError = "Remote call \"" + name + "\" is cut short: " + std::to_string(byteCount) +
                                         " argument bytes announced, " + std::to_string(stream.GetNumberOfUnreadBits() / 8) + " there")
            .c_str();
    auto found = m->remoteCalls.find(name);
    if (found == m->remoteCalls.end())
        return (m->lastRemoteCallError = "Unknown remote call \"" + name + "\"").c_str();
    std::vector<uint8_t> arguments(byteCount);
    if (byteCount != 0)
        stream.ReadBytes(arguments.data(), byteCount);
    parameters.functionName = found->first.c_str();
    parameters.input = arguments.data();
    parameters.numberOfBitsOfData = bitCount;
    parameters.sender = sender;
    parameters.recipient = this;
    found->second(&parameters);
    return nullptr;
}
