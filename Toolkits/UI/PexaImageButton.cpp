#include "Toolkits/UI/PexaImageButton.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaImageButton, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaImageButton") {}

bool PexaImageButton::get_IsInteractive()
{
    Ref<Component> found = get_collider();
    Collider* collider = managed::As<Collider>(found);
    return Object::op_Implicit(collider) && collider->get_enabled();
}

void PexaImageButton::set_IsInteractive(bool value)
{
    Ref<Component> found = get_collider();
    Collider* collider = managed::As<Collider>(found);
    if (!Object::op_Implicit(collider) || collider->get_enabled() == value)
        return;
    collider->set_enabled(value);
    UpdateImage();
}

void PexaImageButton::OnEnable()
{
    if (!Object::op_Implicit(targetSprite.Get()))
        targetSprite = GetComponentInChildren<PexaSprite>();
    UpdateImage();
}

void PexaImageButton::OnValidate()
{
    Ref<PexaSprite> sprite = targetSprite;
    if (!Object::op_Implicit(sprite.Get()))
        return;
    Ref<String> name(sprite->get_spriteName());
    for (Ref<String>* field : {&normalSpriteName, &hoverSpriteName, &pressedSpriteName, &disabledSpriteName})
        if (String::IsNullOrEmpty(field->Get()))
            *field = name;
}

void PexaImageButton::UpdateImage()
{
    if (!Object::op_Implicit(targetSprite.Get()))
        return;
    Ref<GameObject> own = get_gameObject();
    Ref<String> name = !get_IsInteractive() ? disabledSpriteName
                       : UICamera::IsEmphasised(own) ? hoverSpriteName
                                                     : normalSpriteName;
    ShowSprite(name);
}

void PexaImageButton::OnHover(bool isOver)
{
    if (!get_IsInteractive() || !Object::op_Implicit(targetSprite.Get()))
        return;
    Ref<String> name = isOver ? hoverSpriteName : normalSpriteName;
    ShowSprite(name);
}

void PexaImageButton::OnPress(bool isDown)
{
    if (!isDown)
    {
        UpdateImage();
        return;
    }
    Ref<String> name = pressedSpriteName;
    ShowSprite(name);
}

void PexaImageButton::ShowSprite(String* name)
{
    Ref<PexaSprite> sprite = targetSprite;
    if (!Object::op_Implicit(sprite.Get()) || String::IsNullOrEmpty(name))
        return;
    Ref<PexaAtlas> atlas(sprite->get_atlas());
    if (!Object::op_Implicit(atlas.Get()) || atlas->GetSprite(name) == nullptr)
        return;
    sprite->set_spriteName(name);
    if (snapPixels)
        sprite->SnapToPixels();
}
