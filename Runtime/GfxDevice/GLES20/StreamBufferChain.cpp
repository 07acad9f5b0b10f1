#include "Runtime/GfxDevice/GLES20/StreamBufferChain.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
typedef void* (*StreamMapBufferFunction)(GLenum target, GLenum access);
typedef GLboolean (*StreamUnmapBufferFunction)(GLenum target);

size_t RoundUp8(size_t bytes) { return (bytes + 7) & ~size_t(7); }
} // namespace

StreamBufferChain::StreamBufferChain(uint32_t target, size_t bytes, int count, bool mapped, bool canMap)
    : m_Target(target), m_Count(std::clamp(count, 1, int(kMaxBuffers))), m_InitialBytes(RoundUp8(bytes)),
      m_Mapped(mapped)
{
    m_UsesMapping = mapped && canMap;
    if (!m_UsesMapping)
    {
        m_StagingCapacity = m_InitialBytes;
        m_Staging = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemDynamicGeometry, std::max<size_t>(m_StagingCapacity, 8), 32));
        memset(m_Staging, 0, m_StagingCapacity);
    }
    MakeBuffers();
}

StreamBufferChain::~StreamBufferChain()
{
    DeleteBuffers();
    if (m_Staging != nullptr)
        ORVEL_FREE(kMemDynamicGeometry, m_Staging);
}

void StreamBufferChain::MakeBuffers()
{
    const GLFunctions& gl = GetGL();
    gl.glGenBuffers(m_Count, m_Names);
    std::fill(m_Sizes, m_Sizes + kMaxBuffers, size_t(0));
    m_Next = 0;
    m_Last = -1;
    if (m_Mapped)
        return;
    for (int i = 0; i < m_Count; ++i)
    {
        BindBufferTargetGLES(m_Target, m_Names[i]);
        gl.glBufferData(m_Target, GLsizeiptr(m_InitialBytes), m_Staging, GL_STREAM_DRAW);
        m_Sizes[i] = m_InitialBytes;
    }
    BindBufferTargetGLES(m_Target, 0);
}

void StreamBufferChain::DeleteBuffers()
{
    DeleteBuffersGLES(m_Count, m_Names);
    std::fill(m_Names, m_Names + kMaxBuffers, 0u);
}

void StreamBufferChain::Recreate()
{
    // The names died with the context; deleting them again would hit names the new context hands out.
    std::fill(m_Names, m_Names + kMaxBuffers, 0u);
    MakeBuffers();
}

void* StreamBufferChain::Begin(size_t bytes)
{
    m_OpenBytes = bytes;
    if (m_Staging != nullptr && m_StagingCapacity < bytes)
    {
        ORVEL_FREE(kMemDynamicGeometry, m_Staging);
        m_StagingCapacity = RoundUp8(bytes);
        m_Staging = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemDynamicGeometry, m_StagingCapacity, 32));
    }
    if (!m_Mapped)
        return m_Staging;
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Names[0]);
    if (!m_UsesMapping)
    {
        m_Sizes[0] = 0;
        return m_Staging;
    }
    gl.glBufferData(m_Target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    m_Sizes[0] = bytes;
    StreamMapBufferFunction map = GetEntryPointsGLES20().Get<StreamMapBufferFunction>(kEPMapBuffer);
    void* pointer = map != nullptr ? map(m_Target, GL_WRITE_ONLY_OES) : nullptr;
    if (pointer == nullptr)
    {
        BindBufferTargetGLES(m_Target, 0);
        m_OpenBytes = 0;
    }
    return pointer;
}

void StreamBufferChain::End(size_t bytes)
{
    const GLFunctions& gl = GetGL();
    bytes = std::min(bytes, m_OpenBytes);
    m_OpenBytes = 0;
    if (m_Mapped)
    {
        BindBufferTargetGLES(m_Target, m_Names[0]);
        if (m_UsesMapping)
        {
            StreamUnmapBufferFunction unmap = GetEntryPointsGLES20().Get<StreamUnmapBufferFunction>(kEPUnmapBuffer);
            if (unmap != nullptr)
                unmap(m_Target);
        }
        else
        {
            gl.glBufferData(m_Target, GLsizeiptr(bytes), m_Staging, GL_STREAM_DRAW);
            m_Sizes[0] = bytes;
        }
        m_Next = m_Last = 0;
        BindBufferTargetGLES(m_Target, 0);
        return;
    }
    if (bytes == 0)
        return;
    m_Last = m_Next;
    m_Next = m_Next + 1 < m_Count ? m_Next + 1 : 0;
    BindBufferTargetGLES(m_Target, m_Names[m_Last]);
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    if (m_Sizes[m_Last] < bytes || (gles != nullptr && gles->orphanOnUpdate))
    {
        gl.glBufferData(m_Target, GLsizeiptr(bytes), m_Staging, GL_STREAM_DRAW);
        m_Sizes[m_Last] = bytes;
    }
    else
        gl.glBufferSubData(m_Target, 0, GLsizeiptr(bytes), m_Staging);
    BindBufferTargetGLES(m_Target, 0);
}
