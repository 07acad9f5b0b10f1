#pragma once
// Device-owned vertex buffer objects, the base that keeps a CPU copy of the vertex streams, and the shared
// dynamic buffer interface.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/VertexChannels.h"

enum { kMaxVertexStreams = 4 };

enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0, kPrimitiveTriangleStripDeprecated, kPrimitiveQuads, kPrimitiveLines, kPrimitiveLineStrip,
    kPrimitivePoints,
};

// Primitives drawn from n indices or vertices, for the statistics.
int PrimitiveCountOf(int topology, int count);

struct ChannelInfo
{
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;
};
// Fields in the order of their stored form; frequency and dividerOp are only carried through it.
struct StreamInfo
{
    uint32_t channelMask = 0, offset = 0;
    uint8_t stride = 0, dividerOp = 0;
    uint16_t frequency = 0;
};
// The vertex data of a mesh as the buffers read it.
struct VertexBufferData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    uint32_t vertexCount = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0; // bytes at data
};

struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    uint32_t count = 0;
    uint32_t topologyMask = 0; // bit (1 << topology) for every topology a submesh uses
};

struct VertexStreamWriteView
{
    uint8_t* data = nullptr;
    uint32_t channelMask = 0, stride = 0, vertexCount = 0;
};

// An element of the device's circular buffer list.
struct ListElement
{
    ListElement* prev = nullptr;
    ListElement* next = nullptr;
    bool IsLinked() const { return next != nullptr; }
    void InsertAfter(ListElement& where);
    void Unlink();
};

class VBO : public ListElement
{
public:
    enum StreamMode : uint8_t { kStreamModeNone = 0, kStreamModeStatic = 1, kStreamModeDynamic = 2 };

    virtual ~VBO();
    virtual void SetVertexData(const VertexBufferData& data) = 0;
    virtual void SetIndexData(const IndexBufferData& data) = 0;
    virtual void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                           int topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) = 0;
    virtual void RebuildApiBuffers() {}
    virtual bool BeginStreamWrite(VertexStreamWriteView& view, int stream) = 0;
    virtual void EndStreamWrite(int stream) = 0;
    virtual bool IsStreamBeingWritten(int stream) const;
    virtual bool HasLostVertexBuffer() const = 0;
    virtual bool HasLostIndexBuffer() const { return false; }
    virtual bool DrawsFromVertexCopy() const { return false; }
    virtual bool DrawsFromIndexCopy() const { return false; }
    virtual void FreeVertexCopy() {}
    virtual void SetThreadedWrapper(void*) {}
    virtual void SetStreamMode(int stream, int mode);
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetMemoryBytes() const = 0;
    virtual void ForgetLostBuffers() {}
    virtual void ReservedStreamOperation() {}

    int GetStreamMode(int stream) const { return ValidStream(stream) ? int(m_StreamModes[stream]) : int(kStreamModeNone); }
    uint32_t GetStreamChannelMask(int stream) const { return ValidStream(stream) ? m_Streams[stream].channelMask : 0; }

protected:
    static bool ValidStream(int stream) { return stream >= 0 && stream < kMaxVertexStreams; }

    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    bool m_StreamBeingWritten[kMaxVertexStreams] = {};
    uint8_t m_MeshFlags = 0;
    bool m_IndicesDynamic = false;
};

class BufferedVBO : public VBO
{
public:
    ~BufferedVBO() override;
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    void FreeVertexCopy() override;
    int GetMemoryBytes() const override;

    // Keeps a copy of the streams whose mode bit is set in modeMask (bit m: mode m). False, logged, when
    // the layout asks for more bytes than the data holds.
    bool KeepVertexCopy(const VertexBufferData& data, uint32_t modeMask);
    uint8_t* GetStreamCopy(int stream) const;
    void GetChannelPointers(void* pointers[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const;
    void GetChannelOffsets(size_t offsets[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const;
    uint32_t GetVertexCount() const { return m_VertexCount; }

protected:
    ChannelInfo m_Channels[kShaderChannelCount];
    StreamInfo m_CopyStreams[kMaxVertexStreams];
    uint8_t* m_Copy = nullptr;
    uint64_t m_CopyLength = 0;
    uint32_t m_VertexCount = 0;
    uint64_t m_AllocatedSize = 0;
};

class DynamicVBO
{
public:
    virtual ~DynamicVBO() {}
    virtual bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                              void** outVertices, void** outIndices) = 0;
    virtual void CommitChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    virtual void DrawCommittedChunk(const VertexChannelBinding& binding) = 0;
    virtual void DropApiBuffers() {}

protected:
    uint64_t m_Words[2] = {};
    uint8_t m_Bytes[8] = {};
};

bool HasStreamWithMode(const VBO& buffer, int mode);
