// The decoders of the messages that carry game records, driven through the loopback peer as one
// table: each case is one server frame followed by a heartbeat, so a case that queues nothing
// shows as the heartbeat's status coming next. A payload is checked through its JSON form (the
// mapper writes every public field by name), its arrays by length and empty slots.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Net/JsonCodec.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using System::String;

namespace
{
struct RecordCase
{
    std::string json;  // the message the server sends
    int code;          // the code queued, or -1 when nothing is queued
    std::string type;  // the payload's type name ("null" for a null payload)
    // Checks: a fragment of the payload's JSON text; "@key=value" a named value (a text quoted);
    // "#field=N" an array field's length; "~field=N" its number of empty slots.
    std::vector<std::string> checks;
};

std::string RecordElements(const std::string& element, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i > 0 ? "," : "") + element;
    return out;
}

std::string Frame(const std::string& command, const std::string& elements)
{
    return R"({"cmd":")" + command + R"(","data":[)" + elements + "]}";
}

const std::string kHit = R"({"fishId":7,"fishKind":13})";
const std::string kSetting = R"({"id":1,"kind":1,"value1":2,"value2":3})";
const std::string kPlayer = R"({"PlayerData":{"id":7,"gold":90,"name":"Ann","level":3}})";

std::string Login(const std::string& entries, const std::string& last)
{
    return Frame("login", kPlayer + R"(,{"int[]":[1,2,3,4,5,6]},{"int":2},{"int":3},)" + entries +
                              R"(,{"int[]":[9,8,7,6]},{"null":null},{"int":1},{"int":8},{"int":9},{"int":10},)"
                              R"({"string":"Ann"})" + last);
}

