#pragma once
// Per-frame buffers of the Metal device: three slots chosen by frame number, so the CPU never writes a buffer
// the GPU may still read. A slot still in flight when its frame comes round gets a fresh buffer at its first
// reservation; the old one lives on in the command buffers that hold it.
#include <cstdint>
#include <memory>

namespace metal
{
class Buffer;
class Device;
} // namespace metal

// The ring's offset advance: the size, plus 64 when the size has the bit of value 64 set (not a rounding).
inline int MetalPaddedSize(int size) { return (size + 64) & ~64; }

class MetalBufferRing
{
public:
    static const int kSlotCount = 3;

    explicit MetalBufferRing(metal::Device& device) : m_Device(device) {}
    MetalBufferRing(const MetalBufferRing&) = delete;
    MetalBufferRing& operator=(const MetalBufferRing&) = delete;

    void SelectSlot(int frame, int lastCompletedFrame);
    // Room for bytes (padded) after the used offset; false when no buffer could be made.
    bool Reserve(int bytes);
    // A slot without a buffer gets one of at least this many bytes.
    void EnsureBuffer(int bytes);
    void Advance(int bytes) { m_Slots[m_Current].used += bytes; }
    void ReleaseAll();

    uint8_t* WritePointer() const;
    const std::shared_ptr<metal::Buffer>& GetBuffer() const { return m_Slots[m_Current].buffer; }
    int GetUsedOffset() const { return m_Slots[m_Current].used; }
    int GetCapacity() const { return m_Slots[m_Current].capacity; }
    int GetCurrentSlot() const { return m_Current; }

private:
    struct Slot
    {
        std::shared_ptr<metal::Buffer> buffer;
        int capacity = 0;
        int used = 0;
        int stamp = 0;
    };
    void Replace(Slot& slot, int bytes);

    metal::Device& m_Device;
    Slot m_Slots[kSlotCount];
    int m_Current = 0;
};

// The shared index ring's reservation for one draw: at most 64000 16-bit indices. Answers the write pointer
// (null when no buffer could be made) and the bytes reserved.
struct MetalIndexReservation
{
    uint16_t* indices = nullptr;
    int bytes = 0;
};
static const int kMetalMaxSharedIndices = 64000;
MetalIndexReservation ReserveSharedIndices(MetalBufferRing& ring, int indexCount);
