#pragma once
// An empty behaviour: the common base of the toolkit's buttons and grids.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaWidgetContainer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaWidgetContainer)
public:
    void Ctor() {}
};
