#pragma once
// Meshes and channel bindings for the OpenGL ES 2.0 buffer tests: vertices of a position and a colour,
// 16 bytes each, in one stream; the capability flags are put back after every test.
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

struct ColoredVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// Position and colour in stream 0 of mode streamMode.
inline VertexBufferData ColoredLayout(const std::vector<ColoredVertex>& vertices)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelColor] = {0, 12, 2, 1};
    data.streams[0] = {1u << kShaderChannelVertex | 1u << kShaderChannelColor, 0, sizeof(ColoredVertex)};
    data.vertexCount = uint32_t(vertices.size());
    data.data = reinterpret_cast<const uint8_t*>(vertices.data());
    data.dataSize = vertices.size() * sizeof(ColoredVertex);
    return data;
}

// Position to input 1 and, with colour, colour to input 2.
inline VertexChannelBinding PositionColorBinding(bool color = true)
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    if (color)
        binding.Bind(kShaderChannelColor, 2);
    return binding;
}

// Four vertices of an axis-aligned rectangle in the order of a quad: (x0,y0) (x1,y0) (x1,y1) (x0,y1).
inline void AddRect(std::vector<ColoredVertex>& out, float x0, float y0, float x1, float y1, uint32_t rgba)
{
    const uint8_t c[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& p : corners)
        out.push_back({p[0], p[1], 0, {c[0], c[1], c[2], c[3]}});
}

class GLES2BufferTest : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_SavedCaps = GetCapsGLES20();
        if (GetDeviceCapsGLES() != nullptr)
            m_SavedGles = *GetDeviceCapsGLES();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (VBO* buffer : m_Buffers)
                Device().DeleteVertexBuffer(buffer);
            m_Buffers.clear();
            GetCapsGLES20() = m_SavedCaps;
            if (GetDeviceCapsGLES() != nullptr)
                *GetDeviceCapsGLES() = m_SavedGles;
        }
        GLES20DeviceTest::TearDown();
    }

    GLES2VBO& NewMesh(const std::vector<ColoredVertex>& vertices, const std::vector<uint16_t>& indices,
                      bool dynamic = false)
    {
        GLES2VBO* buffer = static_cast<GLES2VBO*>(Device().NewVertexBuffer());
        m_Buffers.push_back(buffer);
        buffer->SetStreamMode(0, dynamic ? VBO::kStreamModeDynamic : VBO::kStreamModeStatic);
        buffer->SetIndicesDynamic(dynamic);
        buffer->SetVertexData(ColoredLayout(vertices));
        buffer->SetIndexData({indices.data(), uint32_t(indices.size())});
        return *buffer;
    }

    // Every pixel of the target, RGBA.
    std::vector<uint8_t> Frame()
    {
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        EXPECT_TRUE(Device().ReadPixelsRGBA(0, 0, kSize, kSize, pixels.data()));
        return pixels;
    }

    std::vector<VBO*> m_Buffers;
    CapsGLES20 m_SavedCaps;
    DeviceCapsGLES m_SavedGles;
};

// Draws texture id over the whole target through the device's streamed quads: texture coordinates 0..1 from
// the bottom-left corner, the texture's colour replacing the vertex colour, point sampling without mipmaps.
inline void DrawTexturedQuad(GfxDeviceGLES20& device, TextureID id)
{
    device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    TextureStageGLES stage;
    stage.texture = id;
    stage.colorCombiner = stage.alphaCombiner = CombinerWord(0, 1, 0);
    device.ApplyTextureStages(&stage, 1);
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelTexCoord0;
    void* vertices = nullptr;
    ASSERT_TRUE(device.GetSharedDynamicBuffer().ReserveChunk(mask, 4, 0, kChunkQuads, &vertices, nullptr));
    const float corners[4][5] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}};
    memcpy(vertices, corners, sizeof(corners));
    device.GetSharedDynamicBuffer().CommitChunk(4, 0);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelTexCoord0, 5);
    device.GetSharedDynamicBuffer().DrawCommittedChunk(binding);
    device.ApplyTextureStages(nullptr, 0);
}

// A black size x size frame with identity transforms, every depth passing and the plain combiner applied; the
// caller deletes the combiner it returns.
inline TextureCombinersHandle BeginPlainFrame(GfxDevice& device, int size)
{
    SetIdentityTransforms(device, size);
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kClearColor | kClearDepth, black, 1.0f, 0);
    GfxDepthState depth;
    depth.depthFunc = 8; // always
    device.SetDepthState(device.GetDepthState(depth));
    TextureCombinersHandle plain = device.CreateCombinerProgram(0, nullptr, nullptr, false, false);
    device.ApplyCombinerProgram(plain, nullptr);
    return plain;
}
