#include "Game/Sample/SamplePathTween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

using namespace OrvelEngine;
using HashTweenKit::HashTween;
using managed::Ref;

ORVEL_DEFINE_CLASS(SamplePathTween, MonoBehaviour, "Assembly-CSharp.dll", "", "SamplePathTween") {}

namespace
{
// Far enough from its place to call the chaser away, near enough to call it there.
constexpr float kSamplePathTweenFar = 0.5f;
constexpr float kSamplePathTweenNear = 0.15f;

void SamplePathTweenLog(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

void SamplePathTweenPut(HashTween::Hashtable* table, std::string_view key, System::Object* value)
{
    table->set_Item(HashTweenKit::TweenText(key), value);
}
} // namespace

void SamplePathTween::Start()
{
    Ref<HashTween::Points> path = m_Path;
    if (path == nullptr || path->get_Length() < 2)
    {
        Debug::LogError(ORVEL_STR("SamplePathTween: no path of two points or more to move along"));
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text, "SamplePathTween: the path's %d points run %.3f units",
                  static_cast<int>(path->get_Length()), static_cast<double>(HashTween::MeasurePath(path.Get())));
    SamplePathTweenLog(text);
    const Vector3 middle = HashTween::PathPointAt(path.Get(), 0.5f);
    std::snprintf(text, sizeof text, "SamplePathTween: half way along is (%.3f, %.3f, %.3f)",
                  static_cast<double>(middle.x), static_cast<double>(middle.y), static_cast<double>(middle.z));
    SamplePathTweenLog(text);
    StartChaser(path.Get());

    m_Start = get_transform()->get_position();
    Ref<HashTween::Hashtable> table = managed::New<HashTween::Hashtable>();
    SamplePathTweenPut(table.Get(), HashTweenTexts::kPath, path.Get());
    SamplePathTweenPut(table.Get(), HashTweenTexts::kDuration, managed::Box(m_Seconds).Get());
    SamplePathTweenPut(table.Get(), HashTweenTexts::kEasing, managed::Box(HashTweenKit::EaseType::Linear).Get());
    SamplePathTweenPut(table.Get(), HashTweenTexts::kLooping, managed::Box(HashTweenKit::LoopType::PingPong).Get());
    Ref<GameObject> self = get_gameObject();
    HashTween::MoveTo(self.Get(), table.Get());
    m_Moving = true;
    SamplePathTweenLog("SamplePathTween: moving along the path there and back");
}

// The chaser starts on the path's far end, its scale punched, and chases from the first update on.
void SamplePathTween::StartChaser(managed::Array<Vector3>* path)
{
    Ref<GameObject> chaser = m_Chaser;
    if (chaser == nullptr)
    {
        Debug::LogError(ORVEL_STR("SamplePathTween: no chaser to place"));
        return;
    }
    HashTween::PlaceOnPath(chaser.Get(), path, 1.0f);
    const Vector3 placed = chaser->get_transform()->get_position();
    char text[160];
    std::snprintf(text, sizeof text, "SamplePathTween: the chaser starts on the path's end at (%.3f, %.3f, %.3f)",
                  static_cast<double>(placed.x), static_cast<double>(placed.y), static_cast<double>(placed.z));
    SamplePathTweenLog(text);
    m_PunchPeak = chaser->get_transform()->get_localScale().x;
    HashTween::PunchScale(chaser.Get(), Vector3(m_PunchAmount, m_PunchAmount, 0.0f), m_PunchSeconds);
}

void SamplePathTween::Update()
{
    if (!m_Moving)
        return;
    if (!m_LeftStart && get_transform()->get_position() != m_Start)
    {
        m_LeftStart = true;
        SamplePathTweenLog("SamplePathTween: left the path's first point");
    }
    if (m_Chaser != nullptr)
        Chase();
}

void SamplePathTween::Chase()
{
    Ref<GameObject> chaser = m_Chaser;
    const Vector3 place = get_transform()->get_position() + Vector3(0.0f, m_ChaseOffsetY, 0.0f);
    HashTween::ChasePosition(chaser.Get(), place, m_ChaseTime);
    Ref<Transform> transform = chaser->get_transform();
    const float away = (transform->get_position() - place).get_magnitude();
    m_ChaserWasFar = m_ChaserWasFar || away > kSamplePathTweenFar;
    if (m_ChaserWasFar && !m_ChaserClosedIn && away < kSamplePathTweenNear)
    {
        m_ChaserClosedIn = true;
        SamplePathTweenLog("SamplePathTween: the chaser has closed in on its place below the square");
    }
    // The punch swells the chaser and ends on its own scale.
    const float width = transform->get_localScale().x;
    m_PunchPeak = std::max(m_PunchPeak, width);
    if (!m_PunchSettled && m_PunchPeak > 1.0f && width == 1.0f)
    {
        m_PunchSettled = true;
        char text[128];
        std::snprintf(text, sizeof text, "SamplePathTween: the chaser's punch swelled it to %.2f wide and settled",
                      static_cast<double>(m_PunchPeak));
        SamplePathTweenLog(text);
    }
}
