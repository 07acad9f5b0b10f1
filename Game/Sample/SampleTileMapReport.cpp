#include "Game/Sample/SampleTileMapReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Game/Sample/SampleTileMapLayout.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

ORVEL_DEFINE_CLASS(SampleTileMapReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleTileMapReport")
{
}

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector3;
namespace tiles = sampletilemap;
constexpr int32_t kCameraReportFrame = 320;  // the follow camera has long reached the resting jumper

void TileMapLine(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SampleTileMapReport: " + line).Get());
}

std::string Rgb(Color c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d %d %d", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return text;
}
} // namespace

void SampleTileMapReport::Update()
{
    Ref<SampleTileMapReport> keep(this);
    if (frames++ == 0)
        ReportBuild();
    WatchJumper();
    if (frames == kCameraReportFrame && follow != nullptr)
    {
        const float zoom = follow->toolkitCamera != nullptr ? follow->toolkitCamera->zoomFactor : 1.0f;
        Ref<OrvelEngine::Transform> camera = follow->get_transform();
        const Vector3 at = camera->get_position();
        char text[128];
        std::snprintf(text, sizeof text, "the camera's zoom is %.2f", double(zoom));
        TileMapLine(text);
        std::snprintf(text, sizeof text, "the camera stands at %.3f %.3f", double(at.x), double(at.y));
        TileMapLine(text);
    }
}

void SampleTileMapReport::ReportBuild()
{
    if (map == nullptr)
        return;
    int32_t chunkObjects = 0, edgeColliders = 0, layerObjects = 0;
    for (Ref<Skrimkit::skrimTileLayer> layer : *map->layers)
    {
        layerObjects += layer->layerObject != nullptr ? 1 : 0;
        for (Ref<Skrimkit::skrimTileSpriteChunk> chunk : *layer->spriteChannel->chunks)
        {
            chunkObjects += chunk->chunkObject != nullptr ? 1 : 0;
            edgeColliders += chunk->edgeColliders != nullptr ? chunk->edgeColliders->get_Count() : 0;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "the map built %d layer objects, %d chunk objects and %d edge colliders", layerObjects,
                  chunkObjects, edgeColliders);
    TileMapLine(text);
    if (map->get_TilePrefabsListCount() > 0)
    {
        int32_t x = 0, y = 0, layer = 0;
        Ref<OrvelEngine::GameObject> coin;
        map->GetTilePrefabsListItem(0, x, y, layer, coin);
        Ref<System::String> name = coin->get_name();
        TileMapLine("the coin tile spawned '" + name->ToUtf8() + "' at cell " + std::to_string(x) + " " + std::to_string(y));
    }
    for (float x : {0.0f, 32.0f})
        TileMapLine("the ground's colour at x " + std::to_string(int(x)) + " is " +
                    Rgb(map->GetInterpolatedColorAtPosition(Vector3(x, 1.0f, 0.0f))));
    TileMapLine(std::string("the map component is ") + (map->get_enabled() ? "on" : "off"));
}

void SampleTileMapReport::WatchJumper()
{
    if (jumper == nullptr)
        return;
    if (firstInstruction == nullptr && instructionText != nullptr)
        firstInstruction = instructionText->get_text();
    if (!instructionLogged && instructionText != nullptr)
    {
        Ref<System::String> now = instructionText->get_text();
        if (!System::String::Equals(now.Get(), firstInstruction.Get()))
        {
            instructionLogged = true;
            TileMapLine("the instruction text changed to \"" + now->ToUtf8() + "\" at the first jump");
        }
    }
    Ref<OrvelEngine::Transform> t = jumper->get_transform();
    const float y = t->get_position().y;
    if (y > tiles::kJumperRestY + 0.2f)
        airborne = true;
    stillFrames = std::fabs(y - lastY) < 1e-4f ? stillFrames + 1 : 0;
    lastY = y;
    if (airborne && stillFrames >= 10)
    {
        airborne = false;
        char text[128];
        std::snprintf(text, sizeof text, "the jumper came to rest %.3f above the ground's top", double(y - 0.5f - tiles::kGroundTop));
        TileMapLine(text);
    }
    if (jumper->score != lastScore)
    {
        lastScore = jumper->score;
        TileMapLine("score " + std::to_string(lastScore));
    }
}
