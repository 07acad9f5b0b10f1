#pragma once
// The price tag of panel prefabs.
#include <cstdint>
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;
class UILabel;

// A price tag: the amount and the price behind the shop's prefixes; kind 3 leaves it as it is, kind 1 from level 4
// hides it.
class PriceTag : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PriceTag)
public:
    static constexpr char kCaptionChild[] = "Caption";
    static constexpr char kFirstSpriteChild[] = "Back";
    static constexpr char kSecondSpriteChild[] = "Badge";
    ORVEL_DECLARE_FIELD(amountLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(priceLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(tagKind, int32_t);
    ORVEL_DECLARE_FIELD(tagLevel, int32_t);
    ORVEL_DECLARE_FIELD(amountText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(priceText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(captionLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(firstSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(secondSprite, (.NotSerialized()), managed::Ref<PexaSprite>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
};
