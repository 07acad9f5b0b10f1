#pragma once
// The "Sprite Legacy" level's report, once on start: the scene's pixel-perfect helper's factors, then the stored
// build settings before and after their format upgrade (their own log line names them and the old format).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Legacy/skrimSpriteCollection.h"

class SampleSpriteLegacyReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteLegacyReport)
public:
    ORVEL_DECLARE_FIELD(buildSettings, managed::Ref<Skrimkit::skrimSpriteCollection>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());

private:
    void ReportSettings(const char* when);
};