std::vector<RecordCase> Cases()
{
    const std::string settings1 = R"({"SettingEntry[]":[)" + kSetting + "]}";
    return {
        // Login data and its edges.
        {Login(settings1, R"(,{"int":4})"), 1, "Message1",
         {R"("player":{"id":7,"gold":90)", R"("name":"Ann")", R"("gunLevels":[1,2,3,4,5])", R"("stage":2,"stageElapsed":3)",
          R"("entryCount":1)", R"("playerValues":[9,8,7,6])", R"("mode":1,"value8":8,"value9":9,"value10":10)",
          R"("displayName":"Ann","clientMode":4)", "#entries=100", "~entries=99"}},
        {Login(R"({"null":null})", R"(,{"int":4})"), 1, "Message1", {R"("entryCount":0)", "~entries=100", R"("clientMode":4)"}},
        {Login(settings1, R"(,{"null":null})"), 1, "Message1", {R"("clientMode":0)"}},
        {Login(settings1, ""), -1, "", {}},
        {Login(R"({"SettingEntry[]":[)" + RecordElements(kSetting, 101) + "]}", R"(,{"int":4})"), -1, "", {}},
        // Room joined: empty slots between seats are kept; more than 3 seats or too few players drop it.
        {Frame("roomJoined", R"({"int":5},{"SeatData":{"seat":1,"gunId":2,"value2":3}},)"
                             R"({"SeatData[]":[{"seat":0},null,{"seat":2}]},{"PlayerData[]":[{"id":1},null,{"id":3}]},{"int":2000})"),
         2, "Message2",
         {R"("tableId":5,"mySeat":{"seat":1,"gunId":2,"value2":3})", R"(null,{"seat":2,)", "~seats=1", "~players=1",
          R"("durationMs":2000)"}},
        {Frame("roomJoined", R"({"int":5},{"null":null},{"SeatData[]":[{},{},{},{}]},{"PlayerData[]":[{},{},{},{}]},{"int":0})"), -1, "", {}},
        {Frame("roomJoined", R"({"int":5},{"null":null},{"SeatData[]":[{},{}]},{"PlayerData[]":[{}]},{"int":0})"), -1, "", {}},
        {Frame("roomJoined", R"({"int":5},{"null":null},{"null":null},{"int":0},{"int":0})"), 2, "Message2",
         {R"("mySeat":null)", "~seats=3"}},
        {Frame("seatTaken", R"({"SeatData":{"seat":2}},)" + kPlayer), 3, "Message3", {R"("player":{"id":7,)", R"("seat":{"seat":2,)"}},
        {Frame("gold", R"({"long":1500})"), 4, "Message4", {R"("gold":1500)"}},
        {Frame("gold", R"({"int":1500})"), -1, "", {}},
        // Fired: a seat keeps the low 8 bits of its int; at most 10 bullets are copied.
        {Frame("fired", R"({"int":258},{"long":10},{"int":3},{"BulletData[]":[{"id":1,"angle":0.5,"value":-1}]},{"int":1})"), 5,
         "Message5", {R"("seat":2,"gold":10,"value2":3,"bulletCount":1)", R"("bullets":[{"id":1,"angle":0.5,"value":-1},null)",
                      R"("value4":1)"}},
        {Frame("fired", R"({"int":1},{"long":10},{"int":3},{"BulletData[]":[)" + RecordElements(R"({"id":1})", 12) + R"(]},{"int":1})"),
         5, "Message5", {R"("bulletCount":10)", "~bullets=0"}},
        {Frame("fired", R"({"long":1},{"long":10},{"int":3},{"BulletData[]":[]},{"int":1})"), -1, "", {}},
        {Frame("fired", R"({"int":1},{"long":10},{"int":3},{"null":null},{"int":1})"), -1, "", {}},
        // Catch of the local seat: 300 hits give a hit count of 44 and exactly 44 slots.
        {Frame("catch", R"({"int":1},{"long":2},{"FishHit[]":[)" + RecordElements(kHit, 300) +
                            R"(]},{"int":3},{"null":null},{"null":null},{"FishHit[]":[)" + kHit + R"(]},{"int":7},{"int":8},{"int":9})"),
         6, "Message6", {R"("value0":1,"gold":2,"value7":7,"value8":8,"value9":9,"hitCount":44)", "#hits=44", "~hits=0",
                         R"("extraCount":1)", "#extras=100"}},
        {Frame("seatCatch", R"({"int":1},{"int":2},{"long":3},{"FishHit[]":[)" + RecordElements(kHit, 12) +
                                R"(]},{"int":4},{"null":null},{"int":6},{"int":7},{"int":8})"),
         7, "Message7", {R"("seat":1,"value1":2,"gold":3,"value6":6,"value7":7,"value8":8,"hitCount":10)", "#hits=10",
                         R"("extraCount":0)"}},
        {Frame("seatValue", R"({"int":3},{"int":4})"), 8, "Message8", {R"("seat":3,"value1":4)"}},
        {Frame("seatValue", R"({"int":3})"), 8, "Message8", {R"("value1":-1)"}},
        {Frame("fishSpawn", R"({"int":1},{"int":24},{"int":2},{"int":3},{"int":260},{"int":5},{"int":6})"), 9, "Message9",
         {R"("value0":1,"value3":3,"fishKind":24,"value2":2,"value4":4,"groupCount":5,"value6":6)"}},
        {Frame("playerValue", R"({"int":1},{"long":2},{"int":3})"), 10, "Message10", {R"("kind":1,"value":2,"value2":3)"}},
        {Frame("seatTypedValue", R"({"int":1},{"int":2},{"long":3},{"int":4})"), 11, "Message11",
         {R"("seat":1,"kind":2,"value":3,"value3":4)"}},
        {Frame("sceneElement", R"({"int":5})"), 12, "Message12", {R"("index":5)"}},
        {Frame("sceneElement", R"({"byte":5})"), -1, "", {}},
        {Frame("chat", R"({"int":1},{"string":"Bo"},{"string":"hi"})"), 13, "Message13", {R"("seat":1,"name":"Bo","text":"hi")"}},
        {Frame("panelRecord", R"({"SettingEntry":)" + kSetting + "}"), 18, "Message18", {R"("entry":{"id":1,"kind":1)"}},
        {Frame("newGun", R"({"int":2},{"int":5})"), 20, "Message20", {R"("result":2,"gunId":5)"}},
        {Frame("gunLevel", R"({"int":3},{"int":4})"), 21, "Message21", {R"("gunId":3,"level":4)"}},
        {Frame("resultText", R"({"string":"t"},{"int":300})"), 22, "Message22", {R"("text":"t","code":44)"}},
        {Frame("note", R"({"int":1},{"int":2})"), 23, "Message23", {R"("value0":1,"value1":2)"}},
        {Frame("cannonUpdate", R"({"byte":1},{"byte":2},{"int":3})"), 24, "Message24", {R"("seat":1,"value1":2,"value2":3)"}},
        {Frame("cannonUpdate", R"({"int":1},{"byte":2},{"int":3})"), -1, "", {}},
        {Frame("sceneText", R"({"string":"x"})"), 27, "Message27", {R"("text":"x")"}},
        {Frame("fishLock", R"({"int":1},{"int":2},{"int":3},{"int":1})"), 28, "Message28",
         {R"("value0":1,"seat":2,"fishId":3,"lockFlag":1)"}},
        {Frame("avatar", R"({"int":7})"), 31, "Message31", {R"("value":7)"}},
        {Frame("profile", R"({"string":"n"},{"int":2},{"string":"acc"})"), 32, "Message32",
         {R"("name":"n","profileChoice":2,"accountName":"acc")"}},
        {Frame("bankValue1", R"({"long":5})"), 33, "Message33", {R"("amount":5)"}},
        {Frame("bankValue2", R"({"long":6})"), 34, "Message33", {R"("amount":6)"}},
        {Frame("bankValue3", R"({"long":7})"), 35, "Message33", {R"("amount":7)"}},
        {Frame("account", R"({"string":"acc"},{"int":1})"), 36, "Message36", {R"("accountName":"acc","value1":1)"}},
        {Frame("stateList", R"({"ListEntry[]":[{"key1":1,"key2":2}]})"), 38, "Message38",
         {R"("entries":[{"key1":1,"key2":2,)", R"("count":1)", "#entries=14", "~entries=13"}},
        {Frame("stateList", R"({"null":null})"), 38, "Message38", {R"("count":0)", "~entries=14"}},
        {Frame("stateList", R"({"int":1})"), -1, "", {}},
        {Frame("shopEntry", R"({"int":1},{"int":2})"), 39, "Message39", {R"("value0":1,"value1":2)", "@text=\"\""}},
        {Frame("shopEntry", R"({"int":1},{"int":2},{"string":"s"})"), 39, "Message39", {"@text=\"s\""}},
        {Frame("stateUpdate", R"({"int":1},{"int":2})"), 40, "Message40", {R"("value0":1,"value1":2)"}},
        {Frame("platformFollowUp", R"({"string":"a"},{"string":"b"})"), 42, "Message42", {R"("text":"a")", "@text=\"b\""}},
        {Frame("platformFollowUp", R"({"null":null},{"string":"b"})"), 42, "Message42", {R"("text":null)", "@text=\"\""}},
        {Frame("bankEntry1", R"({"long":5},{"int":1})"), 43, "Message43", {R"("amount":5,"value1":1)"}},
        {Frame("bankEntry2", R"({"long":6},{"int":2})"), 44, "Message43", {R"("amount":6,"value1":2)"}},
        {Frame("userSettings", R"({"string[]":["a","b"]})"), 45, "Message45", {R"("count":2,"texts":["a","b"])"}},
        {Frame("userSettings", R"({"null":null})"), 45, "Message45", {R"("count":0,"texts":null)"}},
        // Number elements: any width, numeric text, ties to even; overflow and bad text drop it.
        {Frame("exchangeResult", R"({"string":"3"})"), 47, "Message47", {R"("result":3,"itemId":0,"value2":0)"}},
        {Frame("exchangeResult", R"({"long":5},{"double":2.5},{"string":" 7 "})"), 47, "Message47",
         {R"("result":5,"itemId":2,"value2":7)"}},
        {Frame("exchangeResult", R"({"int":256})"), -1, "", {}},
        {Frame("exchangeResult", R"({"string":"x"})"), -1, "", {}},
        {Frame("exchangeLists", R"({"int":3},{"CatalogueRecord[]":[{"id":1,"cost":2,"factor":0.5,"stock":4}]})"), 49,
         "CatalogueRecord[]", {R"([{"id":1,"cost":2,"factor":0.5,"stock":4}])"}},
        {Frame("exchangeLists", R"({"byte":2},{"CatalogueRecord[]":[]})"), 48, "CatalogueRecord[]", {}},
        {Frame("exchangeLists", R"({"string":"1"},{"ExchangeEntry[]":[{"itemId":1,"text":"t","count":2,"status":1}]})"), 50,
         "ExchangeEntry[]", {R"({"itemId":1,"text":"t","count":2,"status":1})"}},
        {Frame("exchangeLists", R"({"int":1},{"int":5})"), 50, "null", {}},
        {Frame("exchangeLists", R"({"int":4},{"null":null})"), -1, "", {}},
        {Frame("exchangeLists", R"({"null":null})"), -1, "", {}},
        {Frame("exchangeLists", R"({"int":3})"), -1, "", {}},
        {Frame("rankList", R"({"int":2},{"RankRow[]":[{"userId":1,"name":"n","icon":"i","value":2,"kind":3,"amount":4}]})"), 51,
         "RankRow[]", {R"({"userId":1,"name":"n","icon":"i","value":2,"kind":3,"amount":4})", "@kind=2"}},
        {Frame("rankList", R"({"null":null})"), -1, "", {}},
        {Frame("drawResult", R"({"int":0},{"int":1},{"int":2},{"int":3},{"int":4},{"int":5},{"int":6},{"int":7})"), 53,
         "Message53", {R"("value0":0,"value1":1,"value2":2,"value3":3,"value4":4,"value5":5,"value6":6,"value7":7)"}},
        {Frame("drawTarget", R"({"int":1})"), 54, "Message54", {R"("value":1)"}},
        {Frame("55", R"({"MailRecord[]":[{"state":1,"id":2,"extra":-3,"info":"i","title":"t","body":"b","subtitle":"s",)"
                     R"("attachments":[[14,2],[15,1]]}]})"),
         55, "MailRecord[]",
         {R"({"state":1,"id":2,"extra":-3,"info":"i","title":"t","body":"b","subtitle":"s","attachments":[[14,2],[15,1]]})"}},
        {Frame("55", R"({"int":3})"), 55, "null", {}},
        // The numeric commands take a sign and surrounding spaces.
        {Frame("61", R"({"int":1},{"int":2},{"long":3})"), 61, "Message61", {R"("value0":1,"value1":2,"gold":3)"}},
        {Frame(" 61", R"({"int":1},{"int":2},{"long":3})"), 61, "Message61", {}},
        {Frame("+61", R"({"int":1},{"int":2},{"long":3})"), 61, "Message61", {}},
        {Frame("67", R"({"int":1},{"string":"m"})"), 67, "Message67", {R"("value0":1,"text":"m")"}},
        {Frame("67", R"({"int":1},{"null":null})"), 67, "Message67", {R"("text":null)"}},
        {Frame("68", R"({"int":1},{"int":2},{"ShopTabRecord[]":[{"id":3,"name":"n","order":1,"kindText":"1,2"}]})"), 68,
         "ShopTabRecord[]", {R"({"id":3,"name":"n","order":1,"kindText":"1,2"})", "@value1=1", "@value2=2"}},
        {Frame("69", R"({"int":1},{"int":2},{"int":3},{"ProductRecord[]":[{"id":1,"storeProductId":"p1",)"
                     R"("rewards":[{"name":"gold","count":5,"itemId":9}]}]})"),
         69, "ProductRecord[]", {R"("storeProductId":"p1","rewards":[{"name":"gold","count":5,"itemId":9}])", "@value3=3"}},
        {Frame("69", R"({"int":1},{"int":2},{"int":3})"), 69, "null", {"@value1=1"}},
        {Frame("70", R"({"int":1},{"int":300},{"string":"x"})"), 70, "Message70", {R"("value0":1,"value1":44,"text":"x")"}},
        {Frame("71", R"({"string":"go"})"), 71, "Message71", {R"("text":"go")"}},
        {Frame("73", R"({"int":4})"), 73, "Message73", {R"("value":4)"}},
        {Frame("100", R"({"string":"log"})"), 100, "Message100", {R"("text":"log")"}},
        {Frame("101", R"({"null":null})"), 101, "Message101", {R"("text":null)"}},
        {Frame("101", R"()"), -1, "", {}},
        // Dispatch: the ignored names, an unlisted number, a text that is no number.
        {Frame("ignored1", R"({"int":1})"), -1, "", {}},
        {Frame("ignored3", R"()"), -1, "", {}},
        {Frame("ignored4", R"({"string":"x"},{"null":null})"), -1, "", {}},
        {Frame("57", R"({"int":1})"), -1, "", {}},
        {Frame("abc", R"({"int":1})"), -1, "", {}},
    };
}

