// Delivery of canvas UI events to handler components: missing, destroyed and inactive targets, the walk up the
// parents, handler discovery by component and by enabled state, logged throwers and wrong event data, the
// results-list argument, and a hierarchy dispatch started from inside another one's handler.
#include <string>
#include <vector>

#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::IUiMoveHandler;
using OrvelEngine::UI::IUiPointerClickHandler;
using OrvelEngine::UI::IUiSelectHandler;
using OrvelEngine::UI::UiAxisEventData;
using OrvelEngine::UI::UiEventData;
using OrvelEngine::UI::UiEventDispatch;
using OrvelEngine::UI::UiPointerEventData;
using Notes = std::vector<std::string>;

class UiEventDispatchTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        uitest::Notes().clear();
        pointer = managed::New<UiPointerEventData>(nullptr);
    }
    void TearDown() override
    {
        uitest::UiTestClickHandler::s_Hook = nullptr;
        pointer = nullptr;
        ScriptComponentTest::TearDown();
    }
    // A game object with the click handler, under the parent when given.
    Orvel::GameObject* Clickable(const char* name, Orvel::GameObject* parent = nullptr, bool handler = true)
    {
        Orvel::GameObject* object = NewGameObject(name, true);
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform(), Orvel::Transform::kNoSpecialTreatment);
        if (handler)
            AddScriptTo(*object, uitest::UiTestClickHandler::Class());
        return object;
    }
    static Ref<OrvelEngine::GameObject> Script(Orvel::GameObject* object)
    {
        return Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(object)));
    }
    bool Click(Orvel::GameObject* object)
    {
        Ref<OrvelEngine::GameObject> target = Script(object);
        return UiEventDispatch::Execute<IUiPointerClickHandler>(target.Get(), pointer.Get(), UiEventDispatch::PointerClick());
    }
    size_t LoggedContaining(const std::string& part) const { return logged.Containing(part); }
    Ref<UiPointerEventData> pointer;
    uitest::LoggedLines logged;
};

TEST_F(UiEventDispatchTest, MissingDestroyedAndInactiveTargetsGetNothing)
{
    EXPECT_FALSE(UiEventDispatch::Execute<IUiPointerClickHandler>(nullptr, pointer.Get(), UiEventDispatch::PointerClick()));

    Orvel::GameObject* destroyed = Clickable("Gone");
    Ref<OrvelEngine::GameObject> held = Script(destroyed);
    Orvel::DestroyObjectFully(destroyed, false);
    EXPECT_FALSE(UiEventDispatch::Execute<IUiPointerClickHandler>(held.Get(), pointer.Get(), UiEventDispatch::PointerClick()));

    Orvel::GameObject* inactive = Clickable("Asleep");
    inactive->SetActive(false);
    EXPECT_FALSE(Click(inactive));
    EXPECT_EQ(uitest::Notes(), Notes{});
}

TEST_F(UiEventDispatchTest, AHierarchyDispatchStopsAtTheNearestHandler)
{
    Orvel::GameObject* top = Clickable("Top");
    Orvel::GameObject* parent = Clickable("Parent", top);
    Orvel::GameObject* child = Clickable("Child", parent, false);
    Ref<OrvelEngine::GameObject> handled = UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(
        Script(child).Get(), pointer.Get(), UiEventDispatch::PointerClick());
    EXPECT_EQ(handled.Get(), Script(parent).Get());
    EXPECT_EQ(uitest::Notes(), Notes{"Clicked Parent"});

    // The handler search answers the root itself when the root can handle the kind; nothing runs.
    EXPECT_EQ(UiEventDispatch::GetEventHandler<IUiPointerClickHandler>(Script(parent).Get()).Get(), Script(parent).Get());
    EXPECT_EQ(UiEventDispatch::GetEventHandler<IUiPointerClickHandler>(Script(child).Get()).Get(), Script(parent).Get());
    EXPECT_EQ(UiEventDispatch::GetEventHandler<IUiSelectHandler>(Script(child).Get()), nullptr);
    EXPECT_EQ(UiEventDispatch::ExecuteHierarchy<IUiSelectHandler>(nullptr, pointer.Get(), UiEventDispatch::Select()),
              nullptr);
    EXPECT_EQ(uitest::Notes().size(), 1u);

    Ref<UiEventDispatch::TransformList> chain = managed::New<UiEventDispatch::TransformList>();
    UiEventDispatch::GetEventChain(Script(child).Get(), chain.Get());
    EXPECT_EQ(chain->get_Count(), 3);
}

