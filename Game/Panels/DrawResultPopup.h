#pragma once
// DrawResultPopup: what a spin of the lucky draw brought (or that there were too few points to spin). It lives under
// the UI root for good; collecting a prize in coins flies coins to the draw panel's corner, and "again" spins anew.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class UILabel;

class DrawResultPopup : public PanelBase
{
    ORVEL_CLASS(DrawResultPopup)
public:
    // The kinds Show takes first: too few points, a prize (the result number follows), nothing won.
    static constexpr int32_t kTooFewPoints = 0;
    static constexpr int32_t kPrizeWon = 1;
    static constexpr int32_t kNothingWon = 2;
    static constexpr float kLoneCollectX = -6.0f;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DrawResultPopup>);
    ORVEL_DECLARE_FIELD_WITH(resultLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(closeButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(collectButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(againButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(prizeText, (.NotSerialized()), managed::Ref<System::String>);

    void Ctor();
    // The pop-up under the UI root (its component added when the child has none).
    static DrawResultPopup* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // Show with the kind and the result number, boxed.
    static void ShowKind(int32_t kind, int32_t result);
    ORVEL_OVERRIDE(OnInit, void());
    // args[0] the kind, args[1] the result number of a prize.
    ORVEL_DECLARE_METHOD(Show, void(managed::Array<System::Object>* args));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCollectClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnAgainClick, void(OrvelEngine::GameObject* button));
};
