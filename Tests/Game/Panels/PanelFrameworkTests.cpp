// The panel base's life cycle and the loader: where panels come from, when they initialise, and the
// two-signal action gate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/Panels/PanelBase.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/PanelLoader.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"

// A panel that notes its hooks, with the loader getter every panel class has.
class NotingPanel : public PanelBase
{
    ORVEL_CLASS(NotingPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<NotingPanel>);
    void Ctor() { PanelBase::Ctor(); }
    static NotingPanel* get_Instance() { return LoadedPanel<NotingPanel>(instance, "NotingPanel"); }
    ORVEL_EXPOSE(get_Instance);
    static std::vector<std::string>& Heard()
    {
        static std::vector<std::string> heard;
        return heard;
    }
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_OVERRIDE(OnBeforeVisible, void(bool visible));
    ORVEL_OVERRIDE(OnAfterVisible, void(bool visible));
    ORVEL_OVERRIDE(OnActionBegin, void());
    ORVEL_OVERRIDE(OnActionEnd, void());
};
ORVEL_DEFINE_CLASS(NotingPanel, PanelBase, "Assembly-CSharp.dll", "", "NotingPanel") {}

void NotingPanel::OnInit_Impl()
{
    Heard().push_back("init '" + panelName->ToUtf8() + "'");
    EnsureInit();  // comes back: must not recurse
}
void NotingPanel::OnBeforeVisible_Impl(bool visible)
{
    Heard().push_back(visible ? "before true" : "before false");
}
void NotingPanel::OnAfterVisible_Impl(bool visible)
{
    Heard().push_back(visible ? "after true" : "after false");
}
void NotingPanel::OnActionBegin_Impl()
{
    Heard().push_back("begin");
}
void NotingPanel::OnActionEnd_Impl()
{
    Heard().push_back("end");
}

// Hides the waiting panel on every update, as the game's scripts reach their panels.
class WaitingPanelHider : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaitingPanelHider)
public:
    static int32_t& Updates()
    {
        static int32_t updates = 0;
        return updates;
    }
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(WaitingPanelHider, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "WaitingPanelHider") {}

void WaitingPanelHider::Update()
{
    Updates() += 1;
    WaitingPanel::get_Instance()->Hide(0);
}

namespace panelframeworktest
{
std::vector<std::string>& ConsoleLines()
{
    static std::vector<std::string> lines;
    return lines;
}

int KeepConsoleLine(int, const char* format, va_list args)
{
    char text[4096];
    const int length = vsnprintf(text, sizeof(text), format, args);
    ConsoleLines().push_back(text);
    return length;
}

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Strings = std::vector<std::string>;

class PanelFrameworkTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        NotingPanel::instance = nullptr;
        NotingPanel::Heard().clear();
    }
    void TearDown() override
    {
        NotingPanel::instance = nullptr;
        PanelTest::TearDown();
    }
    // An inactive prefab with a noting panel (or none) at a transform that loading must reset.
    Ref<GameObject> AddNotingPrefab(const char* name, bool withPanel = true)
    {
        Ref<GameObject> prefab = NewChild(nullptr, "Prefab", false);
        if (withPanel)
            prefab->AddComponent<NotingPanel>();
        Ref<Transform> transform = prefab->get_transform();
        transform->set_localPosition(Vector3(5.0f, 6.0f, 7.0f));
        transform->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        transform->set_localRotation(OrvelEngine::Quaternion::Euler(10.0f, 20.0f, 30.0f));
        AddPanelPrefab(name, prefab);
        return prefab;
    }
    static Ref<PanelBase> Load(const char* name)
    {
        return PanelLoader::get_Instance()->LoadPanel(System::String::New(name).Borrow());
    }
    Ref<Transform> Container()
    {
        return root->get_transform()->Find(System::String::New(PanelPaths::kContainer).Borrow());
    }
};

TEST_F(PanelFrameworkTest, TheGetterLoadsOncePerLevelUnderTheContainerAndAgainAfterTheLevelWent)
{
    AddNotingPrefab("NotingPanel");
    Ref<NotingPanel> first = NotingPanel::get_Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NotingPanel::get_Instance(), first.Get());
    Ref<Transform> container = Container();
    EXPECT_EQ(container->get_childCount(), 1);
    Ref<Transform> placed = first->get_transform();
    EXPECT_EQ(placed->get_parent().Get(), container.Get());
    EXPECT_EQ(placed->get_gameObject()->get_name()->ToUtf8(), "NotingPanel");
    EXPECT_TRUE(paneltest::Near(placed->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(paneltest::Near(placed->get_localScale(), Vector3(1.0f, 1.0f, 1.0f)));
    const OrvelEngine::Quaternion rotation = placed->get_localRotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f) << "the prefab's rotation is reset to the identity";
    EXPECT_FALSE(placed->get_gameObject()->get_activeSelf());  // the prefab's state, untouched
    // OnInit ran once, before the name was set.
    EXPECT_EQ(NotingPanel::Heard(), (Strings{"init ''"}));
    EXPECT_EQ(first->get_PanelName()->ToUtf8(), "NotingPanel");

    // The level goes: its UI root and the panel with it; the next use loads under the new root.
    Ref<GameObject> oldRoot = root->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(oldRoot);
    root = NewUIRoot();
    Ref<NotingPanel> second = NotingPanel::get_Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(second->get_transform()->get_parent().Get(), Container().Get());
    EXPECT_EQ(NotingPanel::Heard(), (Strings{"init ''", "init ''"})) << "the new object initialises again";
}

