#pragma once
// The "Terrain" level's report: at its first frame it makes the level's two terrains each other's neighbours (the
// flat one east of the hill), then logs the hill terrain's height at three points, which terrain is active and
// the ground height under the crate. Once the crate has had time to land it logs where it rests, a ray down onto
// the terrain collider and a ray along +x onto the probe tree's capsule.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleTerrainReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTerrainReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_CrateGround, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
