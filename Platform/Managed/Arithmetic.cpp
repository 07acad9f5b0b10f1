// The managed language's integer division and float-to-integer conversions.
#include "Platform/Managed/Arithmetic.h"

#include <cmath>
#include <limits>

#include "Platform/Managed/Exception.h"

namespace managed
{
namespace
{
template <typename T>
T SignedDiv(T a, T b)
{
    if (b == 0)
        RaiseDivideByZero();
    if (b == -1 && a == std::numeric_limits<T>::min())
        RaiseOverflow();
    return a / b;
}
template <typename T>
T SignedRem(T a, T b)
{
    if (b == 0)
        RaiseDivideByZero();
    if (b == -1 && a == std::numeric_limits<T>::min())
        RaiseOverflow();
    return a % b;
}
template <typename T>
T UnsignedDiv(T a, T b)
{
    if (b == 0)
        RaiseDivideByZero();
    return a / b;
}
template <typename T>
T UnsignedRem(T a, T b)
{
    if (b == 0)
        RaiseDivideByZero();
    return a % b;
}

// Truncation toward zero that saturates at the limits; NaN gives 0.
template <typename T>
T Saturate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    // 2^bits as a double: values at or above it are out of range.
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (value <= low)
        return std::numeric_limits<T>::min();
    if (value >= high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(std::trunc(value));
}

template <typename T>
T Checked(double value)
{
    if (std::isnan(value))
        RaiseOverflow();
    double truncated = std::trunc(value);
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (truncated < low || truncated >= high)
        RaiseOverflow();
    return static_cast<T>(truncated);
}

template <typename T>
T CheckedResult(bool overflow, T result)
{
    if (overflow)
        RaiseOverflow();
    return result;
}
} // namespace

int32_t Div(int32_t a, int32_t b) { return SignedDiv(a, b); }
int32_t Rem(int32_t a, int32_t b) { return SignedRem(a, b); }
int64_t Div(int64_t a, int64_t b) { return SignedDiv(a, b); }
int64_t Rem(int64_t a, int64_t b) { return SignedRem(a, b); }
uint32_t Div(uint32_t a, uint32_t b) { return UnsignedDiv(a, b); }
uint32_t Rem(uint32_t a, uint32_t b) { return UnsignedRem(a, b); }
uint64_t Div(uint64_t a, uint64_t b) { return UnsignedDiv(a, b); }
uint64_t Rem(uint64_t a, uint64_t b) { return UnsignedRem(a, b); }

int32_t ConvToInt32(double value) { return Saturate<int32_t>(value); }
int64_t ConvToInt64(double value) { return Saturate<int64_t>(value); }
uint32_t ConvToUInt32(double value) { return Saturate<uint32_t>(value); }
uint64_t ConvToUInt64(double value) { return Saturate<uint64_t>(value); }
int16_t ConvToInt16(double value) { return static_cast<int16_t>(Saturate<int32_t>(value)); }
uint16_t ConvToUInt16(double value) { return static_cast<uint16_t>(Saturate<int32_t>(value)); }
int8_t ConvToSByte(double value) { return static_cast<int8_t>(Saturate<int32_t>(value)); }
uint8_t ConvToByte(double value) { return static_cast<uint8_t>(Saturate<int32_t>(value)); }

template <std::integral To>
To CheckedConvFromDouble(double value)
{
    return Checked<To>(value);
}
template int8_t CheckedConvFromDouble<int8_t>(double);
template uint8_t CheckedConvFromDouble<uint8_t>(double);
template int16_t CheckedConvFromDouble<int16_t>(double);
template uint16_t CheckedConvFromDouble<uint16_t>(double);
template int32_t CheckedConvFromDouble<int32_t>(double);
template uint32_t CheckedConvFromDouble<uint32_t>(double);
template int64_t CheckedConvFromDouble<int64_t>(double);
template uint64_t CheckedConvFromDouble<uint64_t>(double);
template char16_t CheckedConvFromDouble<char16_t>(double);

int32_t CheckedConvToInt32(double value) { return Checked<int32_t>(value); }
int64_t CheckedConvToInt64(double value) { return Checked<int64_t>(value); }
uint32_t CheckedConvToUInt32(double value) { return Checked<uint32_t>(value); }

int32_t CheckedAdd(int32_t a, int32_t b)
{
    int32_t r;
    bool overflow = __builtin_add_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int32_t CheckedSub(int32_t a, int32_t b)
{
    int32_t r;
    bool overflow = __builtin_sub_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int32_t CheckedMul(int32_t a, int32_t b)
{
    int32_t r;
    bool overflow = __builtin_mul_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int64_t CheckedAdd(int64_t a, int64_t b)
{
    int64_t r;
    bool overflow = __builtin_add_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int64_t CheckedSub(int64_t a, int64_t b)
{
    int64_t r;
    bool overflow = __builtin_sub_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int64_t CheckedMul(int64_t a, int64_t b)
{
    int64_t r;
    bool overflow = __builtin_mul_overflow(a, b, &r);
    return CheckedResult(overflow, r);
}
int32_t CheckedNarrowToInt32(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        RaiseOverflow();
    return static_cast<int32_t>(value);
}
} // namespace managed
