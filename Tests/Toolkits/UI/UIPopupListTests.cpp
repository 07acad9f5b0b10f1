// The popup list: the list it builds (first item highlighted, not selected), arrow keys, the change callbacks
// with `current`, localized labels over key values, the upward opening in the lower half, and a second click
// closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaByteReader.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/UI/UIPopupList.h"

namespace uipopuplisttest
{
// Records the value the list reports in each change callback.
class ChoiceLog : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ChoiceLog)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Changed, void());
};
ORVEL_DEFINE_CLASS(ChoiceLog, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PopupChoiceLog") {}

std::vector<std::string> g_Choices;
void ChoiceLog::Changed()
{
    managed::Ref<UIPopupList> list = UIPopupList::current;
    managed::Ref<System::String> value = list == nullptr ? nullptr : list->get_value();
    g_Choices.push_back(value == nullptr ? "<null>" : value->ToUtf8());
}
} // namespace uipopuplisttest

namespace uipopuplistcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;
using uipopuplisttest::g_Choices;

class UIPopupListTest : public pexatexttest::PexaTextTest
{
public:
    void SetUp() override
    {
        PexaTextTest::SetUp();
        g_Choices.clear();
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        UIPopupList::current = nullptr;
        Localization::singleTable = nullptr;
        Localization::combinedTable = nullptr;
        Localization::languageColumn = -1;
        Localization::language = nullptr;
        Localization::combinedTableTried = true;
    }
    void TearDown() override
    {
        Localization::singleTable = nullptr;
        Localization::language = nullptr;
        Localization::combinedTableTried = false;
        UIDrawCall::DestroyAll();
        PexaTextTest::TearDown();
    }

    // A 120 x 30 popup at local y under a fresh UI root, with three items and a change log.
    Ref<UIPopupList> Popup(float y, std::vector<const char*> entries = {"English", "Deutsch", "Francais"})
    {
        Ref<PexaPanel> panel = PexaTools::BuildUIRoot(false);
        Ref<GameObject> panelObject = panel->get_gameObject();
        Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
        atlas->material = NewMaterial(64, 64);
        Ref<PexaAtlasSprite> frame = Sprite("frame", 0, 0, 16, 16);
        frame->SetBorder(4, 4, 4, 4);
        Ref<PexaAtlasSprite> marker = Sprite("marker", 16, 0, 16, 16);
        marker->SetBorder(2, 2, 2, 2);
        atlas->spriteList->Add(frame);
        atlas->spriteList->Add(marker);
        Ref<PexaSprite> button = PexaTools::AddWidget<PexaSprite>(panelObject.Get());
        button->set_atlas(atlas.Get());
        button->set_spriteName(String::New("frame").Borrow());
        button->width = 120;
        button->height = 30;
        Ref<GameObject> go = button->get_gameObject();
        go->get_transform()->set_localPosition(Vector3(0.0f, y, 0.0f));
        Ref<UIPopupList> list = go->AddComponent<UIPopupList>();
        list->atlas = atlas;
        list->bitmapFont = MonoFont();
        list->frameSprite = String::New("frame");
        list->markerSprite = String::New("marker");
        list->animateOpening = false;
        for (const char* entry : entries)
            list->items->Add(String::New(entry));
        Ref<uipopuplisttest::ChoiceLog> log = go->AddComponent<uipopuplisttest::ChoiceLog>();
        EventDelegate::Add(list->onChange.Get(),
                           EventDelegate::Callback::Create<&uipopuplisttest::ChoiceLog::Changed>(log.Get()).Borrow());
        return list;
    }
    static std::vector<std::string> Texts(UIPopupList* list)
    {
        std::vector<std::string> texts;
        Ref<UIPopupList::Labels> labels = list->itemLabels;
        for (Ref<UILabel> label : *labels)
            texts.push_back(label->get_text()->ToUtf8());
        return texts;
    }
    static std::string Utf8(const Ref<String>& text) { return text == nullptr ? "<null>" : text->ToUtf8(); }
};

