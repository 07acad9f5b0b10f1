// The OpenGL ES 2.0 device's buffers on llvmpipe: a streamed chunk of 1,000 quads (reserve, write, commit,
// draw through the generated program) against the same quads drawn with one raw client-array glDrawElements,
// a mesh drawn twice a frame with the same binding (no attribute array touched the second time) against raw
// calls, and software PVRTC decoding in MB/s against Mesa's native S3TC upload of the same size and memcpy.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Support/GLTestProgram.h"

namespace
{
const int kQuads = 1000;
const int kTextureSize = 256;

struct QuadVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// A device on a 64 x 64 surface with identity transforms; null (the benchmark skipped) without a context.
std::unique_ptr<GfxDeviceGLES20> DeviceOrSkip(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return device;
    }
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device->SetProjectionMatrix(identity);
    device->SetViewMatrix(identity);
    device->SetViewport(0, 0, 64, 64);
    return device;
}

// The four corners of quad q, in quad order.
void WriteQuad(QuadVertex* out, int q)
{
    float x = float(q % 40) / 20.0f - 1.0f, y = float(q / 40) / 12.5f - 1.0f;
    const float corners[4][2] = {{x, y}, {x + 0.04f, y}, {x + 0.04f, y + 0.06f}, {x, y + 0.06f}};
    for (int i = 0; i < 4; ++i)
        out[i] = {corners[i][0], corners[i][1], 0, {255, uint8_t(q), 64, 255}};
}

// kQuads quads and their triangle indices.
struct QuadMesh
{
    std::vector<QuadVertex> vertices = std::vector<QuadVertex>(size_t(kQuads) * 4);
    std::vector<uint16_t> indices = std::vector<uint16_t>(size_t(kQuads) * 6);
    QuadMesh()
    {
        for (int q = 0; q < kQuads; ++q)
            WriteQuad(&vertices[size_t(q) * 4], q);
        FillQuadIndicesGLES20(indices.data(), kQuads);
    }
};

// The raw side's program: position at location 0, colour at 1.
GLuint LinkColorProgram()
{
    std::string log;
    return LinkTestProgram("attribute vec4 p; attribute vec4 c; varying vec4 v; void main() { v = c; gl_Position = p; }",
                           "precision mediump float; varying vec4 v; void main() { gl_FragColor = v; }", log,
                           {"p", "c"});
}

VertexChannelBinding PositionColor()
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelColor, 2);
    return binding;
}

void BM_QuadChunk_Device(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = DeviceOrSkip(state);
    if (device == nullptr)
        return;
    DynamicVBO& buffer = device->GetSharedDynamicBuffer();
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    const VertexChannelBinding binding = PositionColor();
    for (auto _ : state)
    {
        void* vertices = nullptr;
        if (!buffer.ReserveChunk(mask, kQuads * 4, 0, kChunkQuads, &vertices, nullptr))
        {
            state.SkipWithError("no chunk");
            break;
        }
        for (int q = 0; q < kQuads; ++q)
            WriteQuad(static_cast<QuadVertex*>(vertices) + q * 4, q);
        buffer.CommitChunk(kQuads * 4, 0);
        buffer.DrawCommittedChunk(binding);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_QuadChunk_Device);

void BM_QuadChunk_RawClientArray(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = DeviceOrSkip(state); // for the context only
    if (device == nullptr)
        return;
    GLuint program = LinkColorProgram();
    QuadMesh mesh;
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (auto _ : state)
    {
        for (int q = 0; q < kQuads; ++q)
            WriteQuad(&mesh.vertices[size_t(q) * 4], q);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), &mesh.vertices[0].x);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), mesh.vertices[0].rgba);
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_SHORT, mesh.indices.data());
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_QuadChunk_RawClientArray);

// A static mesh of 1,000 quads as triangles in GL buffers, drawn twice per iteration with the same binding.
void BM_MeshTwice_Device(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = DeviceOrSkip(state);
    if (device == nullptr)
        return;
    QuadMesh quads;
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelColor] = {0, 12, 2, 1};
    data.streams[0] = {1u << kShaderChannelVertex | 1u << kShaderChannelColor, 0, sizeof(QuadVertex)};
    data.vertexCount = uint32_t(quads.vertices.size());
    data.data = reinterpret_cast<const uint8_t*>(quads.vertices.data());
    data.dataSize = quads.vertices.size() * sizeof(QuadVertex);
    VBO* mesh = device->NewVertexBuffer();
    mesh->SetStreamMode(0, VBO::kStreamModeStatic);
    mesh->SetVertexData(data);
    mesh->SetIndexData({quads.indices.data(), uint32_t(quads.indices.size())});
    const VertexChannelBinding binding = PositionColor();
    const uint32_t count = uint32_t(quads.indices.size());
    for (auto _ : state)
    {
        mesh->DrawRange(binding, 0, count, kPrimitiveTriangles, 0, data.vertexCount);
        mesh->DrawRange(binding, 0, count, kPrimitiveTriangles, 0, data.vertexCount);
        glFinish();
    }
    device->DeleteVertexBuffer(mesh);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MeshTwice_Device);

// Without a record of the enabled arrays every draw enables and points them again.
void BM_MeshTwice_RawBuffers(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = DeviceOrSkip(state); // for the context only
    if (device == nullptr)
        return;
    GLuint program = LinkColorProgram();
    QuadMesh quads;
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.vertices.size() * sizeof(QuadVertex)), quads.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.indices.size() * 2), quads.indices.data(), GL_STATIC_DRAW);
    glUseProgram(program);
    for (auto _ : state)
        for (int draw = 0; draw < 2; ++draw)
        {
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                                  reinterpret_cast<const void*>(12));
            glDrawElements(GL_TRIANGLES, GLsizei(quads.indices.size()), GL_UNSIGNED_SHORT, nullptr);
            if (draw == 1)
                glFinish();
        }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MeshTwice_RawBuffers);

std::vector<uint8_t> SeededBlocks(size_t count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t seed = 12345;
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return bytes;
}

// Bytes processed: the RGBA output of the decoded texture.
void BM_PVRTCDecode_Software(benchmark::State& state)
{
    const size_t blocks = MipChainByteSize(kTextureSize, kTextureSize, kTexFormatPVRTC_RGBA4, 1);
    std::vector<uint8_t> data = SeededBlocks(blocks);
    std::vector<uint8_t> out(size_t(kTextureSize) * kTextureSize * 4);
    for (auto _ : state)
    {
        DecompressTextureBlocks(kTexFormatPVRTC_RGBA4, kTextureSize, kTextureSize, data.data(), data.size(),
                                kTextureSize, kTextureSize, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_PVRTCDecode_Software);

void BM_S3TCUpload_Mesa(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = DeviceOrSkip(state); // for the context only
    if (device == nullptr)
        return;
    const size_t bytes = MipChainByteSize(kTextureSize, kTextureSize, kTexFormatDXT5, 1);
    std::vector<uint8_t> data = SeededBlocks(bytes);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kTextureSize, kTextureSize, 0,
                               GLsizei(bytes), data.data());
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextureSize * kTextureSize * 4);
}
BENCHMARK(BM_S3TCUpload_Mesa);

void BM_DecodedSizeMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kTextureSize) * kTextureSize * 4, 7), to(from.size());
    for (auto _ : state)
    {
        memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()));
}
BENCHMARK(BM_DecodedSizeMemcpy);
} // namespace

ORVEL_BENCHMARK_MAIN()
