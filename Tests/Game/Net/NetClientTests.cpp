// The network client against the loopback game-server peer, with time on a test clock.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "Game/Net/ProtocolTexts.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/Net/Sockets.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Net/NetTestSupport.h"
#include "Tests/Support/LoopbackListener.h"

using managed::Ref;
using NetTest::Advance;
using NetTest::WaitFor;
using System::String;
using System::Net::Sockets::Socket;

namespace
{
class NetClientTest : public NetTest::NetClientTest
{
protected:
    // Connects the shared request object; gives the new queue. The request's lock is held over both
    // calls: a session accepted at once swaps in the next client's queue, which must not be taken for this one.
    Ref<MessageQueue> Connect(const char* token, const char* host, int32_t port)
    {
        GameRequest* request = GameRequest::get_Instance();
        ORVEL_LOCK(request->fieldLock)
        {
            request->Connect(String::New(token).Borrow(), String::New(host).Borrow(), port);
            return request->CurrentQueue();
        }
        return nullptr;
    }
    static Ref<NetClient> Client() { return GameRequest::get_Instance()->CurrentClient(); }
    static bool Send(const char* command)
    {
        return Client()->Send(String::New(command).Borrow(), DataArray::New(0).Borrow());
    }
    // Advances the clock in steps, expecting a heartbeat reply (status 3) after each.
    void HeartbeatSteps(MessageQueue* queue, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            Advance(NetClient::HeartbeatIntervalMs);
            ASSERT_EQ(NextStatus(queue), kStatusHeartbeatReply) << "step " << i;
        }
    }
};

std::string Log(PeerTest::RunningPeer& peer)
{
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    return peer.Status();
}

GameServerPeer::PeerSettings Logged(GameServerPeer::PeerSettings settings)
{
    settings.logPath = "-";
    return settings;
}
} // namespace

TEST_F(NetClientTest, HeartbeatsEveryFiveSecondsOfTheClock)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect heartbeat\nexpect heartbeat\n"));
    ASSERT_EQ(peer.StartError(), "");
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    EXPECT_TRUE(GameRequest::get_Instance()->get_IsConnected());
    Advance(NetClient::HeartbeatIntervalMs - 1);
    EXPECT_TRUE(NoStatus(queue, 100)) << "no heartbeat before five seconds";
    Advance(1);
    EXPECT_EQ(NextStatus(queue), kStatusHeartbeatReply);
    HeartbeatSteps(queue, 1);
    // The script has played; the peer closes the connection.
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    EXPECT_FALSE(GameRequest::get_Instance()->get_IsConnected());
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(NetClientTest, ASilentServerIsGivenUpAfterTwentySeconds)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("heartbeats off\nexpect-close 10000\n"));
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    Advance(NetClient::HeartbeatReplyTimeoutMs);
    EXPECT_TRUE(NoStatus(queue, 100)) << "twenty seconds exactly is not yet too long";
    Advance(1);
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(NetClientTest, RepliesKeepTheConnectionAndPausesEndIt)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect-close 120000\n"));
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    HeartbeatSteps(queue, 6);  // thirty seconds with replies
    // A pause that ends before 180 seconds changes nothing; heartbeats go on while paused.
    GameRequest::get_Instance()->SetPaused(true);
    HeartbeatSteps(queue, 35);
    GameRequest::get_Instance()->SetPaused(false);
    HeartbeatSteps(queue, 2);
    EXPECT_TRUE(GameRequest::get_Instance()->get_IsConnected());
    // A pause of more than 180 seconds ends the connection.
    GameRequest::get_Instance()->SetPaused(true);
    HeartbeatSteps(queue, 36);
    Advance(1);
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(NetClientTest, AConnectThatTakesOverTenSecondsFails)
{
    // A listener whose accept queue is full: further connects stay pending.
    LoopbackListener listener(0);
    ASSERT_NE(listener.Port(), 0);
    const sockaddr_in address = listener.Address();
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i)
    {
        int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        fillers.push_back(filler);
    }
    usleep(50000);

    Ref<MessageQueue> queue = Connect("", "127.0.0.1", listener.Port());
    EXPECT_TRUE(NoStatus(queue, 200));
    Advance(NetClient::ConnectTimeoutMs - 1);
    EXPECT_TRUE(NoStatus(queue, 100));
    Advance(1);
    std::string text;
    EXPECT_EQ(NextStatus(queue, NetTest::kWaitMs), kStatusLost);
    EXPECT_TRUE(NoStatus(queue, 100)) << "the failure alone is reported";
    for (int filler : fillers)
        close(filler);
}

