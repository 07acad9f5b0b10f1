#pragma once
// Mesh geometry of the OpenGL ES 3.0 device. It uploads and draws as the ES 2.0 buffers do, but its GL buffers
// come from the data-buffer pool and go back to it, so a released buffer waits until no draw of this or the
// previous frame can read it before another mesh writes into it.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"

class DataBufferGLES30;

class GLES3VBO : public GLES2VBO
{
public:
    explicit GLES3VBO(GfxDeviceGLES& device);
    ~GLES3VBO() override;

    void ForgetLostBuffers() override;
    // The sizes of the pool buffers held.
    int GetMemoryBytes() const override;

    // The pool buffer behind a GL name of this object (null for none).
    const DataBufferGLES30* FindPoolBuffer(uint32_t name) const;

protected:
    void GenerateBuffers(uint32_t target, uint32_t usageHint, uint64_t bytes, int count, uint32_t* names) override;
    void DeleteBuffers(int count, const uint32_t* names) override;
    void BufferStored(uint32_t name, uint64_t bytes) override;
    void BuffersDrawn(uint32_t vertexBuffer, uint32_t indexBuffer) override;

private:
    DataBufferGLES30* Find(uint32_t name) const;

    std::vector<DataBufferGLES30*> m_PoolBuffers;
};
