// Depth bookkeeping of widgets and panels: hit depths, the next free depth, shifting a subtree to the front or
// back and renumbering every depth without gaps.
#include <algorithm>
#include <limits>
#include <vector>

#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;

namespace
{
bool PexaDepthLive(Object* object)
{
    return Object::op_Implicit(object);
}

template <typename T>
Ref<managed::Array<T>> PexaDepthBelow(GameObject* go, bool includeInactive)
{
    Ref<Transform> t = go->get_transform();
    return t->GetComponentsInChildren<T>(includeInactive);
}

// Every active T of the scene.
template <typename T>
std::vector<Ref<T>> PexaDepthAllActive()
{
    std::vector<Ref<T>> found;
    Ref<managed::Array<Object>> objects = Object::FindObjectsOfType(managed::TypeOfClass<T>());
    for (int32_t i = 0; i < objects->get_Length(); ++i)
    {
        Ref<Object> object = (*objects)[i];
        if (T* item = managed::As<T>(object.Get()))
            found.emplace_back(item);
    }
    return found;
}

// Sorted by the comparison, equal old depths keep one new depth and the new ones run 0, 1, 2 without gaps.
template <typename T, typename Compare>
void PexaDepthRenumber(std::vector<Ref<T>> items, Compare compare)
{
    if (items.empty())
        return;
    std::stable_sort(items.begin(), items.end(),
                     [&](const Ref<T>& a, const Ref<T>& b) { return compare(a.Get(), b.Get()) < 0; });
    int32_t next = 0;
    int32_t current = items.front()->get_depth();
    for (const Ref<T>& item : items)
    {
        if (item->get_depth() != current)
        {
            current = item->get_depth();
            ++next;
        }
        item->set_depth(next);
    }
}
} // namespace

int32_t PexaTools::HitDepthOf(GameObject* go)
{
    if (!PexaDepthLive(go))
        return 0;
    Ref<PexaWidget> own = go->GetComponent<PexaWidget>();
    if (PexaDepthLive(own.Get()))
        return own->get_hitDepth();
    Ref<managed::Array<PexaWidget>> widgets = PexaDepthBelow<PexaWidget>(go, false);
    if (widgets->get_Length() == 0)
        return 0;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (int32_t i = 0; i < widgets->get_Length(); ++i)
    {
        Ref<PexaWidget> widget = (*widgets)[i];
        if (widget->get_enabled())
            lowest = std::min(lowest, widget->get_hitDepth());
    }
    return lowest;
}

int32_t PexaTools::NextFreeDepth(GameObject* go, bool ignoreChildrenWithColliders)
{
    if (!PexaDepthLive(go))
        return 0;
    Ref<managed::Array<PexaWidget>> widgets = PexaDepthBelow<PexaWidget>(go, false);
    bool any = false;
    int32_t deepest = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < widgets->get_Length(); ++i)
    {
        Ref<PexaWidget> widget = (*widgets)[i];
        if (ignoreChildrenWithColliders)
        {
            Ref<GameObject> owner = widget->get_gameObject();
            Ref<Collider> collider = owner->GetComponent<Collider>();
            if (owner.Get() != go && PexaDepthLive(collider.Get()))
                continue;
        }
        any = true;
        deepest = std::max(deepest, widget->get_depth());
    }
    return any ? deepest + 1 : 0;
}

int32_t PexaTools::ShiftDepths(GameObject* go, int32_t adjustment)
{
    if (!PexaDepthLive(go))
        return 0;
    Ref<PexaPanel> panel = go->GetComponent<PexaPanel>();
    if (PexaDepthLive(panel.Get()))
    {
        Ref<managed::Array<PexaPanel>> panels = PexaDepthBelow<PexaPanel>(go, true);
        for (int32_t i = 0; i < panels->get_Length(); ++i)
        {
            Ref<PexaPanel> p = (*panels)[i];
            p->set_depth(p->get_depth() + adjustment);
        }
        return 1;
    }
    Ref<managed::Array<PexaWidget>> widgets = PexaDepthBelow<PexaWidget>(go, true);
    for (int32_t i = 0; i < widgets->get_Length(); ++i)
    {
        Ref<PexaWidget> w = (*widgets)[i];
        w->set_depth(w->get_depth() + adjustment);
    }
    return 2;
}

namespace
{
void PexaDepthMoveAndRenumber(GameObject* go, int32_t adjustment)
{
    const int32_t moved = PexaTools::ShiftDepths(go, adjustment);
    if (moved == 1)
        PexaTools::RenumberPanelDepths();
    else if (moved == 2)
        PexaTools::RenumberWidgetDepths();
}
} // namespace

void PexaTools::RaiseToFront(GameObject* go)
{
    PexaDepthMoveAndRenumber(go, 1000);
}

void PexaTools::LowerToBack(GameObject* go)
{
    PexaDepthMoveAndRenumber(go, -1000);
}

void PexaTools::RenumberDepths()
{
    RenumberWidgetDepths();
    RenumberPanelDepths();
}

void PexaTools::RenumberWidgetDepths()
{
    PexaDepthRenumber(PexaDepthAllActive<PexaWidget>(), &PexaWidget::CompareForDrawOrder);
}

void PexaTools::RenumberPanelDepths()
{
    PexaDepthRenumber(PexaDepthAllActive<PexaPanel>(), &PexaPanel::ComparePanels);
}
