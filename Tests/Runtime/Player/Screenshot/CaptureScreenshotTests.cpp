#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>

#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Player/Screenshot/CaptureScreenshot.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// A device whose frame is a pattern: pixel (x, y) of the n-th read-back holds (x & 0xFF, y & 0xFF, n, 255).
class PatternDevice : public RecordingGfxDevice
{
public:
    int width = 480;
    int height = 320;
    bool failReadback = false;
    int readbacks = 0;

    int GetTargetWidth() override { return width; }
    int GetTargetHeight() override { return height; }
    bool ReadPixelsRGBA(int, int, int w, int h, uint8_t* out) override
    {
        if (failReadback)
            return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint8_t* p = out + (static_cast<size_t>(y) * w + x) * 4;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = static_cast<uint8_t>(readbacks);
                p[3] = 255;
            }
        ++readbacks;
        return true;
    }
};

// One perspective camera (instance ID 7) with a 480 x 320 pixel rect, recording the projection of each render.
struct FakeCamera
{
    static FakeCamera& Get()
    {
        static FakeCamera camera;
        return camera;
    }
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float viewport[4] = {0, 0, 1, 1};
    std::vector<std::pair<float, float>> renderedOffsets; // row 0 and row 1 of column 2 at each render
    std::vector<float> mipBiasesAtRender;
    Texture2D* mipmapped = nullptr;
    Texture2D* plain = nullptr;

    static void Install()
    {
        RenderManagerSlots& slots = GetRenderManagerSlots();
        slots.getCameraCount = [] { return 1; };
        slots.getCameraInstanceID = [](int32_t) { return 7; };
        slots.getNormalizedViewportRect = [](int32_t, float rect[4]) {
            std::copy(Get().viewport, Get().viewport + 4, rect);
            return true;
        };
        slots.setNormalizedViewportRect = [](int32_t, const float rect[4]) { std::copy(rect, rect + 4, Get().viewport); };
        slots.resetProjectionMatrix = [](int32_t) {
            const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            std::copy(identity, identity + 16, Get().projection);
        };
        slots.getPixelRect = [](int32_t, float rect[4]) {
            const float pixels[4] = {0, 0, 480, 320};
            std::copy(pixels, pixels + 4, rect);
            return true;
        };
        slots.getProjectionMatrix = [](int32_t, float m[16]) {
            std::copy(Get().projection, Get().projection + 16, m);
            return true;
        };
        slots.setProjectionMatrix = [](int32_t, const float m[16]) { std::copy(m, m + 16, Get().projection); };
        slots.isOrthographic = [](int32_t) { return false; };
        slots.renderAllCameras = [] {
            FakeCamera& c = Get();
            c.renderedOffsets.push_back({c.projection[8], c.projection[9]});
            if (c.mipmapped != nullptr)
            {
                c.mipBiasesAtRender.push_back(c.mipmapped->GetMipBias());
                c.mipBiasesAtRender.push_back(c.plain->GetMipBias());
            }
        };
    }
};

struct DecodedPng
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels; // top row first
};

DecodedPng ReadPng(const std::string& path)
{
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return decoded;
    decoded.channels = (image.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3;
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr);
    return decoded;
}

class ScreenshotTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineForTests(); }
    static void TearDownTestSuite() { StopEngineForTests(); }
    void SetUp() override
    {
        char pattern[] = "/tmp/orvel-screenshot-XXXXXX";
        m_Folder = mkdtemp(pattern);
        host::SetContainerPath(m_Folder);
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        WaitForScreenshotWriter();
        SetGfxDevice(nullptr);
        GetRenderManagerSlots() = RenderManagerSlots{};
        host::SetContainerPath(std::string());
        DeleteFileOrDirectory(m_Folder);
    }

    std::string m_Folder;
    PatternDevice m_Device;
};
} // namespace

TEST_F(ScreenshotTest, AScreenResolutionShotIsA24BitPngOfTheFrameInTheDocumentsFolder)
{
    RequestScreenshot("shot.png", 1);
    EXPECT_TRUE(IsScreenshotPending());
    CaptureScreenshotNow();
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();
    const ScreenshotResult result = GetLastScreenshotResult();
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.path, m_Folder + "/Documents/shot.png");
    const DecodedPng png = ReadPng(result.path);
    ASSERT_EQ(png.width, 480);
    ASSERT_EQ(png.height, 320);
    EXPECT_EQ(png.channels, 3);
    // The frame's bottom row (read back first) is the file's last row.
    const uint8_t* bottomLeft = &png.pixels[static_cast<size_t>(319) * 480 * 3];
    EXPECT_EQ(bottomLeft[0], 0);
    EXPECT_EQ(bottomLeft[1], 0);
    const uint8_t* topRight = &png.pixels[479 * 3];
    EXPECT_EQ(topRight[0], static_cast<uint8_t>(479));
    EXPECT_EQ(topRight[1], static_cast<uint8_t>(319));
}

