#include "Game/Fishing/FillSpriteDriver.h"

#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/UI/PexaSprite.h"

ORVEL_DEFINE_CLASS(FillSpriteDriver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FillSpriteDriver") {}

void FillSpriteDriver::Ctor()
{
}

void FillSpriteDriver::Start()
{
    sprite = GetComponent<PexaSprite>();
}

// A driver on an object without a sprite has nothing to fill: the calls do nothing.
void FillSpriteDriver::ResetFill()
{
    if (!OrvelEngine::Object::op_Implicit(sprite.Get()))
        return;
    sprite->set_invert(false);
    sprite->set_fillAmount(0.0f);
}

void FillSpriteDriver::SetFill(float amount)
{
    if (OrvelEngine::Object::op_Implicit(sprite.Get()))
        sprite->set_fillAmount(amount);
}

void FillSpriteDriver::Reveal(OrvelEngine::GameObject* target)
{
    if (OrvelEngine::Object::op_Implicit(target))
        target->SetActive(true);
    if (OrvelEngine::Object::op_Implicit(sprite.Get()))
        sprite->set_invert(true);
}

void FillSpriteDriver::StopTweens()
{
    HashTweenKit::HashTween::Stop(get_gameObject().Get());
}
