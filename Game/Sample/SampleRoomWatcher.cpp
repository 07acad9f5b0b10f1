#include "Game/Sample/SampleRoomWatcher.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleRoomWatcher, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleRoomWatcher") {}

void SampleRoomWatcher::Report(const char* change)
{
    Ref<System::String> name = get_gameObject()->get_name();
    char text[160];
    std::snprintf(text, sizeof text, "SampleDetailRooms: %s %s in frame %d", name->ToUtf8().c_str(), change,
                  Time::get_frameCount());
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

void SampleRoomWatcher::OnBecameVisible() { Report("came into view"); }

void SampleRoomWatcher::OnBecameInvisible() { Report("went out of view"); }
