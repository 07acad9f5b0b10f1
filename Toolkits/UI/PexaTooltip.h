#pragma once
// The one tooltip window: a label on a background sprite, shown with a text through a class-wide call. It
// places itself at the pointer inside the screen, sizes its background to the text, and fades (and, when
// asked, grows) in and out over real time.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaSprite;
class PexaWidget;
class UILabel;

class PexaTooltip : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTooltip)
public:
    using Vector3 = OrvelEngine::Vector3;

    // The tooltip that registered itself last; none once it is destroyed.
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<PexaTooltip>);

    ORVEL_DECLARE_FIELD(viewCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(textLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(background, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(fadeSpeed, float);
    ORVEL_DECLARE_FIELD(scaleTransition, uint8_t);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(shown, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(anchorPos, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(size, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(widgets, (.NotSerialized()), managed::Ref<managed::Array<PexaWidget>>);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(ShowText, void(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(get_isVisible, bool());

    ORVEL_DECLARE_VIRTUAL(SetText, void(System::String* text));
    ORVEL_DECLARE_VIRTUAL(SetAlpha, void(float alpha));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

    // SetText's placement of anchorPos without a camera: kept inside the screen in pixels, then centred.
    void PlaceOnScreen();

private:
    void FitBackground();
    void PlaceThroughCamera(OrvelEngine::Camera* eye);
};
