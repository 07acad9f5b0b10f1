// Value equality of boxes, read from the payload after the header.
#include "Platform/Managed/ValueEquality.h"

#include <cstring>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"

namespace managed
{
namespace
{
const unsigned char* Payload(System::Object* box)
{
    return reinterpret_cast<const unsigned char*>(box) + kObjectHeaderSize;
}

template <typename T>
T Read(System::Object* box)
{
    T value;
    std::memcpy(&value, Payload(box), sizeof(T));
    return value;
}

uint8_t ValueTypeCode(const ClassRecord* klass)
{
    return klass->isEnum && klass->enumUnderlying ? klass->enumUnderlying->typeCode : klass->typeCode;
}
} // namespace

bool BoxedValueEquals(System::Object* self, System::Object* other)
{
    if (other == self)
        return true;
    if (other == nullptr || other->m_Class != self->m_Class)
        return false;
    const ClassRecord* klass = self->m_Class;
    switch (ValueTypeCode(klass))
    {
    case kTypeR4:
    {
        float a = Read<float>(self), b = Read<float>(other);
        return a == b || (a != a && b != b);
    }
    case kTypeR8:
    {
        double a = Read<double>(self), b = Read<double>(other);
        return a == b || (a != a && b != b);
    }
    default:
        break;
    }
    if (!klass->referenceOffsets.empty())
        return false;  // values holding references keep identity
    return std::memcmp(Payload(self), Payload(other), klass->valueSize) == 0;
}

int32_t BoxedValueHash(System::Object* self)
{
    const ClassRecord* klass = self->m_Class;
    switch (ValueTypeCode(klass))
    {
    case kTypeBoolean: return Read<bool>(self) ? 1 : 0;
    case kTypeChar: return Read<char16_t>(self) | (Read<char16_t>(self) << 16);
    case kTypeI1: return Read<int8_t>(self);
    case kTypeU1: return Read<uint8_t>(self);
    case kTypeI2: return Read<int16_t>(self);
    case kTypeU2: return Read<uint16_t>(self);
    case kTypeI4: return Read<int32_t>(self);
    case kTypeU4: return static_cast<int32_t>(Read<uint32_t>(self));
    case kTypeI8:
    case kTypeU8:
    {
        uint64_t bits = Read<uint64_t>(self);
        return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    }
    case kTypeR4:
    {
        float value = Read<float>(self);
        return value == 0.0f ? 0 : Read<int32_t>(self);
    }
    case kTypeR8:
    {
        double value = Read<double>(self);
        if (value == 0.0)
            return 0;
        uint64_t bits = Read<uint64_t>(self);
        return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    }
    default:
        break;
    }
    if (!klass->referenceOffsets.empty())
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(self);
        return static_cast<int32_t>((address >> 4) ^ (address >> 36));
    }
    uint32_t hash = 2166136261u;
    for (uint32_t i = 0; i < klass->valueSize; ++i)
        hash = (hash ^ Payload(self)[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}
} // namespace managed
