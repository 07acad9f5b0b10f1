// The peer driven over loopback by a raw socket client that plays the game client's side.
#include <gtest/gtest.h>

#include <vector>

#include <rapidjson/document.h>
#include <zlib.h>

#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/GameServerPeer/PeerText.h"

using namespace GameServerPeer;
using PeerTest::RawClient;
using PeerTest::RunningPeer;

namespace
{
const std::string kHeartbeat = R"({"cmd":"heartbeat","data":[]})";

std::string Message(const std::string& command, const std::string& data)
{
    return R"({"cmd":")" + command + R"(","data":)" + data + "}";
}

std::string Frame(const std::string& json, const std::string& key = PeerTest::kTestKey)
{
    return MakeFrame(EncryptBody(json, key).value());
}

std::string Inflate(const std::string& packed)
{
    z_stream stream{};
    inflateInit2(&stream, 16 + MAX_WBITS);
    std::string out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(result == Z_STREAM_END ? stream.total_out : 0);
    inflateEnd(&stream);
    return out;
}

// One HTTP exchange with the document listener: the response's head and body.
std::pair<std::string, std::string> AskDocument(uint16_t port, const std::string& request)
{
    RawClient client(port);
    EXPECT_TRUE(client.Write(request));
    const std::string response = client.ReadUntilClosed();
    const size_t split = response.find("\r\n\r\n");
    if (split == std::string::npos)
        return {response, {}};
    return {response.substr(0, split + 2), response.substr(split + 4)};
}

bool ListensOnV6(const RunningPeer& peer) { return peer.Status().find("listening ::1 ") != std::string::npos; }
} // namespace

TEST(GameServerPeer, AnswersHeartbeatsWithA48ByteFrame)
{
    RunningPeer peer(PeerTest::MakeSettings());
    ASSERT_EQ(peer.StartError(), "");
    EXPECT_NE(peer.Status().find("listening 127.0.0.1 " + std::to_string(peer.MainPort()) + "\n"), std::string::npos);

    std::vector<bool> families = {false};
    if (ListensOnV6(peer))
        families.push_back(true);
    for (const bool v6 : families)
    {
        RawClient client(peer.MainPort(), v6);
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.SendJson(kHeartbeat));
        // 29 bytes of JSON give 32 bytes of ciphertext, 44 Base64 characters, a 48-byte frame.
        EXPECT_EQ(client.Read(4), std::string("\x00\x00\x00\x30", 4));
        const std::optional<std::string> body = client.Read(44);
        ASSERT_TRUE(body);
        EXPECT_EQ(DecryptBody(*body, PeerTest::kTestKey), kHeartbeat);
    }
}

TEST(GameServerPeer, AcceptingSessionReplyNamesTheRedirectWhereTheScriptPlays)
{
    PeerSettings settings = PeerTest::MakeScripted("send gold long:7\n");
    settings.scriptOnRedirect = true;
    RunningPeer peer(std::move(settings));
    ASSERT_EQ(peer.StartError(), "");
    const std::string session = Message("session", R"([{"string":"token"},{"int":40005}])");
    const std::string port = std::to_string(peer.RedirectPort());

    if (ListensOnV6(peer))
    {
        RawClient client(peer.MainPort(), true);
        ASSERT_TRUE(client.SendJson(session));
        EXPECT_EQ(client.ReadMessage(), Message("session", R"([{"string":"::1"},{"int":)" + port + R"(},{"int":0}])"));
    }
    RawClient handshake(peer.MainPort());
    ASSERT_TRUE(handshake.SendJson(session));
    EXPECT_EQ(handshake.ReadMessage(),
              Message("session", R"([{"string":"127.0.0.1"},{"int":)" + port + R"(},{"int":0}])"));
    EXPECT_TRUE(handshake.Quiet(100)) << "the handshake connection stays open and unscripted";

    RawClient game(peer.RedirectPort());
    EXPECT_EQ(game.ReadMessage(), Message("gold", R"([{"long":7}])"));
    EXPECT_TRUE(game.WaitClosed()) << "the peer closes when its script has played";
    EXPECT_EQ(peer.Wait(), 0);
}

