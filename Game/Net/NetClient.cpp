// The network client: construction, the connect and receive thread, the heartbeat thread and the
// send path.
#include "Game/Net/NetClient.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Game/Net/AppConfig.h"
#include "Game/Net/ClientVersion.h"
#include "Game/Net/ConnectionFailureText.h"
#include "Game/Net/FrameReader.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/ProtocolTexts.h"
#include "Game/Net/StatusMessage.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Net/Sockets.h"
#include "Platform/Bcl/Threading/ManualResetEvent.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::String;
using System::Net::IPAddress;
using System::Net::Sockets::AddressFamily;
using System::Net::Sockets::Socket;
using System::Threading::ManualResetEvent;
using System::Threading::Thread;

ORVEL_DEFINE_CLASS(NetClient, System::Object, "Assembly-CSharp.dll", "", "NetClient")
{
}

namespace
{
std::atomic<NetClient::ClockFunction> s_Clock{nullptr};
std::atomic<NetClient::SendFunction> s_Send{nullptr};

// One lock for the frames of every client, so that no two frames interleave on the wire. A
// monitor, so that a thread waiting for it stays out of the collector's way.
System::Object* SendLock()
{
    static std::atomic<System::Object*> s_Lock{nullptr};
    return managed::MakeOnce(s_Lock, [] { return managed::New<System::Object>(); });
}

String* CommandKey()
{
    return ORVEL_STR(ProtocolTexts::kCommandKey);
}

String* DataKey()
{
    return ORVEL_STR(ProtocolTexts::kDataKey);
}

// The commands the repeat check never refuses: the heartbeat and five in-room requests.
bool IsRepeatExempt(String* command)
{
    namespace P = ProtocolTexts;
    // Receipts go out one after another for every stored purchase: none of them may be taken for a repeat.
    for (const char* exempt : {P::kRequestHeartbeat, P::kRequestFire, P::kRequestHitFish, P::kRequestAim,
                               P::kRequestSceneAction1, P::kRequestSceneAction2, P::kRequestPurchaseReceipt})
        if (command->EqualsUtf8(exempt))
            return true;
    return false;
}

// Runs a thread body with a strong reference that the body itself drops when it ends, so that a
// finished thread keeps no client alive.
template <typename Body>
Ref<Thread> MakeThread(NetClient* client, Body body)
{
    auto holder = std::make_shared<Ref<NetClient>>(client);
    return managed::New<Thread>(std::function<void()>([holder, body]() {
        Ref<NetClient> self = std::move(*holder);
        body(self.Get());
    }));
}

// "the game server at HOST port PORT", for the failure's words.
std::string NetClientServerNamed(String* host, int32_t port)
{
    return "the game server at " + (host == nullptr ? std::string() : host->ToUtf8()) + " port " + std::to_string(port);
}
} // namespace

// ---- Construction ----

void NetClient::Ctor(GameRequest* requestOwner, MessageQueue* inboundQueue, String* sessionToken, String* serverHost,
                     int32_t serverPort)
{
    token = String::Empty();
    lastCommand = String::Empty();
    lastSendTime = NowMillis();
    connectDone = managed::New<ManualResetEvent>(false);
    fieldLock = managed::New<System::Object>();
    state = kConnectionIdle;
    ready = false;
    paused = false;

    AppConfig* config = AppConfig::get_Instance();
    host = config->GetServerConfig()->Host;
    port = config->GetServerConfig()->Port;
    if (serverPort != 0)
    {
        host = serverHost;
        port = serverPort;
    }
    token = sessionToken;
    owner = requestOwner;
    queue = inboundQueue;
    StartConnectThread();
}

void NetClient::StartConnectThread()
{
    Ref<System::Object> failure;
    managed::CatchManaged(
        [&] {
            connectThread = MakeThread(this, [](NetClient* self) { self->ConnectThread(); });
            connectThread->Start();
        },
        &failure);
}

// ---- The connect thread ----

void NetClient::ConnectThread()
{
    Ref<System::Object> failure;
    bool endedNormally = false;
    managed::CatchManaged([&] { endedNormally = ConnectAndReceive(); }, &failure);
    if (!endedNormally)
    {
        // A failed attempt takes the configured server again; nothing more is tried. Why this attempt failed stays
        // the words of the failure, whatever reading the configuration again says.
        const std::string why = ConnectionFailureText::Get();
        managed::CatchManaged(
            [&] {
                AppConfig* config = AppConfig::get_Instance();
                host = config->GetServerConfig()->Host;
                port = config->GetServerConfig()->Port;
            },
            nullptr);
        ConnectionFailureText::Set(why);
    }
    if (GetState() != kConnectionEndedByServer)
        SetState(kConnectionLost);
    PostStatus(kStatusLost, String::Empty());
    Close();
    if (failure)
        managed::ReportUnhandledException(failure);
}

