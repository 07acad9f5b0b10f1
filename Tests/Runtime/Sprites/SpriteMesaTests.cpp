// Sprites and atlases drawn for real on both OpenGL ES devices (Mesa): the sample bundle's ring sprites read through
// the persistent manager from the file the bundle program wrote, each drawn as a mesh of its render data with its
// texture; an ARGB32 atlas and a DXT1 atlas drawn over the whole target and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/TextureAtlas.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"
#include "Tools/SampleBundle/SampleEngineSprites.h"

namespace
{
class SpriteMesaTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = new TemporaryFolder();
        const std::string command =
            std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + (*s_Bundle / "bundle") + "' > /dev/null 2>&1";
        s_BundleWritten = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_Bundle;
        s_Bundle = nullptr;
    }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        SetGfxDevice(m_Device.get());
        ASSERT_TRUE(s_BundleWritten);
        SetBaseDirectory(*s_Bundle / "bundle/Data");
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (Object* object : m_Objects)
                DeleteObjectImmediately(object);
            CleanupPersistentManager();
            ClearBaseDirectory();
            SetGfxDevice(nullptr);
        }
        GLESDeviceTest::TearDown();
    }

    Sprite* LoadSprite(int32_t localID)
    {
        const int32_t id = GetPersistentManager()->PathAndLocalIDToInstanceID("mainData", localID);
        Sprite* sprite = PPtr<Sprite>(id).Get();
        if (sprite != nullptr)
        {
            m_Objects.push_back(sprite);
            Texture2D* texture = sprite->GetRenderData().texture;
            if (texture != nullptr && std::find(m_Objects.begin(), m_Objects.end(), texture) == m_Objects.end())
                m_Objects.push_back(texture);
        }
        return sprite;
    }
    // The render data's triangles over the target, the sprite's rectangle filling it, texels point-sampled.
    void DrawSprite(Sprite& sprite)
    {
        const SpriteRenderData& rd = sprite.GetRenderData();
        Texture2D* texture = rd.texture;
        ASSERT_NE(texture, nullptr);
        texture->SetFilterMode(kTexFilterNearest);
        GfxRasterState twoSided;
        twoSided.cullMode = 0;
        Device().SetRasterState(Device().GetRasterState(twoSided));
        TextureStageGLES stage = GLESStage(texture->GetTextureID(), CombinerWord(0, 1, 0));
        Device().ApplyTextureStages(&stage, 1);
        const float scale = 2.0f * sprite.GetPixelsToUnits() / sprite.GetRect().width;
        Device().ImmBegin(GfxDeviceGLES::kImmTriangles);
        for (UInt16 index : rd.indices)
        {
            const SpriteVertex& v = rd.vertices[index];
            Device().ImmSetTexCoordAll(v.uv.x, v.uv.y, 0);
            Device().ImmAddVertex(v.pos.x * scale, v.pos.y * scale, 0);
        }
        Device().ImmEnd();
        Device().ApplyTextureStages(nullptr, 0);
    }
    Texture2D* NewTexture()
    {
        Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
        m_Objects.push_back(object);
        return static_cast<Texture2D*>(object);
    }
    // The texture over the whole target, texel (x, y) of a 32 x 32 texture on pixel (x, y).
    void TextureOverTarget(TextureID id)
    {
        TextureStageGLES stage = GLESStage(id, CombinerWord(0, 1, 0));
        Device().ApplyTextureStages(&stage, 1);
        Device().ImmBegin(GfxDeviceGLES::kImmQuads);
        for (const float* corner : {kCorners[0], kCorners[1], kCorners[2], kCorners[3]})
        {
            Device().ImmSetTexCoordAll((corner[0] + 1) / 2, (corner[1] + 1) / 2, 0);
            Device().ImmAddVertex(corner[0], corner[1], 0);
        }
        Device().ImmEnd();
        Device().ApplyTextureStages(nullptr, 0);
    }
    void ExpectNear(int x, int y, const uint8_t expected[4], int tolerance, const char* what)
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(Channel(x, y, c), expected[c], tolerance) << what << " at " << x << ", " << y << " channel " << c;
    }

    static TemporaryFolder* s_Bundle;
    static bool s_BundleWritten;
    std::vector<Object*> m_Objects;
};
TemporaryFolder* SpriteMesaTest::s_Bundle = nullptr;
bool SpriteMesaTest::s_BundleWritten = false;

const uint8_t kMesaBackground[4] = {0, 0, 255, 255};
const uint8_t kMesaTransparentTexel[4] = {0, 0, 0, 0};
} // namespace

