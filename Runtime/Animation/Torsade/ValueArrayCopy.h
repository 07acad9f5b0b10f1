#pragma once
// Copies between value arrays (plain, through an index map between two layouts, under a mask) and the flag
// operations on masks. Nothing allocates; bools are never masked.
#include <cstdint>

#include "Runtime/Animation/Torsade/ValueArray.h"

namespace Torsade
{
// Per group the common prefix of the two arrays.
void CopyValueArrayElements(const ValueArray& source, ValueArray& destination);
// map has one entry per source entry naming the destination entry (-1: none). Values move only between
// entries of the same type code; slots outside their groups are skipped.
void ValueArrayCopyByIndex(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// map has one entry per destination entry naming the source entry (-1: none).
void ValueArrayCopyByDestinationIndex(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                      const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                      const int32_t* map);
// Positions, quaternions, scales, floats and ints whose mask byte is 1; bools stay as they are.
void CopyMaskedValues(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void MergeValueArrayMask(ValueArrayMask& mask, const ValueArrayMask& other);
void IntersectValueArrayMask(ValueArrayMask& mask, const ValueArrayMask& other);
void InvertValueArrayMask(ValueArrayMask& mask);
} // namespace Torsade
