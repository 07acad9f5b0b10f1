// The rotating server list and the connects that take their server from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tests/Game/Net/NetTestSupport.h"
#include "Tests/Support/LoopbackListener.h"

using managed::Ref;
using System::String;

namespace
{
class ServerListTest : public NetTest::NetClientTest
{
protected:
    void SetUp() override
    {
        NetTest::NetClientTest::SetUp();
        ServerList::Clear();
    }
    void TearDown() override
    {
        unsetenv("ORVEL_GAME_SERVER_LIST");
        ServerList::Clear();
        NetTest::NetClientTest::TearDown();
    }
    static std::string Next()
    {
        Ref<String> host = ServerList::NextHost();
        return host->ToUtf8() + "/" + std::to_string(ServerList::NextPort());
    }
};
} // namespace

TEST_F(ServerListTest, EntriesAreReadInOrderAndHandedOutOnce)
{
    EXPECT_TRUE(ServerList::IsExhausted()) << "before the first fetch";
    struct Case
    {
        const char* setting;
        std::string servers;  // what the list hands out, then the used-up answer
    };
    const Case cases[] = {
        {"10.0.0.1:7000, 10.0.0.2 7001,example.org:80:extra", "10.0.0.1/7000 10.0.0.2/7001 example.org/80 /0"},
        {" 10.0.0.1 7000 ", "10.0.0.1/7000 /0"},
        // A malformed entry fails the fetch; what was read before it stays.
        {"10.0.0.1:7000, 10.0.0.2", "10.0.0.1/7000 /0"},
        {"10.0.0.1:7000, 10.0.0.2:port", "10.0.0.1/7000 /0"},
        {"10.0.0.1:99999999999", "/0"},
    };
    for (const Case& c : cases)
    {
        setenv("ORVEL_GAME_SERVER_LIST", c.setting, 1);
        AppConfig::FetchServerList();
        std::string servers;
        while (!ServerList::IsExhausted())
            servers += Next() + " ";
        servers += Next();
        EXPECT_EQ(servers, c.servers) << c.setting;
    }
    // Without the setting the fetch fails and leaves the list as it was.
    unsetenv("ORVEL_GAME_SERVER_LIST");
    ServerList::Add(String::New("10.0.0.9").Borrow(), 9);
    AppConfig::FetchServerList();
    EXPECT_EQ(Next(), "10.0.0.9/9");
}

TEST_F(ServerListTest, ConnectsWithoutAServerTakeTheNextOfTheListAndStartOverAtTheEnd)
{
    LoopbackListener first;
    LoopbackListener second;
    ASSERT_NE(first.Port(), 0);
    ASSERT_NE(second.Port(), 0);
    const std::string setting =
        "127.0.0.1:" + std::to_string(first.Port()) + ", 127.0.0.1 " + std::to_string(second.Port());
    setenv("ORVEL_GAME_SERVER_LIST", setting.c_str(), 1);
    for (int port : {first.Port(), second.Port(), first.Port()})
    {
        GameRequest::get_Instance()->Connect(String::Empty(), String::Empty(), 0);
        EXPECT_EQ(NextStatus(GameRequest::get_Instance()->CurrentQueue().Borrow()), kStatusConnected);
        EXPECT_EQ(GameRequest::get_Instance()->CurrentClient()->port, port);
    }
    // A host or a port given by the caller goes to the client unchanged.
    GameRequest::get_Instance()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), second.Port());
    EXPECT_EQ(NextStatus(GameRequest::get_Instance()->CurrentQueue().Borrow()), kStatusConnected);
    EXPECT_EQ(ServerList::NextPort(), second.Port()) << "the list did not move";
}
