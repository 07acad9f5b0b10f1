// Small helpers of the toolkit: conversions, names, messages to every object, and activation and snapping of
// object trees.
#include <cmath>

#include "ScriptAPI/Random.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScreenAnchor.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using namespace managed::literals;

namespace
{
bool PexaUtilityLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Halves go to the even neighbour (the default rounding mode).
float PexaUtilityRound(float value)
{
    return std::nearbyint(value);
}
} // namespace

int32_t PexaTools::RandomInclusive(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    return Random::RandomRangeInt(min, max + 1);
}

Color PexaTools::Premultiply(Color c)
{
    if (c.a == 1.0f)
        return c;
    return Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

Vector3 PexaTools::RoundComponents(Vector3 v)
{
    return Vector3(PexaUtilityRound(v.x), PexaUtilityRound(v.y), PexaUtilityRound(v.z));
}

Ref<String> PexaTools::HierarchyPath(GameObject* obj)
{
    if (!PexaUtilityLive(obj))
        return String::Empty();
    Ref<Transform> t = obj->get_transform();
    Ref<String> path = obj->get_name();
    for (Ref<Transform> up = t->get_parent(); PexaUtilityLive(up.Get()); up = up->get_parent())
    {
        Ref<String> name = up->get_name();
        path = String::Concat(name.Get(), "/"_s, path.Get());
    }
    return path;
}

Ref<String> PexaTools::ShortTypeName(System::Object* obj)
{
    if (obj == nullptr)
        return "<null>"_s;
    return DisplayName(obj->m_Class->fullName);
}

Ref<String> PexaTools::DisplayName(const std::string& fullName)
{
    Ref<String> name = String::New(fullName.c_str());
    const std::string& text = fullName;
    if (text.rfind("UI", 0) == 0)
        return name->Substring(2);
    if (text.rfind("OrvelEngine.", 0) == 0)
        return name->Substring(12);
    return name;
}

void PexaTools::SetChildrenActive(GameObject* go, bool state)
{
    if (!PexaUtilityLive(go))
        return;
    Ref<Transform> t = go->get_transform();
    for (int32_t i = 0, count = t->get_childCount(); i < count; ++i)
    {
        Ref<Transform> child = t->GetChild(i);
        if (state)
            Activate(child.Get());
        else
            Deactivate(child.Get());
    }
}

void PexaTools::SetOwnActive(GameObject* go, bool state)
{
    if (PexaUtilityLive(go))
        go->SetActive(state);
}

Ref<GameObject> PexaTools::TopAncestor(GameObject* go)
{
    if (!PexaUtilityLive(go))
        return nullptr;
    Ref<Transform> t = go->get_transform();
    for (Ref<Transform> up = t->get_parent(); PexaUtilityLive(up.Get()); up = up->get_parent())
        t = up;
    return t->get_gameObject();
}

Ref<GameObject> PexaTools::AddChild(GameObject* parent, GameObject* prefab)
{
    Ref<OrvelEngine::Object> made = OrvelEngine::Object::Instantiate(prefab);
    Ref<GameObject> go = managed::As<GameObject>(made.Get());
    if (PexaUtilityLive(go.Get()) && PexaUtilityLive(parent))
        Adopt(go.Get(), parent);
    return go;
}

void PexaTools::Broadcast(String* message, System::Object* argument)
{
    Ref<managed::Array<OrvelEngine::Object>> objects = OrvelEngine::Object::FindObjectsOfType(managed::TypeOfClass<GameObject>());
    for (int32_t i = 0; i < objects->get_Length(); ++i)
    {
        Ref<GameObject> go = managed::Cast<GameObject>((*objects)[i]);
        if (PexaUtilityLive(go.Get()))
            go->SendMessage(message, argument, SendMessageOptions::DontRequireReceiver);
    }
}

void PexaTools::RefreshParents(GameObject* go)
{
    if (!PexaUtilityLive(go))
        return;
    Ref<Transform> t = go->get_transform();
    Ref<managed::Array<PexaRect>> rects = t->GetComponentsInChildren<PexaRect>(false);
    for (int32_t i = 0; i < rects->get_Length(); ++i)
    {
        Ref<PexaRect> rect = (*rects)[i];
        rect->RefreshParent();
    }
}

void PexaTools::SnapToPixels(Transform* t)
{
    if (!PexaUtilityLive(t))
        return;
    Ref<PexaWidget> widget = t->GetComponent<PexaWidget>();
    if (PexaUtilityLive(widget.Get()))
        widget->SnapToPixels();
    // A root keeps its own scale, and a screen anchor places its object itself.
    Ref<PexaRoot> root = t->GetComponent<PexaRoot>();
    Ref<PexaScreenAnchor> anchor = t->GetComponent<PexaScreenAnchor>();
    if (!PexaUtilityLive(root.Get()) && !PexaUtilityLive(anchor.Get()))
    {
        t->set_localPosition(RoundComponents(t->get_localPosition()));
        t->set_localScale(RoundComponents(t->get_localScale()));
    }
    for (int32_t i = 0, count = t->get_childCount(); i < count; ++i)
    {
        Ref<Transform> child = t->GetChild(i);
        SnapToPixels(child.Get());
    }
}
