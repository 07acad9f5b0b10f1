#pragma once
// Switches between two windows with the show and hide animations; choosing the second fills a progress bar in
// two seconds of UI time and then lets it follow a slider for as long as that window stays current.
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimUIProgressBar;
class skrimUIScrollbar;

class skrimUIDemoController : public skrimUIDemoBase
{
    ORVEL_CLASS(skrimUIDemoController)
public:
    ORVEL_DECLARE_FIELD(firstButton, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(firstWindow, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(secondButton, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(secondWindow, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(progressBar, managed::Ref<skrimUIProgressBar>);
    ORVEL_DECLARE_FIELD_WITH(progressTime, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(progressVelocity, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(slider, managed::Ref<skrimUIScrollbar>);
    ORVEL_DECLARE_FIELD_WITH(currentWindow, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor();

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ShowFirstWindow, void());
    ORVEL_DECLARE_METHOD(ShowSecondWindow, void());
    ORVEL_DECLARE_METHOD(ProgressRoutine, managed::Enumerator());
};
} // namespace Skrimkit