bool NetClient::ConnectAndReceive()
{
    if (!MessageCodec::HasMessageKey())
    {
        ConnectionFailureText::Set("no connection to the game server: the message key (ORVEL_GAME_SERVER_KEY) is not "
                                   "set or has the wrong length");
        return false;  // the codec has logged why
    }

    Ref<String> address;
    int32_t family = static_cast<int32_t>(AddressFamily::InterNetwork);
    ResolveHost(host, bcl::Int32ToString(port).Borrow(), address, family);
    if (!String::IsNullOrEmpty(address))
        host = address;

    // The endpoint needs an address literal and a TCP port; without one there is no connection
    // and the game hears of the failure.
    Ref<IPAddress> endpoint;
    if (!IPAddress::TryParse(host, endpoint) || port < 1 || port > 65535)
    {
        managed::LogRuntimeMessage(managed::kLogError,
                                   "The game server address '%s' port %d is not an address and port to connect to.",
                                   host == nullptr ? "" : host->ToUtf8().c_str(), port);
        ConnectionFailureText::Set("the game server address '" + std::string(host == nullptr ? "" : host->ToUtf8()) +
                                   "' port " + std::to_string(port) + " is not an address and port to connect to");
        return false;
    }

    auto connection = managed::New<Socket>(endpoint->get_AddressFamily(), System::Net::Sockets::SocketType::Stream,
                                           System::Net::Sockets::ProtocolType::Tcp);
    bool closed = false;
    ORVEL_LOCK(fieldLock)
    {
        closed = closeRequested;
        if (!closed)
            socket = connection;
    }
    if (closed)
    {
        connection->Close();
        return false;
    }

    connectDone->Reset();
    connection->BeginConnect(endpoint, port, Socket::ConnectCallback::Create<&NetClient::SignalConnected>(this).Borrow());
    const int64_t start = NowMillis();
    bool signalled = false;
    while (!(signalled = connectDone->WaitOne(HeartbeatTurnMs)))
        if (NowMillis() - start >= ConnectTimeoutMs)
            break;
    // A refused or failed attempt also completes the wait: only its failure is reported.
    if (!signalled || !connection->get_Connected())
    {
        managed::LogRuntimeMessage(managed::kLogWarning, "The game server at %s port %d %s.",
                                   host == nullptr ? "" : host->ToUtf8().c_str(), port,
                                   signalled ? "refused the connection" : "did not answer the connection in time");
        ConnectionFailureText::Set(NetClientServerNamed(host, port) + (signalled ? " refused the connection" : " did not answer the connection in time"));
        return false;
    }

    // A later end of the connection is a loss unless the server says otherwise.
    ConnectionFailureText::Set("the connection to " + NetClientServerNamed(host, port) + " was lost");
    const int64_t now = NowMillis();
    Store(lastHeartbeatReplyMs, now);
    Store(lastHeartbeatMs, now);
    StartHeartbeatThread();
    SetState(kConnectionConnected);
    if (String::IsNullOrEmpty(token))
        SetReady(true);
    PostStatus(kStatusConnected, String::Empty());
    if (!IsReady())
        managed::NullCheck(owner.Get())->SendClientVersion(token, NetClientVersion::Get());
    ReceiveLoop();
    return true;
}

void NetClient::ResolveHost(String* serverHost, String* serverPort, Ref<String>& address, int32_t& family)
{
    address = serverHost;
    family = static_cast<int32_t>(AddressFamily::InterNetwork);
    managed::CatchManaged(
        [&] {
            Ref<String> answer = NativeBridge::GetIPv6Address(serverHost, serverPort);
            if (String::IsNullOrEmpty(answer))
                return;
            const int32_t separator = answer->IndexOf(ORVEL_STR("&&"));
            if (separator < 0)
                return;
            Ref<String> marker = answer->Substring(separator + 2);
            const int32_t next = marker->IndexOf(ORVEL_STR("&&"));
            if (next >= 0)
                marker = marker->Substring(0, next);
            if (marker->EqualsUtf8("ipv6"))
            {
                address = answer->Substring(0, separator);
                family = static_cast<int32_t>(AddressFamily::InterNetworkV6);
            }
        },
        nullptr);
}

