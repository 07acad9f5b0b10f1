#include <gtest/gtest.h>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Platform/DeviceInfo.h"

namespace
{
TEST(DeviceInfo, GenerationAndDensityPerModel)
{
    struct Case
    {
        const char* model;
        int32_t generation;
        float dpi;
    };
    const Case cases[] = {
        {"iPhone2,1", 3, 163.0f},    {"iPhone3,1", 8, 326.0f},     {"iPhone5,3", 17, 326.0f},
        {"iPhone5,2", 13, 326.0f},   {"iPhone7,2", 21, 326.0f},    {"iPhone7,1", 22, 401.0f},
        {"iPhone8,2", 26, 401.0f},   {"iPod4,1", 9, 326.0f},       {"iPod5,1", 14, 326.0f},
        {"iPad1,1", 7, 132.0f},      {"iPad2,5", 15, 163.0f},      {"iPad2,1", 10, 132.0f},
        {"iPad3,4", 16, 264.0f},     {"iPad4,7", 23, 326.0f},      {"iPad4,4", 20, 326.0f},
        {"iPad4,1", 19, 264.0f},     {"iPad5,3", 24, 264.0f},      {"iPad6,8", 27, 264.0f},
        {"iPad6,3", 28, 326.0f},     {"iPad5,1", 10002, 264.0f},   {"iPad6,11", 10002, 264.0f},
        {"iPhone9,1", 10001, 326.0f}, {"iPod9,1", 10003, 326.0f},  {"x86_64", 0, -1.0f},
        // Hostile number texts are read bounded: no overflow, the family's rule still applies.
        {"iPhone5,99999999999999999999", 17, 326.0f}, {"iPad4,", 19, 264.0f}, {"iPad2,-7", 10, 132.0f},
        {"", 0, -1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DeviceGenerationOfModel(c.model), c.generation) << c.model;
        EXPECT_EQ(DeviceDPIOfGeneration(DeviceGenerationOfModel(c.model)), c.dpi) << c.model;
    }
}

TEST(DeviceInfo, RenderingSizeForTargetResolution)
{
    struct Case
    {
        int32_t target, generation, screenWidth, screenHeight, width, height;
    };
    const Case cases[] = {
        {3, 8, 640, 960, 384, 576},  {3, 7, 768, 1024, 384, 512},  {3, 21, 750, 1334, 562, 1000},
        {4, 8, 640, 960, 512, 768},  {4, 7, 768, 1024, 576, 768},  {4, 21, 750, 1334, 750, 1334},
        {5, 21, 750, 1334, 320, 480}, {6, 21, 750, 1334, 640, 960}, {7, 21, 750, 1334, 768, 1024},
        {0, 21, 750, 1334, 750, 1334}, {42, 21, 750, 1334, 750, 1334},
    };
    for (const Case& c : cases)
    {
        int32_t width = 0;
        int32_t height = 0;
        RenderingSizeForTarget(c.target, c.generation, c.screenWidth, c.screenHeight, width, height);
        EXPECT_EQ(width, c.width) << c.target << " on " << c.generation;
        EXPECT_EQ(height, c.height) << c.target << " on " << c.generation;
    }
}

class DeviceProfileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = host::GetDeviceProfile();
        ResetDeviceInfoCache();
    }
    void TearDown() override
    {
        host::SetDeviceProfile(m_Previous);
        ResetDeviceInfoCache();
    }
    host::DeviceProfile m_Previous;
};

TEST_F(DeviceProfileTest, DefaultPhoneAndItsFacts)
{
    host::SetDeviceProfile(host::DefaultDeviceProfile());
    EXPECT_EQ(GetDeviceModel(), "iPhone7,2");
    EXPECT_EQ(GetDeviceGeneration(), 21);
    EXPECT_EQ(GetDeviceDPI(), 326.0f);
    EXPECT_EQ(GetOperatingSystemText(), "iPhone OS 9.0");
    EXPECT_EQ(GetVendorIdentifier(), nullptr);
    int32_t width = 0;
    int32_t height = 0;
    GetRequestedRenderingSize(3, width, height);
    EXPECT_EQ(width, 562);
    EXPECT_EQ(height, 1000);

    // The kept values stay until the cache is reset.
    host::DeviceProfile other = host::DefaultDeviceProfile();
    other.model = "iPhone3,1";
    other.screenWidth = 320;
    other.screenHeight = 480;
    host::SetDeviceProfile(other);
    EXPECT_EQ(GetDeviceGeneration(), 21);
    ResetDeviceInfoCache();
    EXPECT_EQ(GetDeviceGeneration(), 8);
    GetRequestedRenderingSize(3, width, height);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 576);
}

TEST_F(DeviceProfileTest, SystemVersionsAgainstTheGates)
{
    struct Case
    {
        const char* version;
        bool eightOrLater;
        bool nineOnly;
    };
    const Case cases[] = {{"7.1.2", false, false}, {"8.0", true, false}, {"9.0", true, true},
                          {"9.3.5", true, true},   {"10.0", true, false}, {"99999999999999999999.0", false, false}};
    for (const Case& c : cases)
    {
        host::DeviceProfile profile = host::DefaultDeviceProfile();
        profile.systemVersion = c.version;
        host::SetDeviceProfile(profile);
        EXPECT_EQ(IsRunningOnOSVersionRange("8.0", "999.0"), c.eightOrLater) << c.version;
        EXPECT_EQ(IsRunningOnOSVersionRange("9.0", "10.0"), c.nineOnly) << c.version;
    }
}
} // namespace
