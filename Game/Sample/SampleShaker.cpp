#include "Game/Sample/SampleShaker.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleShaker, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleShaker") {}

void SampleShaker::Start()
{
    m_Place = get_transform()->get_position();
    Ref<GameObject> self = get_gameObject();
    HashTweenKit::HashTween::ShakePosition(self.Get(), Vector3(m_Amount, m_Amount, 0.0f), m_Seconds);
}

void SampleShaker::Update()
{
    if (m_Reported)
        return;
    const Vector3 offset = get_transform()->get_position() - m_Place;
    const float distance = offset.get_magnitude();
    if (distance <= 0.0f)
        return;
    m_Reported = true;
    // Each axis moves at most the amount, so the offset stays within the square's diagonal.
    if (distance > m_Amount * 1.5f)
    {
        char text[96];
        std::snprintf(text, sizeof text, "SampleShaker: shaken %.3f, beyond its amount", static_cast<double>(distance));
        Ref<System::String> error = System::String::New(text);
        Debug::LogError(error.Get());
        return;
    }
    Debug::Log(ORVEL_STR("SampleShaker: shaken off its place"));
}
