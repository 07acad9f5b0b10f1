#include "Game/Sample/SampleSpriteSwap.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Sprites/DataUtility.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSpriteSwap, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteSwap") {}

namespace
{
Ref<SpriteRenderer> SpriteRendererOf(const char* name)
{
    Ref<GameObject> found = GameObject::Find(System::String::New(name).Get());
    return found != nullptr ? found->GetComponent<SpriteRenderer>() : nullptr;
}
} // namespace

void SampleSpriteSwap::Update()
{
    if (m_Done || Time::get_frameCount() < samplegame::kSpriteSwapFrame)
        return;
    m_Done = true;
    Ref<SpriteRenderer> front = SpriteRendererOf("RingFront");
    Ref<SpriteRenderer> back = SpriteRendererOf("RingBack");
    Ref<GameObject> line = GameObject::Find(ORVEL_STR("SampleLine"));
    if (!Object::op_Implicit(front.Get()) || !Object::op_Implicit(back.Get()) || !Object::op_Implicit(line.Get()))
    {
        Debug::LogError(ORVEL_STR("SampleSpriteSwap: the rings or the line are missing"));
        return;
    }
    Ref<Sprite> frontSprite = front->get_sprite();
    Ref<Sprite> backSprite = back->get_sprite();
    front->set_sprite(backSprite.Get());
    back->set_sprite(frontSprite.Get());
    const float* tint = samplegame::kSpriteSwapTint;
    front->set_color(Color(tint[0], tint[1], tint[2], tint[3]));

    Ref<Sprite> shown = front->get_sprite();
    const Rect rect = shown->get_rect();
    const Vector4 border = shown->get_border();
    const Vector4 uv = Sprites::DataUtility::GetOuterUV(shown.Get());
    const Bounds bounds = line->GetComponent<Renderer>()->get_bounds();
    const Vector3 centre = bounds.get_center(), extents = bounds.get_extents();
    char text[400];
    std::snprintf(text, sizeof text,
                  "SampleSpriteSwap: frame %d rect (%.0f, %.0f, %.0f, %.0f) pixelsPerUnit %.0f border (%.0f, %.0f, "
                  "%.0f, %.0f) outerUV (%.3f, %.3f, %.3f, %.3f) line bounds centre (%.2f, %.2f, %.2f) extents "
                  "(%.2f, %.2f, %.2f)",
                  Time::get_frameCount(), double(rect.x), double(rect.y), double(rect.width), double(rect.height),
                  double(shown->get_pixelsPerUnit()), double(border.x), double(border.y), double(border.z),
                  double(border.w), double(uv.x), double(uv.y), double(uv.z), double(uv.w), double(centre.x),
                  double(centre.y), double(centre.z), double(extents.x), double(extents.y), double(extents.z));
    Debug::Log(System::String::New(text).Get());
}
