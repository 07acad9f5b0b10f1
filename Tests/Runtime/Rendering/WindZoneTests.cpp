// Wind zones: their defaults, the spherical fall-off and the pulse, the sum over the zone list as zones come and go,
// and the smooth noise beside them (zero on the lattice, symmetric, defined far beyond the int range).
#include <cmath>
#include <limits>
#include <utility>

#include "Runtime/Rendering/PerlinNoise.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
class WindZoneTest : public RenderingTest
{
protected:
    WindZone* Zone(const Vector3f& position)
    {
        Orvel::GameObject* gameObject = NewObject("Wind");
        gameObject->GetTransform()->SetPosition(position);
        return static_cast<WindZone*>(Add(*gameObject, WindZone::kClassID));
    }
};

// The pulse of a zone at the bounds' centre and time (the formula the zone follows).
float Pulse(const WindZone& zone, const Vector3f& centre, float time)
{
    const float angle = centre.x * 0.1f + centre.z * 0.1f + time * 3.1415927f * zone.m_WindPulseFrequency;
    return 1.0f + zone.m_WindPulseMagnitude * 0.333f * (std::cos(angle) + std::cos(0.375f * angle) + std::cos(0.05f * angle));
}
} // namespace

TEST_F(WindZoneTest, ANewZoneBlowsAlongItsForwardAxisWithTheDefaults)
{
    WindZone* zone = Zone(Vector3f(0, 0, 0));
    EXPECT_EQ(zone->m_Mode, 0);
    EXPECT_FLOAT_EQ(zone->m_Radius, 20.0f);
    EXPECT_FLOAT_EQ(zone->m_WindMain, 1.0f);
    EXPECT_FLOAT_EQ(zone->m_WindTurbulence, 1.0f);
    EXPECT_FLOAT_EQ(zone->m_WindPulseMagnitude, 0.5f);
    EXPECT_FLOAT_EQ(zone->m_WindPulseFrequency, 0.01f);
    const AABB box(Vector3f(3, 0, 4), Vector3f(1, 1, 1));
    const Vector4f wind = zone->ComputeWindForce(box, 2.0f);
    const float pulse = Pulse(*zone, box.GetCenter(), 2.0f);
    EXPECT_NEAR(wind.x, 0.0f, 1e-6f);
    EXPECT_NEAR(wind.y, 0.0f, 1e-6f);
    EXPECT_NEAR(wind.z, pulse, 1e-5f);
    EXPECT_NEAR(wind.w, pulse, 1e-5f);
}

TEST_F(WindZoneTest, ASphericalZoneFadesToNothingAtItsRadiusAndBlowsFullyInside)
{
    WindZone* zone = Zone(Vector3f(0, 0, 0));
    zone->m_Mode = 1;
    zone->m_WindPulseMagnitude = 0.0f; // the pulse is then exactly 1
    // The box's nearest point exactly 20 away, and further.
    for (float nearest : {20.0f, 25.0f})
    {
        const Vector4f wind = zone->ComputeWindForce(AABB(Vector3f(nearest + 1, 0, 0), Vector3f(1, 1, 1)), 0.0f);
        EXPECT_EQ(wind.x, 0.0f) << nearest;
        EXPECT_EQ(wind.w, 0.0f) << nearest;
    }
    // A box holding the zone: f = 1, along the direction to the box's centre raised by half its height.
    const Vector4f inside = zone->ComputeWindForce(AABB(Vector3f(1, 0, 0), Vector3f(2, 2, 2)), 0.0f);
    const float length = std::sqrt(1.0f + 1.0f);
    EXPECT_NEAR(inside.x, 1.0f / length, 1e-5f);
    EXPECT_NEAR(inside.y, 1.0f / length, 1e-5f);
    EXPECT_FLOAT_EQ(inside.w, 1.0f);
    // Half way out in squared distance: f = 1 - 200/400.
    const Vector4f halfWay = zone->ComputeWindForce(AABB(Vector3f(std::sqrt(200.0f), 0, 0), Vector3f(0, 0, 0)), 0.0f);
    EXPECT_NEAR(halfWay.w, 0.5f, 1e-4f);
}