TEST_F(NetClientTest, ARefusedConnectOrABadEndpointReportsOnlyTheFailure)
{
    LoopbackListener probe;
    const int32_t closedPort = probe.Port();
    probe.Close();  // nothing listens on this port now

    const struct
    {
        const char* host;
        int32_t port;
    } cases[] = {{"127.0.0.1", closedPort}, {"not an address", 4000}, {"127.0.0.1", 70000}};
    for (const auto& c : cases)
    {
        Ref<MessageQueue> queue = Connect("", c.host, c.port);
        EXPECT_EQ(NextStatus(queue), kStatusLost) << c.host << " " << c.port;
        EXPECT_TRUE(NoStatus(queue, 100));
        EXPECT_FALSE(GameRequest::get_Instance()->get_IsConnected());
    }
}

TEST_F(NetClientTest, AnAcceptedSessionMovesToTheNamedServer)
{
    GameServerPeer::PeerSettings settings = Logged(PeerTest::MakeScripted("expect heartbeat\n"));
    settings.scriptOnRedirect = true;
    PeerTest::RunningPeer peer(std::move(settings));
    Ref<MessageQueue> first = Connect("DEVICE-TOKEN", "127.0.0.1", peer.MainPort());
    // The handshake client posts nothing; the new client (no token) posts status 0 in a new queue.
    ASSERT_TRUE(WaitFor([&] { return GameRequest::get_Instance()->CurrentQueue() != first; }));
    Ref<MessageQueue> second = GameRequest::get_Instance()->CurrentQueue();
    EXPECT_EQ(NextStatus(second), kStatusConnected);
    Advance(NetClient::HeartbeatIntervalMs);
    EXPECT_EQ(NextStatus(second), kStatusHeartbeatReply);
    // The old client's end goes into the old queue, which the game no longer reads.
    EXPECT_EQ(NextStatus(first), kStatusLost);
    const std::string log = Log(peer);
    EXPECT_NE(log.find(R"("command":"session","data":[{"string":"DEVICE-TOKEN"},{"int":40005}])"), std::string::npos)
        << log;
}

TEST_F(NetClientTest, ARefusedOrClosedSessionGivesItsStatusAndNoLoss)
{
    const struct
    {
        GameServerPeer::SessionMode mode;
        const char* text;
        int32_t status;
    } cases[] = {{GameServerPeer::SessionMode::kRefuse, "server full", kStatusRefused},
                 {GameServerPeer::SessionMode::kRefuse, "", kStatusRefused},
                 {GameServerPeer::SessionMode::kClose, "", kStatusClosedByServer}};
    for (const auto& c : cases)
    {
        GameServerPeer::PeerSettings settings = PeerTest::MakeSettings();
        settings.session.mode = c.mode;
        settings.session.refuseText = c.text;
        settings.idleTimeoutMs = 2000;
        PeerTest::RunningPeer peer(std::move(settings));
        Ref<MessageQueue> queue = Connect("DEVICE-TOKEN", "127.0.0.1", peer.MainPort());
        std::string text;
        EXPECT_EQ(NextStatus(queue, NetTest::kWaitMs, &text), c.status);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(NoStatus(queue, 200)) << "no loss follows the server's own end";
        EXPECT_FALSE(GameRequest::get_Instance()->get_IsConnected());
    }
}

TEST_F(NetClientTest, ARedirectToABadPortReportsTheFailure)
{
    PeerTest::RunningPeer peer(PeerTest::MakeSettings());
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    auto reply = DataArray::New(3);
    (*reply)[0] = String::New("127.0.0.1");
    (*reply)[1] = managed::Box(int32_t(70000));
    (*reply)[2] = managed::Box(int32_t(0));
    Client()->OnSessionReply(reply);
    Ref<MessageQueue> redirected = GameRequest::get_Instance()->CurrentQueue();
    ASSERT_NE(redirected, queue);
    EXPECT_EQ(NextStatus(redirected), kStatusLost);
}

