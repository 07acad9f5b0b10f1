#include "Runtime/Memory/FixedSizeAllocator.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr size_t kMinimumBlockSize = 8;
constexpr size_t kMaximumSize = 0xFFFFFFFFu;

LabelledPointerArray* s_Registry = nullptr;

// Free blocks are unaddressable under the address sanitizer, but for the moment their link is read or written.
void* ReadLink(const void* block)
{
    void* next;
    AddressSanitizer::SetAddressable(block, static_cast<const char*>(block) + sizeof(next), true);
    memcpy(&next, block, sizeof(next));
    AddressSanitizer::SetAddressable(block, static_cast<const char*>(block) + sizeof(next), false);
    return next;
}
void WriteLink(void* block, void* next)
{
    AddressSanitizer::SetAddressable(block, static_cast<char*>(block) + sizeof(next), true);
    memcpy(block, &next, sizeof(next));
    AddressSanitizer::SetAddressable(block, static_cast<char*>(block) + sizeof(next), false);
}

uint32_t Clamp32(size_t value) { return static_cast<uint32_t>(value < kMaximumSize ? value : kMaximumSize); }
} // namespace

bool LabelledPointerArray::Push(void* pointer, MemLabelId label)
{
    if (size == capacity)
    {
        const uint32_t newCapacity = capacity == 0 ? 1 : capacity * 2;
        void* grown = ReallocWithLabel(data, sizeof(void*) * newCapacity, kDefaultMemoryAlignment, label,
                                       kAllocateOptionNone, "", __LINE__);
        if (grown == nullptr)
            return false;
        data = static_cast<void**>(grown);
        capacity = newCapacity;
    }
    data[size++] = pointer;
    return true;
}

void LabelledPointerArray::Free(MemLabelId label)
{
    FreeWithLabel(data, label);
    data = nullptr;
    size = capacity = 0;
}

FixedSizeAllocator::FixedSizeAllocator(const char* /*name*/, size_t blockSize, size_t chunkSize, MemLabelId label)
    : m_BlockSize(Clamp32(blockSize < kMinimumBlockSize ? kMinimumBlockSize : blockSize)),
      m_ChunkSize(Clamp32(chunkSize < m_BlockSize ? m_BlockSize : chunkSize)), m_BlocksPerChunk(m_ChunkSize / m_BlockSize),
      m_FreeList(nullptr), m_Label(label)
{
}

FixedSizeAllocator::~FixedSizeAllocator()
{
    FreeAllChunks();
    m_Chunks.Free(m_Label);
}

void FixedSizeAllocator::AddChunk()
{
    char* chunk = static_cast<char*>(
        MallocWithLabel(m_ChunkSize, kDefaultMemoryAlignment, m_Label, kAllocateOptionNone, "", __LINE__));
    if (chunk == nullptr)
    {
        ErrorString("out of memory!");
        return;
    }
    if (!m_Chunks.Push(chunk, m_Label))
    {
        FreeWithLabel(chunk, m_Label);
        ErrorString("out of memory!");
        return;
    }
    // The whole chunk is free, the slack behind its last block included.
    AddressSanitizer::SetAddressable(chunk, chunk + m_ChunkSize, false);
    for (uint32_t index = 0; index + 1 < m_BlocksPerChunk; ++index)
        WriteLink(chunk + size_t(index) * m_BlockSize, chunk + size_t(index + 1) * m_BlockSize);
    WriteLink(chunk + size_t(m_BlocksPerChunk - 1) * m_BlockSize, m_FreeList);
    m_FreeList = chunk;
}

void* FixedSizeAllocator::Allocate() { return Hand(m_BlockSize); }

void* FixedSizeAllocator::Hand(size_t usedSize)
{
    if (m_FreeList == nullptr)
        AddChunk();
    char* block = static_cast<char*>(m_FreeList);
    if (block != nullptr)
    {
        m_FreeList = ReadLink(block);
        // Only the bytes asked for may be touched; the tail of the block stays poisoned.
        AddressSanitizer::SetAddressable(block, block + usedSize, true);
    }
    return block;
}

void* FixedSizeAllocator::Allocate(size_t requestedSize)
{
    if (requestedSize > m_BlockSize)
    {
        char message[128];
        snprintf(message, sizeof(message), "requested larger amount than block size! requested: %d, blocksize: %d",
                 static_cast<int>(Clamp32(requestedSize)), static_cast<int>(m_BlockSize));
        ErrorString(message);
        return nullptr;
    }
    return Hand(requestedSize);
}

void FixedSizeAllocator::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    AddressSanitizer::SetAddressable(block, static_cast<char*>(block) + m_BlockSize, false);
    WriteLink(block, m_FreeList);
    m_FreeList = block;
}

void FixedSizeAllocator::FreeAllChunks()
{
    for (uint32_t index = 0; index < m_Chunks.size; ++index)
    {
        char* chunk = static_cast<char*>(m_Chunks.data[index]);
        AddressSanitizer::SetAddressable(chunk, chunk + m_ChunkSize, true); // the heap below owns it again
        FreeWithLabel(chunk, m_Label);
    }
    m_Chunks.size = 0;
    m_FreeList = nullptr;
}

void InitializeFixedSizeAllocatorRegistry()
{
    if (s_Registry == nullptr)
        s_Registry = ORVEL_NEW(LabelledPointerArray, kMemPoolAlloc)();
}

void RegisterFixedSizeAllocator(FixedSizeAllocator* allocator)
{
    InitializeFixedSizeAllocatorRegistry();
    if (!s_Registry->Push(allocator, kMemPoolAlloc))
        ErrorString("out of memory!");
}

void CleanupFixedSizeAllocatorRegistry()
{
    if (s_Registry == nullptr)
        return;
    for (uint32_t index = 0; index < s_Registry->size; ++index)
        ORVEL_DELETE(static_cast<FixedSizeAllocator*>(s_Registry->data[index]), kMemPoolAlloc);
    s_Registry->Free(kMemPoolAlloc);
    ORVEL_DELETE(s_Registry, kMemPoolAlloc);
    s_Registry = nullptr;
}

// The registry is made at engine start and its pools are released at shutdown.
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(InitializeFixedSizeAllocatorRegistry, CleanupFixedSizeAllocatorRegistry, 0);
