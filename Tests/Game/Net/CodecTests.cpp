// The wire format: the JSON form of messages, the frame body cipher and the type tags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/Net/JsonCodec.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using System::Object;
using System::String;

namespace
{
// A record that may travel under its type name.
class CodecProbe : public System::Object
{
    ORVEL_CLASS(CodecProbe)
public:
    ORVEL_DECLARE_FIELD(m_Id, int32_t);
    ORVEL_DECLARE_FIELD(m_Big, int64_t);
    ORVEL_DECLARE_FIELD(m_Scale, float);
    ORVEL_DECLARE_FIELD(m_Name, Ref<String>);
    ORVEL_DECLARE_FIELD(m_Values, Ref<managed::Array<int32_t>>);
};
} // namespace

ORVEL_DEFINE_CLASS(CodecProbe, System::Object, "Assembly-CSharp.dll", "", "CodecProbe")
{
}

namespace
{
Ref<Object> AsObject(System::Array* array)
{
    return Ref<Object>(reinterpret_cast<Object*>(array));
}

template <typename T>
Ref<Object> ArrayOf(std::initializer_list<T> values)
{
    auto array = managed::Array<T>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        (*array)[i++] = value;
    return AsObject(array);
}

Ref<MessageTable> Message(const char* command, std::initializer_list<Ref<Object>> values)
{
    auto data = DataArray::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const Ref<Object>& value : values)
        (*data)[i++] = value;
    auto message = managed::New<MessageTable>();
    message->set_Item(String::New("cmd"), String::New(command));
    message->set_Item(String::New("data"), AsObject(data));
    return message;
}

DataArray* DataOf(MessageTable* message)
{
    return managed::Cast<DataArray>(message->get_Item(String::New("data")).Get());
}

// The decoded message of a JSON text, or null when the text does not make a message.
Ref<MessageTable> Read(const std::string& json)
{
    Ref<MessageTable> message;
    managed::CatchManaged([&] { message = JsonCodec::ReadMessage(String::New(json).Borrow()); }, nullptr);
    return message;
}

// The one element of {"cmd":"x","data":[ELEMENT]}, or null when the message fails.
Ref<Object> ReadElement(const std::string& element, bool* failed = nullptr)
{
    Ref<MessageTable> message = Read("{\"cmd\":\"x\",\"data\":[" + element + "]}");
    if (failed != nullptr)
        *failed = message == nullptr;
    return message == nullptr ? nullptr : (*DataOf(message))[0];
}

class MessageCodecTest : public NetTest::NetClientTest
{
};
} // namespace

