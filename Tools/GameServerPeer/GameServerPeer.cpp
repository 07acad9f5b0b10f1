#include "Tools/GameServerPeer/GameServerPeer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
constexpr int kListenBacklog = 16;
constexpr int kPortAttempts = 32;
constexpr size_t kReadSize = 64 * 1024;
constexpr auto kBytewisePause = std::chrono::milliseconds(2);
constexpr auto kWriteTimeout = std::chrono::seconds(5);

const char* StatusName(bool redirect, bool document)
{
    return document ? "document" : redirect ? "redirect" : "listening";
}

bool WriteAll(int fd, const char* bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t written = send(fd, bytes, count, MSG_NOSIGNAL);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// A key of the same length that differs in every byte: frames under it cannot decrypt.
std::string OtherKey(const std::string& key)
{
    std::string other = key;
    for (char& byte : other)
        byte = static_cast<char>(byte ^ 0x01);
    return other;
}

using LogWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Opens a log line with the members every line has.
void StartLogLine(LogWriter& writer, int64_t elapsedMs, int connection, const char* listener)
{
    writer.StartObject();
    writer.Key("ms");
    writer.Int64(elapsedMs);
    writer.Key("conn");
    writer.Int(connection);
    writer.Key("listener");
    writer.String(listener);
}

void EndLogLine(std::ostream& log, LogWriter& writer, const rapidjson::StringBuffer& buffer)
{
    writer.EndObject();
    log << std::string_view(buffer.GetString(), buffer.GetSize()) << '\n';
    log.flush();
}

void AddText(rapidjson::Document& data, const std::string& text)
{
    AddDataElement(data, ProtocolTexts::kTagString, rapidjson::Value(text, data.GetAllocator()));
}
} // namespace

struct Peer::Connection
{
    int id = 0;
    int fd = -1;
    Role role = Role::kMain;
    int family = AF_INET;
    bool open = true;
    FrameAssembler assembler;
    std::string request; // the HTTP request head read so far (document listener)
    std::deque<ReceivedMessage> messages;   // for the script's expectations
    std::deque<ReceivedMessage> heartbeats; // kept apart, so heartbeats never disturb other expectations

    explicit Connection(int64_t maxFrameLength) : assembler(maxFrameLength) {}
};

Peer::Peer(PeerSettings settings, std::ostream& status, std::ostream& report)
    : m_Settings(std::move(settings)), m_Status(status), m_Report(report), m_Session(m_Settings.session)
{
    if (m_Settings.game && !m_Settings.hasScript)
        m_Game = std::make_unique<PeerGame>(m_Settings.game);
}

Peer::~Peer()
{
    for (auto& connection : m_Connections)
        CloseConnection(*connection);
    for (const Listener& listener : m_Listeners)
        close(listener.fd);
    for (const int fd : m_WakePipe)
        if (fd >= 0)
            close(fd);
}

