// The cannon's rules without a scene: the aim angle, the cost of a shot, bullet ids and the scripted-shot text.
#include <gtest/gtest.h>

#include <string>

#include "Game/Fishing/CannonControllerRules.h"

namespace
{
using System::String;

TEST(CannonRules, TheAimFollowsTheTouchAndPinsPointsBehindTheBarrel)
{
    struct Case
    {
        bool sameSide;
        float sx, sy;
        float expected;
    };
    // The barrel is at (100, 100); its angle before the touch is 350.
    const Case cases[] = {
        {true, 150.0f, 100.0f, -90.0f},  // level, to the right
        {true, 50.0f, 100.0f, 90.0f},    // level, to the left
        {true, 200.0f, 200.0f, -45.0f},
        {true, 0.0f, 200.0f, 45.0f},
        {true, 150.0f, 50.0f, -90.0f},   // below the local side's barrel: pinned to the point's side
        {true, 100.0f, 50.0f, -90.0f},   // straight below counts as the right
        {true, 50.0f, 50.0f, 90.0f},
        {false, 150.0f, 150.0f, 90.0f},  // the far side: above is behind
        {false, 50.0f, 150.0f, -90.0f},
        {false, 150.0f, 50.0f, 45.0f},
        {true, 100.0f, 100.0f, 350.0f},  // on the barrel itself: no direction, the angle stays
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CannonRules::AimAngleFrom(c.sameSide, 100.0f, 100.0f, c.sx, c.sy, 350.0f), c.expected, 0.01f)
            << c.sameSide << " (" << c.sx << ", " << c.sy << ")";
}

TEST(CannonRules, AShortShotFallsToTheHighestCoveredBetLevel)
{
    struct Case
    {
        int32_t gun, shotCost, minCost;
        int64_t gold;
        int32_t fallback, expected;
    };
    // Gun 1's levels run 10, 20, ... 80, 100, ...; gun 4's 500, 1000, 1500, ... 3000, 4000, 5000, ...
    const Case cases[] = {
        {1, 100, 10, 100, 0, 100},    // covered: the bet
        {1, 100, 10, 99, 0, 80},      // the highest level within the gold
        {1, 100, 10, 9, 0, -1},       // below the minimum: refused
        {4, 5000, 500, 15000, 0, 5000},
        {4, 5000, 500, 9000, 0, 3000},  // three bullets of 3000 are covered
        {4, 5000, 500, 1499, 0, -1},    // three times the minimum is not
        {1, 100, 5, 7, 0, 0},           // above the minimum but no level: the online table's 0
        {1, 100, 5, 7, 10, 10},         // the practice table's 10
        {21, 100, 5, 50, 0, 0},         // a gun without levels
    };
    for (const Case& c : cases)
        EXPECT_EQ(CannonRules::ChooseShotCost(c.gun, c.shotCost, c.minCost, c.gold, c.fallback), c.expected)
            << "gun " << c.gun << ", gold " << c.gold;
}

TEST(CannonRules, BulletIdsWrapAfter10000)
{
    EXPECT_EQ(CannonRules::NextBulletId(0), 1);
    EXPECT_EQ(CannonRules::NextBulletId(9999), 10000);
    EXPECT_EQ(CannonRules::NextBulletId(10000), 0);
    EXPECT_EQ(CannonRules::ShotBulletId(9999, 0), 9999);
    EXPECT_EQ(CannonRules::ShotBulletId(9999, 1), 10000);
    EXPECT_EQ(CannonRules::ShotBulletId(9999, 2), 0);
}

TEST(CannonRules, AScriptedShotIsThreeFiniteNumbers)
{
    struct Case
    {
        const char* text;
        bool parsed;
    };
    const Case cases[] = {
        {"30,1,60", true},     {"-12.5,1,60,7", true}, {"a,1,60", false},  {"30,1", false},
        {"30,1,", false},      {"NaN,1,60", false},    {"30,Infinity,60", false},
        {"30,1,-Infinity", false}, {"1e39,1,60", false}, {"", false},
    };
    for (const Case& c : cases)
    {
        float angle = 0.0f, delay = 0.0f, speed = 0.0f;
        EXPECT_EQ(CannonRules::ParseScriptedShot(String::New(c.text).Borrow(), angle, delay, speed), c.parsed) << c.text;
    }
    float angle = 0.0f, delay = 0.0f, speed = 0.0f;
    ASSERT_TRUE(CannonRules::ParseScriptedShot(String::New("-12.5,1,60").Borrow(), angle, delay, speed));
    EXPECT_EQ(angle, -12.5f);
    EXPECT_EQ(delay, 1.0f);
    EXPECT_EQ(speed, 60.0f);
    EXPECT_FALSE(CannonRules::ParseScriptedShot(nullptr, angle, delay, speed));

    EXPECT_EQ(CannonRules::ScriptedShotText(350.0f, 1)->ToUtf8(), "350,1,60");
    EXPECT_EQ(CannonRules::ScriptedShotText(12.5f, 1)->ToUtf8(), "12.5,1,60");
}
} // namespace
