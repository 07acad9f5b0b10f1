#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES20/StreamBufferChain.h"
#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

const size_t DynamicGLES2VBO::kMaxChunkBytes = size_t(64) << 20;

namespace
{
size_t RoundUp1024(uint64_t bytes) { return size_t((bytes + 1023) & ~uint64_t(1023)); }

const int kChunkComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
const uint32_t kChunkTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                   GL_FLOAT, GL_FLOAT, GL_FLOAT};

bool KindHasIndices(int kind) { return kind != kChunkStrip && kind != kChunkQuads; }
} // namespace

void FillQuadIndicesGLES20(uint16_t* out, uint32_t quads)
{
    for (uint32_t quad = 0; quad < quads; ++quad, out += 6)
    {
        uint16_t v = uint16_t(quad * 4);
        out[0] = uint16_t(v + 1);
        out[1] = uint16_t(v + 2);
        out[2] = v;
        out[3] = uint16_t(v + 2);
        out[4] = uint16_t(v + 3);
        out[5] = v;
    }
}

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES& device)
    : DynamicGLES2VBO(device, device.GetBufferRules().clientArraysForDynamic,
                      device.GetBufferRules().clientArraysForDynamic && device.GetBufferRules().clientIndexArrays)
{
}

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES& device, bool clientVertices, bool clientIndices) : m_Device(device)
{
    const BufferRulesGLES rules = device.GetBufferRules();
    if (clientVertices)
    {
        m_ClientVertices = true;
        m_ClientIndices = clientIndices;
        m_VertexScratchBytes = kScratchVertexBytes;
        m_VertexScratch = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemDynamicGeometry, m_VertexScratchBytes, 32));
        m_IndexScratchBytes = kScratchIndexBytes;
        m_IndexScratch = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemDynamicGeometry, m_IndexScratchBytes, 32));
        if (m_ClientIndices)
            return;
    }
    if (rules.streamBuffersMapped)
    {
        if (!m_ClientVertices)
            m_SmallVertices.reset(new StreamBufferChain(GL_ARRAY_BUFFER, 32768, 1, true, rules.mapBuffer));
        m_SmallIndices.reset(new StreamBufferChain(GL_ELEMENT_ARRAY_BUFFER, 8096, 1, true, rules.mapBuffer));
        return;
    }
    if (!m_ClientVertices)
    {
        m_SmallVertices.reset(new StreamBufferChain(GL_ARRAY_BUFFER, 8096, 32, false));
        m_LargeVertices.reset(new StreamBufferChain(GL_ARRAY_BUFFER, 32768, 32, false));
    }
    m_SmallIndices.reset(new StreamBufferChain(GL_ELEMENT_ARRAY_BUFFER, 4096, 16, false));
    m_LargeIndices.reset(new StreamBufferChain(GL_ELEMENT_ARRAY_BUFFER, 16384, 32, false));
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    if (m_VertexScratch != nullptr)
        ORVEL_FREE(kMemDynamicGeometry, m_VertexScratch);
    if (m_IndexScratch != nullptr)
        ORVEL_FREE(kMemDynamicGeometry, m_IndexScratch);
    if (m_QuadIndexBuffer != 0)
        DeleteBuffersGLES(1, &m_QuadIndexBuffer);
    if (m_QuadIndices != nullptr)
        ORVEL_FREE(kMemDynamicGeometry, m_QuadIndices);
}

StreamBufferChain* DynamicGLES2VBO::ChooseChain(StreamBufferChain* small, StreamBufferChain* large, size_t bytes)
{
    if (large == nullptr)
        return small;
    if (small == nullptr)
        return large;
    if (small->GetNextBufferSize() * 2 < bytes || bytes >= large->GetNextBufferSize() / 2)
        return large;
    return small;
}