TEST_F(WindZoneTest, ASphericalZoneWithoutAProperRadiusGivesNoWindRatherThanNaN)
{
    WindZone* zone = Zone(Vector3f(0, 0, 0));
    zone->m_Mode = 1;
    for (float radius : {0.0f, -3.0f, std::numeric_limits<float>::infinity()})
    {
        zone->m_Radius = radius;
        const Vector4f wind = zone->ComputeWindForce(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0.0f);
        EXPECT_EQ(wind.x, 0.0f) << radius;
        EXPECT_EQ(wind.y, 0.0f) << radius;
        EXPECT_EQ(wind.z, 0.0f) << radius;
        EXPECT_EQ(wind.w, 0.0f) << radius;
    }
}

TEST_F(WindZoneTest, StoredNonFiniteValuesTakeTheDefaults)
{
    WindZone* zone = Zone(Vector3f(0, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    zone->m_Radius = nan;
    zone->m_WindMain = std::numeric_limits<float>::infinity();
    zone->m_WindTurbulence = nan;
    zone->m_WindPulseMagnitude = nan;
    zone->m_WindPulseFrequency = -std::numeric_limits<float>::infinity();
    zone->CheckConsistency();
    EXPECT_FLOAT_EQ(zone->m_Radius, 20.0f);
    EXPECT_FLOAT_EQ(zone->m_WindMain, 1.0f);
    EXPECT_FLOAT_EQ(zone->m_WindTurbulence, 1.0f);
    EXPECT_FLOAT_EQ(zone->m_WindPulseMagnitude, 0.5f);
    EXPECT_FLOAT_EQ(zone->m_WindPulseFrequency, 0.01f);
}

TEST_F(WindZoneTest, TheSumCoversTheListedZonesOnly)
{
    const AABB box(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    Vector4f none = ComputeWindAtBounds(GetWindZones(), box);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 0.0f);

    WindZone* a = Zone(Vector3f(0, 0, 0));
    WindZone* b = Zone(Vector3f(0, 0, 0));
    a->m_WindPulseMagnitude = 0.0f;
    b->m_WindPulseMagnitude = 0.0f;
    b->m_WindMain = 2.0f;
    const Vector4f both = ComputeWindAtBounds(GetWindZones(), box);
    EXPECT_FLOAT_EQ(both.z, 3.0f);
    EXPECT_FLOAT_EQ(both.w, 2.0f);

    b->SetEnabled(false);
    const Vector4f one = ComputeWindAtBounds(GetWindZones(), box);
    EXPECT_FLOAT_EQ(one.z, 1.0f);
    EXPECT_FLOAT_EQ(one.w, 1.0f);
    b->SetEnabled(true);
    EXPECT_FLOAT_EQ(ComputeWindAtBounds(GetWindZones(), box).z, 3.0f);
}

TEST(PerlinNoise2D, IsZeroOnTheLatticeSymmetricAndSmoothBetween)
{
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y)
            EXPECT_EQ(PerlinNoise2D(float(x), float(y)), 0.0f) << x << "," << y;
    bool someNonZero = false;
    for (const auto& [x, y] : {std::pair{0.3f, 0.7f}, {1.25f, 3.5f}, {7.9f, 0.1f}, {12.5f, 40.25f}})
    {
        const float v = PerlinNoise2D(x, y);
        EXPECT_EQ(v, PerlinNoise2D(-x, y));
        EXPECT_EQ(v, PerlinNoise2D(x, -y));
        EXPECT_LE(std::fabs(v), 2.0f);
        // Nearby points give nearby values.
        EXPECT_NEAR(PerlinNoise2D(x + 1e-3f, y), v, 0.02f);
        someNonZero = someNonZero || v != 0.0f;
    }
    EXPECT_TRUE(someNonZero);
}

TEST(PerlinNoise2D, RepeatsEvery256CellsEvenBeyondTheIntRange)
{
    EXPECT_FLOAT_EQ(PerlinNoise2D(256.5f, 3.25f), PerlinNoise2D(0.5f, 3.25f));
    // 2^40 + 0.5 is not representable; 2^40 itself lies on the lattice, a multiple of 256.
    EXPECT_EQ(PerlinNoise2D(1099511627776.0f, 0.5f), PerlinNoise2D(0.0f, 0.5f));
    EXPECT_EQ(PerlinNoise2D(3e38f, 1e30f), PerlinNoise2D(std::fmod(3e38f, 256.0f), std::fmod(1e30f, 256.0f)));
    EXPECT_EQ(PerlinNoise2D(std::numeric_limits<float>::infinity(), 0.5f), 0.0f);
    EXPECT_EQ(PerlinNoise2D(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.0f);
}