TEST(GameServerPeer, RefusingAndClosingSessionRepliesEndTheConnection)
{
    struct Case
    {
        SessionMode mode;
        std::string text;
        std::string reply;
    };
    const Case cases[] = {
        {SessionMode::kRefuse, "The room is full",
         R"([{"string":""},{"int":0},{"int":1},{"null":null},{"string":"The room is full"}])"},
        {SessionMode::kRefuse, "", R"([{"string":""},{"int":0},{"int":1}])"},
        {SessionMode::kClose, "", R"([{"string":""},{"int":0},{"int":2}])"},
    };
    for (const Case& c : cases)
    {
        PeerSettings settings = PeerTest::MakeSettings();
        settings.session = {c.mode, c.text};
        RunningPeer peer(std::move(settings));
        RawClient client(peer.MainPort());
        ASSERT_TRUE(client.SendJson(Message("session", R"([{"string":"token"},{"int":40005}])")));
        EXPECT_EQ(client.ReadMessage(), Message("session", c.reply));
        EXPECT_TRUE(client.WaitClosed());
    }

    // With no automatic reply the session command is the script's to expect and answer.
    RunningPeer peer(PeerTest::MakeScripted("session none\n"
                                            "expect session string:\"token\" int:40005\n"
                                            "send session string:\"\" int:0 int:7\n"));
    RawClient client(peer.MainPort());
    ASSERT_TRUE(client.SendJson(Message("session", R"([{"string":"token"},{"int":40005}])")));
    EXPECT_EQ(client.ReadMessage(), Message("session", R"([{"string":""},{"int":0},{"int":7}])"));
    EXPECT_EQ(peer.Wait(), 0);
}

TEST(GameServerPeer, ScriptedBrokenFramesArriveByteExact)
{
    PeerSettings settings = PeerTest::MakeScripted("send-length 0\n"
                                                   "send-length 3\n"
                                                   "send-raw 00 00 00 04\n"
                                                   "send-length 1048577\n"
                                                   "send-body not*base64!\n"
                                                   "wrong-key send gold long:1\n"
                                                   "bytewise send gold long:2\n"
                                                   "batch\n"
                                                   "  send gold long:3\n"
                                                   "  send-json {\"cmd\":\"gold\",\"data\":[{\"long\":4}]}\n"
                                                   "  split 2 send gold long:5\n"
                                                   "end-batch\n"
                                                   "wait 30\n"
                                                   "flush\n");
    RunningPeer peer(std::move(settings));
    RawClient client(peer.MainPort());
    const std::string received = client.ReadUntilClosed();
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();

    const std::string gold1 = Message("gold", R"([{"long":1}])");
    const std::string head = FrameHeader(0) + FrameHeader(3) + FrameHeader(4) + FrameHeader(1048577) +
                             MakeFrame("not*base64!");
    const std::string tail = Frame(Message("gold", R"([{"long":2}])")) + Frame(Message("gold", R"([{"long":3}])")) +
                             Frame(Message("gold", R"([{"long":4}])")) + Frame(Message("gold", R"([{"long":5}])"));
    const size_t otherKeyFrameSize = Frame(gold1).size();
    ASSERT_EQ(received.size(), head.size() + otherKeyFrameSize + tail.size());
    EXPECT_EQ(received.substr(0, head.size()), head);
    EXPECT_EQ(received.substr(head.size() + otherKeyFrameSize), tail);

    // The frame under another key is well formed but does not decrypt under the message key.
    const std::string otherKeyFrame = received.substr(head.size(), otherKeyFrameSize);
    EXPECT_EQ(otherKeyFrame.substr(0, 4), Frame(gold1).substr(0, 4));
    const std::optional<std::string> cipher = DecodeBase64(otherKeyFrame.substr(4));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size() % 16, 0u);
    EXPECT_NE(DecryptAesEcb(*cipher, PeerTest::kTestKey), gold1);
}