uint8_t* DynamicGLES2VBO::GrowScratch(uint8_t*& scratch, size_t& capacity, size_t bytes)
{
    if (capacity < bytes)
    {
        ORVEL_FREE(kMemDynamicGeometry, scratch);
        capacity = bytes;
        scratch = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemDynamicGeometry, capacity, 32));
    }
    return scratch;
}

bool DynamicGLES2VBO::ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                                   void** outVertices, void** outIndices)
{
    if (outVertices != nullptr)
        *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (m_ChunkOpen)
        CommitChunk(0, 0); // an abandoned chunk draws nothing
    if (kind < 0 || kind >= kChunkKindCount || outVertices == nullptr)
    {
        ErrorString("Invalid dynamic geometry chunk");
        return false;
    }
    m_Mask = channelMask & ((1u << kShaderChannelCount) - 1);
    m_Kind = kind;
    m_Stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_Mask >> channel & 1u) != 0)
            m_Stride += uint32_t(DefaultChannelByteSize(channel));
    size_t vertexBytes = RoundUp1024(uint64_t(m_Stride) * (maxVertices != 0 ? maxVertices : 8));
    bool wantsIndices = maxIndices != 0 && KindHasIndices(kind);
    size_t indexBytes = wantsIndices ? RoundUp1024(uint64_t(maxIndices) * 2) : 0;
    if (vertexBytes > kMaxChunkBytes || indexBytes > kMaxChunkBytes || (wantsIndices && outIndices == nullptr))
    {
        ErrorString(wantsIndices && outIndices == nullptr ? "Dynamic geometry chunk needs an index pointer"
                                                          : "Dynamic geometry chunk too large");
        m_Mask = 0;
        return false;
    }
    m_ChunkVertexChain = m_ChunkIndexChain = nullptr;
    m_ReservedVertexBytes = m_ReservedIndexBytes = 0;
    m_ChunkVertices = nullptr;
    m_ChunkIndices = nullptr;
    if (m_ClientVertices)
        m_ChunkVertices = GrowScratch(m_VertexScratch, m_VertexScratchBytes, vertexBytes);
    else
    {
        m_ChunkVertexChain = ChooseChain(m_SmallVertices.get(), m_LargeVertices.get(), vertexBytes);
        m_ChunkVertices = static_cast<uint8_t*>(m_ChunkVertexChain->Begin(vertexBytes));
    }
    if (m_ChunkVertices == nullptr)
    {
        m_ChunkVertexChain = nullptr;
        m_Mask = 0;
        return false;
    }
    m_ChunkOpen = true;
    m_ReservedVertexBytes = vertexBytes;
    m_IndicesReadable = true;
    if (wantsIndices)
    {
        if (m_ClientIndices)
            m_ChunkIndices = reinterpret_cast<uint16_t*>(GrowScratch(m_IndexScratch, m_IndexScratchBytes, indexBytes));
        else
        {
            m_ChunkIndexChain = ChooseChain(m_SmallIndices.get(), m_LargeIndices.get(), indexBytes);
            m_ChunkIndices = static_cast<uint16_t*>(m_ChunkIndexChain->Begin(indexBytes));
            m_IndicesReadable = m_ChunkIndexChain->WritesToStaging();
        }
        if (m_ChunkIndices == nullptr)
        {
            m_ChunkIndexChain = nullptr;
            CommitChunk(0, 0);
            return false;
        }
        m_ReservedIndexBytes = indexBytes;
        *outIndices = m_ChunkIndices;
    }
    *outVertices = m_ChunkVertices;
    return true;
}

