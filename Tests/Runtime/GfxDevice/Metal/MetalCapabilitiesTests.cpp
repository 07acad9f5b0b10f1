// What the Metal device reports: identification, limits and the format tables.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/Metal/MetalCapabilities.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
TEST(MetalCapabilitiesTest, FillsIdentificationLimitsAndFormats)
{
    DeviceCapabilities caps;
    LogCapture log;
    InitMetalCapabilities(caps, "Apple A8 GPU");
    EXPECT_EQ(log.Text(), "Initializing Metal device caps\n");
    EXPECT_EQ(caps.rendererString, "Apple A8 GPU");
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_EQ(caps.versionString, "Metal");
    EXPECT_EQ(caps.fifthString, "Metal");
    EXPECT_EQ(caps.shaderCaps, 30);
    EXPECT_EQ(caps.videoMemoryMB, 128.0f);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.maxMRTs, 4);
    EXPECT_EQ(caps.maxTexUnits, 16);
    EXPECT_FALSE(caps.clearHonoursViewport);
    EXPECT_FALSE(caps.furtherTrueFlags[0]);
    EXPECT_TRUE(caps.furtherTrueFlags[2]);
    const bool flags[10] = {false, true, true, true, true, false, false, false, false, true};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(caps.furtherFlags[i], flags[i]) << i;

    const int supported[] = {0, 4, 13, 14, 30, 33, 41, 47};
    for (int format : supported)
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    const int unsupported[] = {9, 10, 11, 12, 34, 35, 36, 48, 59};
    for (int format : unsupported)
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    for (int format : {0, 6, 7, 8, 9, 11, 15})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
}
} // namespace
