// The decoders of the server's named-value messages, driven through the loopback peer: each case
// is one server frame followed by a heartbeat, so a case that queues nothing shows as the
// heartbeat's status coming next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using System::String;

namespace
{
struct DecoderCase
{
    const char* json;  // the message the server sends
    int code;          // the code queued, or -1 when the message is dropped or ignored
    // The envelope's named values as "key=value" pairs; a text is quoted, a list is "[a,b]",
    // null is "null".
    std::vector<std::string> values;
};

const DecoderCase kCases[] = {
    {R"({"cmd":"58","data":[{"int":1},{"int":2},{"int":3}]})", 58, {"result=1", "value1=2", "value2=3", "payload=<absent>"}},
    {R"({"cmd":"58","data":[{"int":1},{"int":2}]})", -1, {}},
    {R"({"cmd":"59","data":[{"int":4},{"null":null}]})", 59, {"result=4", "value1=-1"}},
    {R"({"cmd":"59","data":[{"int":4},{"int":6}]})", 59, {"result=4", "value1=6"}},
    {R"({"cmd":"59","data":[{"int":4}]})", -1, {}},
    {R"({"cmd":"60","data":[{"int":2}]})", 60, {"result=2"}},
    {R"({"cmd":"60","data":[{"long":2}]})", -1, {}},
    {R"({"cmd":"60","data":[{"null":null}]})", -1, {}},
    {R"({"cmd":"60","data":[{"string":"2"}]})", -1, {}},
    {R"({"cmd":"versions","data":[{"int":1},{"int":2},{"int":3},{"int":4}]})", 62,
     {"value1=1", "value2=2", "value3=3", "value4=4", "payload=<absent>"}},
    {R"({"cmd":"versions","data":[{"int":1},{"int":2},{"int":3}]})", -1, {}},
    {R"({"cmd":"63","data":[{"int":7},{"int":8},{"string":"bag"}]})", 63, {"value1=7", "value2=8", "text=\"bag\""}},
    {R"({"cmd":"63","data":[{"int":7},{"int":8},{"null":null}]})", 63, {"text=null"}},
    {R"({"cmd":"63","data":[{"int":7},{"int":8},{"int":9}]})", -1, {}},
    {R"({"cmd":"64","data":[{"int[]":[1,2]},{"null":null}]})", 64, {"list1=[1,2]", "list2=null"}},
    {R"({"cmd":"64","data":[{"string":"x"},{"null":null}]})", -1, {}},
    {R"({"cmd":"65","data":[{"int":5}]})", 65, {"result=5"}},
    {R"({"cmd":" +65 ","data":[{"int":6}]})", 65, {"result=6"}},
    {R"({"cmd":"66","data":[{"int":1},{"int":2},{"null":null}]})", 66, {"result=1", "value1=2", "value2=0", "text=\"\""}},
    {R"({"cmd":"66","data":[{"int":1},{"int":2},{"int":3},{"string":"ok"}]})", 66, {"value2=3", "text=\"ok\""}},
    {R"({"cmd":"74","data":[{"int":9}]})", 74, {"result=9"}},
    {R"({"cmd":"stateOff","data":[]})", 14, {"payload=null"}},
    {R"({"cmd":"stateOn","data":[{"int":1}]})", 15, {"payload=null"}},
    {R"({"cmd":"mark","data":[]})", 29, {"payload=null"}},
    {R"({"cmd":"returnToLobby","data":[]})", 37, {"payload=null"}},
    {R"({"cmd":"57","data":[{"int":1}]})", -1, {}},
    {R"({"cmd":"ignored2","data":[{"int":1}]})", -1, {}},
    {R"({"cmd":"2147483648","data":[]})", -1, {}},
};

using MessageDecoderTest = NetTest::NetClientTest;
} // namespace

TEST_F(MessageDecoderTest, DecodersQueueTheirNamedValuesOrDropTheMessage)
{
    std::string script;
    for (const DecoderCase& decoderCase : kCases)
        script += std::string("send-json ") + decoderCase.json + "\nsend heartbeat\n";
    script += "wait 200\n";
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(script));
    GameRequest::get_Instance()->Connect(String::New("").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    ASSERT_EQ(NextStatus(queue), kStatusConnected);

    auto next = [&](Ref<InboundMessage>& message) {
        return NetTest::WaitFor([&] { return queue->TryDequeue(message); });
    };
    for (const DecoderCase& decoderCase : kCases)
    {
        SCOPED_TRACE(decoderCase.json);
        Ref<InboundMessage> message;
        ASSERT_TRUE(next(message));
        if (decoderCase.code >= 0)
        {
            ASSERT_EQ(static_cast<int>(message->get_Code()), decoderCase.code);
            for (const std::string& pair : decoderCase.values)
            {
                const size_t equals = pair.find('=');
                EXPECT_EQ(NetTest::NamedValue(message, pair.substr(0, equals)), pair.substr(equals + 1)) << pair;
            }
            ASSERT_TRUE(next(message));
        }
        ASSERT_EQ(message->get_Code(), MessageCode::Status);
        EXPECT_EQ(managed::Cast<StatusMessage>(message->get_Payload())->code, kStatusHeartbeatReply);
    }
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(MessageDecoderTest, MessagesBeforeTheSessionIsReadyAreDecodedAndDropped)
{
    GameServerPeer::PeerSettings settings = PeerTest::MakeScripted(
        "send-json {\"cmd\":\"65\",\"data\":[{\"int\":1}]}\n"
        "send-json {\"cmd\":\"stateOff\",\"data\":[]}\n"
        "send-json {\"cmd\":\"session\",\"data\":[{\"null\":null},{\"null\":null},{\"int\":1},{\"null\":null},"
        "{\"string\":\"later\"}]}\n"
        "send-json {\"cmd\":\"65\",\"data\":[{\"int\":2}]}\n"
        "wait 200\n");
    settings.session.mode = GameServerPeer::SessionMode::kNone;
    PeerTest::RunningPeer peer(std::move(settings));
    GameRequest::get_Instance()->Connect(String::New("DEVICE-TOKEN").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    // The handshake client is not ready: its first messages are dropped; the refusal makes it ready.
    Ref<InboundMessage> message;
    ASSERT_TRUE(NetTest::WaitFor([&] { return queue->TryDequeue(message); }));
    ASSERT_EQ(message->get_Code(), MessageCode::Status);
    EXPECT_EQ(managed::Cast<StatusMessage>(message->get_Payload())->code, kStatusRefused);
    ASSERT_TRUE(NetTest::WaitFor([&] { return queue->TryDequeue(message); }));
    ASSERT_EQ(message->get_Code(), MessageCode::Message65);
    EXPECT_EQ(NetTest::NamedValue(message, "result"), "2");
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}
