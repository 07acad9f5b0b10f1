// Toggles and radio groups, their start-up, marks and reports, and the companions that follow them: saved
// options in the preferences, toggled behaviours and objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaSavedOption.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/PexaToggledComponents.h"
#include "Toolkits/UI/PexaWidget.h"

namespace pexatoggletest
{
// Records each toggle report as "Handler: current=NAME on|off"; one handler throws, one destroys the toggle.
class ToggleListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ToggleListener)
public:
    void Ctor() {}
    ORVEL_DECLARE_FIELD(tag, managed::Ref<System::String>);
    ORVEL_DECLARE_METHOD(Heard, void());
    ORVEL_DECLARE_METHOD(Raise, void());
    ORVEL_DECLARE_METHOD(DestroyToggle, void());
    ORVEL_DECLARE_METHOD(OnToggleChanged, void(bool on));
};
ORVEL_DEFINE_CLASS(ToggleListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ToggleListener") {}

void ToggleListener::Heard()
{
    managed::Ref<PexaToggle> toggle = PexaToggle::current;
    std::string who = toggle != nullptr ? toggle->get_name()->ToUtf8() : "none";
    std::string state = toggle != nullptr ? (toggle->get_value() ? "on" : "off") : "";
    scripttest::ScriptCalls().push_back(tag->ToUtf8() + ": current=" + who + " " + state);
}
void ToggleListener::Raise()
{
    managed::RaiseInvalidOperation("toggle handler failed");
}
void ToggleListener::DestroyToggle()
{
    managed::Ref<PexaToggle> toggle = PexaToggle::current;
    OrvelEngine::Object::DestroyImmediate(toggle->get_gameObject().Get());
}
void ToggleListener::OnToggleChanged(bool on)
{
    scripttest::ScriptCalls().push_back(std::string("notified ") + (on ? "on" : "off"));
}
} // namespace pexatoggletest

namespace pexatogglecases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::PlayerPrefs;
using OrvelEngine::Transform;
using pexatoggletest::ToggleListener;
using System::String;
using Calls = std::vector<std::string>;

class PexaToggleTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(320, 480);
        PexaToggle::get_allToggles()->Clear();
        PexaToggle::current = nullptr;
    }
    void TearDown() override
    {
        PexaToggle::get_allToggles()->Clear();
        for (const char* key : {"opt.letter", "PexaOption X", "opt.flag"})
            PlayerPrefs::DeleteKey(String::New(key).Borrow());
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    // A toggle with a check mark widget and a handler recording under its name.
    Ref<PexaToggle> Toggle(const char* name, int32_t group, bool startsOn, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
            go->get_transform()->SetParent(parent, false);
        Ref<GameObject> markObject = managed::New<GameObject>(String::New("Mark"));
        markObject->get_transform()->SetParent(go->get_transform().Get(), false);
        Ref<PexaToggle> toggle = go->AddComponent<PexaToggle>();
        toggle->checkMark = markObject->AddComponent<PexaWidget>();
        toggle->groupId = group;
        toggle->initiallyOn = startsOn;
        toggle->snapMark = true;
        return toggle;
    }
    void Listen(PexaToggle* toggle, const char* method = "Heard")
    {
        Ref<ToggleListener> listener = toggle->get_gameObject()->AddComponent<ToggleListener>();
        listener->tag = toggle->get_name();
        EventDelegate::Add(toggle->onChange.Get(), managed::New<EventDelegate>(listener.Get(), String::New(method)).Get());
    }
    Calls Drain() { Calls c = scripttest::ScriptCalls(); scripttest::ScriptCalls().clear(); return c; }
    static float MarkAlpha(PexaToggle* toggle) { return toggle->checkMark->get_alpha(); }

    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

TEST_F(PexaToggleTest, SwitchingOneOfAGroupOnReportsTheOthersSwitchOffFirst)
{
    Ref<PexaToggle> a = Toggle("A", 1, true), b = Toggle("B", 1, false), c = Toggle("C", 1, false);
    for (PexaToggle* t : {a.Get(), b.Get(), c.Get()})
        Listen(t);
    RunFrame();
    EXPECT_EQ(Drain(), Calls{});  // the first change is muted
    EXPECT_EQ(MarkAlpha(a.Get()), 1.0f);
    EXPECT_EQ(MarkAlpha(b.Get()), 0.0f);

    // The muted first report is spent on each toggle's start; B's and A's next changes are heard.
    b->set_value(true);
    EXPECT_EQ(Drain(), (Calls{"A: current=A off", "B: current=B on"}));
    EXPECT_EQ(PexaToggle::current, nullptr);
    EXPECT_EQ(PexaToggle::FindActiveInGroup(1).Get(), b.Get());
    EXPECT_FALSE(a->get_value());
    EXPECT_EQ(MarkAlpha(a.Get()), 0.0f);

    // A radio button that is on is not switched off through value...
    b->set_value(false);
    EXPECT_TRUE(b->get_value());
    // ...unless clicks only switch it on, where value may switch it off; its click does nothing.
    b->clickOnlySwitchesOn = true;
    b->OnClick();
    EXPECT_TRUE(b->get_value());
    b->set_value(false);
    EXPECT_FALSE(b->get_value());
    EXPECT_EQ(PexaToggle::FindActiveInGroup(1), nullptr);

    // A plain toggle's click flips it; a disabled one ignores clicks and leaves the group's list.
    Ref<PexaToggle> plain = Toggle("P", 0, false);
    RunFrame();
    plain->OnClick();
    EXPECT_TRUE(plain->get_value());
    plain->OnClick();
    EXPECT_FALSE(plain->get_value());
    c->set_enabled(false);
    EXPECT_FALSE(PexaToggle::get_allToggles()->Contains(c));
}

TEST_F(PexaToggleTest, StartAppliesTheInitialStateWithAnOffMarkerAndNotifiesWithoutHandlers)
{
    Ref<PexaToggle> t = Toggle("T", 0, false);
    t->snapMark = false;
    t->showOffMarker = true;
    Ref<GameObject> marker = managed::New<GameObject>(String::New(PexaToggle::kOffMarkerChild));
    marker->get_transform()->SetParent(t->get_transform().Get(), false);
    marker->AddComponent<PexaSprite>();
    marker->SetActive(false);
    Ref<ToggleListener> listener = t->get_gameObject()->AddComponent<ToggleListener>();
    t->notifyTarget = t->get_gameObject();
    RunFrame();
    // No handlers: the notify target hears the initial state at start, and every change after.
    EXPECT_EQ(Drain(), Calls{"notified off"});
    EXPECT_FALSE(t->get_value());
    EXPECT_NE(t->offMarker, nullptr);
    EXPECT_TRUE(marker->get_activeSelf());
    t->set_value(true);
    EXPECT_EQ(Drain(), Calls{"notified on"});
    EXPECT_FALSE(marker->get_activeSelf());

    // Before start a write only records the state and sets the mark.
    Ref<PexaToggle> early = Toggle("E", 0, false);
    Listen(early.Get());
    early->set_value(true);
    EXPECT_TRUE(early->initiallyOn);
    EXPECT_EQ(MarkAlpha(early.Get()), 1.0f);
    RunFrame();
    EXPECT_EQ(Drain(), Calls{});
    early->set_value(false);
    EXPECT_EQ(Drain(), Calls{"E: current=E off"});
}

TEST_F(PexaToggleTest, ToggledComponentsAndObjectsFollowEveryChangeAfterStart)
{
    Ref<PexaToggle> t = Toggle("T", 0, false);
    t->get_gameObject()->SetActive(false);  // the companions wake with their settings in place
    Ref<GameObject> shown = managed::New<GameObject>(String::New("Shown"));
    Ref<GameObject> hidden = managed::New<GameObject>(String::New("Hidden"));
    Ref<ToggleListener> watched = shown->AddComponent<ToggleListener>();
    Ref<PexaToggledComponents> components = t->get_gameObject()->AddComponent<PexaToggledComponents>();
    components->legacyTarget = watched;  // the older single target joins the enable list
    Ref<PexaToggledObjects> objects = t->get_gameObject()->AddComponent<PexaToggledObjects>();
    objects->disableOnCheck->Add(hidden);
    t->get_gameObject()->SetActive(true);
    RunFrame();
    // Start's report is muted: both stay as they were.
    EXPECT_TRUE(watched->get_enabled());
    EXPECT_TRUE(hidden->get_activeSelf());
    t->set_value(true);
    EXPECT_TRUE(watched->get_enabled());
    EXPECT_FALSE(hidden->get_activeSelf());
    t->set_value(false);
    EXPECT_FALSE(watched->get_enabled());
    EXPECT_TRUE(hidden->get_activeSelf());
    EXPECT_EQ(components->enableOnCheck->get_Count(), 1);
}

TEST_F(PexaToggleTest, SavedOptionsRestoreChildTogglesAndStoreTheirChoice)
{
    PlayerPrefs::SetString(String::New("opt.letter").Borrow(), String::New("B").Borrow());
    Ref<GameObject> holder = managed::New<GameObject>(String::New("Letters"));
    holder->SetActive(false);
    std::vector<Ref<PexaToggle>> letters;
    for (const char* name : {"A", "B", "C"})
        letters.push_back(Toggle(name, 2, false, holder->get_transform().Get()));
    Ref<PexaSavedOption> option = holder->AddComponent<PexaSavedOption>();
    option->prefKey = String::New("opt.letter");
    holder->SetActive(true);
    RunFrame();
    EXPECT_FALSE(letters[0]->get_value());
    EXPECT_TRUE(letters[1]->get_value());
    EXPECT_FALSE(letters[2]->get_value());
    letters[2]->set_value(true);
    holder->SetActive(false);
    EXPECT_EQ(PlayerPrefs::GetString(String::New("opt.letter").Borrow())->ToUtf8(), "C");

    // A toggle's own option stores 1 or 0 at each change, under the prefix and the name without a key.
    Ref<PexaToggle> flag = Toggle("X", 0, true);
    Ref<PexaSavedOption> own = flag->get_gameObject()->AddComponent<PexaSavedOption>();
    EXPECT_EQ(own->get_key()->ToUtf8(), std::string(PexaSavedOption::kKeyPrefix) + "X");
    RunFrame();
    flag->set_value(false);
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("PexaOption X").Borrow(), 7), 0);
}

TEST_F(PexaToggleTest, HandlersThatRaiseOrDestroyTheirToggleLeaveCurrentCleared)
{
    Ref<PexaToggle> raising = Toggle("R", 0, false);
    Listen(raising.Get(), "Raise");
    Ref<PexaToggle> doomed = Toggle("D", 0, false);
    Listen(doomed.Get(), "DestroyToggle");
    RunFrame();
    EXPECT_THROW(raising->set_value(true), managed::ManagedException);
    EXPECT_EQ(PexaToggle::current, nullptr);
    doomed->set_value(true);
    EXPECT_EQ(PexaToggle::current, nullptr);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(doomed.Get()));
}
} // namespace pexatogglecases
