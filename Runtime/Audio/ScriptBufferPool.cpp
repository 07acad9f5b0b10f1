#include "Runtime/Audio/ScriptBufferPool.h"

ScriptBufferPool::ScriptBufferPool(int32_t length) : m_FilterArray(managed::Array<float>::New(length)) {}

managed::Ref<managed::Array<float>> ScriptBufferPool::GetFilterArray(int32_t n)
{
    if (m_FilterArray != nullptr && GetPooledLength() == n)
        return m_FilterArray;
    return managed::Array<float>::New(n);
}

int32_t ScriptBufferPool::GetPooledLength() const { return m_FilterArray != nullptr ? m_FilterArray->get_Length() : -1; }
