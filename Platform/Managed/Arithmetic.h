#pragma once
// The managed language's arithmetic. Integer overflow wraps (script libraries build with
// -fwrapv); division by zero and MinValue / -1 raise; float-to-integer conversions are defined
// for every input: NaN gives 0 and out-of-range values saturate (the target device's
// conversion), the checked forms raise OverflowException instead.
#include <cstdint>

namespace managed
{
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
