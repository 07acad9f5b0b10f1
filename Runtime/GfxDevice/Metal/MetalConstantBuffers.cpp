#include "Runtime/GfxDevice/Metal/MetalConstantBuffers.h"

#include <cstdio>
#include <cstring>

#include "Platform/Metal/MetalObjects.h"

void MetalConstantBuffers::NextBuffer()
{
    m_BufferIndex = (m_BufferIndex + 1) % kRingSize;
    std::shared_ptr<metal::Buffer>& slot = m_Buffers[m_BufferIndex];
    // Frame numbers wrap; the difference tells whether the GPU may still read the slot.
    const int behind = int(uint32_t(m_BufferFrames[m_BufferIndex]) - uint32_t(GetCompletedFrame()));
    if (!slot || behind > 0)
    {
        slot = m_Device.NewBuffer(kBufferSize, 0);
        if (slot)
        {
            char label[32];
            std::snprintf(label, sizeof(label), "ConstBuffer_%i", m_Frame);
            slot->SetLabel(label);
        }
    }
    m_BufferFrames[m_BufferIndex] = m_Frame;
    m_Contents = slot ? slot->GetContents() : nullptr;
    m_BlockOffset = 0;
}

void MetalConstantBuffers::ClearLayout()
{
    m_BlockSize = 0;
    for (int& offset : m_SlotOffsets)
        offset = 0;
}

void MetalConstantBuffers::BeginFrame(int frame)
{
    m_Frame = frame;
    NextBuffer();
    ClearLayout();
}

void MetalConstantBuffers::StartBlock()
{
    m_BlockOffset += m_BlockSize;
    ClearLayout();
}

void MetalConstantBuffers::ReserveSlot(int slot, int bytes)
{
    if (slot < 0 || slot >= kSlotCount || bytes < 0)
        return;
    m_SlotOffsets[slot] = m_BlockSize;
    // Sizes come from shader texts: a sum past any buffer saturates and is refused at the layout's end.
    m_BlockSize = bytes > kBufferSize - m_BlockSize ? kBufferSize + 1 : m_BlockSize + bytes;
}

bool MetalConstantBuffers::FinishLayout()
{
    m_BlockSize = (m_BlockSize + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    if (m_BlockSize > kBufferSize)
    {
        // No buffer holds it: writing it at offset 0 would run past the buffer's end.
        ClearLayout();
        return false;
    }
    if (m_Contents == nullptr || m_BlockOffset + m_BlockSize > kBufferSize)
        NextBuffer();
    return m_Contents != nullptr;
}

uint8_t* MetalConstantBuffers::SlotAddress(int slot) const
{
    if (m_Contents == nullptr || slot < 0 || slot >= kSlotCount)
        return nullptr;
    return m_Contents + m_BlockOffset + m_SlotOffsets[slot];
}

void MetalConstantBuffers::Bind(int stage, metal::RenderCommandEncoder& encoder) const
{
    const std::shared_ptr<metal::Buffer>& buffer = m_Buffers[m_BufferIndex];
    if (stage == 1)
        encoder.SetVertexBuffer(buffer, size_t(m_BlockOffset + m_SlotOffsets[1]), 0);
    else
        encoder.SetFragmentBuffer(buffer, size_t(m_BlockOffset + m_SlotOffsets[2]), 0);
}

void MetalConstantBuffers::CopyForward()
{
    if (m_BlockSize == 0 || m_Contents == nullptr)
        return;
    // The source buffer stays alive through this reference while the ring may replace its slot.
    const std::shared_ptr<metal::Buffer> source = m_Buffers[m_BufferIndex];
    const uint8_t* from = m_Contents + m_BlockOffset;
    m_BlockOffset += m_BlockSize;
    if (m_BlockOffset + m_BlockSize > kBufferSize)
        NextBuffer();
    if (m_Contents == nullptr)
        return;
    std::memmove(m_Contents + m_BlockOffset, from, size_t(m_BlockSize));
}

void MetalConstantBuffers::ReleaseAll()
{
    for (int i = 0; i < kRingSize; ++i)
    {
        m_Buffers[i].reset();
        m_BufferFrames[i] = 0;
    }
    m_BufferIndex = 0;
    m_Contents = nullptr;
    m_BlockOffset = 0;
    ClearLayout();
}
