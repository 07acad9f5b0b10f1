// The list demonstrations: the hand-placed horizontal list and its end marker, vertical items before the
// container's last item, and the virtual list's pool, entry counts, recycling, and its guards against a
// prototype without width and a list that would outgrow memory.
#include <gtest/gtest.h>

#include <string>

#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/Skrimkit/Demos/UIDemoTestSupport.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListFill.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoVirtualList.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

namespace uidemoliststest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using namespace Skrimkit;

constexpr float kItemWidth = 0.5f;

class UIDemoListsTest : public uidemotest::UIDemoTest
{
protected:
    // A prototype item kItemWidth wide (or of the given width) with the texts and swatch the demos fill.
    Ref<skrimUILayout> Prototype(float width = kItemWidth)
    {
        Ref<skrimUILayout> item = NewDemo<skrimUILayout>("Item");
        item->bMin = Vector3(0, -0.2f, 0);
        item->bMax = Vector3(width, 0, 0);
        for (const char* child : {"Name", "NumberA", "NumberB", "CountA", "CountB"})
            Under<skrimTextMesh>(item->get_transform().Get(), child);
        Under<skrimSprite>(item->get_transform().Get(), "Swatch");
        return item;
    }
    template <typename T>
    Ref<T> Under(Transform* parent, const char* name)
    {
        Ref<T> component = NewDemo<T>(name);
        component->get_transform()->set_parent(parent);
        return component;
    }
    Ref<skrimUIScrollableArea> Area(const char* name, float visible)
    {
        Ref<skrimUIScrollableArea> area = NewDemo<skrimUIScrollableArea>(name);
        area->contentContainer = Wrapper(NativeObject("Content"));
        area->contentContainer->get_transform()->set_parent(area->get_transform().Get());
        area->set_VisibleAreaLength(visible);
        return area;
    }
    static std::string Text(Transform* item, const char* child)
    {
        Ref<System::String> name = System::String::New(child);
        return item->Find(name.Get())->GetComponent<skrimTextMesh>()->get_text()->ToUtf8();
    }
    template <typename T, typename Wire>
    Ref<T> Wired(const char* name, Wire wire)
    {
        Orvel::GameObject* object = NativeObject(name);
        Ref<GameObject> owner = Wrapper(object);
        owner->SetActive(false);
        Ref<T> behaviour = AddKind<T>(object);
        wire(behaviour.Get());
        owner->SetActive(true);
        return behaviour;
    }
};

TEST_F(UIDemoListsTest, HorizontalAddsMoveTheEndMarkerByTheItemsWidthsAndVerticalItemsGoBeforeTheLast)
{
    Ref<skrimUILayout> prototype = Prototype();
    Ref<skrimUIScrollableArea> across = Area("Across", 2), down = Area("Down", 2);
    Ref<skrimUILayout> marker = NewDemo<skrimUILayout>("Marker");
    marker->bMax = Vector3(0.25f, 0.1f, 0);
    marker->get_transform()->set_parent(across->contentContainer->get_transform().Get());
    marker->get_transform()->set_localPosition(Vector3(0, 0.3f, 0));
    Ref<skrimUILayoutContainerSizer> column = NewDemo<skrimUILayoutContainerSizer>("Column");
    Ref<skrimUILayout> last = NewDemo<skrimUILayout>("Last");
    column->AddLayoutItem(last.Get(), skrimUILayoutEntry::FixedSizeEntry().Get());
    down->set_ContentLayoutContainer(column.Get());
    Ref<skrimUIDemoListFill> fill = Wired<skrimUIDemoListFill>("Fill", [&](skrimUIDemoListFill* f) {
        f->itemPrototype = prototype;
        f->horizontalArea = across;
        f->endMarker = marker;
        f->verticalArea = down;
    });
    Frames(1, 0.05f);
    Ref<Transform> content = across->contentContainer->get_transform();
    EXPECT_FALSE(prototype->get_gameObject()->get_activeSelf());
    EXPECT_EQ(content->get_childCount(), 11);  // ten items and the marker
    EXPECT_NEAR(marker->get_transform()->get_localPosition().x, 10 * kItemWidth, 1e-4f);
    EXPECT_NEAR(marker->get_transform()->get_localPosition().y, 0.3f, 1e-6f);
    EXPECT_NEAR(across->get_ContentLength(), 10 * kItemWidth + 0.25f, 1e-4f);
    EXPECT_EQ(column->get_ItemCount(), 11);
    EXPECT_EQ(column->layoutItems->get_Item(10)->layout.Get(), last.Get());

    for (int round = 0; round < 3; ++round)
    {
        int before = content->get_childCount();
        fill->StartCoroutine(fill->AddHorizontalItemsRoutine());
        int columnBefore = column->get_ItemCount();
        fill->StartCoroutine(fill->AddVerticalItemsRoutine());
        Frames(20, 0.1f);
        int added = content->get_childCount() - before;
        EXPECT_GE(added, 1);
        EXPECT_LE(added, 4);
        float end = (content->get_childCount() - 1) * kItemWidth;
        EXPECT_NEAR(marker->get_transform()->get_localPosition().x, end, 1e-4f);
        EXPECT_NEAR(across->get_ContentLength(), end + 0.25f, 1e-4f);
        EXPECT_GT(column->get_ItemCount(), columnBefore);
        EXPECT_EQ(column->layoutItems->get_Item(column->get_ItemCount() - 1)->layout.Get(), last.Get());
    }
    // Every item is filled: a name of two words and numbers in their ranges.
    Ref<Transform> item = content->GetChild(1);  // after the marker
    EXPECT_NE(Text(item.Get(), "Name").find(' '), std::string::npos);
    int weight = std::stoi(Text(item.Get(), "NumberA").substr(7));
    EXPECT_GE(weight, 100);
    EXPECT_LT(weight, 512);
}

