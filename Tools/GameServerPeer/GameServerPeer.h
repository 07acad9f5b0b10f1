#pragma once
// The loopback game-server peer: listens on 127.0.0.1 and ::1, answers heartbeats and session
// commands, logs every received frame as a JSON line and plays a fixture script on one connection.
// It is test equipment for the game's network client, not part of the game.
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Tools/GameServerPeer/PeerGame.h"
#include "Tools/GameServerPeer/PeerModels.h"
#include "Tools/GameServerPeer/PeerSettings.h"
#include "Tools/GameServerPeer/PeerTable.h"

namespace GameServerPeer
{
class Peer
{
public:
    // status receives the "listening"/"redirect" lines (and the frame log when its path is "-");
    // report receives the outcome and any failure of the script.
    Peer(PeerSettings settings, std::ostream& status, std::ostream& report);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Opens the listeners and the log and prints where it listens. Empty text on success.
    std::string Start();
    // Serves until the script has played, the idle timeout passes or a stop is asked for. Gives 0
    // when the script (if any) played through, else 1.
    int Run();
    // Safe from any thread and from a signal handler.
    void RequestStop();

    uint16_t MainPort() const { return m_MainPort; }
    uint16_t RedirectPort() const { return m_RedirectPort; }
    // 0 when no document is served.
    uint16_t DocumentPort() const { return m_DocumentPort; }

private:
    using Clock = std::chrono::steady_clock;

    enum class Role
    {
        kMain,
        kRedirect,
        kDocument, // the server document over HTTP
    };
    struct Listener
    {
        int fd = -1;
        Role role = Role::kMain;
        int family = 0;
    };
    struct Connection;
    enum class StepResult
    {
        kDone,
        kBlocked,
        kFailed,
    };

    std::string OpenListeners(Role role, uint16_t& port);
    void AcceptConnection(const Listener& listener);
    void ReadConnection(Connection& connection);
    void ReadDocumentRequest(Connection& connection, const char* bytes, size_t count);
    void HandleFrame(Connection& connection, int64_t frameLength, const std::string& body);
    void AnswerSession(Connection& connection);
    // With channel-login on: a channel sign-in answered with the kept login data; false when it is none.
    bool AnswerChannelLogin(Connection& connection, const ReceivedMessage& message);
    // Fire requests and hit reports on the scripted connection while the catch rule is on.
    void PlayTable(Connection& connection, const ReceivedMessage& message);
    // The game mode's table pushes now due, each on its connection.
    void SendDueGamePushes(Clock::time_point now);
    // The models' delayed replies now due, sent on the scripted connection.
    void SendDueModelReplies(Clock::time_point now);
    // Gives true when the reply waits behind bytes the script holds back.
    bool SendReply(Connection& connection, const char* command, const rapidjson::Value& data);
    bool WriteBytes(Connection& connection, const std::string& bytes, bool bytewise);
    void CloseConnection(Connection& connection);
    void LogFrame(const Connection& connection, int64_t frameLength, const ReceivedMessage* message,
                  const char* error, const std::string* json = nullptr);
    void LogDocumentRequest(const Connection& connection, const std::string& requestLine);
    Connection* FindConnection(int id);
    Role ScriptedRole() const;
    bool IsSilent(Clock::time_point now) const { return now < m_SilentUntil; }

    // Runs script steps until one blocks; gives the time to look again (max when none).
    Clock::time_point AdvanceScript(Clock::time_point now);
    StepResult RunStep(const ScriptStep& step, Clock::time_point now);
    StepResult RunSend(const ScriptStep& step, Connection& connection);
    StepResult RunTableStep(const ScriptStep& step, Connection* connection, bool timeUp);
    StepResult Fail(const ScriptStep& step, const std::string& reason);
    bool TakeCandidate();

    PeerSettings m_Settings;
    std::ostream& m_Status;
    std::ostream& m_Report;
    std::ofstream m_LogFile;
    std::ostream* m_Log = nullptr;
    Clock::time_point m_StartTime;
    Clock::time_point m_LastActivity;

    int m_WakePipe[2] = {-1, -1};
    std::vector<Listener> m_Listeners;
    uint16_t m_MainPort = 0;
    uint16_t m_RedirectPort = 0;
    uint16_t m_DocumentPort = 0;
    std::string m_Document; // the served text, ports filled in
    std::vector<std::unique_ptr<Connection>> m_Connections;
    int m_NextConnectionId = 1;

    // Automatic answers.
    SessionSetting m_Session;
    bool m_AnswerHeartbeats = true;
    Clock::time_point m_SilentUntil;

    // Script playing.
    std::deque<int> m_Candidates; // connections the script may take, oldest first
    int m_ScriptConnection = 0;   // 0 before the script has a connection
    bool m_ScriptStarted = false;
    bool m_ScriptDone = false;
    bool m_ScriptFailed = false;
    size_t m_StepIndex = 0;
    bool m_StepStarted = false;
    Clock::time_point m_StepDeadline;
    int64_t m_ExpectTimeoutMs = 10000;
    bool m_InBatch = false;
    std::string m_Batch;
    std::string m_Held;        // bytes a split holds back until "flush"
    std::string m_HeldReplies; // automatic answers that wait behind held bytes

    // The fishing table the script sets up.
    PeerTable m_Table;
    PeerModels m_Models;
    // With channel-login on, the login directive's data waits for a channel sign-in (resultAck) to answer.
    bool m_ChannelLogin = false;
    const ScriptStep* m_ChannelLoginData = nullptr;  // a step of the script, which lives as long as the peer
    int64_t m_CatchesPaid = 0;
    // The game mode (no script): every connection's requests answered from the content tables.
    std::unique_ptr<PeerGame> m_Game;
    int64_t m_CatchesExpected = 0;
};
} // namespace GameServerPeer
