#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

TEST(DeviceCapsGLES, DriverVersionIsTheTextAfterTheThirdBlank)
{
    const struct { const char* version; const char* driver; } cases[] = {
        {"OpenGL ES 2.0 X Y", "X Y"},
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 2.0", "n/a"},           // two blanks only
        {"OpenGL ES 2.0 ", ""},             // the rest after the third blank is empty
        {"OpenGL ES v2.0 X", "n/a"},        // third token not a number
        {"OpenGL-ES 2.0 X", "n/a"},
        {"WebGL ES 2.0 X", "n/a"},
        {"", "n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGLESDriverVersion(c.version), c.driver) << c.version;
    EXPECT_EQ(ParseGLESDriverVersion(nullptr), "n/a");
}

TEST(DeviceCapsGLES, VendorFlagsAndForcedPowerVR)
{
    DeviceCapsGLES gles;
    SetGLESVendorFlags(gles, "Adreno (TM) 330");
    EXPECT_TRUE(gles.isAdreno);
    EXPECT_FALSE(gles.isMali);
    EXPECT_TRUE(gles.isPowerVR); // forced on whatever the renderer
    SetGLESVendorFlags(gles, "mali-400"); // case-sensitive search
    EXPECT_FALSE(gles.isMali);
    EXPECT_FALSE(gles.isAdreno);
    EXPECT_EQ(EstimateVideoMemoryMB(1000), 256.0f);
    EXPECT_EQ(EstimateVideoMemoryMB(1024), 256.0f);
    EXPECT_EQ(EstimateVideoMemoryMB(0), 0.25f);
}

namespace
{
// A stand-in driver: a name resolves when it is in the set.
std::map<std::string, int>& FakeNames()
{
    static std::map<std::string, int> names;
    return names;
}
int g_FakeFunctions[16];
GLProc FakeLookup(const char* name)
{
    auto found = FakeNames().find(name);
    return found == FakeNames().end() ? nullptr : reinterpret_cast<GLProc>(&g_FakeFunctions[found->second]);
}
GLProc Fake(int index) { return reinterpret_cast<GLProc>(&g_FakeFunctions[index]); }
} // namespace

TEST(EntryPointsGLES, MultisampleLookupOverExtensionStrings)
{
    FakeNames() = {{"glRenderbufferStorageMultisampleAPPLE", 0}, {"glResolveMultisampleFramebufferAPPLE", 1},
                   {"glRenderbufferStorageMultisampleEXT", 2}, {"glFramebufferTexture2DMultisampleEXT", 3},
                   {"glRenderbufferStorageMultisampleIMG", 4}, {"glFramebufferTexture2DMultisampleIMG", 5}};
    {
        // APPLE and EXT: the EXT storage function replaces the APPLE one.
        EntryPointsGLES table;
        MultisampleLookupResult result = LoadMultisampleEntryPointsGLES20(
            table, "GL_OES_x GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture", FakeLookup);
        EXPECT_TRUE(result.apple);
        EXPECT_TRUE(result.renderToTexture);
        EXPECT_EQ(result.maxSamplesEnum, 0x8D57u);
        EXPECT_EQ(table.slots[kEPRenderbufferStorageMultisample], Fake(2));
        EXPECT_EQ(table.slots[kEPResolveMultisampleFramebuffer], Fake(1));
        EXPECT_EQ(table.slots[kEPFramebufferTexture2DMultisample], Fake(3));
    }
    {
        // IMG wins over EXT.
        EntryPointsGLES table;
        MultisampleLookupResult result = LoadMultisampleEntryPointsGLES20(
            table, "GL_EXT_multisampled_render_to_texture GL_IMG_multisampled_render_to_texture", FakeLookup);
        EXPECT_FALSE(result.apple);
        EXPECT_EQ(result.maxSamplesEnum, 0x9135u);
        EXPECT_EQ(table.slots[kEPRenderbufferStorageMultisample], Fake(4));
    }
    {
        // A listed extension whose functions are missing gives nothing; a name inside another is no match.
        FakeNames().erase("glResolveMultisampleFramebufferAPPLE");
        EntryPointsGLES table;
        MultisampleLookupResult result = LoadMultisampleEntryPointsGLES20(
            table, "GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture_x", FakeLookup);
        EXPECT_FALSE(result.apple);
        EXPECT_FALSE(result.renderToTexture);
        EXPECT_EQ(result.maxSamplesEnum, 0u);
        EXPECT_EQ(table.slots[kEPRenderbufferStorageMultisample], nullptr);
    }
}

TEST(EntryPointsGLES, SuffixFallBacksAndDebugNames)
{
    FakeNames() = {{"glGenQueriesEXT", 0}, {"glGenQueriesNV", 1}, {"glDebugMessageControl", 2},
                   {"glDebugMessageCallback", 3}, {"glQueryCounterNV", 4}};
    EXPECT_EQ(LookupWithSuffixes("glGenQueries", FakeLookup), Fake(0)); // EXT before NV
    EXPECT_EQ(LookupWithSuffixes("glDeleteQueries", FakeLookup), nullptr);
    EntryPointsGLES table;
    LoadCommonEntryPoints(table, FakeLookup);
    EXPECT_EQ(table.slots[kEPDebugMessageControl], Fake(2)); // plain names only when both KHR names miss
    EXPECT_EQ(table.slots[kEPDebugMessageCallback], Fake(3));
    EXPECT_EQ(table.slots[kEPQueryCounter], Fake(4));
    FakeNames()["glDebugMessageControlKHR"] = 5;
    LoadCommonEntryPoints(table, FakeLookup);
    EXPECT_EQ(table.slots[kEPDebugMessageControl], Fake(5));
    EXPECT_EQ(table.slots[kEPDebugMessageCallback], nullptr);
}

TEST(DeviceCapsGLES, DriverQueryOnMesa)
{
    for (int api : {kGLContextES2, kGLContextES3})
    {
        GLESTestDevice device(api);
        REQUIRE_GLES_DEVICE(device);
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        const DeviceCapsGLES* gles = GetDeviceCapsGLES();
        ASSERT_NE(gles, nullptr);
        EXPECT_EQ(caps.versionString.rfind("OpenGL ES ", 0), 0u);
        EXPECT_EQ(caps.driverVersionString, ParseGLESDriverVersion(caps.versionString.c_str()));
        EXPECT_NE(caps.driverVersionString, "n/a");
        EXPECT_EQ(caps.fifthString, caps.versionString);
        EXPECT_GE(gles->maxVaryingVectors, 8);
        EXPECT_EQ(caps.maxVaryingVectors, gles->maxVaryingVectors);
        EXPECT_GE(gles->maxVertexAttribs, 8);
        EXPECT_TRUE(gles->isPowerVR);
        EXPECT_TRUE(gles->clearTargetsOnFirstUse);
        EXPECT_FALSE(gles->debugMarkers);     // no debug markers on Mesa
        EXPECT_FALSE(gles->hasDriverAlphaTest); // no QCOM alpha test
        EXPECT_EQ(gles->uniformBuffers, api == kGLContextES3);
        EXPECT_EQ(gles->halfFloatType, api == kGLContextES3 ? 0x140Bu : 0x8D61u);
        EXPECT_EQ(gles->maxSamplesEnum, 0x8D57u); // no multisample path: the default query enum
        EXPECT_FALSE(caps.hasMultiSample);
        // Mesa offers program binaries only while its own shader cache is on.
        GLint formats = 0;
        GetGL().glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        EXPECT_EQ(gles->programBinaryCache, formats > 0);
        if (gles->programBinaryCache)
        {
            EXPECT_EQ(GetProgramBinaryCacheFolder(), device.Home().Path() + "/Library/Caches/OrvelShaderCache/");
        }
        EntryPointsGLES* entry = GetCurrentEntryPointsGLES();
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->slots[kEPProgramBinary], nullptr);
        EXPECT_EQ(entry->slots[kEPBindBufferBase] != nullptr, api == kGLContextES3);
        EXPECT_EQ(entry->slots[kEPPushGroupMarker], nullptr);
    }
}

TEST(DeviceCapsGLES, BinaryCacheIsOffWhenItsFolderCannotBeMade)
{
    GLESTestDevice device(kGLContextES2);
    REQUIRE_GLES_DEVICE(device);
    if (!GetDeviceCapsGLES()->programBinaryCache)
        GTEST_SKIP() << "the driver offers no program binaries";
    // A file where the cache folder should be (the device set-up made the folder).
    std::filesystem::remove_all(device.Home() / "Library/Caches/OrvelShaderCache");
    device.Home().WriteFile("Library/Caches/OrvelShaderCache", "not a folder");
    LogCapture log;
    EXPECT_FALSE(InitProgramBinaryCache(GetDeviceCapabilities()));
    EXPECT_TRUE(GetProgramBinaryCacheFolder().empty());
}
