// The application configuration: the server document over loopback HTTP (the rotating server list,
// the configured server with its fallback, gzip, the body cap) and the purchase journal and pending
// list files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <zlib.h>

#include "Tests/Game/Net/NetTestSupport.h"
#include "Tests/Support/LoopbackHttpPeer.h"
#include "Tests/Support/LoopbackListener.h"

using managed::Ref;
using System::String;

namespace
{
std::string GzipText(const std::string& text)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class AppConfigTest : public NetTest::NetClientTest
{
protected:
    void SetUp() override
    {
        NetTest::NetClientTest::SetUp();
        ServerList::Clear();
    }
    void TearDown() override
    {
        for (const char* name : {"ORVEL_GAME_SERVER_DOCUMENT_URL", "ORVEL_GAME_SERVER_DOCUMENT", "ORVEL_GAME_CHANNEL_ID",
                                 "ORVEL_GAME_SERVER_DOCUMENT_MAX_BYTES"})
            unsetenv(name);
        ServerList::Clear();
        NetTest::NetClientTest::TearDown();
    }
    // Serves this document (gzip when asked) at /servers.
    void Serve(const std::string& document, bool gzip = false)
    {
        m_Document = document;
        m_Gzip = gzip;
        if (m_Http == nullptr)
            m_Http = std::make_unique<LoopbackHttpPeer>([this](const HttpPeerRequest&) {
                HttpPeerResponse response;
                response.body = m_Gzip ? GzipText(m_Document) : m_Document;
                if (m_Gzip)
                    response.headers.push_back({"Content-Encoding", "GZip"});
                return response;
            });
        setenv("ORVEL_GAME_SERVER_DOCUMENT_URL", m_Http->URL("/servers").c_str(), 1);
    }
    static std::string Next()
    {
        Ref<String> host = ServerList::NextHost();
        return host->ToUtf8() + "/" + std::to_string(ServerList::NextPort());
    }
    static std::string Drain()
    {
        std::string servers;
        while (!ServerList::IsExhausted())
            servers += Next() + " ";
        return servers + Next();
    }
    Ref<AppConfig> Files() { return managed::New<AppConfig>(String::New(m_Container.string()).Borrow()); }

    std::string m_Document;
    bool m_Gzip = false;
    std::unique_ptr<LoopbackHttpPeer> m_Http;
};
} // namespace

TEST_F(AppConfigTest, TheServerListComesFromTheDocumentsHostLines)
{
    struct Case
    {
        std::string document;
        bool gzip;
        std::string servers;  // what the list hands out, then the used-up answer
    };
    const Case cases[] = {
        {"host 10.0.0.1:7000\nHOST 10.0.0.2 7001\nupdate http://u\n", false, "10.0.0.1/7000 10.0.0.2/7001 /0"},
        {"  Host example.org:80:extra  \r\nupdate http://u\r\n", true, "example.org/80 /0"},
        // The document must go on after its host lines; what was read stays.
        {"host 10.0.0.1:7000\nhost 10.0.0.2:7001", false, "10.0.0.1/7000 10.0.0.2/7001 /0"},
        // A malformed host line fails the fetch; the lines before it stay.
        {"host 10.0.0.1:7000\nhost 10.0.0.2:port\nupdate x\n", false, "10.0.0.1/7000 /0"},
        {"update x\n", false, "/0"},
    };
    for (const Case& item : cases)
    {
        Serve(item.document, item.gzip);
        AppConfig::FetchServerList();
        EXPECT_EQ(Drain(), item.servers) << item.document;
    }
    // An unreachable document leaves the list as it was.
    ServerList::Add(String::New("10.0.0.9").Borrow(), 9);
    LoopbackListener closed;
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/servers";
    closed.Close();
    setenv("ORVEL_GAME_SERVER_DOCUMENT_URL", deadUrl.c_str(), 1);
    AppConfig::FetchServerList();
    EXPECT_EQ(Next(), "10.0.0.9/9");
}