std::string Peer::Start()
{
    if (pipe2(m_WakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return std::string("cannot make the wake pipe: ") + std::strerror(errno);
    if (m_Settings.logPath == "-")
        m_Log = &m_Status;
    else if (!m_Settings.logPath.empty())
    {
        m_LogFile.open(m_Settings.logPath, std::ios::out | std::ios::trunc);
        if (!m_LogFile)
            return "cannot open the log " + m_Settings.logPath;
        m_Log = &m_LogFile;
    }
    std::string error = OpenListeners(Role::kMain, m_MainPort);
    if (error.empty())
        error = OpenListeners(Role::kRedirect, m_RedirectPort);
    if (error.empty() && m_Settings.document.served)
    {
        error = OpenListeners(Role::kDocument, m_DocumentPort);
        m_Document = FillDocumentPorts(m_Settings.document.text, m_MainPort, m_RedirectPort);
    }
    if (!error.empty())
        return error;
    for (const Listener& listener : m_Listeners)
        m_Status << StatusName(listener.role == Role::kRedirect, listener.role == Role::kDocument) << ' '
                 << (listener.family == AF_INET ? "127.0.0.1" : "::1") << ' '
                 << (listener.role == Role::kMain       ? m_MainPort
                     : listener.role == Role::kRedirect ? m_RedirectPort
                                                        : m_DocumentPort)
                 << '\n';
    m_Status.flush();
    m_StartTime = m_LastActivity = Clock::now();
    return {};
}

std::string Peer::OpenListeners(Role role, uint16_t& port)
{
    for (int attempt = 0; attempt < kPortAttempts; ++attempt)
    {
        const int v4 = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (v4 < 0)
            return std::string("cannot make a socket: ") + std::strerror(errno);
        sockaddr_in address4{};
        address4.sin_family = AF_INET;
        address4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address4);
        if (bind(v4, reinterpret_cast<sockaddr*>(&address4), sizeof(address4)) != 0 ||
            listen(v4, kListenBacklog) != 0 || getsockname(v4, reinterpret_cast<sockaddr*>(&address4), &size) != 0)
        {
            const std::string reason = std::strerror(errno);
            close(v4);
            return "cannot listen on 127.0.0.1: " + reason;
        }
        const uint16_t chosen = ntohs(address4.sin_port);

        // The same port on ::1; when another program holds it there, start again on a new port.
        const int v6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool v6Listening = false;
        if (v6 >= 0)
        {
            const int only = 1;
            setsockopt(v6, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof(only));
            sockaddr_in6 address6{};
            address6.sin6_family = AF_INET6;
            address6.sin6_addr = in6addr_loopback;
            address6.sin6_port = htons(chosen);
            if (bind(v6, reinterpret_cast<sockaddr*>(&address6), sizeof(address6)) == 0 &&
                listen(v6, kListenBacklog) == 0)
                v6Listening = true;
            else if (errno == EADDRINUSE)
            {
                close(v6);
                close(v4);
                continue;
            }
        }
        if (!v6Listening)
        {
            if (v6 >= 0)
                close(v6);
            m_Report << "peer: ::1 is not available, listening on 127.0.0.1 only\n";
        }
        m_Listeners.push_back({v4, role, AF_INET});
        if (v6Listening)
            m_Listeners.push_back({v6, role, AF_INET6});
        port = chosen;
        return {};
    }
    return "cannot find a port that is free on both 127.0.0.1 and ::1";
}

void Peer::RequestStop()
{
    const char byte = 1;
    if (m_WakePipe[1] >= 0)
        [[maybe_unused]] const ssize_t ignored = write(m_WakePipe[1], &byte, 1);
}

Peer::Role Peer::ScriptedRole() const
{
    return m_Settings.scriptOnRedirect ? Role::kRedirect : Role::kMain;
}

Peer::Connection* Peer::FindConnection(int id)
{
    for (auto& connection : m_Connections)
        if (connection->id == id)
            return connection.get();
    return nullptr;
}

int Peer::Run()
{
    bool stopRequested = false;
    bool idleStop = false;
    while (true)
    {
        Clock::time_point wake = Clock::time_point::max();
        if (m_Settings.hasScript)
            wake = AdvanceScript(Clock::now());
        if (m_ScriptDone)
            break;
        const Clock::time_point now = Clock::now();
        SendDueModelReplies(now);
        // A delayed reply due during a silence goes at its end.
        wake = std::min(wake, std::max(m_Models.NextDue(), m_SilentUntil));
        if (m_Game)
        {
            SendDueGamePushes(now);
            wake = std::min(wake, m_Game->NextDue());
        }
        if (m_Settings.idleTimeoutMs > 0 && (!m_Settings.hasScript || !m_ScriptStarted))
        {
            const Clock::time_point idleEnd = m_LastActivity + std::chrono::milliseconds(m_Settings.idleTimeoutMs);
            if (now >= idleEnd)
            {
                idleStop = true;
                break;
            }
            wake = std::min(wake, idleEnd);
        }

        std::vector<pollfd> polled;
        polled.push_back({m_WakePipe[0], POLLIN, 0});
        for (const Listener& listener : m_Listeners)
            polled.push_back({listener.fd, POLLIN, 0});
        std::vector<Connection*> polledConnections;
        for (auto& connection : m_Connections)
            if (connection->open)
            {
                polled.push_back({connection->fd, POLLIN, 0});
                polledConnections.push_back(connection.get());
            }
        int timeout = -1;
        if (wake != Clock::time_point::max())
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count() + 1;
            timeout = static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
        }
        const int ready = poll(polled.data(), polled.size(), timeout);
        if (ready < 0 && errno != EINTR)
        {
            m_Report << "peer: poll failed: " << std::strerror(errno) << '\n';
            break;
        }
        if (ready <= 0)
            continue;
        if (polled[0].revents != 0)
        {
            stopRequested = true;
            break;
        }
        for (size_t i = 0; i < m_Listeners.size(); ++i)
            if (polled[1 + i].revents & POLLIN)
                AcceptConnection(m_Listeners[i]);
        for (size_t i = 0; i < polledConnections.size(); ++i)
            if (polled[1 + m_Listeners.size() + i].revents != 0)
                ReadConnection(*polledConnections[i]);

        // Forget connections that ended and that the script can no longer use.
        std::erase_if(m_Connections, [this](const std::unique_ptr<Connection>& connection) {
            return !connection->open && connection->id != m_ScriptConnection &&
                   std::find(m_Candidates.begin(), m_Candidates.end(), connection->id) == m_Candidates.end();
        });
    }

    for (auto& connection : m_Connections)
        CloseConnection(*connection);
    if (stopRequested)
        m_Report << "peer: stopped\n";
    else if (idleStop)
        m_Report << (m_Settings.hasScript ? "peer: idle timeout before the script had its connection\n"
                                          : "peer: idle timeout\n");
    m_Report.flush();
    if (!m_Settings.hasScript)
        return 0;
    return m_ScriptDone && !m_ScriptFailed ? 0 : 1;
}