TEST_F(UiEventDispatchTest, EveryHandlerComponentGetsTheEventAndADisabledOneNothing)
{
    Orvel::GameObject* twice = Clickable("Twice");
    AddScriptTo(*twice, uitest::UiTestClickHandler::Class());
    EXPECT_TRUE(Click(twice));
    EXPECT_EQ(uitest::Notes(), (Notes{"Clicked Twice", "Clicked Twice"}));

    uitest::Notes().clear();
    Orvel::GameObject* off = Clickable("Off", nullptr, false);
    AddScriptTo(*off, uitest::UiTestClickHandler::Class())->SetEnabled(false);
    EXPECT_FALSE(Click(off));
    EXPECT_EQ(uitest::Notes(), Notes{});
}

TEST_F(UiEventDispatchTest, AThrowerIsLoggedAndTheNextHandlerStillRuns)
{
    Orvel::GameObject* thrower = Clickable("Thrower");
    AddScriptTo(*thrower, uitest::UiTestClickHandler::Class());
    EXPECT_TRUE(Click(thrower));
    EXPECT_EQ(uitest::Notes(), (Notes{"Clicked Thrower", "Clicked Thrower"}));
    EXPECT_EQ(LoggedContaining("a thrower's click"), 2u);
    // Both lists went back to their pools.
    EXPECT_EQ(UiEventDispatch::HandlerLists()->get_activeCount(), 0);
}

TEST_F(UiEventDispatchTest, WrongEventDataIsLoggedAsAnArgumentError)
{
    Orvel::GameObject* clickable = Clickable("Clickable");
    Ref<UiAxisEventData> move = managed::New<UiAxisEventData>(nullptr);
    Ref<OrvelEngine::GameObject> target = Script(clickable);
    EXPECT_TRUE(
        UiEventDispatch::Execute<IUiPointerClickHandler>(target.Get(), move.Get(), UiEventDispatch::PointerClick()));
    EXPECT_EQ(uitest::Notes(), Notes{});
    EXPECT_EQ(LoggedContaining("ArgumentException"), 1u);
    EXPECT_EQ(LoggedContaining("OrvelEngine.UI.UiAxisEventData"), 1u);

    // The pass-through kinds take any event data; move data reaches a move handler.
    Orvel::GameObject* selectable = NewGameObject("Selectable", true);
    AddScriptTo(*selectable, uitest::UiTestSelectHandler::Class());
    EXPECT_TRUE(UiEventDispatch::Execute<IUiSelectHandler>(Script(selectable).Get(), move.Get(), UiEventDispatch::Select()));
    EXPECT_TRUE(UiEventDispatch::Execute<IUiMoveHandler>(Script(selectable).Get(), move.Get(), UiEventDispatch::Move()));
    EXPECT_EQ(uitest::Notes(), (Notes{"Selected Selectable", "Moved Selectable"}));
}

TEST_F(UiEventDispatchTest, ANullResultsListIsAnArgumentError)
{
    Orvel::GameObject* clickable = Clickable("Clickable");
    const std::string raised = bindingtest::RaisedText(
        [&] { UiEventDispatch::CollectHandlers<IUiPointerClickHandler>(Script(clickable).Get(), nullptr); });
    EXPECT_EQ(raised.rfind("System.ArgumentNullException", 0), 0u) << raised;
}

TEST_F(UiEventDispatchTest, ADispatchFromInsideAHandlerWalksItsOwnChain)
{
    // Outer chain: Leaf (no handler) -> Middle (handler that dispatches up the other tree) -> Root.
    Orvel::GameObject* root = Clickable("Root");
    Orvel::GameObject* middle = Clickable("Middle", root);
    Orvel::GameObject* leaf = Clickable("Leaf", middle, false);
    Orvel::GameObject* otherTop = Clickable("Other Top");
    Orvel::GameObject* otherLeaf = Clickable("Other Leaf", otherTop, false);
    Ref<OrvelEngine::GameObject> inner = Script(otherLeaf);
    int depth = 0;
    uitest::UiTestClickHandler::s_Hook = [&](uitest::UiTestClickHandler*, UiPointerEventData* data) {
        if (depth++ > 0)
            return;
        Ref<OrvelEngine::GameObject> found =
            UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(inner.Get(), data, UiEventDispatch::PointerClick());
        EXPECT_EQ(found.Get(), Script(otherTop).Get());
    };
    Ref<OrvelEngine::GameObject> handled = UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(
        Script(leaf).Get(), pointer.Get(), UiEventDispatch::PointerClick());
    EXPECT_EQ(handled.Get(), Script(middle).Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"Clicked Other Top", "Clicked Middle"}));
}
} // namespace
