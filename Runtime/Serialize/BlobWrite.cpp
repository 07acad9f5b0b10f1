#include "Runtime/Serialize/BlobWrite.h"

#include "Runtime/Utilities/Log.h"

BlobWrite::BlobWrite(std::vector<UInt8>& destination, UInt32 transferFlags, SInt32 target)
    : m_Destination(destination), m_TransferFlags(transferFlags), m_Target(target), m_ElementPending(true)
{
}

void BlobWrite::WriteAligned(size_t size, const void* source, size_t alignment)
{
    const size_t start = AlignUp(m_Destination.size(), alignment != 0 ? alignment : 1);
    m_Stack.push_back(Element{start, 0, source, size});
    m_Destination.resize(start + size, 0);
    m_ElementPending = false;
}

void BlobWrite::Pop()
{
    if (!m_Stack.empty())
        m_Stack.pop_back();
}

void BlobWrite::WriteWordAt(size_t position, UInt64 value)
{
    if (position > m_Destination.size() || m_Destination.size() - position < sizeof(value))
    {
        ErrorString("BlobWrite: a word past the end of the blob");
        return;
    }
    memcpy(m_Destination.data() + position, &value, sizeof(value));
}

void BlobWrite::WriteMember(const void* data, size_t size)
{
    if (m_Stack.empty())
        return;
    Element& top = m_Stack.back();
    if (top.offset + size > top.size)
    {
        ErrorString("BlobWrite: a member past the end of its element");
        return;
    }
    memcpy(m_Destination.data() + top.start + top.offset, data, size);
    top.offset += size;
}

void BlobWrite::WriteOffsetPtr(bool nonNull, size_t alignment)
{
    m_ElementPending = nonNull;
    if (m_Stack.empty())
        return;
    Element& top = m_Stack.back();
    const size_t pointer = top.start + top.offset;
    const size_t pointee = AlignUp(m_Destination.size(), alignment != 0 ? alignment : 1);
    const UInt64 value = nonNull ? static_cast<UInt64>(pointee - pointer) : 0;
    WriteWordAt(pointer, value);
    top.offset += kOffsetPtrSize;
}
