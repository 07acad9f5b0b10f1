#pragma once
// A ring of GL buffers of one target for streamed geometry. In ring mode each chunk is written to a CPU
// staging area and uploaded to the next buffer of the ring, so a buffer a previous draw may still read is
// not rewritten at once. In mapped mode one buffer is orphaned and mapped for every chunk.
#include <cstddef>
#include <cstdint>

class StreamBufferChain
{
public:
    enum { kMaxBuffers = 32 };

    // bytes: the initial size of each buffer (rounded up to 8); count: 1 to kMaxBuffers buffers; canMap: the
    // device can map a whole buffer (a mapped chain without it writes through a staging copy).
    StreamBufferChain(uint32_t target, size_t bytes, int count, bool mapped, bool canMap = false);
    ~StreamBufferChain();
    StreamBufferChain(const StreamBufferChain&) = delete;
    StreamBufferChain& operator=(const StreamBufferChain&) = delete;

    // Where to write a chunk of up to bytes; null when the mapping fails.
    void* Begin(size_t bytes);
    // Uploads (ring mode) or unmaps (mapped mode) the chunk; bytes above the open count are not uploaded.
    // Ring mode with 0 bytes uploads nothing and leaves the last buffer as it was.
    void End(size_t bytes);
    // The buffer to draw the last ended chunk from (0 before the first).
    uint32_t GetLastBuffer() const { return m_Last >= 0 ? m_Names[m_Last] : 0; }
    // The size of the buffer the next chunk goes to.
    size_t GetNextBufferSize() const { return m_Sizes[m_Next]; }
    int GetBufferCount() const { return m_Count; }
    int GetLastIndex() const { return m_Last; }
    uint32_t GetTarget() const { return m_Target; }
    // True while the staging area (not a GL mapping) takes the chunk, so it can be read back.
    bool WritesToStaging() const { return !m_Mapped || !m_UsesMapping; }
    // After a lost context: the old names are gone with it; new ones are made (and given storage).
    void Recreate();

private:
    void MakeBuffers();
    void DeleteBuffers();

    uint32_t m_Target;
    uint32_t m_Names[kMaxBuffers] = {};
    size_t m_Sizes[kMaxBuffers] = {};
    int m_Count;
    size_t m_InitialBytes;
    bool m_Mapped;
    bool m_UsesMapping = false;
    int m_Next = 0, m_Last = -1;
    uint8_t* m_Staging = nullptr;
    size_t m_StagingCapacity = 0;
    size_t m_OpenBytes = 0;
};
