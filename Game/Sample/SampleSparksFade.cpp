#include "Game/Sample/SampleSparksFade.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSparksFade, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSparksFade") {}

void SampleSparksFade::Update()
{
    if (m_Done)
        return;
    const int32_t frame = Time::get_frameCount();
    if (m_Stopped < 0)
    {
        if (frame < kStopFrame)
            return;
        Ref<GameObject> sparks = GameObject::Find(ORVEL_STR("SampleSparks"));
        m_Emitter = sparks != nullptr ? sparks->GetComponent<ParticleEmitter>() : nullptr;
        if (!Object::op_Implicit(m_Emitter.Get()))
        {
            m_Done = true;
            Debug::LogError(ORVEL_STR("SampleSparksFade: no emitter on SampleSparks"));
            return;
        }
        m_Emitter->set_emit(false);
        m_Stopped = frame;
    }
    Ref<ParticleEmitter> emitter = m_Emitter;
    if (!Object::op_Implicit(emitter.Get()))
    {
        m_Done = true;
        return;
    }
    const int32_t count = emitter->get_particleCount();
    if (count > 0 && (frame - m_Stopped) % kLogEvery != 0)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "SampleSparksFade: %d sparks %d frames after emit off", count, frame - m_Stopped);
    Debug::Log(System::String::New(text).Get());
    m_Done = count == 0;
}
