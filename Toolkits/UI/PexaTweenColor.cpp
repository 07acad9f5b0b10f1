#include "Toolkits/UI/PexaTweenColor.h"

#include "ScriptAPI/Renderer.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTweenColor, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenColor") {}

void PexaTweenColor::Ctor()
{
    PexaTweenBase::Ctor();
    from = Color(1.0f, 1.0f, 1.0f, 1.0f);
    to = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void PexaTweenColor::FindTargets()
{
    if (targetsFound)
        return;
    targetsFound = true;
    widget = GetComponent<PexaWidget>();
    Ref<Component> found = get_renderer();
    if (Renderer* renderer = managed::As<Renderer>(found); Object::op_Implicit(renderer))
        material = renderer->get_material();
    Ref<Component> lamp = get_light();
    light = managed::As<Light>(lamp);
    if (!Object::op_Implicit(widget.Get()) && !Object::op_Implicit(material.Get()) && !Object::op_Implicit(light.Get()))
    {
        Ref<GameObject> go = get_gameObject();
        widget = go->GetComponentInChildren<PexaWidget>();
    }
}

Color PexaTweenColor::get_value()
{
    FindTargets();
    if (Object::op_Implicit(widget.Get()))
        return widget->get_color();
    if (Object::op_Implicit(light.Get()))
        return light->get_color();
    if (Object::op_Implicit(material.Get()))
        return material->get_color();
    return Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void PexaTweenColor::set_value(Color v)
{
    FindTargets();
    if (Ref<PexaWidget> w = widget; Object::op_Implicit(w.Get()))
        w->set_color(v);
    if (Ref<Material> m = material; Object::op_Implicit(m.Get()))
        m->set_color(v);
    if (Ref<Light> l = light; Object::op_Implicit(l.Get()))
    {
        l->set_color(v);
        l->set_enabled(v.r + v.g + v.b > 0.01f);
    }
}

void PexaTweenColor::ApplyProgress_Impl(float factor, bool)
{
    set_value(Color::Lerp(from, to, factor));
}

void PexaTweenColor::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenColor::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenColor> PexaTweenColor::Begin(GameObject* go, float duration, Color color)
{
    Ref<PexaTweenColor> tween = PexaTweenBase::Begin<PexaTweenColor>(go, duration);
    tween->from = tween->get_value();
    tween->to = color;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}