TEST(GameServerPeer, ExpectationsCheckWhatTheClientSends)
{
    {
        RunningPeer peer(PeerTest::MakeScripted("heartbeats off\n"
                                                "expect fire int:1 byte:-1 FishHit[]:*\n"
                                                "expect heartbeat\n"
                                                "heartbeats on\n"
                                                "expect-none 50\n"
                                                "send gold long:1\n"
                                                "expect-close 5000\n"));
        RawClient client(peer.MainPort());
        ASSERT_TRUE(client.SendJson(kHeartbeat));
        ASSERT_TRUE(client.SendJson(Message("fire", R"([{"int":1},{"byte":-1},{"FishHit[]":[]}])")));
        EXPECT_EQ(client.ReadMessage(), Message("gold", R"([{"long":1}])")) << "no heartbeat answer while off";
        ASSERT_TRUE(client.SendJson(kHeartbeat));
        EXPECT_EQ(client.ReadMessage(), kHeartbeat);
        client.Close();
        EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    }

    struct Case
    {
        const char* script;
        const char* clientSends; // null: nothing
        const char* report;
    };
    const Case cases[] = {
        {"expect fire int:2", R"({"cmd":"fire","data":[{"int":1}]})",
         R"(script line 1: expected "fire" [{"int":2}] but got "fire" [{"int":1}])"},
        {"expect fire int:1", R"({"cmd":"aim","data":[{"int":1}]})", R"(but got "aim")"},
        {"expect-timeout 50\nexpect fire ...", nullptr, "script line 2: expected \"fire\" [...] but nothing came within 50 ms"},
        {"expect-none 2000", R"({"cmd":"aim","data":[]})", "script line 1: expected nothing but got \"aim\" []"},
        {"expect-close 50", nullptr, "script line 1: the connection is still open after 50 ms"},
    };
    for (const Case& c : cases)
    {
        RunningPeer peer(PeerTest::MakeScripted(c.script));
        RawClient client(peer.MainPort());
        if (c.clientSends != nullptr)
        {
            ASSERT_TRUE(client.SendJson(c.clientSends));
        }
        EXPECT_EQ(peer.Wait(), 1) << c.script;
        EXPECT_NE(peer.Report().find(c.report), std::string::npos) << peer.Report();
    }
}

