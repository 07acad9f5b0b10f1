#pragma once
// The script component tests' engine and bridge with a physics manager in its slot: boxes made natively,
// their script wrappers, fixed steps, and an empty world after each test.
#include <cstring>

#include "Platform/Managed/Ref.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace physicsbindingtest
{
class PhysicsBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at the position with a box collider of the size, on a body when asked.
    BoxCollider* Box(const char* name, const Vector3f& position, const Vector3f& size, bool withBody, int32_t layer = 0);
    Rigidbody* BodyOf(BoxCollider& box);
    void Step(int count);

    template <class T>
    static managed::Ref<T> Wrapper(Object* object)
    {
        return managed::Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }

    PhysicsManager* manager = nullptr;
};
} // namespace physicsbindingtest
