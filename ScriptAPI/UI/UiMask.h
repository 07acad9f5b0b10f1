#pragma once
// OrvelEngine.UI.UiMask: makes the graphic on its object a stencil mask. Its canvas renderer is flagged as a mask
// (the native side writes and clears the stencil), the graphic draws through a copy of its material whose colour
// output is on or off, the maskable graphics below are told whenever the mask changes, and pointer hits outside
// the mask's rect are refused.
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiGraphic.h"

namespace OrvelEngine::UI
{
class UiMask : public UiBehaviourBase
{
    ORVEL_CLASS(UiMask)
public:
    ORVEL_DECLARE_FIELD_WITH(drawMaskGraphic, (.Private().template Attribute<SerializeField>().template
                                               Attribute<Serialization::FormerlySerializedAsAttribute>(
                                                   &OrvelFormerShowGraphicName)),
                             bool);
    ORVEL_DECLARE_FIELD_WITH(maskMaterial, (.Private().NotSerialized()), managed::Ref<Material>);
    ORVEL_DECLARE_FIELD_WITH(graphic, (.Private().NotSerialized()), managed::Ref<UiGraphic>);
    ORVEL_DECLARE_FIELD_WITH(ownRect, (.Private().NotSerialized()), managed::Ref<RectTransform>);

    static void OrvelFormerShowGraphicName(System::Object* attribute);

    void Ctor() { drawMaskGraphic = true; }
    bool get_drawMaskGraphic() { return drawMaskGraphic; }
    ORVEL_EXPOSE(get_drawMaskGraphic);
    ORVEL_DECLARE_METHOD(set_drawMaskGraphic, void(bool value));
    // The first graphic of the object, looked up again once the cached one is gone.
    ORVEL_DECLARE_METHOD(get_graphic, managed::Ref<UiGraphic>());
    ORVEL_DECLARE_METHOD(IsMaskEnabled, bool());
    ORVEL_DECLARE_METHOD(SiblingGraphicToggled, void());
    ORVEL_DECLARE_METHOD(AcceptsRaycastAt, bool(Vector2 screenPoint, Camera* eventCamera));
    ORVEL_DECLARE_METHOD(ModifyMaterial, managed::Ref<Material>(Material* baseMaterial));
    ORVEL_DECLARE_METHOD(BroadcastMaskState, void());
    ORVEL_DECLARE_METHOD(DropMaskMaterial, void());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
};
} // namespace OrvelEngine::UI
