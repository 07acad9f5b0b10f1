#pragma once
// The managed language's arithmetic. Integer overflow wraps (script libraries build with
// -fwrapv); division by zero and MinValue / -1 raise; float-to-integer conversions are defined
// for every input: NaN gives 0 and out-of-range values saturate (the target device's
// conversion), the checked forms raise OverflowException instead. Shifts mask their count to
// the operand's width, as the managed language does (a C++ shift by the width is undefined).
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace managed
{
[[noreturn]] void RaiseOverflow();

// x << n and x >> n on int, uint, long and ulong: the count is taken modulo the width, bits
// shifted out of a left shift are dropped (also into and out of the sign), a signed right shift
// is arithmetic.
template <std::integral T>
    requires(sizeof(T) >= 4)
constexpr T Shl(T value, int32_t count)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(value) << (count & int32_t(sizeof(T) * 8 - 1))));
}
template <std::integral T>
    requires(sizeof(T) >= 4)
constexpr T Shr(T value, int32_t count)
{
    return static_cast<T>(value >> (count & int32_t(sizeof(T) * 8 - 1)));
}

// checked((To)value) from a floating value: truncated toward zero; NaN and values outside To
// raise OverflowException.
template <std::integral To>
To CheckedConvFromDouble(double value);
// checked((To)value): OverflowException when the value does not fit the target type.
template <std::integral To, typename From>
    requires std::is_arithmetic_v<From>
To CheckedConv(From value)
{
    if constexpr (std::is_floating_point_v<From>)
        return CheckedConvFromDouble<To>(static_cast<double>(value));
    else
    {
        if (!std::in_range<To>(value))
            RaiseOverflow();
        return static_cast<To>(value);
    }
}
// checked(a + b), checked(a - b), checked(a * b) on unsigned operands (the signed forms below).
enum class CheckedOperation
{
    kAdd,
    kSub,
    kMul
};
template <CheckedOperation Operation, std::unsigned_integral T>
T CheckedUnsigned(T a, T b)
{
    T r;
    bool overflow = Operation == CheckedOperation::kAdd   ? __builtin_add_overflow(a, b, &r)
                    : Operation == CheckedOperation::kSub ? __builtin_sub_overflow(a, b, &r)
                                                          : __builtin_mul_overflow(a, b, &r);
    if (overflow)
        RaiseOverflow();
    return r;
}
template <std::unsigned_integral T>
T CheckedAdd(T a, T b)
{
    return CheckedUnsigned<CheckedOperation::kAdd>(a, b);
}
template <std::unsigned_integral T>
T CheckedSub(T a, T b)
{
    return CheckedUnsigned<CheckedOperation::kSub>(a, b);
}
template <std::unsigned_integral T>
T CheckedMul(T a, T b)
{
    return CheckedUnsigned<CheckedOperation::kMul>(a, b);
}

int32_t Div(int32_t a, int32_t b);
int32_t Rem(int32_t a, int32_t b);
int64_t Div(int64_t a, int64_t b);
int64_t Rem(int64_t a, int64_t b);
uint32_t Div(uint32_t a, uint32_t b);
uint32_t Rem(uint32_t a, uint32_t b);
uint64_t Div(uint64_t a, uint64_t b);
uint64_t Rem(uint64_t a, uint64_t b);

int32_t ConvToInt32(double value);
int64_t ConvToInt64(double value);
uint32_t ConvToUInt32(double value);
uint64_t ConvToUInt64(double value);
int16_t ConvToInt16(double value);  // through Int32, then truncated as the device does
uint16_t ConvToUInt16(double value);
int8_t ConvToSByte(double value);
uint8_t ConvToByte(double value);

// checked(...) forms.
int32_t CheckedConvToInt32(double value);
int64_t CheckedConvToInt64(double value);
uint32_t CheckedConvToUInt32(double value);
int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedSub(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
int64_t CheckedAdd(int64_t a, int64_t b);
int64_t CheckedSub(int64_t a, int64_t b);
int64_t CheckedMul(int64_t a, int64_t b);
int32_t CheckedNarrowToInt32(int64_t value);
} // namespace managed
