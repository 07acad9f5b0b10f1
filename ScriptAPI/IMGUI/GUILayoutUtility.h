#pragma once
// OrvelEngine.GUILayoutUtility: the automatic-layout cell trees kept between the events of a frame, one per
// behaviour (by instance ID) and one per window (by window ID). The layout event records cells into the open
// group of the active cache, the layout pass measures and places the tree, and the later events of the frame
// take the cells back in the same order. Caches are never removed.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/IMGUI/EventEnums.h"
#include "ScriptAPI/IMGUI/LayoutGroupCell.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvelEngine
{
class GUIContent;
class GUIStyle;

// The groups one behaviour or window works on: where new cells go, the open groups, and the free-standing ones.
class LayoutCacheSet : public System::Object
{
    ORVEL_CLASS(LayoutCacheSet)
public:
    using GroupStack = System::Collections::Generic::Stack<LayoutGroupCell>;

    ORVEL_DECLARE_FIELD(openGroup, managed::Ref<LayoutGroupCell>);
    ORVEL_DECLARE_FIELD(groupStack, managed::Ref<GroupStack>);
    ORVEL_DECLARE_FIELD(floatingGroups, managed::Ref<LayoutGroupCell>);

    void Ctor();
    void CopyFrom(LayoutCacheSet* other);
};

class GUILayoutUtility : public System::Object
{
    ORVEL_CLASS(GUILayoutUtility)
public:
    using CacheMap = System::Collections::Generic::Dictionary<int32_t, LayoutCacheSet>;

    ORVEL_DECLARE_STATIC_FIELD(cachesById, managed::Ref<CacheMap>);
    ORVEL_DECLARE_STATIC_FIELD(windowCachesById, managed::Ref<CacheMap>);
    ORVEL_DECLARE_STATIC_FIELD(activeCache, managed::Ref<LayoutCacheSet>);
    ORVEL_DECLARE_STATIC_FIELD(placeholderRect, Rect);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_GapStyle, (.Private()), managed::Ref<GUIStyle>);

    static void InitializeStatics();
    // The current event's type; NullReferenceException without one.
    static EventType CurrentEventType();

    static managed::Ref<LayoutCacheSet> SelectCache(int32_t id, bool window);
    ORVEL_EXPOSE(SelectCache);
    static void BeginPass(int32_t instanceID);
    ORVEL_EXPOSE(BeginPass);
    static void BeginWindowPass(int32_t windowID, GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE(BeginWindowPass);
    static void LayoutPass();
    ORVEL_EXPOSE(LayoutPass);
    static void LayoutToScreen();
    ORVEL_EXPOSE(LayoutToScreen);
    static void LayoutFloating(LayoutGroupCell* container);
    ORVEL_EXPOSE(LayoutFloating);
    static void LayoutOne(LayoutGroupCell* group);
    ORVEL_EXPOSE(LayoutOne);
    // ArgumentException for a type that is not a group type.
    static managed::Ref<LayoutGroupCell> MakeGroup(System::Type* groupType);
    ORVEL_EXPOSE(MakeGroup);
    static managed::Ref<LayoutGroupCell> OpenGroup(GUIStyle* style, LayoutOptions* options, System::Type* groupType);
    ORVEL_EXPOSE(OpenGroup);
    static void CloseGroup();
    ORVEL_EXPOSE(CloseGroup);
    static managed::Ref<LayoutGroupCell> OpenFloatingGroup(GUIStyle* style, System::Type* groupType);
    ORVEL_EXPOSE(OpenFloatingGroup);
    static Rect ReserveRect(GUIContent* content, GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(ReserveRect, Rect (*)(GUIContent*, GUIStyle*, LayoutOptions*));
    static Rect ReserveRect(float width, float height, GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(ReserveRect, Rect (*)(float, float, GUIStyle*, LayoutOptions*));
    static managed::Ref<GUIStyle> get_gapStyle();
    ORVEL_EXPOSE(get_gapStyle);
    static Rect Internal_GetWindowRect(int32_t windowID);
    ORVEL_EXPOSE(Internal_GetWindowRect);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);
    ORVEL_EXPOSE(Internal_MoveWindow);

private:
    static Rect RecordedRect(EventType type);
    static managed::Ref<LayoutGroupCell> TakeGroup(LayoutGroupCell* holder, GUIStyle* style, LayoutOptions* options,
                                                   System::Type* groupType);
};
} // namespace OrvelEngine