TEST_F(PanelFrameworkTest, APanelAlreadyInTheContainerIsUsedUntouched)
{
    Ref<GameObject> container = Container()->get_gameObject();
    Ref<GameObject> placed = NewChild(container, "NotingPanel", false);
    Ref<NotingPanel> panel = placed->AddComponent<NotingPanel>();
    placed->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(NotingPanel::get_Instance(), panel.Get());  // no prefab exists at all
    EXPECT_TRUE(paneltest::Near(placed->get_transform()->get_localScale(), Vector3(3.0f, 3.0f, 3.0f)));
    EXPECT_EQ(panel->get_PanelName()->ToUtf8(), "NotingPanel");
    // Initialised once, whether the loader or start-up comes first.
    panel->EnsureInit();
    EXPECT_EQ(NotingPanel::Heard(), (Strings{"init ''"}));
}

TEST_F(PanelFrameworkTest, LoadingCasesAndTheirFailures)
{
    // A missing prefab raises and leaves the getter's field empty.
    EXPECT_THROW(NotingPanel::get_Instance(), managed::ManagedException);
    EXPECT_EQ(NotingPanel::instance, nullptr);

    // A panel of another class stores null in the getter's field.
    Ref<GameObject> other = NewChild(nullptr, "Other", false);
    other->AddComponent<PanelBase>();
    AddPanelPrefab("NotingPanel", other);
    EXPECT_EQ(NotingPanel::get_Instance(), nullptr);

    // No container: the panel stays at the top of the hierarchy.
    root = NewUIRoot(false);
    AddNotingPrefab("NotingPanel");
    Ref<PanelBase> loose = Load("NotingPanel");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->get_transform()->get_parent(), nullptr);

    // A prefab without its script: added by the class of the name; no such class: a warning and null.
    AddNotingPrefab("NotingPanelBare", false);
    EXPECT_EQ(Load("NotingPanelBare"), nullptr);
    EXPECT_EQ(log.Count("PanelLoader: no panel class for NotingPanelBare"), 1u);
    // Through a getter: null and the warning on every access, as nothing is kept.
    Ref<NotingPanel> bareSlot;
    EXPECT_EQ(LoadedPanel<NotingPanel>(bareSlot, "NotingPanelBare"), nullptr);
    EXPECT_EQ(LoadedPanel<NotingPanel>(bareSlot, "NotingPanelBare"), nullptr);
    EXPECT_EQ(log.Count("PanelLoader: no panel class for NotingPanelBare"), 3u);
    Ref<GameObject> bare = NewChild(nullptr, "Bare", false);
    AddPanelPrefab("PanelBase", bare);
    Ref<PanelBase> added = Load("PanelBase");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->get_PanelName()->ToUtf8(), "PanelBase");

    // No UI root at all raises.
    SceneRoot::get_Instance()->UIRoot = nullptr;
    EXPECT_THROW(Load("NotingPanel"), managed::ManagedException);
}

// A panel that is not there (its prefab carries another panel class, or none and no class bears its name): the
// getter answers null, and a call through it raises the runtime's NullReferenceException naming the panel. A
// script's update that calls through it has the error logged by its caller, every frame, and the frames go on.
TEST_F(PanelFrameworkTest, ACallThroughAMissingPanelRaisesTheNullErrorNamingThePanel)
{
    const std::string missing = "Object reference not set to an instance of an object: 'WaitingPanel' is missing";
    Ref<GameObject> wrong = NewChild(nullptr, "Wrong", false);
    wrong->AddComponent<NotingPanel>();
    AddPanelPrefab(WaitingPanel::kPrefabName, wrong);
    EXPECT_EQ(WaitingPanel::get_Instance(), nullptr);
    EXPECT_EQ(log.Count("PanelLoader: the panel is of another class: WaitingPanel"), 1u);
    try
    {
        WaitingPanel::get_Instance()->Hide(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const managed::ManagedException& exception)
    {
        EXPECT_EQ(std::string(exception.what()), "System.NullReferenceException: " + missing);
    }

    AddNotingPrefab("NotingPanelBare", false);
    Ref<NotingPanel> bareSlot;
    try
    {
        LoadedPanel<NotingPanel>(bareSlot, "NotingPanelBare")->EnsureInit();
        ADD_FAILURE() << "no exception";
    }
    catch (const managed::ManagedException& exception)
    {
        EXPECT_NE(std::string(exception.what()).find("'NotingPanelBare' is missing"), std::string::npos)
            << exception.what();
    }

    // The caller's exception log goes to the console.
    ConsoleLines().clear();
    const ConsolePrintHook quiet = GetConsolePrintHook();
    SetConsolePrintHook(&KeepConsoleLine);
    WaitingPanelHider::Updates() = 0;
    AddScript(WaitingPanelHider::Class());
    RunFrame();
    RunFrame();
    SetConsolePrintHook(quiet);
    EXPECT_EQ(WaitingPanelHider::Updates(), 2);
    size_t logged = 0;
    for (const std::string& line : ConsoleLines())
        logged += line.find("NullReferenceException: " + missing) != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 2u);
}

