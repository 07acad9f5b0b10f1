#include "Toolkits/UI/PexaTextureWidget.h"

#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/UIDrawCall.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaTextureWidget, PexaWidget, "Assembly-CSharp.dll", "", "PexaTextureWidget") {}

namespace
{
bool TextureWidgetLive(Object* o)
{
    return Object::op_Implicit(o);
}
} // namespace

void PexaTextureWidget::Ctor()
{
    PexaWidget::Ctor();
    uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    pmaState = -1;
}

void PexaTextureWidget::set_uvRect(Rect value)
{
    if (uvRect == value)
        return;
    uvRect = value;
    MarkChanged();
}

Ref<Texture> PexaTextureWidget::get_mainTexture_Impl()
{
    return texture;
}

void PexaTextureWidget::set_mainTexture_Impl(Texture* value)
{
    if (texture.Get() == value)
        return;
    DetachFromPanel();
    texture = value;
    MarkChanged();
}

Ref<Material> PexaTextureWidget::get_material_Impl()
{
    return customMaterial;
}

void PexaTextureWidget::set_material_Impl(Material* value)
{
    if (customMaterial.Get() == value)
        return;
    DetachFromPanel();
    customMaterial = value;
    pmaState = -1;
    MarkChanged();
}

Ref<Shader> PexaTextureWidget::get_shader_Impl()
{
    if (Ref<Material> m = customMaterial; TextureWidgetLive(m.Get()))
        return m->get_shader();
    if (!TextureWidgetLive(customShader.Get()))
        customShader = Shader::Find(String::New(UIDrawCall::kDefaultShaderName).Borrow());
    return customShader;
}

void PexaTextureWidget::set_shader_Impl(Shader* value)
{
    if (customShader.Get() == value)
        return;
    customShader = value;
    // Under a material the shader is not the one drawn: nothing to redo.
    if (!TextureWidgetLive(customMaterial.Get()))
    {
        pmaState = -1;
        MarkChanged();
    }
}

bool PexaTextureWidget::get_IsPremultiplied()
{
    if (pmaState == -1)
    {
        Ref<Material> m = get_material();
        Ref<Shader> s = TextureWidgetLive(m.Get()) ? m->get_shader() : nullptr;
        pmaState = TextureWidgetLive(s.Get()) && s->get_name()->Contains(String::New(PexaAtlas::kPremultipliedMarker).Borrow()) ? 1 : 0;
    }
    return pmaState == 1;
}

PexaWidget::Vector4 PexaTextureWidget::get_drawBox_Impl()
{
    Ref<Texture> tex = texture;
    const bool has = TextureWidgetLive(tex.Get());
    return SourceQuadBox(has ? tex->get_width() : width, has ? tex->get_height() : height);
}

void PexaTextureWidget::SnapToPixels_Impl()
{
    if (Ref<Texture> tex = texture; TextureWidgetLive(tex.Get()))
    {
        int32_t w = tex->get_width(), h = tex->get_height();
        if ((w & 1) != 0)
            ++w;
        if ((h & 1) != 0)
            ++h;
        set_width(w);
        set_height(h);
    }
    PexaWidget::SnapToPixels_Impl();
}

void PexaTextureWidget::FillGeometry_Impl(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols)
{
    AppendQuad(verts, uvs, cols, get_drawBox(), uvRect, QuadColour(get_IsPremultiplied()));
}
