// Behaviours from scripts: the enabled flag and whether the behaviour has joined its managers.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/Exception.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace BindingTests
{
// Records its enable and disable messages.
class Switchable : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Switchable)
public:
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
};

ORVEL_DEFINE_CLASS(Switchable, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "BindingTests", "Switchable") {}

void Switchable::OnEnable()
{
    scripttest::ScriptCalls().push_back("OnEnable");
}

void Switchable::OnDisable()
{
    scripttest::ScriptCalls().push_back("OnDisable");
}
} // namespace BindingTests

namespace behaviourbindingtest
{
using managed::Ref;

typedef scripttest::ScriptComponentTest BehaviourBindingTest;

TEST_F(BehaviourBindingTest, ActiveAndEnabledOnlyOnceJoinedToTheManagers)
{
    Orvel::MonoBehaviour* native = AddScript(BindingTests::Switchable::Class(), "Switch", false);
    Ref<OrvelEngine::Behaviour> script(reinterpret_cast<OrvelEngine::Behaviour*>(ScriptingWrapperFor(native)));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->get_enabled());
    EXPECT_FALSE(script->get_isActiveAndEnabled());  // enabled, but its game object is inactive

    native->GetGameObjectPtr()->Activate();
    EXPECT_TRUE(script->get_isActiveAndEnabled());
    script->set_enabled(false);
    EXPECT_FALSE(script->get_enabled());
    EXPECT_FALSE(script->get_isActiveAndEnabled());
    script->set_enabled(true);
    EXPECT_TRUE(script->get_isActiveAndEnabled());
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"OnEnable", "OnDisable", "OnEnable"}));

    DestroyObjectImmediateFromScripting(native);
    EXPECT_THROW(script->get_enabled(), managed::ManagedException);
    EXPECT_THROW(script->set_enabled(true), managed::ManagedException);
    EXPECT_THROW(script->get_isActiveAndEnabled(), managed::ManagedException);
}
} // namespace behaviourbindingtest
