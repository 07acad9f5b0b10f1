// The drop-down menu: entries cloned from the template and placed by the layouts or the heights, the clamped
// index announced on every set, entries kept when the list shrinks, one hovered row at a time, selection by a
// click on an entry, and a selection handler that destroys the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITextFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUIDropDownItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIDropDownMenu.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIUpDownHoverButton.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIDropDownItem;
using Skrimkit::skrimUIDropDownMenu;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUIUpDownHoverButton;

class UIDropDownMenuTest : public skrimuitest::SkrimUITextTest
{
protected:
    void SetUp() override
    {
        SkrimUITextTest::SetUp();
        NewCamera("Eye", 0, -1, -10);
        // The menu at the top of the screen; its button a boxed item; the template an item row with a label.
        owner = managed::New<GameObject>(System::String::New("Menu"));
        owner->SetActive(false);
        owner->get_transform()->set_position(Vector3(0, 80, 10));
        menu = owner->AddComponent<skrimUIDropDownMenu>();
        menu->dropDownButton = NewItem("Button", 0, 80);
        menu->selectedTextMesh = NewLabel("Selected");
        Ref<skrimUIItem> rowItem = NewItem("Row", 0, 40);
        Ref<GameObject> row = rowItem->get_gameObject();
        row->get_transform()->set_parent(owner->get_transform().Get());
        Ref<skrimUIDropDownItem> entry = row->AddComponent<skrimUIDropDownItem>();
        entry->uiItem = rowItem;
        entry->label = NewLabel("Row Label", row->get_transform().Get());
        entry->height = 40;
        row->AddComponent<skrimUIUpDownHoverButton>()->uiItem = rowItem;
        menu->dropDownItemTemplate = entry;
        menu->height = 40;
        menu->selectionMessageName = System::String::New("Selected");
        menu->OnSelectedItemChange += managed::Delegate<void()>::Create([this] { selections.push_back(menu->get_Index()); });
    }
    void TearDown() override
    {
        menu = nullptr;
        owner = nullptr;
        SkrimUITextTest::TearDown();
    }
    void Start(std::initializer_list<const char*> strings, int32_t startingIndex = 0)
    {
        auto array = managed::Array<System::String>::New(int32_t(strings.size()));
        int32_t i = 0;
        for (const char* s : strings)
            (*array)[i++] = System::String::New(s);
        menu->startingItemList = array;
        menu->startingIndex = startingIndex;
        owner->SetActive(true);
        TouchFrame();
    }
    std::string Shown() { return menu->selectedTextMesh->get_text()->ToUtf8(); }
    Ref<skrimUIDropDownItem> Entry(int32_t i) { return menu->dropDownItems->get_Item(i); }
    std::string Active()
    {
        std::string flags;
        for (int32_t i = 0; i < menu->dropDownItems->get_Count(); ++i)
            flags += Entry(i)->get_gameObject()->get_activeSelf() ? '1' : '0';
        return flags;
    }

    Ref<GameObject> owner;
    Ref<skrimUIDropDownMenu> menu;
    std::vector<int32_t> selections;
};

TEST_F(UIDropDownMenuTest, TheIndexIsClampedAndEverySetIsAnnouncedAlsoWhenUnchanged)
{
    Start({"red", "green", "blue"}, 1);
    EXPECT_EQ(Shown(), "green");
    EXPECT_FALSE(menu->dropDownItemTemplate->get_gameObject()->get_activeSelf());
    struct Case
    {
        int32_t set, index;
        const char* shown;
    };
    const Case cases[] = {{7, 2, "blue"}, {-1, 0, "red"}, {0, 0, "red"}, {1, 1, "green"}};
    for (const Case& c : cases)
    {
        menu->set_Index(c.set);
        EXPECT_EQ(menu->get_Index(), c.index) << c.set;
        EXPECT_EQ(Shown(), c.shown) << c.set;
    }
    EXPECT_EQ(selections, (std::vector<int32_t>{1, 2, 0, 0, 1}));
    EXPECT_EQ(menu->get_SelectedItem()->ToUtf8(), "green");
    // An empty list shows nothing at index 0.
    menu->get_ItemList()->Clear();
    menu->set_Index(5);
    EXPECT_EQ(menu->get_Index(), 0);
    EXPECT_EQ(Shown(), "");
}

