// Instantiate of a game object with script components: each copy gets its source's script, its own
// instance with the source's field values, and its own life cycle.
#include "Runtime/Scene/Instantiate.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

namespace
{
class ScriptInstantiateTest : public ScriptComponentTest
{
};
} // namespace

TEST_F(ScriptInstantiateTest, CopiesGetTheScriptTheirOwnInstanceAndTheFieldValues)
{
    MonoBehaviour* feeder = AddScript(FeederScript::Class(), "Feeder");
    GameObject* source = feeder->GetGameObjectPtr();
    AddScriptTo(*source, LifeCycleScript::Class());
    static_cast<FeederScript*>(feeder->GetInstance())->m_Portion = 7;
    RunFrame();
    ScriptCalls().clear();

    auto* copy = static_cast<GameObject*>(Orvel::Instantiate(*source));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetComponentCount(), source->GetComponentCount());
    auto* copiedFeeder = static_cast<MonoBehaviour*>(copy->GetComponentAtIndex(1));
    auto* copiedLife = static_cast<MonoBehaviour*>(copy->GetComponentAtIndex(2));
    EXPECT_EQ(copiedFeeder->GetClass(), FeederScript::Class());
    EXPECT_EQ(copiedLife->GetClass(), LifeCycleScript::Class());
    ASSERT_NE(copiedFeeder->GetInstance(), nullptr);
    EXPECT_NE(copiedFeeder->GetInstance(), feeder->GetInstance());
    EXPECT_EQ(static_cast<FeederScript*>(copiedFeeder->GetInstance())->m_Portion, 7);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Awake", "OnEnable"}));  // the copy's, at once
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}
