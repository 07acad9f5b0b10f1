#include "ScriptAPI/UI/UiVertexEffects.h"

#include <algorithm>

#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiVertexEffectBase, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiVertexEffectBase")
{
    c.Abstract();
    c.Implements(IUiVertexModifier::Class());
}

ORVEL_DEFINE_CLASS(UiShadow, UiVertexEffectBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiShadow")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kShadowMenu>);
}

ORVEL_DEFINE_CLASS(UiOutline, UiShadow, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiOutline")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kOutlineMenu>);
}

ORVEL_DEFINE_CLASS(UiPositionAsUV1, UiVertexEffectBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPositionAsUV1")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kPositionAsUV1Menu>);
}

managed::Ref<UiGraphic> UiVertexEffectBase::get_graphic()
{
    if (!OrvelEngine::Object::op_Implicit(graphic.Get()))
        graphic = GetComponent<UiGraphic>();
    return graphic;
}

void UiVertexEffectBase::MarkGraphicVertices()
{
    managed::Ref<UiGraphic> target = get_graphic();
    if (OrvelEngine::Object::op_Implicit(target.Get()))
        target->MarkVerticesDirty();
}

void UiVertexEffectBase::ModifyVertices_Impl(UiVertexList*) {}

void UiVertexEffectBase::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    MarkGraphicVertices();
}

void UiVertexEffectBase::OnDisable_Impl()
{
    MarkGraphicVertices();
    UiBehaviourBase::OnDisable_Impl();
}

void UiShadow::Ctor()
{
    shadowColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    shadowOffset = Vector2(1.0f, -1.0f);
    multiplyGraphicAlpha = true;
}

void UiShadow::set_shadowColor(Color value)
{
    shadowColor = value;
    MarkGraphicVertices();
}

void UiShadow::set_shadowOffset(Vector2 value)
{
    value.x = std::clamp(value.x, -kMaxOffset, kMaxOffset);
    value.y = std::clamp(value.y, -kMaxOffset, kMaxOffset);
    if (shadowOffset == value)
        return;
    shadowOffset = value;
    MarkGraphicVertices();
}

void UiShadow::set_multiplyGraphicAlpha(bool value)
{
    multiplyGraphicAlpha = value;
    MarkGraphicVertices();
}

void UiShadow::AppendShadow(UiVertexList* vertices, Color32 colour, int32_t start, int32_t end, float dx, float dy)
{
    const int32_t count = vertices->get_Count();
    if (vertices->get_Capacity() < count * 2)
        vertices->set_Capacity(count * 2);
    for (int32_t i = start; i < end; ++i)
    {
        UIVertex v = vertices->get_Item(i);
        vertices->Add(v);
        const uint8_t sourceAlpha = v.color.a;
        v.position = Vector3(v.position.x + dx, v.position.y + dy, v.position.z);
        v.color = colour;
        if (multiplyGraphicAlpha)
            v.color.a = static_cast<uint8_t>((int32_t(colour.a) * int32_t(sourceAlpha)) / 255);
        vertices->set_Item(i, v);
    }
}

void UiShadow::ModifyVertices_Impl(UiVertexList* vertices)
{
    if (!IsActive())
        return;
    AppendShadow(vertices, Color32(shadowColor), 0, vertices->get_Count(), shadowOffset.x, shadowOffset.y);
}

void UiOutline::ModifyVertices_Impl(UiVertexList* vertices)
{
    if (!IsActive())
        return;
    const int32_t n = vertices->get_Count();
    const Color32 colour(get_shadowColor());
    const Vector2 offset = get_shadowOffset();
    AppendShadow(vertices, colour, 0, n, offset.x, offset.y);
    AppendShadow(vertices, colour, n, 2 * n, offset.x, -offset.y);
    AppendShadow(vertices, colour, 2 * n, 3 * n, -offset.x, offset.y);
    AppendShadow(vertices, colour, 3 * n, 4 * n, -offset.x, -offset.y);
}

void UiPositionAsUV1::ModifyVertices_Impl(UiVertexList* vertices)
{
    if (!IsActive())
        return;
    const int32_t count = vertices->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        UIVertex v = vertices->get_Item(i);
        v.uv1 = Vector2(v.position.x, v.position.y);
        vertices->set_Item(i, v);
    }
}
} // namespace OrvelEngine::UI
