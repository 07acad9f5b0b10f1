#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"

#include "Platform/Metal/MetalObjects.h"

void MetalBufferRing::SelectSlot(int frame, int lastCompletedFrame)
{
    m_Current = int(uint32_t(frame) % kSlotCount);
    Slot& slot = m_Slots[m_Current];
    // Frame numbers wrap: compare by difference. A slot the GPU may still read is replaced at its next use.
    if (int(uint32_t(lastCompletedFrame) - uint32_t(slot.stamp)) < 0)
        slot.capacity = 0;
    slot.stamp = frame;
    slot.used = 0;
}

void MetalBufferRing::Replace(Slot& slot, int bytes)
{
    slot.buffer = m_Device.NewBuffer(size_t(bytes), 0);
    slot.capacity = slot.buffer ? bytes : 0;
    slot.used = 0;
}

bool MetalBufferRing::Reserve(int bytes)
{
    Slot& slot = m_Slots[m_Current];
    if (bytes < 0)
        return false;
    const int64_t needed = int64_t(MetalPaddedSize(bytes)) + slot.used;
    if (slot.buffer && slot.capacity >= needed)
        return true;
    if (needed > INT32_MAX)
        return false;
    Replace(slot, int(needed));
    return slot.buffer != nullptr;
}

void MetalBufferRing::EnsureBuffer(int bytes)
{
    Slot& slot = m_Slots[m_Current];
    if (!slot.buffer && bytes > 0)
        Replace(slot, bytes);
}

void MetalBufferRing::ReleaseAll()
{
    for (Slot& slot : m_Slots)
        slot = Slot();
    m_Current = 0;
}

uint8_t* MetalBufferRing::WritePointer() const
{
    const Slot& slot = m_Slots[m_Current];
    return slot.buffer ? slot.buffer->GetContents() + slot.used : nullptr;
}

MetalIndexReservation ReserveSharedIndices(MetalBufferRing& ring, int indexCount)
{
    MetalIndexReservation reservation;
    if (indexCount <= 0)
        return reservation;
    const int bytes = indexCount <= kMetalMaxSharedIndices ? indexCount * 2 : kMetalMaxSharedIndices * 2;
    ring.EnsureBuffer(bytes > 131072 ? bytes : 131072);
    if (!ring.Reserve(bytes))
        return reservation;
    reservation.indices = reinterpret_cast<uint16_t*>(ring.WritePointer());
    reservation.bytes = bytes;
    return reservation;
}
