// Component searches by managed type: engine classes by class ID, script classes and interfaces by
// script class, inactive subtrees, and the order of downward and upward walks.
#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::Component;
using Orvel::GameObject;

namespace
{
class ComponentSearchTest : public ScriptComponentTest
{
public:
    void Parent(GameObject& child, GameObject& parent) { child.GetTransform()->SetParent(parent.GetTransform(), 0); }
    std::vector<std::string> Names(const std::vector<Component*>& components)
    {
        std::vector<std::string> names;
        for (Component* component : components)
            names.push_back(component->GetName());
        return names;
    }
    std::vector<std::string> Search(GameObject& gameObject, ScriptingClassPtr klass, bool recursive, bool inactive,
                                    bool upward)
    {
        std::vector<Component*> results;
        Orvel::ComponentSearchOptions options;
        options.recursive = recursive;
        options.includeInactive = inactive;
        options.upward = upward;
        Orvel::SearchComponents(gameObject, klass, options, results);
        return Names(results);
    }
};
} // namespace

TEST_F(ComponentSearchTest, EngineClassesScriptClassesAndInterfacesFindTheirComponents)
{
    GameObject* gameObject = NewGameObject("holder", true);
    AddScriptTo(*gameObject, FeederScript::Class());
    AddScriptTo(*gameObject, LifeCycleScript::Class());
    AddScriptTo(*gameObject, DerivedFeederScript::Class());
    struct Case
    {
        ScriptingClassPtr klass;
        size_t count;
    };
    const Case cases[] = {
        {OrvelEngine::MonoBehaviour::Class(), 3},  // by class ID: every script component
        {OrvelEngine::Component::Class(), 4},      // the transform too
        {FeederScript::Class(), 2},                // a script base class
        {IFeeder::Class(), 2},                     // an interface
        {LifeCycleScript::Class(), 1},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(*gameObject, c.klass, false, true, false).size(), c.count);
    EXPECT_EQ(Orvel::FindFirstComponent(*gameObject, IFeeder::Class()), gameObject->GetComponentAtIndex(1));
}

TEST_F(ComponentSearchTest, InactiveSubtreesAreSkippedAndWalksKeepTheirOrder)
{
    GameObject* root = NewGameObject("root", true);
    GameObject* a = NewGameObject("a", true);
    GameObject* a1 = NewGameObject("a1", true);
    GameObject* b = NewGameObject("b", true);
    Parent(*a, *root);
    Parent(*a1, *a);
    Parent(*b, *root);
    for (GameObject* gameObject : {root, a, a1, b})
        AddScriptTo(*gameObject, FeederScript::Class());
    EXPECT_EQ(Search(*root, FeederScript::Class(), true, false, false), (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(Search(*a1, FeederScript::Class(), true, false, true), (std::vector<std::string>{"a1", "a", "root"}));
    a->SetActive(false);
    EXPECT_EQ(Search(*root, FeederScript::Class(), true, false, false), (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(Search(*root, FeederScript::Class(), true, true, false).size(), 4u);
    ScriptingArrayRef array =
        Orvel::GetComponentsByScriptingType(*root, FeederScript::Class(), true, Orvel::ComponentSearchOptions());
    ASSERT_TRUE(array);
}