TEST_F(NetClientTest, RepeatsWithinHalfASecondAreRefused)
{
    namespace P = ProtocolTexts;
    std::string script = "expect bankQuery\nexpect bankQuery\nexpect mailList\nexpect shopLoad\nexpect mailList\n";
    for (int i = 0; i < 10; ++i)
        script += "expect fire\n";
    PeerTest::RunningPeer peer(Logged(PeerTest::MakeScripted(script)));
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);

    EXPECT_TRUE(Send(P::kRequestBankQuery));
    Advance(400);
    EXPECT_FALSE(Send(P::kRequestBankQuery)) << "the same command within 400 ms";
    Advance(200);
    EXPECT_TRUE(Send(P::kRequestBankQuery)) << "600 ms after the first";
    EXPECT_TRUE(Send(P::kRequestMailListLoad));
    EXPECT_TRUE(Send(P::kRequestShopLoad));
    EXPECT_TRUE(Send(P::kRequestMailListLoad)) << "A B A are all sent";
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Send(P::kRequestFire)) << "the fire command is exempt";
    const std::string log = Log(peer);
    // A body of 44 characters travels in a frame of length 48 (header 00 00 00 30).
    EXPECT_NE(log.find(R"("length":48,"command":"bankQuery")"), std::string::npos) << log;

    // After the connection is gone, a send fails and still counts for the repeat check.
    Client()->Close();
    EXPECT_FALSE(Send(P::kRequestRankQuery));
    EXPECT_FALSE(Client()->ShouldSend(String::New(P::kRequestRankQuery).Borrow()));
}

TEST_F(NetClientTest, FramesAreReassembledAndBadOnesDropped)
{
    const char* script = R"(send heartbeat
split 4 send heartbeat
wait 50
flush
batch
send heartbeat
send heartbeat
split 2 send heartbeat
end-batch
wait 50
flush
bytewise send heartbeat
send-raw 00 00 00 04
send-body this is not base64
wrong-key send heartbeat
send-json {"cmd":"heartbeat"}
send-json {"data":[]}
send-json {"cmd":"no such command","data":[]}
send-json {"cmd":"57","data":[]}
send-json {"cmd":" heartbeat","data":[]}
send heartbeat
wait 200
)";
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(script));
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    // Seven good heartbeat replies; every bad frame in between is dropped without harm.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NextStatus(queue), kStatusHeartbeatReply) << "reply " << i;
    EXPECT_EQ(NextStatus(queue), kStatusLost) << "the peer closes when the script ends";
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(NetClientTest, BrokenFrameLengthsEndTheConnection)
{
    for (const char* length : {"0", "-1", "3", "1048577"})
    {
        PeerTest::RunningPeer peer(PeerTest::MakeScripted(std::string("send heartbeat\nsend-length ") + length +
                                                          "\nsend heartbeat\nexpect-close 5000\n"));
        Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
        ASSERT_EQ(NextStatus(queue), kStatusConnected);
        EXPECT_EQ(NextStatus(queue), kStatusHeartbeatReply) << length;
        EXPECT_EQ(NextStatus(queue), kStatusLost) << length;
        EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    }
}

TEST_F(NetClientTest, WithoutAMessageKeyThereIsNoConnection)
{
    static std::vector<std::string> lines;
    lines.clear();
    managed::SetLogHook([](int level, const char* message) {
        if (level == managed::kLogError)
            lines.emplace_back(message);
    });
    setenv("ORVEL_GAME_SERVER_KEY", "too short", 1);
    EXPECT_FALSE(MessageCodec::LoadMessageKey());
    GameServerPeer::PeerSettings settings = PeerTest::MakeSettings();
    settings.idleTimeoutMs = 500;
    PeerTest::RunningPeer peer(std::move(settings));
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    managed::SetLogHook(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("too short"), std::string::npos) << "the key is never shown";
    setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
    EXPECT_TRUE(MessageCodec::LoadMessageKey());
}

