#pragma once
// The "Sprite Legacy" level's report, once on start: the scene's pixel-perfect helper's factors, then the stored
// build settings before and after their format upgrade (their own log line names them and the old format). It then
// logs the two deprecated buttons' events (a press's first held frame only) and the tap button's click message.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Legacy/skrimButton.h"
#include "Toolkits/Skrimkit/Legacy/skrimSpriteCollection.h"

class SampleSpriteLegacyReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteLegacyReport)
public:
    ORVEL_DECLARE_FIELD(buildSettings, managed::Ref<Skrimkit::skrimSpriteCollection>);
    ORVEL_DECLARE_FIELD(tapButton, managed::Ref<Skrimkit::skrimButton>);
    ORVEL_DECLARE_FIELD(blockedButton, managed::Ref<Skrimkit::skrimButton>);
    ORVEL_DECLARE_FIELD_WITH(heldLogged, (.NotSerialized().Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnWentDown, void(Skrimkit::skrimButton* button));
    ORVEL_DECLARE_METHOD(OnHeldEachFrame, void(Skrimkit::skrimButton* button));
    ORVEL_DECLARE_METHOD(OnWentUp, void(Skrimkit::skrimButton* button));
    ORVEL_DECLARE_METHOD(OnClicked, void(Skrimkit::skrimButton* button));
    // The tap button's click message.
    ORVEL_DECLARE_METHOD(OnLegacyButtonClick, void());

private:
    void ReportSettings(const char* when);
    void Listen(Skrimkit::skrimButton* button);
};
