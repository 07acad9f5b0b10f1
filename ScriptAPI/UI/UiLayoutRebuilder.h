#pragma once
// OrvelEngine.UI.UiLayoutRebuilder: the rebuild of one layout root, a value queued boxed with the canvas update
// registry (equal to another when both name the same root; its hash is the root's, taken once). Marking a rect
// walks up through the enabled layout groups above it to the root; the rebuild runs four passes over the root's
// subtree in the layout phase: horizontal inputs bottom-up, horizontal controllers top-down, then the vertical
// pair, so vertical inputs may depend on the widths just settled.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
struct UiLayoutRebuilder
{
    ORVEL_STRUCT(UiLayoutRebuilder)
    ORVEL_DECLARE_FIELD_WITH(m_LayoutRoot, (.Private()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(m_CachedHash, (.Private()), int32_t);

    // Finds the layout root above the rect and queues its rebuild; nothing for a missing or destroyed rect, or
    // for a lone rect without an enabled layout controller.
    ORVEL_DECLARE_STATIC_METHOD(MarkForRebuild, void(RectTransform* rect));
    // Rebuilds the subtree of the rect at once, outside the registry (the same four passes).
    static void RebuildNow(RectTransform* root);

    void Rebuild(UiCanvasUpdatePhase executing);
    ORVEL_EXPOSE(Rebuild);
    managed::Ref<Transform> get_transform();
    ORVEL_EXPOSE(get_transform);
    bool IsDestroyed();
    ORVEL_EXPOSE(IsDestroyed);
    managed::Ref<RectTransform> get_layoutRoot() const { return m_LayoutRoot; }
    ORVEL_EXPOSE(get_layoutRoot);

    // A new rebuilder for the root (its hash taken now).
    static UiLayoutRebuilder For(RectTransform* root);
    bool SameRoot(const UiLayoutRebuilder& other) const { return m_LayoutRoot.Get() == other.m_LayoutRoot.Get(); }
    managed::Ref<System::String> Describe() const;

    // Whether the transform has an active component implementing a layout group or a controller.
    static bool IsValidLayoutGroup(RectTransform* rect);
    static bool IsValidLayoutController(RectTransform* rect);

private:
    using Pass = void (*)(System::Object* component);
    static void CollectInputs(RectTransform* rect, Pass pass);
    static void ApplyControllers(RectTransform* rect, Pass pass);
    static void OnReapplyDrivenProperties(RectTransform* driven);
    static void SubscribeOnce();
};
} // namespace OrvelEngine::UI