void Peer::AcceptConnection(const Listener& listener)
{
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    const int fd = accept4(listener.fd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    timeval writeTimeout{};
    writeTimeout.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(kWriteTimeout).count();
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &writeTimeout, sizeof(writeTimeout));

    auto connection = std::make_unique<Connection>(m_Settings.maxFrameLength);
    connection->id = m_NextConnectionId++;
    connection->fd = fd;
    connection->role = listener.role;
    connection->family = listener.family;
    if (m_Settings.hasScript && listener.role == ScriptedRole())
        m_Candidates.push_back(connection->id);
    m_Connections.push_back(std::move(connection));
    m_LastActivity = Clock::now();
}

void Peer::ReadConnection(Connection& connection)
{
    char buffer[kReadSize];
    const ssize_t count = recv(connection.fd, buffer, sizeof(buffer), 0);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0)
    {
        CloseConnection(connection);
        return;
    }
    m_LastActivity = Clock::now();
    if (connection.role == Role::kDocument)
    {
        ReadDocumentRequest(connection, buffer, static_cast<size_t>(count));
        return;
    }
    connection.assembler.Append(buffer, static_cast<size_t>(count));
    int64_t frameLength = 0;
    std::string body;
    while (connection.open)
    {
        const FrameAssembler::Result result = connection.assembler.Next(frameLength, body);
        if (result == FrameAssembler::Result::kNeedMore)
            break;
        if (result == FrameAssembler::Result::kBroken)
        {
            const std::string error = "the frame length " + std::to_string(frameLength) + " is outside 4.." +
                                      std::to_string(m_Settings.maxFrameLength) + "; connection closed";
            LogFrame(connection, frameLength, nullptr, error.c_str());
            CloseConnection(connection);
            break;
        }
        HandleFrame(connection, frameLength, body);
    }
}

