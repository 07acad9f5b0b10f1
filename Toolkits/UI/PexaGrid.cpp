#include "Toolkits/UI/PexaGrid.h"

#include <cmath>

#include "Platform/Bcl/Text/CultureCompare.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaGrid, PexaWidgetContainer, "Assembly-CSharp.dll", "", "PexaGrid") {}
ORVEL_DEFINE_ENUM(PexaGrid::FillOrder, "Assembly-CSharp.dll", "", "PexaGrid/FillOrder");

namespace
{
// A stored size that is not finite places nothing off to infinity.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void PexaGrid::Ctor()
{
    cellWidth = 200.0f;
    cellHeight = 200.0f;
    skipInactive = true;
}

void PexaGrid::set_arrangeNow(bool value)
{
    if (!value)
        return;
    arrangePending = true;
    set_enabled(true);
}

int32_t PexaGrid::CompareNames(Transform* a, Transform* b)
{
    Ref<System::String> left = managed::NullCheck(a)->get_name();
    Ref<System::String> right = managed::NullCheck(b)->get_name();
    return bcl::CompareCulture(left.Get(), right.Get());
}

void PexaGrid::Initialize_Impl()
{
    initialized = true;
    Ref<Transform> own = get_transform();
    panel = PexaTools::FindInAncestors<PexaPanel>(own.Get());
}

void PexaGrid::Start_Impl()
{
    if (!initialized)
        Initialize();
    const bool springs = springIntoPlace;
    springIntoPlace = false;
    Arrange();
    springIntoPlace = springs;
    set_enabled(false);
}

void PexaGrid::Update_Impl()
{
    if (arrangePending)
        Arrange();
    set_enabled(false);
}

void PexaGrid::SortChildren_Impl(Transforms* list)
{
    list->Sort([](const Ref<Transform>& a, const Ref<Transform>& b) { return CompareNames(a.Get(), b.Get()); });
}

void PexaGrid::Place(Transform* child, int32_t i, int32_t j)
{
    const float width = FiniteOrZero(cellWidth), height = FiniteOrZero(cellHeight);
    const float z = child->get_localPosition().z;
    const Vector3 target = fillOrder == FillOrder::Horizontal
                               ? Vector3(width * static_cast<float>(i), -height * static_cast<float>(j), z)
                               : Vector3(width * static_cast<float>(j), -height * static_cast<float>(i), z);
    if (springIntoPlace && Application::get_isPlaying())
    {
        Ref<GameObject> go = child->get_gameObject();
        Ref<PexaPositionSpring> spring = PexaPositionSpring::Begin(go, target, kSpringStiffness);
        spring->refreshScrollView = true;
        return;
    }
    child->set_localPosition(target);
}

void PexaGrid::Arrange_Impl()
{
    Ref<PexaGrid> keep(this);
    if (Application::get_isPlaying() && !initialized && get_enabled() && get_gameObject()->get_activeInHierarchy())
    {
        arrangePending = true;
        return;
    }
    if (!initialized)
        Initialize();
    arrangePending = false;
    int32_t i = 0, j = 0;
    auto advance = [&]() {
        ++i;
        if (perLine > 0 && i >= perLine)
        {
            i = 0;
            ++j;
        }
    };
    Ref<Transform> own = get_transform();
    if (sortByName)
    {
        Ref<Transforms> children = managed::New<Transforms>();
        for (int32_t k = 0, count = own->get_childCount(); k < count; ++k)
        {
            Ref<Transform> child = own->GetChild(k);
            if (Object::op_Implicit(child.Get()) && (!skipInactive || child->get_gameObject()->get_activeInHierarchy()))
                children->Add(child);
        }
        SortChildren(children.Get());
        for (Ref<Transform> child : *children)
        {
            Place(child.Get(), i, j);
            advance();
        }
    }
    else
    {
        for (int32_t k = 0; k < own->get_childCount(); ++k)
        {
            Ref<Transform> child = own->GetChild(k);
            if (!Object::op_Implicit(child.Get()) || (skipInactive && !child->get_gameObject()->get_activeInHierarchy()))
                continue;
            Place(child.Get(), i, j);
            advance();
        }
    }
    Ref<PexaPanel> shown = panel;
    if (keepInsidePanel && Object::op_Implicit(shown.Get()))
        shown->KeepInside(own.Get(), true);
    if (Ref<ArrangedNotify> notify = arranged; notify != nullptr)
        notify->Invoke();
}
