#include "ScriptAPI/Animator.h"

#include <string>

#include "ScriptAPI/Time.h"

namespace OrvelEngine
{
using managed::Ref;
using BoolMap = System::Collections::Generic::Dictionary<int32_t, bool>;

ORVEL_DEFINE_STRUCT(AnimatorStateInfo, "OrvelEngine.dll", "OrvelEngine", "AnimatorStateInfo") {}
ORVEL_DEFINE_CLASS(Animator, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "Animator") {}

bool AnimatorStateInfo::IsName(System::String* name) const
{
    return Animator::StringToHash(name) == m_Name;
}

void Animator::Ctor()
{
    m_StateHash = 0;
    m_StateSeconds = 0.0f;
    m_Speed = 1.0f;
    m_Bools = managed::New<BoolMap>();
}

void Animator::Update()
{
    Update(Time::get_deltaTime() * m_Speed);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    if (layer != 0)
        return;
    m_StateHash = stateNameHash;
    m_StateSeconds = normalizedTime * kStateSeconds;
}

void Animator::Update(float deltaTime)
{
    // A negative step runs the state backward, down to its start.
    if (deltaTime > 0.0f)
        m_StateSeconds += deltaTime;
    else if (deltaTime < 0.0f)
        m_StateSeconds = m_StateSeconds + deltaTime > 0.0f ? m_StateSeconds + deltaTime : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t /*layerIndex*/)
{
    AnimatorStateInfo info;
    info.m_Name = m_StateHash;
    info.m_Path = m_StateHash;
    info.m_NormalizedTime = m_StateSeconds / kStateSeconds;
    info.m_Length = kStateSeconds;
    return info;
}

void Animator::SetBool(System::String* name, bool value)
{
    managed::NullCheck(m_Bools.Get())->set_Item(StringToHash(name), value);
}

bool Animator::GetBool(System::String* name)
{
    bool value = false;
    managed::NullCheck(m_Bools.Get())->TryGetValue(StringToHash(name), value);
    return value;
}

// The CRC-32 of the name's UTF-8 bytes: stable across runs, so data can store hashes.
int32_t Animator::StringToHash(System::String* name)
{
    const std::string bytes = managed::NullCheck(name)->ToUtf8();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int32_t>(~crc);
}
} // namespace OrvelEngine
