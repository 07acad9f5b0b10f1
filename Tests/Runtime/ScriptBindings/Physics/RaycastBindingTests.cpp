// Ray casts from scripts over the physics bindings: directions too short or not numbers, normalised
// directions, every hit with its collider's wrapper, the default layer mask, one collider's own ray, and
// the hit's body.
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Math/Ray.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

using managed::Ref;
namespace Script = OrvelEngine;

namespace physicsbindingtest
{
namespace
{
constexpr float kRaycastNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kRaycastEndless = std::numeric_limits<float>::infinity();

Script::Vector3 RaycastVector(float x, float y, float z)
{
    return Script::Vector3(x, y, z);
}

class RaycastBindingTest : public PhysicsBindingTest
{
};

TEST_F(RaycastBindingTest, RaysWithoutAUsableDirectionOrWithNaNsMissWithoutAQuery)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    Ref<Script::Collider> stale = Wrapper<Script::Collider>(floor);
    struct Case
    {
        const char* name;
        Script::Vector3 origin;
        Script::Vector3 direction;
        float distance;
    };
    const Case cases[] = {
        {"zero direction", RaycastVector(0, 5, 0), RaycastVector(0, 0, 0), kRaycastEndless},
        {"direction below the normalising limit", RaycastVector(0, 5, 0), RaycastVector(0, -1e-6f, 0), kRaycastEndless},
        {"NaN direction", RaycastVector(0, 5, 0), RaycastVector(0, kRaycastNaN, 0), kRaycastEndless},
        {"NaN origin", RaycastVector(kRaycastNaN, 5, 0), RaycastVector(0, -1, 0), kRaycastEndless},
        {"NaN distance", RaycastVector(0, 5, 0), RaycastVector(0, -1, 0), kRaycastNaN},
        {"infinite origin", RaycastVector(kRaycastEndless, 5, 0), RaycastVector(0, -1, 0), kRaycastEndless},
        {"infinite direction", RaycastVector(0, 5, 0), RaycastVector(0, -kRaycastEndless, 0), kRaycastEndless},
    };
    for (const Case& c : cases)
    {
        Script::RaycastHit hit{};
        hit.m_Collider = stale;  // cleared before anything else
        hit.m_Distance = 7.0f;
        EXPECT_FALSE(Script::Physics::Raycast(c.origin, c.direction, hit, c.distance, -1)) << c.name;
        EXPECT_EQ(hit.get_collider(), nullptr) << c.name;
        EXPECT_EQ(hit.get_distance(), 7.0f) << c.name;  // nothing else is written on a miss
        EXPECT_FALSE(Script::Physics::Raycast(c.origin, c.direction, c.distance, -1)) << c.name;
        Ref<managed::Array<Script::RaycastHit>> all = Script::Physics::RaycastAll(c.origin, c.direction, c.distance, -1);
        ASSERT_NE(all, nullptr) << c.name;
        EXPECT_EQ(all->get_Length(), 0) << c.name;
    }
    // The same ray with a proper direction does hit.
    Script::RaycastHit hit{};
    EXPECT_TRUE(Script::Physics::Raycast(RaycastVector(0, 5, 0), RaycastVector(0, -1, 0), hit, kRaycastEndless, -1));
    EXPECT_EQ(hit.get_collider(), stale.Get());
}

TEST_F(RaycastBindingTest, ADirectionOfAnyLengthFindsTheSameHitAtTheSameDistance)
{
    Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    Script::RaycastHit unit{};
    Script::RaycastHit longer{};
    ASSERT_TRUE(Script::Physics::Raycast(RaycastVector(0, 5, 0), RaycastVector(0, -1, 0), unit, kRaycastEndless, -1));
    ASSERT_TRUE(Script::Physics::Raycast(RaycastVector(0, 5, 0), RaycastVector(0, -5, 0), longer, kRaycastEndless, -1));
    EXPECT_FLOAT_EQ(unit.get_distance(), 4.5f);
    EXPECT_FLOAT_EQ(longer.get_distance(), unit.get_distance());
    EXPECT_FLOAT_EQ(longer.get_point().y, 0.5f);
    EXPECT_FLOAT_EQ(longer.get_normal().y, 1.0f);
    // A distance short of the floor misses.
    EXPECT_FALSE(Script::Physics::Raycast(RaycastVector(0, 5, 0), RaycastVector(0, -5, 0), 4.0f, -1));
}

TEST_F(RaycastBindingTest, RaycastAllGivesEveryHitWithItsWrapperInTheKitsOrder)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    BoxCollider* crate = Box("Crate", Vector3f(0, 2, 0), Vector3f(1, 1, 1), true);
    const Ray down(Vector3f(0, 10, 0), Vector3f(0, -1, 0));
    const std::vector<RaycastHit> native = manager->RaycastAll(down, INFINITY, -1);
    ASSERT_EQ(native.size(), 2u);

