#pragma once
// OrvelEngine.UI.UiCanvasUpdateRegistry: canvas elements never rebuild at the moment they change; they queue
// here, and once per frame, when the canvases are about to be batched (the canvas's will-render event), every
// queued element is rebuilt: the layout queue sorted by depth in the hierarchy through three passes, then the
// graphic queue through two. A rebuild that throws is logged and the passes go on.
#include <atomic>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiIndexedSet.h"

namespace OrvelEngine::UI
{
class UiCanvasUpdateRegistry : public System::Object
{
    ORVEL_CLASS(UiCanvasUpdateRegistry)
public:
    using Queue = UiIndexedSet<IUiCanvasElement>;

    ORVEL_DECLARE_FIELD_WITH(inLayoutPass, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(inGraphicPass, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(layoutQueue, (.Private().ReadOnly()), managed::Ref<Queue>);
    ORVEL_DECLARE_FIELD_WITH(graphicQueue, (.Private().ReadOnly()), managed::Ref<Queue>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<UiCanvasUpdateRegistry>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_CompareByAncestorCount, (.Private().ReadOnly()), managed::Ref<Queue::Comparison>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_LayoutPurge, (.Private()), managed::Ref<Queue::Predicate>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_GraphicPurge, (.Private()), managed::Ref<Queue::Predicate>);

    // Makes both queues and attaches RunCanvasUpdate to the will-render event.
    void Ctor();
    // The one registry, made on first use.
    ORVEL_DECLARE_STATIC_METHOD(Instance, managed::Ref<UiCanvasUpdateRegistry>());
    ORVEL_DECLARE_STATIC_METHOD(QueueLayoutRebuild, void(IUiCanvasElement* element));
    // Refused (logged) while the graphic passes run.
    ORVEL_DECLARE_STATIC_METHOD(QueueGraphicRebuild, void(IUiCanvasElement* element));
    // Each side refused (logged) while its own passes run.
    ORVEL_DECLARE_STATIC_METHOD(UnqueueElement, void(IUiCanvasElement* element));
    ORVEL_DECLARE_STATIC_METHOD(IsRunningLayoutPass, bool());
    ORVEL_DECLARE_STATIC_METHOD(IsRunningGraphicPass, bool());
    // The work of one frame.
    ORVEL_DECLARE_METHOD(RunCanvasUpdate, void());

private:
    static bool IsUsable(IUiCanvasElement* element);
    static int32_t CountAncestors(Transform* transform);
    static int32_t CompareByAncestorCount(IUiCanvasElement* a, IUiCanvasElement* b);
    // The element's ancestor count as taken before the sort, or counted now.
    static int32_t ElementAncestors(IUiCanvasElement* element);
    void CountQueuedAncestors();
    static bool IsGoneOrDestroyed(IUiCanvasElement* element);
    static void RunPass(Queue* queue, UiCanvasUpdatePhase phase);
};
} // namespace OrvelEngine::UI
