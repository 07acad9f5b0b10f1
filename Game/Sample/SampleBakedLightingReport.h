#pragma once
// On the baked-lighting level's outer ball: at the first frame it logs where the ball stands, outside the box of
// light probes, so that the probes' outer cells light it, and loads the annex level on top; once the annex's tile
// is there it logs that the tile came in with the lightmap of its own, and that the tile, drawn forward, takes the
// sun's shadow through the depth the pre-pass draws for it.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleBakedLightingReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleBakedLightingReport)
public:
    ORVEL_DECLARE_FIELD(m_AnnexLevel, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_AnnexTile, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_AnnexAsked, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_AnnexSeen, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