TEST_F(PanelFrameworkTest, TheSceneChildGetterTakesOrAddsThePanelOfTheRootsChild)
{
    Ref<NotingPanel> slot;
    // No child at the path: the missing object's error, and nothing kept.
    EXPECT_THROW(SceneChildPanel<NotingPanel>(slot, "Hud/Bar"), managed::ManagedException);
    EXPECT_EQ(slot, nullptr);

    Ref<GameObject> rootObject = root->get_gameObject();
    Ref<GameObject> hud = NewChild(rootObject, "Hud");
    Ref<GameObject> bar = NewChild(hud, "Bar");
    Ref<NotingPanel> placed = bar->AddComponent<NotingPanel>();
    EXPECT_EQ(SceneChildPanel<NotingPanel>(slot, "Hud/Bar"), placed.Get());
    EXPECT_EQ(SceneChildPanel<NotingPanel>(slot, "Elsewhere"), placed.Get()) << "kept while its object lives";

    // A child without the panel gets it added; the kept one is gone with its object.
    OrvelEngine::Object::DestroyImmediate(bar);
    Ref<GameObject> bare = NewChild(hud, "Bare");
    Ref<NotingPanel> added = SceneChildPanel<NotingPanel>(slot, "Hud/Bare");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->get_gameObject().Get(), bare.Get());
    EXPECT_EQ(bare->GetComponent<NotingPanel>().Get(), added.Get());
}

TEST_F(PanelFrameworkTest, TheActionGateAndOpen)
{
    struct Case
    {
        const char* signals;  // B begin, E end, O open
        Strings heard;
    };
    const Case cases[] = {
        {"BEE", {"begin", "end"}},
        {"BBE", {"begin", "end"}},
        {"E", {}},
        {"BE", {"begin"}},
        {"BEEBEE", {"begin", "end", "begin", "end"}},
        {"BOBEE", {"begin", "begin", "end"}},  // Open resets the gate
    };
    for (const Case& c : cases)
    {
        Ref<GameObject> holder = NewChild(nullptr, "Gate", false);
        Ref<NotingPanel> panel = holder->AddComponent<NotingPanel>();
        for (const char* s = c.signals; *s != '\0'; ++s)
        {
            if (*s == 'B')
                panel->BeginAction();
            else if (*s == 'E')
                panel->EndAction();
            else
                EXPECT_FALSE(panel->Open());
        }
        EXPECT_EQ(NotingPanel::Heard(), c.heard) << c.signals;
        NotingPanel::Heard().clear();
    }

    Ref<GameObject> holder = NewChild(nullptr, "Plain", false);
    Ref<PanelBase> plain = holder->AddComponent<PanelBase>();
    plain->BeginAction();
    EXPECT_FALSE(plain->Open());
    EXPECT_TRUE(plain->get_IsOpen());
    EXPECT_FALSE(plain->actionBusy);
    EXPECT_FALSE(plain->actionPending);
    plain->Close();
    EXPECT_FALSE(plain->get_IsOpen());
}

TEST_F(PanelFrameworkTest, SetVisibleRunsBothHooksOnEveryCall)
{
    Ref<GameObject> holder = NewChild(nullptr, "Visible", true);
    Ref<NotingPanel> panel = holder->AddComponent<NotingPanel>();
    NotingPanel::Heard().clear();
    panel->SetVisible(true);
    panel->SetVisible(false);
    EXPECT_EQ(NotingPanel::Heard(), (Strings{"before true", "after true", "before false", "after false"}));
    EXPECT_FALSE(holder->get_activeSelf());

    // A panel placed in a level by hand initialises at start-up.
    Ref<GameObject> placed = NewChild(nullptr, "Placed", true);
    placed->AddComponent<NotingPanel>();
    NotingPanel::Heard().clear();
    RunFrame();
    EXPECT_EQ(NotingPanel::Heard(), (Strings{"init ''"}));
}
} // namespace panelframeworktest
