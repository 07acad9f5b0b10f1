#pragma once
// GunListItem: one gun of the gun selection panel's list. It keeps the gun's id (item index i gives id i for the
// first, i + 1 after it, so id 1 is never listed), shows the gun's pictures, name and numbers, and hands taps on
// itself and on its info button to the panel.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;
class UILabel;

class GunListItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(GunListItem)
public:
    ORVEL_DECLARE_FIELD(backSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(frameSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(shineSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(iconSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(gunObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(markerObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(priceHolder, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(speedHolder, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(infoButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(plateSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(gunId, int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(Setup, void(int32_t index));
    // The gun id the item at that index lists.
    ORVEL_DECLARE_STATIC_METHOD(GunIdOf, int32_t(int32_t index));
    int32_t get_GunId() { return gunId; }
    ORVEL_EXPOSE(get_GunId);
};
