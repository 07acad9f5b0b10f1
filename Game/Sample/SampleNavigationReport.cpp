#include "Game/Sample/SampleNavigationReport.h"

#include <cmath>
#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Navigation/NavMesh.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleNavigationReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleNavigationReport") {}

namespace
{
// The floor's west and east ends (the level's writer places the floor from x 0 to 24).
constexpr float kNavReportWest[3] = {1.0f, 0.0f, 1.8f};
constexpr float kNavReportEast[3] = {23.0f, 0.0f, 1.8f};
// Walker passes the pillar when it crosses the pillar's middle; an agent has arrived within this distance.
constexpr float kNavReportPillarX = 8.0f;
constexpr float kNavReportArrival = 0.05f;
// Where the gate stands once moved, in which frame it moves, and where Walker passes it.
constexpr float kGateAcross[3] = {19.0f, 1.0f, 1.75f};
constexpr int kGateFrame = 60;
// From the floor onto the north-west ledge: the ledge link is the only way up. The link is made in the first
// navigation step, so the path is asked for after it.
constexpr float kLedgeFrom[3] = {6.0f, 0.0f, 11.0f};
constexpr float kLedgeTo[3] = {2.5f, 1.0f, 9.5f};
constexpr int kLedgeFrame = 2;

// The crowd's grid as the level's writer places its first member: columns west to east, rows north to south;
// each member walks south to the row mirrored about the floor's middle band.
constexpr int kCrowdColumns = 10;
constexpr int kCrowdRows = 6;
constexpr float kCrowdStart[3] = {10.5f, 0, 10.8f};
constexpr float kCrowdSpacing = 0.66f;
constexpr float kCrowdSouthRow = 0.8f;

Vector3 CrowdPlace(int column, int row, bool south)
{
    const float x = kCrowdStart[0] + kCrowdSpacing * float(column);
    const float z = south ? kCrowdSouthRow + kCrowdSpacing * float(kCrowdRows - 1 - row)
                          : kCrowdStart[2] - kCrowdSpacing * float(row);
    return Vector3(x, 0, z);
}

float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Ref<NavMeshAgent> AgentNamed(const char* name)
{
    Ref<System::String> text = System::String::New(name);
    Ref<GameObject> object = GameObject::Find(text.Get());
    return object != nullptr ? object->GetComponent<NavMeshAgent>() : nullptr;
}

void LogNavigation(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

const char* StatusWord(NavMeshPathStatus status)
{
    switch (status)
    {
    case NavMeshPathStatus::PathComplete: return "complete";
    case NavMeshPathStatus::PathPartial: return "partial";
    default: return "invalid";
    }
}
} // namespace

void SampleNavigationReport::Start()
{
    LogPath("Path", kNavReportWest, kNavReportEast);
    SendAgents();
}

void SampleNavigationReport::LogPath(const char* title, const float* from, const float* to)
{
    Ref<NavMeshPath> path = managed::New<NavMeshPath>();
    NavMesh::CalculatePath(Vector3(from[0], from[1], from[2]), Vector3(to[0], to[1], to[2]), -1, path.Get());
    Ref<managed::Array<Vector3>> corners = path->get_corners();
    float length = 0;
    for (int32_t i = 1; i < corners->get_Length(); ++i)
    {
        const Vector3 a = (*corners)[i - 1], b = (*corners)[i];
        length += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    }
    char text[128];
    std::snprintf(text, sizeof text, "%s: %s, %d corners, length %.4f", title, StatusWord(path->get_status()),
                  corners->get_Length(), double(length));
    LogNavigation(text);
    for (int32_t i = 0; i < corners->get_Length(); ++i)
    {
        const Vector3 c = (*corners)[i];
        std::snprintf(text, sizeof text, "%s corner %d: (%.4f, %.4f, %.4f)", title, i, double(c.x), double(c.y),
                      double(c.z));
        LogNavigation(text);
    }
}

void SampleNavigationReport::SendAgents()
{
    m_Walker = AgentNamed("Walker");
    Ref<NavMeshAgent> first = AgentNamed("Crowd Agent");
    if (m_Walker == nullptr || first == nullptr)
    {
        LogNavigation("Navigation agents missing");
        return;
    }
    m_Walker->SetDestination(Vector3(kNavReportEast[0], kNavReportEast[1], kNavReportEast[2]));
    Ref<GameObject> firstObject = first->get_gameObject();
    m_Crowd = managed::Array<NavMeshAgent>::New(kCrowdColumns * kCrowdRows);
    for (int row = 0; row < kCrowdRows; ++row)
    {
        for (int column = 0; column < kCrowdColumns; ++column)
        {
            Ref<NavMeshAgent> agent = first;
            if (row != 0 || column != 0)
            {
                Ref<Object> clone = Object::Instantiate(firstObject.Get(), CrowdPlace(column, row, false), Quaternion::get_identity());
                Ref<GameObject> cloneObject = managed::Cast<GameObject>(clone);
                agent = cloneObject != nullptr ? cloneObject->GetComponent<NavMeshAgent>() : nullptr;
            }
            if (agent == nullptr)
                continue;
            (*m_Crowd)[row * kCrowdColumns + column] = agent;
            agent->SetDestination(CrowdPlace(column, row, true));
        }
    }
    char text[96];
    std::snprintf(text, sizeof text, "Walker: walking east; crowd: %d agents walking south", kCrowdColumns * kCrowdRows);
    LogNavigation(text);
}

void SampleNavigationReport::WatchJumper()
{
    if (m_Jumper == nullptr || m_JumperArrived)
        return;
    const Vector3 at = m_Jumper->get_transform()->get_position();
    const Vector3 target(kLedgeTo[0], kLedgeTo[1], kLedgeTo[2]);
    if (Distance2D(at, target) >= kNavReportArrival || m_Jumper->get_velocity().get_magnitude() != 0)
        return;
    m_JumperArrived = true;
    char text[128];
    std::snprintf(text, sizeof text, "Jumper: arrived on the ledge at (%.4f, %.4f, %.4f) in frame %d", double(at.x),
                  double(at.y), double(at.z), m_Frame);
    LogNavigation(text);
}

void SampleNavigationReport::MoveGate()
{
    Ref<System::String> name = System::String::New("Gate");
    Ref<GameObject> gate = GameObject::Find(name.Get());
    if (gate == nullptr)
    {
        LogNavigation("Navigation gate missing");
        return;
    }
    m_Gate = gate->get_transform();
    m_Gate->set_position(Vector3(kGateAcross[0], kGateAcross[1], kGateAcross[2]));
    char text[128];
    std::snprintf(text, sizeof text, "Gate: moved across Walker's way to (%.4f, %.4f, %.4f) in frame %d",
                  double(kGateAcross[0]), double(kGateAcross[1]), double(kGateAcross[2]), m_Frame);
    LogNavigation(text);
}

void SampleNavigationReport::Update()
{
    ++m_Frame;
    if (m_Walker == nullptr || m_Crowd == nullptr)
        return;
    // The gate carves its hole in the navigation step of the next frame; the path is asked for after it.
    if (m_Frame == kGateFrame)
        MoveGate();
    else if (m_Frame == kGateFrame + 1 && m_Gate != nullptr)
    {
        LogPath("Path after the gate moved", kNavReportWest, kNavReportEast);
        // The carve made every runtime link anew: the ledge link is still the way up.
        LogPath("Path onto the ledge after the gate moved", kLedgeFrom, kLedgeTo);
    }
    if (m_Frame == kLedgeFrame)
    {
        LogPath("Path onto the ledge", kLedgeFrom, kLedgeTo);
        m_Jumper = AgentNamed("Jumper");
        if (m_Jumper != nullptr)
            m_Jumper->SetDestination(Vector3(kLedgeTo[0], kLedgeTo[1], kLedgeTo[2]));
        else
            LogNavigation("Navigation jumper missing");
    }
    WatchJumper();
    char text[128];
    Ref<Transform> walker = m_Walker->get_transform();
    const Vector3 at = walker->get_position();
    if (!m_WalkerPassedGate && m_Gate != nullptr && at.x >= kGateAcross[0])
    {
        m_WalkerPassedGate = true;
        std::snprintf(text, sizeof text, "Walker: passes the gate at (%.4f, %.4f, %.4f) in frame %d", double(at.x),
                      double(at.y), double(at.z), m_Frame);
        LogNavigation(text);
    }
    if (!m_WalkerPassed && at.x >= kNavReportPillarX)
    {
        m_WalkerPassed = true;
        std::snprintf(text, sizeof text, "Walker: passes the pillar at (%.4f, %.4f, %.4f) in frame %d", double(at.x),
                      double(at.y), double(at.z), m_Frame);
        LogNavigation(text);
    }
    const Vector3 east(kNavReportEast[0], kNavReportEast[1], kNavReportEast[2]);
    if (!m_WalkerArrived && Distance2D(at, east) < kNavReportArrival && m_Walker->get_velocity().get_magnitude() == 0)
    {
        m_WalkerArrived = true;
        std::snprintf(text, sizeof text, "Walker: arrived at (%.4f, %.4f, %.4f) in frame %d", double(at.x),
                      double(at.y), double(at.z), m_Frame);
        LogNavigation(text);
    }
    if (m_CrowdAcross)
        return;
    int across = 0;
    for (int row = 0; row < kCrowdRows; ++row)
    {
        for (int column = 0; column < kCrowdColumns; ++column)
        {
            Ref<NavMeshAgent> agent = (*m_Crowd)[row * kCrowdColumns + column];
            if (agent != nullptr && Distance2D(agent->get_transform()->get_position(), CrowdPlace(column, row, true)) < 0.3f)
                ++across;
        }
    }
    if (across == kCrowdColumns * kCrowdRows)
    {
        m_CrowdAcross = true;
        std::snprintf(text, sizeof text, "Crowd: the last of %d agents across in frame %d", across, m_Frame);
        LogNavigation(text);
    }
}