TEST(GameServerPeer, PlaysATableSpawningFishAndPayingCatches)
{
    GameServerPeer::PeerSettings settings = PeerTest::MakeScripted("login Ann 1000\n"
                                                                   "seat 0\n"
                                                                   "fish 5 3 0 4 4 1 2\n"
                                                                   "catch 7 9\n"
                                                                   "expect-catch 5000\n"
                                                                   "expect aim int:1\n");
    settings.logPath = "-";
    RunningPeer peer(std::move(settings));
    RawClient client(peer.MainPort());
    const std::optional<std::string> login = client.ReadMessage();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->find(R"({"cmd":"login","data":[{"PlayerData":{"id":1,"gold":1000,)"), 0u) << *login;
    const std::optional<std::string> room = client.ReadMessage();
    ASSERT_TRUE(room.has_value());
    EXPECT_EQ(room->find(R"({"cmd":"roomJoined","data":[{"int":1},{"SeatData":{"seat":0,)"), 0u) << *room;
    EXPECT_EQ(client.ReadMessage(),
              Message("fishSpawn", R"([{"int":5},{"int":3},{"int":0},{"int":4},{"int":4},{"int":1},{"int":2}])"));

    const auto hit = [](int fishId) {
        return Message("hitFish", R"([{"int":1},{"byte":0},{"int":7},{"byte":1},{"FishHit[]":[{"fishId":)" +
                                      std::to_string(fishId) + R"(,"fishKind":3,"kind":3,"multiplier":4,"dropCode":2}]},)"
                                      R"({"int":100},{"int":1},{"FishHit[]":[]}])");
    };
    // The peer ran on to the catch rule in the same step as the spawn: the client may play at once.
    ASSERT_TRUE(client.SendJson(Message(
        "fire", R"([{"int":1},{"byte":0},{"int":10},{"byte":0},{"BulletData":{"id":7,"angle":0.0,"value":-1}},{"int":0}])")));
    ASSERT_TRUE(client.SendJson(hit(42)));
    EXPECT_TRUE(client.Quiet(200)) << "an unknown fish gets no answer";
    ASSERT_TRUE(client.SendJson(hit(5)));
    EXPECT_EQ(client.ReadMessage(),
              Message("catch", R"([{"int":10},{"long":1030},{"FishHit[]":[{"fishId":5,"fishKind":3,"kind":3,)"
                               R"("multiplier":4,"dropCode":2}]},{"int":0},{"int":0},{"int":0},{"FishHit[]":[]},)"
                               R"({"int":7},{"int":0},{"int":9}])"));
    // The table's requests go to no expectation: the next one the script meets is this.
    ASSERT_TRUE(client.SendJson(Message("aim", R"([{"int":1}])")));
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    EXPECT_NE(peer.Report().find("naming no remembered fish (42)"), std::string::npos) << peer.Report();
    EXPECT_NE(peer.Status().find(R"("command":"fire","data":[{"int":1},{"byte":0},{"int":10})"), std::string::npos);
    EXPECT_NE(peer.Status().find(R"("command":"hitFish","data":[{"int":1},{"byte":0},{"int":7},{"byte":1},)"
                                 R"({"FishHit[]":[{"fishId":5,)"),
              std::string::npos)
        << peer.Status();
}

TEST(GameServerPeer, ACatchNeverPaidFailsItsExpectation)
{
    RunningPeer peer(PeerTest::MakeScripted("catch 0 0\nexpect-catch 50\n"));
    RawClient client(peer.MainPort());
    EXPECT_EQ(peer.Wait(), 1);
    EXPECT_NE(peer.Report().find("script line 2: no catch was paid within 50 ms"), std::string::npos) << peer.Report();
}

