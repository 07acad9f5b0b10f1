// The hardware statistics report: form escaping and order, the cleaned version text, the digest, when a
// report is sent at all, and the request a loopback peer receives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostURLConnection.h"
#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Platform/ComputeMD5.h"
#include "Runtime/Platform/HardwareStatistics/HardwareStatistics.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/YesNoPreferences.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
class Environment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(); }
    void TearDown() override { StopEngineForTests(); }
};
[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new Environment);

const char kSalt[] = "0123456789abcdefghijklmnopqr"; // 28 characters

TEST(HardwareStatisticsForm, EscapesEveryValueAndKeepsWellFormedOnes)
{
    struct Case
    {
        std::string in, out;
    };
    const Case cases[] = {
        {"PowerVR SGX/543", "PowerVR+SGX%2f543"},
        {"a&b=c", "a%26b%3dc"},
        {std::string("\x01\x1f\x7f\xc3\xa9", 5), "%01%1f%7f%c3%a9"},
        {"@;:<>?\"'\\!#%+", "%40%3b%3a%3c%3e%3f%22%27%5c%21%23%25%2b"},
        {"iPhone7,2 (9.0)-_.~", "iPhone7,2+(9.0)-_.~"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeHardwareStatisticsValue(c.in), c.out) << c.in;
}

TEST(HardwareStatisticsForm, CleansTheDriverOutOfTheVersion)
{
    EXPECT_EQ(CleanGfxVersion("OpenGL ES 2.0 IMGSGX543-63.14.2", "IMGSGX543-63.14.2"), "OpenGL ES 2.0");
    EXPECT_EQ(CleanGfxVersion("IMGSGX543 OpenGL ES 2.0", "IMGSGX543"), "IMGSGX543 OpenGL ES 2.0");
    EXPECT_EQ(CleanGfxVersion("X IMG", "IMG"), "X");
    EXPECT_EQ(CleanGfxVersion("OpenGL ES 3.0", "Mesa"), "OpenGL ES 3.0");
    EXPECT_EQ(CleanGfxVersion("OpenGL ES 3.0", ""), "OpenGL ES 3.0");
}

TEST(HardwareStatisticsForm, FieldsInOrderWithNoValueAddingFields)
{
    HardwareStatisticsValues v;
    v.os = "iPhone OS 9.0";
    v.cpu = "ARM64";
    v.gfxName = "R";
    v.gfxVendor = "V";
    v.gfxVersion = "3.0";
    v.gfxDriver = "D";
    v.cpuCount = 2;
    v.ram = 1024;
    v.vram = 256;
    v.screen = "750 x 1334";
    v.flags = static_cast<int32_t>(0xC10008C0u);
    v.hash = "00112233445566778899aabbccddeeff";
    v.appId = "com.example.game";
    v.uuid = "";
    v.model = "iPhone7,2&evil=1";
    v.orvel = "1.6.0";
    v.build = "1.0&x";
    EXPECT_EQ(BuildHardwareStatisticsForm(v),
              "os=iPhone+OS+9.0&cpu=ARM64&gfxname=R&gfxvendor=V&gfxversion=3.0&gfxdriver=D&cpucount=2&ram=1024"
              "&vram=256&screen=750+x+1334&platform=8&flags=-1056962368&hash=00112233445566778899aabbccddeeff"
              "&appId=com.example.game&uuid=&model=iPhone7,2%26evil%3d1&orvel=1.6.0&build=1.0%26x");
}

TEST(ComputeMD5, RFC1321Vectors)
{
    struct Case
    {
        std::string in, digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MD5HexDigest(c.in), c.digest) << c.in;
    uint8_t digest[16];
    EXPECT_TRUE(ComputeMD5(nullptr, 0, digest));
    EXPECT_EQ(digest[0], 0xd4);
}

class HardwareReport : public testing::Test
{
public:
    void SetUp() override
    {
        host::SetContainerPath(m_Home.Path());
        settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->enableHWStatistics = true;
        SetGlobalManager(kPlayerSettings, settings);
        const char* argv[] = {"orvel-player"};
        StoreCommandLine(1, argv);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        if (request != nullptr)
            request->Release();
        unsetenv(host::kHardwareStatisticsURL.environmentVariable);
        unsetenv(host::kHardwareStatisticsSalt.environmentVariable);
        SetGlobalManager(kPlayerSettings, nullptr);
        DeleteObjectImmediately(settings);
        PlayerPrefs::DeleteAll();
    }
    void Configure(const std::string& url, const std::string& salt)
    {
        setenv(host::kHardwareStatisticsURL.environmentVariable, url.c_str(), 1);
        setenv(host::kHardwareStatisticsSalt.environmentVariable, salt.c_str(), 1);
    }
    static bool Done(void* www) { return static_cast<WWW*>(www)->IsDone(); }

    TemporaryFolder m_Home;
    PlayerSettings* settings = nullptr;
    WWW* request = nullptr;
};

TEST_F(HardwareReport, PeerSeesTheExactFormOnceAndTheFlagIsStored)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) { return HttpPeerResponse(); });
    Configure(peer.URL("/HWStats.cgi"), kSalt);
    SendHardwareStatistics(request);
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(GetYesNoPreference("StatsDone", false));
    ASSERT_TRUE(host::WaitForURLConnections(&Done, request, 20.0));
    const std::vector<HttpPeerRequest> seen = peer.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/HWStats.cgi");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(seen[0].HasHeader("X-Orvel-Version"));
    const HardwareStatisticsValues values = CollectHardwareStatisticsValues(kSalt);
    EXPECT_EQ(seen[0].body, BuildHardwareStatisticsForm(values));
    EXPECT_EQ(values.hash, MD5HexDigest(kSalt + values.uuid + values.os + values.cpu + values.gfxName +
                                        values.gfxVendor + values.gfxVersion));
    EXPECT_EQ(values.appId, settings->iPhoneBundleIdentifier);

    // A second start sends nothing.
    WWW* second = nullptr;
    SendHardwareStatistics(second);
    EXPECT_EQ(second, nullptr);
}

TEST_F(HardwareReport, NothingIsSentOrStoredWithoutEveryCondition)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) { return HttpPeerResponse(); });
    struct Case
    {
        const char* name;
        bool enabled;
        bool batchmode;
        std::string url, salt;
    };
    const Case cases[] = {
        {"setting off", false, false, peer.URL("/HWStats.cgi"), kSalt},
        {"batch mode", true, true, peer.URL("/HWStats.cgi"), kSalt},
        {"no address", true, false, "", kSalt},
        {"no salt", true, false, peer.URL("/HWStats.cgi"), ""},
        {"short salt", true, false, peer.URL("/HWStats.cgi"), "tooshort"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->enableHWStatistics = c.enabled;
        const char* interactive[] = {"orvel-player"};
        const char* batch[] = {"orvel-player", "-batchmode"};
        if (c.batchmode)
            StoreCommandLine(2, batch);
        else
            StoreCommandLine(1, interactive);
        unsetenv(host::kHardwareStatisticsURL.environmentVariable);
        unsetenv(host::kHardwareStatisticsSalt.environmentVariable);
        Configure(c.url, c.salt);
        SendHardwareStatistics(request);
        EXPECT_EQ(request, nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
    }
    EXPECT_TRUE(peer.Requests().empty());
}
} // namespace
