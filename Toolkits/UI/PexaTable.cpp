#include "Toolkits/UI/PexaTable.h"

#include <vector>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaTableGrowth, "Assembly-CSharp.dll", "", "PexaTableGrowth");
ORVEL_DEFINE_CLASS(PexaTable, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTable") {}

void PexaTable::Ctor()
{
    skipInactive = true;
    arrangedChildren = managed::New<Transforms>();
}

void PexaTable::set_arrangeNow(bool value)
{
    if (!value)
        return;
    arrangePending = true;
    set_enabled(true);
}

int32_t PexaTable::CompareNames(Transform* a, Transform* b)
{
    Ref<System::String> left = a->get_name();
    Ref<System::String> right = b->get_name();
    return System::String::CompareOrdinal(left.Get(), right.Get());
}

void PexaTable::SortChildren_Impl(Transforms* list)
{
    list->Sort([](const Ref<Transform>& a, const Ref<Transform>& b) { return CompareNames(a.Get(), b.Get()); });
}

Ref<PexaTable::Transforms> PexaTable::GetChildren()
{
    Ref<Transforms> list = arrangedChildren;
    if (list->get_Count() > 0)
        return list;
    Ref<Transform> own = get_transform();
    for (int32_t i = 0, count = own->get_childCount(); i < count; ++i)
    {
        Ref<Transform> child = own->GetChild(i);
        if (!Object::op_Implicit(child.Get()))
            continue;
        Ref<GameObject> go = child->get_gameObject();
        if (!Object::op_Implicit(go.Get()) || (skipInactive && !PexaTools::GetActive(go.Get())))
            continue;
        list->Add(child);
    }
    if (sortByName)
        SortChildren(list.Get());
    return list;
}

void PexaTable::LayOut(Transforms* children)
{
    const int32_t n = children->get_Count();
    const int32_t c = columnCount;
    const int32_t columns = c > 0 ? c : n;
    const int32_t rows = c > 0 ? n / c + 1 : 1;
    std::vector<Bounds> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    std::vector<Bounds> columnBoxes(static_cast<size_t>(columns));
    std::vector<Bounds> rowBoxes(static_cast<size_t>(rows));
    const auto cell = [&](int32_t y, int32_t x) -> Bounds& { return cells[static_cast<size_t>(y * columns + x)]; };

    int32_t x = 0;
    int32_t y = 0;
    for (Ref<Transform> child : *children)
    {
        Bounds b = PexaGeom::LocalWidgetBounds(child.Get(), !skipInactive);
        const Vector3 scale = child->get_localScale();
        const Vector3 lo = b.get_min();
        const Vector3 hi = b.get_max();
        b.SetMinMax(Vector3(lo.x * scale.x, lo.y * scale.y, lo.z * scale.z), Vector3(hi.x * scale.x, hi.y * scale.y, hi.z * scale.z));
        cell(y, x) = b;
        columnBoxes[static_cast<size_t>(x)].Encapsulate(b);
        rowBoxes[static_cast<size_t>(y)].Encapsulate(b);
        if (++x >= c && c > 0)
        {
            x = 0;
            ++y;
        }
    }

    x = 0;
    y = 0;
    float left = 0.0f;
    float top = 0.0f;
    for (Ref<Transform> child : *children)
    {
        const Bounds b = cell(y, x);
        const Bounds& column = columnBoxes[static_cast<size_t>(x)];
        const Bounds& row = rowBoxes[static_cast<size_t>(y)];
        Vector3 p = child->get_localPosition();
        const Vector3 ext = b.get_extents();
        const Vector3 centre = b.get_center();
        p.x = left + ext.x - centre.x + (b.get_min().x - column.get_min().x) + cellMargin.x;
        const float rowFit = (b.get_size().y - row.get_size().y) * 0.5f - cellMargin.y;
        if (growth == PexaTableGrowth::Down)
            p.y = -top - ext.y - centre.y + rowFit;
        else
            p.y = top + ext.y - centre.y - rowFit;
        child->set_localPosition(p);
        left += column.get_size().x + 2.0f * cellMargin.x;
        if (++x >= c && c > 0)
        {
            x = 0;
            ++y;
            left = 0.0f;
            top += row.get_size().y + 2.0f * cellMargin.y;
        }
    }
}

void PexaTable::Arrange_Impl()
{
    Ref<PexaTable> keep(this);
    if (!initialized && PexaTools::GetActive(this))
    {
        arrangePending = true;
        return;
    }
    if (!initialized)
        Initialize();
    arrangePending = false;
    arrangedChildren->Clear();
    Ref<Transforms> children = GetChildren();
    if (children->get_Count() > 0)
        LayOut(children.Get());
    Ref<PexaPanel> owner = panel;
    if (keepInsidePanel && Object::op_Implicit(owner.Get()))
    {
        Ref<Transform> own = get_transform();
        owner->KeepInside(own.Get(), true);
        Ref<PexaScrollArea> view = owner->GetComponent<PexaScrollArea>();
        if (Object::op_Implicit(view.Get()))
            view->RefreshBars(true);
    }
    if (Ref<ArrangedNotify> notify = arranged; notify != nullptr)
        notify->Invoke();
}

void PexaTable::Initialize_Impl()
{
    initialized = true;
    Ref<GameObject> go = get_gameObject();
    panel = PexaTools::FindInAncestors<PexaPanel>(go.Get());
}

void PexaTable::Start_Impl()
{
    Initialize();
    Arrange();
    set_enabled(false);
}

void PexaTable::LateUpdate()
{
    if (arrangePending)
        Arrange();
    set_enabled(false);
}
