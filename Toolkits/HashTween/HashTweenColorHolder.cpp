#include "Toolkits/HashTween/HashTweenColorHolder.h"

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Material.h"

namespace HashTweenKit
{
ColorHolder ColorHolder::Of(OrvelEngine::GameObject* target)
{
    ColorHolder holder;
    holder.picture = target->GetComponent<OrvelEngine::GUITexture>();
    if (holder.picture != nullptr)
        return holder;
    holder.text = target->GetComponent<OrvelEngine::GUIText>();
    if (holder.text != nullptr)
        return holder;
    managed::Ref<OrvelEngine::Component> renderer = target->get_renderer();
    holder.renderer = managed::Cast<OrvelEngine::Renderer>(renderer.Get());
    if (holder.renderer != nullptr)
        return holder;
    managed::Ref<OrvelEngine::Component> light = target->get_light();
    holder.light = managed::Cast<OrvelEngine::Light>(light.Get());
    return holder;
}

OrvelEngine::Color ColorHolder::Read() const
{
    if (picture != nullptr)
        return picture->get_color();
    if (text != nullptr)
    {
        managed::Ref<OrvelEngine::Material> material = text->get_material();
        return managed::NullCheck(material.Get())->get_color();
    }
    if (light != nullptr)
        return light->get_color();
    return OrvelEngine::Color(0, 0, 0, 0);
}

void ColorHolder::Write(OrvelEngine::Color color) const
{
    if (picture != nullptr)
        picture->set_color(color);
    else if (text != nullptr)
    {
        managed::Ref<OrvelEngine::Material> material = text->get_material();
        managed::NullCheck(material.Get())->set_color(color);
    }
    else if (light != nullptr)
        light->set_color(color);
}
} // namespace HashTweenKit
