#pragma once
// Value arrays as the evaluation makes them from a value array constant: one typed group per value kind
// (bools, ints, floats, positions, quaternions, scales), and masks of the same shape with a flag per value.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerConstant.h"

namespace Torsade
{
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoValueType = 10,
};

// One flag byte per int, float, position, quaternion and scale; bools are never masked.
struct ValueArrayMask
{
    BlobArray<uint8_t> m_BoolValues;
    BlobArray<uint8_t> m_IntValues;
    BlobArray<uint8_t> m_FloatValues;
    BlobArray<uint8_t> m_PositionValues;
    BlobArray<uint8_t> m_QuaternionValues;
    BlobArray<uint8_t> m_ScaleValues;
};

// Per value group, how many entries of the constant fall into it (other codes fall into none).
struct ValueGroupCounts
{
    uint32_t bools = 0, ints = 0, floats = 0, positions = 0, quaternions = 0, scales = 0;
};
ValueGroupCounts CountValueGroups(const ValueArrayConstant* constant);

// A copy of the first count entries of source; count 0 gives no entries.
ValueArrayConstant* CreateValueArrayConstant(const ValueConstant* source, uint32_t count, memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// count entries of one type, entry i at slot i, IDs 0 for the caller to fill in; count 0 gives none.
ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
void FillUniformValueArrayConstant(ValueArrayConstant& constant, uint32_t type, ValueConstant* entries, uint32_t count);

// Bools false, ints and floats 0, positions (0, 0, 0, 0), quaternions (0, 0, 0, 1), scales (1, 1, 1, 1).
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// All flags 0; the bool group stays empty.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void FillValueArrayMask(ValueArrayMask& mask, uint8_t value);

// The first entry whose m_ID is the id; -1 when there is none or the constant is null or empty.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);
} // namespace Torsade
