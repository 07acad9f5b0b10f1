#pragma once
// A colour ramp of up to eight colour keys and eight alpha keys with 16-bit times (0 = start,
// 65535 = end). Colour key i uses the r, g, b bytes of key i, alpha key i its a byte: the two key sets
// share the colours but have their own times and counts. The particle system evaluates it through a
// fixed-point table.
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"

class Gradient
{
public:
    static constexpr int kMaxKeys = 8;
    static constexpr int kFixedPointTableSize = 49;

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Two colour keys and two alpha keys, white and opaque, at times 0 and 65535; the rest 0.
    Gradient();

    // Number of keys actually in use (stored counts above eight are read as eight).
    int GetColorKeyCount() const { return m_NumColorKeys < kMaxKeys ? m_NumColorKeys : kMaxKeys; }
    int GetAlphaKeyCount() const { return m_NumAlphaKeys < kMaxKeys ? m_NumAlphaKeys : kMaxKeys; }

    // After reading: counts clamped to eight; fewer than two colour (alpha) keys become a constant
    // two-key ramp of key 0's colour (alpha) from 0 to 65535.
    void ValidateAfterRead();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                              "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                              "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_Keys[i], kKeyNames[i]);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        if (transfer.IsReading())
            ValidateAfterRead();
    }
    static const char* GetTypeString() { return "GradientNEW"; }

    // Table of 49 words: packed colours at the merged key times (0-15), the merged times (16-31),
    // 16777216 / segment width + 1 per segment (33-47) and the number of merged times (48). Word 32 and
    // the words past the merged count are not written.
    void BuildFixedPointTable(uint32_t outTable[kFixedPointTableSize]) const;
};
