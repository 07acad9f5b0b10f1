#include "ScriptAPI/IMGUI/GUILayoutUtility.h"

#include <algorithm>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Reflection.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/ScrollGroupCell.h"
#include "ScriptAPI/Screen.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
EventType LayoutEventType()
{
    return GUILayoutUtility::CurrentEventType();
}

float ClampLayoutSize(float value, float low, float high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}
} // namespace

ORVEL_DEFINE_CLASS(LayoutCacheSet, System::Object, "OrvelEngine.dll", "OrvelEngine", "LayoutCacheSet") {}

void LayoutCacheSet::Ctor()
{
    openGroup = managed::New<LayoutGroupCell>();
    groupStack = managed::New<GroupStack>();
    floatingGroups = managed::New<LayoutGroupCell>();
    groupStack->Push(openGroup);
}

void LayoutCacheSet::CopyFrom(LayoutCacheSet* other)
{
    openGroup = other->openGroup;
    groupStack = other->groupStack;
    floatingGroups = other->floatingGroups;
}

ORVEL_DEFINE_CLASS(GUILayoutUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUILayoutUtility") {}

EventType GUILayoutUtility::CurrentEventType()
{
    Ref<Event> current = Event::CurrentEvent();
    return managed::NullCheck(current.Get())->get_type();
}

void GUILayoutUtility::InitializeStatics()
{
    if (activeCache != nullptr)
        return;
    cachesById = managed::New<CacheMap>();
    windowCachesById = managed::New<CacheMap>();
    placeholderRect = Rect(0, 0, 1, 1);
    activeCache = managed::New<LayoutCacheSet>();
}

Ref<LayoutCacheSet> GUILayoutUtility::SelectCache(int32_t id, bool window)
{
    InitializeStatics();
    Ref<CacheMap> map = window ? windowCachesById : cachesById;
    Ref<LayoutCacheSet> set;
    if (!map->TryGetValue(id, set))
    {
        set = managed::New<LayoutCacheSet>();
        map->set_Item(id, set);
    }
    activeCache->CopyFrom(set);
    return set;
}

namespace
{
// The layout event gives the set a fresh tree: one new top group, the stack holding only it, new floating groups.
void RestartTree(LayoutCacheSet* set, LayoutCacheSet* active, LayoutGroupCell* top)
{
    set->openGroup = top;
    set->groupStack->Clear();
    set->groupStack->Push(top);
    set->floatingGroups = managed::New<LayoutGroupCell>();
    active->CopyFrom(set);
}
} // namespace

void GUILayoutUtility::BeginPass(int32_t instanceID)
{
    Ref<LayoutCacheSet> set = SelectCache(instanceID, false);
    if (LayoutEventType() == EventType::Layout)
    {
        Ref<LayoutGroupCell> top = managed::New<LayoutGroupCell>();
        RestartTree(set, activeCache, top);
    }
    else
    {
        activeCache->CopyFrom(set);
    }
}

void GUILayoutUtility::BeginWindowPass(int32_t windowID, GUIStyle* style, LayoutOptions* options)
{
    Ref<LayoutCacheSet> set = SelectCache(windowID, true);
    if (LayoutEventType() == EventType::Layout)
    {
        Ref<LayoutGroupCell> top = managed::New<LayoutGroupCell>();
        top->set_style(style);
        top->windowId = windowID;
        if (options != nullptr)
            top->AdoptOptions(options);
        RestartTree(set, activeCache, top);
    }
    else
    {
        activeCache->CopyFrom(set);
    }
}

void GUILayoutUtility::LayoutPass()
{
    InitializeStatics();
    Ref<LayoutGroupCell> top = activeCache->openGroup;
    if (top->windowId == -1)
    {
        top->MeasureWidth();
        top->PlaceX(0.0f, std::min(float(Screen::get_width()), top->widthMax));
        top->MeasureHeight();
        top->PlaceY(0.0f, std::min(float(Screen::get_height()), top->heightMax));
    }
    else
    {
        LayoutOne(top);
    }
    Ref<LayoutGroupCell> floating = activeCache->floatingGroups;
    LayoutFloating(floating);
}

void GUILayoutUtility::LayoutToScreen()
{
    InitializeStatics();
    Ref<LayoutGroupCell> top = activeCache->openGroup;
    top->MeasureWidth();
    top->PlaceX(0.0f, float(Screen::get_width()));
    top->MeasureHeight();
    top->PlaceY(0.0f, float(Screen::get_height()));
    Ref<LayoutGroupCell> floating = activeCache->floatingGroups;
    LayoutFloating(floating);
}

void GUILayoutUtility::LayoutFloating(LayoutGroupCell* container)
{
    Ref<LayoutGroupCell> keep(container);
    for (Ref<LayoutCell> child : *managed::NullCheck(container)->cells)
        LayoutOne(managed::Cast<LayoutGroupCell>(child));
    container->Rewind();
}

void GUILayoutUtility::LayoutOne(LayoutGroupCell* group)
{
    Ref<LayoutGroupCell> g(managed::NullCheck(group));
    if (!g->isWindow)
    {
        const float oldMinW = g->widthMin, oldMaxW = g->widthMax;
        g->MeasureWidth();
        g->PlaceX(g->area.x, ClampLayoutSize(g->widthMax, oldMinW, oldMaxW));
        const float oldMinH = g->heightMin, oldMaxH = g->heightMax;
        g->MeasureHeight();
        g->PlaceY(g->area.y, ClampLayoutSize(g->heightMax, oldMinH, oldMaxH));
        return;
    }
    g->MeasureWidth();
    const Rect window = Internal_GetWindowRect(g->windowId);
    g->PlaceX(window.x, ClampLayoutSize(window.width, g->widthMin, g->widthMax));
    g->MeasureHeight();
    g->PlaceY(window.y, ClampLayoutSize(window.height, g->heightMin, g->heightMax));
    Internal_MoveWindow(g->windowId, g->area);
}

Ref<LayoutGroupCell> GUILayoutUtility::MakeGroup(System::Type* groupType)
{
    System::Type* groupBase = managed::TypeOfClass<LayoutGroupCell>();
    if (groupType == nullptr || !groupBase->IsAssignableFrom(groupType))
        managed::RaiseArgument("A layout group must be made of a type derived from LayoutGroupCell.");
    Ref<System::Object> made = managed::CreateInstance(groupType);
    return Ref<LayoutGroupCell>(managed::Cast<LayoutGroupCell>(made));
}

Ref<LayoutGroupCell> GUILayoutUtility::TakeGroup(LayoutGroupCell* holder, GUIStyle* style, LayoutOptions* options,
                                                 System::Type* groupType)
{
    const EventType type = LayoutEventType();
    if (type == EventType::Layout || type == EventType::Used)
    {
        Ref<LayoutGroupCell> group = MakeGroup(groupType);
        group->set_style(style);
        if (options != nullptr)
            group->AdoptOptions(options);
        holder->Append(group);
        return group;
    }
    Ref<LayoutCell> next = holder->Next();
    Ref<LayoutGroupCell> group(managed::As<LayoutGroupCell>(next.Get()));
    if (group == nullptr)
        managed::RaiseWithMessage(managed::ClassOf<System::ArgumentException>(),
                                  "The layout cell here is not a group: the GUI calls differ from the layout "
                                  "event's (event type %d).",
                                  int32_t(type));
    group->Rewind();
    return group;
}

Ref<LayoutGroupCell> GUILayoutUtility::OpenGroup(GUIStyle* style, LayoutOptions* options, System::Type* groupType)
{
    InitializeStatics();
    Ref<LayoutGroupCell> holder = activeCache->openGroup;
    Ref<LayoutGroupCell> group = TakeGroup(holder, style, options, groupType);
    activeCache->groupStack->Push(group);
    activeCache->openGroup = group;
    return group;
}

void GUILayoutUtility::CloseGroup()
{
    InitializeStatics();
    activeCache->groupStack->Pop();
    activeCache->openGroup = activeCache->groupStack->Peek();
}

Ref<LayoutGroupCell> GUILayoutUtility::OpenFloatingGroup(GUIStyle* style, System::Type* groupType)
{
    InitializeStatics();
    Ref<LayoutGroupCell> holder = activeCache->floatingGroups;
    Ref<LayoutGroupCell> group = TakeGroup(holder, style, nullptr, groupType);
    activeCache->groupStack->Push(group);
    activeCache->openGroup = group;
    return group;
}

Rect GUILayoutUtility::ReserveRect(GUIContent* content, GUIStyle* style, LayoutOptions* options)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const EventType type = LayoutEventType();
    if (type == EventType::Layout)
    {
        Ref<LayoutCell> cell;
        if (managed::NullCheck(style)->HeightDependsOnWidth())
        {
            cell = managed::New<WrappedTextCell>(style, content, options);
        }
        else
        {
            const Vector2 size = style->CalcSize(content);
            cell = managed::New<LayoutCell>(size.x, size.x, size.y, size.y, style, options);
        }
        activeCache->openGroup->Append(cell);
        return placeholderRect;
    }
    return RecordedRect(type);
}

