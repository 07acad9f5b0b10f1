// Sprite renderers drawn for real on both OpenGL ES devices (Mesa): a tinted sprite through the streaming buffer
// shows tint times texel, and three sprites through the batch drawer give one draw call with the pixels of three
// single draws.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
const uint8_t kTexel[4] = {200, 120, 60, 255};

class SpriteRendererMesaTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        SetGfxDevice(m_Device.get());
        m_Binding.Bind(kShaderChannelVertex, 1);
        m_Binding.Bind(kShaderChannelColor, 2);
        m_Binding.Bind(kShaderChannelTexCoord0, 5);
        m_Texture = Make<Texture2D>(Texture2D::kClassID);
        m_Texture->InitTexture(2, 2, kTexFormatRGBA32);
        for (int i = 0; i < 4; ++i)
            std::memcpy(m_Texture->GetRawImageData() + 4 * i, kTexel, 4);
        m_Texture->SetFilterMode(kTexFilterNearest);
        m_Texture->Apply(false, false);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            Device().ApplyTextureStages(nullptr, 0);
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                DeleteObjectImmediately(*it);
            SetGfxDevice(nullptr);
        }
        GLESDeviceTest::TearDown();
    }
    template <class T>
    T* Make(int classID)
    {
        auto* object = static_cast<T*>(Object::CreateObjectByClassID(classID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    // A renderer of a quad sprite over [x0, x1] x [-1, 1] in target coordinates, tinted.
    SpriteRenderer* QuadRenderer(float x0, float x1, const StoredColorRGBAf& tint)
    {
        Sprite* sprite = Make<Sprite>(Sprite::kClassID);
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture = m_Texture;
        data.vertices = {{Vector3f(x0, -1, 0), Vector2f(0, 0)}, {Vector3f(x1, -1, 0), Vector2f(1, 0)},
                         {Vector3f(x1, 1, 0), Vector2f(1, 1)}, {Vector3f(x0, 1, 0), Vector2f(0, 1)}};
        data.indices = {0, 1, 2, 0, 2, 3};
        SpriteRenderer* renderer = Make<SpriteRenderer>(SpriteRenderer::kClassID);
        renderer->Reset();
        renderer->SetSprite(sprite->GetInstanceID());
        renderer->SetColor(tint);
        return renderer;
    }
    // Texel times vertex colour, as the default sprite material draws.
    void ModulateTexture()
    {
        TextureStageGLES stage = GLESStage(m_Texture->GetTextureID(), CombinerWord(1, 0, 1));
        Device().ApplyTextureStages(&stage, 1);
    }
    std::vector<uint32_t> Row(int y)
    {
        std::vector<uint32_t> row;
        for (int x = 0; x < kSize; ++x)
            row.push_back(Pixel(x, y));
        return row;
    }

    VertexChannelBinding m_Binding;
    Texture2D* m_Texture = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_P(SpriteRendererMesaTest, ATintedSpriteShowsTintTimesTexel)
{
    SpriteRenderer* renderer = QuadRenderer(-1, 1, {0.5f, 1.0f, 0.25f, 1.0f});
    ClearTo(0, 0, 0, 1);
    ModulateTexture();
    renderer->Render(0, m_Binding);
    const int expected[3] = {kTexel[0] * 128 / 255, kTexel[1], kTexel[2] * 64 / 255};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Channel(16, 16, c), expected[c], 2) << "channel " << c;
}

TEST_P(SpriteRendererMesaTest, ThreeBatchedSpritesAreOneDrawWithThePixelsOfThreeSingleDraws)
{
    const StoredColorRGBAf tints[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}};
    std::vector<DrawBatchEntry> entries;
    for (int i = 0; i < 3; ++i)
    {
        DrawBatchEntry entry;
        entry.transform.SetIdentity();
        entry.renderer = QuadRenderer(-1.0f + i * 2.0f / 3.0f, -1.0f + (i + 1) * 2.0f / 3.0f, tints[i]);
        entry.subsetIndex = 0;
        entry.transformKind = 0;
        entries.push_back(entry);
    }
    ClearTo(0, 0, 0, 1);
    ModulateTexture();
    for (const DrawBatchEntry& entry : entries)
        entry.renderer->Render(0, m_Binding);
    const std::vector<uint32_t> single = Row(16);

    ClearTo(0, 0, 0, 1);
    ModulateTexture();
    // The counts run on from earlier draws: the batch adds one.
    SetGLCallCounting(true);
    const uint64_t before = GetGLCallCount("glDrawElements");
    SpriteRenderer::DrawBatch(entries.data(), int(entries.size()), m_Binding);
    EXPECT_EQ(GetGLCallCount("glDrawElements") - before, 1u);
    SetGLCallCounting(false);
    EXPECT_EQ(Row(16), single);
    EXPECT_NEAR(Channel(2, 16, 0), kTexel[0], 2);
    EXPECT_NEAR(Channel(2, 16, 1), 0, 2);
    EXPECT_NEAR(Channel(29, 16, 2), kTexel[2], 2);
}

INSTANTIATE_GLES_DEVICE_TESTS(SpriteRendererMesaTest);
