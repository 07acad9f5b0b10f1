// Convert.ToByte and Convert.ToInt32 of any value, with the class library's rules.
#include <cmath>
#include <limits>

#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"

namespace System
{
namespace
{
[[noreturn]] void RaiseConvertedTooLarge(const char* typeName)
{
    managed::RaiseWithMessage(OverflowException::Class(), "Value was either too large or too small for %s.",
                              typeName);
}

// The value of an integer or truth box, widened; false for other kinds. An unsigned 64-bit value
// beyond the signed range reads as the largest signed value, which is out of range for every
// target here.
bool WideInteger(Object* value, const managed::ClassRecord* klass, int64_t& out)
{
    const void* payload = managed::BoxPayload(value);
    switch (klass->typeCode)
    {
    case managed::kTypeBoolean: out = *static_cast<const bool*>(payload) ? 1 : 0; return true;
    case managed::kTypeChar: out = *static_cast<const char16_t*>(payload); return true;
    case managed::kTypeI1: out = *static_cast<const int8_t*>(payload); return true;
    case managed::kTypeU1: out = *static_cast<const uint8_t*>(payload); return true;
    case managed::kTypeI2: out = *static_cast<const int16_t*>(payload); return true;
    case managed::kTypeU2: out = *static_cast<const uint16_t*>(payload); return true;
    case managed::kTypeI4: out = *static_cast<const int32_t*>(payload); return true;
    case managed::kTypeU4: out = *static_cast<const uint32_t*>(payload); return true;
    case managed::kTypeI8: out = *static_cast<const int64_t*>(payload); return true;
    case managed::kTypeU8:
    {
        const uint64_t wide = *static_cast<const uint64_t*>(payload);
        out = wide > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                     : static_cast<int64_t>(wide);
        return true;
    }
    default: return false;
    }
}

// A floating value rounded to the nearest integer, ties to even (NaN stays NaN, which every
// range check refuses); false for other kinds.
bool RoundedFloating(Object* value, const managed::ClassRecord* klass, double& out)
{
    const void* payload = managed::BoxPayload(value);
    if (klass->typeCode == managed::kTypeR4)
        out = *static_cast<const float*>(payload);
    else if (klass->typeCode == managed::kTypeR8)
        out = *static_cast<const double*>(payload);
    else
        return false;
    if (!std::isnan(out))
        out = std::nearbyint(out);  // the default rounding mode: ties to even
    return true;
}

template <typename T>
T ToInteger(Object* value, const char* typeName, T (*parse)(String*))
{
    if (value == nullptr)
        return 0;
    const managed::ClassRecord* klass = value->GetClass();
    if (klass->isEnum && klass->enumUnderlying != nullptr)
        klass = klass->enumUnderlying;
    if (klass == String::Class())
        return parse(reinterpret_cast<String*>(value));
    int64_t wide = 0;
    if (WideInteger(value, klass, wide))
    {
        if (wide < int64_t(std::numeric_limits<T>::min()) || wide > int64_t(std::numeric_limits<T>::max()))
            RaiseConvertedTooLarge(typeName);
        return static_cast<T>(wide);
    }
    double rounded = 0;
    if (RoundedFloating(value, klass, rounded))
    {
        if (!(rounded >= double(std::numeric_limits<T>::min()) && rounded <= double(std::numeric_limits<T>::max())))
            RaiseConvertedTooLarge(typeName);
        return static_cast<T>(rounded);
    }
    managed::RaiseWithMessage(InvalidCastException::Class(), "Unable to cast object of type '%s' to type 'IConvertible'.",
                              klass->fullName.c_str());
}
} // namespace

uint8_t Convert::ToByte(Object* value)
{
    return ToInteger<uint8_t>(value, "an unsigned byte", &bcl::ParseByte);
}

int32_t Convert::ToInt32(Object* value)
{
    return ToInteger<int32_t>(value, "an Int32", &bcl::ParseInt32);
}
} // namespace System