TEST_F(UIPopupListTest, OpensWithTheFirstItemMarkedAndArrowKeysSelect)
{
    Ref<UIPopupList> list = Popup(0.0f);
    list->OnClick();
    ASSERT_TRUE(list->get_isOpen());
    EXPECT_EQ(Texts(list.Get()), (std::vector<std::string>{"English", "Deutsch", "Francais"}));
    ASSERT_NE(list->markedLabel, nullptr);
    EXPECT_EQ(list->markedLabel, list->itemLabels->get_Item(0)) << "nothing chosen: the first item is marked";
    EXPECT_EQ(list->get_value(), nullptr) << "marked, not selected";
    EXPECT_TRUE(g_Choices.empty());

    list->OnKey(273);
    EXPECT_TRUE(g_Choices.empty()) << "Up from the first item does nothing";
    list->OnKey(274);
    EXPECT_EQ(Utf8(list->get_value()), "Deutsch");
    EXPECT_EQ(g_Choices, std::vector<std::string>{"Deutsch"});
    EXPECT_EQ(UIPopupList::current, nullptr);

    // A press on an item selects it by its sink's parameter.
    Ref<GameObject> third = list->itemLabels->get_Item(2)->get_gameObject();
    list->HandleItemPress(third.Get(), true);
    EXPECT_EQ(Utf8(list->get_value()), "Francais");

    list->OnClick();
    EXPECT_FALSE(list->get_isOpen()) << "a second click closes the list";
    EXPECT_TRUE(list->itemLabels->get_Count() == 0);
}

TEST_F(UIPopupListTest, SettingTheValueNotifiesAgainAndNullSilently)
{
    Ref<UIPopupList> list = Popup(0.0f);
    list->set_value(String::New("English").Borrow());
    list->set_value(String::New("English").Borrow());
    list->set_value(nullptr);
    EXPECT_EQ(g_Choices, (std::vector<std::string>{"English", "English"}));
    EXPECT_EQ(list->get_value(), nullptr);
}

TEST_F(UIPopupListTest, LocalizedItemsShowTextsKeepKeysAndFollowTheLanguage)
{
    Ref<PexaByteReader::Table> table = managed::New<PexaByteReader::Table>();
    table->set_Item(String::New("Lang.English"), String::New("English"));
    table->set_Item(String::New("Lang.Deutsch"), String::New("Deutsch"));
    // Installed directly: the preferences are not this test's concern.
    Localization::singleTable = table;
    Localization::language = String::New("English");
    Ref<UIPopupList> list = Popup(0.0f, {"Lang.English", "Lang.Deutsch"});
    list->localizeItems = true;
    list->OnClick();
    EXPECT_EQ(Texts(list.Get()), (std::vector<std::string>{"English", "Deutsch"}));
    list->OnKey(274);
    EXPECT_EQ(Utf8(list->get_value()), "Lang.Deutsch") << "the value keeps the key";
    g_Choices.clear();
    list->OnLanguageChanged();
    EXPECT_EQ(g_Choices, std::vector<std::string>{"Lang.Deutsch"}) << "a language change reruns the callbacks";
    list->localizeItems = false;
    list->OnLanguageChanged();
    EXPECT_EQ(g_Choices.size(), 1u);
}

TEST_F(UIPopupListTest, AutoOpensUpwardInTheLowerHalfAndDownwardAbove)
{
    Ref<UIPopupList> low = Popup(-300.0f);
    RunFrame();
    low->OnClick();
    ASSERT_TRUE(low->get_isOpen());
    Ref<GameObject> lowList = low->listObject;
    EXPECT_GT(lowList->get_transform()->get_localPosition().y, -300.0f + 15.0f) << "opened above the button";

    Ref<UIPopupList> high = Popup(300.0f);
    RunFrame();
    high->OnClick();
    ASSERT_TRUE(high->get_isOpen());
    Ref<GameObject> highList = high->listObject;
    EXPECT_FLOAT_EQ(highList->get_transform()->get_localPosition().y, 300.0f - 15.0f) << "hangs from the button's bottom";

    // Without an atlas, a click only closes.
    high->Close();
    high->atlas = nullptr;
    high->OnClick();
    EXPECT_FALSE(high->get_isOpen());
}
} // namespace uipopuplistcases
