#include "Game/Sample/SampleDetailRooms.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleDetailRooms, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleDetailRooms") {}

namespace
{
constexpr float kFarDistance = 30.0f;
constexpr int kMoveFrame = 30;
constexpr int kOpenFrame = 60;

void LogDetailRooms(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}
} // namespace

void SampleDetailRooms::Start()
{
    char text[96];
    std::snprintf(text, sizeof text, "SampleDetailRooms: Tower stands %.0f units away in frame %d",
                  double(get_transform()->get_position().z), Time::get_frameCount());
    LogDetailRooms(text);
}

void SampleDetailRooms::Update()
{
    if (!m_Opened && Time::get_frameCount() >= kOpenFrame)
    {
        m_Opened = true;
        Ref<System::String> name = System::String::New("Doorway");
        if (Ref<GameObject> doorway = GameObject::Find(name.Get()))
        {
            doorway->SetActive(false);
            char text[96];
            std::snprintf(text, sizeof text, "SampleDetailRooms: Doorway opened in frame %d", Time::get_frameCount());
            LogDetailRooms(text);
        }
    }
    if (m_Moved || Time::get_frameCount() < kMoveFrame)
        return;
    m_Moved = true;
    Ref<Transform> transform = get_transform();
    const Vector3 from = transform->get_position();
    transform->set_position(Vector3(from.x, from.y, kFarDistance));
    char text[112];
    std::snprintf(text, sizeof text, "SampleDetailRooms: Tower moved from %.0f to %.0f units away in frame %d",
                  double(from.z), double(kFarDistance), Time::get_frameCount());
    LogDetailRooms(text);
}
