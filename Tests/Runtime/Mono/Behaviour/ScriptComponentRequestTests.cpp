// Adding script components: the components a script requires come first, single-instance script
// classes and unusable script assets refuse the request with their texts, and nothing is created then.
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

namespace
{
class ScriptRequestTest : public ScriptComponentTest
{
public:
    void TearDown() override
    {
        for (MonoScript* script : m_Scripts)
        {
            GetScriptingManager()->GetScripts().erase(MonoScriptReference(script->GetInstanceID()));
            DeleteObjectImmediately(script);
        }
        ScriptComponentTest::TearDown();
    }
    void MakeAsset(ScriptingClassPtr klass)
    {
        m_Scripts.push_back(CreateMonoScriptForClass(klass));
        m_Scripts.back()->SetName(klass->name.c_str());
    }
    static void* Handle(ScriptingClassPtr klass) { return const_cast<void*>(static_cast<const void*>(klass)); }
    static MonoBehaviour* Add(GameObject& gameObject, ScriptingClassPtr klass, std::string* error)
    {
        return static_cast<MonoBehaviour*>(
            Orvel::AddComponent(gameObject, MonoBehaviour::kClassID, Handle(klass), error));
    }
    static std::vector<ScriptingClassPtr> Scripts(GameObject& gameObject)
    {
        std::vector<ScriptingClassPtr> classes;
        for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
            if (gameObject.GetComponentClassIDAtIndex(i) == MonoBehaviour::kClassID)
                classes.push_back(static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i))->GetClass());
        return classes;
    }

private:
    std::vector<MonoScript*> m_Scripts;
};
} // namespace

TEST_F(ScriptRequestTest, RequiredScriptsAreAddedFirstUnlessPresentOrWithoutAsset)
{
    MakeAsset(FeederScript::Class());
    // RequiringScript requires FeederScript and ReceiverScript; the latter has no asset: skipped.
    GameObject* gameObject = NewGameObject("holder", true);
    std::string error;
    MonoBehaviour* added = Add(*gameObject, RequiringScript::Class(), &error);
    ASSERT_NE(added, nullptr) << error;
    EXPECT_EQ(Scripts(*gameObject), (std::vector<ScriptingClassPtr>{FeederScript::Class(), RequiringScript::Class()}));

    // Present already, or satisfied by a derived class: nothing more.
    ASSERT_NE(Add(*gameObject, RequiringScript::Class(), &error), nullptr) << error;
    GameObject* other = NewGameObject("other", true);
    ASSERT_NE(Add(*other, DerivedFeederScript::Class(), &error), nullptr);
    ASSERT_NE(Add(*other, RequiringScript::Class(), &error), nullptr);
    EXPECT_EQ(Scripts(*gameObject).size(), 3u);
    EXPECT_EQ(Scripts(*other), (std::vector<ScriptingClassPtr>{DerivedFeederScript::Class(), RequiringScript::Class()}));
    EXPECT_TRUE(error.empty()) << error;
}

// An add that collects more components than most (five) adds them all, each after what it requires.
TEST_F(ScriptRequestTest, AWideRequestAddsEveryRequiredScriptInOrder)
{
    for (ScriptingClassPtr klass : {FeederScript::Class(), ReceiverScript::Class(), RequiringScript::Class(),
                                    SingleFeederScript::Class()})
        MakeAsset(klass);
    GameObject* gameObject = NewGameObject("wide", true);
    std::string error;
    ASSERT_NE(Add(*gameObject, WideRequiringScript::Class(), &error), nullptr) << error;
    EXPECT_EQ(Scripts(*gameObject),
              (std::vector<ScriptingClassPtr>{FeederScript::Class(), ReceiverScript::Class(), RequiringScript::Class(),
                                              SingleFeederScript::Class(), WideRequiringScript::Class()}));
    EXPECT_TRUE(error.empty()) << error;
}

TEST_F(ScriptRequestTest, SingleInstanceScriptsAndUnusableAssetsRefuseWithTheirTexts)
{
    MakeAsset(AbstractScript::Class());
    GameObject* plain = NewGameObject("plain", true);
    GameObject* derived = NewGameObject("derived", true);
    ASSERT_NE(Add(*plain, SingleFeederScript::Class(), nullptr), nullptr);
    ASSERT_NE(Add(*derived, DerivedSingleFeederScript::Class(), nullptr), nullptr);
    struct Case
    {
        GameObject* gameObject;
        ScriptingClassPtr klass;
        std::string error;
    };
    const Case cases[] = {
        {plain, DerivedSingleFeederScript::Class(),
         "Can't add 'DerivedSingleFeederScript' to plain because a 'SingleFeederScript' is already added to the game "
         "object!"},
        {derived, SingleFeederScript::Class(),
         "Can't add 'SingleFeederScript' to derived because a 'DerivedSingleFeederScript' is already added to the game "
         "object!\nA GameObject can only contain one 'SingleFeederScript' component"},
        {plain, AbstractScript::Class(), "Can't add script behaviour AbstractScript. The script class can't be abstract!"},
    };
    for (const Case& c : cases)
    {
        const int32_t before = c.gameObject->GetComponentCount();
        std::string error;
        EXPECT_EQ(Add(*c.gameObject, c.klass, &error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(c.gameObject->GetComponentCount(), before);
    }
    // A class the single-instance rule does not name adds freely.
    EXPECT_NE(Add(*plain, LifeCycleScript::Class(), nullptr), nullptr);
}