// The payload's JSON text, as the mapper writes it inside a message.
std::string PayloadJson(System::Object* payload)
{
    Ref<MessageTable> table = managed::New<MessageTable>();
    Ref<String> command = String::New("p");
    Ref<DataArray> data = DataArray::New(1);
    (*data)[0] = payload;
    table->set_Item(String::New(ProtocolTexts::kCommandKey).Get(), command);
    table->set_Item(String::New(ProtocolTexts::kDataKey).Get(), reinterpret_cast<System::Object*>(data.Get()));
    return JsonCodec::WriteMessage(table)->ToUtf8();
}

System::Array* ArrayField(System::Object* record, const std::string& name)
{
    const managed::FieldRecord* field = record->GetClass()->GetField(name.c_str());
    if (field == nullptr)
        return nullptr;
    return reinterpret_cast<Ref<System::Array>*>(reinterpret_cast<unsigned char*>(record) + field->offset)->Get();
}

void CheckPayload(InboundMessage* message, const RecordCase& recordCase)
{
    System::Object* payload = message->get_Payload();
    ASSERT_TRUE(message->ContainsKey(InboundMessage::PayloadKey()));
    const std::string type = payload == nullptr ? "null" : managed::GetTypeName(&payload->GetClass()->byValue);
    EXPECT_EQ(type, recordCase.type);
    const std::string json = payload == nullptr ? "" : PayloadJson(payload);
    for (const std::string& check : recordCase.checks)
    {
        if (check[0] == '@')
        {
            const size_t equals = check.find('=');
            EXPECT_EQ(NetTest::NamedValue(message, check.substr(1, equals - 1)), check.substr(equals + 1)) << check;
        }
        else if (check[0] == '#' || check[0] == '~')
        {
            const size_t equals = check.find('=');
            System::Array* array = ArrayField(payload, check.substr(1, equals - 1));
            ASSERT_NE(array, nullptr) << check;
            int count = array->get_Length();
            if (check[0] == '~')
            {
                count = 0;
                for (int32_t i = 0; i < array->get_Length(); ++i)
                    count += managed::ArrayGetReference(array, i) == nullptr;
            }
            EXPECT_EQ(count, std::stoi(check.substr(equals + 1))) << check;
        }
        else
            EXPECT_NE(json.find(check), std::string::npos) << check << "\n in " << json;
    }
}