void DynamicGLES2VBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_ChunkOpen)
    {
        ErrorString("No dynamic geometry chunk is reserved");
        return;
    }
    m_ChunkOpen = false;
    // Never more than the reservation holds.
    uint64_t vertexRoom = m_Stride != 0 ? m_ReservedVertexBytes / m_Stride : 0;
    vertexCount = uint32_t(std::min<uint64_t>(vertexCount, vertexRoom));
    indexCount = uint32_t(std::min<uint64_t>(indexCount, m_ReservedIndexBytes / 2));
    if (indexCount != 0 && m_IndicesReadable)
    {
        uint16_t largest = *std::max_element(m_ChunkIndices, m_ChunkIndices + indexCount);
        if (largest >= vertexCount)
        {
            ErrorString("Dynamic geometry indices reach past the chunk's vertices");
            vertexCount = indexCount = 0;
        }
    }
    if (m_ChunkVertexChain != nullptr)
        m_ChunkVertexChain->End(size_t(vertexCount) * m_Stride);
    if (m_ChunkIndexChain != nullptr)
        m_ChunkIndexChain->End(size_t(indexCount) * 2);
    m_VertexCount = vertexCount;
    m_IndexCount = indexCount;
    if (vertexCount == 0 || (KindHasIndices(m_Kind) && indexCount == 0))
    {
        m_Mask = 0;
        return;
    }
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        m_ChannelOffsets[channel] = offset;
        if ((m_Mask >> channel & 1u) != 0)
            offset += size_t(DefaultChannelByteSize(channel));
    }
}

void DynamicGLES2VBO::MakeQuadIndexBuffer()
{
    if (m_QuadIndices == nullptr)
    {
        m_QuadIndices = static_cast<uint16_t*>(ORVEL_MALLOC(kMemDynamicGeometry, size_t(kMaxQuads) * 6 * 2));
        FillQuadIndicesGLES20(m_QuadIndices, kMaxQuads);
    }
    const GLFunctions& gl = GetGL();
    gl.glGenBuffers(1, &m_QuadIndexBuffer);
    BindElementBufferGLES(m_QuadIndexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(kMaxQuads) * 6 * 2), m_QuadIndices, GL_STATIC_DRAW);
}

void DynamicGLES2VBO::DrawCommittedChunk(const VertexChannelBinding& binding)
{
    if (m_Mask == 0)
        return;
    const GLFunctions& gl = GetGL();
    GLuint vertexBuffer = m_ChunkVertexChain != nullptr ? m_ChunkVertexChain->GetLastBuffer() : 0;
    const uint8_t* base = m_ChunkVertexChain != nullptr ? nullptr : m_ChunkVertices;
    GLuint indexBuffer = 0;
    const void* indices = nullptr;
    if (m_Kind == kChunkQuads)
    {
        if (m_QuadIndexBuffer == 0)
            MakeQuadIndexBuffer();
        indexBuffer = m_QuadIndexBuffer;
    }
    else if (KindHasIndices(m_Kind))
    {
        indexBuffer = m_ChunkIndexChain != nullptr ? m_ChunkIndexChain->GetLastBuffer() : 0;
        indices = m_ChunkIndexChain != nullptr ? nullptr : m_ChunkIndices;
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    DeviceStateGLES& state = m_Device.GetState();
    BindElementBufferForDrawGLES(state, indexBuffer);

    int primitive = 0;
    switch (m_Kind)
    {
    case kChunkStrip:
    case kChunkIndexedStrip: primitive = kPrimitiveTriangleStripDeprecated; break;
    case kChunkLines: primitive = kPrimitiveLines; break;
    case kChunkPoints: primitive = kPrimitivePoints; break;
    default: break;
    }
    SetPrimitiveType(state, primitive);
    state.vertexColorPresent = (m_Mask >> kShaderChannelColor & 1u) != 0;
    m_Device.PrepareDraw(false);

    VertexChannelPointersGLES20 channels;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((m_Mask >> channel & 1u) == 0)
            continue;
        // With a buffer bound the "pointer" is an offset into it: integer arithmetic, not an offset from null.
        channels.pointers[channel] = reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + m_ChannelOffsets[channel]);
        channels.strides[channel] = m_Stride;
        channels.components[channel] = kChunkComponents[channel];
        channels.types[channel] = kChunkTypes[channel];
    }
    BindVertexAttribsGLES20(m_Device, binding, channels, binding.sourceMask & ~m_Mask);

    uint64_t start = DrawClockTicks();
    GLsizei vertices = GLsizei(m_VertexCount), count = GLsizei(m_IndexCount);
    int primitives = 0;
    switch (m_Kind)
    {
    case kChunkStrip:
        gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = std::max(0, vertices - 2);
        break;
    case kChunkQuads:
    {
        // Whole quads only, and no more than the quad index buffer holds.
        GLsizei quads = std::min<GLsizei>(vertices / 4, kMaxQuads);
        if (quads > 0)
            gl.glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = quads * 2;
        break;
    }
    case kChunkIndexedStrip:
        gl.glDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_SHORT, indices);
        primitives = std::max(0, count - 2);
        break;
    case kChunkLines:
        gl.glDrawElements(GL_LINES, count, GL_UNSIGNED_SHORT, indices);
        primitives = count / 2;
        break;
    case kChunkPoints:
        gl.glDrawElements(GL_POINTS, count, GL_UNSIGNED_SHORT, indices);
        primitives = count;
        break;
    default:
        gl.glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
        primitives = count / 3;
        break;
    }
    CountDrawGLES20(m_Device, primitives, int(m_VertexCount), start);
    if (vertexBuffer != 0)
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DynamicGLES2VBO::DropApiBuffers()
{
    m_QuadIndexBuffer = 0;
    for (std::unique_ptr<StreamBufferChain>* chain :
         {&m_SmallVertices, &m_LargeVertices, &m_SmallIndices, &m_LargeIndices, &m_ForcedVertices, &m_ForcedIndices})
        if (*chain != nullptr)
            (*chain)->Recreate();
}