class UIDemoVirtualListTest : public UIDemoListsTest
{
protected:
    // A virtual list over an area 2 units long: four items fit, the pool holds five.
    Ref<skrimUIDemoVirtualList> NewList(float width = kItemWidth)
    {
        Ref<skrimUILayout> prototype = Prototype(width);
        area = Area("Area", 2);
        label = NewDemo<skrimTextMesh>("Count");
        Ref<skrimUIDemoVirtualList> list = Wired<skrimUIDemoVirtualList>("List", [&](skrimUIDemoVirtualList* l) {
            l->itemPrototype = prototype;
            l->scrollArea = area;
            l->countLabel = label;
        });
        Frames(1, 0.05f);
        return list;
    }
    std::string Label() { return label->get_text()->ToUtf8(); }
    void TearDown() override
    {
        area = nullptr;
        label = nullptr;
        UIDemoListsTest::TearDown();
    }
    Ref<skrimUIScrollableArea> area;
    Ref<skrimTextMesh> label;
};

TEST_F(UIDemoVirtualListTest, AddsGrowByDoublingRangesAndAResetStartsThemOver)
{
    Ref<skrimUIDemoVirtualList> list = NewList();
    EXPECT_EQ(list->entries->get_Count(), 100);
    EXPECT_EQ(list->maxShown, 5);
    EXPECT_EQ(Label(), "Entries: 100");
    struct Add
    {
        int least, most;
    };
    for (Add add : {Add{10, 99}, Add{20, 199}, Add{40, 399}})
    {
        int before = list->entries->get_Count();
        list->AddMoreEntries();
        int added = list->entries->get_Count() - before;
        EXPECT_GE(added, add.least);
        EXPECT_LE(added, add.most);
        EXPECT_EQ(Label(), "Entries: " + std::to_string(list->entries->get_Count()));
    }
    list->ResetEntries();
    EXPECT_EQ(list->entries->get_Count(), 3);
    int added = -list->entries->get_Count();
    list->AddMoreEntries();
    added += list->entries->get_Count();
    EXPECT_GE(added, 10);
    EXPECT_LE(added, 99);
}

TEST_F(UIDemoVirtualListTest, AShortListShowsEveryEntryFromTheFirstAndKeepsTheRestOfThePoolHidden)
{
    Ref<skrimUIDemoVirtualList> list = NewList();
    area->set_Value(0.5f);
    list->ResetEntries();
    EXPECT_EQ(area->get_Value(), 0.0f);
    EXPECT_EQ(list->firstShown, 0);
    ASSERT_EQ(list->shownItems->get_Count(), 3);
    EXPECT_EQ(list->spareItems->get_Count(), 2);
    for (int i = 0; i < 3; ++i)
    {
        Ref<Transform> item = list->shownItems->get_Item(i);
        EXPECT_TRUE(item->get_gameObject()->get_activeSelf());
        EXPECT_NEAR(item->get_localPosition().x, i * kItemWidth, 1e-5f);
        EXPECT_EQ(Text(item.Get(), "Name").rfind(std::to_string(i) + ". ", 0), 0u);
    }
    for (Ref<Transform> spare : *list->spareItems)
        EXPECT_FALSE(spare->get_gameObject()->get_activeSelf());
    // A scroll of the short list reaches before its first entry; the list still starts at entry 0.
    area->set_Value(0.75f);
    list->UpdateVisibleItems();
    EXPECT_EQ(list->firstShown, 0);
    EXPECT_EQ(list->shownItems->get_Count(), 3);
}

