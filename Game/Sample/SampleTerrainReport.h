#pragma once
// The "Terrain" level's report: at its first frame it makes the level's two terrains each other's neighbours (the
// flat one east of the hill), then logs the hill terrain's height at three points and which terrain is active.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleTerrainReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTerrainReport)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
