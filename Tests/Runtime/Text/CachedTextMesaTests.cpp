// A cached text drawn through the OpenGL ES 2.0 device's shared dynamic buffer on Mesa and read back: each
// glyph's box is filled with its markup colour.
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/Text/TextLayoutTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
int32_t s_MesaTextFrame = 0;

class CachedTextMesaTest : public TextLayoutFixture
{
protected:
    enum { kSize = 32 };
    void SetUp() override
    {
        TextLayoutFixture::SetUp();
        m_GLDevice.reset(CreateIdentityDeviceGLES20(kSize));
        if (m_GLDevice == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_GLDevice.get());
        InstallTextGeneratorCacheSlots();
        SetTextCacheFrameCounter([] { return s_MesaTextFrame; });
        // Layout pixels (y downward) onto the target: x 0..32 across, y -16..16 from top to bottom.
        const float projection[16] = {1.0f / 16, 0, 0, 0, 0, -1.0f / 16, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1};
        m_GLDevice->SetProjectionMatrix(projection);
    }
    void TearDown() override
    {
        ClearCachedTextGenerators();
        SetTextCacheFrameCounter(nullptr);
        SetGfxDevice(nullptr);
        m_GLDevice.reset();
        TextLayoutFixture::TearDown();
    }
    // The pixel at layout (x, y) as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_GLDevice->ReadPixelsRGBA(x, kSize / 2 - y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }
    std::unique_ptr<GfxDeviceGLES20> m_GLDevice;
};

TEST_F(CachedTextMesaTest, GlyphBoxesAreDrawnInTheirMarkupColours)
{
    Font* font = MakeBlockFont();
    CachedTextGenerator* entry =
        GetCachedTextGenerator(MakeUTF16(u"<color=#ff0000>A</color>B<color=lime>C</color>"), font, 0, 0, true, false,
                               ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 0);
    ASSERT_NE(entry->mesh, nullptr);
    const float clear[4] = {0, 0, 0, 1};
    m_GLDevice->Clear(kClearColor | kClearDepth | kClearStencil, clear, 1.0f, 0);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelColor, 2);
    s_MesaTextFrame = 42;
    m_GLDevice->GetLiveStats().ResetCounters();
    RenderCachedTextMesh(*entry, binding);
    EXPECT_EQ(entry->lastUsedFrame, 42);
    EXPECT_EQ(m_GLDevice->GetLiveStats().drawCalls, 1);
    EXPECT_EQ(m_GLDevice->GetLiveStats().triangles, 6);
    // Glyph boxes: x + 1 .. x + 9 across, 1 .. 11 below the line's top.
    EXPECT_EQ(PixelAt(5, 5), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(15, 5), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(25, 5), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(10, 5), 0x000000FFu); // between glyphs
    EXPECT_EQ(PixelAt(5, 14), 0x000000FFu); // below the glyphs
    EXPECT_EQ(PixelAt(5, -3), 0x000000FFu); // above the line
}
} // namespace