// One request per connection: the answer, then the connection closes.
void Peer::ReadDocumentRequest(Connection& connection, const char* bytes, size_t count)
{
    connection.request.append(bytes, count);
    const std::optional<size_t> headLength = RequestHeadLength(connection.request);
    std::string requestLine;
    if (!headLength && connection.request.size() <= kMaxRequestHead)
        return;
    std::string response;
    if (!headLength)
    {
        requestLine = connection.request.substr(0, std::min<size_t>(connection.request.find("\r\n"), 200));
        response = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    else
        response = DocumentResponse(connection.request.substr(0, *headLength), m_Document, m_Settings.document.gzip,
                                    requestLine);
    LogDocumentRequest(connection, requestLine);
    WriteBytes(connection, response, false);
    CloseConnection(connection);
}

void Peer::HandleFrame(Connection& connection, int64_t frameLength, const std::string& body)
{
    if (body.empty())
    {
        LogFrame(connection, frameLength, nullptr, "the frame has no body");
        return;
    }
    const std::optional<std::string> cipher = DecodeBase64(body);
    if (!cipher)
    {
        LogFrame(connection, frameLength, nullptr, "the body is not Base64 text");
        return;
    }
    const std::optional<std::string> plain = DecryptAesEcb(*cipher, m_Settings.key);
    if (!plain)
    {
        LogFrame(connection, frameLength, nullptr, "the body does not decrypt under the message key");
        return;
    }
    if (!IsValidUtf8(*plain))
    {
        LogFrame(connection, frameLength, nullptr, "the plaintext is not UTF-8 text");
        return;
    }
    ReceivedMessage message;
    const std::string problem = ReadMessageJson(*plain, message);
    if (!problem.empty())
    {
        LogFrame(connection, frameLength, nullptr, problem.c_str(), &*plain);
        return;
    }
    LogFrame(connection, frameLength, &message, nullptr, &*plain);

    const Clock::time_point now = Clock::now();
    const bool kept = connection.id == m_ScriptConnection ||
                      std::find(m_Candidates.begin(), m_Candidates.end(), connection.id) != m_Candidates.end();
    if (message.command == ProtocolTexts::kHeartbeatCommand)
    {
        if (m_AnswerHeartbeats && !IsSilent(now))
        {
            rapidjson::Document empty(rapidjson::kArrayType);
            SendReply(connection, ProtocolTexts::kHeartbeatCommand, empty);
        }
        if (kept)
            connection.heartbeats.push_back(std::move(message));
        return;
    }
    if (message.command == ProtocolTexts::kSessionCommand && m_Session.mode != SessionMode::kNone && !IsSilent(now))
    {
        AnswerSession(connection);
        return;
    }
    if (m_Game)
    {
        std::vector<ModelReply> answers;
        std::vector<std::string> notes;
        m_Game->OnRequest(connection.id, message, now, answers, notes);
        for (const ModelReply& reply : answers)
            SendReply(connection, reply.command.c_str(), reply.data);
        for (const std::string& note : notes)
            m_Report << "peer: " << note << '\n';
        m_Report.flush();
        return;
    }
    if (message.command == ProtocolTexts::kRequestResultAck && connection.id == m_ScriptConnection && !IsSilent(now) &&
        AnswerChannelLogin(connection, message))
        return;
    if (message.command == ProtocolTexts::kRequestFire && connection.id == m_ScriptConnection && !IsSilent(now))
        m_Models.NoteFire(message.data, now);
    const bool tableRequest =
        message.command == ProtocolTexts::kRequestFire || message.command == ProtocolTexts::kRequestHitFish;
    if (tableRequest && connection.id == m_ScriptConnection && m_Table.CatchRuleOn())
    {
        if (!IsSilent(now))
            PlayTable(connection, message);
        return;
    }
    std::vector<ModelReply> replies;
    int64_t gold = m_Table.Gold();
    const bool bank = connection.id == m_ScriptConnection && !IsSilent(now) && m_Models.AnswerBank(message, gold, replies);
    m_Table.SetGold(gold);
    if (bank || (connection.id == m_ScriptConnection && !IsSilent(now) && m_Models.Answer(message, replies)))
    {
        for (const ModelReply& reply : replies)
            SendReply(connection, reply.command.c_str(), reply.data);
        return;
    }
    if (kept)
        connection.messages.push_back(std::move(message));
}

bool Peer::AnswerChannelLogin(Connection& connection, const ReceivedMessage& message)
{
    if (!m_ChannelLogin || !m_ChannelLoginData)
        return false;
    // [credential, request value 10 to 16]: the value names the channel's kind of sign-in.
    const rapidjson::Value& data = message.data;
    if (!data.IsArray() || data.Size() != 2 || !data[0].IsObject() || !data[1].IsObject())
        return false;
    const auto credential = data[0].FindMember(ProtocolTexts::kTagString);
    const auto value = data[1].FindMember(ProtocolTexts::kTagInt);
    if (credential == data[0].MemberEnd() || !credential->value.IsString() || value == data[1].MemberEnd() ||
        !value->value.IsInt() || value->value.GetInt() < 10 || value->value.GetInt() > 16)
        return false;
    return RunSend(*m_ChannelLoginData, connection) == StepResult::kDone;
}

void Peer::AnswerSession(Connection& connection)
{
    rapidjson::Document data(rapidjson::kArrayType);
    int result = ProtocolTexts::kSessionAccept;
    if (m_Session.mode == SessionMode::kAccept)
    {
        // Name the redirect listener in the family the client came in on.
        const bool v6 = connection.family == AF_INET6 &&
                        std::any_of(m_Listeners.begin(), m_Listeners.end(), [](const Listener& listener) {
                            return listener.role == Role::kRedirect && listener.family == AF_INET6;
                        });
        AddText(data, v6 ? "::1" : "127.0.0.1");
        AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(static_cast<int>(m_RedirectPort)));
    }
    else
    {
        result = m_Session.mode == SessionMode::kRefuse ? ProtocolTexts::kSessionRefuse : ProtocolTexts::kSessionClose;
        AddText(data, "");
        AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(0));
    }
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(result));
    if (m_Session.mode == SessionMode::kRefuse && !m_Session.refuseText.empty())
    {
        AddDataElement(data, ProtocolTexts::kTagNull, rapidjson::Value());
        AddText(data, m_Session.refuseText);
    }
    const bool held = SendReply(connection, ProtocolTexts::kSessionCommand, data);
    // A refusing or closing server ends the connection after its reply.
    if (m_Session.mode != SessionMode::kAccept && !held)
        CloseConnection(connection);
}
void Peer::SendDueGamePushes(Clock::time_point now)
{
    std::vector<PeerGame::Outgoing> due;
    m_Game->TakeDue(now, due);
    for (const PeerGame::Outgoing& push : due)
        if (Connection* connection = FindConnection(push.connection); connection != nullptr && connection->open)
            SendReply(*connection, push.reply.command.c_str(), push.reply.data);
}

