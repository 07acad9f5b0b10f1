#pragma once
// The distinct shaders of one build of a camera's queues, each given a small ordinal when first met, so that the
// loops drawing the queues can keep their per-shader facts in a plain array instead of hashing every entry's
// shader. An ordinal is only a hint: its user checks the shader it names against the entry's.
#include <cstdint>
#include <cstring>

class Shader;

class FrameShaders
{
public:
    enum : uint16_t { kMaxShaders = 64, kNoOrdinal = 0xFFFF };

    void Clear()
    {
        m_Count = 0;
        std::memset(m_Slots, 0, sizeof m_Slots);
    }
    // The shader's ordinal, given now when it is new; kNoOrdinal once the table is full (or for no shader).
    uint16_t Ordinal(Shader* shader)
    {
        if (shader == nullptr)
            return kNoOrdinal;
        const uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(shader)) * 0x9E3779B97F4A7C15ull;
        for (size_t at = size_t(hash >> (64 - kSlotBits));; at = (at + 1) & (kSlots - 1))
        {
            const uint8_t held = m_Slots[at];
            if (held == 0)
            {
                if (m_Count >= kMaxShaders)
                    return kNoOrdinal;
                m_Shaders[m_Count] = shader;
                m_Slots[at] = uint8_t(++m_Count);
                return uint16_t(m_Count - 1);
            }
            if (m_Shaders[held - 1] == shader)
                return uint16_t(held - 1);
        }
    }
    // True when the ordinal was given to this shader since the last Clear (never for no shader or no ordinal).
    bool Names(uint16_t ordinal, const Shader* shader) const
    {
        return shader != nullptr && ordinal < m_Count && m_Shaders[ordinal] == shader;
    }

private:
    // Twice the shaders kept, so a probe always ends at an empty slot.
    static constexpr int kSlotBits = 7;
    static constexpr size_t kSlots = size_t(1) << kSlotBits;
    static_assert(kSlots >= 2 * kMaxShaders, "the probe needs empty slots");
    Shader* m_Shaders[kMaxShaders];
    uint8_t m_Slots[kSlots] = {};
    uint16_t m_Count = 0;
};
