#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"

#include <algorithm>
#include <climits>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"

namespace
{
int PoolUsage(uint32_t target, uint32_t usageHint)
{
    const bool dynamic = usageHint != GL_STATIC_DRAW;
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return dynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex;
    return dynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}
} // namespace

GLES3VBO::GLES3VBO(GfxDeviceGLES& device) : GLES2VBO(device) {}

GLES3VBO::~GLES3VBO()
{
    // Here, not in the base destructor, so the buffers go back to the pool instead of being deleted.
    DeleteApiBuffers();
}

DataBufferGLES30* GLES3VBO::Find(uint32_t name) const
{
    if (name == 0)
        return nullptr;
    for (DataBufferGLES30* buffer : m_PoolBuffers)
        if (buffer->GetName() == name)
            return buffer;
    return nullptr;
}

int GLES3VBO::GetMemoryBytes() const
{
    int64_t bytes = 0;
    for (const DataBufferGLES30* buffer : m_PoolBuffers)
        bytes += buffer->GetSize();
    return int(std::min<int64_t>(bytes, INT_MAX));
}

const DataBufferGLES30* GLES3VBO::FindPoolBuffer(uint32_t name) const { return Find(name); }

void GLES3VBO::GenerateBuffers(uint32_t target, uint32_t usageHint, uint64_t bytes, int count, uint32_t* names)
{
    const int size = int(std::min<uint64_t>(bytes, INT_MAX));
    for (int i = 0; i < count; ++i)
    {
        DataBufferGLES30* buffer = GetDataBufferPool().Acquire(size, PoolUsage(target, usageHint));
        names[i] = buffer != nullptr ? buffer->GetName() : 0;
        if (buffer != nullptr)
            m_PoolBuffers.push_back(buffer);
    }
}

void GLES3VBO::DeleteBuffers(int count, const uint32_t* names)
{
    for (int i = 0; i < count; ++i)
    {
        DataBufferGLES30* buffer = Find(names[i]);
        if (buffer == nullptr)
            continue;
        m_PoolBuffers.erase(std::find(m_PoolBuffers.begin(), m_PoolBuffers.end(), buffer));
        buffer->Release();
    }
}

void GLES3VBO::BufferStored(uint32_t name, uint64_t bytes)
{
    if (DataBufferGLES30* buffer = Find(name))
    {
        buffer->RecordStorage(int(std::min<uint64_t>(bytes, INT_MAX)));
        buffer->MarkUpdated();
    }
}

void GLES3VBO::BuffersDrawn(uint32_t vertexBuffer, uint32_t indexBuffer)
{
    if (DataBufferGLES30* buffer = Find(vertexBuffer))
        buffer->MarkUsed();
    if (DataBufferGLES30* buffer = Find(indexBuffer))
        buffer->MarkUsed();
}

void GLES3VBO::ForgetLostBuffers()
{
    // The names died with the context: the records go back without them, and the pool frees nameless buffers.
    for (DataBufferGLES30* buffer : m_PoolBuffers)
    {
        buffer->Invalidate();
        buffer->Release();
    }
    m_PoolBuffers.clear();
    GLES2VBO::ForgetLostBuffers();
}
