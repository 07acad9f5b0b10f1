#include "Game/Sample/SampleHammockReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleHammockReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleHammockReport") {}

void SampleHammockReport::Update()
{
    if (m_Reported || Time::get_time() < m_ReportAfter)
        return;
    m_Reported = true;
    char line[96];
    const float height = get_transform()->get_position().y - m_FloorTop;
    std::snprintf(line, sizeof line, "Hammock: the box rests %.2f above the floor", static_cast<double>(height));
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
