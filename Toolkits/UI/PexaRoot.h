#pragma once
// The UI root: rectangles find it above them. Its scaling and broadcast come with the panels.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaRoot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaRoot)
public:
    void Ctor() {}
};