Rect GUILayoutUtility::ReserveRect(float width, float height, GUIStyle* style, LayoutOptions* options)
{
    InitializeStatics();
    const EventType type = LayoutEventType();
    if (type != EventType::Layout)
        return RecordedRect(type);
    Ref<LayoutCell> cell = managed::New<LayoutCell>(width, width, height, height, style, options);
    activeCache->openGroup->Append(cell);
    return placeholderRect;
}

// After the layout event: the placeholder on the used event, else the next cell's rectangle.
Rect GUILayoutUtility::RecordedRect(EventType type)
{
    if (type == EventType::Used)
        return placeholderRect;
    Ref<LayoutCell> next = activeCache->openGroup->Next();
    return next->area;
}

Ref<GUIStyle> GUILayoutUtility::get_gapStyle()
{
    if (s_GapStyle == nullptr)
        s_GapStyle = managed::New<GUIStyle>();
    s_GapStyle->set_stretchWidth(false);
    return s_GapStyle;
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    Rect result;
    ORVEL_ICALL(void (*)(int32_t, Rect*), "OrvelEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)")(windowID,
                                                                                                             &result);
    return result;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    ORVEL_ICALL(void (*)(int32_t, Rect*),
                "OrvelEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvelEngine.Rect&)")(
        windowID, &rect);
}
} // namespace OrvelEngine