TEST_F(MessageCodecTest, WritesEveryKindUnderItsTag)
{
    auto sbytes = managed::Array<int8_t>::New(1);
    (*sbytes)[0] = -1;
    auto texts = managed::Array<String>::New(2);
    (*texts)[0] = String::New("x");
    Ref<MessageTable> message =
        Message("test", {nullptr, String::New("a\"b\\c\n"), managed::Box(uint8_t(200)), managed::Box(int8_t(-1)),
                         managed::Box(int16_t(-2)), managed::Box(int32_t(5)), managed::Box(int64_t(9007199254740993)),
                         managed::Box(0.1f), managed::Box(0.1), managed::Box(1e20f), managed::Box(1e-5),
                         ArrayOf<uint8_t>({1, 2}), AsObject(sbytes), AsObject(texts), ArrayOf<int16_t>({3}),
                         ArrayOf<int32_t>({1, 2}), ArrayOf<int64_t>({INT64_MIN}), ArrayOf<float>({0.5f}),
                         ArrayOf<double>({0.25}), managed::Box(true)});
    EXPECT_EQ(JsonCodec::WriteMessage(message)->ToUtf8(),
              "{\"cmd\":\"test\",\"data\":[{\"null\":null},{\"string\":\"a\\\"b\\\\c\\n\"},{\"byte\":200},{\"byte\":-1},"
              "{\"short\":-2},{\"int\":5},{\"long\":9007199254740993},{\"float\":0.1},{\"double\":0.1},"
              "{\"float\":1E+20},{\"double\":1E-05},{\"byte[]\":[1,2]},{\"byte[]\":[-1]},"
              "{\"string[]\":[\"x\",null]},{\"short[]\":[3]},{\"int[]\":[1,2]},"
              "{\"long[]\":[-9223372036854775808]},{\"float[]\":[0.5]},{\"double[]\":[0.25]},"
              "{\"System.Boolean\":true}]}");

    // Read back, each kind comes back as its tag's kind.
    Ref<MessageTable> back = Read(JsonCodec::WriteMessage(Message(
        "test", {nullptr, String::New("a\"b"), managed::Box(uint8_t(200)), managed::Box(int16_t(-2)),
                 managed::Box(int32_t(5)), managed::Box(int64_t(9007199254740993)), managed::Box(0.1f),
                 managed::Box(0.1), ArrayOf<uint8_t>({1, 2}), AsObject(texts), ArrayOf<int16_t>({3}),
                 ArrayOf<int32_t>({1, 2}), ArrayOf<int64_t>({INT64_MIN}), ArrayOf<float>({0.5f}),
                 ArrayOf<double>({0.25}), managed::Box(true)}).Borrow())->ToUtf8());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->get_Item(String::New("cmd"))->Equals(String::New("test").Borrow()));
    DataArray& data = *DataOf(back);
    ASSERT_EQ(data.get_Length(), 16);
    EXPECT_EQ(data[0], nullptr);
    EXPECT_EQ(managed::Cast<String>(data[1].Get())->ToUtf8(), "a\"b");
    EXPECT_EQ(managed::Unbox<uint8_t>(data[2]), 200);
    EXPECT_EQ(managed::Unbox<int16_t>(data[3]), -2);
    EXPECT_EQ(managed::Unbox<int32_t>(data[4]), 5);
    EXPECT_EQ(managed::Unbox<int64_t>(data[5]), 9007199254740993);
    EXPECT_EQ(managed::Unbox<float>(data[6]), 0.1f);
    EXPECT_EQ(managed::Unbox<double>(data[7]), 0.1);
    EXPECT_EQ((*managed::Cast<managed::Array<uint8_t>>(data[8].Get()))[1], 2);
    auto* textsBack = managed::Cast<managed::Array<String>>(data[9].Get());
    EXPECT_EQ((*textsBack)[0]->ToUtf8(), "x");
    EXPECT_EQ((*textsBack)[1], nullptr);
    EXPECT_EQ((*managed::Cast<managed::Array<int16_t>>(data[10].Get()))[0], 3);
    EXPECT_EQ((*managed::Cast<managed::Array<int32_t>>(data[11].Get()))[1], 2);
    EXPECT_EQ((*managed::Cast<managed::Array<int64_t>>(data[12].Get()))[0], INT64_MIN);
    EXPECT_EQ((*managed::Cast<managed::Array<float>>(data[13].Get()))[0], 0.5f);
    EXPECT_EQ((*managed::Cast<managed::Array<double>>(data[14].Get()))[0], 0.25);
    EXPECT_EQ(managed::Unbox<bool>(data[15]), true);
}

TEST_F(MessageCodecTest, ReadsElementsByTheirTagOnly)
{
    struct Case
    {
        const char* element;
        const char* expect;  // the value's text form, "fail" when the message fails, "none" for null
    } cases[] = {
        {R"({"byte":-1})", "fail"},
        {R"({"byte":"7"})", "7"},
        {R"({"byte":256})", "fail"},
        {R"({"int":5.0})", "5"},
        {R"({"int":5.5})", "fail"},
        {R"({"int":" 61 "})", "61"},
        {R"({"int":2147483648})", "fail"},
        {R"({"int":"abc"})", "fail"},
        {R"({"long":9223372036854775807})", "9223372036854775807"},
        {R"({"long":"-9007199254740993"})", "-9007199254740993"},
        {R"({"long":1e20})", "fail"},
        // Numbers are converted from their text: integers past 2^53 stay exact, tiny ones read as 0,
        // and one beyond double's range fails the message.
        {R"({"long":9007199254740993})", "9007199254740993"},
        {R"({"long":-9223372036854775808})", "-9223372036854775808"},
        {R"({"string":18446744073709551615})", "18446744073709551615"},
        {R"({"double":0.1})", "0.1"},
        {R"({"double":1e-400})", "0"},
        {R"({"double":0.000000000000000000000000000000000000000000000000000001e-300})", "0"},
        {R"({"double":1e400})", "fail"},
        {R"({"double":0e1})", "0"},
        {R"({"short":-32768})", "-32768"},
        {R"({"float":1e39})", "fail"},
        {R"({"double":"2.5e3"})", "2500"},
        {R"({"string":12})", "12"},
        {R"({"string":null})", "fail"},
        {R"({"null":5})", "none"},
        {R"({"int":1,"long":2})", "1"},
        {R"({})", "fail"},
        {R"(5)", "fail"},
        {R"({"NoSuchType":{}})", "fail"},
        {R"({"System.Boolean":false})", "False"},
        {R"({"System.Boolean":1})", "fail"},
    };
    for (const Case& c : cases)
    {
        bool failed = false;
        Ref<Object> value = ReadElement(c.element, &failed);
        std::string text = failed ? "fail" : value == nullptr ? "none" : bcl::ObjectToString(value)->ToUtf8();
        EXPECT_EQ(text, c.expect) << c.element;
    }
    // A number element with the tag's kind, not the JSON number's form.
    EXPECT_EQ(ReadElement(R"({"int":5.0})")->GetClass(), managed::core::Int32());
    EXPECT_EQ(ReadElement(R"({"byte":"7"})")->GetClass(), managed::core::Byte());
}

