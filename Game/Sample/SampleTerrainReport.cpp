#include "Game/Sample/SampleTerrainReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Terrain/Terrain.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleTerrainReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleTerrainReport") {}

namespace
{
Ref<Terrain> TerrainOf(const char* name)
{
    Ref<GameObject> gameObject = GameObject::Find(System::String::New(name).Borrow());
    return gameObject != nullptr ? gameObject->GetComponent<Terrain>() : nullptr;
}

void Log(const char* line)
{
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
} // namespace

void SampleTerrainReport::Start()
{
    Ref<Terrain> hill = TerrainOf("Sample Terrain");
    Ref<Terrain> flat = TerrainOf("Flat Terrain");
    if (hill == nullptr || flat == nullptr)
    {
        Log("Terrain: the level's terrains are missing");
        return;
    }
    hill->SetNeighbors(nullptr, nullptr, flat, nullptr);
    flat->SetNeighbors(hill, nullptr, nullptr, nullptr);
    // The hill's top, the basin and the south-east slope (the level's writer names the same points).
    const float points[3][2] = {{128.0f, 154.0f}, {64.0f, 64.0f}, {200.0f, 40.0f}};
    char line[128];
    for (const auto& point : points)
    {
        const float height = hill->SampleHeight(Vector3(point[0], 0.0f, point[1]));
        std::snprintf(line, sizeof line, "Terrain: SampleHeight(%.1f, %.1f) = %.4f", double(point[0]),
                      double(point[1]), double(height));
        Log(line);
    }
    Ref<Terrain> active = Terrain::get_activeTerrain();
    Ref<GameObject> activeObject = active != nullptr ? active->get_gameObject() : nullptr;
    Ref<System::String> activeName = activeObject != nullptr ? activeObject->get_name() : nullptr;
    std::snprintf(line, sizeof line, "Terrain: activeTerrain %s of %d",
                  activeName != nullptr ? activeName->ToUtf8().c_str() : "none",
                  int(Terrain::get_activeTerrains()->get_Length()));
    Log(line);
}
