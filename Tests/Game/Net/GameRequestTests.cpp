// The request API through the loopback peer: each request's command and typed elements, the
// optional elements, the digests, the repeat check, and no sending without a client.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Game/Net/TextHash.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using NetTest::Advance;
using System::String;

namespace
{
Ref<String> RequestText(const char* text)
{
    return text == nullptr ? Ref<String>() : String::New(text);
}

std::string Digest(const char* text)
{
    return TextHash::ToHexDigest(RequestText(text).Borrow())->ToUtf8();
}

class GameRequestTest : public NetTest::NetClientTest
{
protected:
    static GameRequest* Requests() { return GameRequest::get_Instance(); }
    // Connects to the peer and waits for the connection.
    void ConnectTo(PeerTest::RunningPeer& peer)
    {
        ASSERT_EQ(peer.StartError(), "");
        Requests()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), peer.MainPort());
        Ref<MessageQueue> queue = Requests()->CurrentQueue();
        ASSERT_EQ(NextStatus(queue), kStatusConnected);
    }
};

struct RequestCase
{
    std::function<bool(GameRequest*)> send;
    std::string expected;  // the peer's expectation line
};

std::vector<RequestCase> RequestCases()
{
    Ref<BulletData> bullet = managed::New<BulletData>();
    bullet->id = 9;
    bullet->value = -1;
    Ref<managed::Array<int32_t>> items = managed::Array<int32_t>::New(2);
    (*items)[0] = 4;
    (*items)[1] = 5;
    return {
        {[](GameRequest* r) { return r->SendEnterRoom(3, 263); }, "expect enterRoom byte:3 byte:7"},
        {[bullet](GameRequest* r) { return r->SendFire(11, 2, 100, 5, bullet, 0); },
         "expect fire int:11 byte:2 int:100 byte:5 BulletData:{\"id\":9,\"angle\":0,\"value\":-1} int:0"},
        {[](GameRequest* r) { return r->SendGunUpgrade(4, -1); }, "expect gunUpgrade byte:4 byte:-1"},
        {[](GameRequest* r) { return r->SendAim(11, 2, 77, 1); }, "expect aim int:11 int:2 int:77 int:1"},
        {[](GameRequest* r) { return r->SendResultAck(RequestText("ok").Borrow(), 10); }, "expect resultAck string:\"ok\" int:10"},
        {[](GameRequest* r) { return r->SendRelogin(RequestText("device").Borrow(), nullptr); }, "expect relogin string:\"device\""},
        {[](GameRequest* r) { return r->SendRelogin(RequestText("device").Borrow(), RequestText("").Borrow()); },
         "expect relogin string:\"device\" string:\"\""},
        {[](GameRequest* r) { return r->SendAccountLogin(RequestText("ann").Borrow(), RequestText("secret").Borrow()); },
         "expect accountLogin string:\"ann\" string:\"" + Digest("secret") + "\""},
        {[](GameRequest* r) { return r->SendBankTransfer(5000000000LL, RequestText("check").Borrow()); },
         "expect bankTransfer long:5000000000 string:\"" + Digest("check") + "\""},
        {[](GameRequest* r) { return r->SendPurchase(1, 2, 3, 4, RequestText("").Borrow()); }, "expect purchase int:1 int:2 int:3 int:4"},
        {[](GameRequest* r) { return r->SendPurchase(1, 2, 3, 4, RequestText("x").Borrow()); },
         "expect purchase int:1 int:2 int:3 int:4 string:\"x\""},
        {[](GameRequest* r) { return r->SendPairedListEntry(3, 8, RequestText("t").Borrow(), RequestText("p").Borrow()); },
         "expect exchangeEntry byte:3 int:8"},
        {[](GameRequest* r) { return r->SendPairedListEntry(2, 8, RequestText("t").Borrow(), RequestText("p").Borrow()); },
         "expect exchangeEntry byte:2 int:8 string:\"t\" string:\"" + Digest("p") + "\""},
        {[](GameRequest* r) { return r->SendPairedListEntry(2, 8, RequestText("t").Borrow(), RequestText("").Borrow()); },
         "expect exchangeEntry byte:2 int:8 string:\"t\" string:\"\""},
        {[](GameRequest* r) { return r->SendPairedListEntry(1, 8, RequestText("t").Borrow(), RequestText("p").Borrow()); },
         "expect exchangeEntry ..."},
        {[items](GameRequest* r) { return r->SendItemsToPlayer(6, items, items); },
         "expect itemsToPlayer int:6 int[]:[4,5] int[]:[4,5]"},
        {[](GameRequest* r) { return r->SendBankTransferThousands(7); }, "expect bankTransferThousands long:7"},
        {[](GameRequest* r) { return r->SendSceneLoaded(11, 2); }, "expect sceneLoaded int:11 int:2"},
        {[](GameRequest* r) { return r->SendClaimBonus(); }, "expect claimBonus"},
        {[](GameRequest* r) { return r->SendShopTabQuery(1, 2, 3, 1); }, "expect shopTab int:1 int:2 int:3 int:1"},
    };
}
} // namespace

