#include "Toolkits/UI/PexaEngineSprite.h"

#include <algorithm>
#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UIDrawCall.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaEngineSprite, PexaWidget, "Assembly-CSharp.dll", "", "PexaEngineSprite") {}
ORVEL_DEFINE_CLASS(PexaEngineSpriteFrames, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaEngineSpriteFrames") {}

namespace
{
bool EngineSpriteLive(Object* o)
{
    return Object::op_Implicit(o);
}

// A rectangle side in whole pixels, halves to even, through the runtime's conversion.
int32_t EngineSpritePixels(float v)
{
    return managed::ConvToInt32(Mathf::Round(v));
}

} // namespace

void PexaEngineSprite::Ctor()
{
    PexaWidget::Ctor();
    premultipliedCache = -1;
}

void PexaEngineSprite::set_engineSprite(Sprite* value)
{
    if (spriteValue.Get() == value)
        return;
    DetachFromPanel();
    spriteValue = value;
    pendingSprite = nullptr;
    MarkChanged();
}

Ref<Material> PexaEngineSprite::get_material_Impl()
{
    return materialValue;
}

void PexaEngineSprite::set_material_Impl(Material* value)
{
    if (materialValue.Get() == value)
        return;
    DetachFromPanel();
    materialValue = value;
    premultipliedCache = -1;
    MarkChanged();
}

Ref<Shader> PexaEngineSprite::get_shader_Impl()
{
    if (Ref<Material> m = materialValue; EngineSpriteLive(m.Get()))
        return m->get_shader();
    if (!EngineSpriteLive(shaderValue.Get()))
        shaderValue = Shader::Find(String::New(UIDrawCall::kDefaultShaderName).Borrow());
    return shaderValue;
}

void PexaEngineSprite::set_shader_Impl(Shader* value)
{
    if (shaderValue.Get() == value)
        return;
    DetachFromPanel();
    shaderValue = value;
    if (!EngineSpriteLive(materialValue.Get()))
    {
        premultipliedCache = -1;
        MarkChanged();
    }
}

Ref<Texture> PexaEngineSprite::get_mainTexture_Impl()
{
    if (Ref<Sprite> s = spriteValue; EngineSpriteLive(s.Get()))
        return s->get_texture();
    if (Ref<Material> m = materialValue; EngineSpriteLive(m.Get()))
        return m->get_mainTexture();
    return nullptr;
}

bool PexaEngineSprite::get_premultipliedAlpha()
{
    if (premultipliedCache == -1)
    {
        Ref<Shader> s = get_shader();
        premultipliedCache =
            EngineSpriteLive(s.Get()) && s->get_name()->Contains(String::New(PexaAtlas::kPremultipliedMarker).Borrow()) ? 1 : 0;
    }
    return premultipliedCache == 1;
}

Rect PexaEngineSprite::get_uvRect()
{
    Ref<Sprite> s = spriteValue;
    Ref<Texture> tex = get_mainTexture();
    if (!EngineSpriteLive(s.Get()) || !EngineSpriteLive(tex.Get()))
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const float tw = static_cast<float>(tex->get_width()), th = static_cast<float>(tex->get_height());
    // A texture with no extent has no part to pick: the whole of it.
    if (tw <= 0.0f || th <= 0.0f)
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Rect r = s->get_textureRect();
    return Rect::MinMaxRect(r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th);
}

PexaWidget::Vector4 PexaEngineSprite::get_drawBox_Impl()
{
    Ref<Sprite> s = spriteValue;
    const bool has = EngineSpriteLive(s.Get());
    return SourceQuadBox(has ? EngineSpritePixels(s->get_textureRect().width) : width,
                         has ? EngineSpritePixels(s->get_textureRect().height) : height);
}

void PexaEngineSprite::SnapToPixels_Impl()
{
    if (Ref<Sprite> s = spriteValue; EngineSpriteLive(s.Get()))
    {
        int32_t w = EngineSpritePixels(s->get_textureRect().width), h = EngineSpritePixels(s->get_textureRect().height);
        if ((w & 1) != 0)
            ++w;
        if ((h & 1) != 0)
            ++h;
        set_width(w);
        set_height(h);
    }
    PexaWidget::SnapToPixels_Impl();
}

void PexaEngineSprite::AfterAnchorUpdate_Impl()
{
    if (Ref<Sprite> next = pendingSprite; next != nullptr)
    {
        if (spriteValue.Get() != next.Get())
            set_engineSprite(next.Get());
        pendingSprite = nullptr;
    }
    PexaWidget::AfterAnchorUpdate_Impl();
}

void PexaEngineSprite::FillGeometry_Impl(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols)
{
    AppendQuad(verts, uvs, cols, get_drawBox(), get_uvRect(), QuadColour(get_premultipliedAlpha()));
}

void PexaEngineSpriteFrames::Ctor()
{
    framesPerSecond = 20;
    useRealTime = true;
}

float PexaEngineSpriteFrames::Now()
{
    return useRealTime ? PexaClock::get_time() : Time::get_time();
}

void PexaEngineSpriteFrames::Start()
{
    spriteRenderer = GetComponent<SpriteRenderer>();
    widget = GetComponent<PexaEngineSprite>();
    if (framesPerSecond >= 1)
        nextFrameTime = Now() + 1.0f / static_cast<float>(framesPerSecond);
}

void PexaEngineSpriteFrames::Update()
{
    Ref<managed::Array<Sprite>> list = frames;
    if (framesPerSecond == 0 || list == nullptr || list->get_Length() == 0)
        return;
    const float now = Now();
    if (!(now > nextFrameTime))
        return;
    const int32_t count = list->get_Length();
    const int32_t step = framesPerSecond < 1 ? -1 : 1;
    frameIndex = ((frameIndex + step) % count + count) % count;
    nextFrameTime = now + std::fabs(1.0f / static_cast<float>(framesPerSecond));
    Ref<Sprite> frame = (*list)[frameIndex];
    if (Ref<SpriteRenderer> renderer = spriteRenderer; EngineSpriteLive(renderer.Get()))
        renderer->set_sprite(frame.Get());
    else if (Ref<PexaEngineSprite> target = widget; EngineSpriteLive(target.Get()))
        target->pendingSprite = frame;
}
