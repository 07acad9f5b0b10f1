#pragma once
// One GL buffer object of the OpenGL ES 3.0 device: a fixed binding target and usage hint, its store size and
// three frame stamps (store specified, contents updated, last read by a draw). Released buffers go back to
// their pool instead of being deleted; the stamps keep a buffer the GPU may still read out of circulation.
#include <cstdint>

class DataBufferPoolGLES30;

// The usage index callers pass; also the pool's map index.
enum DataBufferUsageGLES30
{
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferUsageCount = 7,
};

// What maps a bound buffer range: glMapBufferRange unless a test puts another function in its place (null
// restores it), so the fall-backs for a failed mapping can be shown.
using DataBufferMapFunctionGLES30 = void* (*)(uint32_t target, intptr_t offset, intptr_t length, uint32_t access);
void SetDataBufferMapFunctionGLES30(DataBufferMapFunctionGLES30 function);

class DataBufferGLES30
{
public:
    // Generates the GL name; no store yet. An unknown usage is reported on the console and falls back to
    // GL_COPY_WRITE_BUFFER with GL_DYNAMIC_DRAW.
    DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int usage);
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // Deletes the GL buffer (when it has a name).
    void Destroy();
    // The context that owned the name is gone: forget it without deleting.
    void Invalidate() { m_Name = 0; }
    // The pool hands the buffer out for size bytes: the old store is no longer counted on, and the next
    // write or map specifies one of the new size under the same name.
    void DropStorage(int size)
    {
        m_Size = size;
        m_StorageAllocated = false;
    }

    void Allocate(int size) { Upload(size, nullptr); }
    // Specifies the whole store (glBufferData) with data or none.
    void Upload(int size, const void* data);
    void RecordStorage(int size);
    // Allocates when there is no store or it is smaller than size.
    void EnsureStorage(int size);
    // Writes a range; a whole-buffer write into a buffer without store specifies it with the data at once.
    void Update(int offset, int length, const void* data);
    void MarkUpdated();
    // Null when the mapping fails (the buffer is left unmapped).
    void* Map(int offset, int length, uint32_t access);
    void FlushMapped(int offset, int length);
    void Unmap();
    // A draw reads the buffer in this frame.
    void MarkUsed();
    // Used in this or the previous frame.
    bool IsInUse() const;
    // Hands the buffer back to its pool; the caller must not touch it afterwards.
    void Release();

    uint32_t GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetUsage() const { return m_Usage; }
    uint32_t GetTarget() const { return m_Target; }
    uint32_t GetUsageHint() const { return m_UsageHint; }
    bool IsStorageAllocated() const { return m_StorageAllocated; }
    uint32_t GetLastUse() const { return m_LastUse; }
    uint32_t GetLastUpdate() const { return m_LastUpdate; }
    uint32_t GetLastAllocation() const { return m_LastAllocation; }
    // A usage the pool has a map for.
    bool HasValidUsage() const { return uint32_t(m_Usage) < kDataBufferUsageCount; }

private:
    friend class DataBufferPoolGLES30;
    ~DataBufferGLES30() = default;

    DataBufferPoolGLES30& m_Pool;
    uint32_t m_Name = 0;
    int m_Size = 0;
    int m_Usage = 0;
    uint32_t m_Target = 0;
    uint32_t m_UsageHint = 0;
    bool m_StorageAllocated = false;
    uint32_t m_LastAllocation = 0, m_LastUpdate = 0, m_LastUse = 0;
};
