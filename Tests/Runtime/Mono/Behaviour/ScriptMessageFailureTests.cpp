// Engine messages that fail: an Update that raises, one that dereferences null and one that destroys its
// own game object. Each failure is logged with the script's stack trace, the frame goes on with the other
// behaviours, and the target stays alive for the whole call.
#include <algorithm>

#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace scripttest
{
class FailingUpdateScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FailingUpdateScript)
public:
    enum Failure
    {
        kRaise,
        kNullReference,
        kDestroySelf,
    };
    static Failure s_Failure;
    static int32_t s_Updates;
    static int32_t s_DestroyAtUpdate;  // kDestroySelf: the Update that destroys
    static bool s_AliveAfterDestroy;
    static managed::WeakRef<FailingUpdateScript> s_Destroyed;

    ORVEL_DECLARE_FIELD(m_Other, managed::Ref<FailingUpdateScript>);
    ORVEL_DECLARE_FIELD(m_Written, int32_t);
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(FailingUpdateScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FailingUpdateScript") {}

FailingUpdateScript::Failure FailingUpdateScript::s_Failure = kRaise;
int32_t FailingUpdateScript::s_Updates = 0;
int32_t FailingUpdateScript::s_DestroyAtUpdate = 1;
managed::WeakRef<FailingUpdateScript> FailingUpdateScript::s_Destroyed;
bool FailingUpdateScript::s_AliveAfterDestroy = false;

void FailingUpdateScript::Update()
{
    ++s_Updates;
    switch (s_Failure)
    {
    case kRaise:
        managed::RaiseInvalidOperation("the update failed");
    case kNullReference:
        m_Other->m_Written = 1;
        break;
    case kDestroySelf:
    {
        if (s_Updates != s_DestroyAtUpdate)
            break;
        // No keep of its own: the engine's call holds this object.
        managed::WeakRef<FailingUpdateScript> self(this);
        s_Destroyed = self;
        auto* native = static_cast<Orvel::MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(this));
        Orvel::DestroyObjectFully(native->GetGameObjectPtr(), false);
        m_Written = 7;
        s_AliveAfterDestroy = self.Lock() != nullptr && m_Written == 7;
        break;
    }
    }
}
} // namespace scripttest

using namespace scripttest;

namespace
{
// Script exceptions go to the log output with their traces (the message hooks do not see them).
struct LoggedEntry
{
    std::string message;
    std::string trace;
};
std::vector<LoggedEntry> s_Logged;

void RecordLogged(const char* message, const char* trace, int)
{
    s_Logged.push_back(LoggedEntry{message, trace});
}

class ScriptMessageFailureTest : public ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        FailingUpdateScript::s_Updates = 0;
        FailingUpdateScript::s_AliveAfterDestroy = false;
        s_Logged.clear();
        SetLogCallback(&RecordLogged, false);
    }
    void TearDown() override
    {
        SetLogCallback(nullptr, false);
        ScriptComponentTest::TearDown();
    }
    static size_t CountWithTrace(const std::string& message, const std::string& traceText)
    {
        size_t count = 0;
        for (const LoggedEntry& entry : s_Logged)
            count += entry.message == message && entry.trace.find(traceText) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(ScriptMessageFailureTest, AFailingUpdateIsLoggedEachFrameWithItsTraceAndTheFrameGoesOn)
{
    struct Case
    {
        FailingUpdateScript::Failure failure;
        const char* message;
    };
    const Case cases[] = {
        {FailingUpdateScript::kRaise, "InvalidOperationException: the update failed"},
        {FailingUpdateScript::kNullReference, "NullReferenceException: Object reference not set to an instance of an object"},
    };
    for (const Case& c : cases)
    {
        FailingUpdateScript::s_Failure = c.failure;
        FailingUpdateScript::s_Updates = 0;
        ScriptCalls().clear();
        s_Logged.clear();
        Orvel::MonoBehaviour* failing = AddScript(FailingUpdateScript::Class(), "Failing");
        Orvel::MonoBehaviour* after = AddScript(LifeCycleScript::Class(), "After");
        const size_t depth = managed::ScriptFrameDepth();
        RunFrame();
        RunFrame();
        EXPECT_EQ(managed::ScriptFrameDepth(), depth) << c.message;
        EXPECT_EQ(FailingUpdateScript::s_Updates, 2) << c.message;
        EXPECT_EQ(CountWithTrace(c.message, "FailingUpdateScript.Update"), 2u) << c.message;
        EXPECT_TRUE(failing->GetEnabled()) << c.message;
        EXPECT_EQ(std::count(ScriptCalls().begin(), ScriptCalls().end(), "Update"), 2) << c.message;
        Orvel::DestroyObjectFully(failing->GetGameObjectPtr(), false);
        Orvel::DestroyObjectFully(after->GetGameObjectPtr(), false);
    }
}

TEST_F(ScriptMessageFailureTest, AnUpdateThatDestroysItsObjectKeepsItUntilItReturnsAndIsNotCalledAgain)
{
    // In the pass that runs Start, and in a later one.
    for (int32_t destroyAt : {1, 3})
    {
        FailingUpdateScript::s_Failure = FailingUpdateScript::kDestroySelf;
        FailingUpdateScript::s_DestroyAtUpdate = destroyAt;
        FailingUpdateScript::s_Updates = 0;
        FailingUpdateScript::s_AliveAfterDestroy = false;
        ScriptCalls().clear();
        AddScript(FailingUpdateScript::Class(), "Doomed");
        Orvel::MonoBehaviour* after = AddScript(LifeCycleScript::Class(), "After");
        const size_t depth = managed::ScriptFrameDepth();
        for (int32_t frame = 0; frame < destroyAt + 1; frame++)
            RunFrame();
        EXPECT_TRUE(FailingUpdateScript::s_AliveAfterDestroy) << destroyAt;
        EXPECT_EQ(FailingUpdateScript::s_Destroyed.Lock(), nullptr) << destroyAt << ": the call's count was dropped";
        EXPECT_EQ(FailingUpdateScript::s_Updates, destroyAt) << destroyAt;
        EXPECT_EQ(std::count(ScriptCalls().begin(), ScriptCalls().end(), "Update"), destroyAt + 1) << destroyAt;
        EXPECT_EQ(managed::ScriptFrameDepth(), depth) << destroyAt;
        EXPECT_TRUE(s_Logged.empty()) << destroyAt;
        Orvel::DestroyObjectFully(after->GetGameObjectPtr(), false);
    }
    FailingUpdateScript::s_Destroyed = managed::WeakRef<FailingUpdateScript>();
}
} // namespace