void Peer::SendDueModelReplies(Clock::time_point now)
{
    // A silence holds them back until it ends.
    Connection* connection = FindConnection(m_ScriptConnection);
    if (connection == nullptr || IsSilent(now))
        return;
    std::vector<ModelReply> due;
    m_Models.TakeDue(now, due);
    for (const ModelReply& reply : due)
        SendReply(*connection, reply.command.c_str(), reply.data);
}

void Peer::PlayTable(Connection& connection, const ReceivedMessage& message)
{
    std::string problem;
    if (message.command == ProtocolTexts::kRequestFire)
        problem = m_Table.OnFire(message.data);
    else if (const std::optional<rapidjson::Document> answer = m_Table.OnHit(message.data, problem))
    {
        SendReply(connection, ProtocolTexts::kServerCatch, *answer);
        ++m_CatchesPaid;
    }
    if (!problem.empty())
        m_Report << "peer: " << problem << '\n';
}

bool Peer::SendReply(Connection& connection, const char* command, const rapidjson::Value& data)
{
    const std::optional<std::string> body = EncryptBody(WriteMessageJson(command, data), m_Settings.key);
    if (!body)
        return false;
    const std::string frame = MakeFrame(*body);
    if (connection.id == m_ScriptConnection && (m_InBatch || !m_Held.empty()))
    {
        m_HeldReplies += frame;
        return true;
    }
    WriteBytes(connection, frame, false);
    return false;
}