void NetClient::SignalConnected()
{
    connectDone->Set();
}

void NetClient::ReceiveLoop()
{
    auto readBuffer = managed::Array<uint8_t>::New(ReadSize);
    FrameReader frames(MaxFrameLength());
    bool undecryptableLogged = false;  // once a connection: every frame of a server with another key fails
    for (;;)
    {
        Ref<Socket> connection = CurrentSocket();
        if (connection == nullptr)
            return;
        int32_t count = 0;
        if (!managed::CatchManaged([&] { count = connection->Receive(readBuffer, 0, ReadSize); }, nullptr) ||
            count <= 0)
            return;  // the server closed, the read failed, or the socket was closed here
        frames.Append(readBuffer->Data(), static_cast<size_t>(count));
        const uint8_t* body = nullptr;
        size_t bodyLength = 0;
        int64_t frameLength = 0;
        for (;;)
        {
            const FrameReader::Result result = frames.Next(body, bodyLength, frameLength);
            if (result == FrameReader::Result::kNeedMore)
                break;
            if (result == FrameReader::Result::kBroken)
                managed::RaiseWithMessage(System::IO::IOException::Class(),
                                          "The game server sent a broken frame (length %lld).",
                                          static_cast<long long>(frameLength));
            Ref<MessageTable> message = MessageCodec::DecodeBody(body, bodyLength);
            if (message == nullptr && bodyLength > 0 && !undecryptableLogged && !MessageCodec::BodyDecrypts(body, bodyLength))
            {
                undecryptableLogged = true;
                managed::LogRuntimeMessage(managed::kLogError,
                                           "Frames from the game server do not decrypt under the message key (%lld "
                                           "bytes dropped): the server and the player hold different keys.",
                                           static_cast<long long>(bodyLength));
            }
            // A message that fails in dispatch is dropped; the connection goes on.
            managed::CatchManaged([&] { DispatchCommand(message); }, nullptr);
        }
    }
}

// ---- The heartbeat thread ----

void NetClient::StartHeartbeatThread()
{
    auto stop = managed::New<ManualResetEvent>(false);
    Ref<Thread> thread;
    Ref<System::Object> failure;
    if (!managed::CatchManaged(
            [&] { thread = MakeThread(this, [stop](NetClient* self) { self->HeartbeatThread(stop); }); }, &failure))
        return;
    Ref<ManualResetEvent> previous;
    bool closed = false;
    ORVEL_LOCK(fieldLock)
    {
        closed = closeRequested;
        if (!closed)
        {
            previous = std::move(heartbeatStop);
            heartbeatStop = stop;
            heartbeatThread = thread;
        }
    }
    if (previous != nullptr)
        previous->Set();
    if (!closed)
        managed::CatchManaged([&] { thread->Start(); }, &failure);
}

void NetClient::HeartbeatThread(ManualResetEvent* stop)
{
    // Close interrupts the thread; its wait then ends with the interrupt and the thread ends.
    Ref<System::Object> failure;
    managed::CatchManaged([&] { HeartbeatTurns(stop); }, &failure);
    if (failure != nullptr && !managed::Is<System::Threading::ThreadInterruptedException>(failure.Get()))
        managed::ReportUnhandledException(failure);
}

void NetClient::HeartbeatTurns(ManualResetEvent* stop)
{
    while (!stop->WaitOne(0))
    {
        const int64_t now = NowMillis();
        const bool active = GetState() == kConnectionConnected && IsReady();
        if (std::atomic_ref<bool>(paused).load() && now - Load(pauseStartMs) > PauseTimeoutMs)
            CloseSocket();
        if (now - Load(lastHeartbeatReplyMs) > HeartbeatReplyTimeoutMs && active)
        {
            CloseSocket();
            Store(lastHeartbeatReplyMs, now);
            return;
        }
        if (now - Load(lastHeartbeatMs) >= HeartbeatIntervalMs && active)
        {
            SendHeartbeat();
            Store(lastHeartbeatMs, now);
        }
        if (stop->WaitOne(HeartbeatTurnMs))
            return;
    }
}

bool NetClient::SendHeartbeat()
{
    return Send(ORVEL_STR(ProtocolTexts::kRequestHeartbeat), DataArray::New(0).Borrow());
}

