// The small behaviours the game itself never calls: the help view, the component holder, the notice banner, the
// resource spawner and the persistent helper.
#include <gtest/gtest.h>

#include <string>

#include "Game/Panels/ComponentHolder.h"
#include "Game/Panels/HelpTextView.h"
#include "Game/Panels/HelpTextViewLayout.h"
#include "Game/Panels/NoticeBanner.h"
#include "Game/Panels/NoticeBannerLayout.h"
#include "Game/Panels/PersistentHelperBehaviour.h"
#include "Game/Panels/ResourceSpawner.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace panelextrastest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

class PanelExtrasTest : public paneltest::PanelTest
{
public:
    void TearDown() override
    {
        NoticeBanner::instance = nullptr;
        NoticeBanner::shownOnce = false;
        PersistentHelperBehaviour::instance = nullptr;
        ResourceSpawner::Instance = nullptr;
        PanelTest::TearDown();
    }
    static std::string Text(UILabel* label) { return label->get_text()->ToUtf8(); }
    static bool Shown(const Ref<GameObject>& object) { return object->get_activeSelf(); }
};

TEST_F(PanelExtrasTest, TheHelpViewFillsItsHintsFromTheTextTableAndHidesWhatItShouldNot)
{
    sampletables::Load();
    namespace help = HelpTextViewLayout;
    Ref<GameObject> view = NewChild(nullptr, "Help", false);
    view->AddComponent<PexaPanel>();
    Ref<GameObject> frame = NewChild(view, help::kFrame);
    frame->AddComponent<PexaSprite>();
    Ref<GameObject> cornerA = NewChild(frame, "A"), cornerB = NewChild(frame, "B"), third = NewChild(frame, "C");
    Ref<UILabel> hints[4];
    for (int i = 0; i < 4; ++i)
        hints[i] = NewChild(view, (std::string("Hint") + std::to_string(i + 1)).c_str())->AddComponent<UILabel>();
    Ref<GameObject> extra = NewChild(view, help::kExtra);
    Ref<HelpTextView> helpView = view->AddComponent<HelpTextView>();
    Ref<ComponentHolder> holder = view->AddComponent<ComponentHolder>();
    EXPECT_EQ(holder->get_Cached(), nullptr) << "nothing before the object wakes";
    view->SetActive(true);
    RunFrame();  // Awake, then Start: the second bind changes nothing

    EXPECT_EQ(Text(hints[0]), "Tap the sea to aim");
    EXPECT_EQ(Text(hints[1]), "Hold the cannon to fire");
    EXPECT_EQ(Text(hints[2]), "Catch big fish for big wins");
    EXPECT_FALSE(Shown(hints[3]->get_gameObject()));
    EXPECT_FALSE(Shown(extra));
    EXPECT_FALSE(Shown(cornerA));
    EXPECT_FALSE(Shown(cornerB));
    EXPECT_TRUE(Shown(third)) << "only the frame's first two children";
    EXPECT_EQ(holder->get_Cached(), view->GetComponent<PexaPanel>().Get());
    sampletables::Unload();
}

TEST_F(PanelExtrasTest, AHelpViewWithoutItsChildrenBindsWhatItFinds)
{
    Ref<GameObject> view = NewChild(nullptr, "Bare");
    Ref<UILabel> hint = NewChild(view, HelpTextViewLayout::kHint3)->AddComponent<UILabel>();
    Ref<HelpTextView> helpView = view->AddComponent<HelpTextView>();
    RunFrame();
    EXPECT_EQ(log.Count("Exception"), 0u);
    EXPECT_NE(hint->get_text(), nullptr);
}