TEST_P(SpriteMesaTest, TheTightRingSpriteCoversTheRingAndLeavesTheHoleAndTheMarginsToTheBackground)
{
    Sprite* tight = LoadSprite(sampleenginesprites::kRingTightSpriteLocalID);
    ASSERT_NE(tight, nullptr);
    EXPECT_FALSE(tight->GetRenderData().uvsStale);
    ASSERT_GT(tight->GetRenderData().indices.size(), 6u);
    ClearTo(0, 0, 1, 1);
    DrawSprite(*tight);
    // Each pixel of the 32 x 32 target covers 2 x 2 texels of the 64 x 64 ring.
    ExpectNear(16, 16, kMesaBackground, 2, "the hole");
    ExpectNear(1, 1, kMesaBackground, 2, "a trimmed corner");
    ExpectNear(30, 30, kMesaBackground, 2, "a trimmed corner");
    for (const auto& [x, y] : {std::pair{25, 16}, std::pair{16, 25}, std::pair{7, 16}, std::pair{16, 7}})
        ExpectNear(x, y, sampleenginesprites::kRingColor, 2, "the ring");

    // The full rectangle draws its transparent margins too (no blending: their black shows).
    Sprite* quad = LoadSprite(sampleenginesprites::kRingQuadSpriteLocalID);
    ASSERT_NE(quad, nullptr);
    ClearTo(0, 0, 1, 1);
    DrawSprite(*quad);
    ExpectNear(1, 1, kMesaTransparentTexel, 2, "a corner of the quad");
    ExpectNear(16, 16, kMesaTransparentTexel, 2, "the hole of the quad");
    ExpectNear(25, 16, sampleenginesprites::kRingColor, 2, "the ring of the quad");
}

TEST_P(SpriteMesaTest, AnARGB32AtlasReadsBackAsEachInputAtItsRectangle)
{
    std::vector<Texture2D*> inputs;
    for (int i = 0; i < 4; ++i)
    {
        Texture2D* input = NewTexture();
        input->InitTexture(16, 16, kTexFormatARGB32);
        uint8_t* p = input->GetRawImageData();
        for (int t = 0; t < 16 * 16; ++t)
        {
            p[t * 4 + 0] = 255;
            p[t * 4 + 1] = uint8_t(40 + 60 * i);
            p[t * 4 + 2] = uint8_t((t % 16) * 16);
            p[t * 4 + 3] = uint8_t((t / 16) * 16);
        }
        inputs.push_back(input);
    }
    Texture2D* atlas = NewTexture();
    std::vector<Rectf> rects(4);
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 4, inputs.data(), rects.data(), 0, true, false));
    ASSERT_EQ(atlas->GetDataWidth(), 32);
    atlas->SetFilterMode(kTexFilterNearest);
    ClearTo(0, 0, 0, 1);
    TextureOverTarget(atlas->GetTextureID());
    for (int i = 0; i < 4; ++i)
        for (const auto& [tx, ty] : {std::pair{0, 0}, std::pair{15, 3}, std::pair{7, 15}})
        {
            const int x = int(rects[size_t(i)].x * 32) + tx, y = int(rects[size_t(i)].y * 32) + ty;
            const uint8_t expected[4] = {uint8_t(40 + 60 * i), uint8_t(tx * 16), uint8_t(ty * 16), 255};
            ExpectNear(x, y, expected, 2, "an atlas texel");
        }
}

TEST_P(SpriteMesaTest, ADXT1AtlasSampledByTheDriverShowsEachInputsColour)
{
    // One colour per input: blocks whose two end points are that RGB565 colour.
    const uint16_t colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
    std::vector<Texture2D*> inputs;
    for (uint16_t color : colors)
    {
        Texture2D* input = NewTexture();
        input->InitTexture(16, 16, kTexFormatDXT1);
        uint8_t* blocks = input->GetRawImageData();
        for (int b = 0; b < 16; ++b)
        {
            const uint8_t block[8] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color), uint8_t(color >> 8), 0, 0, 0, 0};
            std::memcpy(blocks + b * 8, block, 8);
        }
        inputs.push_back(input);
    }
    Texture2D* atlas = NewTexture();
    std::vector<Rectf> rects(4);
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 4, inputs.data(), rects.data(), 0, true, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT1);
    atlas->SetFilterMode(kTexFilterNearest);
    ClearTo(0, 0, 0, 1);
    TextureOverTarget(atlas->GetTextureID());
    for (int i = 0; i < 4; ++i)
    {
        const uint16_t c = colors[i];
        const uint8_t expected[4] = {uint8_t(((c >> 11) & 31) * 255 / 31), uint8_t(((c >> 5) & 63) * 255 / 63),
                                     uint8_t((c & 31) * 255 / 31), 255};
        ExpectNear(int(rects[size_t(i)].x * 32) + 8, int(rects[size_t(i)].y * 32) + 8, expected, 8, "a DXT1 input");
    }
}

INSTANTIATE_GLES_DEVICE_TESTS(SpriteMesaTest);
// The shared fixture's own cases are not part of this program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GLESDeviceTest);
