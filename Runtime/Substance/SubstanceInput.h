#pragma once
// The stored records of a procedural material's inputs: a value (four floats and a texture), a choice of an
// enumeration, and the input itself with its kind, bounds, flags and the outputs it changes.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Textures/Texture2D.h"

// A stored float as the kit's int32: truncated toward zero, saturated, NaN as 0.
inline int32_t SubstanceFloatToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

struct SubstanceValue
{
    DECLARE_SERIALIZE(SubstanceValue)
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;
};

struct SubstanceEnumItem
{
    DECLARE_SERIALIZE(SubstanceEnumItem)
    int32_t value = 0;
    std::string text;
};

enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputNoHint = 0x1,
    kSubstanceInputValueChanged = 0x2,
    kSubstanceInputHinted = 0x4,
    kSubstanceInputDirty = 0x8,
    kSubstanceInputClamp = 0x10,
};

struct SubstanceInput
{
    DECLARE_SERIALIZE(SubstanceInput)
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    std::vector<std::string> componentLabels;
    float minimum = -FLT_MAX;
    float maximum = FLT_MAX;
    float step = 0;
    uint32_t flags = kSubstanceInputDirty;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;
    // The input's UID in the linked data (runtime only).
    uint32_t m_LinkedUID = 0;
};

template <class TransferFunction>
void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template <class TransferFunction>
void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

template <class TransferFunction>
void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // A read input is pushed again, and not as a hint.
    if (transfer.IsReading())
        flags = (flags & ~uint32_t(kSubstanceInputHinted)) | kSubstanceInputDirty;
}