bool Peer::WriteBytes(Connection& connection, const std::string& bytes, bool bytewise)
{
    if (!connection.open)
        return false;
    bool written = true;
    if (bytewise)
    {
        for (size_t i = 0; i < bytes.size() && written; ++i)
        {
            if (i > 0)
                std::this_thread::sleep_for(kBytewisePause);
            written = WriteAll(connection.fd, bytes.data() + i, 1);
        }
    }
    else
        written = WriteAll(connection.fd, bytes.data(), bytes.size());
    if (!written)
        CloseConnection(connection);
    return written;
}

void Peer::CloseConnection(Connection& connection)
{
    if (!connection.open)
        return;
    if (m_Game)
        m_Game->OnClosed(connection.id);
    close(connection.fd);
    connection.fd = -1;
    connection.open = false;
}

void Peer::LogFrame(const Connection& connection, int64_t frameLength, const ReceivedMessage* message,
                    const char* error, const std::string* json)
{
    if (m_Log == nullptr)
        return;
    const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_StartTime).count();
    rapidjson::StringBuffer buffer;
    LogWriter writer(buffer);
    StartLogLine(writer, elapsed, connection.id, connection.role == Role::kMain ? "main" : "redirect");
    writer.Key("length");
    writer.Int64(frameLength);
    if (message != nullptr)
    {
        writer.Key("command");
        writer.String(message->command);
        writer.Key("data");
        message->data.Accept(writer);
    }
    if (error != nullptr)
    {
        writer.Key("error");
        writer.String(error);
    }
    if (json != nullptr)
    {
        writer.Key("json");
        writer.String(*json);
    }
    EndLogLine(*m_Log, writer, buffer);
}

void Peer::LogDocumentRequest(const Connection& connection, const std::string& requestLine)
{
    if (m_Log == nullptr)
        return;
    const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_StartTime).count();
    rapidjson::StringBuffer buffer;
    LogWriter writer(buffer);
    StartLogLine(writer, elapsed, connection.id, "document");
    writer.Key("request");
    // Request bytes are outside data: keep the log line valid UTF-8.
    writer.String(IsValidUtf8(requestLine) ? requestLine : std::string("(not UTF-8 text)"));
    EndLogLine(*m_Log, writer, buffer);
}

bool Peer::TakeCandidate()
{
    if (m_Candidates.empty())
        return false;
    m_ScriptConnection = m_Candidates.front();
    m_Candidates.pop_front();
    return true;
}

Peer::Clock::time_point Peer::AdvanceScript(Clock::time_point now)
{
    const std::vector<ScriptStep>& steps = m_Settings.script.steps;
    while (!m_ScriptDone)
    {
        if (!m_ScriptStarted)
        {
            if (!TakeCandidate())
                return Clock::time_point::max();
            m_ScriptStarted = true;
        }
        if (m_StepIndex >= steps.size())
        {
            m_ScriptDone = true;
            m_Report << "peer: script finished\n";
            break;
        }
        const ScriptStep& step = steps[m_StepIndex];
        if (!m_StepStarted)
        {
            m_StepStarted = true;
            const int64_t milliseconds = step.kind == ScriptStep::Kind::kExpect ? m_ExpectTimeoutMs : step.number;
            m_StepDeadline = now + std::chrono::milliseconds(milliseconds);
            if (step.kind == ScriptStep::Kind::kSilence)
                m_SilentUntil = m_StepDeadline;
        }
        const StepResult result = RunStep(step, now);
        if (result == StepResult::kBlocked)
            return m_StepDeadline;
        if (result == StepResult::kFailed)
        {
            m_ScriptDone = true;
            m_ScriptFailed = true;
            break;
        }
        ++m_StepIndex;
        m_StepStarted = false;
        now = Clock::now(); // sends may have taken a while
        m_LastActivity = now;
    }
    return Clock::time_point::max();
}