using RecordDecoderTest = NetTest::NetClientTest;
} // namespace

TEST_F(RecordDecoderTest, EveryCodeQueuesItsRecordAndMalformedDataQueuesNothing)
{
    const std::vector<RecordCase> cases = Cases();
    std::string script;
    for (const RecordCase& recordCase : cases)
        script += "send-json " + recordCase.json + "\nsend heartbeat\n";
    script += "wait 200\n";
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(script));
    GameRequest::get_Instance()->Connect(String::New("").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    ASSERT_EQ(NextStatus(queue), kStatusConnected);

    auto next = [&](Ref<InboundMessage>& message) {
        return NetTest::WaitFor([&] { return queue->TryDequeue(message); });
    };
    for (const RecordCase& recordCase : cases)
    {
        SCOPED_TRACE(recordCase.json.substr(0, 200));
        Ref<InboundMessage> message;
        ASSERT_TRUE(next(message));
        if (recordCase.code >= 0)
        {
            ASSERT_EQ(static_cast<int>(message->get_Code()), recordCase.code);
            CheckPayload(message, recordCase);
            ASSERT_TRUE(next(message));
        }
        ASSERT_EQ(message->get_Code(), MessageCode::Status);
        EXPECT_EQ(managed::Cast<StatusMessage>(message->get_Payload())->code, kStatusHeartbeatReply);
    }
    EXPECT_EQ(NextStatus(queue), kStatusLost);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

namespace
{
// A decoded message whose data member is absent (null).
Ref<MessageTable> RecordDecoderMessage(const char* command)
{
    Ref<MessageTable> table = managed::New<MessageTable>();
    Ref<String> text = String::New(command);
    table->set_Item(String::New(ProtocolTexts::kCommandKey).Get(), text);
    table->set_Item(String::New(ProtocolTexts::kDataKey).Get(), nullptr);
    return table;
}
} // namespace

// The wire decoder never hands over absent data (a data member that is not an array reads as an
// empty array), so the decoders' absent-data rules are driven through dispatch directly.
TEST_F(RecordDecoderTest, AbsentDataQueuesDefaultsDropsOrRaisesPerMessage)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("wait 100\n"));
    GameRequest::get_Instance()->Connect(String::New("").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    ASSERT_EQ(NextStatus(queue), kStatusLost);
    ASSERT_TRUE(client->IsReady());

    const RecordCase queued[] = {
        {"stateList", 38, "Message38", {R"("count":0)", "~entries=14"}},
        {"platformFollowUp", 42, "Message42", {R"("text":null)", "@text=\"\""}},
        {"userSettings", 45, "Message45", {R"("count":0,"texts":null)"}},
        {"101", 101, "Message101", {R"("text":null)"}},
    };
    for (const RecordCase& recordCase : queued)
    {
        SCOPED_TRACE(recordCase.json);
        Ref<MessageTable> message = RecordDecoderMessage(recordCase.json.c_str());
        client->DispatchCommand(message);
        Ref<InboundMessage> envelope;
        ASSERT_TRUE(queue->TryDequeue(envelope));
        ASSERT_EQ(static_cast<int>(envelope->get_Code()), recordCase.code);
        CheckPayload(envelope, recordCase);
    }
    for (const char* dropped : {"exchangeResult", "exchangeLists", "rankList", "55", "67", "68", "69"})
    {
        Ref<MessageTable> message = RecordDecoderMessage(dropped);
        client->DispatchCommand(message);
        EXPECT_EQ(queue->get_Count(), 0) << dropped;
    }
    for (const char* raising : {"login", "roomJoined", "gold", "fired", "catch", "chat", "61", "70", "71", "100"})
    {
        Ref<MessageTable> message = RecordDecoderMessage(raising);
        EXPECT_THROW(client->DispatchCommand(message), managed::ManagedException) << raising;
        EXPECT_EQ(queue->get_Count(), 0) << raising;
    }
}