TEST_F(AppConfigTest, TheConfiguredServerTakesTheFirstMatchingChannelLineAndFallsBack)
{
    setenv("ORVEL_GAME_CHANNEL_ID", "store", 1);
    struct Case
    {
        std::string document;
        std::string config;
    };
    const Case cases[] = {
        {"host 10.0.0.1:7000\nupdate http://all\nupdate-other http://o\nupdate-store http://s1\nupdate-store http://s2\n",
         "10.0.0.1|7000|http://s1"},
        {"host 10.0.0.1 7000\nupdate http://all\n", "10.0.0.1|7000|http://all"},
        {"notes\nmore notes\n", "|0|"},
    };
    for (const Case& item : cases)
    {
        Serve(item.document);
        EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->ToString()->ToUtf8(), item.config) << item.document;
    }
    Serve("host only one line");
    EXPECT_THROW(AppConfig::get_Instance()->GetServerConfig(), managed::ManagedException);
    Serve("host 10.0.0.1:port\nupdate x\n");
    EXPECT_THROW(AppConfig::get_Instance()->GetServerConfig(), managed::ManagedException);

    // A document over the cap is refused like an unreachable one: the fallback document answers.
    setenv("ORVEL_GAME_SERVER_DOCUMENT", "host 10.0.0.5:5\\nupdate http://fallback", 1);
    setenv("ORVEL_GAME_SERVER_DOCUMENT_MAX_BYTES", "64", 1);
    Serve("host 10.0.0.1:7000\nupdate http://all\n" + std::string(100, '#') + "\n");
    EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->ToString()->ToUtf8(), "10.0.0.5|5|http://fallback");
    Serve("host 10.0.0.1:7000\nupdate http://all\n" + std::string(100000, '#') + "\n", true);
    EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->ToString()->ToUtf8(), "10.0.0.5|5|http://fallback")
        << "the cap holds after inflating too";
    LoopbackListener closed;
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/servers";
    closed.Close();
    setenv("ORVEL_GAME_SERVER_DOCUMENT_URL", deadUrl.c_str(), 1);
    EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->Host->ToUtf8(), "10.0.0.5") << "unreachable: the fallback";
    unsetenv("ORVEL_GAME_SERVER_DOCUMENT_URL");
    EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->Host->ToUtf8(), "10.0.0.5") << "no address: the setting";
}

TEST_F(AppConfigTest, ConnectsWithoutAServerTakeTheNextOfTheListAndStartOverAtTheEnd)
{
    LoopbackListener first;
    LoopbackListener second;
    ASSERT_NE(first.Port(), 0);
    ASSERT_NE(second.Port(), 0);
    Serve("host 127.0.0.1:" + std::to_string(first.Port()) + "\nhost 127.0.0.1 " + std::to_string(second.Port()) +
          "\nupdate http://u\n");
    for (int port : {first.Port(), second.Port(), first.Port()})
    {
        GameRequest::get_Instance()->Connect(String::Empty(), String::Empty(), 0);
        EXPECT_EQ(NextStatus(GameRequest::get_Instance()->CurrentQueue().Borrow()), kStatusConnected);
        EXPECT_EQ(GameRequest::get_Instance()->CurrentClient()->port, port);
    }
}

