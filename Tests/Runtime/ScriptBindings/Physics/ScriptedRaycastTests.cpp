// A script's Update casting through a crate settled on a floor: both hits with their wrappers, the crate's
// body, the colliders' bounds, and a box size set from the script moving the hit.
#include <limits>

#include "Platform/Managed/Declarations.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

// Casts straight down from above the crate every update; keeps the last hits. When told to, it first
// grows the crate's box to twice its height.
class DownwardRayScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(DownwardRayScript)
public:
    ORVEL_DECLARE_STATIC_FIELD(s_Hits, managed::Ref<managed::Array<OrvelEngine::RaycastHit>>);
    ORVEL_DECLARE_STATIC_FIELD(s_Grow, managed::Ref<OrvelEngine::BoxCollider>);
    ORVEL_DECLARE_METHOD(Update, void());
};

ORVEL_DEFINE_CLASS(DownwardRayScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "DownwardRayScript") {}

void DownwardRayScript::Update()
{
    if (s_Grow != nullptr)
    {
        OrvelEngine::Vector3 size = s_Grow->get_size();
        size.y = size.y * 2.0f;
        s_Grow->set_size(size);
    }
    s_Hits = OrvelEngine::Physics::RaycastAll(OrvelEngine::Vector3(0, 10, 0), OrvelEngine::Vector3(0, -1, 0),
                                              std::numeric_limits<float>::infinity());
}

namespace physicsbindingtest
{
namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

class ScriptedRaycastTest : public PhysicsBindingTest
{
protected:
    void TearDown() override
    {
        DownwardRayScript::s_Hits = nullptr;
        DownwardRayScript::s_Grow = nullptr;
        PhysicsBindingTest::TearDown();
    }
};

TEST_F(ScriptedRaycastTest, AnUpdateCastsThroughTheSettledCrateAndTheFloor)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(20, 1, 20), false);
    BoxCollider* crate = Box("Crate", Vector3f(0, 4, 0), Vector3f(1, 1, 1), true);
    AddScript(DownwardRayScript::Class(), "Caster");
    Step(120);  // two seconds of fixed steps: the crate rests on the floor
    const float crateY = crate->GetGameObjectPtr()->GetTransform()->GetPosition().y;
    ASSERT_NEAR(crateY, 1.0f, 0.02f);

    RunFrame();
    Ref<managed::Array<Script::RaycastHit>> hits = DownwardRayScript::s_Hits;
    ASSERT_NE(hits, nullptr);
    ASSERT_EQ(hits->get_Length(), 2);
    Ref<Script::Collider> crateWrapper = Wrapper<Script::Collider>(crate);
    Ref<Script::Collider> floorWrapper = Wrapper<Script::Collider>(floor);
    int found = 0;
    for (int32_t i = 0; i < 2; i++)
    {
        const Script::RaycastHit& hit = (*hits)[i];
        if (hit.get_collider() == crateWrapper.Get())
        {
            found |= 1;
            EXPECT_NEAR(hit.get_distance(), 10.0f - (crateY + 0.5f), 1e-3f);
            EXPECT_EQ(hit.get_rigidbody().Get(), Wrapper<Script::Rigidbody>(BodyOf(*crate)).Get());
            const Script::Bounds bounds = hit.get_collider()->get_bounds();
            EXPECT_NEAR(bounds.m_Center.y, crateY, 1e-3f);
            EXPECT_NEAR(bounds.m_Extents.x, 0.5f, 1e-2f);
        }
        else if (hit.get_collider() == floorWrapper.Get())
        {
            found |= 2;
            EXPECT_NEAR(hit.get_distance(), 9.5f, 1e-3f);
            EXPECT_EQ(hit.get_rigidbody(), nullptr);
            const Script::Bounds bounds = hit.get_collider()->get_bounds();
            EXPECT_NEAR(bounds.m_Extents.x, 10.0f, 1e-3f);
            EXPECT_NEAR(bounds.m_Extents.y, 0.5f, 1e-3f);
        }
    }
    EXPECT_EQ(found, 3);

    // The script doubles the crate's height: its top, and so the hit, comes half a unit nearer.
    DownwardRayScript::s_Grow = managed::Cast<Script::BoxCollider>(crateWrapper);
    RunFrame();
    hits = DownwardRayScript::s_Hits;
    ASSERT_NE(hits, nullptr);
    bool crateHit = false;
    for (int32_t i = 0; i < hits->get_Length(); i++)
        if ((*hits)[i].get_collider() == crateWrapper.Get())
        {
            crateHit = true;
            EXPECT_NEAR((*hits)[i].get_distance(), 10.0f - (crateY + 1.0f), 1e-3f);
        }
    EXPECT_TRUE(crateHit);
}
} // namespace
} // namespace physicsbindingtest
