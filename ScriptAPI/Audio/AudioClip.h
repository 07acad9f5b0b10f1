#pragma once
// OrvelEngine.AudioClip: a sound asset seen from scripts: its length, and two callbacks a script may
// set for streamed sound (nothing in the engine sets them; the invoke members call them when set).
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class AudioClip : public Object
{
    ORVEL_CLASS(AudioClip)
public:
    using PCMReaderCallback = managed::Delegate<void(managed::Array<float>*)>;
    using PCMSetPositionCallback = managed::Delegate<void(int32_t)>;

    ORVEL_DECLARE_FIELD_WITH(m_PCMReaderCallback, (.Private()), managed::Ref<PCMReaderCallback>);
    ORVEL_DECLARE_FIELD_WITH(m_PCMSetPositionCallback, (.Private()), managed::Ref<PCMSetPositionCallback>);

    // Seconds; 0 while the clip has no sound.
    float get_length();
    ORVEL_EXPOSE(get_length);
    ORVEL_DECLARE_METHOD(InvokePCMReaderCallback_Internal, void(managed::Array<float>* data));
    ORVEL_DECLARE_METHOD(InvokePCMSetPositionCallback_Internal, void(int32_t position));
};
} // namespace OrvelEngine