TEST_F(AppConfigTest, TheJournalKeepsSealedReceiptsUntilAcknowledged)
{
    Ref<AppConfig> files = Files();
    Ref<String> first = files->SavePurchase(42, String::New("receipt-1").Borrow());
    Ref<String> second = files->SavePurchase(42, String::New("receipt-2").Borrow());
    EXPECT_EQ(first->ToUtf8().substr(first->ToUtf8().size() - 2), "_1");
    EXPECT_EQ(second->ToUtf8().substr(second->ToUtf8().size() - 2), "_2");
    EXPECT_EQ(files->LoadPurchaseJournal()->get_Count(), 2);
    Ref<managed::Array<String>> ids = managed::Array<String>::New(1);
    (*ids)[0] = first;
    files->RemovePurchases(ids);
    Ref<System::Collections::Generic::List<PurchaseEntry>> left = Files()->LoadPurchaseJournal();
    ASSERT_EQ(left->get_Count(), 1);
    EXPECT_EQ(left->get_Item(0)->Id->ToUtf8(), second->ToUtf8());
    EXPECT_EQ(left->get_Item(0)->Value, 42);

    // An edited plain receipt changes nothing: the sealed copy wins.
    const std::filesystem::path journal = m_Container / "PurchaseJournal.xml";
    std::stringstream text;
    text << std::ifstream(journal).rdbuf();
    std::string edited = text.str();
    edited.replace(edited.find("<Receipt>receipt-2"), 18, "<Receipt>forged-00");
    std::ofstream(journal) << edited;
    EXPECT_EQ(Files()->LoadPurchaseJournal()->get_Item(0)->Receipt->ToUtf8(), "receipt-2");

    // An altered seal (cut short) empties the journal, and the damaged file is kept aside.
    edited.erase(edited.find("</Sealed>") - 4, 4);
    std::ofstream(journal) << edited;
    EXPECT_EQ(Files()->LoadPurchaseJournal()->get_Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_TRUE(std::filesystem::exists(m_Container / "PurchaseJournal.xml.damaged"));
}

TEST_F(AppConfigTest, AReceiptHoldingTheSealsSeparatorComesBackWhole)
{
    Ref<AppConfig> files = Files();
    for (const char* receipt : {"a|b", "|", "x||y|", ""})
    {
        SCOPED_TRACE(receipt);
        Ref<String> id = files->SavePurchase(7, String::New(receipt).Borrow());
        Ref<System::Collections::Generic::List<PurchaseEntry>> entries = Files()->LoadPurchaseJournal();
        Ref<PurchaseEntry> last = entries->get_Item(entries->get_Count() - 1);
        EXPECT_EQ(last->Receipt->ToUtf8(), receipt);
        EXPECT_EQ(last->Id->ToUtf8(), id->ToUtf8());
        EXPECT_EQ(last->Value, 7);
    }
}

TEST_F(AppConfigTest, AnUnsavedPurchaseGivesNoId)
{
    Ref<AppConfig> files = managed::New<AppConfig>(String::New((m_Container / "missing-folder").string()).Borrow());
    EXPECT_THROW(files->SavePurchase(1, String::New("r").Borrow()), managed::ManagedException);
}

TEST_F(AppConfigTest, RemovePendingRemovesEveryCopy)
{
    Ref<AppConfig> files = Files();
    Ref<System::Collections::Generic::List<String>> items = managed::New<System::Collections::Generic::List<String>>();
    for (const char* text : {"a", "b", "a", "a"})
        items->Add(String::New(text));
    files->SavePendingList(items);
    Ref<managed::Array<String>> remove = managed::Array<String>::New(1);
    (*remove)[0] = String::New("a");
    files->RemovePending(remove);
    Ref<System::Collections::Generic::List<String>> left = files->LoadPendingList();
    ASSERT_EQ(left->get_Count(), 1);
    EXPECT_EQ(left->get_Item(0)->ToUtf8(), "b");
    files->AddPending(String::New("b").Borrow());
    EXPECT_EQ(files->LoadPendingList()->get_Count(), 1) << "no second copy";

    std::ofstream(m_Container / "PendingList.xml") << "<PendingListDocument><Items>";
    EXPECT_EQ(files->LoadPendingList()->get_Count(), 0) << "a damaged list reads as empty";
}

TEST_F(AppConfigTest, TheServerConfigFileKeepsOneRecordInPlainXml)
{
    Ref<AppConfig> files = Files();
    EXPECT_EQ(files->LoadServerConfigFile(), nullptr) << "no file yet";

    Ref<ServerConfig> config = managed::New<ServerConfig>();
    config->Host = String::New("10.0.0.7");
    config->Port = 7007;
    config->UpdateUrl = String::New("http://update/é");
    files->SaveServerConfigFile(config);
    Ref<ServerConfig> read = Files()->LoadServerConfigFile();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToString()->ToUtf8(), "10.0.0.7|7007|http://update/é");
    std::stringstream text;
    text << std::ifstream(m_Container / "ServerConfig.xml").rdbuf();
    EXPECT_NE(text.str().find("<Host>10.0.0.7</Host>"), std::string::npos) << "not enciphered: " << text.str();

    config->UpdateUrl = nullptr;
    files->SaveServerConfigFile(config);
    EXPECT_EQ(files->LoadServerConfigFile()->UpdateUrl, nullptr) << "a null text reads back as null";

    // Damaged files give no record; the program goes on.
    for (const char* damaged : {"<ServerConfig><Port>seven</Port></ServerConfig>", "<Other/>", "<ServerConfig>"})
    {
        std::ofstream(m_Container / "ServerConfig.xml") << damaged;
        EXPECT_EQ(files->LoadServerConfigFile(), nullptr) << damaged;
    }
    std::ofstream(m_Container / "ServerConfig.xml")
        << "<!DOCTYPE x [<!ENTITY e \"10.0.0.9\">]><ServerConfig><Host>&e;</Host></ServerConfig>";
    Ref<ServerConfig> entity = files->LoadServerConfigFile();
    EXPECT_TRUE(entity == nullptr || entity->Host->ToUtf8() != "10.0.0.9") << "entities are never expanded";
    EXPECT_THROW(files->SaveServerConfigFile(nullptr), managed::ManagedException);
    Ref<AppConfig> unwritable = managed::New<AppConfig>(String::New((m_Container / "missing-folder").string()).Borrow());
    EXPECT_THROW(unwritable->SaveServerConfigFile(config), managed::ManagedException);
}
