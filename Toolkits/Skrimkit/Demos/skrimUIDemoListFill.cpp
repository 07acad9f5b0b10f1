#include "Toolkits/Skrimkit/Demos/skrimUIDemoListFill.h"

#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListItems.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListTexts.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseLayoutContainer.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutEntry.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Random;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIDemoListFill, skrimUIDemoBase, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoListFill") {}

namespace
{
constexpr int32_t kStartItems = 10;
constexpr float kAddPauseSeconds = 0.2f;
} // namespace

void skrimUIDemoListFill::Ctor() { skrimUIDemoBase::Ctor(); }

void skrimUIDemoListFill::FillListItem(Transform* item)
{
    std::string name = listdemo::kFirstWords[Random::Range(0, 10)];
    name += listdemo::kNameSeparator;
    name += listdemo::kSecondWords[Random::Range(0, 28)];
    OrvelEngine::Color colour = listdemo::RandomLightColour();
    listdemo::SetChildText(item, listdemo::kNameChild, name);
    listdemo::SetChildText(item, listdemo::kItemNumberChildA,
                           listdemo::kItemNumberPrefixA + std::to_string(Random::Range(100, 512)));
    listdemo::SetChildText(item, listdemo::kItemNumberChildB,
                           listdemo::kItemNumberPrefixB + std::to_string(10 * Random::Range(2, 40)));
    listdemo::SetSwatch(item, colour);
}

void skrimUIDemoListFill::AddHorizontalItem(float x)
{
    Ref<Transform> content = managed::NullCheck(horizontalArea->contentContainer.Get())->get_transform();
    Ref<skrimUILayout> item = listdemo::Clone(itemPrototype.Get(), content.Get(), Vector3(x, 0, 0));
    Ref<Transform> place = item->get_transform();
    ShowObject(place.Get());
    FillListItem(place.Get());
}

void skrimUIDemoListFill::PlaceEndMarker(float x)
{
    Ref<Transform> marker = endMarker->get_transform();
    marker->set_localPosition(Vector3(x, marker->get_localPosition().y, 0));
    horizontalArea->set_ContentLength(x + listdemo::Width(endMarker.Get()));
}

void skrimUIDemoListFill::AddVerticalItem()
{
    Ref<skrimUILayout> item = listdemo::Clone(itemPrototype.Get());
    Ref<skrimUIBaseLayoutContainer> container = managed::NullCheck(verticalArea->get_ContentLayoutContainer().Get());
    int32_t count = container->get_ItemCount();
    Ref<skrimUILayoutEntry> slot = skrimUILayoutEntry::FixedSizeEntry();
    container->InsertLayoutItem(item.Get(), slot.Get(), count - 1);
    Ref<Transform> place = item->get_transform();
    ShowObject(place.Get());
    FillListItem(place.Get());
}

void skrimUIDemoListFill::Start()
{
    Ref<Transform> prototype = itemPrototype->get_transform();
    prototype->set_parent(nullptr);
    HideObject(prototype.Get());
    float w = listdemo::Width(itemPrototype.Get());
    float x = 0.0f;
    for (int32_t i = 0; i < kStartItems; ++i, x += w)
        AddHorizontalItem(x);
    PlaceEndMarker(x);
    for (int32_t i = 0; i < kStartItems; ++i)
        AddVerticalItem();
}

managed::Enumerator skrimUIDemoListFill::AddHorizontalItemsRoutine()
{
    Ref<skrimUIDemoListFill> keep(this);
    float x = endMarker->get_transform()->get_localPosition().x;
    float w = listdemo::Width(itemPrototype.Get());
    int32_t count = Random::Range(1, 5);
    for (int32_t i = 0; i < count; ++i)
    {
        AddHorizontalItem(x);
        x += w;
        PlaceEndMarker(x);
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kAddPauseSeconds);
    }
}

managed::Enumerator skrimUIDemoListFill::AddVerticalItemsRoutine()
{
    Ref<skrimUIDemoListFill> keep(this);
    int32_t count = Random::Range(1, 5);
    for (int32_t i = 0; i < count; ++i)
    {
        AddVerticalItem();
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kAddPauseSeconds);
    }
}
} // namespace Skrimkit