namespace
{
std::string RecordDecoderFixture(const char* name)
{
    std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/Game/Net/Fixtures/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The codes the client queues while the peer plays the fixture, up to the connection's end.
std::vector<int> RecordDecoderPlay(const char* fixture)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(RecordDecoderFixture(fixture)));
    GameRequest::get_Instance()->Connect(String::New("").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    std::vector<int> codes;
    Ref<InboundMessage> message;
    while (NetTest::WaitFor([&] { return queue->TryDequeue(message); }))
    {
        if (message->get_Code() == MessageCode::Status)
        {
            const int32_t status = managed::Cast<StatusMessage>(message->get_Payload())->code;
            if (status == kStatusConnected)
                continue;
            if (status == kStatusLost)
                break;
        }
        codes.push_back(static_cast<int>(message->get_Code()));
    }
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    return codes;
}
} // namespace

TEST_F(RecordDecoderTest, TheLoginFixtureQueuesItsSequence)
{
    EXPECT_EQ(RecordDecoderPlay("login-sequence.script"), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 62}));
}

TEST_F(RecordDecoderTest, TheEveryCommandFixtureQueuesEveryCodeOnce)
{
    EXPECT_EQ(RecordDecoderPlay("every-command.script"),
              (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 18, 20, 21, 22, 23, 24,
                                27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 49, 50, 47, 51, 53,
                                54, 62, 65, 61, 55, 58, 59, 60, 63, 64, 66, 67, 68, 69, 70, 74, 71, 73, 100, 101}));
}

