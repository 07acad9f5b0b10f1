#pragma once
// System.Net.IPAddress and System.Net.Sockets.Socket over POSIX TCP sockets: an asynchronous
// connect whose completion, successful or not, runs a callback on a thread of the socket layer;
// blocking Receive and Send (safe regions for the collector); Close from any thread, which wakes
// a pending connect, receive or send. The descriptor itself is released only when the object
// dies, so a thread still inside a call never meets a reused descriptor.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

namespace System::Net::Sockets
{
ORVEL_DECLARE_EXCEPTION(SocketException, SystemException)

enum class AddressFamily : int32_t
{
    Unspecified = 0,
    InterNetwork = 2,
    InterNetworkV6 = 23,
};
ORVEL_DECLARE_ENUM(AddressFamily);
enum class SocketType : int32_t
{
    Stream = 1,
};
ORVEL_DECLARE_ENUM(SocketType);
enum class ProtocolType : int32_t
{
    Tcp = 6,
};
ORVEL_DECLARE_ENUM(ProtocolType);
} // namespace System::Net::Sockets

namespace System::Net
{
class IPAddress : public System::Object
{
    ORVEL_CLASS(IPAddress)
public:
    uint8_t m_Bytes[16];
    ORVEL_DECLARE_FIELD_WITH(m_Family, (.Private()), int32_t);  // AddressFamily
    uint32_t m_ScopeId;

    // An IPv4 dotted quad or an IPv6 literal (with an optional "%scope"); FormatException
    // otherwise.
    static managed::Ref<IPAddress> Parse(String* text);
    ORVEL_EXPOSE(Parse);
    static bool TryParse(String* text, managed::Ref<IPAddress>& address);
    Sockets::AddressFamily get_AddressFamily() { return static_cast<Sockets::AddressFamily>(m_Family); }
    ORVEL_EXPOSE(get_AddressFamily);
    managed::Ref<String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace System::Net

namespace System::Net::Sockets
{
class Socket : public System::Object
{
    ORVEL_CLASS(Socket)
public:
    using ConnectCallback = managed::Delegate<void()>;
    struct Impl;
    Impl* m_Impl;
    ORVEL_DECLARE_FIELD_WITH(m_Family, (.Private()), int32_t);

    ~Socket();
    void Ctor(AddressFamily family, SocketType type, ProtocolType protocol);
    // Starts connecting; the callback runs once when the attempt completes, fails or is closed.
    // ArgumentOutOfRangeException for a port outside 0..65535, ArgumentException for an address
    // of another family.
    void BeginConnect(IPAddress* address, int32_t port, ConnectCallback* callback);
    bool get_Connected();
    ORVEL_EXPOSE(get_Connected);
    // At most size bytes into the buffer; 0 when the other side closed. SocketException on
    // failure (also after Close).
    int32_t Receive(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    ORVEL_EXPOSE(Receive);
    // One send call: the count accepted, which may be less than size. SocketException on failure.
    int32_t Send(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    ORVEL_EXPOSE(Send);
    void Close();
    ORVEL_EXPOSE(Close);

private:
    template <typename Call>
    int32_t Transfer(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size, Call call);
};
} // namespace System::Net::Sockets
