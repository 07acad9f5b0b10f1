#pragma once
// A row of a panel prefab showing a text, a progress and a mark.
#include <cstdint>
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaProgressBar;
class UILabel;

// A label, a progress bar and a mark, each set by its one operation.
class ProgressRow : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ProgressRow)
public:
    ORVEL_DECLARE_FIELD(textLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(progressBar, managed::Ref<PexaProgressBar>);
    ORVEL_DECLARE_FIELD(markObject, managed::Ref<OrvelEngine::GameObject>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(SetText, void(System::String* text));
    ORVEL_DECLARE_METHOD(SetProgress, void(float value));
    ORVEL_DECLARE_METHOD(SetMarkShown, void(bool shown));
};
