#include "Game/Sample/SampleParticleHits.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleParticleHits, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleParticleHits") {}

namespace
{
void LogHits(const char* line)
{
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
} // namespace

void SampleParticleHits::Update()
{
    const int32_t second = int32_t(std::floor(Time::get_time()));
    if (m_Second < 0)
        m_Second = second;
    if (second == m_Second)
        return;
    if (m_Seen)
    {
        char line[96];
        std::snprintf(line, sizeof line, "SampleParticleHits: %d collisions in second %d", m_Count, m_Second);
        LogHits(line);
    }
    m_Count = 0;
    m_Second = second;
}

void SampleParticleHits::OnParticleCollision(GameObject* other)
{
    ++m_Count;
    if (m_Seen)
        return;
    m_Seen = true;
    std::string name = "nothing";
    if (Object::op_Implicit(other))
    {
        Ref<System::String> text = other->get_name();
        name = text != nullptr ? text->ToUtf8() : std::string();
    }
    LogHits(("SampleParticleHits: first OnParticleCollision from " + name).c_str());
}