TEST_F(UIDemoVirtualListTest, ScrollingOneItemRecyclesTheOldFirstItemAndThePoolNeverGrows)
{
    Ref<skrimUIDemoVirtualList> list = NewList();
    ASSERT_EQ(list->shownItems->get_Count(), 5);
    EXPECT_EQ(list->spareItems->get_Count(), 0);
    Ref<Transform> oldFirst = list->shownItems->get_Item(0);
    // 100 entries of 0.5 over a view of 2: one item forward is 0.5 / 48 of the range.
    area->set_Value(kItemWidth / (100 * kItemWidth - 2));
    EXPECT_EQ(list->firstShown, 1);
    EXPECT_EQ(list->shownItems->get_Count(), 5);
    EXPECT_EQ(list->shownItems->get_Count() + list->spareItems->get_Count(), 5);
    // The whole pool is on screen, so the old first item, retired, is the first spare and comes back last.
    Ref<Transform> back = list->shownItems->get_Item(4);
    EXPECT_EQ(back.Get(), oldFirst.Get());
    EXPECT_TRUE(back->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(back->get_localPosition().x, 5 * kItemWidth, 1e-5f);
    EXPECT_EQ(Text(back.Get(), "Name").rfind("5. ", 0), 0u);
    for (float value : {0.3f, 0.9f, 1.0f, 0.0f, 0.55f})
    {
        area->set_Value(value);
        EXPECT_EQ(list->shownItems->get_Count() + list->spareItems->get_Count(), 5) << value;
    }
}

TEST_F(UIDemoVirtualListTest, AnEntryNameCarriesItsIndexHoweverTheListIsShrunkAndRegrown)
{
    Ref<skrimUIDemoVirtualList> list = NewList();
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(list->entries->get_Item(57)->name->ToUtf8().rfind("57. ", 0), 0u);
        list->ResetEntries();
        list->SetItemCount(60);
    }
}

TEST_F(UIDemoVirtualListTest, APrototypeWithoutWidthMakesNoPoolAndShowsNothing)
{
    Ref<skrimUIDemoVirtualList> list = NewList(0.0f);
    EXPECT_EQ(log.Count("skrimUIDemoVirtualList: the item prototype has no width (0.000000); no items are shown"), 1u);
    EXPECT_EQ(list->spareItems->get_Count(), 0);
    EXPECT_EQ(list->shownItems->get_Count(), 0);
    EXPECT_EQ(list->entries->get_Count(), 100);
    list->AddMoreEntries();
    EXPECT_EQ(list->shownItems->get_Count(), 0);
}

// A positive but tiny width would fit thousands (or millions) in the view: the pool stops at its bound, with a
// warning.
TEST_F(UIDemoVirtualListTest, ATinyItemWidthMakesNoMoreClonesThanThePoolsBound)
{
    for (float width : {0.001f, 0.009f})
    {
        SCOPED_TRACE(width);
        Ref<skrimUIDemoVirtualList> list = NewList(width);
        EXPECT_EQ(list->maxShown, skrimUIDemoVirtualList::kMaxShownItems);
        EXPECT_EQ(list->shownItems->get_Count() + list->spareItems->get_Count(), skrimUIDemoVirtualList::kMaxShownItems);
        EXPECT_EQ(list->shownItems->get_Count(), 100) << "all 100 entries fit the view: every one is shown";
        EXPECT_EQ(log.Count("skrimUIDemoVirtualList: the item prototype is too narrow (" + std::to_string(width) +
                            ") for its view; at most 200 items are made"),
                  1u);
    }
    // Narrow but within the bound: one more than the view holds, no further warning.
    Ref<skrimUIDemoVirtualList> list = NewList(1.0f / 32.0f);
    EXPECT_EQ(list->maxShown, 65);
    EXPECT_EQ(log.Count("too narrow"), 2u);
}

TEST_F(UIDemoVirtualListTest, TheListStopsAtItsCapWithOneWarningHoweverOftenMoreArePressed)
{
    Ref<skrimUIDemoVirtualList> list = NewList();
    for (int press = 0; press < 40; ++press)
        list->AddMoreEntries();
    EXPECT_LE(list->entries->get_Count(), skrimUIDemoVirtualList::kMaxEntries);
    EXPECT_EQ(log.Count("skrimUIDemoVirtualList: the list keeps at most 100000 entries"), 1u);
    EXPECT_EQ(list->shownItems->get_Count() + list->spareItems->get_Count(), 5);
}
} // namespace uidemoliststest
