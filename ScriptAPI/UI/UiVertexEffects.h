#pragma once
// Components that edit the vertex list of the graphic on their object after its fill: UiShadow adds an offset,
// recoloured copy beneath the geometry, UiOutline four such copies towards the diagonals, UiPositionAsUV1 stores
// each vertex's position in its second texture coordinate.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiGraphic.h"

namespace OrvelEngine::UI
{
class UiVertexEffectBase : public UiBehaviourBase
{
    ORVEL_CLASS(UiVertexEffectBase)
public:
    ORVEL_DECLARE_FIELD_WITH(graphic, (.Private().NotSerialized()), managed::Ref<UiGraphic>);

    void Ctor() {}
    // The first graphic of the object, looked up again once the cached one is gone.
    ORVEL_DECLARE_METHOD(get_graphic, managed::Ref<UiGraphic>());
    ORVEL_DECLARE_VIRTUAL(ModifyVertices, void(UiVertexList* vertices));
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());

protected:
    void MarkGraphicVertices();
};

class UiShadow : public UiVertexEffectBase
{
    ORVEL_CLASS(UiShadow)
public:
    static constexpr float kMaxOffset = 600.0f;

    ORVEL_DECLARE_FIELD_WITH(shadowColor, (.Private().template Attribute<SerializeField>()), Color);
    ORVEL_DECLARE_FIELD_WITH(shadowOffset, (.Private().template Attribute<SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(multiplyGraphicAlpha, (.Private().template Attribute<SerializeField>()), bool);

    void Ctor();
    Color get_shadowColor() { return shadowColor; }
    ORVEL_EXPOSE(get_shadowColor);
    ORVEL_DECLARE_METHOD(set_shadowColor, void(Color value));
    Vector2 get_shadowOffset() { return shadowOffset; }
    ORVEL_EXPOSE(get_shadowOffset);
    // Each component clamped to [-600, 600]; the same offset marks nothing.
    ORVEL_DECLARE_METHOD(set_shadowOffset, void(Vector2 value));
    bool get_multiplyGraphicAlpha() { return multiplyGraphicAlpha; }
    ORVEL_EXPOSE(get_multiplyGraphicAlpha);
    ORVEL_DECLARE_METHOD(set_multiplyGraphicAlpha, void(bool value));
    // Copies [start, end) to the end of the list and turns the originals into offset copies of this colour.
    ORVEL_DECLARE_METHOD(AppendShadow, void(UiVertexList* vertices, Color32 colour, int32_t start, int32_t end, float dx,
                                            float dy));
    ORVEL_OVERRIDE(ModifyVertices, void(UiVertexList* vertices));
};

class UiOutline : public UiShadow
{
    ORVEL_CLASS(UiOutline)
public:
    void Ctor() { UiShadow::Ctor(); }
    ORVEL_OVERRIDE(ModifyVertices, void(UiVertexList* vertices));
};

class UiPositionAsUV1 : public UiVertexEffectBase
{
    ORVEL_CLASS(UiPositionAsUV1)
public:
    void Ctor() {}
    ORVEL_OVERRIDE(ModifyVertices, void(UiVertexList* vertices));
};
} // namespace OrvelEngine::UI