TEST(GameServerPeer, LogsEveryReceivedFrameAsAJsonLine)
{
    TemporaryFolder folder;
    const std::string logPath = folder / "frames.log";
    {
        PeerSettings settings = PeerTest::MakeSettings();
        settings.logPath = logPath;
        settings.maxFrameLength = 4096;
        RunningPeer peer(std::move(settings));
        RawClient client(peer.MainPort());
        ASSERT_TRUE(client.Write(Frame(kHeartbeat) + Frame(Message("fire", R"([{"int":1},{"float":0.5}])"))));
        ASSERT_TRUE(client.Write(MakeFrame("!!!!") + Frame(kHeartbeat, "fedcba9876543210") + FrameHeader(4)));
        ASSERT_TRUE(client.Write(Frame("[1]") + FrameHeader(3)));
        EXPECT_TRUE(client.WaitClosed()) << "a broken length ends the connection";

        RawClient large(peer.MainPort());
        ASSERT_TRUE(large.Write(FrameHeader(4097)));
        EXPECT_TRUE(large.WaitClosed()) << "a length over the maximum ends the connection";
    }

    std::vector<rapidjson::Document> lines;
    std::istringstream text(TemporaryFolder::ReadFile(logPath));
    for (std::string line; std::getline(text, line);)
    {
        lines.emplace_back();
        lines.back().Parse(line.c_str());
        ASSERT_FALSE(lines.back().HasParseError()) << line;
        ASSERT_TRUE(lines.back().HasMember("ms") && lines.back().HasMember("conn")) << line;
        EXPECT_STREQ(lines.back()["listener"].GetString(), "main");
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_STREQ(lines[0]["command"].GetString(), "heartbeat");
    EXPECT_EQ(lines[0]["length"].GetInt(), 48);
    EXPECT_STREQ(lines[0]["json"].GetString(), kHeartbeat.c_str());
    EXPECT_STREQ(lines[1]["command"].GetString(), "fire");
    EXPECT_EQ(JsonText(lines[1]["data"]), R"([{"int":1},{"float":0.5}])");
    const char* errors[] = {"the body is not Base64 text", "the body does not decrypt under the message key",
                            "the frame has no body", "not a JSON object", "the frame length 3 is outside 4..4096",
                            "the frame length 4097 is outside 4..4096"};
    for (size_t i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(lines[2 + i].HasMember("error")) << i;
        EXPECT_EQ(std::string(lines[2 + i]["error"].GetString()).rfind(errors[i], 0), 0u) << errors[i];
    }
    EXPECT_STREQ(lines[5]["json"].GetString(), "[1]");
    EXPECT_EQ(lines[7]["conn"].GetInt(), 2);
}

TEST(GameServerPeer, ServesTheServerDocumentOverHttpNamingItsOwnListeners)
{
    for (const bool gzip : {false, true})
    {
        PeerSettings settings = PeerTest::MakeSettings();
        settings.logPath = "-";
        settings.document = {true, "host 127.0.0.1:{port}\nhost 127.0.0.1 {redirect-port}\nupdate http://u/\n", gzip};
        RunningPeer peer(std::move(settings));
        ASSERT_EQ(peer.StartError(), "");
        ASSERT_NE(peer.DocumentPort(), 0);
        const std::string expected = "host 127.0.0.1:" + std::to_string(peer.MainPort()) + "\nhost 127.0.0.1 " +
                                     std::to_string(peer.RedirectPort()) + "\nupdate http://u/\n";

        const auto [head, body] = AskDocument(peer.DocumentPort(), "GET /servers HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << head;
        EXPECT_NE(head.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos) << head;
        EXPECT_EQ(head.find("Content-Encoding: gzip\r\n") != std::string::npos, gzip) << head;
        EXPECT_EQ(gzip ? Inflate(body) : body, expected);

        // Requests the peer does not serve are answered, and the connection ends.
        const std::pair<std::string, const char*> refused[] = {
            {"POST /servers HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 "},
            {"hello\r\n\r\n", "HTTP/1.1 400 "},
            {"GET /" + std::string(kMaxRequestHead, 'a'), "HTTP/1.1 431 "},
        };
        for (const auto& [request, status] : refused)
            EXPECT_EQ(AskDocument(peer.DocumentPort(), request).first.rfind(status, 0), 0u) << status;

        peer.Stop();
        peer.Wait();
        EXPECT_NE(peer.Status().find("document 127.0.0.1 " + std::to_string(peer.DocumentPort()) + "\n"),
                  std::string::npos);
        EXPECT_NE(peer.Status().find(R"("listener":"document","request":"GET /servers HTTP/1.1"})"), std::string::npos)
            << peer.Status();
    }
}

TEST(GameServerPeer, StopsByItselfAfterTheIdleTime)
{
    PeerSettings settings = PeerTest::MakeSettings();
    settings.idleTimeoutMs = 100;
    RunningPeer idle(std::move(settings));
    EXPECT_EQ(idle.Wait(), 0);
    EXPECT_NE(idle.Report().find("peer: idle timeout"), std::string::npos);

    PeerSettings scripted = PeerTest::MakeScripted("send gold long:1\n");
    scripted.idleTimeoutMs = 100;
    RunningPeer unplayed(std::move(scripted));
    EXPECT_EQ(unplayed.Wait(), 1) << "a script that never had its connection did not pass";
}
