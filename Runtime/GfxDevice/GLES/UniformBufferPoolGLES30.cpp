#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"

#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const void* TrackerKey(uint32_t buffer) { return reinterpret_cast<const void*>(uintptr_t(0xB0000000u | buffer)); }
} // namespace

UniformBufferPoolGLES30::~UniformBufferPoolGLES30()
{
    // GL names belong to a context that may be gone; only the CPU copies are freed here.
    for (Entry& entry : m_Entries)
    {
        ORVEL_FREE(kMemGfxDevice, entry.data);
        if (entry.buffer != 0)
            GetMemoryManager().GetExternalAllocations().Unregister(TrackerKey(entry.buffer));
    }
}

void UniformBufferPoolGLES30::Create(int blockId, int size)
{
    if (size <= 0)
    {
        ErrorString("Uniform buffer of invalid size");
        return;
    }
    for (const Key& key : m_Keys)
        if (key.blockId == blockId && key.size == size)
            return;
    Entry entry;
    entry.data = static_cast<uint8_t*>(ORVEL_MALLOC(kMemGfxDevice, size_t(size)));
    memset(entry.data, 0, size_t(size));
    MakeBuffer(entry, size);
    m_Entries.push_back(entry);
    m_Keys.push_back({blockId, size});
}

void UniformBufferPoolGLES30::MakeBuffer(Entry& entry, int size)
{
    const GLFunctions& gl = GetGL();
    GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    gl.glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    entry.buffer = buffer;
    entry.dirty = true;
    if (buffer != 0)
        GetMemoryManager().GetExternalAllocations().Register(TrackerKey(buffer), size_t(size), nullptr, "", __LINE__);
}

void UniformBufferPoolGLES30::ForgetNames()
{
    for (Entry& entry : m_Entries)
    {
        if (entry.buffer != 0)
            GetMemoryManager().GetExternalAllocations().Unregister(TrackerKey(entry.buffer));
        entry.buffer = 0;
        entry.dirty = true;
    }
}

int UniformBufferPoolGLES30::Find(int blockId, int binding, int size)
{
    for (size_t row = 0; row < m_Keys.size(); ++row)
    {
        if (m_Keys[row].blockId != blockId || m_Keys[row].size != size)
            continue;
        if (binding >= 0)
            m_Entries[row].binding = binding;
        return int(row);
    }
    return -1;
}

void UniformBufferPoolGLES30::Write(int row, size_t byteOffset, const void* source, size_t length)
{
    if (row < 0 || size_t(row) >= m_Entries.size() || byteOffset > size_t(m_Keys[size_t(row)].size) ||
        length > size_t(m_Keys[size_t(row)].size) - byteOffset)
    {
        ErrorString("Uniform buffer write outside its block");
        return;
    }
    Entry& entry = m_Entries[size_t(row)];
    uint8_t* target = entry.data + byteOffset;
    if (memcmp(target, source, length) == 0)
        return;
    memcpy(target, source, length);
    entry.dirty = true;
}

void UniformBufferPoolGLES30::Flush()
{
    const GLFunctions& gl = GetGL();
    const EntryPointsGLES* entryPoints = GetCurrentEntryPointsGLES();
    auto bindBase = entryPoints != nullptr ? entryPoints->Get<PFNGLBINDBUFFERBASEPROC>(kEPBindBufferBase) : nullptr;
    if (bindBase == nullptr)
        bindBase = gl.glBindBufferBase;
    for (size_t row = 0; row < m_Entries.size(); ++row)
    {
        Entry& entry = m_Entries[row];
        if (entry.buffer == 0)
            MakeBuffer(entry, m_Keys[row].size);
        if (entry.dirty)
        {
            gl.glBindBuffer(GL_UNIFORM_BUFFER, entry.buffer);
            gl.glBufferData(GL_UNIFORM_BUFFER, m_Keys[row].size, entry.data, GL_DYNAMIC_DRAW);
        }
        if (entry.binding >= 0 && bindBase != nullptr)
            bindBase(GL_UNIFORM_BUFFER, GLuint(entry.binding), entry.buffer);
        entry.dirty = false;
    }
}

void UniformBufferPoolGLES30::ResetBindings()
{
    for (Entry& entry : m_Entries)
        entry.binding = -1;
}

void UniformBufferPoolGLES30::Clear()
{
    for (Entry& entry : m_Entries)
    {
        ORVEL_FREE(kMemGfxDevice, entry.data);
        if (entry.buffer != 0)
        {
            GetMemoryManager().GetExternalAllocations().Unregister(TrackerKey(entry.buffer));
            DeleteBuffersGLES(1, &entry.buffer);
        }
    }
    m_Entries.clear();
    m_Keys.clear();
}
