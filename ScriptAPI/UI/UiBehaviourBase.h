#pragma once
// OrvelEngine.UI.UiBehaviourBase: the base of every canvas UI component. The engine and canvas messages are
// virtual and empty here; derived components override the ones they need and call the base first (enable-like
// hooks) or last (disable-like hooks).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine::UI
{
class UiBehaviourBase : public MonoBehaviour
{
    ORVEL_CLASS(UiBehaviourBase)
public:
    void Ctor() {}
    ORVEL_DECLARE_VIRTUAL(Awake, void());
    ORVEL_DECLARE_VIRTUAL(OnEnable, void());
    ORVEL_DECLARE_VIRTUAL(Start, void());
    ORVEL_DECLARE_VIRTUAL(OnDisable, void());
    ORVEL_DECLARE_VIRTUAL(OnDestroy, void());
    // Enabled, active and enabled as the engine says, and active in the hierarchy (tested in that order).
    ORVEL_DECLARE_VIRTUAL(IsActive, bool());
    ORVEL_DECLARE_VIRTUAL(OnRectTransformDimensionsChange, void());
    ORVEL_DECLARE_VIRTUAL(OnBeforeTransformParentChanged, void());
    ORVEL_DECLARE_VIRTUAL(OnTransformParentChanged, void());
    ORVEL_DECLARE_VIRTUAL(OnDidApplyAnimationProperties, void());
    ORVEL_DECLARE_VIRTUAL(OnCanvasGroupChanged, void());
    ORVEL_DECLARE_VIRTUAL(OnCanvasHierarchyChanged, void());
    // True once the native component is gone (the engine's null test), though this object is still held.
    ORVEL_DECLARE_METHOD(IsDestroyed, bool());
};
} // namespace OrvelEngine::UI
