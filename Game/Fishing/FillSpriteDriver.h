#pragma once
// FillSpriteDriver: lets tween callbacks and messages, which reach it by method name, drive the fill of the sprite
// on its own object: empty it, set it, reveal an object with the fill turned round, and stop its object's tweens.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;

class FillSpriteDriver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FillSpriteDriver)
public:
    ORVEL_DECLARE_FIELD_WITH(sprite, (.NotSerialized()), managed::Ref<PexaSprite>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(ResetFill, void());
    ORVEL_DECLARE_METHOD(SetFill, void(float amount));
    ORVEL_DECLARE_METHOD(Reveal, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_METHOD(StopTweens, void());
};
