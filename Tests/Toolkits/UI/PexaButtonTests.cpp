// Buttons: state changes from pointer notifications, tints, per-state sprites, the child-sprite slot and
// click handlers. The notifications are called directly, as the event camera would send them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/PexaTweenColor.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexabuttontest
{
// Click handlers and a stand-in for the game's atlas manager.
class ButtonListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ButtonListener)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Clicked, void());
    ORVEL_DECLARE_METHOD(Raise, void());
    ORVEL_DECLARE_METHOD(DestroyButton, void());
    ORVEL_DECLARE_METHOD(SetSprite, void(PexaSprite* sprite, System::String* name, bool pixelPerfect));
};
ORVEL_DEFINE_CLASS(ButtonListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ButtonListener") {}

void ButtonListener::Clicked()
{
    managed::Ref<PexaButton> button = PexaButton::current;
    if (button == nullptr)
        scripttest::ScriptCalls().push_back("Clicked none");
    else if (!OrvelEngine::Object::op_Implicit(button.Get()))
        scripttest::ScriptCalls().push_back("Clicked destroyed");
    else
        scripttest::ScriptCalls().push_back("Clicked " + button->get_name()->ToUtf8());
}
void ButtonListener::Raise()
{
    managed::RaiseInvalidOperation("click failed");
}
void ButtonListener::DestroyButton()
{
    managed::Ref<PexaButton> button = PexaButton::current;
    managed::Ref<OrvelEngine::GameObject> go = button->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(go.Get());
}
void ButtonListener::SetSprite(PexaSprite* sprite, System::String* name, bool)
{
    scripttest::ScriptCalls().push_back("SetSprite " + name->ToUtf8());
    sprite->set_spriteName(name);
}
} // namespace pexabuttontest

namespace pexabuttoncases
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using pexabuttontest::ButtonListener;

class PexaButtonTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        UICamera::ResetClassState();
        PexaButton::childSpriteSetter = nullptr;
        PexaButton::current = nullptr;
    }
    void TearDown() override
    {
        UICamera::ResetClassState();
        PexaButton::childSpriteSetter = nullptr;
        UIDrawCall::DestroyAll();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;

    static Ref<GameObject> Object(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            t->set_parent(parent);
        }
        return go;
    }
    static void Name(PexaSprite* sprite, const char* name)
    {
        Ref<System::String> text = System::String::New(name);
        sprite->set_spriteName(text.Get());
    }
    static std::string NameOf(PexaSprite* sprite)
    {
        System::String* name = sprite->get_spriteName();
        return name != nullptr ? name->ToUtf8() : std::string();
    }
    // A white sprite button with a collider and per-state sprite names, started.
    Ref<PexaButton> Button(const char* name = "Button", bool collider = true)
    {
        Ref<GameObject> go = Object(name);
        Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
        Name(sprite.Get(), "idle");
        if (collider)
            go->AddComponent<OrvelEngine::BoxCollider>();
        Ref<PexaButton> button = go->AddComponent<PexaButton>();
        button->hoverSprite = System::String::New("hover");
        button->pressedSprite = System::String::New("pressed");
        button->disabledSprite = System::String::New("disabled");
        RunFrame(0.02);
        return button;
    }
    static Ref<PexaSprite> SpriteOf(PexaButton* button) { return button->buttonSprite; }
};

TEST_F(PexaButtonTest, ReleaseReturnsToHoverOrNormalByScheme)
{
    struct Case
    {
        UICamera::InputKind scheme;
        bool stillHovered;
        PexaButtonState after;
        const char* sprite;
    };
    for (const Case& c : {Case{UICamera::InputKind::Touch, true, PexaButtonState::Normal, "idle"},
                          Case{UICamera::InputKind::Mouse, true, PexaButtonState::Hover, "hover"},
                          Case{UICamera::InputKind::Mouse, false, PexaButtonState::Normal, "idle"},
                          Case{UICamera::InputKind::Controller, true, PexaButtonState::Hover, "hover"}})
    {
        Ref<PexaButton> button = Button();
        Ref<GameObject> go = button->get_gameObject();
        UICamera::pointer = managed::New<UICamera::PointerState>();
        UICamera::inputKind = c.scheme;
        UICamera::pointer->target = go;
        UICamera::hoverTarget = c.stillHovered ? go : nullptr;
        button->OnPress(true);
        EXPECT_EQ(button->buttonState, PexaButtonState::Pressed);
        EXPECT_EQ(NameOf(SpriteOf(button.Get()).Get()), "pressed");
        button->OnPress(false);
        EXPECT_EQ(button->buttonState, c.after) << static_cast<int>(c.scheme);
        EXPECT_EQ(NameOf(SpriteOf(button.Get()).Get()), c.sprite);
    }

    Ref<PexaButton> elsewhere = Button();
    UICamera::pointer = nullptr;
    elsewhere->OnPress(true);
    EXPECT_EQ(elsewhere->buttonState, PexaButtonState::Normal) << "a press needs an active pointer";
}

