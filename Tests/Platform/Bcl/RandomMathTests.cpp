#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Bcl/Math.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Platform/Bcl/Raised.h"

using System::Math;
using System::MidpointRounding;
using System::Random;

TEST(BclRandom, ASeedGivesTheClassLibrarysSequence)
{
    struct Case
    {
        int32_t seed;
        std::vector<int32_t> next;
    } cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},  // the seed's magnitude counts
    };
    for (const Case& c : cases)
    {
        managed::Ref<Random> random = managed::New<Random>(c.seed);
        std::vector<int32_t> drawn;
        for (size_t i = 0; i < c.next.size(); ++i)
            drawn.push_back(random->Next());
        EXPECT_EQ(drawn, c.next) << "seed " << c.seed;
    }
    // The other draws scale the same samples.
    managed::Ref<Random> random = managed::New<Random>(0);
    EXPECT_DOUBLE_EQ(random->NextDouble(), 1559595546 / 2147483647.0);
    EXPECT_EQ(random->Next(100), static_cast<int32_t>(1755192844 / 2147483647.0 * 100));
    EXPECT_EQ(random->Next(-50, 50), static_cast<int32_t>(1649316166 / 2147483647.0 * 100) - 50);
    int32_t wide = random->Next(INT32_MIN, INT32_MAX);  // the two-sample form for ranges past Int32
    EXPECT_LT(wide, INT32_MAX);
    auto bytes = managed::Array<uint8_t>::New(3);
    managed::New<Random>(1)->NextBytes(bytes);
    EXPECT_EQ((*bytes)[0], 534011718 % 256);
    EXPECT_EQ((*bytes)[2], 1002897798 % 256);

    EXPECT_EQ(RaisedText([&] { random->Next(-1); }),
              "ArgumentOutOfRangeException: 'maxValue' must be greater than zero.\nParameter name: maxValue");
    EXPECT_EQ(RaisedText([&] { random->Next(5, 4); }),
              "ArgumentOutOfRangeException: 'minValue' cannot be greater than maxValue.\nParameter name: minValue");
}

// Once a run is made reproducible, generators made without a seed take consecutive seeds from it.
TEST(BclRandom, UnseededGeneratorsTakeConsecutiveSeedsInAReproducibleRun)
{
    Random::SeedUnseededFrom(41);
    managed::Ref<Random> first = managed::New<Random>();
    managed::Ref<Random> second = managed::New<Random>();
    EXPECT_EQ(first->Next(), managed::New<Random>(41)->Next());
    EXPECT_EQ(second->Next(), 1434747710); // seed 42's first draw
}

TEST(BclMath, RoundingSignsAndLimits)
{
    EXPECT_EQ(Math::Round(2.5), 2.0);
    EXPECT_EQ(Math::Round(3.5), 4.0);
    EXPECT_EQ(Math::Round(-2.5), -2.0);
    EXPECT_EQ(Math::Round(2.5, MidpointRounding::AwayFromZero), 3.0);
    EXPECT_EQ(Math::Round(-2.5, MidpointRounding::AwayFromZero), -3.0);
    EXPECT_DOUBLE_EQ(Math::Round(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(Math::Round(2.345, 2, MidpointRounding::AwayFromZero), 2.35);
    EXPECT_EQ(RaisedText([] { Math::Round(1.0, 16); }),
              "ArgumentOutOfRangeException: Rounding digits must be between 0 and 15, inclusive.\nParameter name: digits");
    EXPECT_EQ(RaisedText([] { Math::Abs(INT32_MIN); }),
              "OverflowException: Negating the minimum value of a twos complement number is invalid.");
    EXPECT_EQ(RaisedText([] { Math::Sign(NAN); }),
              "ArithmeticException: Function does not accept floating point Not-a-Number values.");
    EXPECT_TRUE(std::isnan(Math::Max(1.0, double(NAN))));
    EXPECT_TRUE(std::isnan(Math::Min(double(NAN), 1.0)));
    int32_t remainder = 0;
    EXPECT_EQ(Math::DivRem(-7, 2, remainder), -3);
    EXPECT_EQ(remainder, -1);
    EXPECT_EQ(RaisedText([&] { Math::DivRem(1, 0, remainder); }), "DivideByZeroException: Attempted to divide by zero.");

    EXPECT_EQ(bcl::RoundToInt(2.5f), 2);
    EXPECT_EQ(bcl::RoundToInt(3.5f), 4);
    EXPECT_EQ(bcl::RoundToInt(NAN), 0);  // the runtime's conversion, never undefined
    EXPECT_EQ(bcl::FloorToInt(-0.5f), -1);
    EXPECT_EQ(bcl::CeilToInt(1e20f), INT32_MAX);
    EXPECT_FLOAT_EQ(bcl::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(bcl::InverseLerp(5, 5, 3), 0);
    EXPECT_FLOAT_EQ(bcl::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(bcl::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(bcl::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(bcl::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(bcl::DeltaAngle(350, 10), 20);
    EXPECT_TRUE(bcl::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_EQ(bcl::SignOf(0.0f), 1.0f);
}
