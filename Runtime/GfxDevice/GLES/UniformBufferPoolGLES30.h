#pragma once
// The OpenGL ES 3.0 device's uniform buffers, one per (block id, block size) pair: a zero-filled CPU copy
// that writes compare against, uploaded whole at the next flush when it changed.
#include <cstddef>
#include <cstdint>
#include <vector>

class UniformBufferPoolGLES30
{
public:
    struct Entry
    {
        uint8_t* data = nullptr;
        uint32_t buffer = 0;
        int32_t binding = -1;
        bool dirty = true;
    };

    UniformBufferPoolGLES30() = default;
    ~UniformBufferPoolGLES30();
    UniformBufferPoolGLES30(const UniformBufferPoolGLES30&) = delete;
    UniformBufferPoolGLES30& operator=(const UniformBufferPoolGLES30&) = delete;

    // Makes the buffer of the pair unless it exists. A size of 0 or a negative one is refused (logged).
    void Create(int blockId, int size);
    // The row of the pair, or -1; a binding of 0 or more is recorded for the next flush.
    int Find(int blockId, int binding, int size);
    // Copies into the row's CPU copy when the bytes differ and marks it for upload. Writes outside the
    // block are refused (logged).
    void Write(int row, size_t byteOffset, const void* source, size_t length);
    // Uploads every changed row whole and binds every row with a binding.
    void Flush();
    void ResetBindings();
    // Deletes every buffer.
    void Clear();
    // After a lost context: every row drops its GL name without deleting it (the new context may already hand
    // that number to another buffer) and keeps its CPU copy; the next flush makes the buffer again and uploads it.
    void ForgetNames();

    size_t GetCount() const { return m_Keys.size(); }
    const Entry& GetEntry(int row) const { return m_Entries[size_t(row)]; }
    int GetSize(int row) const { return m_Keys[size_t(row)].size; }

private:
    void MakeBuffer(Entry& entry, int size);

    struct Key
    {
        int32_t blockId;
        int32_t size;
    };
    std::vector<Key> m_Keys;
    std::vector<Entry> m_Entries;
};
