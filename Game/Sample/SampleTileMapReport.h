#pragma once
// The "Tile Map" level's report. On its first frame it logs what the map built (layer objects, chunk meshes, the
// ground's edge colliders, the spawned coin) and the corner colour at two points of the ground; then, as the run
// goes, the instruction text's change at the first jump, each landing of the jumper (its height over the ground's
// top), each score change and, at frame 320, the camera's zoom and place.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/TileMap/Demo/skrimTileDemoBehaviours.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

class SampleTileMapReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTileMapReport)
public:
    ORVEL_DECLARE_FIELD(map, managed::Ref<Skrimkit::skrimTileMap>);
    ORVEL_DECLARE_FIELD(jumper, managed::Ref<Skrimkit::skrimTileDemoJumper>);
    ORVEL_DECLARE_FIELD(follow, managed::Ref<Skrimkit::skrimTileDemoFollowCamera>);
    ORVEL_DECLARE_FIELD(instructionText, managed::Ref<Skrimkit::skrimTextMesh>);
    ORVEL_DECLARE_FIELD(scoreText, managed::Ref<Skrimkit::skrimTextMesh>);
    ORVEL_DECLARE_FIELD_WITH(frames, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(firstInstruction, (.NotSerialized().Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(instructionLogged, (.NotSerialized().Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(airborne, (.NotSerialized().Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(stillFrames, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastY, (.NotSerialized().Private()), float);
    ORVEL_DECLARE_FIELD_WITH(lastScore, (.NotSerialized().Private()), int32_t);

    ORVEL_DECLARE_METHOD(Update, void());

private:
    void ReportBuild();
    void WatchJumper();
};
