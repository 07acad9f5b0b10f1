#pragma once
// Writes a tree of plain structures into one relocatable block of bytes (a blob). Pointers inside the tree
// are stored as offsets from the pointer's own address (0 is null), so the finished blob can be copied
// anywhere. Values are written in this platform's byte order and offsets are 8 bytes.
//
// Use: WriteAligned the root, write its members, and for an offset pointer call WriteOffsetPtr; when
// ElementPending() is true right after, WriteAligned the pointee, write its members and Pop it. Pop the root.
#include <cstddef>
#include <cstring>
#include <deque>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

class BlobWrite
{
public:
    enum
    {
        kOffsetPtrSize = 16, // the 8-byte offset and 8 bytes left zero
    };

    BlobWrite(std::vector<UInt8>& destination, UInt32 transferFlags, SInt32 target);

    // Opens an element of size bytes at the next multiple of alignment (a power of two); new bytes are zero.
    void WriteAligned(size_t size, const void* source, size_t alignment);
    void Pop();
    // Writes the offset to where the pointee will be opened next (0 when null) into the top element.
    void WriteOffsetPtr(bool nonNull, size_t alignment);
    void WriteWordAt(size_t position, UInt64 value);

    // Writes a member of the top element at its current offset and advances past it.
    void WriteMember(const void* data, size_t size);
    template <class T>
    void Write(const T& value)
    {
        WriteMember(&value, sizeof(T));
    }

    bool ElementPending() const { return m_ElementPending; }
    static constexpr bool IsRunningPlatformLayout() { return true; }
    UInt32 GetTransferFlags() const { return m_TransferFlags; }
    SInt32 GetTarget() const { return m_Target; }
    size_t GetDepth() const { return m_Stack.size(); }

private:
    struct Element
    {
        size_t start;
        size_t offset;
        const void* source;
        size_t size;
    };

    static size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

    std::vector<UInt8>& m_Destination;
    UInt32 m_TransferFlags;
    SInt32 m_Target;
    bool m_ElementPending;
    std::deque<Element> m_Stack;
};