Peer::StepResult Peer::Fail(const ScriptStep& step, const std::string& reason)
{
    m_Report << "peer: script line " << step.line << ": " << reason << '\n';
    m_Report.flush();
    return StepResult::kFailed;
}

Peer::StepResult Peer::RunStep(const ScriptStep& step, Clock::time_point now)
{
    using Kind = ScriptStep::Kind;
    Connection* connection = FindConnection(m_ScriptConnection);
    const bool open = connection != nullptr && connection->open;
    const bool timeUp = now >= m_StepDeadline;
    switch (step.kind)
    {
        case Kind::kSend:
            if (!open)
                return Fail(step, "the connection is closed");
            return RunSend(step, *connection);
        case Kind::kBatchBegin:
            m_InBatch = true;
            m_Batch.clear();
            return StepResult::kDone;
        case Kind::kBatchEnd:
        case Kind::kFlush:
        {
            std::string bytes;
            if (step.kind == Kind::kBatchEnd)
            {
                m_InBatch = false;
                bytes = std::move(m_Batch);
                m_Batch.clear();
            }
            else if (m_InBatch)
            {
                m_Batch += m_Held;
                m_Held.clear();
                return StepResult::kDone;
            }
            else
            {
                bytes = std::move(m_Held);
                m_Held.clear();
            }
            if (!m_InBatch && m_Held.empty())
            {
                bytes += m_HeldReplies; // answers held back go out right behind
                m_HeldReplies.clear();
            }
            if (bytes.empty())
                return StepResult::kDone;
            if (!open)
                return Fail(step, "the connection is closed");
            return WriteBytes(*connection, bytes, false) ? StepResult::kDone
                                                         : Fail(step, "writing to the connection failed");
        }
        case Kind::kWait:
        case Kind::kSilence: return timeUp ? StepResult::kDone : StepResult::kBlocked;
        case Kind::kExpect:
        {
            const std::string expected = "\"" + step.command + "\" " + DescribeElements(step.elements);
            std::deque<ReceivedMessage>* queue = nullptr;
            if (connection != nullptr)
                queue = step.command == ProtocolTexts::kHeartbeatCommand ? &connection->heartbeats
                                                                         : &connection->messages;
            if (queue != nullptr && !queue->empty())
            {
                const ReceivedMessage received = std::move(queue->front());
                queue->pop_front();
                if (received.command == step.command && ElementsMatch(step.elements, received.data))
                    return StepResult::kDone;
                return Fail(step, "expected " + expected + " but got \"" + received.command + "\" " +
                                      JsonText(received.data));
            }
            if (!open)
                return Fail(step, "expected " + expected + " but the connection is closed");
            if (timeUp)
                return Fail(step, "expected " + expected + " but nothing came within " +
                                      std::to_string(m_ExpectTimeoutMs) + " ms");
            return StepResult::kBlocked;
        }
        case Kind::kExpectTimeout: m_ExpectTimeoutMs = step.number; return StepResult::kDone;
        case Kind::kExpectNone:
            if (connection != nullptr && !connection->messages.empty())
            {
                const ReceivedMessage& received = connection->messages.front();
                return Fail(step, "expected nothing but got \"" + received.command + "\" " + JsonText(received.data));
            }
            return timeUp ? StepResult::kDone : StepResult::kBlocked;
        case Kind::kExpectClose:
            if (!open)
                return StepResult::kDone;
            return timeUp ? Fail(step, "the connection is still open after " + std::to_string(step.number) + " ms")
                          : StepResult::kBlocked;
        case Kind::kHeartbeats: m_AnswerHeartbeats = step.on; return StepResult::kDone;
        case Kind::kChannelLogin: m_ChannelLogin = step.on; return StepResult::kDone;
        case Kind::kSession: m_Session = step.session; return StepResult::kDone;
        case Kind::kClose:
            if (open)
                CloseConnection(*connection);
            return StepResult::kDone;
        case Kind::kAccept:
            if (TakeCandidate())
                return StepResult::kDone;
            return timeUp ? Fail(step, "no new connection within " + std::to_string(step.number) + " ms")
                          : StepResult::kBlocked;
        case Kind::kLogin:
        case Kind::kSeat:
        case Kind::kFish:
        case Kind::kCatch:
        case Kind::kExpectCatch: return RunTableStep(step, open ? connection : nullptr, timeUp);
        case Kind::kModel:
        {
            if (!open)
                return Fail(step, "the connection is closed");
            std::vector<ModelReply> sends;
            m_Models.Apply(step.command, step.text, sends);
            for (const ModelReply& send : sends)
                SendReply(*connection, send.command.c_str(), send.data);
            return StepResult::kDone;
        }
    }
    return StepResult::kDone;
}

