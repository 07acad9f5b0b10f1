#include <cmath>

#include "Platform/Audio/AudioState.h"

namespace audio
{
namespace
{
bool Finite(const Vector* v) { return std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z); }
} // namespace

// Every channel call: the lock, then the live slot of the handle or kErrInvalidHandle.
#define ORVEL_AUDIO_CHANNEL(channel)                   \
    std::lock_guard<std::mutex> guard(m_State->lock);  \
    ChannelSlot* slot = m_State->Slot(channel);        \
    if (slot == nullptr)                               \
        return kErrInvalidHandle;

int32_t System::Stop(Channel channel)
{
    ORVEL_AUDIO_CHANNEL(channel)
    m_State->FreeSlot(*slot);
    return kOk;
}

int32_t System::SetPaused(Channel channel, bool paused)
{
    ORVEL_AUDIO_CHANNEL(channel)
    slot->paused = paused;
    return kOk;
}

int32_t System::GetPaused(Channel channel, bool* paused)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (paused == nullptr)
        return kErrInvalidParam;
    *paused = slot->paused;
    return kOk;
}

int32_t System::IsPlaying(Channel channel, bool* playing)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (playing == nullptr)
        return kErrInvalidParam;
    *playing = true;
    return kOk;
}

int32_t System::SetDelay(Channel channel, uint32_t startHigh, uint32_t startLow)
{
    ORVEL_AUDIO_CHANNEL(channel)
    slot->startClock = (uint64_t(startHigh) << 32) | startLow;
    return kOk;
}

int32_t System::GetDelay(Channel channel, uint32_t* startHigh, uint32_t* startLow)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (startHigh == nullptr || startLow == nullptr)
        return kErrInvalidParam;
    *startHigh = static_cast<uint32_t>(slot->startClock >> 32);
    *startLow = static_cast<uint32_t>(slot->startClock);
    return kOk;
}

int32_t System::SetVolume(Channel channel, float volume)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    slot->volume = volume < 0.0f ? 0.0f : volume;
    return kOk;
}

int32_t System::GetVolume(Channel channel, float* volume)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = slot->volume;
    return kOk;
}

int32_t System::SetFrequency(Channel channel, float frequency)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!std::isfinite(frequency) || std::fabs(frequency) > float(detail::kMaxRate) * 16.0f)
        return kErrInvalidParam;
    slot->frequency = frequency;
    return kOk;
}

int32_t System::GetFrequency(Channel channel, float* frequency)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (frequency == nullptr)
        return kErrInvalidParam;
    *frequency = slot->frequency;
    return kOk;
}

int32_t System::SetPan(Channel channel, float pan)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!std::isfinite(pan))
        return kErrInvalidParam;
    slot->pan = pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan;
    return kOk;
}

int32_t System::SetMute(Channel channel, bool mute)
{
    ORVEL_AUDIO_CHANNEL(channel)
    slot->mute = mute;
    return kOk;
}

int32_t System::SetPriority(Channel channel, int32_t priority)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    slot->priority = priority;
    return kOk;
}

int32_t System::SetPosition(Channel channel, uint32_t milliseconds)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (slot->sound == nullptr)
        return milliseconds == 0 ? kOk : kErrInvalidParam; // a unit has no positions
    const double frame = double(milliseconds) * slot->sound->frequency / 1000.0;
    if (slot->sound->frames != 0 && frame >= double(slot->sound->frames))
        return kErrInvalidParam;
    slot->position = frame;
    return kOk;
}

int32_t System::GetPosition(Channel channel, uint32_t* milliseconds)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (milliseconds == nullptr)
        return kErrInvalidParam;
    const double ms = slot->sound != nullptr && slot->sound->frequency > 0.0f ? slot->position * 1000.0 / slot->sound->frequency : 0.0;
    *milliseconds = ms <= 0.0 ? 0u : ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
    return kOk;
}

int32_t System::SetChannelGroup(Channel channel, ChannelGroup* group)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (group == nullptr || m_State->groups.count(group) == 0)
        return kErrInvalidHandle;
    slot->group = group;
    return kOk;
}

int32_t System::Set3DAttributes(Channel channel, const Vector* pos, const Vector* vel)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if ((pos != nullptr && !Finite(pos)) || (vel != nullptr && !Finite(vel)))
        return kErrInvalidParam;
    if (pos != nullptr)
        slot->position3D = *pos;
    if (vel != nullptr)
        slot->velocity3D = *vel;
    return kOk;
}

int32_t System::Set3DMinMaxDistance(Channel channel, float minDistance, float maxDistance)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParam;
    slot->minDistance = minDistance;
    slot->maxDistance = maxDistance;
    return kOk;
}

int32_t System::Set3DSpread(Channel channel, float degrees)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!(degrees >= 0.0f && degrees <= 360.0f))
        return kErrInvalidParam;
    slot->spread = degrees;
    return kOk;
}

int32_t System::Set3DPanLevel(Channel channel, float level)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!(level >= 0.0f && level <= 1.0f))
        return kErrInvalidParam;
    slot->panLevel = level;
    return kOk;
}

int32_t System::Set3DDopplerLevel(Channel channel, float level)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    slot->dopplerLevel = level;
    return kOk;
}

int32_t System::SetMode(Channel channel, uint32_t mode)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if ((mode & (k2D | k3D)) != 0)
        slot->mode = (slot->mode & ~(k2D | k3D)) | (mode & (k2D | k3D));
    if ((mode & (kLoopOff | kLoopNormal)) != 0)
        slot->mode = (slot->mode & ~(kLoopOff | kLoopNormal)) | (mode & (kLoopOff | kLoopNormal));
    return kOk;
}

int32_t System::GetMode(Channel channel, uint32_t* mode)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = slot->mode;
    return kOk;
}

int32_t System::SetUserData(Channel channel, void* data)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (ChannelSlot* slot = m_State->Slot(channel))
    {
        slot->userData = data;
        return kOk;
    }
    // An ended channel's data can still be changed (its owner going away clears it) until its slot plays again.
    if (channel.generation != 0 && channel.index < m_State->channels.size())
    {
        ChannelSlot& ended = m_State->channels[channel.index];
        if (!ended.active && ended.generation == channel.generation + 1)
            ended.userData = data;
    }
    return kErrInvalidHandle;
}

int32_t System::GetUserData(Channel channel, void** data)
{
    if (data == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> guard(m_State->lock);
    *data = nullptr;
    if (ChannelSlot* slot = m_State->Slot(channel))
    {
        *data = slot->userData;
        return kOk;
    }
    // An ended channel still tells whom it belonged to until its slot plays again.
    if (channel.generation != 0 && channel.index < m_State->channels.size())
    {
        const ChannelSlot& ended = m_State->channels[channel.index];
        if (!ended.active && ended.generation == channel.generation + 1)
            *data = ended.userData;
    }
    return kErrInvalidHandle;
}

int32_t System::GetCurrentSound(Channel channel, Sound** sound)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = slot->sound;
    return slot->sound != nullptr ? kOk : kErrInvalidHandle;
}

int32_t System::SetReverbProperties(Channel channel, const ReverbChannelProperties* properties)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (properties == nullptr)
        return kErrInvalidParam;
    slot->reverb = *properties;
    return kOk;
}

int32_t System::GetReverbProperties(Channel channel, ReverbChannelProperties* properties)
{
    ORVEL_AUDIO_CHANNEL(channel)
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = slot->reverb;
    return kOk;
}
#undef ORVEL_AUDIO_CHANNEL
} // namespace audio