TEST_F(MessageCodecTest, ReadsArraysAndTheMessageShape)
{
    Ref<Object> intsValue = ReadElement(R"({"int[]":[1, null, 3]})");
    auto* ints = managed::Cast<managed::Array<int32_t>>(intsValue.Get());
    ASSERT_NE(ints, nullptr);
    ASSERT_EQ(ints->get_Length(), 3);
    EXPECT_EQ((*ints)[0], 1);
    EXPECT_EQ((*ints)[1], 0);
    EXPECT_EQ((*ints)[2], 3);
    EXPECT_EQ(managed::Cast<managed::Array<int32_t>>(ReadElement(R"({"int[]":[]})").Get())->get_Length(), 0);
    bool failed = false;
    ReadElement(R"({"int[]":5})", &failed);
    EXPECT_TRUE(failed);
    ReadElement(R"({"byte[]":[1,-1]})", &failed);
    EXPECT_TRUE(failed);

    // A data object reads as an empty array; a missing data or command member drops the message.
    Ref<MessageTable> objectData = Read(R"({"cmd":"x","data":{"int":1}})");
    ASSERT_NE(objectData, nullptr);
    EXPECT_EQ(DataOf(objectData)->get_Length(), 0);
    EXPECT_EQ(Read(R"({"cmd":"x"})"), nullptr);
    EXPECT_EQ(Read(R"({"data":[]})"), nullptr);
    EXPECT_EQ(Read(R"([1,2])"), nullptr);
    EXPECT_EQ(Read("not json"), nullptr);
    // A numeric command reads as its text; other members are kept.
    Ref<MessageTable> numeric = Read(R"({"cmd":61,"data":[],"extra":{"a":[1,-2.5,"q\"\n",true,null]}})");
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->get_Item(String::New("cmd"))->ToString()->ToUtf8(), "61");
    EXPECT_EQ(numeric->get_Item(String::New("extra"))->ToString()->ToUtf8(), R"({"a":[1,-2.5,"q\"\n",true,null]})");
    // A zero byte ends the text.
    EXPECT_NE(Read(std::string(R"({"cmd":"x","data":[]})") + '\0' + "garbage"), nullptr);
    EXPECT_EQ(Read(std::string(R"({"cmd":"x",)") + '\0' + R"("data":[]})"), nullptr);
    // Hostile nesting fails before parsing.
    EXPECT_EQ(Read("{\"cmd\":\"x\",\"data\":[" + std::string(100000, '[') + "]}"), nullptr);
}

TEST_F(MessageCodecTest, RecordsTravelUnderRegisteredNamesOnly)
{
    const std::string element = R"({"CodecProbe":{"m_Id":7,"m_Big":9007199254740993,"m_Scale":0.5,)"
                                R"("m_Name":"n","m_Values":[1,2],"m_Unknown":1,"m_Id":8}})";
    bool failed = false;
    ReadElement(element, &failed);
    EXPECT_TRUE(failed) << "an unregistered name must not resolve";
    EXPECT_EQ(JsonCodec::ResolveWireType("CodecProbe"), nullptr) << "an unknown name is not remembered";

    JsonCodec::RegisterWireType(CodecProbe::Class());
    Ref<Object> value = ReadElement(element, &failed);
    ASSERT_FALSE(failed);
    auto* probe = managed::Cast<CodecProbe>(value.Get());
    EXPECT_EQ(probe->m_Id, 8) << "a later duplicate member wins";
    EXPECT_EQ(probe->m_Big, 9007199254740993);
    EXPECT_EQ(probe->m_Scale, 0.5f);
    EXPECT_EQ(probe->m_Name->ToUtf8(), "n");
    EXPECT_EQ((*probe->m_Values)[1], 2);

    // Arrays of records resolve by the name with "[]"; an empty array gives an empty array.
    Ref<Object> recordsValue = ReadElement(R"({"CodecProbe[]":[{"m_Id":1},null]})");
    auto* records = managed::Cast<managed::Array<CodecProbe>>(recordsValue.Get());
    ASSERT_EQ(records->get_Length(), 2);
    EXPECT_EQ((*records)[0]->m_Id, 1);
    EXPECT_EQ((*records)[1], nullptr);
    EXPECT_EQ(managed::Cast<System::Array>(ReadElement(R"({"CodecProbe[]":[]})").Get())->get_Length(), 0);
    ReadElement(R"({"CodecProbe":{"m_Id":2147483648}})", &failed);
    EXPECT_TRUE(failed);

    // Written under its full name in the mapper's form.
    EXPECT_EQ(JsonCodec::WriteMessage(Message("r", {Ref<Object>(reinterpret_cast<Object*>(probe))}).Borrow())->ToUtf8(),
              R"({"cmd":"r","data":[{"CodecProbe":{"m_Id":8,"m_Big":9007199254740993,"m_Scale":0.5,"m_Name":"n",)"
              R"("m_Values":[1,2]}}]})");
}

