#pragma once
// The process-wide pool of OpenGL ES 3.0 data buffers: released buffers wait (while a draw of this or the
// previous frame may still read them), then serve later requests of the same usage, at a similar size or with
// their store specified again; every tenth frame buffers idle for a while are deleted, large ones sooner and
// the largest first, as long as the usage keeps more than kKeptFreeBytes free.
#include <cstdint>
#include <cstddef>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"

class DataBufferPoolGLES30
{
public:
    // Free bytes per usage that idle buffers may keep: a trim deletes none below it.
    static constexpr int64_t kKeptFreeBytes = 256 * 1024;

    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    // The smallest free buffer of the usage holding at least size bytes and fewer than twice as many; else
    // another free buffer of the usage without its store (to be specified at size); else a new buffer without
    // store. A negative size is refused (null, logged).
    DataBufferGLES30* Acquire(int size, int usage);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // Once per frame: advances the frame, frees waiting buffers no draw can read any more, trims every tenth.
    void NextFrame();
    // The context is gone: every buffer the pool holds is forgotten (its GL name is not deleted) and freed.
    void Clear();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetFreeCount(int usage) const;
    size_t GetPendingCount() const { return m_Pending.size(); }
    // Buffers (GL buffer names) the pool has made, and how many of them still exist.
    uint64_t GetMadeCount() const { return m_Made; }
    uint64_t GetLiveCount() const { return m_Made - m_Freed; }
    // Free buffers handed out again under a store of another size.
    uint64_t GetRespecifiedCount() const { return m_Respecified; }

private:
    void InsertFree(DataBufferGLES30* buffer);
    void Trim();
    void Free(DataBufferGLES30* buffer, bool deleteName);

    uint32_t m_Frame = 0;
    uint64_t m_Made = 0, m_Freed = 0, m_Respecified = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int64_t, DataBufferGLES30*> m_Free[kDataBufferUsageCount];
};

DataBufferPoolGLES30& GetDataBufferPool();
