#pragma once
// The seat HUD's two displays and what they share (ISeatEffect): bound when they are made, shown or hidden, idle
// while their display is hidden, shown with a value, and hidden again by their own routine. SeatValuePopup shows
// the value six seconds; SeatWheelEffect grows in, spins its ring of rays behind a tier picture chosen by the value
// and hides after 0.8 + 5.7 seconds. A second Show while shown starts a second routine; the first one's hide still
// comes at its own time.
#include <cstdint>
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/InterfaceCall.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;
class PexaTweenBase;
class PexaTweenRotation;
class UILabel;

class ISeatEffect : public System::Object
{
    ORVEL_CLASS(ISeatEffect)
public:
    void Bind() { ORVEL_INTERFACE_CALL(void, Bind); }
    ORVEL_EXPOSE(Bind);
    void SetShown(bool shown) { ORVEL_INTERFACE_CALL(void, SetShown, shown); }
    ORVEL_EXPOSE(SetShown);
    bool IsIdle() { ORVEL_INTERFACE_CALL(bool, IsIdle); }
    ORVEL_EXPOSE(IsIdle);
    void Show(int64_t value) { ORVEL_INTERFACE_CALL(void, Show, value); }
    ORVEL_EXPOSE(Show);
};

class SeatValuePopup : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatValuePopup)
public:
    static constexpr float kShownSeconds = 6.0f;

    ORVEL_DECLARE_FIELD(displayObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(valueLabel, managed::Ref<UILabel>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(SetShown, void(bool shown));
    ORVEL_DECLARE_METHOD(IsIdle, bool());
    ORVEL_DECLARE_METHOD(Show, void(int64_t value));
    ORVEL_DECLARE_METHOD(HideRoutine, managed::Enumerator());
};

class SeatWheelEffect : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatWheelEffect)
public:
    static constexpr int32_t kShowSound = 23;
    static constexpr float kShowVolume = 0.8f;
    static constexpr int32_t kGrowEase = 27;

    ORVEL_DECLARE_FIELD_WITH(spriteNames, (.NotSerialized()), managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(displayRoot, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(valueLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(tierSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(rayHolder, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(rayTween, managed::Ref<PexaTweenRotation>);
    ORVEL_DECLARE_FIELD(rays, managed::Ref<managed::Array<PexaTweenBase>>);
    ORVEL_DECLARE_FIELD(rayCount, float);
    ORVEL_DECLARE_FIELD(rayDelay, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(SetShown, void(bool shown));
    ORVEL_DECLARE_METHOD(IsIdle, bool());
    ORVEL_DECLARE_METHOD(Show, void(int64_t value));
    // The tier picture's index for a value: up to 500000, up to 1000000, above.
    ORVEL_DECLARE_STATIC_METHOD(TierOf, int32_t(int64_t value));
    ORVEL_DECLARE_METHOD(HideRoutine, managed::Enumerator());
};
