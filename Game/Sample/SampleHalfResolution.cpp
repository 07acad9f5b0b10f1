#include "Game/Sample/SampleHalfResolution.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleHalfResolution, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleHalfResolution") {}

namespace
{
void LogHalfResolution(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}
} // namespace

void SampleHalfResolution::Start()
{
    m_AskedWidth = Screen::get_width() / 2;
    m_AskedHeight = Screen::get_height() / 2;
    Screen::SetResolution(m_AskedWidth, m_AskedHeight, true);
    char text[96];
    std::snprintf(text, sizeof text, "SampleHalfResolution: asks for %d x %d", m_AskedWidth, m_AskedHeight);
    LogHalfResolution(text);
}

void SampleHalfResolution::Update()
{
    if (m_Reported || Screen::get_width() != m_AskedWidth || Screen::get_height() != m_AskedHeight)
        return;
    m_Reported = true;
    char text[96];
    std::snprintf(text, sizeof text, "SampleHalfResolution: the screen renders at %d x %d from frame %d",
                  Screen::get_width(), Screen::get_height(), Time::get_frameCount());
    LogHalfResolution(text);
}
