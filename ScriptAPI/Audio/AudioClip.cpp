#include "ScriptAPI/Audio/AudioClip.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(AudioClip, Object, "OrvelEngine.dll", "OrvelEngine", "AudioClip")
{
    c.Sealed();
}

float AudioClip::get_length()
{
    return ORVEL_ICALL(float (*)(AudioClip*), "OrvelEngine.AudioClip::get_length()")(this);
}

void AudioClip::InvokePCMReaderCallback_Internal(managed::Array<float>* data)
{
    Ref<PCMReaderCallback> callback = m_PCMReaderCallback;  // the callback may replace itself
    if (callback != nullptr)
        callback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    Ref<PCMSetPositionCallback> callback = m_PCMSetPositionCallback;
    if (callback != nullptr)
        callback->Invoke(position);
}
} // namespace OrvelEngine