// ---- State the game sees ----

void NetClient::SetPaused(bool value)
{
    if (value)
        Store(pauseStartMs, NowMillis());
    std::atomic_ref<bool>(paused).store(value);
}

bool NetClient::IsConnected()
{
    return GetState() == kConnectionConnected;
}

void NetClient::Close()
{
    Ref<ManualResetEvent> stop;
    Ref<Thread> thread;
    Ref<Socket> connection;
    ORVEL_LOCK(fieldLock)
    {
        closeRequested = true;
        stop = std::move(heartbeatStop);
        thread = std::move(heartbeatThread);
        connection = std::move(socket);
    }
    // The stop event ends the thread at its next turn; the interrupt cuts a wait short.
    if (stop != nullptr)
        stop->Set();
    if (thread != nullptr)
        thread->Interrupt();
    if (connection != nullptr)
        connection->Close();
}

Ref<Socket> NetClient::CurrentSocket()
{
    Ref<Socket> connection;
    ORVEL_LOCK(fieldLock)
    {
        connection = socket;
    }
    return connection;
}

void NetClient::CloseSocket()
{
    Ref<Socket> connection;
    ORVEL_LOCK(fieldLock)
    {
        connection = std::move(socket);
    }
    if (connection != nullptr)
        connection->Close();
}

void NetClient::PostStatus(int32_t code, String* text)
{
    if (code == kStatusRefused || code == kStatusClosedByServer)
        SetReady(true);
    if (code == kStatusLost)
    {
        SetReady(true);
        if (GetState() == kConnectionEndedByServer)
            return;
    }
    auto payload = managed::New<StatusMessage>(code, text == nullptr ? String::Empty() : text);
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Status, payload);
    if (IsReady())
        managed::NullCheck(queue.Get())->Enqueue(message);
}

// ---- The send path ----

bool NetClient::Send(String* command, DataArray* data, bool automatic)
{
    if (!ShouldSend(managed::NullCheck(command), automatic))
        return false;
    auto message = managed::New<MessageTable>();
    message->set_Item(CommandKey(), command);
    message->set_Item(DataKey(), data);
    bool written = false;
    ORVEL_LOCK(SendLock())
    {
        std::string body;
        if (MessageCodec::EncodeBody(message, body))
            written = WriteFrame(body.data(), body.size());
    }
    return written;
}

bool NetClient::ShouldSend(String* command, bool automatic)
{
    if (automatic || IsRepeatExempt(command))
        return true;
    const int64_t now = NowMillis();
    ORVEL_LOCK(fieldLock)
    {
        if (String::Equals(command, lastCommand) && now - lastSendTime <= SendRepeatWindowMs)
            return false;
        lastCommand = command;
        lastSendTime = now;
    }
    return true;
}

bool NetClient::WriteFrame(managed::Array<uint8_t>* body)
{
    managed::NullCheck(body);
    return WriteFrame(reinterpret_cast<const char*>(body->Data()), static_cast<size_t>(body->get_Length()));
}

bool NetClient::WriteFrame(const char* body, size_t length)
{
    if (length > size_t(INT32_MAX) - 4)
        return false;
    const int32_t total = static_cast<int32_t>(length) + 4;
    auto frame = managed::Array<uint8_t>::New(total);
    uint8_t* bytes = frame->Data();
    bytes[0] = static_cast<uint8_t>(uint32_t(total) >> 24);
    bytes[1] = static_cast<uint8_t>(uint32_t(total) >> 16);
    bytes[2] = static_cast<uint8_t>(uint32_t(total) >> 8);
    bytes[3] = static_cast<uint8_t>(uint32_t(total));
    if (length > 0)
        std::memcpy(bytes + 4, body, length);
    Ref<Socket> connection = CurrentSocket();
    if (connection == nullptr)
        return false;
    // Write until the whole frame is out; a failure after part of it went out leaves the stream
    // unusable, so the connection is closed.
    int32_t done = 0;
    while (done < total)
    {
        int32_t written = -1;
        managed::CatchManaged(
            [&] {
                SendFunction send = s_Send.load(std::memory_order_acquire);
                written = send != nullptr ? send(connection, frame, done, total - done)
                                          : connection->Send(frame, done, total - done);
            },
            nullptr);
        if (written <= 0)
        {
            if (done > 0)
                CloseSocket();
            return false;
        }
        done += written;
    }
    return true;
}

