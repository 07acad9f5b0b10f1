#include "Toolkits/Skrimkit/Demos/skrimUIDemoVirtualList.h"

#include <cmath>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Random.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListItems.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListTexts.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Random;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::Collections::Generic::List;
using ScrollHandler = managed::Delegate<void(skrimUIScrollableArea*)>;

ORVEL_DEFINE_CLASS(skrimUIDemoListEntry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoListEntry") {}
ORVEL_DEFINE_CLASS(skrimUIDemoVirtualList, skrimUIDemoBase, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoVirtualList") {}

namespace
{
constexpr int32_t kStartEntries = 100;
constexpr int32_t kFirstAddAmount = 100;
constexpr int32_t kResetEntries = 3;

std::string EntryName(int32_t index, const char* first, const char* second)
{
    // The entry name format, "{0}. {1} {2}", written out.
    return std::to_string(index) + ". " + first + " " + second;
}
} // namespace

void skrimUIDemoListEntry::Ctor()
{
    name = System::String::New("");
    firstNumber = 10;
    secondNumber = 200;
    colour = OrvelEngine::Color(1, 1, 1, 1);
}

void skrimUIDemoVirtualList::Ctor()
{
    skrimUIDemoBase::Ctor();
    entries = managed::New<List<skrimUIDemoListEntry>>();
    shownItems = managed::New<List<Transform>>();
    spareItems = managed::New<List<Transform>>();
    firstShown = -1;
    addAmount = kFirstAddAmount;
}

void skrimUIDemoVirtualList::OnEnable()
{
    managed::NullCheck(scrollArea.Get())->OnScroll += ScrollHandler::Create<&skrimUIDemoVirtualList::OnScrolled>(this);
}

void skrimUIDemoVirtualList::OnDisable()
{
    if (scrollArea != nullptr)
        scrollArea->OnScroll -= ScrollHandler::Create<&skrimUIDemoVirtualList::OnScrolled>(this);
}

void skrimUIDemoVirtualList::OnScrolled(skrimUIScrollableArea*) { UpdateVisibleItems(); }

void skrimUIDemoVirtualList::Start()
{
    Ref<Transform> prototype = itemPrototype->get_transform();
    prototype->set_parent(nullptr);
    HideObject(prototype.Get());
    itemStride = listdemo::Width(itemPrototype.Get());
    // A prototype without a usable width would size the pool from an infinite count.
    if (!(itemStride > 0.0f) || !std::isfinite(itemStride))
    {
        Ref<System::String> message = System::String::New(
            "skrimUIDemoVirtualList: the item prototype has no width (" + std::to_string(itemStride) + "); no items are shown");
        OrvelEngine::Debug::LogError(message.Get());
        maxShown = 0;
    }
    else
    {
        // A tiny width would put more items in view than anyone can read: the pool stops at kMaxShownItems.
        const float inView = scrollArea->get_VisibleAreaLength() / itemStride;
        int32_t c = inView < float(kMaxShownItems) ? Mathf::CeilToInt(inView) : kMaxShownItems;
        if (c >= kMaxShownItems)
        {
            Ref<System::String> message = System::String::New(
                "skrimUIDemoVirtualList: the item prototype is too narrow (" + std::to_string(itemStride) +
                ") for its view; at most " + std::to_string(kMaxShownItems) + " items are made");
            OrvelEngine::Debug::LogWarning(message.Get());
            c = kMaxShownItems - 1;
        }
        maxShown = c + 1;
        if (c >= 0)
        {
            Ref<Transform> content = managed::NullCheck(scrollArea->contentContainer.Get())->get_transform();
            for (int32_t i = 0; i < maxShown; ++i)
            {
                Ref<skrimUILayout> item = listdemo::Clone(itemPrototype.Get(), content.Get(), Vector3(i * itemStride, 0, 0));
                Ref<Transform> place = item->get_transform();
                HideObject(place.Get());
                spareItems->Add(place);
            }
        }
    }
    SetItemCount(kStartEntries);
}

Ref<skrimUIDemoListEntry> skrimUIDemoVirtualList::NewEntry(int32_t index)
{
    Ref<skrimUIDemoListEntry> entry = managed::New<skrimUIDemoListEntry>();
    const char* first = listdemo::kFirstWords[Random::Range(0, 10)];
    const char* second = listdemo::kSecondWords[Random::Range(0, 28)];
    entry->name = System::String::New(EntryName(index, first, second));
    entry->colour = listdemo::RandomLightColour();
    entry->secondNumber = Random::Range(10, 1000);
    entry->firstNumber = entry->secondNumber * Random::Range(0, 30) / 60;
    return entry;
}

void skrimUIDemoVirtualList::SetItemCount(int32_t count)
{
    if (count > kMaxEntries)
    {
        if (!capWarned)
        {
            Ref<System::String> message = System::String::New("skrimUIDemoVirtualList: the list keeps at most " +
                                                               std::to_string(kMaxEntries) + " entries");
            OrvelEngine::Debug::LogWarning(message.Get());
            capWarned = true;
        }
        count = kMaxEntries;
    }
    if (count < 0)
        count = 0;
    int32_t have = entries->get_Count();
    if (count < have)
        entries->RemoveRange(count, have - count);
    else
        for (int32_t i = have; i < count; ++i)
            entries->Add(NewEntry(i));
    UpdateVisibleItems();
    Ref<System::String> label = System::String::New(listdemo::kCountPrefix + std::to_string(count));
    managed::NullCheck(countLabel.Get())->set_text(label.Get());
}

void skrimUIDemoVirtualList::ShowEntry(Transform* item, int32_t index)
{
    Ref<skrimUIDemoListEntry> entry = entries->get_Item(index);
    listdemo::SetChildText(item, listdemo::kNameChild, entry->name->ToUtf8());
    listdemo::SetChildText(item, listdemo::kEntryNumberChildA, listdemo::kEntryNumberPrefixA + std::to_string(entry->firstNumber));
    listdemo::SetChildText(item, listdemo::kEntryNumberChildB, listdemo::kEntryNumberPrefixB + std::to_string(entry->secondNumber));
    listdemo::SetSwatch(item, entry->colour);
    item->set_localPosition(Vector3(index * itemStride, 0, 0));
}

Ref<Transform> skrimUIDemoVirtualList::TakeSpare()
{
    if (spareItems->get_Count() == 0)
        return nullptr;
    Ref<Transform> item = spareItems->get_Item(0);
    spareItems->RemoveAt(0);
    return item;
}

void skrimUIDemoVirtualList::Retire(Transform* item)
{
    HideObject(item);
    spareItems->Add(Ref<Transform>(item));
}

void skrimUIDemoVirtualList::UpdateVisibleItems()
{
    // Without a pool there is nothing to place (and no stride to place by).
    if (maxShown <= 0 || spareItems->get_Count() + shownItems->get_Count() == 0)
        return;
    Ref<skrimUIDemoVirtualList> keep(this);
    Ref<skrimUIScrollableArea> area = scrollArea;
    int32_t count = entries->get_Count();
    float listLength = count * itemStride;
    float offset = area->get_Value() * (area->get_ContentLength() - area->get_VisibleAreaLength());
    // A list shorter than the view has a negative scroll range; its first entry is still the first shown.
    int32_t f = Mathf::Max(Mathf::FloorToInt(offset / itemStride), 0);
    if (!Mathf::Approximately(area->get_ContentLength(), listLength))
    {
        if (listLength < area->get_VisibleAreaLength())
        {
            area->set_Value(0.0f);
            for (Ref<Transform> item : *shownItems)
                Retire(item.Get());
            shownItems->Clear();
            firstShown = -1;
            f = 0;
        }
        area->set_ContentLength(listLength);
        if (area->get_ContentLength() > 0.0f)
            area->set_Value(offset / (area->get_ContentLength() - area->get_VisibleAreaLength()));
    }
    int32_t h = Mathf::Min(f + maxShown, count);
    while (firstShown >= 0 && firstShown < f)
    {
        Retire(shownItems->get_Item(0).Get());
        shownItems->RemoveAt(0);
        firstShown = shownItems->get_Count() == 0 ? -1 : firstShown + 1;
    }
    while (firstShown >= 0)
    {
        int32_t shown = shownItems->get_Count();
        if (h < firstShown + shown)
        {
            Retire(shownItems->get_Item(shown - 1).Get());
            shownItems->RemoveAt(shown - 1);
            if (shownItems->get_Count() == 0)
                firstShown = -1;
            continue;
        }
        while (f < firstShown)
        {
            Ref<Transform> item = TakeSpare();
            if (item == nullptr)
                return;
            shownItems->Insert(0, item);
            firstShown = firstShown - 1;
            ShowEntry(item.Get(), firstShown);
            ShowObject(item.Get());
        }
        while (firstShown + shownItems->get_Count() < h)
        {
            Ref<Transform> item = TakeSpare();
            if (item == nullptr)
                return;
            ShowEntry(item.Get(), firstShown + shownItems->get_Count());
            shownItems->Add(item);
            ShowObject(item.Get());
        }
        return;
    }
    firstShown = f;
    for (int32_t i = f; i < h; ++i)
    {
        Ref<Transform> item = TakeSpare();
        if (item == nullptr)
            return;
        shownItems->Add(item);
        ShowEntry(item.Get(), i);
        ShowObject(item.Get());
    }
}

void skrimUIDemoVirtualList::AddMoreEntries()
{
    SetItemCount(entries->get_Count() + Random::Range(addAmount / 10, addAmount));
    addAmount = addAmount * 2;  // wraps, as the runtime's arithmetic does; the entry cap keeps the list bounded
}

void skrimUIDemoVirtualList::ResetEntries()
{
    addAmount = kFirstAddAmount;
    SetItemCount(kResetEntries);
}
} // namespace Skrimkit