TEST_F(MessageCodecTest, BodiesAreBase64OfTheEncryptedText)
{
    // 16 bytes of plaintext take a whole block of padding: 32 bytes, 44 Base64 characters.
    auto plain = managed::Array<uint8_t>::New(16);
    Ref<String> sixteen = MessageCodec::Encrypt(plain, String::New(PeerTest::kTestKey).Borrow());
    EXPECT_EQ(sixteen->get_Length(), 44);
    Ref<managed::Array<uint8_t>> back = MessageCodec::Decrypt(sixteen, String::New(PeerTest::kTestKey).Borrow());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_Length(), 16);
    EXPECT_EQ(MessageCodec::Decrypt(String::Empty(), String::New(PeerTest::kTestKey).Borrow()), nullptr);
    EXPECT_EQ(MessageCodec::Decrypt(sixteen, String::New("another key 16 b").Borrow()), nullptr);

    // A message encodes to what the peer's own codec decrypts, and back.
    Ref<MessageTable> message = Message("gold", {managed::Box(int64_t(1500))});
    Ref<String> body = MessageCodec::Encode(message);
    ASSERT_NE(body, nullptr);
    std::optional<std::string> json = GameServerPeer::DecryptBody(body->ToUtf8(), PeerTest::kTestKey);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(*json, R"({"cmd":"gold","data":[{"long":1500}]})");
    std::string bodyText = body->ToUtf8();
    auto bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(bodyText.size()));
    std::copy(bodyText.begin(), bodyText.end(), bytes->Data());
    Ref<MessageTable> decoded = MessageCodec::Decode(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(managed::Unbox<int64_t>((*DataOf(decoded))[0]), 1500);

    // Broken bodies decode to nothing.
    const std::string broken[] = {"", "not base64!", GameServerPeer::EncryptBody(json.value(), "another key 16 b").value(),
                                  GameServerPeer::EncryptBody("not json", PeerTest::kTestKey).value(),
                                  "\xc3\xa9" + bodyText};
    for (const std::string& text : broken)
        EXPECT_EQ(MessageCodec::DecodeBody(reinterpret_cast<const uint8_t*>(text.data()), text.size()), nullptr)
            << text;
    // A value without a JSON form fails the encoding.
    EXPECT_EQ(MessageCodec::Encode(Message("x", {managed::Box(std::numeric_limits<double>::quiet_NaN())}).Borrow()), nullptr);
    EXPECT_EQ(MessageCodec::Encode(managed::New<MessageTable>().Borrow()), nullptr);
}

TEST_F(MessageCodecTest, TicketsAreEncryptedBlocksOfBothNumbers)
{
    Ref<String> tickets = MessageCodec::MakeTickets(1, 2, 0x7fffffff);
    std::string text = tickets->ToUtf8();
    ASSERT_EQ(text.size(), 2u * 25);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(text[size_t(i) * 25 + 24], ';');
        std::optional<std::string> block =
            GameServerPeer::DecryptBody(text.substr(size_t(i) * 25, 24), PeerTest::kTestKey);
        ASSERT_TRUE(block.has_value());
        const std::string expected = i == 0 ? std::string("\0\0\0\1\x7f\xff\xff\xff", 8) : std::string("\0\0\0\1\x80\0\0\0", 8);
        EXPECT_EQ(*block, expected);
    }
    EXPECT_EQ(MessageCodec::MakeTickets(1, 0, 2)->get_Length(), 0);
}

TEST_F(MessageCodecTest, AMissingOrWrongKeyStopsTheCodec)
{
    unsetenv("ORVEL_GAME_SERVER_KEY");
    EXPECT_FALSE(MessageCodec::LoadMessageKey());
    EXPECT_EQ(MessageCodec::Encode(Message("x", {}).Borrow()), nullptr);
    setenv("ORVEL_GAME_SERVER_KEY", "seventeen bytes!!", 1);
    EXPECT_FALSE(MessageCodec::LoadMessageKey());
    setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
    EXPECT_TRUE(MessageCodec::LoadMessageKey());
}
