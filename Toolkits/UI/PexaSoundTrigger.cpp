#include "Toolkits/UI/PexaSoundTrigger.h"

#include "Toolkits/UI/PexaGameVolume.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(PexaSoundTrigger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaSoundTrigger") {}
ORVEL_DEFINE_ENUM(PexaSoundTrigger::Trigger, "Assembly-CSharp.dll", "", "PexaSoundTrigger/Trigger");

void PexaSoundTrigger::Ctor()
{
    trigger = Trigger::Clicked;
    useEffectVolume = true;
    volume = 1.0f;
    pitch = 1.0f;
}

void PexaSoundTrigger::OnHover(bool isOver)
{
    if (trigger == Trigger::PointerOver)
    {
        if (lastState == isOver)
            return;
        lastState = isOver;
    }
    if (get_enabled() && ((isOver && trigger == Trigger::PointerOver) || (!isOver && trigger == Trigger::PointerOut)))
        Play();
}

void PexaSoundTrigger::OnPress(bool isPressed)
{
    if (trigger == Trigger::Pressed)
    {
        if (lastState == isPressed)
            return;
        lastState = isPressed;
    }
    if (get_enabled() && ((isPressed && trigger == Trigger::Pressed) || (!isPressed && trigger == Trigger::Released)))
        Play();
}

void PexaSoundTrigger::OnClick()
{
    if (get_enabled() && trigger == Trigger::Clicked)
        Play();
}

void PexaSoundTrigger::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    // A touch or a click selects as a side effect; only a controller's selection is a move worth a sound.
    if (isSelected && UICamera::inputKind != UICamera::InputKind::Controller)
        return;
    OnHover(isSelected);
}

void PexaSoundTrigger::Play()
{
    PlayAtPitch(pitch);
}

void PexaSoundTrigger::PlayAtPitch(float at)
{
    // The game's volume of the side this trigger plays on; 0 while that side is off or no game reports it.
    volume = PexaGameVolume::Read(useEffectVolume);
    if (volume <= 0.0f)
        return;
    Ref<OrvelEngine::AudioClip> sound = clip;
    PexaTools::PlaySound(sound.Get(), volume, at);
}
