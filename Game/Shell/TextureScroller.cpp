#include "Game/Shell/TextureScroller.h"

#include <cmath>

#include "ScriptAPI/Time.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(TextureScroller, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TextureScroller") {}

namespace
{
// The fractional part of time x speed; a speed of 0 or below stands still.
float TextureScrollerOffset(float time, float speed)
{
    return speed > 0.0f ? std::fmod(time * speed, 1.0f) : 0.0f;
}
} // namespace

void TextureScroller::Ctor()
{
    speedU = 1.0f;
    speedV = 0.0f;
}

void TextureScroller::Awake()
{
    textureWidget = GetComponent<PexaTextureWidget>();
    targetRenderer = GetComponent<OrvelEngine::Renderer>();
}

void TextureScroller::Update()
{
    const float time = OrvelEngine::Time::get_time();
    const float u = TextureScrollerOffset(time, speedU);
    const float v = TextureScrollerOffset(time, speedV);
    Ref<PexaTextureWidget> widget = textureWidget;
    if (OrvelEngine::Object::op_Implicit(widget.Get()))
    {
        widget->set_uvRect(OrvelEngine::Rect(u, v, 1.0f, 1.0f));
        return;
    }
    Ref<OrvelEngine::Renderer> renderer = targetRenderer;
    if (OrvelEngine::Object::op_Implicit(renderer.Get()))
        renderer->get_material()->set_mainTextureOffset(OrvelEngine::Vector2(u, v));
}
