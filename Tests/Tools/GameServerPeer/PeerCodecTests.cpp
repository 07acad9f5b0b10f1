#include <gtest/gtest.h>

#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/GameServerPeer/PeerCodec.h"

using namespace GameServerPeer;

TEST(PeerCodec, FrameHeaderCountsItselfBigEndian)
{
    const std::string body(44, 'A');
    const std::string frame = MakeFrame(body);
    ASSERT_EQ(frame.size(), 48u);
    EXPECT_EQ(frame.substr(0, 4), std::string("\x00\x00\x00\x30", 4));
    EXPECT_EQ(frame.substr(4), body);
    EXPECT_EQ(FrameHeader(-1), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(FrameHeader(0x01020304), std::string("\x01\x02\x03\x04", 4));
}

TEST(PeerCodec, WholeBlockPlaintextGetsAFullPaddingBlock)
{
    const std::string plain(16, 'x');
    const std::optional<std::string> cipher = EncryptAesEcb(plain, PeerTest::kTestKey);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 32u);
    const std::optional<std::string> body = EncryptBody(plain, PeerTest::kTestKey);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), 44u);
    EXPECT_EQ(DecryptBody(*body, PeerTest::kTestKey), plain);

    // Every key size round-trips; a 15-byte plaintext fits one block.
    for (const std::string& key : {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k')})
    {
        const std::optional<std::string> short15 = EncryptAesEcb(std::string(15, 'y'), key);
        ASSERT_TRUE(short15);
        EXPECT_EQ(short15->size(), 16u);
        EXPECT_EQ(DecryptAesEcb(*short15, key), std::string(15, 'y'));
    }
    EXPECT_FALSE(EncryptAesEcb(plain, "short key"));
}

TEST(PeerCodec, DecryptionFailsOnAnotherKeyOrBrokenCiphertext)
{
    const std::string body = EncryptBody(R"({"cmd":"gold","data":[{"long":5}]})", PeerTest::kTestKey).value();
    EXPECT_FALSE(DecryptBody(body, "fedcba9876543210"));
    EXPECT_FALSE(DecryptBody("", PeerTest::kTestKey));
    const std::string cipher = DecodeBase64(body).value();
    EXPECT_FALSE(DecryptAesEcb(cipher.substr(0, cipher.size() - 1), PeerTest::kTestKey)); // not whole blocks
}

TEST(PeerCodec, Base64FollowsTheClientLibraryRules)
{
    EXPECT_EQ(EncodeBase64(""), "");
    EXPECT_EQ(EncodeBase64("f"), "Zg==");
    EXPECT_EQ(EncodeBase64("fo"), "Zm8=");
    EXPECT_EQ(EncodeBase64("foo"), "Zm9v");
    EXPECT_EQ(EncodeBase64("\xFB\xFF"), "+/8=");

    struct Case
    {
        std::string text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"Zm9vYmFy", "foobar"},
        {" Zm9v\r\nYg==\t", "foob"}, // white space is skipped
        {"Zm8=", "fo"},
        {"", ""},
        {"Zm9", std::nullopt},         // not whole groups
        {"Zg=a", std::nullopt},        // "=" inside
        {"Z===", std::nullopt},        // three pad characters
        {"Zm9v!A==", std::nullopt},    // outside the alphabet
        {"Zm9v\xC3\xA9", std::nullopt}, // bytes above 127
        {"Zm-v", std::nullopt},        // the URL alphabet is not the standard one
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
}

TEST(PeerCodec, MessageKeyMustBeUtf8OfAnAesKeySize)
{
    EXPECT_EQ(CheckMessageKey(std::string(16, 'a')), "");
    EXPECT_EQ(CheckMessageKey(std::string(24, 'a')), "");
    EXPECT_EQ(CheckMessageKey(std::string(32, 'a')), "");
    EXPECT_EQ(CheckMessageKey("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "abcdefgh"), ""); // 16 bytes, 12 characters
    for (const std::string& key : {std::string(), std::string(15, 'a'), std::string(17, 'a'), std::string(33, 'a'),
                                  std::string("\xFF") + std::string(15, 'a')})
    {
        const std::string problem = CheckMessageKey(key);
        EXPECT_NE(problem, "");
        if (!key.empty())
        {
            EXPECT_EQ(problem.find(key), std::string::npos) << "the key must never be shown";
        }
    }
}

TEST(PeerCodec, AssemblerChecksEveryLengthBeforeWaitingForIt)
{
    struct Case
    {
        std::string header;
        FrameAssembler::Result result;
    };
    const Case cases[] = {
        {FrameHeader(0), FrameAssembler::Result::kBroken},
        {FrameHeader(3), FrameAssembler::Result::kBroken},
        {FrameHeader(-5), FrameAssembler::Result::kBroken},
        {FrameHeader(1025), FrameAssembler::Result::kBroken}, // over the maximum of 1024
        {FrameHeader(1024), FrameAssembler::Result::kNeedMore},
        {FrameHeader(4), FrameAssembler::Result::kFrame}, // an empty body
    };
    for (const Case& c : cases)
    {
        FrameAssembler assembler(1024);
        assembler.Append(c.header.data(), c.header.size());
        int64_t length = 0;
        std::string body = "left over";
        EXPECT_EQ(assembler.Next(length, body), c.result);
        if (c.result == FrameAssembler::Result::kFrame)
        {
            EXPECT_EQ(body, "");
        }
    }
}

TEST(PeerCodec, AssemblerTakesSeveralFramesAndKeepsAPartialOne)
{
    const std::string stream = MakeFrame("one") + MakeFrame("two") + MakeFrame("three");
    FrameAssembler assembler(kDefaultMaxFrameLength);
    assembler.Append(stream.data(), 16); // two frames of 7 bytes, then 2 bytes of the third
    int64_t length = 0;
    std::string body;
    ASSERT_EQ(assembler.Next(length, body), FrameAssembler::Result::kFrame);
    EXPECT_EQ(body, "one");
    EXPECT_EQ(length, 7);
    ASSERT_EQ(assembler.Next(length, body), FrameAssembler::Result::kFrame);
    EXPECT_EQ(body, "two");
    EXPECT_EQ(assembler.Next(length, body), FrameAssembler::Result::kNeedMore);
    EXPECT_EQ(assembler.Buffered(), 2u);
    assembler.Append(stream.data() + 16, stream.size() - 16);
    ASSERT_EQ(assembler.Next(length, body), FrameAssembler::Result::kFrame);
    EXPECT_EQ(body, "three");
    EXPECT_EQ(assembler.Buffered(), 0u);
}

TEST(PeerCodec, MessageJsonWritesCommandThenDataAndReadsBack)
{
    rapidjson::Document data;
    data.Parse(R"([{"string":"a \"quoted\" text"},{"byte":-1}])");
    const std::string json = WriteMessageJson("chat", data);
    EXPECT_EQ(json, R"({"cmd":"chat","data":[{"string":"a \"quoted\" text"},{"byte":-1}]})");

    ReceivedMessage message;
    ASSERT_EQ(ReadMessageJson(json, message), "");
    EXPECT_EQ(message.command, "chat");
    EXPECT_TRUE(message.data == data);

    struct Case
    {
        const char* json;
        const char* command; // null: the text is not a message
        size_t elements;
    };
    const Case cases[] = {
        {R"({"cmd":61,"data":[]})", "61", 0},
        {R"({"cmd":"x","data":{"int":1}})", "x", 0}, // data that is not an array reads as empty
        {R"({"data":[],"cmd":"y"})", "y", 0},
        {R"({"cmd":"x"})", nullptr, 0},
        {R"({"data":[]})", nullptr, 0},
        {R"({"cmd":null,"data":[]})", nullptr, 0},
        {R"([1,2])", nullptr, 0},
        {R"({"cmd":"x","data":[)", nullptr, 0},
        {R"({"cmd":"x","data":[{"s":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}]})", "x", 1},
    };
    std::string deep = R"({"cmd":"x","data":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ReceivedMessage refused;
    EXPECT_NE(ReadMessageJson(deep, refused), "") << "deep nesting is refused before anything recurses";
    for (const Case& c : cases)
    {
        ReceivedMessage read;
        const std::string problem = ReadMessageJson(c.json, read);
        if (c.command == nullptr)
        {
            EXPECT_NE(problem, "") << c.json;
        }
        else
        {
            EXPECT_EQ(problem, "") << c.json;
            EXPECT_EQ(read.command, c.command);
            EXPECT_EQ(read.data.Size(), c.elements);
        }
    }
}
