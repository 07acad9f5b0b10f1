#pragma once
// Mesh geometry of the OpenGL ES 2.0 device. Vertices and indices go to GL buffers, except small dynamic
// data on drivers that draw it faster from client memory (this platform): dynamic vertex data of at most
// 1,024 bytes and dynamic index data of at most 512 indices stay in CPU memory. Dynamic vertex data rotates
// through three GL buffers so a write never hits a buffer the GPU may still read.
#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceGLES;

class GLES2VBO : public BufferedVBO
{
public:
    enum
    {
        kDynamicBufferCount = 3,
        kMaxClientVertexBytes = 1024,
        kMaxClientIndices = 512,
    };

    explicit GLES2VBO(GfxDeviceGLES& device);
    ~GLES2VBO() override;

    void SetVertexData(const VertexBufferData& data) override;
    // Keeps a CPU copy of the indices and their largest value; draws whose indices would reach past the
    // vertices, or whose range leaves the index data, are refused.
    void SetIndexData(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                         int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override;
    void RebuildApiBuffers() override;
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    bool HasLostVertexBuffer() const override;
    bool HasLostIndexBuffer() const override;
    bool DrawsFromVertexCopy() const override { return m_VertexBuffers[0] == 0; }
    bool DrawsFromIndexCopy() const override { return m_IndexBuffer == 0; }
    int GetMemoryBytes() const override { return 0; }
    // After a lost context: the GL names are gone; vertices and indices count as buffer-backed so that the
    // lost-buffer queries ask for a new upload.
    void ForgetLostBuffers() override;
    // Deletes every GL buffer of the object.
    virtual void DeleteApiBuffers();

    uint32_t GetVertexBufferName(int index) const;
    int GetCurrentVertexBufferIndex() const { return m_CurrentBuffer; }
    uint32_t GetIndexBufferName() const { return m_IndexBuffer; }
    bool VerticesInBuffers() const { return m_VerticesInBuffers; }
    bool IndicesInBuffer() const { return m_IndicesInBuffer; }
    uint32_t GetIndexCount() const { return m_IndexCount; }
    // -1 without indices.
    int GetLargestIndex() const { return m_LargestIndex; }

protected:
    // Where the GL buffers come from: the OpenGL ES 3.0 buffers take theirs from the data-buffer pool. bytes
    // is the size about to be stored, usageHint the GL usage the upload passes.
    virtual void GenerateBuffers(uint32_t target, uint32_t usageHint, uint64_t bytes, int count, uint32_t* names);
    virtual void DeleteBuffers(int count, const uint32_t* names);
    // A glBufferData just specified a buffer's store.
    virtual void BufferStored(uint32_t, uint64_t) {}
    // A draw reads these buffers (0 for CPU memory).
    virtual void BuffersDrawn(uint32_t, uint32_t) {}

private:
    bool IsDynamic() const;
    void UploadVertices(bool freshStorage);
    void UploadIndices();
    void DeleteVertexBuffers(int from);
    // Checks the indices against the vertices before drawing them.
    bool IndicesFit(int largestIndex) const;
    // Quads become triangles, then the common draw.
    void DrawIndices(const VertexChannelBinding& binding, const uint16_t* cpuIndices, uint32_t indexBuffer,
                     size_t bufferOffset, uint32_t indexCount, int topology, uint32_t vertexCount);
    void DrawElements(const VertexChannelBinding& binding, uint32_t indexBuffer, const void* indices,
                      uint32_t indexCount, int topology, uint32_t vertexCount, int primitives);

    GfxDeviceGLES& m_Device;
    uint32_t m_VertexBuffers[kDynamicBufferCount] = {};
    int m_BufferCount = 0;
    int m_CurrentBuffer = 0;
    uint64_t m_VertexBufferBytes = 0;
    uint64_t m_RawVertexBytes = 0;
    uint32_t m_IndexBuffer = 0;
    uint64_t m_IndexBufferBytes = 0;
    uint16_t* m_Indices = nullptr;
    uint32_t m_IndexCount = 0, m_IndexCapacity = 0;
    int m_LargestIndex = -1;
    uint32_t m_VertexUsage, m_IndexUsage;
    bool m_VerticesInBuffers = false, m_IndicesInBuffer = false, m_WholeBufferMapped = false;
    bool m_GLMapped = false;
    uint32_t m_AvailableChannels = 0;
};
