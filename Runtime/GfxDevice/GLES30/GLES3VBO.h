#pragma once
// Mesh geometry of the OpenGL ES 3.0 device. Each of the four vertex streams has its own pool buffers (one
// for static data, a rotation set of three for data written every frame) and a CPU copy, so the GL buffers
// can be made again after a lost context and a failed mapping can fall back to an upload. Indices are kept
// on the CPU too: quads are converted from that copy.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class DataBufferGLES30;
class GfxDeviceGLES;

class GLES3VBO : public VBO
{
public:
    enum { kRotationBuffers = 3 };

    explicit GLES3VBO(GfxDeviceGLES& device);
    ~GLES3VBO() override;

    // A layout that reaches past the data is refused (logged); the buffer then holds no vertices.
    void SetVertexData(const VertexBufferData& data) override;
    void SetIndexData(const IndexBufferData& data) override;
    // Ranges outside the kept indices, and indices past the vertices, are refused with an error.
    void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                         int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override;
    // Makes every GL buffer again from the copies (one buffer per stream).
    void RebuildApiBuffers() override;
    // Maps the stream's current buffer when buffer mapping is usable (a failed mapping writes into the copy
    // instead); the stream moves on to the next buffer of its set while the current one may still be read.
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    bool HasLostVertexBuffer() const override { return false; }
    bool DrawsFromVertexCopy() const override { return false; }
    bool DrawsFromIndexCopy() const override { return true; }
    int GetMemoryBytes() const override;
    // The context is gone: the pool records go back without their names; the copies stay.
    void ForgetLostBuffers() override;
    // Releases every pool buffer and frees the copies.
    void DeleteApiBuffers();

    // The buffer transform feedback writes a stream into: the next free buffer of the stream's set, sized
    // for vertex count x stride (pool usage 2). Null when the stream has no channels.
    DataBufferGLES30* PrepareFeedbackBuffer(int stream);

    DataBufferGLES30* GetStreamBuffer(int stream, int index) const;
    int GetCurrentBufferIndex(int stream) const { return ValidStream(stream) ? m_Data[stream].current : 0; }
    const uint8_t* GetStreamCopy(int stream) const { return ValidStream(stream) ? m_Data[stream].copy : nullptr; }
    DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetIndexCount() const { return uint32_t(m_Indices.size()); }

private:
    struct StreamData
    {
        uint32_t channelMask = 0, stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[kRotationBuffers] = {};
        uint8_t* copy = nullptr;
        bool mapped = false;
    };

    uint64_t StreamBytes(int stream) const { return uint64_t(m_VertexCount) * m_Data[stream].stride; }
    int StreamUsage(int stream) const;
    // Takes a buffer for a slot of the set and specifies its store from the copy.
    DataBufferGLES30* MakeStreamBuffer(int stream, int usage);
    void ReleaseStreams();
    void UploadIndices();
    bool IndicesFit(const uint16_t* indices, uint32_t count) const;
    void Draw(const VertexChannelBinding& binding, DataBufferGLES30* indexBuffer, uint64_t indexOffset,
              uint32_t indexCount, int topology, uint32_t vertexCount, int primitives);

    GfxDeviceGLES& m_Device;
    StreamData m_Data[kMaxVertexStreams];
    ChannelInfo m_Channels[kShaderChannelCount];
    uint32_t m_VertexCount = 0;
    // Channels whose bytes lie inside their stream.
    uint32_t m_DrawableChannels = 0;
    std::vector<uint16_t> m_Indices;
    uint16_t m_LargestIndex = 0;
    DataBufferGLES30* m_IndexBuffer = nullptr;
};
