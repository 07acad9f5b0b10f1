#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct DataBufferUsageRow
{
    uint32_t target, hint;
};
const DataBufferUsageRow kDataBufferUsages[kDataBufferUsageCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},         {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STREAM_COPY}, {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW}, {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};
DataBufferMapFunctionGLES30 gMapFunction = nullptr;
} // namespace

void SetDataBufferMapFunctionGLES30(DataBufferMapFunctionGLES30 function) { gMapFunction = function; }

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int usage)
    : m_Pool(pool), m_Size(size), m_Usage(usage)
{
    if (uint32_t(usage) < kDataBufferUsageCount)
    {
        m_Target = kDataBufferUsages[usage].target;
        m_UsageHint = kDataBufferUsages[usage].hint;
    }
    else
    {
        LogToConsole("ERROR: Invalid DataBufferGLES30 binding: %d\n", usage);
        LogToConsole("ERROR: Invalid DataBufferGLES30 usage: %d\n", usage);
        m_Target = GL_COPY_WRITE_BUFFER;
        m_UsageHint = GL_DYNAMIC_DRAW;
    }
    GetGL().glGenBuffers(1, &m_Name);
}

void DataBufferGLES30::Destroy()
{
    if (m_Name != 0)
        DeleteBuffersGLES(1, &m_Name);
    m_Name = 0;
}

void DataBufferGLES30::Upload(int size, const void* data)
{
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Name);
    gl.glBufferData(m_Target, GLsizeiptr(size), data, m_UsageHint);
    BindBufferTargetGLES(m_Target, 0);
    RecordStorage(size);
}

void DataBufferGLES30::RecordStorage(int size)
{
    m_Size = size;
    m_LastAllocation = m_Pool.GetFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES30::EnsureStorage(int size)
{
    if (!m_StorageAllocated || m_Size < size)
        Allocate(size);
}

void DataBufferGLES30::Update(int offset, int length, const void* data)
{
    if (offset < 0 || length < 0 || int64_t(offset) + length > int64_t(m_Size))
    {
        ErrorString("DataBufferGLES30: update outside the buffer refused");
        return;
    }
    if (!m_StorageAllocated)
    {
        if (offset == 0 && length == m_Size)
        {
            Upload(m_Size, data);
            m_LastUpdate = m_Pool.GetFrame();
            return;
        }
        Allocate(m_Size);
    }
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Name);
    gl.glBufferSubData(m_Target, offset, length, data);
    BindBufferTargetGLES(m_Target, 0);
    m_LastUpdate = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUpdated() { m_LastUpdate = m_Pool.GetFrame(); }

void* DataBufferGLES30::Map(int offset, int length, uint32_t access)
{
    if (!m_StorageAllocated)
        Allocate(m_Size);
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Name);
    void* pointer = gMapFunction != nullptr ? gMapFunction(m_Target, offset, length, access)
                                            : gl.glMapBufferRange(m_Target, offset, length, access);
    BindBufferTargetGLES(m_Target, 0);
    return pointer;
}

void DataBufferGLES30::FlushMapped(int offset, int length)
{
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Name);
    gl.glFlushMappedBufferRange(m_Target, offset, length);
    BindBufferTargetGLES(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    const GLFunctions& gl = GetGL();
    BindBufferTargetGLES(m_Target, m_Name);
    gl.glUnmapBuffer(m_Target);
    BindBufferTargetGLES(m_Target, 0);
    m_LastUpdate = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUsed() { m_LastUse = m_Pool.GetFrame(); }

bool DataBufferGLES30::IsInUse() const { return m_Pool.GetFrame() - m_LastUse < 2u; }

void DataBufferGLES30::Release() { m_Pool.ReleaseBuffer(this); }
