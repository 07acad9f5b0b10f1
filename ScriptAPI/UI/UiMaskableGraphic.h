#pragma once
// OrvelEngine.UI.UiMaskableGraphic: a graphic that the masks above it clip. Under n enabled masks it draws with
// a shared copy of its material that passes the stencil test only where the value is 2^n - 1 (n capped at 8);
// the depth is recounted lazily, after enabling, a parent change or a mask's notice.
#include <cstdint>

#include "ScriptAPI/UI/UiGraphic.h"

namespace OrvelEngine::UI
{
class UiMaskableGraphic : public UiGraphic
{
    ORVEL_CLASS(UiMaskableGraphic)
public:
    static constexpr int32_t kMaxStencilDepth = 8;

    ORVEL_DECLARE_FIELD_WITH(clipByMasks, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(stencilMaterial, (.Private().NotSerialized()), managed::Ref<Material>);
    ORVEL_DECLARE_FIELD_WITH(underMask, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(stencilDepth, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(stencilDirty, (.Private().NotSerialized()), bool);

    void Ctor();
    bool get_ClipByMasks() { return clipByMasks; }
    ORVEL_EXPOSE(get_ClipByMasks);
    // Marks the material only: the clipping follows at the next recalculation.
    ORVEL_DECLARE_METHOD(set_ClipByMasks, void(bool value));
    ORVEL_DECLARE_METHOD(ReleaseStencilMaterial, void());
    ORVEL_DECLARE_METHOD(ParentMaskChanged, void());
    ORVEL_DECLARE_METHOD(RefreshStencilState, void());
    // Ancestors with an enabled mask (one per object, the own object not counted), capped at 8.
    ORVEL_DECLARE_METHOD(EnclosingMaskDepth, int32_t());
    int32_t get_StencilDepth() { return stencilDepth; }
    ORVEL_EXPOSE(get_StencilDepth);

    ORVEL_OVERRIDE(get_Material, managed::Ref<Material>());
    ORVEL_OVERRIDE(set_Material, void(Material* value));
    ORVEL_OVERRIDE(MarkMaterialDirty, void());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnTransformParentChanged, void());
};
} // namespace OrvelEngine::UI
