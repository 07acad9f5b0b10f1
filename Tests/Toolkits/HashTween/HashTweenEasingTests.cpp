#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/String.h"
#include "Toolkits/HashTween/HashTweenEasing.h"

namespace
{
using HashTweenKit::EaseType;
using HashTweenKit::EasingFor;

TEST(HashTweenEasing, EveryCurveStartsAtTheStartAndEndsAtTheEndButTheExponentialOnesFallShort)
{
    const float s = 2.0f, e = 6.0f, c = e - s;
    for (int32_t type = 0; type < 32; ++type)
    {
        SCOPED_TRACE(type);
        auto ease = EasingFor(static_cast<EaseType>(type));
        ASSERT_NE(ease, nullptr);
        float atStart = s, atEnd = e;
        if (type == static_cast<int32_t>(EaseType::ExponentialIn))
            atStart = s + c / 1024.0f;
        if (type == static_cast<int32_t>(EaseType::ExponentialOut))
            atEnd = e - c / 1024.0f;
        if (type == static_cast<int32_t>(EaseType::ExponentialInOut))
        {
            atStart = s + c / 2048.0f;
            atEnd = e - c / 2048.0f;
        }
        EXPECT_NEAR(ease(s, e, 0.0f), atStart, 1e-5f);
        EXPECT_NEAR(ease(s, e, 1.0f), atEnd, 1e-5f);
    }
}

TEST(HashTweenEasing, BackCurvesOvershootAndBounceEndsExactly)
{
    EXPECT_NEAR(EasingFor(EaseType::BackIn)(0.0f, 1.0f, 0.5f), -0.0876975f, 1e-5f);
    EXPECT_NEAR(EasingFor(EaseType::BackOut)(0.0f, 1.0f, 0.5f), 1.0876975f, 1e-5f);
    EXPECT_EQ(EasingFor(EaseType::BounceOut)(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(EasingFor(EaseType::ElasticIn)(3.0f, 7.0f, 1.0f), 7.0f);
    EXPECT_EQ(EasingFor(EaseType::ElasticOut)(3.0f, 7.0f, 0.0f), 3.0f);
}

TEST(HashTweenEasing, LinearAndSpringClampWhileTheOthersExtrapolate)
{
    EXPECT_EQ(EasingFor(EaseType::Linear)(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(EasingFor(EaseType::Linear)(0.0f, 10.0f, -0.5f), 0.0f);
    EXPECT_NEAR(EasingFor(EaseType::Spring)(0.0f, 10.0f, 1.5f), 10.0f, 1e-5f);
    EXPECT_NEAR(EasingFor(EaseType::QuadraticIn)(0.0f, 10.0f, 2.0f), 40.0f, 1e-4f);
    EXPECT_NEAR(EasingFor(EaseType::CubicIn)(0.0f, 1.0f, -1.0f), -1.0f, 1e-6f);
}

TEST(HashTweenEasing, PunchAndUnknownTypesHaveNoCurve)
{
    EXPECT_EQ(EasingFor(EaseType::Punch), nullptr);
    EXPECT_EQ(EasingFor(static_cast<EaseType>(33)), nullptr);
    EXPECT_EQ(EasingFor(static_cast<EaseType>(-1)), nullptr);
}

TEST(HashTweenEasing, NamesParseInAnyLetterCase)
{
    int64_t value = 0;
    managed::Ref<System::String> shouted = managed::InternLiteral("BOUNCEOUT");
    ASSERT_TRUE(managed::EnumTryParse(managed::ClassOf<EaseType>(), shouted, true, value));
    EXPECT_EQ(value, static_cast<int64_t>(EaseType::BounceOut));
    managed::Ref<System::String> punch = managed::InternLiteral("punch");
    ASSERT_TRUE(managed::EnumTryParse(managed::ClassOf<EaseType>(), punch, true, value));
    EXPECT_EQ(value, 32);
}
} // namespace