TEST_F(GameRequestTest, EachRequestSendsItsCommandWithTypedElements)
{
    const std::vector<RequestCase> cases = RequestCases();
    std::string script;
    for (const RequestCase& item : cases)
        script += item.expected + "\n";
    GameServerPeer::PeerSettings settings = PeerTest::MakeScripted(script);
    settings.logPath = "-";
    PeerTest::RunningPeer peer(std::move(settings));
    ConnectTo(peer);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        Advance(501);  // past the repeat check of the one before
        EXPECT_TRUE(cases[i].send(Requests())) << cases[i].expected;
    }
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    // A request of another kind than 2 or 3 has no data array, which the wire writes empty.
    EXPECT_NE(peer.Status().find("\"command\":\"exchangeEntry\",\"data\":[],"), std::string::npos) << peer.Status();
}

TEST_F(GameRequestTest, WithoutAClientNothingIsSentOrDigested)
{
    EXPECT_FALSE(Requests()->SendBankQuery());
    EXPECT_FALSE(Requests()->SendClaimBonus());
    // No digest is made without a client, so a null password raises nothing.
    EXPECT_FALSE(Requests()->SendAccountLogin(RequestText("ann").Borrow(), nullptr));
    managed::Ref<InboundMessage> message;
    EXPECT_FALSE(Requests()->TryDequeueMessage(message));
}

TEST_F(GameRequestTest, ARepeatWithinHalfASecondIsRefusedExceptForInRoomRequests)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect bankQuery\nexpect fire ...\nexpect fire ...\nexpect-none 200\n"));
    ConnectTo(peer);
    Advance(501);
    EXPECT_TRUE(Requests()->SendBankQuery());
    Advance(100);
    EXPECT_FALSE(Requests()->SendBankQuery()) << "the same command 100 ms later";
    Ref<BulletData> bullet = managed::New<BulletData>();
    EXPECT_TRUE(Requests()->SendFire(1, 0, 10, 0, bullet, 0));
    EXPECT_TRUE(Requests()->SendFire(1, 0, 10, 0, bullet, 0)) << "firing is exempt";
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

// The lobby loads the mailbox on every visit; a person who taps the mail button 100 ms later still gets theirs
// sent, while their own second tap is their repeat.
TEST_F(GameRequestTest, APersonsRequestIsNeverRefusedAsTheRepeatOfTheGamesOwnLoad)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect mailList\nexpect mailList\nexpect mailList\nexpect-none 200\n"));
    ConnectTo(peer);
    Advance(501);
    {
        GameRequest::AutomaticScope lobbyLoads;
        EXPECT_TRUE(Requests()->SendMailListLoad());
        Advance(50);
        EXPECT_TRUE(Requests()->SendMailListLoad()) << "the game's own loads are not debounced";
    }
    Advance(100);
    EXPECT_TRUE(Requests()->SendMailListLoad()) << "the person's tap right after the lobby's load";
    Advance(100);
    EXPECT_FALSE(Requests()->SendMailListLoad()) << "the person's own repeat";
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST(TextHash, DigestsTheUtf8BytesAsLowerCaseHex)
{
    struct Case
    {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},  // é: its two UTF-8 bytes, not one 16-bit unit
    };
    for (const Case& item : cases)
        EXPECT_EQ(Digest(item.text), item.digest) << item.text;
    EXPECT_THROW(TextHash::ToHexDigest(nullptr), managed::ManagedException);
}
