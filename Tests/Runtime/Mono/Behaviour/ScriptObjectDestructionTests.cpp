// Object.Destroy from scripts: behaviours disabled at once for no delay (the game object's and its
// direct children's only), the object itself destroyed by the delayed calls; and the behaviour
// look-up by instance ID.
#include "Runtime/Mono/Behaviour/ScriptObjectDestruction.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

namespace
{
class ScriptDestroyTest : public ScriptComponentTest
{
public:
    static bool Exists(int32_t instanceID) { return PPtrBase::Resolve(instanceID) != nullptr; }
    static void ParentTo(GameObject& child, GameObject& parent)
    {
        child.GetTransform()->SetParent(parent.GetTransform(), 0);
    }
};
} // namespace

TEST_F(ScriptDestroyTest, NoDelayDisablesTheObjectAndItsDirectChildrenNowAndDestroysAfterUpdate)
{
    MonoBehaviour* own = AddScript(LifeCycleScript::Class(), "Root");
    GameObject* root = own->GetGameObjectPtr();
    GameObject* child = NewGameObject("Child", true);
    GameObject* grandchild = NewGameObject("Grandchild", true);
    ParentTo(*child, *root);
    ParentTo(*grandchild, *child);
    MonoBehaviour* childScript = AddScriptTo(*child, LifeCycleScript::Class());
    MonoBehaviour* deepScript = AddScriptTo(*grandchild, LifeCycleScript::Class());
    RunFrame();
    const int32_t rootID = root->GetInstanceID();
    const int32_t deepID = deepScript->GetInstanceID();
    ScriptCalls().clear();

    Orvel::DestroyObjectFromScripting(rootID, 0.0f);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"OnDisable", "OnDisable"}));
    EXPECT_FALSE(own->GetEnabled());
    EXPECT_FALSE(childScript->GetEnabled());
    EXPECT_TRUE(deepScript->GetEnabled());
    EXPECT_TRUE(Exists(rootID));  // not inside the script's call

    RunFrame();
    EXPECT_FALSE(Exists(rootID));
    EXPECT_FALSE(Exists(deepID));
}

TEST_F(ScriptDestroyTest, ADelayLeavesBehavioursEnabledUntilTheObjectGoes)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    const int32_t id = behaviour->GetInstanceID();
    RunFrame();
    ScriptCalls().clear();
    Orvel::DestroyObjectFromScripting(id, 2.0f);
    EXPECT_TRUE(behaviour->GetEnabled());
    for (int i = 0; i < 9; i++)
        RunFrame(0.2);
    EXPECT_TRUE(Exists(id));
    EXPECT_TRUE(behaviour->GetEnabled());
    EXPECT_EQ(ScriptCalls().size(), 9u);  // nine Updates, no OnDisable
    RunFrame(0.3);
    EXPECT_FALSE(Exists(id));
}

TEST_F(ScriptDestroyTest, ABehaviourWithoutDelayIsDisabledAtOnceAndMissingObjectsAreIgnored)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    MonoBehaviour* sibling = AddScriptTo(*behaviour->GetGameObjectPtr(), LifeCycleScript::Class());
    RunFrame();
    const int32_t id = behaviour->GetInstanceID();
    Orvel::DestroyObjectFromScripting(id, 0.0f);
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_TRUE(sibling->GetEnabled());
    RunFrame();
    EXPECT_FALSE(Exists(id));
    EXPECT_TRUE(sibling->GetGameObjectPtr() != nullptr);
    const size_t logged = log.messages.size();
    Orvel::DestroyObjectFromScripting(id, 0.0f);  // already gone
    Orvel::DestroyObjectFromScripting(0, 0.0f);
    EXPECT_EQ(log.messages.size(), logged);
}

TEST_F(ScriptDestroyTest, ResolveBehaviourFindsOnlyLiveBehaviours)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    GameObject* gameObject = behaviour->GetGameObjectPtr();
    const int32_t gone = NewGameObject("Gone", true)->GetInstanceID();
    Orvel::DestroyObjectFromScripting(gone, 0.0f);
    RunFrame();
    struct Case
    {
        int32_t instanceID;
        Orvel::Behaviour* expected;
    };
    const Case cases[] = {
        {behaviour->GetInstanceID(), behaviour},
        {gameObject->GetInstanceID(), nullptr},                 // not a behaviour
        {gameObject->GetTransform()->GetInstanceID(), nullptr},  // a component, not a behaviour
        {gone, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orvel::ResolveBehaviour(c.instanceID), c.expected) << c.instanceID;
}
