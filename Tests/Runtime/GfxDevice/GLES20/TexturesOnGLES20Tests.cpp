// Engine textures on the OpenGL ES 2.0 device: a Texture2D decoded from a PNG file and a PVRTC one upload
// through the device, are drawn over the target on a streamed quad and read back from Mesa.
#include <array>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/Textures/PictureTestSupport.h"

namespace
{
class GLES20TextureDrawTest : public GLES2BufferTest
{
protected:
    void SetUp() override
    {
        GLES2BufferTest::SetUp();
        if (m_Device != nullptr)
            SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        m_Objects.clear();
        if (m_Device != nullptr)
            SetGfxDevice(nullptr);
        GLES2BufferTest::TearDown();
    }
    Texture2D& MakeTexture()
    {
        Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
        m_Objects.push_back(object);
        return *static_cast<Texture2D*>(object);
    }
    // The target's pixel at (x, y), bottom-up, from a whole-frame read.
    static uint32_t At(const std::vector<uint8_t>& frame, int x, int y)
    {
        const uint8_t* p = &frame[(size_t(y) * kSize + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(GLES20TextureDrawTest, PNGAndPVRTCTexturesDrawOnAQuad)
{
    // An opaque 8 x 8 picture; each texel covers 4 x 4 pixels of the 32 x 32 target.
    PNGDescription picture;
    picture.width = picture.height = 8;
    picture.colorType = 2;
    auto texel = [](int x, int row) { return std::array<uint8_t, 3>{uint8_t(10 + 30 * x), uint8_t(10 + 30 * row), 200}; };
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x)
            for (uint8_t c : texel(x, row))
                picture.rows.push_back(c);
    const std::vector<uint8_t> file = MakePNG(picture);
    Texture2D& decoded = MakeTexture();
    {
        LogCapture quiet; // the JPEG decoder, tried first, turns the file down
        ASSERT_TRUE(LoadMemoryImageIntoTexture(decoded, file.data(), file.size(), false));
    }
    ASSERT_EQ(decoded.GetDataWidth(), 8);
    ASSERT_NE(Device().GetNativeTextureName(decoded.GetTextureID()), 0);
    ClearTo(0, 0, 0, 1);
    DrawTexturedQuad(Device(), decoded.GetTextureID());
    std::vector<uint8_t> frame = Frame();
    for (int row = 0; row < 8; ++row) // file rows run top-down
        for (int x = 0; x < 8; ++x)
        {
            std::array<uint8_t, 3> c = texel(x, row);
            uint32_t expected = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | 0xFF;
            EXPECT_EQ(At(frame, 4 * x + 2, 4 * (7 - row) + 1), expected) << x << ", " << row;
        }

    // PVRTC, which Mesa lacks: decoded in software on upload, level by level.
    const int size = 16;
    Texture2D& pvrtc = MakeTexture();
    ASSERT_TRUE(pvrtc.InitTexture(size, size, kTexFormatPVRTC_RGBA4, 0, 1));
    std::vector<uint8_t> blocks = SeededBytes(size_t(pvrtc.GetCompleteImageSize()), 41);
    memcpy(pvrtc.GetRawImageData(), blocks.data(), blocks.size());
    {
        LogCapture log;
        pvrtc.UploadTexture(true);
        EXPECT_TRUE(log.Contains("decompressing texture")) << log.Text();
    }
    std::vector<uint8_t> expected(size_t(size) * size * 4);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA4, size, size, blocks.data(), blocks.size(), size, size,
                                        expected.data()));
    ClearTo(0, 0, 0, 1);
    DrawTexturedQuad(Device(), pvrtc.GetTextureID());
    frame = Frame();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint8_t* p = &expected[(size_t(y) * size + size_t(x)) * 4];
            uint32_t want = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            EXPECT_EQ(At(frame, 2 * x + 1, 2 * y + 1), want) << x << ", " << y;
        }
}
