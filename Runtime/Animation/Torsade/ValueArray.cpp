#include "Runtime/Animation/Torsade/ValueArray.h"

#include <cstring>

#include "Runtime/Animation/Torsade/BlockAllocation.h"

namespace Torsade
{
namespace
{
template <class T>
void FillGroup(BlobArray<T>& group, uint32_t count, const T& value, size_t alignment, memory::Allocator& allocator)
{
    T* elements = NewElements<T>(allocator, count, alignment);
    group.size = elements != nullptr ? count : 0;
    group.data.Set(elements);
    for (uint32_t i = 0; i < group.size; ++i)
        elements[i] = value;
}

template <class T>
void FreeGroup(BlobArray<T>& group, memory::Allocator& allocator)
{
    FreeBlock(group.data.Get(), allocator);
    group.Clear();
}
} // namespace

ValueGroupCounts CountValueGroups(const ValueArrayConstant* constant)
{
    ValueGroupCounts counts;
    if (constant == nullptr)
        return counts;
    for (const ValueConstant& entry : constant->m_ValueArray)
    {
        switch (entry.m_Type)
        {
        case kBoolType:
        case kTriggerType: ++counts.bools; break;
        case kIntType: ++counts.ints; break;
        case kFloatType: ++counts.floats; break;
        case kPositionType: ++counts.positions; break;
        case kQuaternionType: ++counts.quaternions; break;
        case kScaleType: ++counts.scales; break;
        default: break;
        }
    }
    return counts;
}

ValueArrayConstant* CreateValueArrayConstant(const ValueConstant* source, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewBlock<ValueArrayConstant>(allocator, 8);
    if (constant == nullptr)
        return nullptr;
    ValueConstant* entries = source != nullptr ? NewElements<ValueConstant>(allocator, count, 4) : nullptr;
    if (entries != nullptr)
        std::memcpy(static_cast<void*>(entries), source, size_t(count) * sizeof(ValueConstant));
    constant->m_ValueArray.size = entries != nullptr ? count : 0;
    constant->m_ValueArray.data.Set(entries);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    FreeBlock(constant->m_ValueArray.data.Get(), allocator);
    FreeBlock(constant, allocator);
}

void FillUniformValueArrayConstant(ValueArrayConstant& constant, uint32_t type, ValueConstant* entries, uint32_t count)
{
    constant.m_ValueArray.size = entries != nullptr ? count : 0;
    constant.m_ValueArray.data.Set(entries);
    for (uint32_t i = 0; i < constant.m_ValueArray.size; ++i)
        entries[i] = {0, 0, type, i};
}

ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewBlock<ValueArrayConstant>(allocator, 8);
    if (constant != nullptr)
        FillUniformValueArrayConstant(*constant, type, AllocateArray16(allocator, count, 4), count);
    return constant;
}

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArray* values = NewBlock<ValueArray>(allocator, 8);
    if (values == nullptr)
        return nullptr;
    const ValueGroupCounts counts = CountValueGroups(constant);
    FillGroup(values->m_BoolValues, counts.bools, false, 1, allocator);
    FillGroup(values->m_IntValues, counts.ints, int32_t(0), 4, allocator);
    FillGroup(values->m_FloatValues, counts.floats, 0.0f, 4, allocator);
    FillGroup(values->m_PositionValues, counts.positions, float4(0, 0, 0, 0), 16, allocator);
    FillGroup(values->m_QuaternionValues, counts.quaternions, float4(0, 0, 0, 1), 16, allocator);
    FillGroup(values->m_ScaleValues, counts.scales, float4(1, 1, 1, 1), 16, allocator);
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    FreeGroup(values->m_BoolValues, allocator);
    FreeGroup(values->m_IntValues, allocator);
    FreeGroup(values->m_FloatValues, allocator);
    FreeGroup(values->m_PositionValues, allocator);
    FreeGroup(values->m_QuaternionValues, allocator);
    FreeGroup(values->m_ScaleValues, allocator);
    FreeBlock(values, allocator);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    ValueArrayMask* mask = NewBlock<ValueArrayMask>(allocator, 8);
    if (mask == nullptr)
        return nullptr;
    const ValueGroupCounts counts = CountValueGroups(constant);
    FillGroup<uint8_t>(mask->m_IntValues, counts.ints, 0, 1, allocator);
    FillGroup<uint8_t>(mask->m_FloatValues, counts.floats, 0, 1, allocator);
    FillGroup<uint8_t>(mask->m_PositionValues, counts.positions, 0, 1, allocator);
    FillGroup<uint8_t>(mask->m_QuaternionValues, counts.quaternions, 0, 1, allocator);
    FillGroup<uint8_t>(mask->m_ScaleValues, counts.scales, 0, 1, allocator);
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    FreeGroup(mask->m_IntValues, allocator);
    FreeGroup(mask->m_FloatValues, allocator);
    FreeGroup(mask->m_PositionValues, allocator);
    FreeGroup(mask->m_QuaternionValues, allocator);
    FreeGroup(mask->m_ScaleValues, allocator);
    FreeBlock(mask, allocator);
}

void FillValueArrayMask(ValueArrayMask& mask, uint8_t value)
{
    for (BlobArray<uint8_t>* group : {&mask.m_IntValues, &mask.m_FloatValues, &mask.m_PositionValues,
                                      &mask.m_QuaternionValues, &mask.m_ScaleValues})
        if (group->size != 0)
            std::memset(group->begin(), value, group->size);
}

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.size; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    return -1;
}
} // namespace Torsade
