#pragma once
// Key and controller navigation between buttons. So far only its enabled state is used: a popup list turns it
// off while its own list is open, so the arrow keys move within the list.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaButtonKeys : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonKeys)
public:
    void Ctor() {}
};
