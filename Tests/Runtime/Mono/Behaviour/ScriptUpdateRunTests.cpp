// The update pass's run of script behaviours once their calls are kept beside the table's members: each
// Update still sees exactly its own method's frame noting its own instance, behaviours of two scripts
// take turns in the order they joined, and a game object that leaves the active state is not called even
// by a pass that runs before its behaviours have left their lists.
#include <string>
#include <vector>

#include "Platform/Managed/ScriptFrames.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace scripttest
{
// What an Update saw: its game object's name, its script, and whether the innermost frame was its own.
struct SeenUpdate
{
    std::string name;
    std::string script;
    size_t depth;
    bool ownFrame;
};
std::vector<SeenUpdate>& SeenUpdates()
{
    static std::vector<SeenUpdate> seen;
    return seen;
}

void NoteUpdate(OrvelEngine::MonoBehaviour* self, const char* script, const char* method)
{
    auto* native = static_cast<Orvel::MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(self));
    const std::vector<managed::ScriptFrame> frames = managed::CaptureScriptFrames();
    const bool own = !frames.empty() && frames.front().held == self && frames.front().methodName == std::string(method) &&
                     frames.front().klass == self->m_Class;
    SeenUpdates().push_back(SeenUpdate{native != nullptr ? native->GetName() : "?", script, frames.size(), own});
}

class FirstRunScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FirstRunScript)
public:
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(FirstRunScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FirstRunScript") {}
void FirstRunScript::Update() { NoteUpdate(this, "First", "Update"); }

// Runs an update pass from its OnDisable, as a script that drives a frame of its own might.
class PassInDisableScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PassInDisableScript)
public:
    ORVEL_DECLARE_METHOD(OnDisable, void());
};
ORVEL_DEFINE_CLASS(PassInDisableScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PassInDisableScript") {}
void PassInDisableScript::OnDisable() { Orvel::GetBehaviourManager().Update(); }
} // namespace scripttest

using namespace scripttest;

namespace
{
class ScriptUpdateRunTest : public ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        SeenUpdates().clear();
        // The second script of the runs: the life-cycle script, noted as "Second".
        LifeCycleScript::s_Hook = [](LifeCycleScript* script, const std::string& what) {
            if (what == "Update")
                NoteUpdate(script, "Second", "Update");
        };
    }
    void TearDown() override
    {
        LifeCycleScript::s_Hook = nullptr;
        ScriptComponentTest::TearDown();
    }
    // Each Update's innermost frame was its own, one above the pass's caller, and none is left after.
    static void ExpectOwnFramesOnly(size_t depth)
    {
        for (const SeenUpdate& seen : SeenUpdates())
        {
            EXPECT_TRUE(seen.ownFrame) << seen.name;
            EXPECT_EQ(seen.depth, depth + 1) << seen.name;
        }
        EXPECT_EQ(managed::ScriptFrameDepth(), depth);
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const SeenUpdate& seen : SeenUpdates())
            names.push_back(seen.name + " " + seen.script);
        return names;
    }
};

TEST_F(ScriptUpdateRunTest, EachUpdateOfARunSeesOnlyItsOwnFrameAndTheRunFollowsItsMembersFromPassToPass)
{
    Orvel::MonoBehaviour* a = AddScript(FirstRunScript::Class(), "a");
    AddScript(LifeCycleScript::Class(), "b");
    Orvel::MonoBehaviour* c = AddScript(FirstRunScript::Class(), "c");
    AddScript(LifeCycleScript::Class(), "d");
    const size_t depth = managed::ScriptFrameDepth();
    // The first pass runs Start and makes the checked calls; the later ones call what they kept.
    for (int frame = 0; frame < 3; frame++)
        RunFrame();
    const std::vector<std::string> once = {"a First", "b Second", "c First", "d Second"};
    std::vector<std::string> expected;
    for (int frame = 0; frame < 3; frame++)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Names(), expected);
    ExpectOwnFramesOnly(depth);

    // Disabled, destroyed, enabled again: the run calls what is listed now, in its order.
    SeenUpdates().clear();
    a->SetEnabled(false);
    Orvel::DestroyObjectFully(c->GetGameObjectPtr(), false);
    RunFrame();
    a->SetEnabled(true);
    RunFrame();
    // a's first call after joining again is a checked one, after two kept ones.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b Second", "d Second", "b Second", "d Second", "a First"}));
    ExpectOwnFramesOnly(depth);
}

TEST_F(ScriptUpdateRunTest, AGameObjectLeavingTheActiveStateIsNotUpdatedByAPassRunWhileItsChildrenAreToldFirst)
{
    Orvel::MonoBehaviour* parent = AddScript(FirstRunScript::Class(), "parent");
    AddScript(LifeCycleScript::Class(), "other");
    Orvel::GameObject* child = NewGameObject("child", true);
    child->GetTransform()->SetParent(parent->GetGameObjectPtr()->GetTransform(), 0);
    AddScriptTo(*child, PassInDisableScript::Class());
    RunFrame();
    RunFrame();
    SeenUpdates().clear();
    // The child's OnDisable runs before the parent's behaviours leave their lists.
    parent->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other Second"}));
    SeenUpdates().clear();
    RunFrame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"other Second"}));
    parent->GetGameObjectPtr()->SetActive(true);
    RunFrame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"other Second", "other Second", "parent First"}));
}
} // namespace