    Ref<managed::Array<Script::RaycastHit>> hits =
        Script::Physics::RaycastAll(Script::Ray(RaycastVector(0, 10, 0), RaycastVector(0, -1, 0)), kRaycastEndless, -1);
    ASSERT_NE(hits, nullptr);
    ASSERT_EQ(hits->get_Length(), 2);
    for (int32_t i = 0; i < 2; i++)
    {
        const Script::RaycastHit& hit = (*hits)[i];
        EXPECT_EQ(hit.get_collider(), Wrapper<Script::Collider>(native[size_t(i)].collider).Get());
        EXPECT_FLOAT_EQ(hit.get_distance(), native[size_t(i)].distance);
    }
    // The body of a hit: the crate's, and none for the static floor.
    for (int32_t i = 0; i < 2; i++)
    {
        const Script::RaycastHit& hit = (*hits)[i];
        const bool onCrate = hit.get_collider() == Wrapper<Script::Collider>(crate).Get();
        Ref<Script::Rigidbody> body = hit.get_rigidbody();
        if (onCrate)
            EXPECT_EQ(body.Get(), Wrapper<Script::Rigidbody>(BodyOf(*crate)).Get());
        else
        {
            EXPECT_EQ(hit.get_collider(), Wrapper<Script::Collider>(floor).Get());
            EXPECT_EQ(body, nullptr);
        }
    }
    // A record without a collider has no body either.
    EXPECT_EQ(Script::RaycastHit{}.get_rigidbody(), nullptr);
}

TEST_F(RaycastBindingTest, TheShortOverloadsSkipLayerTwoOnly)
{
    Box("Ignored", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false, 2);
    const Script::Ray down(RaycastVector(0, 5, 0), RaycastVector(0, -1, 0));
    EXPECT_FALSE(Script::Physics::Raycast(down));
    EXPECT_FALSE(Script::Physics::Raycast(down, 100.0f));
    EXPECT_EQ(Script::Physics::RaycastAll(down.m_Origin, down.m_Direction, kRaycastEndless)->get_Length(), 0);
    EXPECT_TRUE(Script::Physics::Raycast(down, kRaycastEndless, Script::Physics::AllLayers));

    Box("Layer3", Vector3f(10, 0, 0), Vector3f(4, 1, 4), false, 3);
    EXPECT_TRUE(Script::Physics::Raycast(Script::Ray(RaycastVector(10, 5, 0), RaycastVector(0, -1, 0))));
}

TEST_F(RaycastBindingTest, AColliderRayNamesTheCallingObjectAndADestroyedColliderRaisesFirst)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    Box("Other", Vector3f(0, 3, 0), Vector3f(1, 1, 1), false);  // nearer, but not asked
    Ref<Script::Collider> self = Wrapper<Script::Collider>(floor);
    Script::RaycastHit hit{};
    ASSERT_TRUE(Script::Collider::Internal_Raycast(self, Script::Ray(RaycastVector(0, 10, 0), RaycastVector(0, -1, 0)),
                                                   hit, kRaycastEndless));
    EXPECT_EQ(hit.get_collider(), self.Get());
    EXPECT_FLOAT_EQ(hit.get_distance(), 9.5f);
    // A ray that misses it, and a NaN ray, give false with the collider cleared.
    EXPECT_FALSE(Script::Collider::Internal_Raycast(self, Script::Ray(RaycastVector(9, 10, 0), RaycastVector(0, -1, 0)),
                                                    hit, kRaycastEndless));
    EXPECT_EQ(hit.get_collider(), nullptr);
    Script::Ray broken(RaycastVector(0, 10, 0), RaycastVector(0, -1, 0));
    broken.m_Origin.x = kRaycastNaN;
    hit.m_Collider = self;
    EXPECT_FALSE(Script::Collider::Internal_Raycast(self, broken, hit, kRaycastEndless));
    EXPECT_EQ(hit.get_collider(), nullptr);

    Script::Object::DestroyImmediate(self);
    hit.m_Collider = self;
    EXPECT_EQ(bindingtest::RaisedText([&] {
                  Script::Collider::Internal_Raycast(self, Script::Ray(RaycastVector(0, 10, 0), RaycastVector(0, -1, 0)),
                                                     hit, kRaycastEndless);
              }),
              "System.NullReferenceException: ");
    EXPECT_EQ(hit.m_Collider, nullptr);  // cleared before the raise
}

TEST_F(RaycastBindingTest, EveryStubOfTheScriptAPIWithPhysicsResolvesToExactlyOneRegisteredCall)
{
    size_t physicsSites = 0;
    for (const managed::InternalCallSite& site : managed::RecordedInternalCallSites())
    {
        if (std::strstr(site.file, "ScriptAPI/") == nullptr)
            continue;
        physicsSites += std::strstr(site.file, "ScriptAPI/Physics/") != nullptr ? 1 : 0;
        EXPECT_EQ(managed::CountInternalCallMatches(site.signature), 1u) << site.signature;
        EXPECT_TRUE(managed::SameCppSignature(managed::ResolveInternalCallSignature(site.signature), site.callSignature))
            << site.signature;
    }
    EXPECT_EQ(physicsSites, 51u);
}
} // namespace
} // namespace physicsbindingtest