// Before the session is ready a message is still decoded, so a malformed one fails as it would
// later, but a well-formed one is dropped instead of queued.
TEST_F(RecordDecoderTest, WithTheReadyFlagClearMessagesAreDecodedThenDropped)
{
    // Made without its constructor, which would start connecting: only a queue and the ready flag.
    Ref<MessageQueue> queue = managed::New<MessageQueue>();
    Ref<NetClient> client = managed::Cast<NetClient>(managed::NewObject(NetClient::Class()));
    client->queue = queue;
    ASSERT_FALSE(client->IsReady());
    struct Case
    {
        const char* json;
        bool raises;
    };
    for (const Case& c : {Case{R"({"cmd":"gold","data":[{"long":1500}]})", false},
                          Case{R"({"cmd":"65","data":[{"int":1}]})", false},
                          Case{R"({"cmd":"gold","data":[{"int":1500}]})", true},
                          Case{R"({"cmd":"fired","data":[{"long":1}]})", true}})
    {
        SCOPED_TRACE(c.json);
        Ref<MessageTable> message = JsonCodec::ReadMessage(String::New(c.json).Borrow());
        ASSERT_NE(message, nullptr);
        if (c.raises)
            EXPECT_THROW(client->DispatchCommand(message), managed::ManagedException);
        else
            EXPECT_NO_THROW(client->DispatchCommand(message));
        EXPECT_EQ(queue->get_Count(), 0);
    }
}
