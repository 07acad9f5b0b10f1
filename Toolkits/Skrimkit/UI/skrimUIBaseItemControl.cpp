#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

#include "Platform/Managed/Ref.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(skrimUIBaseItemControl, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUIBaseItemControl")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIBaseItemControl"_s);
    });
}

Ref<skrimUIItem> skrimUIBaseItemControl::LiveItem()
{
    return Object::op_Implicit(uiItem.Get()) ? uiItem : Ref<skrimUIItem>();
}

Ref<OrvelEngine::GameObject> skrimUIBaseItemControl::get_MessageTarget()
{
    Ref<skrimUIItem> item = LiveItem();
    return item != nullptr ? item->messageTarget : Ref<OrvelEngine::GameObject>();
}

void skrimUIBaseItemControl::set_MessageTarget(OrvelEngine::GameObject* value)
{
    Ref<skrimUIItem> item = LiveItem();
    if (item != nullptr)
        item->messageTarget = Ref<OrvelEngine::GameObject>(value);
}

void skrimUIBaseItemControl::SetObjectActive(OrvelEngine::GameObject* obj, bool active)
{
    if (obj == nullptr)
        managed::RaiseNullReference();
    obj->SetActive(active);
}

void skrimUIBaseItemControl::SetObjectActiveIfPresent(OrvelEngine::GameObject* obj, bool active)
{
    if (Object::op_Implicit(obj))
        obj->SetActive(active);
}

void skrimUIBaseItemControl::SendControlMessage(System::String* name, System::Object* argument)
{
    Ref<OrvelEngine::GameObject> target = get_MessageTarget();
    if (Object::op_Implicit(target.Get()) && !System::String::IsNullOrEmpty(name))
        target->SendMessage(name, argument, OrvelEngine::SendMessageOptions::RequireReceiver);
}
} // namespace Skrimkit