TEST_F(UIDropDownMenuTest, RowsAreClonedBelowTheBoxAndKeptWhenTheListShrinks)
{
    Start({"a", "b", "c", "d", "e"});
    ASSERT_EQ(menu->dropDownItems->get_Count(), 5);
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Entry(i)->get_name()->ToUtf8(), skrimUIDropDownMenu::kEntryName);
        EXPECT_EQ(Entry(i)->get_Index(), i);
        EXPECT_NEAR(Entry(i)->get_transform()->get_localPosition().y, -40.0f - 40.0f * float(i), 1e-4f);
        EXPECT_EQ(Entry(i)->get_LabelText()->ToUtf8(), std::string(1, char('a' + i)));
    }
    menu->ExpandList();
    EXPECT_EQ(Active(), "11111");
    menu->CollapseList();
    Ref<skrimUIDropDownItem> third = Entry(2);
    menu->get_ItemList()->RemoveRange(2, 3);
    menu->UpdateList();
    menu->ExpandList();
    EXPECT_EQ(Active(), "11000");
    menu->get_ItemList()->Add(System::String::New("x"));
    // Strings beyond the entries (the list not updated yet) open only the entries there are.
    menu->CollapseList();
    for (const char* more : {"y", "z", "w"})
        menu->get_ItemList()->Add(System::String::New(more));
    menu->ExpandList();
    EXPECT_EQ(Active(), "11111");
    menu->CollapseList();
    menu->get_ItemList()->RemoveRange(3, 3);
    menu->UpdateList();
    EXPECT_EQ(menu->dropDownItems->get_Count(), 5);
    EXPECT_EQ(Entry(2).Get(), third.Get());
    EXPECT_EQ(Entry(2)->get_LabelText()->ToUtf8(), "x");

    // With both layouts the rows hang from the box's bottom by the template's height.
    Ref<Skrimkit::skrimUILayout> box = owner->AddComponent<Skrimkit::skrimUILayout>();
    box->bMin = Vector3(0, -30, 0);
    Ref<Skrimkit::skrimUILayout> rowBox = menu->dropDownItemTemplate->get_gameObject()->AddComponent<Skrimkit::skrimUILayout>();
    rowBox->bMin = Vector3(0, -25, 0);
    menu->set_MenuLayout(box.Get());
    menu->set_TemplateLayout(rowBox.Get());
    menu->UpdateList();
    EXPECT_NEAR(Entry(2)->get_transform()->get_localPosition().y, -30.0f - 2.0f * 25.0f, 1e-4f);
}

TEST_F(UIDropDownMenuTest, OneRowLooksHoveredAtATime)
{
    Start({"a", "b", "c"}, 1);
    menu->ExpandList();
    EXPECT_TRUE(Entry(1)->hoverButton->get_IsPressedOrOver());
    Entry(2)->hoverButton->SetHover(true);
    EXPECT_FALSE(Entry(1)->hoverButton->get_IsPressedOrOver());
    EXPECT_TRUE(Entry(2)->hoverButton->get_IsPressedOrOver());
    Entry(0)->hoverButton->SetHover(true);
    int hovered = 0;
    for (int32_t i = 0; i < 3; ++i)
        hovered += Entry(i)->hoverButton->get_IsPressedOrOver() ? 1 : 0;
    EXPECT_EQ(hovered, 1);
}

TEST_F(UIDropDownMenuTest, PressingTheButtonOpensTheListAndClickingARowSelectsItAndCloses)
{
    Start({"a", "b", "c", "d"});
    selections.clear();
    Mouse(100, 180, true);
    Mouse(100, 180, false);
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_EQ(Active(), "1111");
    // The third row hangs 120 below the menu's origin at y 80: screen y 60.
    Mouse(100, 60, true);
    Mouse(100, 60, false);
    EXPECT_FALSE(menu->isExpanded);
    EXPECT_EQ(Active(), "0000");
    EXPECT_EQ(selections, (std::vector<int32_t>{2}));
    EXPECT_EQ(Shown(), "c");
}

TEST_F(UIDropDownMenuTest, ASelectionHandlerThatDestroysTheMenuIsSurvived)
{
    Start({"a", "b", "c"});
    menu->OnSelectedItemChange += managed::Delegate<void()>::Create([this] {
        if (owner == nullptr)
            return;
        OrvelEngine::Object::DestroyImmediate(owner.Get(), false);
        owner = nullptr;
    });
    Mouse(100, 180, true);
    Mouse(100, 180, false);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(owner, nullptr);
}
} // namespace