// ---- Dispatch ----

void NetClient::DispatchCommand(MessageTable* message)
{
    namespace P = ProtocolTexts;
    if (message == nullptr)
        return;
    Ref<System::Object> commandValue = message->get_Item(CommandKey());
    Ref<String> command = managed::NullCheck(commandValue.Get())->ToString();
    Ref<System::Object> dataValue = message->get_Item(DataKey());
    DataArray* data = dataValue != nullptr && dataValue->GetClass() == DataArray::Class()
                          ? reinterpret_cast<DataArray*>(dataValue.Get())
                          : nullptr;

    for (int i = 0; i < P::kServerNamedCommandsBeforeNumeric; ++i)
    {
        if (!command->EqualsUtf8(P::kServerNamedCommands[i].text))
            continue;
        if (i == 0)
            OnSessionReply(data);
        else if (i == 1)
            OnHeartbeatReply();
        else if (P::kServerNamedCommands[i].code != P::kNoMessageCode)
            DispatchByCode(P::kServerNamedCommands[i].code, data);
        return;
    }
    const int32_t number = bcl::ParseInt32(command);
    for (int code : P::kServerNumericCommands)
        if (number == code)
        {
            DispatchByCode(code, data);
            return;
        }
    for (int i = P::kServerNamedCommandsBeforeNumeric; i < P::kServerNamedCommandCount; ++i)
        if (command->EqualsUtf8(P::kServerNamedCommands[i].text))
        {
            DispatchByCode(P::kServerNamedCommands[i].code, data);
            return;
        }
}

void NetClient::OnSessionReply(DataArray* data)
{
    managed::NullCheck(data);
    const int32_t result = managed::Unbox<int32_t>((*data)[2].Get());
    if (result == ProtocolTexts::kSessionClose)
    {
        ConnectionFailureText::Set(NetClientServerNamed(host, port) + " closed the session");
        SetState(kConnectionEndedByServer);
        PostStatus(kStatusClosedByServer, String::Empty());
    }
    else if (result == ProtocolTexts::kSessionRefuse)
    {
        Ref<String> text = String::Empty();
        if (data->get_Length() >= 5)
            text = managed::Cast<String>((*data)[4].Get());
        ConnectionFailureText::Set(NetClientServerNamed(host, port) + " refused the session" +
                                   (String::IsNullOrEmpty(text) ? std::string() : ": \"" + text->ToUtf8() + "\""));
        SetState(kConnectionEndedByServer);
        PostStatus(kStatusRefused, text);
    }
    else if (result == ProtocolTexts::kSessionAccept)
    {
        Ref<String> redirectHost = managed::Cast<String>((*data)[0].Get());
        const int32_t redirectPort = managed::Unbox<int32_t>((*data)[1].Get());
        SetReady(true);
        managed::NullCheck(owner.Get())->Connect(String::Empty(), redirectHost, redirectPort);
    }
}

void NetClient::OnHeartbeatReply()
{
    Store(lastHeartbeatReplyMs, NowMillis());
    PostStatus(kStatusHeartbeatReply, String::Empty());
}

// ---- Clock and settings ----

int64_t NetClient::NowMillis()
{
    if (ClockFunction clock = s_Clock.load(std::memory_order_acquire))
        return clock();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    return micros >= 0 ? (micros + 500) / 1000 : (micros - 500) / 1000;
}

void NetClient::SetClock(ClockFunction clock)
{
    s_Clock.store(clock, std::memory_order_release);
}

void NetClient::SetSendFunction(SendFunction send)
{
    s_Send.store(send, std::memory_order_release);
}

int64_t NetClient::MaxFrameLength()
{
    static const int64_t maximum = [] {
        Ref<String> text = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kMaxFrameLength.name).Borrow());
        if (text == nullptr)
            return DefaultMaxFrameLength;
        int64_t value = 0;
        if (!managed::CatchManaged([&] { value = bcl::ParseInt64(text); }, nullptr) || value < 4 || value > INT32_MAX)
        {
            managed::LogRuntimeMessage(managed::kLogError,
                                       "The setting \"%s\" must be a frame length from 4 to 2147483647; using %lld.",
                                       DeploymentSettings::kMaxFrameLength.name,
                                       static_cast<long long>(DefaultMaxFrameLength));
            return DefaultMaxFrameLength;
        }
        return value;
    }();
    return maximum;
}