TEST_F(ScreenshotTest, FailuresAreLoggedAndConsumeTheRequest)
{
    LogCapture log;
    m_Device.failReadback = true;
    RequestScreenshot(m_Folder + "/a.png", 0);
    CaptureScreenshotNow();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
    EXPECT_FALSE(FileExists(m_Folder + "/a.png"));

    // A factor from scripts that asks for more than 16384 pixels on a side is refused before any allocation.
    m_Device.failReadback = false;
    RequestScreenshot(m_Folder + "/huge.png", 40);
    CaptureScreenshotNow();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_EQ(m_Device.readbacks, 0);

    // An unwritable path fails on the writer thread; the main thread has gone on.
    RequestScreenshot(m_Folder + "/missing/folder/b.png", 1);
    CaptureScreenshotNow();
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();
    EXPECT_FALSE(GetLastScreenshotResult().stored);
    EXPECT_TRUE(log.Contains("Failed to store screen shot"));
}

TEST_F(ScreenshotTest, ASupersampledShotInterleavesTilesRenderedWithSubPixelOffsets)
{
    FakeCamera& camera = FakeCamera::Get();
    camera = FakeCamera{};
    FakeCamera::Install();
    camera.mipmapped = static_cast<Texture2D*>(Object::CreateObjectByClassID(28, 0, kMemTexture, kCreateObjectDefault));
    camera.plain = static_cast<Texture2D*>(Object::CreateObjectByClassID(28, 0, kMemTexture, kCreateObjectDefault));
    camera.mipmapped->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipMapOption);
    camera.plain->InitTexture(4, 4, kTexFormatRGBA32, 0);
    camera.mipmapped->SetMipBias(0.25f);
    camera.plain->SetMipBias(0.5f);

    RequestScreenshot(m_Folder + "/big.png", 2);
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    ASSERT_TRUE(GetLastScreenshotResult().stored);
    const DecodedPng png = ReadPng(m_Folder + "/big.png");
    ASSERT_EQ(png.width, 960);
    ASSERT_EQ(png.height, 640);

    // Four renders, columns before rows; offsets of -0.5 and 0 pixels on each axis.
    const float dx = -0.5f / 240.0f;
    const float dy = -0.5f / 160.0f;
    ASSERT_EQ(camera.renderedOffsets.size(), 4u);
    const std::pair<float, float> expected[4] = {{dx, dy}, {0, dy}, {dx, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(camera.renderedOffsets[k].first, expected[k].first) << k;
        EXPECT_FLOAT_EQ(camera.renderedOffsets[k].second, expected[k].second) << k;
    }
    // Tile (i, j) came from read-back j * 2 + i; its pixel (c, r) lies at (2c + i, 2r + j), rows counted
    // from the bottom (the file's last row).
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            for (int c : {0, 5, 479})
                for (int r : {0, 7, 319})
                {
                    const int x = 2 * c + i;
                    const int fileRow = 639 - (2 * r + j);
                    const uint8_t* p = &png.pixels[(static_cast<size_t>(fileRow) * 960 + x) * 3];
                    EXPECT_EQ(p[0], static_cast<uint8_t>(c));
                    EXPECT_EQ(p[1], static_cast<uint8_t>(r));
                    EXPECT_EQ(p[2], j * 2 + i);
                }
    // During the renders the mipmapped texture's bias is lowered by 1 + log2(2); the other keeps its own.
    ASSERT_EQ(camera.mipBiasesAtRender.size(), 8u);
    EXPECT_FLOAT_EQ(camera.mipBiasesAtRender[0], 0.25f - 2.0f);
    EXPECT_FLOAT_EQ(camera.mipBiasesAtRender[1], 0.5f);
    EXPECT_FLOAT_EQ(camera.mipmapped->GetMipBias(), 0.25f);
    EXPECT_FLOAT_EQ(camera.plain->GetMipBias(), 0.5f);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(identity, identity + 16, camera.projection)) << "the camera is back on its own projection";
    DeleteObjectImmediately(camera.mipmapped);
    DeleteObjectImmediately(camera.plain);
}
