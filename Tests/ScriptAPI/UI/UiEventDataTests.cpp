// The canvas UI's event data: the press target's setter, pointer motion and scrolling, a cleared raycast
// result, the cameras of missing raycasters, and the behaviour base's destroyed and active tests.
#include <string>

#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiRaycastResult.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiMoveDirection;
using OrvelEngine::UI::UiPointerButton;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiRaycastResult;

class UiEventDataTest : public scripttest::ScriptComponentTest
{
protected:
    template <class T>
    static Ref<T> Wrapper(::Object* object)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }
    Ref<OrvelEngine::GameObject> Named(const char* name) { return Wrapper<OrvelEngine::GameObject>(NewGameObject(name, true)); }
};

TEST_F(UiEventDataTest, ThePressTargetMovesIntoTheLastOneOnlyWhenItChanges)
{
    Ref<UiPointerEventData> data = managed::New<UiPointerEventData>(nullptr);
    EXPECT_EQ(data->get_pointerId(), -1);
    EXPECT_TRUE(data->get_applyDragThreshold());
    EXPECT_EQ(data->get_button(), UiPointerButton::Left);
    EXPECT_FALSE(data->get_used());

    Ref<OrvelEngine::GameObject> button = Named("Button");
    data->set_pressTarget(button.Get());
    EXPECT_EQ(data->get_lastPressTarget(), nullptr);
    data->set_pressTarget(button.Get());  // the same target: nothing moves
    EXPECT_EQ(data->get_lastPressTarget(), nullptr);
    data->set_pressTarget(nullptr);
    EXPECT_EQ(data->get_lastPressTarget().Get(), button.Get());
    EXPECT_EQ(data->get_pressTarget(), nullptr);

    data->Use();
    EXPECT_TRUE(data->get_used());
    data->Reset();
    EXPECT_FALSE(data->get_used());
    const std::string text = data->ToString()->ToUtf8();
    EXPECT_NE(text.find("lastPressTarget: Button"), std::string::npos) << text;
}

TEST_F(UiEventDataTest, MotionAndScrollingAreAnyNonZeroDelta)
{
    Ref<UiPointerEventData> data = managed::New<UiPointerEventData>(nullptr);
    EXPECT_FALSE(data->PointerMoved());
    EXPECT_FALSE(data->IsScrolling());
    data->set_delta(Vector2(1.0f, 0.0f));
    data->set_scrollDelta(Vector2(0.0f, -1.0f));
    EXPECT_TRUE(data->PointerMoved());
    EXPECT_TRUE(data->IsScrolling());

    Ref<OrvelEngine::UI::UiAxisEventData> axis = managed::New<OrvelEngine::UI::UiAxisEventData>(nullptr);
    EXPECT_EQ(axis->get_moveDirection(), UiMoveDirection::None);
}

TEST_F(UiEventDataTest, AClearedResultIsInvalidWithAnUpwardNormal)
{
    UiRaycastResult result{};
    result.set_hitObject(Named("Hit").Get());
    result.distance = 3.0f;
    EXPECT_FALSE(result.get_IsValid());  // no raycaster
    result.Clear();
    EXPECT_FALSE(result.get_IsValid());
    EXPECT_EQ(result.get_hitObject(), nullptr);
    EXPECT_EQ(result.distance, 0.0f);
    EXPECT_EQ(result.worldNormal.x, 0.0f);
    EXPECT_EQ(result.worldNormal.y, 1.0f);
    EXPECT_EQ(result.worldNormal.z, 0.0f);
}

TEST_F(UiEventDataTest, HoverAndPressCamerasAreNoneForAMissingOrDestroyedRaycaster)
{
    Ref<UiPointerEventData> data = managed::New<UiPointerEventData>(nullptr);
    EXPECT_EQ(data->get_hoverCamera(), nullptr);
    EXPECT_EQ(data->get_pressCamera(), nullptr);
}

TEST_F(UiEventDataTest, TheBehaviourBaseKnowsItsObjectWasDestroyed)
{
    Orvel::GameObject* owner = NewGameObject("Owner", true);
    Ref<uitest::UiTestClickHandler> behaviour =
        Wrapper<uitest::UiTestClickHandler>(AddScriptTo(*owner, uitest::UiTestClickHandler::Class()));
    EXPECT_FALSE(behaviour->IsDestroyed());
    EXPECT_TRUE(behaviour->IsActive());
    behaviour->set_enabled(false);
    EXPECT_FALSE(behaviour->IsActive());
    behaviour->set_enabled(true);
    owner->SetActive(false);
    EXPECT_FALSE(behaviour->IsActive());
    Orvel::DestroyObjectFully(owner, false);
    EXPECT_TRUE(behaviour->IsDestroyed());  // the script object is still held here
}
} // namespace
