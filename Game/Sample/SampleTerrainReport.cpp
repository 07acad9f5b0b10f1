#include "Game/Sample/SampleTerrainReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Terrain/Terrain.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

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

void TerrainLog(const char* line)
{
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}

// The level's writer places the crate, the probe tree and the downward ray at the same points.
constexpr float kCrate[2] = {146.0f, 68.0f};
constexpr float kReportAfter = 2.5f;
constexpr float kProbeTree[2] = {156.0f, 72.0f};
constexpr float kProbeRayHeight = 2.0f;
constexpr float kProbeRayStart = 4.0f;
constexpr float kRayDown[2] = {140.0f, 60.0f};

std::string ObjectNameOf(Object* object)
{
    if (!Object::op_Implicit(object))
        return "nothing";
    Ref<System::String> name = object->get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}

// The tree capsules belong to the terrain's collider, as its height field does.
std::string ColliderOwner(Collider* collider)
{
    return Object::op_Implicit(collider) ? ObjectNameOf(collider->get_gameObject().Get()) : std::string("nothing");
}
} // namespace

void SampleTerrainReport::Start()
{
    Ref<Terrain> hill = TerrainOf("Sample Terrain");
    Ref<Terrain> flat = TerrainOf("Flat Terrain");
    if (hill == nullptr || flat == nullptr)
    {
        TerrainLog("Terrain: the level's terrains are missing");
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
        TerrainLog(line);
    }
    Ref<Terrain> active = Terrain::get_activeTerrain();
    Ref<GameObject> activeObject = active != nullptr ? active->get_gameObject() : nullptr;
    Ref<System::String> activeName = activeObject != nullptr ? activeObject->get_name() : nullptr;
    std::snprintf(line, sizeof line, "Terrain: activeTerrain %s of %d",
                  activeName != nullptr ? activeName->ToUtf8().c_str() : "none",
                  int(Terrain::get_activeTerrains()->get_Length()));
    TerrainLog(line);
    m_CrateGround = hill->SampleHeight(Vector3(kCrate[0], 0.0f, kCrate[1]));
    std::snprintf(line, sizeof line, "Terrain: ground under the crate at (%.1f, %.1f) = %.4f", double(kCrate[0]),
                  double(kCrate[1]), double(m_CrateGround));
    TerrainLog(line);
}

void SampleTerrainReport::Update()
{
    if (m_Reported || Time::get_time() < kReportAfter)
        return;
    m_Reported = true;
    Ref<GameObject> crate = GameObject::Find(System::String::New("Crate").Borrow());
    Ref<Terrain> hill = TerrainOf("Sample Terrain");
    if (crate == nullptr || hill == nullptr)
    {
        TerrainLog("Terrain: the crate or the hill terrain is missing");
        return;
    }
    char line[160];
    const Vector3 rest = crate->get_transform()->get_position();
    std::snprintf(line, sizeof line, "Terrain: the crate rests at y %.4f, %.4f above the ground", double(rest.y),
                  double(rest.y - m_CrateGround));
    TerrainLog(line);
    RaycastHit hit{};
    const float groundY = hill->SampleHeight(Vector3(kRayDown[0], 0.0f, kRayDown[1]));
    if (Physics::Raycast(Vector3(kRayDown[0], 100.0f, kRayDown[1]), Vector3(0.0f, -1.0f, 0.0f), hit, 200.0f,
                         Physics::DefaultRaycastLayers))
        std::snprintf(line, sizeof line, "Terrain: the ray down at (%.1f, %.1f) hit %s at y %.4f (SampleHeight %.4f)",
                      double(kRayDown[0]), double(kRayDown[1]), ColliderOwner(hit.get_collider()).c_str(),
                      double(hit.get_point().y), double(groundY));
    else
        std::snprintf(line, sizeof line, "Terrain: the ray down at (%.1f, %.1f) missed", double(kRayDown[0]),
                      double(kRayDown[1]));
    TerrainLog(line);
    const float base = hill->SampleHeight(Vector3(kProbeTree[0], 0.0f, kProbeTree[1]));
    const Vector3 from(kProbeTree[0] - kProbeRayStart, base + kProbeRayHeight, kProbeTree[1]);
    hit = RaycastHit{};
    if (Physics::Raycast(from, Vector3(1.0f, 0.0f, 0.0f), hit, 2.0f * kProbeRayStart, Physics::DefaultRaycastLayers))
        std::snprintf(line, sizeof line, "Terrain: the ray along +x hit %s at x %.4f, %.4f before the probe tree",
                      ColliderOwner(hit.get_collider()).c_str(), double(hit.get_point().x),
                      double(kProbeTree[0] - hit.get_point().x));
    else
        std::snprintf(line, sizeof line, "Terrain: the ray along +x missed the probe tree");
    TerrainLog(line);
}
