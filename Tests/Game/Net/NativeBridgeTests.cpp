// The native bridges: host resolution, the keychain device identity and the platform actions.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Game/Net/CHKeychain.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/NetClient.h"
#include "Platform/Bcl/Net/Sockets.h"
#include "Platform/Host/KeyedArchive.h"
#include "Platform/Host/Keychain.h"
#include "Tests/Game/Net/NetTestSupport.h"

using managed::Ref;
using System::String;

namespace
{
class NativeBridgeTest : public NetTest::NetClientTest
{
};

std::string Resolve(const char* host)
{
    Ref<String> answer = NativeBridge::GetIPv6Address(String::New(host).Borrow(), String::New("4000").Borrow());
    return answer == nullptr ? "none" : answer->ToUtf8();
}
} // namespace

TEST_F(NativeBridgeTest, ResolvesAddressLiteralsWithTheirFamily)
{
    // The resolver logs one line an answer through the runtime's log (standard error without a hook).
    testing::internal::CaptureStderr();
    EXPECT_EQ(Resolve("127.0.0.1"), "127.0.0.1&&ipv4");
    EXPECT_EQ(Resolve("::1"), "::1&&ipv6");
    EXPECT_EQ(Resolve(""), "none");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("getaddrinfo OK: 127.0.0.1 resolves to 127.0.0.1\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("getaddrinfo OK: ::1 resolves to ::1\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("getaddrinfo error: "), std::string::npos) << printed;
    EXPECT_EQ(NativeBridge::GetIPv6Address(nullptr, String::New("80").Borrow()), nullptr);

    // The client uses an IPv6 answer only.
    Ref<String> address;
    int32_t family = 0;
    testing::internal::CaptureStdout();
    NetClient::ResolveHost(String::New("::1").Borrow(), String::New("80").Borrow(), address, family);
    EXPECT_EQ(address->ToUtf8(), "::1");
    EXPECT_EQ(family, static_cast<int32_t>(System::Net::Sockets::AddressFamily::InterNetworkV6));
    NetClient::ResolveHost(String::New("127.0.0.1").Borrow(), String::New("80").Borrow(), address, family);
    EXPECT_EQ(address->ToUtf8(), "127.0.0.1");
    EXPECT_EQ(family, static_cast<int32_t>(System::Net::Sockets::AddressFamily::InterNetwork));
    testing::internal::GetCapturedStdout();
}

TEST_F(NativeBridgeTest, TheDeviceIdentitySurvivesARestart)
{
    Ref<String> first = NativeBridge::GetKeychainDeviceId();
    ASSERT_NE(first, nullptr);
    const std::string identity = first->ToUtf8();
    ASSERT_EQ(identity.size(), 36u);
    for (size_t i = 0; i < identity.size(); ++i)
    {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(identity[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(identity[i])) &&
                        !std::islower(static_cast<unsigned char>(identity[i])))
                << identity;
    }
    EXPECT_EQ(NativeBridge::GetKeychainDeviceId()->ToUtf8(), identity);
    // A restart: a fresh store over the same file gives the same identity.
    host::Keychain restarted(host::Keychain::PathInContainer(m_Container.string()));
    std::string stored;
    ASSERT_TRUE(restarted.Copy(CHKeychain::kTokenService, CHKeychain::kTokenService, stored));
    std::string unarchived;
    EXPECT_TRUE(host::UnarchiveText(stored, unarchived)) << "kept in the archive form";
    EXPECT_EQ(unarchived, identity);
    // An identity an earlier installation kept as plain text is still the identity, and it is
    // moved to the archive form.
    const std::string earlier = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    ASSERT_TRUE(restarted.Delete(CHKeychain::kTokenService, CHKeychain::kTokenService));
    ASSERT_TRUE(restarted.Add(CHKeychain::kTokenService, CHKeychain::kTokenService, earlier));
    EXPECT_EQ(NativeBridge::GetKeychainDeviceId()->ToUtf8(), earlier);
    ASSERT_TRUE(restarted.Copy(CHKeychain::kTokenService, CHKeychain::kTokenService, stored));
    EXPECT_TRUE(host::UnarchiveText(stored, unarchived) && unarchived == earlier);
    EXPECT_EQ(NativeBridge::GetKeychainDeviceId()->ToUtf8(), earlier);
    // A damaged archive counts as a missing item: a new identity is made.
    ASSERT_TRUE(restarted.Delete(CHKeychain::kTokenService, CHKeychain::kTokenService));
    ASSERT_TRUE(restarted.Add(CHKeychain::kTokenService, CHKeychain::kTokenService, stored.substr(0, 40)));
    EXPECT_NE(NativeBridge::GetKeychainDeviceId()->ToUtf8(), earlier);
    // Without the item a new identity is made.
    CHKeychain::Delete(CHKeychain::kTokenService);
    EXPECT_NE(NativeBridge::GetKeychainDeviceId()->ToUtf8(), identity);

    NativeBridge::PlatformStub1(String::New("x").Borrow());
    NativeBridge::PlatformStub2(nullptr);
}

TEST_F(NativeBridgeTest, DeploymentSettingsComeFromTheEnvironmentOrTheSettingsFile)
{
    std::filesystem::create_directories(m_Container / "Library/Preferences");
    std::ofstream(m_Container / "Library/Preferences/game-client.settings")
        << "# settings\nserver-document=x\nserver-document=host 10.0.0.1:7001\\nupdate http://127.0.0.1/u\n";
    Ref<ServerConfig> config = AppConfig::get_Instance()->GetServerConfig();
    EXPECT_EQ(config->Host->ToUtf8(), "10.0.0.1");
    EXPECT_EQ(config->Port, 7001);
    EXPECT_EQ(config->ToString()->ToUtf8(), "10.0.0.1|7001|http://127.0.0.1/u");
    setenv("ORVEL_GAME_SERVER_DOCUMENT", "host 127.0.0.2:1\nupdate x", 1);
    EXPECT_EQ(AppConfig::get_Instance()->GetServerConfig()->Host->ToUtf8(), "127.0.0.2");
    setenv("ORVEL_GAME_SERVER_DOCUMENT", "host 127.0.0.2:port\nupdate x", 1);
    EXPECT_THROW(AppConfig::get_Instance()->GetServerConfig(), managed::ManagedException);
    unsetenv("ORVEL_GAME_SERVER_DOCUMENT");
    EXPECT_EQ(NativeBridge::GetDeploymentSetting(String::New("no such setting").Borrow()), nullptr);
}

TEST_F(NativeBridgeTest, AClientWithoutAPortTakesTheConfiguredServer)
{
    PeerTest::RunningPeer peer(PeerTest::MakeSettings());
    // A caller's host without a port: the client takes the configured server, the document's first line.
    const std::string document = "host 127.0.0.1:" + std::to_string(peer.MainPort());
    setenv("ORVEL_GAME_SERVER_DOCUMENT", (document + "\nupdate x").c_str(), 1);
    GameRequest::get_Instance()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), 0);
    EXPECT_EQ(NextStatus(GameRequest::get_Instance()->CurrentQueue().Borrow()), kStatusConnected);
    unsetenv("ORVEL_GAME_SERVER_DOCUMENT");
}
