// Component searches by managed type: engine classes by class ID, script classes and interfaces by
// script class, inactive subtrees, the order of downward and upward walks, and results written
// into a script's list.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Coroutine.h"
#include "Runtime/Mono/Behaviour/ComponentSearchIntoList.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Platform/Bcl/Raised.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using Orvel::Component;
using Orvel::GameObject;
using Orvel::MonoBehaviour;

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

namespace
{
template <typename T>
using SearchList = System::Collections::Generic::List<T>;

ScriptingObjectPtr SearchTypeObject(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(klass));
}

void SearchIntoList(GameObject& gameObject, ScriptingClassPtr searched, ScriptingClassPtr element, System::Object* list)
{
    Orvel::GetComponentsIntoList(gameObject, SearchTypeObject(searched), SearchTypeObject(element),
                                 Orvel::ComponentSearchOptions(), list);
}
} // namespace

TEST_F(ComponentSearchTest, ResultsIntoAListReuseItsArrayNullTheRestAndMoveTheVersion)
{
    GameObject* gameObject = NewGameObject("holder", true);
    MonoBehaviour* feeder = AddScriptTo(*gameObject, FeederScript::Class());
    AddScriptTo(*gameObject, LifeCycleScript::Class());
    MonoBehaviour* derived = AddScriptTo(*gameObject, DerivedFeederScript::Class());
    auto* feederInstance = static_cast<FeederScript*>(feeder->GetInstance());

    managed::Ref<SearchList<FeederScript>> list = managed::New<SearchList<FeederScript>>(5);
    for (int i = 0; i < 4; i++)
        list->Add(feederInstance);
    System::Array* kept = list->_items.Get();
    const int32_t version = list->_version;
    SearchIntoList(*gameObject, FeederScript::Class(), FeederScript::Class(), list.Get());
    EXPECT_EQ(list->_items.Get(), kept);
    ASSERT_EQ(list->_size, 2);
    EXPECT_EQ(list->_version, version + 1);
    EXPECT_EQ(list->get_Item(0), feeder->GetInstance());
    EXPECT_EQ(list->get_Item(1), derived->GetInstance());
    for (int32_t i = 2; i < 5; i++)
        EXPECT_EQ(ScriptingArrayGetElementRef(reinterpret_cast<ScriptingArrayPtr>(kept), i), nullptr) << i;

    // Too short: a new array of exactly the result count, of the list's element class.
    managed::Ref<SearchList<OrvelEngine::Component>> components = managed::New<SearchList<OrvelEngine::Component>>();
    SearchIntoList(*gameObject, OrvelEngine::Component::Class(), OrvelEngine::Component::Class(), components.Get());
    EXPECT_EQ(components->_size, 4);
    EXPECT_EQ(ScriptingArrayLength(reinterpret_cast<ScriptingArrayPtr>(components->_items.Get())), 4u);

    // An interface into a list of components: its implementers only, scripts or engine components, in order.
    SearchIntoList(*gameObject, IFeeder::Class(), OrvelEngine::Component::Class(), components.Get());
    ASSERT_EQ(components->_size, 2);
    EXPECT_EQ(components->get_Item(0), feeder->GetInstance());
    EXPECT_EQ(components->get_Item(1), derived->GetInstance());
    SearchIntoList(*gameObject, System::Collections::IEnumerable::Class(), OrvelEngine::Component::Class(),
                   components.Get());
    ASSERT_EQ(components->_size, 1);
    EXPECT_EQ(components->get_Item(0), Orvel::GetComponentWrapper(gameObject->GetTransform()));

    // Nothing found: empty, and still a new version.
    const int32_t before = list->_version;
    SearchIntoList(*gameObject, nullptr, FeederScript::Class(), list.Get());  // a type without class
    SearchIntoList(*NewGameObject("bare", true), FeederScript::Class(), FeederScript::Class(), list.Get());
    EXPECT_EQ(list->_size, 0);
    EXPECT_EQ(list->_version, before + 2);
    EXPECT_EQ(ScriptingArrayGetElementRef(reinterpret_cast<ScriptingArrayPtr>(kept), 0), nullptr);
}

TEST_F(ComponentSearchTest, AListThatCannotTakeTheResultsRaisesBeforeAnyWrite)
{
    GameObject* gameObject = NewGameObject("holder", true);
    AddScriptTo(*gameObject, FeederScript::Class());
    managed::Ref<SearchList<LifeCycleScript>> scripts = managed::New<SearchList<LifeCycleScript>>();
    managed::Ref<SearchList<int32_t>> numbers = managed::New<SearchList<int32_t>>();
    managed::Ref<SearchList<FeederScript>> feeders = managed::New<SearchList<FeederScript>>();
    managed::Ref<System::Object> plain = managed::New<System::Object>();
    const std::string notAList = "ArgumentException: The results list has to be a List of components.";
    const std::string refused = "ArgumentException: The results list's element type does not take the searched type.";
    struct Case
    {
        System::Object* list;
        ScriptingClassPtr element;
        std::string raised;
    };
    const Case cases[] = {
        {nullptr, FeederScript::Class(), "ArgumentException: The results list cannot be null"},
        {plain.Get(), FeederScript::Class(), notAList},
        {numbers.Get(), managed::core::Int32(), refused},         // value elements
        {scripts.Get(), LifeCycleScript::Class(), refused},       // unrelated elements
        {feeders.Get(), DerivedFeederScript::Class(), refused},  // element type unlike the list's
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedText([&] { SearchIntoList(*gameObject, FeederScript::Class(), c.element, c.list); }), c.raised);
    // An interface's implementers are components of any class: a list of one script class cannot take them.
    EXPECT_EQ(RaisedText([&] { SearchIntoList(*gameObject, IFeeder::Class(), FeederScript::Class(), feeders.Get()); }),
              refused);
    EXPECT_EQ(scripts->_version, 0);
    EXPECT_EQ(feeders->_version, 0);
    EXPECT_EQ(numbers->_size, 0);
}
