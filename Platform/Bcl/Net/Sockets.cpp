// TCP sockets over POSIX calls.
#include "Platform/Bcl/Net/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "Platform/Managed/Threads.h"

namespace System::Net::Sockets
{
ORVEL_DEFINE_EXCEPTION(SocketException, SystemException, "System.Net.Sockets", "A socket operation failed.",
                       0x80004005)
ORVEL_DEFINE_ENUM(AddressFamily, "System.dll", "System.Net.Sockets", "AddressFamily");
ORVEL_DEFINE_ENUM(SocketType, "System.dll", "System.Net.Sockets", "SocketType");
ORVEL_DEFINE_ENUM(ProtocolType, "System.dll", "System.Net.Sockets", "ProtocolType");
} // namespace System::Net::Sockets

namespace System::Net
{
ORVEL_DEFINE_CLASS(IPAddress, Object, "System.dll", "System.Net", "IPAddress")
{
    c.Serializable();
}

bool IPAddress::TryParse(String* text, managed::Ref<IPAddress>& address)
{
    address = nullptr;
    if (text == nullptr)
        return false;
    std::string literal = text->ToUtf8();
    if (literal.size() > 64 || literal.find('\0') != std::string::npos)
        return false;
    auto result = managed::New<IPAddress>();
    if (inet_pton(AF_INET, literal.c_str(), result->m_Bytes) == 1)
    {
        result->m_Family = static_cast<int32_t>(Sockets::AddressFamily::InterNetwork);
        address = result;
        return true;
    }
    std::string scope;
    size_t percent = literal.find('%');
    if (percent != std::string::npos)
    {
        scope = literal.substr(percent + 1);
        literal.resize(percent);
    }
    if (inet_pton(AF_INET6, literal.c_str(), result->m_Bytes) != 1)
        return false;
    if (!scope.empty())
    {
        char* end = nullptr;
        unsigned long number = std::strtoul(scope.c_str(), &end, 10);
        if (end != nullptr && *end == '\0' && number <= UINT32_MAX)
            result->m_ScopeId = static_cast<uint32_t>(number);
        else if ((result->m_ScopeId = if_nametoindex(scope.c_str())) == 0)
            return false;
    }
    result->m_Family = static_cast<int32_t>(Sockets::AddressFamily::InterNetworkV6);
    address = result;
    return true;
}

managed::Ref<IPAddress> IPAddress::Parse(String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("ipString");
    managed::Ref<IPAddress> address;
    if (!TryParse(text, address))
        managed::RaiseWithMessage(FormatException::Class(), "%s", "An invalid IP address was specified.");
    return address;
}

managed::Ref<String> IPAddress::ToString_Impl()
{
    char buffer[INET6_ADDRSTRLEN + 16] = {};
    const bool v6 = m_Family == static_cast<int32_t>(Sockets::AddressFamily::InterNetworkV6);
    inet_ntop(v6 ? AF_INET6 : AF_INET, m_Bytes, buffer, sizeof(buffer));
    std::string text = buffer;
    if (v6 && m_ScopeId != 0)
        text += "%" + std::to_string(m_ScopeId);
    return String::New(text);
}
} // namespace System::Net

namespace System::Net::Sockets
{
struct Socket::Impl
{
    int fd = -1;
    int wake = -1;  // an event descriptor that Close signals
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> connecting{false};
};

ORVEL_DEFINE_CLASS(Socket, Object, "System.dll", "System.Net.Sockets", "Socket") {}

namespace
{
[[noreturn]] void RaiseSocket(int error)
{
    managed::RaiseWithMessage(SocketException::Class(), "%s", std::strerror(error));
}

void CheckBuffer(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    if (buffer == nullptr)
        managed::RaiseArgumentNull("buffer");
    if (offset < 0 || offset > buffer->get_Length())
        managed::RaiseArgumentOutOfRange("offset");
    if (size < 0 || int64_t(offset) + size > buffer->get_Length())
        managed::RaiseArgumentOutOfRange("size");
}

// Waits for the connect on the descriptor to complete or for the wake descriptor; gives 0 on
// success or the error.
int FinishConnect(int fd, int wake)
{
    pollfd polled[2] = {{fd, POLLOUT, 0}, {wake, POLLIN, 0}};
    for (;;)
    {
        int ready = poll(polled, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errno;
        if (polled[1].revents != 0)
            return ECANCELED;
        int error = 0;
        socklen_t size = sizeof(error);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return errno;
        return error;
    }
}
} // namespace

Socket::~Socket()
{
    if (m_Impl == nullptr)
        return;
    if (m_Impl->fd >= 0)
        close(m_Impl->fd);
    if (m_Impl->wake >= 0)
        close(m_Impl->wake);
    delete m_Impl;
}

void Socket::Ctor(AddressFamily family, SocketType type, ProtocolType protocol)
{
    if (type != SocketType::Stream || protocol != ProtocolType::Tcp)
        managed::RaiseNotSupported("Only TCP stream sockets are supported.");
    int domain = family == AddressFamily::InterNetwork ? AF_INET : family == AddressFamily::InterNetworkV6 ? AF_INET6 : -1;
    if (domain < 0)
        managed::RaiseNotSupported("The address family is not supported.");
    m_Impl = new Impl();
    m_Family = static_cast<int32_t>(family);
    m_Impl->fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Impl->fd < 0)
        RaiseSocket(errno);
    m_Impl->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_Impl->wake < 0)
        RaiseSocket(errno);
}

