#include "Runtime/Animation/Torsade/ValueArrayCopy.h"

#include <algorithm>
#include <cstring>

namespace Torsade
{
namespace
{
template <class T>
void CopyPrefix(const BlobArray<T>& source, BlobArray<T>& destination)
{
    const uint32_t count = std::min(source.size, destination.size);
    if (count != 0)
        std::memcpy(static_cast<void*>(destination.begin()), source.begin(), size_t(count) * sizeof(T));
}

template <class T>
void CopySlot(const BlobArray<T>& source, uint32_t from, BlobArray<T>& destination, uint32_t to)
{
    if (from < source.size && to < destination.size)
        destination[to] = source[from];
}

void CopyOne(const ValueConstant& from, const ValueArray& source, const ValueConstant& to, ValueArray& destination)
{
    if (from.m_Type != to.m_Type)
        return;
    switch (from.m_Type)
    {
    case kFloatType: CopySlot(source.m_FloatValues, from.m_Index, destination.m_FloatValues, to.m_Index); break;
    case kIntType: CopySlot(source.m_IntValues, from.m_Index, destination.m_IntValues, to.m_Index); break;
    case kBoolType:
    case kTriggerType: CopySlot(source.m_BoolValues, from.m_Index, destination.m_BoolValues, to.m_Index); break;
    case kPositionType:
        CopySlot(source.m_PositionValues, from.m_Index, destination.m_PositionValues, to.m_Index);
        break;
    case kQuaternionType:
        CopySlot(source.m_QuaternionValues, from.m_Index, destination.m_QuaternionValues, to.m_Index);
        break;
    case kScaleType: CopySlot(source.m_ScaleValues, from.m_Index, destination.m_ScaleValues, to.m_Index); break;
    default: break;
    }
}

template <class T>
void CopyMaskedGroup(const BlobArray<T>& source, BlobArray<T>& destination, const BlobArray<uint8_t>& mask)
{
    const uint32_t count = std::min({source.size, destination.size, mask.size});
    for (uint32_t k = 0; k < count; ++k)
        if (mask[k] == 1)
            destination[k] = source[k];
}

template <class Operation>
void ForEachMaskGroup(ValueArrayMask& mask, const ValueArrayMask& other, Operation operation)
{
    const BlobArray<uint8_t> ValueArrayMask::*groups[] = {&ValueArrayMask::m_IntValues, &ValueArrayMask::m_FloatValues,
                                                          &ValueArrayMask::m_PositionValues,
                                                          &ValueArrayMask::m_QuaternionValues,
                                                          &ValueArrayMask::m_ScaleValues};
    for (auto group : groups)
    {
        const BlobArray<uint8_t>& mine = mask.*group;
        const BlobArray<uint8_t>& theirs = other.*group;
        const uint32_t count = std::min(mine.size, theirs.size);
        for (uint32_t k = 0; k < count; ++k)
            mine[k] = operation(mine[k], theirs[k]);
    }
}
} // namespace

void CopyValueArrayElements(const ValueArray& source, ValueArray& destination)
{
    CopyPrefix(source.m_BoolValues, destination.m_BoolValues);
    CopyPrefix(source.m_IntValues, destination.m_IntValues);
    CopyPrefix(source.m_FloatValues, destination.m_FloatValues);
    CopyPrefix(source.m_PositionValues, destination.m_PositionValues);
    CopyPrefix(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopyPrefix(source.m_ScaleValues, destination.m_ScaleValues);
}

void ValueArrayCopyByIndex(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    const uint32_t destinations = destinationConstant.m_ValueArray.size;
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.size; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < destinations)
            CopyOne(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[uint32_t(map[i])],
                    destination);
}

void ValueArrayCopyByDestinationIndex(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                      const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                      const int32_t* map)
{
    const uint32_t sources = sourceConstant.m_ValueArray.size;
    for (uint32_t j = 0; j < destinationConstant.m_ValueArray.size; ++j)
        if (map[j] >= 0 && uint32_t(map[j]) < sources)
            CopyOne(sourceConstant.m_ValueArray[uint32_t(map[j])], source, destinationConstant.m_ValueArray[j],
                    destination);
}

void CopyMaskedValues(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMaskedGroup(source.m_PositionValues, destination.m_PositionValues, mask.m_PositionValues);
    CopyMaskedGroup(source.m_QuaternionValues, destination.m_QuaternionValues, mask.m_QuaternionValues);
    CopyMaskedGroup(source.m_ScaleValues, destination.m_ScaleValues, mask.m_ScaleValues);
    CopyMaskedGroup(source.m_FloatValues, destination.m_FloatValues, mask.m_FloatValues);
    CopyMaskedGroup(source.m_IntValues, destination.m_IntValues, mask.m_IntValues);
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskGroup(destination, source, [](uint8_t, uint8_t theirs) { return theirs; });
}

void MergeValueArrayMask(ValueArrayMask& mask, const ValueArrayMask& other)
{
    ForEachMaskGroup(mask, other, [](uint8_t mine, uint8_t theirs) { return uint8_t(mine == 1 || theirs == 1); });
}

void IntersectValueArrayMask(ValueArrayMask& mask, const ValueArrayMask& other)
{
    ForEachMaskGroup(mask, other, [](uint8_t mine, uint8_t theirs) { return uint8_t(mine == 1 && theirs == 1); });
}

void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskGroup(mask, mask, [](uint8_t mine, uint8_t) { return uint8_t(1 - mine); });
}
} // namespace Torsade
