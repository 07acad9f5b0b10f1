#include <cmath>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/RaycastHitArray.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

namespace physicsscripts
{
// A script-side engine object (instance ID and cached pointer after the header) and a hit structure of the
// engine's 48-byte layout.
class ColliderWrapper : public System::Object
{
    ORVEL_CLASS(ColliderWrapper)
public:
    ORVEL_DECLARE_FIELD_WITH(m_InstanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_CachedPtr, (.Private()), void*);
};

struct TestHit
{
    ORVEL_STRUCT(TestHit)
    ORVEL_DECLARE_FIELD(pointX, float);
    ORVEL_DECLARE_FIELD(pointY, float);
    ORVEL_DECLARE_FIELD(pointZ, float);
    ORVEL_DECLARE_FIELD(normalX, float);
    ORVEL_DECLARE_FIELD(normalY, float);
    ORVEL_DECLARE_FIELD(normalZ, float);
    ORVEL_DECLARE_FIELD(faceID, uint32_t);
    ORVEL_DECLARE_FIELD(distance, float);
    ORVEL_DECLARE_FIELD(u, float);
    ORVEL_DECLARE_FIELD(v, float);
    ORVEL_DECLARE_FIELD(collider, managed::Ref<ColliderWrapper>);
};
static_assert(sizeof(TestHit) == 48);

struct ShortHit
{
    ORVEL_STRUCT(ShortHit)
    ORVEL_DECLARE_FIELD(distance, float);
};

ORVEL_DEFINE_CLASS(ColliderWrapper, System::Object, "Assembly-CSharp.dll", "PhysicsTestScripts", "ColliderWrapper") {}
ORVEL_DEFINE_STRUCT(TestHit, "Assembly-CSharp.dll", "PhysicsTestScripts", "TestHit") {}
ORVEL_DEFINE_STRUCT(ShortHit, "Assembly-CSharp.dll", "PhysicsTestScripts", "ShortHit") {}
} // namespace physicsscripts

using physicsscripts::ColliderWrapper;
using physicsscripts::TestHit;

TEST_F(PhysicsTest, HitArraysCarryEachFieldAndTheColliderAsItsWrapper)
{
    GameObject* floor = NewObject("Floor");
    BoxCollider* box = Add<BoxCollider>(*floor);
    managed::Ref<ColliderWrapper> wrapper = managed::New<ColliderWrapper>();
    ASSERT_EQ(ConnectScriptingWrapperToObject(wrapper.Get(), box), wrapper.Get());
    std::vector<RaycastHit> hits = manager->RaycastAll(Ray(Vector3f(0, 10, 0), Vector3f(0, -1, 0)), INFINITY, -1);
    ASSERT_EQ(hits.size(), 1u);
    hits.push_back(hits[0]);
    hits[1].collider = nullptr;
    hits[1].distance = 3.0f;

    ScriptingObjectRef result = RaycastHitsToArray(hits, managed::ClassOf<TestHit>());
    ASSERT_NE(result, nullptr);
    managed::Ref<managed::Array<TestHit>> array(static_cast<managed::Array<TestHit>*>(result.Get()));
    ASSERT_EQ(array->get_Length(), 2);
    const TestHit& first = (*array)[0];
    EXPECT_FLOAT_EQ(first.distance, 9.5f);
    EXPECT_FLOAT_EQ(first.pointY, 0.5f);
    EXPECT_FLOAT_EQ(first.normalY, 1.0f);
    EXPECT_EQ(first.collider.Get(), wrapper.Get());
    EXPECT_EQ(first.collider->m_CachedPtr, static_cast<void*>(box));
    EXPECT_EQ((*array)[1].collider, nullptr);
    EXPECT_FLOAT_EQ((*array)[1].distance, 3.0f);

    // The next query reuses the buffer; the array keeps its own copy and its reference.
    manager->RaycastAll(Ray(Vector3f(0, -10, 0), Vector3f(0, 1, 0)), INFINITY, -1);
    EXPECT_FLOAT_EQ((*array)[0].distance, 9.5f);
    array = nullptr;
    result = nullptr;
    EXPECT_EQ(box->GetCachedScriptingObject(), reinterpret_cast<ScriptingEngineObject*>(wrapper.Get()));
}

TEST_F(PhysicsTest, HitArraysNeedTheFortyEightByteStructure)
{
    std::vector<RaycastHit> none;
    EXPECT_EQ(RaycastHitsToArray(none, managed::ClassOf<physicsscripts::ShortHit>()), nullptr);
    EXPECT_EQ(RaycastHitsToArray(none, nullptr), nullptr);
    EXPECT_TRUE(Logged("not 48 bytes"));
    ScriptingObjectRef empty = RaycastHitsToArray(none, managed::ClassOf<TestHit>());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(static_cast<System::Array*>(empty.Get())->get_Length(), 0);
}