TEST_F(PanelExtrasTest, TheNoticeBannerStartsWithItsTextAndRemembersItWasShown)
{
    namespace banner = NoticeBannerLayout;
    Ref<GameObject> prefab = NewChild(nullptr, "BannerPrefab", false);
    prefab->AddComponent<PexaPanel>();
    prefab->AddComponent<NoticeBanner>();
    NewChild(prefab, banner::kLabel)->AddComponent<UILabel>();
    NewChild(prefab, banner::kBadge);
    NewChild(prefab, banner::kCloseMark);
    NewChild(prefab, banner::kBackdrop);
    AddPanelPrefab(banner::kPrefabName, prefab);

    Ref<NoticeBanner> shown = NoticeBanner::get_Instance().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(NoticeBanner::get_Instance(), shown.Get()) << "loaded once";
    shown->EnsureInit();
    Ref<OrvelEngine::Transform> place = shown->get_transform();
    Ref<UILabel> label = place->Find(System::String::New(banner::kLabel).Borrow())->get_gameObject()->GetComponent<UILabel>();
    EXPECT_EQ(Text(label), banner::kStartText);
    EXPECT_FALSE(NoticeBanner::get_ShownOnce());
    shown->SetText(System::String::New("Tide is turning").Borrow());
    shown->Show();
    EXPECT_TRUE(Shown(shown->get_gameObject()));
    EXPECT_TRUE(NoticeBanner::get_ShownOnce());
    EXPECT_EQ(Text(label), "Tide is turning");
    EXPECT_FALSE(Shown(place->Find(System::String::New(banner::kCloseMark).Borrow())->get_gameObject()));
    EXPECT_TRUE(Shown(place->Find(System::String::New(banner::kBadge).Borrow())->get_gameObject()));
    shown->HideFirstChild();
    EXPECT_FALSE(Shown(place->Find(System::String::New(banner::kBadge).Borrow())->get_gameObject()));
}

TEST_F(PanelExtrasTest, TheSpawnerMakesAnInactiveCopyUnderItselfOrLogsAWrongPath)
{
    Ref<GameObject> prefab = NewChild(nullptr, "Prefab");
    prefab->get_transform()->set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    prefab->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    AddResource("Props/Shell", prefab);
    Ref<UILabel> notAnObject = prefab->AddComponent<UILabel>();
    AddResource("Props/Label", notAnObject);
    Ref<GameObject> holder = NewChild(nullptr, "Spawner");
    holder->set_layer(5);
    holder->get_transform()->set_localPosition(Vector3(10.0f, 0.0f, 0.0f));
    Ref<ResourceSpawner> spawner = holder->AddComponent<ResourceSpawner>();
    ASSERT_EQ(ResourceSpawner::Instance, spawner);

    Ref<GameObject> made = spawner->Spawn(System::String::New("Props/Shell").Borrow());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.Get(), prefab.Get());
    EXPECT_EQ(made->get_name()->ToUtf8(), "Props/Shell");
    EXPECT_FALSE(made->get_activeSelf());
    EXPECT_EQ(made->get_layer(), 5);
    EXPECT_EQ(made->get_transform()->get_parent(), holder->get_transform().Get());
    EXPECT_TRUE(paneltest::Near(made->get_transform()->get_localPosition(), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(paneltest::Near(made->get_transform()->get_localScale(), Vector3(2.0f, 2.0f, 2.0f)));

    for (const char* wrong : {"Props/Nothing", "Props/Label"})
    {
        const int32_t children = holder->get_transform()->get_childCount();
        EXPECT_EQ(spawner->Spawn(System::String::New(wrong).Borrow()), nullptr) << wrong;
        EXPECT_EQ(log.Count(std::string(ResourceSpawner::kNotAPrefabLine) + wrong), 1u) << wrong;
        EXPECT_EQ(holder->get_transform()->get_childCount(), children) << "nothing made for " << wrong;
    }
}

TEST_F(PanelExtrasTest, ThePersistentHelperIsMadeOnceFoundByNameAndStartedOnce)
{
    Ref<PersistentHelperBehaviour> helper = PersistentHelperBehaviour::get_Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->get_gameObject()->get_name()->ToUtf8(), PersistentHelperBehaviour::kObjectName);
    EXPECT_EQ(PersistentHelperBehaviour::get_Instance(), helper.Get());
    EXPECT_EQ(helper->get_Started(), 0);
    helper->EnsureStarted();
    helper->EnsureStarted();
    EXPECT_EQ(helper->get_Started(), 1);

    // Forgotten, it is found again on its object; an object of the name without one gives none.
    PersistentHelperBehaviour::instance = nullptr;
    EXPECT_EQ(PersistentHelperBehaviour::get_Instance(), helper.Get());
    OrvelEngine::Object::DestroyImmediate(helper->get_gameObject().Get(), false);
    PersistentHelperBehaviour::instance = nullptr;
    Ref<GameObject> plain = NewChild(nullptr, PersistentHelperBehaviour::kObjectName);
    EXPECT_EQ(PersistentHelperBehaviour::get_Instance(), nullptr);
}
} // namespace panelextrastest
