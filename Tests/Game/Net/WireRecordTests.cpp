// The wire records travel whole: each, with every member set, goes from the client to the peer's
// frame log under its member names and reads back into an equal record.
#include <gtest/gtest.h>

#include <string>

#include "Game/Net/JsonCodec.h"
#include "Game/Net/ProtocolTexts.h"
#include "Game/Net/WireRecords.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using System::String;

namespace
{
// Every wire record with all members set, members in declaration order as the mapper writes them.
const char* const kWireRecordElements[] = {
    R"({"PlayerData":{"id":7,"gold":9000000000,"extra":1,"name":"Ann","progress":2,"progressTarget":3,"currency2":4,)"
    R"("level":5,"tier":6,"accountName":"ann1","avatarId":8,"profileChoice":9}})",
    R"({"SeatData":{"seat":2,"gunId":3,"value2":4}})",
    R"({"SettingEntry":{"id":1,"kind":2,"value1":3,"value2":4}})",
    R"({"BulletData":{"id":1,"angle":0.25,"value":-1}})",
    R"({"FishHit":{"fishId":1,"fishKind":13,"kind":2,"multiplier":30,"dropCode":5}})",
    R"({"ListEntry":{"key1":1,"key2":2,"value":3}})",
    R"({"CatalogueRecord":{"id":1,"cost":2,"factor":0.5,"stock":4}})",
    R"({"ExchangeEntry":{"itemId":1,"text":"t","count":2,"status":3}})",
    R"({"MailRecord":{"state":1,"id":2,"extra":-3,"info":"i","title":"t","body":"b","subtitle":"s",)"
    R"("attachments":[[14,2],[15,1]]}})",
    R"({"RankRow":{"userId":1,"name":"n","icon":"i","value":2,"kind":3,"amount":4}})",
    R"({"ShopTabRecord":{"id":1,"name":"n","order":2,"kindText":"1,2"}})",
    R"({"ProductRecord":{"id":1,"name":"n","description":"d","valueA":2,"price":3,"flag":1,"valueC":4,)"
    R"("kindText":"1,a,b","number":5,"storeProductId":"p","rewards":[{"name":"gold","count":5,"itemId":9}]}})",
    R"({"PurchaseRecord":{"userId":7,"receipt":"r","id":"1702800000-3"}})",
};

std::string WireRecordMessage(const std::string& element)
{
    return std::string(R"({"cmd":")") + ProtocolTexts::kRequestRecord + R"(","data":[)" + element + "]}";
}

// The data member of the first logged frame of the record request that holds the record's type.
std::string LoggedData(const std::string& log, const std::string& element)
{
    const std::string type = element.substr(0, element.find(':') + 1);  // {"Type":
    const size_t at = log.find(R"("data":[)" + type);
    if (at == std::string::npos)
        return "";
    const size_t start = at + 7;
    const size_t end = log.find(R"(],"json")", start);
    return end == std::string::npos ? "" : log.substr(start + 1, end - start - 1);
}

using WireRecordTest = NetTest::NetClientTest;
} // namespace

TEST_F(WireRecordTest, EveryRecordGoesToThePeerAndBackUnchanged)
{
    std::string script;
    for (size_t i = 0; i < std::size(kWireRecordElements); ++i)
        script += std::string("expect ") + ProtocolTexts::kRequestRecord + " ...\n";
    GameServerPeer::PeerSettings settings = PeerTest::MakeScripted(script);
    settings.logPath = "-";
    PeerTest::RunningPeer peer(std::move(settings));
    GameRequest::get_Instance()->Connect(String::New("").Borrow(), String::New("127.0.0.1").Borrow(), peer.MainPort());
    Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
    ASSERT_EQ(NextStatus(queue), kStatusConnected);
    Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
    for (const char* element : kWireRecordElements)
    {
        Ref<String> json = String::New(WireRecordMessage(element));
        Ref<MessageTable> message = JsonCodec::ReadMessage(json);
        Ref<DataArray> data = managed::Cast<DataArray>(message->get_Item(String::New(ProtocolTexts::kDataKey).Borrow()));
        Ref<String> command = String::New(ProtocolTexts::kRequestRecord);
        NetTest::Advance(NetClient::SendRepeatWindowMs + 1);  // past the repeat check
        ASSERT_TRUE(client->Send(command, data)) << element;
    }
    ASSERT_EQ(peer.Wait(), 0) << peer.Report();
    const std::string log = peer.Status();
    for (const char* element : kWireRecordElements)
    {
        SCOPED_TRACE(element);
        // The peer logs the record under its type name with every member as written.
        const std::string logged = LoggedData(log, element);
        EXPECT_EQ(logged, element) << log;
        // What the peer logged reads back into a record that writes the same text.
        Ref<String> json = String::New(WireRecordMessage(logged));
        Ref<MessageTable> back = JsonCodec::ReadMessage(json);
        Ref<String> written = JsonCodec::WriteMessage(back);
        EXPECT_EQ(written->ToUtf8(), WireRecordMessage(element));
    }
}

TEST(WireRecordNames, EveryRecordResolvesUnderItsProtocolName)
{
    for (const char* name : {ProtocolTexts::kTypePlayerData, ProtocolTexts::kTypeSeatData, ProtocolTexts::kTypeSettingEntry,
                             ProtocolTexts::kTypeBulletData, ProtocolTexts::kTypeFishHit, ProtocolTexts::kTypeListEntry,
                             ProtocolTexts::kTypeCatalogueRecord, ProtocolTexts::kTypeExchangeEntry,
                             ProtocolTexts::kTypeMailRecord, ProtocolTexts::kTypeRankRow, ProtocolTexts::kTypeShopTabRecord,
                             ProtocolTexts::kTypeProductRecord, ProtocolTexts::kTypePurchaseRecord,
                             ProtocolTexts::kTypeFishHitArray, ProtocolTexts::kTypeProductRecordArray})
    {
        const managed::ClassRecord* klass = JsonCodec::ResolveWireType(name);
        ASSERT_NE(klass, nullptr) << name;
        EXPECT_EQ(managed::GetTypeName(&klass->byValue), name);
    }
}
