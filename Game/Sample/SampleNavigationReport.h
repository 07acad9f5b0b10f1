#pragma once
// The "Navigation" level's report: at its start it asks the navigation mesh for a path from the floor's west end
// to its east end and logs how far it reached, its corners and its length.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleNavigationReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleNavigationReport)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