void DynamicGLES2VBO::ForcedChains(uint32_t target, StreamBufferChain*& chain)
{
    std::unique_ptr<StreamBufferChain>& forced = target == GL_ARRAY_BUFFER ? m_ForcedVertices : m_ForcedIndices;
    if (forced == nullptr)
        forced.reset(target == GL_ARRAY_BUFFER ? new StreamBufferChain(GL_ARRAY_BUFFER, 8096, 32, false)
                                               : new StreamBufferChain(GL_ELEMENT_ARRAY_BUFFER, 4096, 16, false));
    chain = forced.get();
}

void* DynamicGLES2VBO::BeginStreamChunk(uint32_t target, size_t bytes, bool forceBuffers)
{
    m_OpenStreamChain = nullptr;
    m_StreamBytes = bytes;
    if (bytes > kMaxChunkBytes || (target != GL_ARRAY_BUFFER && target != GL_ELEMENT_ARRAY_BUFFER))
    {
        ErrorString("Invalid streamed geometry chunk");
        return nullptr;
    }
    bool vertices = target == GL_ARRAY_BUFFER;
    bool client = vertices ? m_ClientVertices : m_ClientIndices;
    if (client && !forceBuffers)
        return vertices ? GrowScratch(m_VertexScratch, m_VertexScratchBytes, bytes)
                        : GrowScratch(m_IndexScratch, m_IndexScratchBytes, bytes);
    StreamBufferChain* chain = vertices ? ChooseChain(m_SmallVertices.get(), m_LargeVertices.get(), bytes)
                                        : ChooseChain(m_SmallIndices.get(), m_LargeIndices.get(), bytes);
    if (chain == nullptr)
        ForcedChains(target, chain);
    m_OpenStreamChain = chain;
    return chain->Begin(bytes);
}

uint32_t DynamicGLES2VBO::EndStreamChunk(size_t bytes, bool)
{
    StreamBufferChain* chain = m_OpenStreamChain;
    m_OpenStreamChain = nullptr;
    if (chain == nullptr)
        return 0;
    chain->End(bytes != 0 ? bytes : m_StreamBytes);
    return chain->GetLastBuffer();
}
