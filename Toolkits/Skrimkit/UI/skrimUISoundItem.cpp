#include "Toolkits/Skrimkit/UI/skrimUISoundItem.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIAudioManager.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUISoundItem, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "", "skrimUISoundItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUISoundItem"_s);
    });
}

void skrimUISoundItem::PlaySound(OrvelEngine::AudioClip* clip)
{
    skrimUIAudioManager::get_Instance()->Play(clip);
}

void skrimUISoundItem::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    if (Object::op_Implicit(downButtonSound.Get()))
        item->OnDown += Action::Create<&skrimUISoundItem::ButtonDown>(this);
    if (Object::op_Implicit(upButtonSound.Get()))
        item->OnUp += Action::Create<&skrimUISoundItem::ButtonUp>(this);
    if (Object::op_Implicit(clickButtonSound.Get()))
        item->OnClick += Action::Create<&skrimUISoundItem::ButtonClick>(this);
    if (Object::op_Implicit(releaseButtonSound.Get()))
        item->OnRelease += Action::Create<&skrimUISoundItem::ButtonRelease>(this);
}

void skrimUISoundItem::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown -= Action::Create<&skrimUISoundItem::ButtonDown>(this);
    item->OnUp -= Action::Create<&skrimUISoundItem::ButtonUp>(this);
    item->OnClick -= Action::Create<&skrimUISoundItem::ButtonClick>(this);
    item->OnRelease -= Action::Create<&skrimUISoundItem::ButtonRelease>(this);
}

void skrimUISoundItem::ButtonDown() { PlaySound(downButtonSound.Get()); }
void skrimUISoundItem::ButtonUp() { PlaySound(upButtonSound.Get()); }
void skrimUISoundItem::ButtonClick() { PlaySound(clickButtonSound.Get()); }
void skrimUISoundItem::ButtonRelease() { PlaySound(releaseButtonSound.Get()); }
} // namespace Skrimkit
