// The language chooser over a drop-down: filled with the known languages and started on the current one (that
// start is no pick), a pick switching the language; without known languages the drop-down keeps its own items
// and a pick still switches by the item's text.
#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/UI/LocalizationTestSupport.h"
#include "Toolkits/UI/PexaLanguageSelection.h"
#include "Toolkits/UI/UIPopupList.h"

namespace pexalanguageselectioncases
{
using localizationtest::LocalizationTest;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

std::vector<std::string> Items(UIPopupList* list)
{
    std::vector<std::string> names;
    for (Ref<String> item : *list->items)
        names.push_back(item->ToUtf8());
    return names;
}

class PexaLanguageSelectionTest : public LocalizationTest
{
protected:
    Ref<UIPopupList> Chooser()
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New("Languages"));
        Ref<UIPopupList> list = go->AddComponent<UIPopupList>();
        list->items->Add(String::New("Own"));
        list->items->Add(String::New("Deutsch"));
        go->AddComponent<PexaLanguageSelection>();
        RunFrame();
        return list;
    }
};

TEST_F(PexaLanguageSelectionTest, TheListShowsTheKnownLanguagesAndAPickSwitches)
{
    Asset(Localization::kCombinedResource, "KEY,English,Deutsch\nCaption,Hello,Hallo\n", true);
    Ref<localizationtest::ChangeCounter> counter = Listener();
    Localization::set_language(String::New("English").Borrow());
    const int32_t before = counter->count;
    Ref<UIPopupList> list = Chooser();
    EXPECT_EQ(Items(list.Get()), (std::vector<std::string>{"English", "Deutsch"}));
    EXPECT_EQ(Utf8(list->get_value()), "English");
    EXPECT_EQ(counter->count, before) << "setting the start value is no pick";
    list->set_value(String::New("Deutsch").Borrow());
    EXPECT_EQ(Utf8(Localization::get_language()), "Deutsch");
    EXPECT_EQ(Text("Caption"), "Hallo");
}

TEST_F(PexaLanguageSelectionTest, WithoutKnownLanguagesTheItemsStayAndAPickStillSwitches)
{
    // A table of one language under the item's name, found only once that language is asked for.
    Asset("Own", "Caption = Mine\n", true);
    Ref<UIPopupList> list = Chooser();
    EXPECT_EQ(Items(list.Get()), (std::vector<std::string>{"Own", "Deutsch"}));
    list->set_value(String::New("Own").Borrow());
    EXPECT_EQ(Utf8(Localization::get_language()), "Own");
    EXPECT_EQ(Text("Caption"), "Mine");
}
} // namespace pexalanguageselectioncases
