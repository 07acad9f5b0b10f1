#pragma once
// In the sample lobby, on the menu bar's object: puts bar buttons 7 and 8 (the account binding and the two-field
// form) at the end of the row, which nothing in the game does, and gives the second page's buttons and the more
// toggle their pictures from the lobby atlas.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleMenuBarSteps : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleMenuBarSteps)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
