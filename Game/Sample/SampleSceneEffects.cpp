#include "Game/Sample/SampleSceneEffects.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSceneEffects, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSceneEffects") {}

void SampleSceneEffects::Update()
{
    if (m_Moved || Time::get_frameCount() < m_MoveFrame)
        return;
    m_Moved = true;
    get_transform()->set_position(Vector3(m_TargetX, m_TargetY, m_TargetZ));
    char text[128];
    std::snprintf(text, sizeof text, "SampleSceneEffects: the box moves between the camera and the flare at frame %d",
                  Time::get_frameCount());
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}
