// A key bound to its object: a click binding presses, releases and clicks it in the mouse scheme, only with its
// modifier held and never while a text field has the keyboard; a select binding selects it on the key's release,
// except right after the key submitted the object's own text field. No key, or a stored code outside the
// engine's table, does nothing.
#include <gtest/gtest.h>

#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/PexaKeyBinding.h"
#include "Toolkits/UI/UIInput.h"

namespace pexakeybindingcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using Calls = std::vector<std::string>;

constexpr int32_t kReturn = 13, kLeftShift = 304, kRightShift = 303;

class PexaKeyBindingTest : public uicameracases::UICameraTest
{
protected:
    Ref<PexaKeyBinding> Bound(const char* name, int32_t key, PexaKeyBinding::Action action,
                              PexaKeyBinding::Modifier modifier = PexaKeyBinding::Modifier::NoModifier, bool field = false)
    {
        Ref<GameObject> go = Target(name);
        if (field)
            go->AddComponent<UIInput>();
        Ref<PexaKeyBinding> binding = go->AddComponent<PexaKeyBinding>();
        binding->boundKey = key;
        binding->bindingAction = action;
        binding->modifierKey = modifier;
        Frame();
        return binding;
    }
    // One frame with the key going down, one with it going up; the calls heard over both.
    Calls Stroke(int32_t key)
    {
        Calls heard;
        input->SetKeyState(key, true);
        for (const std::string& c : Frame())
            heard.push_back("down " + c);
        input->SetKeyState(key, false);
        for (const std::string& c : Frame())
            heard.push_back("up " + c);
        return heard;
    }
};

TEST_F(PexaKeyBindingTest, AClickBindingPressesReleasesAndClicksItsOwnObjectInTheMouseScheme)
{
    Ref<PexaKeyBinding> go = Bound("Go", kReturn, PexaKeyBinding::Action::ClickTarget);
    Target("Other");
    UICamera::inputKind = UICamera::InputKind::Touch;
    EXPECT_EQ(Stroke(kReturn), (Calls{"down Go:OnPress(true)", "up Go:OnPress(false)", "up Go:OnClick"}));
    EXPECT_EQ(UICamera::inputKind, UICamera::InputKind::Mouse);
    EXPECT_EQ(UICamera::pointer.Get(), UICamera::get_keysPointer().Get());
    EXPECT_EQ(UICamera::get_keysPointer()->target.Get(), nullptr) << "the hover is cleared after each frame";

    // Not while a text field has the keyboard.
    UICamera::textInputFocused = true;
    EXPECT_TRUE(Stroke(kReturn).empty());
    UICamera::textInputFocused = false;
}

TEST_F(PexaKeyBindingTest, TheModifierMustBeHeldOnTheSameFrame)
{
    struct Case
    {
        int32_t held;
        bool fires;
    };
    Ref<PexaKeyBinding> go = Bound("Go", kReturn, PexaKeyBinding::Action::ClickTarget, PexaKeyBinding::Modifier::Shift);
    for (const Case& c : {Case{0, false}, Case{kLeftShift, true}, Case{kRightShift, true}, Case{306, false}})
    {
        if (c.held != 0)
            input->SetKeyState(c.held, true);
        EXPECT_EQ(Stroke(kReturn).size(), c.fires ? 3u : 0u) << c.held;
        if (c.held != 0)
            input->SetKeyState(c.held, false);
        Frame();
    }
    // Alt and control read their own pairs.
    go->modifierKey = PexaKeyBinding::Modifier::Alt;
    input->SetKeyState(307, true);
    EXPECT_TRUE(go->IsModifierActive());
    go->modifierKey = PexaKeyBinding::Modifier::Control;
    EXPECT_FALSE(go->IsModifierActive());
    go->modifierKey = static_cast<PexaKeyBinding::Modifier>(9);
    EXPECT_FALSE(go->IsModifierActive()) << "a stored modifier outside the list is never held";
}

TEST_F(PexaKeyBindingTest, NoKeyOrACodeOutsideTheTableDoesNothing)
{
    Ref<PexaKeyBinding> go = Bound("Go", 0, PexaKeyBinding::Action::ClickTarget);
    EXPECT_TRUE(Stroke(kReturn).empty());
    go->boundKey = 600;
    EXPECT_TRUE(Stroke(kReturn).empty());
    go->boundKey = -4;
    EXPECT_TRUE(Stroke(kReturn).empty());
}

TEST_F(PexaKeyBindingTest, SubmittingTheFieldWithTheBoundKeyLeavesTheSelectionTheNextReleaseSelects)
{
    Ref<PexaKeyBinding> plain = Bound("Plain", kReturn, PexaKeyBinding::Action::SelectTarget);
    EXPECT_FALSE(plain->onInputField);
    Stroke(kReturn);
    EXPECT_EQ(UICamera::pendingSelection.Get(), plain->get_gameObject().Get());
    UICamera::pendingSelection = nullptr;
    OrvelEngine::Object::DestroyImmediate(plain->get_gameObject().Get());

    Ref<PexaKeyBinding> field = Bound("Field", kReturn, PexaKeyBinding::Action::SelectTarget,
                                      PexaKeyBinding::Modifier::NoModifier, true);
    ASSERT_TRUE(field->onInputField);
    // The field's submit list holds the binding: the submit by Return marks the next release to pass.
    Ref<UIInput> text = field->GetComponent<UIInput>();
    UICamera::eventKey = kReturn;
    EventDelegate::Execute(text->onSubmit.Get());
    EXPECT_TRUE(field->ignoreNextUp);
    Stroke(kReturn);
    EXPECT_EQ(UICamera::pendingSelection.Get(), nullptr);
    EXPECT_FALSE(field->ignoreNextUp);
    Stroke(kReturn);
    EXPECT_EQ(UICamera::pendingSelection.Get(), field->get_gameObject().Get());
    // A submit by another key marks nothing.
    UICamera::pendingSelection = nullptr;
    UICamera::eventKey = 9;
    field->OnSubmit();
    EXPECT_FALSE(field->ignoreNextUp);
}
} // namespace pexakeybindingcases
