#pragma once
// One character of a font: where it is in the texture, where its quad sits relative to the pen and how
// far the pen advances; dynamic glyphs also carry the size and style they were rendered at.
#include <cstdint>

#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializeTraits.h"

enum FontStyleBits : uint32_t
{
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
};

struct CharacterInfo
{
    uint32_t index = 0xFFFFFFFFu; // code minus the font's start offset; all bits set in a stored record: its position
    Rectf uv;
    Rectf vert;
    float width = 0.0f; // advance
    int32_t size = 0;   // 0 = the font's own size
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// The empty record: index all bits set, everything else 0.
inline CharacterInfo EmptyCharacterInfo()
{
    CharacterInfo info;
    info.width = 0.0f;
    return info;
}

// Lookup order of the sorted table: index (unsigned), size (signed), style (unsigned).
inline bool CharacterKeyLess(uint32_t index, int32_t size, uint32_t style, const CharacterInfo& info)
{
    if (index != info.index)
        return index < info.index;
    if (size != info.size)
        return size < info.size;
    return style < static_cast<uint32_t>(info.style);
}
inline bool CharacterInfoLess(const CharacterInfo& a, const CharacterInfo& b)
{
    return CharacterKeyLess(a.index, a.size, static_cast<uint32_t>(a.style), b);
}

// A stored record takes 44 bytes (41 and alignment): counts are checked against that before anything is sized.
template <>
struct SerializeTraits<CharacterInfo>
{
    static const char* GetTypeString() { return CharacterInfo::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 44;
    template <class TransferFunction>
    static void Transfer(CharacterInfo& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};