void Socket::BeginConnect(IPAddress* address, int32_t port, ConnectCallback* callback)
{
    managed::NullCheck(m_Impl);
    if (address == nullptr)
        managed::RaiseArgumentNull("address");
    if (port < 0 || port > 65535)
        managed::RaiseArgumentOutOfRange("port");
    if (address->m_Family != m_Family)
        managed::RaiseArgument("The address family of the end point does not match the socket.");
    if (m_Impl->closed.load())
        managed::Raise(managed::CreateException(ObjectDisposedException::Class(), nullptr));
    if (m_Impl->connecting.exchange(true))
        managed::RaiseInvalidOperation("A connect is already in progress.");

    sockaddr_storage storage{};
    socklen_t size = 0;
    if (m_Family == static_cast<int32_t>(AddressFamily::InterNetwork))
    {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&v4->sin_addr, address->m_Bytes, 4);
        size = sizeof(sockaddr_in);
    }
    else
    {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&v6->sin6_addr, address->m_Bytes, 16);
        v6->sin6_scope_id = address->m_ScopeId;
        size = sizeof(sockaddr_in6);
    }

    // Connect without blocking; a helper thread waits for the outcome and runs the callback.
    const int fd = m_Impl->fd;
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int immediate = connect(fd, reinterpret_cast<sockaddr*>(&storage), size) == 0 ? 0 : errno;
    managed::Ref<Socket> self(this);
    managed::Ref<ConnectCallback> done(callback);
    std::thread([self, done, immediate, flags]() mutable {
        Impl* impl = self->m_Impl;
        int error = immediate == EINPROGRESS ? FinishConnect(impl->fd, impl->wake) : immediate;
        fcntl(impl->fd, F_SETFL, flags);
        if (error == 0 && !impl->closed.load())
            impl->connected.store(true);
        // The callback and the socket are dropped while attached, so that their last counts
        // never go under a collection running elsewhere.
        managed::ThreadAttachScope attach;
        if (done)
        {
            managed::Ref<System::Object> exception;
            managed::CatchManaged([&] { done->Invoke(); }, &exception);
            if (exception)
                managed::ReportUnhandledException(exception);
            done = nullptr;
        }
        self = nullptr;
    }).detach();
}

bool Socket::get_Connected()
{
    return m_Impl != nullptr && m_Impl->connected.load() && !m_Impl->closed.load();
}

// One blocking receive or send (a safe region), retried after signals; SocketException on
// failure, also once the socket is closed.
template <typename Call>
int32_t Socket::Transfer(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size, Call call)
{
    managed::NullCheck(m_Impl);
    CheckBuffer(buffer, offset, size);
    if (m_Impl->closed.load())
        RaiseSocket(EBADF);
    ssize_t count;
    int error = 0;
    {
        managed::SafeRegion region;
        do
            count = call(m_Impl->fd, buffer->Data() + offset, static_cast<size_t>(size));
        while (count < 0 && errno == EINTR && !m_Impl->closed.load());
        error = count < 0 ? errno : 0;
    }
    if (count < 0)
        RaiseSocket(error);
    if (count == 0 && size > 0 && m_Impl->closed.load())
        RaiseSocket(EBADF);
    return static_cast<int32_t>(count);
}

int32_t Socket::Receive(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    return Transfer(buffer, offset, size, [](int fd, uint8_t* bytes, size_t count) { return recv(fd, bytes, count, 0); });
}

int32_t Socket::Send(managed::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    return Transfer(buffer, offset, size,
                    [](int fd, uint8_t* bytes, size_t count) { return send(fd, bytes, count, MSG_NOSIGNAL); });
}

void Socket::Close()
{
    if (m_Impl == nullptr || m_Impl->closed.exchange(true))
        return;
    m_Impl->connected.store(false);
    // Wakes a blocked receive or send; the wake descriptor ends a pending connect.
    shutdown(m_Impl->fd, SHUT_RDWR);
    const uint64_t one = 1;
    (void)!write(m_Impl->wake, &one, sizeof(one));
}
} // namespace System::Net::Sockets
