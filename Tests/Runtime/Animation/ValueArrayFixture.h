#pragma once
// Value array constants and arrays for the evaluation tests, in one chained allocator: entries given as
// (id, type), each slot numbered within its group in order.
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Animation/Torsade/ValueArray.h"

namespace animtest
{
struct ValueFixture
{
    Torsade::memory::ChainedAllocator allocator{4096};
    Torsade::ValueArrayConstant* constant = nullptr;

    explicit ValueFixture(const std::vector<std::pair<uint32_t, uint32_t>>& entries)
    {
        std::vector<Torsade::ValueConstant> values;
        uint32_t next[16] = {};
        for (const auto& [id, type] : entries)
        {
            const uint32_t group = type == Torsade::kTriggerType ? uint32_t(Torsade::kBoolType) : type;
            values.push_back({id, 0, type, group < 16 ? next[group]++ : 0});
        }
        constant = Torsade::CreateValueArrayConstant(values.data(), uint32_t(values.size()), allocator);
    }
    Torsade::ValueArray& Values() { return *Torsade::CreateValueArray(constant, allocator); }
    Torsade::ValueArrayMask& Mask(uint8_t fill)
    {
        Torsade::ValueArrayMask& mask = *Torsade::CreateValueArrayMask(constant, allocator);
        Torsade::FillValueArrayMask(mask, fill);
        return mask;
    }
};
} // namespace animtest
