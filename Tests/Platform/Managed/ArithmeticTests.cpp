#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Exception.h"

using namespace managed;

TEST(ScriptArithmetic, FloatToIntegerIsDefinedForEveryInput)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value;
        int32_t i32;
        int64_t i64;
        uint32_t u32;
        uint8_t u8;
    } cases[] = {
        {2.9, 2, 2, 2, 2},
        {-2.9, -2, -2, 0, 254},
        {nan, 0, 0, 0, 0},
        {inf, INT32_MAX, INT64_MAX, UINT32_MAX, 255},
        {-inf, INT32_MIN, INT64_MIN, 0, 0},
        {3e9, INT32_MAX, 3000000000, 3000000000u, 255},
        {-3e9, INT32_MIN, -3000000000, 0, 0},
        {300.0, 300, 300, 300, 44},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvToInt32(c.value), c.i32) << c.value;
        EXPECT_EQ(ConvToInt64(c.value), c.i64) << c.value;
        EXPECT_EQ(ConvToUInt32(c.value), c.u32) << c.value;
        EXPECT_EQ(ConvToByte(c.value), c.u8) << c.value;
    }
    EXPECT_EQ(CheckedConvToInt32(-2147483648.9), INT32_MIN);
    EXPECT_THROW(CheckedConvToInt32(nan), ManagedException);
    EXPECT_THROW(CheckedConvToInt32(2147483648.0), ManagedException);
    EXPECT_THROW(CheckedConvToUInt32(-1.0), ManagedException);
}

TEST(ScriptArithmetic, DivisionRaisesTheRuntimeExceptions)
{
    EXPECT_EQ(Div(7, -2), -3);
    EXPECT_EQ(Rem(-7, 2), -1);
    EXPECT_EQ(Div(INT64_MIN, int64_t(2)), INT64_MIN / 2);
    auto classOf = [](auto body) -> const ClassRecord* {
        try
        {
            body();
        }
        catch (const ManagedException& raised)
        {
            return raised.Object()->m_Class;
        }
        return nullptr;
    };
    EXPECT_EQ(classOf([] { Div(1, 0); }), System::DivideByZeroException::Class());
    EXPECT_EQ(classOf([] { Rem(uint32_t(1), uint32_t(0)); }), System::DivideByZeroException::Class());
    EXPECT_EQ(classOf([] { Div(INT32_MIN, -1); }), System::OverflowException::Class());
    EXPECT_EQ(classOf([] { Rem(INT64_MIN, int64_t(-1)); }), System::OverflowException::Class());
    EXPECT_EQ(classOf([] { CheckedAdd(INT32_MAX, 1); }), System::OverflowException::Class());
    EXPECT_EQ(classOf([] { CheckedMul(int64_t(1) << 62, int64_t(4)); }), System::OverflowException::Class());
    EXPECT_EQ(CheckedSub(5, 7), -2);
}

TEST(ScriptArithmetic, ShiftsMaskTheirCountAsTheScriptsDo)
{
    // Values the managed language gives for x << n and x >> n.
    EXPECT_EQ(Shl(1, 33), 2);                       // 33 & 31 == 1
    EXPECT_EQ(Shl(1, 31), INT32_MIN);               // into the sign
    EXPECT_EQ(Shl(INT32_MIN, 1), 0);                // out of it
    EXPECT_EQ(Shl(-1, -1), INT32_MIN);              // -1 & 31 == 31
    EXPECT_EQ(Shr(-8, 1), -4);                      // arithmetic
    EXPECT_EQ(Shr(-8, 32), -8);                     // 32 & 31 == 0
    EXPECT_EQ(Shr(0x80000000u, 31), 1u);            // logical on uint
    EXPECT_EQ(Shl(int64_t(1), 65), int64_t(2));     // 65 & 63 == 1
    EXPECT_EQ(Shr(INT64_MIN, 63), int64_t(-1));
    EXPECT_EQ(Shl(uint64_t(3), 63), uint64_t(1) << 63);
    static_assert(Shl(1, 32) == 1);
}

TEST(ScriptArithmetic, CheckedConversionsRaiseOutsideTheTarget)
{
    auto overflows = [](auto body) {
        try
        {
            body();
        }
        catch (const ManagedException& raised)
        {
            return raised.Object()->m_Class == System::OverflowException::Class();
        }
        return false;
    };
    EXPECT_EQ(CheckedConv<uint8_t>(255), 255);
    EXPECT_TRUE(overflows([] { CheckedConv<uint8_t>(256); }));
    EXPECT_TRUE(overflows([] { CheckedConv<uint32_t>(-1); }));
    EXPECT_TRUE(overflows([] { CheckedConv<int32_t>(int64_t(1) << 31); }));
    EXPECT_EQ(CheckedConv<int32_t>(INT64_C(-2147483648)), INT32_MIN);
    EXPECT_TRUE(overflows([] { CheckedConv<int64_t>(UINT64_MAX); }));
    EXPECT_EQ(CheckedConv<int16_t>(-32768.9), -32768);  // truncated toward zero first
    EXPECT_TRUE(overflows([] { CheckedConv<int16_t>(32768.0); }));
    EXPECT_TRUE(overflows([] { CheckedConv<uint64_t>(std::nan("")); }));
    EXPECT_EQ(CheckedConv<uint64_t>(1.8e19), 18000000000000000000ull);
    EXPECT_TRUE(overflows([] { CheckedAdd(UINT32_MAX, 1u); }));
    EXPECT_TRUE(overflows([] { CheckedSub(uint64_t(0), uint64_t(1)); }));
    EXPECT_EQ(CheckedMul(uint32_t(65536), uint32_t(65535)), 4294901760u);
}