// A server under another key: one error line for the connection, whatever number of frames fail, and the good
// frames after them still arrive. A refused connect names the address tried.
TEST_F(NetClientTest, FramesUnderAnotherKeyGiveOneErrorLineAndARefusedConnectNamesTheAddress)
{
    static std::vector<std::pair<int, std::string>> lines;
    lines.clear();
    managed::SetLogHook([](int level, const char* message) { lines.emplace_back(level, message); });
    {
        PeerTest::RunningPeer peer(PeerTest::MakeScripted(
            "wrong-key send heartbeat\nwrong-key send heartbeat\nwrong-key send gold long:1\nsend heartbeat\nwait 200\n"));
        Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
        ASSERT_EQ(NextStatus(queue), kStatusConnected);
        EXPECT_EQ(NextStatus(queue), kStatusHeartbeatReply);
        EXPECT_EQ(NextStatus(queue), kStatusLost);
        EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    }
    const auto undecryptable = std::count_if(lines.begin(), lines.end(), [](const std::pair<int, std::string>& line) {
        return line.first == managed::kLogError && line.second.find("do not decrypt under the message key") != std::string::npos;
    });
    EXPECT_EQ(undecryptable, 1);

    LoopbackListener closed;
    const uint16_t port = closed.Port();
    closed.Close();
    lines.clear();
    Ref<MessageQueue> queue = Connect("", "127.0.0.1", port);
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    managed::SetLogHook(nullptr);
    const std::string expected = "The game server at 127.0.0.1 port " + std::to_string(port) + " refused the connection.";
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::make_pair(int(managed::kLogWarning), expected)), lines.end())
        << (lines.empty() ? std::string("no line") : lines.front().second);
}

TEST_F(NetClientTest, TheRequestObjectWorksBeforeAnyConnection)
{
    auto request = managed::New<GameRequest>();
    Ref<InboundMessage> message;
    EXPECT_FALSE(request->TryDequeueMessage(message));
    EXPECT_FALSE(request->get_IsConnected());
    EXPECT_FALSE(request->SendClientVersion(String::New("t").Borrow(), 40005));
    request->SetPaused(true);
    request->Close();
    auto queue = managed::New<MessageQueue>();
    EXPECT_FALSE(queue->TryDequeue(message));
    for (int i = 0; i < 40; ++i)
        queue->Enqueue(InboundMessage::Create(static_cast<MessageCode>(i)).Borrow());
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(queue->TryDequeue(message));
        EXPECT_EQ(static_cast<int>(message->get_Code()), i);
    }
}

namespace
{
std::atomic<int> g_SendCalls{0};
std::atomic<int> g_FailAfterCalls{0};  // 0: never fail

// Writes at most five bytes per call; with g_FailAfterCalls set, the call after that many raises
// as a broken connection would.
int32_t ShortSend(Socket* socket, managed::Array<uint8_t>* frame, int32_t offset, int32_t size)
{
    const int call = ++g_SendCalls;
    const int failAfter = g_FailAfterCalls.load();
    if (failAfter > 0 && call > failAfter)
        managed::RaiseWithMessage(System::IO::IOException::Class(), "the connection broke");
    return socket->Send(frame, offset, std::min<int32_t>(size, 5));
}
} // namespace

TEST_F(NetClientTest, ShortWritesStillDeliverWholeFramesAndAFailureMidFrameCloses)
{
    namespace P = ProtocolTexts;
    const std::string text(300, 'x');
    auto chat = [&] {
        auto data = DataArray::New(3);
        (*data)[0] = managed::Box(int32_t(1));
        (*data)[1] = managed::Box(int32_t(2));
        (*data)[2] = Ref<System::Object>(reinterpret_cast<System::Object*>(String::New(text.c_str()).Detach()),
                                         managed::kAdopt);
        return Client()->Send(String::New(P::kRequestChatText).Borrow(), data);
    };
    g_SendCalls = 0;
    g_FailAfterCalls = 0;
    NetClient::SetSendFunction(&ShortSend);
    {
        PeerTest::RunningPeer peer(Logged(PeerTest::MakeScripted("expect chatText int:1 int:2 string:\"" + text + "\"\n")));
        Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
        ASSERT_EQ(NextStatus(queue), kStatusConnected);
        EXPECT_TRUE(chat());
        EXPECT_GT(g_SendCalls.load(), 50) << "the frame went out in many short writes";
        const std::string log = Log(peer);
        EXPECT_NE(log.find(R"("command":"chatText","data":[{"int":1},{"int":2},{"string":")" + text + "\"}]"),
                  std::string::npos)
            << log;
        EXPECT_EQ(NextStatus(queue), kStatusLost);
    }
    {
        PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect-close 5000\n"));
        Ref<MessageQueue> queue = Connect("", "127.0.0.1", peer.MainPort());
        ASSERT_EQ(NextStatus(queue), kStatusConnected);
        g_SendCalls = 0;
        g_FailAfterCalls = 3;
        EXPECT_FALSE(chat()) << "a write that fails after part of the frame";
        EXPECT_EQ(g_SendCalls.load(), 4);
        EXPECT_EQ(NextStatus(queue), kStatusLost) << "the connection is closed";
        EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    }
    NetClient::SetSendFunction(nullptr);
}