Peer::StepResult Peer::RunTableStep(const ScriptStep& step, Connection* connection, bool timeUp)
{
    using Kind = ScriptStep::Kind;
    switch (step.kind)
    {
        case Kind::kCatch: m_Table.SetCatchRule(step.on, step.amountA, step.amountB); return StepResult::kDone;
        case Kind::kExpectCatch:
            if (m_CatchesPaid > m_CatchesExpected)
            {
                ++m_CatchesExpected;
                return StepResult::kDone;
            }
            return timeUp ? Fail(step, "no catch was paid within " + std::to_string(step.number) + " ms")
                          : StepResult::kBlocked;
        default: break;
    }
    if (step.kind == Kind::kLogin && m_ChannelLogin)
    {
        // Kept for the channel sign-in's answer.
        m_ChannelLoginData = &step;
        m_Table.SetGold(step.number);
        return StepResult::kDone;
    }
    if (connection == nullptr)
        return Fail(step, "the connection is closed");
    const StepResult sent = RunSend(step, *connection);
    if (sent != StepResult::kDone)
        return sent;
    if (step.kind == Kind::kLogin)
        m_Table.SetGold(step.number);
    else if (step.kind == Kind::kFish)
        m_Table.RememberFish(step.fish);
    return StepResult::kDone;
}

Peer::StepResult Peer::RunSend(const ScriptStep& step, Connection& connection)
{
    using Payload = ScriptStep::Payload;
    std::string bytes;
    switch (step.payload)
    {
        case Payload::kMessage:
        case Payload::kJson:
        {
            const std::optional<std::string> body =
                EncryptBody(step.text, step.wrongKey ? OtherKey(m_Settings.key) : m_Settings.key);
            if (!body)
                return Fail(step, "the message cannot be encrypted");
            bytes = MakeFrame(*body);
            break;
        }
        case Payload::kBody: bytes = MakeFrame(step.text); break;
        case Payload::kRaw: bytes = step.text; break;
        case Payload::kLength: bytes = FrameHeader(static_cast<int32_t>(step.number)); break;
    }
    if (step.split >= 0)
    {
        const size_t now = std::min(bytes.size(), static_cast<size_t>(step.split));
        m_Held += bytes.substr(now);
        bytes.resize(now);
    }
    if (m_InBatch)
    {
        m_Batch += bytes;
        return StepResult::kDone;
    }
    if (bytes.empty())
        return StepResult::kDone;
    return WriteBytes(connection, bytes, step.bytewise) ? StepResult::kDone
                                                        : Fail(step, "writing to the connection failed");
}
} // namespace GameServerPeer