TEST_F(PexaButtonTest, InteractivityFollowsTheColliderAndTintsOverTime)
{
    Ref<PexaButton> loose = Button("Loose", false);
    EXPECT_FALSE(loose->get_IsInteractive()) << "no collider, not interactive";
    loose->set_IsInteractive(false);
    EXPECT_FALSE(loose->get_enabled());

    Ref<PexaButton> button = Button();
    button->disabledTint = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Ref<PexaSprite> sprite = SpriteOf(button.Get());
    button->set_IsInteractive(false);
    Ref<OrvelEngine::Collider> collider = managed::Cast<OrvelEngine::Collider>(button->get_collider());
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_EQ(button->buttonState, PexaButtonState::Disabled);
    EXPECT_EQ(sprite->get_color().r, 1.0f) << "the tint is a tween, not a jump";
    Ref<PexaTweenColor> tween = button->get_gameObject()->GetComponent<PexaTweenColor>();
    tween->useRealTime = false;
    for (int i = 0; i < 12; ++i)
        RunFrame(0.02);
    EXPECT_EQ(sprite->get_color().r, 0.0f);
    button->OnHover(true);
    EXPECT_EQ(button->buttonState, PexaButtonState::Disabled) << "a disabled button ignores the pointer";

    // Enabled and started while not interactive: the disabled tint (white) at once, no tween running.
    Ref<GameObject> go = Object("Born disabled");
    Ref<PexaSprite> other = go->AddComponent<PexaSprite>();
    other->set_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Ref<OrvelEngine::BoxCollider> box = go->AddComponent<OrvelEngine::BoxCollider>();
    box->set_enabled(false);
    Ref<PexaButton> off = go->AddComponent<PexaButton>();
    RunFrame(0.02);
    EXPECT_EQ(off->buttonState, PexaButtonState::Disabled);
    EXPECT_EQ(other->get_color().g, 1.0f);
    EXPECT_FALSE(go->GetComponent<PexaTweenColor>()->get_enabled());
}

TEST_F(PexaButtonTest, SpritesFollowTheStateAndIdleWaitsForNormal)
{
    Ref<PexaButton> button = Button();
    Ref<PexaSprite> sprite = SpriteOf(button.Get());
    EXPECT_EQ(button->get_IdleSprite()->ToUtf8(), "idle") << "captured from the sprite";

    Name(sprite.Get(), "other");
    const Color before = sprite->get_color();
    button->ApplyState(PexaButtonState::Normal, false);
    EXPECT_EQ(NameOf(sprite.Get()), "idle") << "the current state's sprites are applied again";
    EXPECT_EQ(sprite->get_color().g, before.g);
    EXPECT_EQ(button->get_gameObject()->GetComponent<PexaTweenColor>().Get(), nullptr) << "no colour change started";

    button->OnHover(true);
    Ref<System::String> fresh = System::String::New("fresh");
    button->set_IdleSprite(fresh.Get());
    EXPECT_EQ(NameOf(sprite.Get()), "hover") << "hovered: only stored";
    button->OnHover(false);
    EXPECT_EQ(NameOf(sprite.Get()), "fresh");
}

TEST_F(PexaButtonTest, ChildSpriteNeedsPathAndNameAndGoesThroughTheSlot)
{
    Ref<PexaButton> button = Button();
    Ref<Transform> t = button->get_transform();
    Ref<GameObject> icon = Object("Icon", t.Get());
    Ref<PexaSprite> iconSprite = icon->AddComponent<PexaSprite>();
    Name(iconSprite.Get(), "icon idle");
    button->hoverChildSprite = System::String::New("icon hover");

    button->OnHover(true);
    EXPECT_EQ(NameOf(iconSprite.Get()), "icon idle") << "no path, no change";

    button->childSpritePath = System::String::New("Icon");
    button->OnHover(false);
    EXPECT_EQ(NameOf(iconSprite.Get()), "icon idle") << "no idle child name, no change";
    button->OnHover(true);
    EXPECT_EQ(NameOf(iconSprite.Get()), "icon hover") << "the default slot sets the name on the sprite's own atlas";

    Ref<GameObject> host = Object("Atlas manager");
    Ref<ButtonListener> manager = host->AddComponent<ButtonListener>();
    PexaButton::childSpriteSetter = PexaButton::SpriteSetter::Create<&ButtonListener::SetSprite>(manager.Get());
    button->idleChildSprite = System::String::New("icon back");
    button->OnHover(false);
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"SetSprite icon back"}));
    EXPECT_EQ(NameOf(iconSprite.Get()), "icon back");

    button->childSpritePath = System::String::New("Missing");
    button->OnHover(true);
    EXPECT_EQ(NameOf(iconSprite.Get()), "icon back") << "a missing child is left alone";
}

TEST_F(PexaButtonTest, ClickHandlersSeeTheButtonAndSurviveRaisingAndDestruction)
{
    Ref<GameObject> host = Object("Listener");
    Ref<ButtonListener> listener = host->AddComponent<ButtonListener>();
    const auto handler = [&](const char* method) {
        Ref<System::String> name = System::String::New(method);
        return managed::New<EventDelegate>(listener.Get(), name.Get());
    };
    Ref<PexaButton> button = Button("Play");
    button->onClick->Add(handler("Clicked"));
    button->OnClick();
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"Clicked Play"}));
    EXPECT_EQ(PexaButton::current.Get(), nullptr);

    button->onClick->Add(handler("Raise"));
    EXPECT_THROW(button->OnClick(), managed::ManagedException);
    EXPECT_EQ(PexaButton::current.Get(), nullptr) << "cleared on the way out";
    EXPECT_EQ(button->onClick->get_Count(), 2);

    Ref<PexaButton> doomed = Button("Doomed");
    doomed->onClick->Add(handler("DestroyButton"));
    doomed->onClick->Add(handler("Clicked"));
    scripttest::ScriptCalls().clear();
    doomed->OnClick();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(doomed.Get()));
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"Clicked destroyed"})) << "the list runs on";
    EXPECT_EQ(PexaButton::current.Get(), nullptr);
}
} // namespace pexabuttoncases
