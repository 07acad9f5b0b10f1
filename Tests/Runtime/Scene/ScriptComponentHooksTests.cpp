#include <map>

#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/ScriptComponentHooks.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
// Stand-ins for script classes: only their addresses matter.
char s_Refused, s_NeedsBody, s_Helper;

std::map<Component*, ScriptingClassHandle>& Bound()
{
    static std::map<Component*, ScriptingClassHandle> bound;
    return bound;
}
Component* s_Destroying = nullptr;

bool CheckScriptRequest(GameObject& gameObject, ScriptingClassHandle scriptClass, std::string* error)
{
    if (scriptClass != &s_Refused)
        return true;
    *error = std::string("Can't add script behaviour Refused to ") + gameObject.GetName();
    return false;
}

int32_t GetRequiredCount(ScriptingClassHandle scriptClass) { return scriptClass == &s_NeedsBody ? 3 : 0; }

// Entry 0: a rigid body, unless one is pending or present; entry 1: the helper script; entry 2: skipped.
bool ResolveRequired(GameObject& gameObject, ScriptingClassHandle, int32_t index, const PendingComponentEntry* pending,
                     size_t pendingCount, int32_t& classID, ScriptingClassHandle& scriptClass)
{
    if (index == 0)
    {
        for (size_t i = 0; i < pendingCount; i++)
            if (pending[i].classID == Rigidbody::kClassID)
                return false;
        if (gameObject.CountComponentsOfClass(Rigidbody::kClassID) != 0)
            return false;
        classID = Rigidbody::kClassID;
        scriptClass = nullptr;
        return true;
    }
    if (index == 1)
    {
        classID = MonoBehaviour::kClassID;
        scriptClass = &s_Helper;
        return true;
    }
    return false;
}

void Bind(Component& component, ScriptingClassHandle scriptClass) { Bound()[&component] = scriptClass; }
ScriptingClassHandle GetScriptClass(Component& component) { return Bound()[&component]; }
bool IsDestructionBegun(Component& component) { return &component == s_Destroying; }

class ScriptComponentHooksTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        static const ScriptComponentHooks hooks = {&CheckScriptRequest, &GetRequiredCount, &ResolveRequired,
                                                   &Bind, &GetScriptClass, &IsDestructionBegun};
        SetScriptComponentHooks(&hooks);
    }
    void TearDown() override
    {
        SetScriptComponentHooks(nullptr);
        Bound().clear();
        s_Destroying = nullptr;
        SceneTest::TearDown();
    }
};

TEST_F(ScriptComponentHooksTest, ScriptRequestsGoThroughTheBridge)
{
    GameObject* gameObject = CreateDefaultGameObject("Player");
    std::string error;
    EXPECT_EQ(AddComponent(*gameObject, MonoBehaviour::kClassID, &s_Refused, &error), nullptr);
    EXPECT_EQ(error, "Can't add script behaviour Refused to Player");
    EXPECT_EQ(ClassesOf(*gameObject), std::vector<int32_t>{4});

    // What the script requires comes first, each bound to its own script class.
    error.clear();
    Component* script = AddComponent(*gameObject, MonoBehaviour::kClassID, &s_NeedsBody, &error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_EQ(ClassesOf(*gameObject), (std::vector<int32_t>{4, 54, 114, 114}));
    EXPECT_EQ(gameObject->GetComponentAtIndex(3), script);
    EXPECT_EQ(Bound()[script], &s_NeedsBody);
    EXPECT_EQ(Bound()[gameObject->GetComponentAtIndex(2)], &s_Helper);

    // A script component whose destruction has begun is not destroyed a second time.
    s_Destroying = script;
    LogRecorder log;
    DestroyObjectFully(script, false);
    ASSERT_NE(log.Find("Destroying object multiple times"), nullptr);
    EXPECT_EQ(gameObject->GetComponentCount(), 4);
}
} // namespace
