#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Audio/AudioState.h"

namespace audio
{
namespace
{
constexpr uint32_t kWindowFrames = 4096;
constexpr float kQuarterPi = 0.78539816339744830962f;

enum FetchResult
{
    kFetched,
    kEnded,
    kStarving,
};

Vector Sub(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

// One frame of a decoder-backed channel through its decoded window.
FetchResult FetchFrame(ChannelSlot& slot, uint64_t index, float* frame)
{
    detail::Decoder& decoder = *slot.decoder;
    const uint32_t channels = static_cast<uint32_t>(decoder.channels);
    if (index >= slot.windowStart && index < slot.windowStart + slot.windowFrames)
    {
        std::memcpy(frame, slot.window.data() + (index - slot.windowStart) * channels, channels * sizeof(float));
        return kFetched;
    }
    if (slot.knownFrames != 0 && index >= slot.knownFrames)
        return kEnded;
    if (index < slot.windowStart || index > slot.windowStart + slot.windowFrames + 4 * kWindowFrames)
    {
        if (decoder.SeekFrame(index) != kOk)
            return kEnded;
        slot.windowStart = index;
        slot.windowFrames = 0;
    }
    slot.window.resize(size_t(kWindowFrames) * channels);
    while (index >= slot.windowStart + slot.windowFrames)
    {
        uint32_t got = 0;
        const int32_t result = decoder.Read(slot.window.data(), kWindowFrames, &got);
        if (got == 0)
        {
            if (result == kErrNotReady)
                return kStarving;
            slot.knownFrames = slot.windowStart + slot.windowFrames;
            if (slot.knownFrames == 0)
                slot.knownFrames = 1; // an empty sound ends at once
            return kEnded;
        }
        slot.windowStart += slot.windowFrames;
        slot.windowFrames = got;
    }
    std::memcpy(frame, slot.window.data() + (index - slot.windowStart) * channels, channels * sizeof(float));
    return kFetched;
}

typedef float v4sf __attribute__((vector_size(16)));

// out[2i], out[2i+1] += gains * mono[i], four frames at a time.
void AddPanned(float* out, const float* mono, uint32_t count, float left, float right)
{
    uint32_t i = 0;
    const v4sf gains = {left, right, left, right};
    for (; i + 2 <= count; i += 2)
    {
        const v4sf in = {mono[i], mono[i], mono[i + 1], mono[i + 1]};
        v4sf acc;
        std::memcpy(&acc, out + 2 * i, sizeof acc);
        acc += in * gains;
        std::memcpy(out + 2 * i, &acc, sizeof acc);
    }
    for (; i < count; ++i)
    {
        out[2 * i] += mono[i] * left;
        out[2 * i + 1] += mono[i] * right;
    }
}
} // namespace

void PanGains(float pan, float* left, float* right)
{
    const float p = pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan;
    const float t = (p + 1.0f) * kQuarterPi;
    *left = std::cos(t);
    *right = std::sin(t);
}

float DopplerFactor(const Vector& listenerPos, const Vector& listenerVel, const Vector& channelPos,
                    const Vector& channelVel, float scale)
{
    const Vector d = Sub(channelPos, listenerPos);
    const float distance = Length(d);
    if (!(distance > 0.0f) || scale == 0.0f)
        return 1.0f;
    const Vector u = {d.x / distance, d.y / distance, d.z / distance};
    const float num = kSpeedOfSound + scale * Dot(listenerVel, u);
    const float den = kSpeedOfSound + scale * Dot(channelVel, u);
    if (!(den > 0.0f))
        return kMaxDopplerFactor;
    const float factor = num / den;
    if (!(factor >= kMinDopplerFactor))
        return kMinDopplerFactor;
    return factor > kMaxDopplerFactor ? kMaxDopplerFactor : factor;
}

int32_t System::Update()
{
    State& s = *m_State;
    if (s.deviceListChanged.exchange(false) && s.callback != nullptr)
        s.callback(this, kCallbackDeviceListChanged, nullptr, nullptr);

    struct Pending
    {
        Channel channel;
        float distance;
        float attenuation;
    };
    std::vector<Pending> pending;
    RolloffCallback rolloff;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.initialised)
            return kErrUninitialized;
        rolloff = s.rolloff;
        Vector right = Cross(s.listenerUp, s.listenerForward);
        const float rightLength = Length(right);
        if (rightLength > 0.0f)
            right = {right.x / rightLength, right.y / rightLength, right.z / rightLength};
        for (size_t i = 0; i < s.channels.size(); ++i)
        {
            ChannelSlot& slot = s.channels[i];
            if (!slot.active || (slot.mode & k3D) == 0)
                continue;
            const Vector d = Sub(slot.position3D, s.listenerPos);
            const float distance = Length(d);
            slot.pan3D = distance > 0.0f ? Dot(d, right) / distance * (1.0f - slot.spread / 360.0f) : 0.0f;
            slot.doppler = DopplerFactor(s.listenerPos, s.listenerVel, slot.position3D, slot.velocity3D,
                                         s.settings3D.dopplerScale * slot.dopplerLevel);
            float attenuation = 1.0f;
            if (distance > slot.minDistance)
            {
                const float scaled = slot.minDistance + s.settings3D.rolloffScale * (distance - slot.minDistance);
                attenuation = scaled > 0.0f ? slot.minDistance / scaled : 0.0f;
            }
            slot.attenuation = attenuation;
            pending.push_back({Channel{static_cast<uint32_t>(i), slot.generation}, distance, attenuation});
        }
    }
    // The rolloff callback may call the layer, so it runs without the lock.
    if (rolloff != nullptr)
    {
        for (Pending& p : pending)
            p.attenuation = rolloff(p.channel, p.distance);
        std::lock_guard<std::mutex> guard(s.lock);
        for (const Pending& p : pending)
            if (ChannelSlot* slot = s.Slot(p.channel))
                slot->attenuation = std::isfinite(p.attenuation) ? std::fmax(0.0f, p.attenuation) : 0.0f;
    }
    return kOk;
}

namespace
{
int32_t GroupDepth(const ChannelGroup* group)
{
    int32_t depth = 0;
    for (; group != nullptr && depth < 1024; group = group->parent)
        ++depth;
    return depth;
}

// A channel mixed on its own goes into its group and, at the send gain, into the send reverb's input.
void SendSlot(const float* slot, float* group, float* send, float gain, uint32_t frames)
{
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
    {
        group[i] += slot[i];
        send[i] += slot[i] * gain;
    }
}

// The group's buffer, zeroed when this block has not reached it yet.
float* GroupBuffer(ChannelGroup& group, uint32_t frames)
{
    if (!group.filled)
    {
        group.buffer.assign(size_t(frames) * 2, 0.0f);
        group.filled = true;
    }
    return group.buffer.data();
}
} // namespace

void System::State::Mix(float* out, uint32_t frames)
{
    std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
    for (ChannelGroup* group : groups)
        group->filled = false;
    const uint64_t now = clock.load();
    scratch.resize(size_t(frames) * detail::kMaxChannels);
    const bool sending = PrepareSendReverb(frames);
    float frame0[detail::kMaxChannels];
    float frame1[detail::kMaxChannels];
    for (ChannelSlot& slot : channels)
    {
        if (!slot.active || slot.paused || slot.startClock >= now + frames)
            continue;
        const uint32_t begin = slot.startClock > now ? static_cast<uint32_t>(slot.startClock - now) : 0;
        const bool is3D = (slot.mode & k3D) != 0;
        const bool loop = (slot.mode & kLoopNormal) != 0;
        ChannelGroup* target = slot.group != nullptr ? slot.group : master;
        if (target == nullptr)
            continue;
        // A channel that reaches the send reverb is mixed on its own first, then into its group and the send.
        const float sendGain = sending && slot.reverb.room > -10000 ? std::pow(10.0f, float(slot.reverb.room) / 2000.0f)
                                                                    : 0.0f;
        if (sendGain > 0.0f)
            slotBuffer.assign(size_t(frames) * 2, 0.0f);
        float* const groupOut = sendGain > 0.0f ? slotBuffer.data() : GroupBuffer(*target, frames);
        const auto send = [&] {
            if (sendGain > 0.0f)
                SendSlot(slotBuffer.data(), GroupBuffer(*target, frames), sendBuffer.data(), sendGain, frames);
        };

        float gain = slot.mute ? 0.0f : slot.volume;
        if (is3D)
            gain *= slot.attenuation;
        const float pan = is3D ? slot.pan + (slot.pan3D - slot.pan) * slot.panLevel : slot.pan;
        if (slot.unit != nullptr)
        {
            // A unit as the source: it runs over silence, and its stereo output is balanced.
            const uint32_t count = frames - begin;
            std::vector<float> silence(size_t(count) * 2, 0.0f);
            unitScratch.resize(size_t(count) * 2);
            slot.unit->Process(silence.data(), unitScratch.data(), count, 2);
            const float left = gain * std::fmin(1.0f, 1.0f - pan), right = gain * std::fmin(1.0f, 1.0f + pan);
            for (uint32_t i = 0; i < count; ++i)
            {
                groupOut[2 * (begin + i)] += unitScratch[2 * i] * left;
                groupOut[2 * (begin + i) + 1] += unitScratch[2 * i + 1] * right;
            }
            send();
            continue;
        }
        const Sound& sound = *slot.sound;
        const uint32_t channelCount = static_cast<uint32_t>(sound.channels);
        float left, right;
        if (channelCount == 1)
            PanGains(pan, &left, &right);
        else
        {
            left = std::fmin(1.0f, 1.0f - pan);
            right = std::fmin(1.0f, 1.0f + pan);
        }
        const double step = double(slot.frequency) * (is3D ? slot.doppler : 1.0f) / double(sampleRate);

        // Resample into scratch (one value per output frame per input channel, planar).
        const uint32_t count = frames - begin;
        bool ended = false;
        uint32_t produced = 0;
        double position = slot.position;
        const double total = sound.samples != nullptr ? double(sound.frames) : double(slot.knownFrames);
        if (sound.samples != nullptr && sound.frames == 0)
            ended = true; // nothing to play
        // The common case first: a decoded mono sound inside its data, mixed straight into the output.
        if (sound.samples != nullptr && channelCount == 1 && !ended)
        {
            const float* data = sound.samples;
            const double inside = total - 1.0;
            const float gainLeft = gain * left, gainRight = gain * right;
            float* o = groupOut + 2 * begin;
            for (; produced < count && position >= 0.0 && position < inside; ++produced)
            {
                const uint64_t index = static_cast<uint64_t>(position);
                const float frac = static_cast<float>(position - double(index));
                const float v = data[index] + (data[index + 1] - data[index]) * frac;
                o[2 * produced] += v * gainLeft;
                o[2 * produced + 1] += v * gainRight;
                position += step;
            }
        }
        const uint32_t direct = produced;
        for (; produced < count && !ended; ++produced)
        {
            if (total > 0.0 && (position >= total || position < 0.0))
            {
                if (!loop)
                {
                    ended = true;
                    break;
                }
                position = std::fmod(position, total);
                if (position < 0.0)
                    position += total;
            }
            else if (position < 0.0)
            {
                ended = true;
                break;
            }
            const uint64_t index = static_cast<uint64_t>(position);
            const float frac = static_cast<float>(position - double(index));
            if (sound.samples != nullptr)
            {
                const uint64_t next = index + 1 < sound.frames ? index + 1 : (loop ? 0 : sound.frames);
                const float* a = sound.samples + index * channelCount;
                const float* b = sound.samples + next * channelCount;
                for (uint32_t c = 0; c < channelCount; ++c)
                    scratch[c * frames + produced] = a[c] + (b[c] - a[c]) * frac;
            }
            else
            {
                FetchResult first = FetchFrame(slot, index, frame0);
                if (first == kEnded && loop && slot.knownFrames > 0)
                {
                    // Wrap once to the start; a source that cannot seek back ends here.
                    position = std::fmod(position, double(slot.knownFrames));
                    first = FetchFrame(slot, static_cast<uint64_t>(position), frame0);
                }
                if (first == kStarving)
                    break;
                if (first == kEnded)
                {
                    ended = true;
                    break;
                }
                if (frac != 0.0f && FetchFrame(slot, index + 1, frame1) == kFetched)
                {
                    for (uint32_t c = 0; c < channelCount; ++c)
                        scratch[c * frames + produced] = frame0[c] + (frame1[c] - frame0[c]) * frac;
                    // The window may have moved on: fetch the first frame again next time.
                }
                else
                    for (uint32_t c = 0; c < channelCount; ++c)
                        scratch[c * frames + produced] = frame0[c];
            }
            position += step;
        }
        slot.position = position;
        float* const rest = groupOut + 2 * (size_t(begin) + direct);
        for (uint32_t c = 0; c < channelCount; ++c)
        {
            const float* plane = scratch.data() + size_t(c) * frames + direct;
            const uint32_t n = produced - direct;
            if (channelCount == 1)
                AddPanned(rest, plane, n, gain * left, gain * right);
            else if ((c & 1) == 0)
                AddPanned(rest, plane, n, gain * left, 0.0f);
            else
                AddPanned(rest, plane, n, 0.0f, gain * right);
        }
        send();
        if (ended)
            FreeSlot(slot);
    }
    if (sending && master != nullptr)
        RunSendReverb(GroupBuffer(*master, frames), frames);

    // Groups, deepest first: their units, then into the parent at the group's volume.
    mixOrder.assign(groups.begin(), groups.end());
    std::stable_sort(mixOrder.begin(), mixOrder.end(), [](const ChannelGroup* a, const ChannelGroup* b) {
        return GroupDepth(a) > GroupDepth(b);
    });
    const size_t n = size_t(frames) * 2;
    for (ChannelGroup* group : mixOrder)
    {
        if (!group->filled && group->units.empty())
            continue;
        GroupBuffer(*group, frames);
        RunUnits(*group, frames);
        float* into = out;
        if (group != master)
        {
            if (group->parent == nullptr)
                continue;
            into = GroupBuffer(*group->parent, frames);
        }
        const float* from = group->buffer.data();
        const float volume = group->volume;
        for (size_t i = 0; i < n; ++i)
            into[i] += from[i] * volume;
    }
    clock += frames;
}

const char* ErrorText(int32_t code)
{
    switch (code)
    {
    case kOk: return "No error.";
    case kErrChannelAlloc: return "No channel is free and none could be reclaimed.";
    case kErrFileCouldNotSeek: return "The position lies outside the data.";
    case kErrFileEof: return "The data ended before the read was complete.";
    case kErrFileNotFound: return "The file could not be opened.";
    case kErrFormat: return "Unsupported file or audio format. ";
    case kErrInitialization: return "The audio layer could not start.";
    case kErrInitialized: return "The audio layer is running already; stop it first.";
    case kErrInvalidHandle: return "The channel, sound or group is no longer valid.";
    case kErrInvalidParam: return "A value passed to the audio layer is out of range or missing.";
    case kErrInvalidSpeaker: return "This speaker mode is not supported.";
    case kErrMemory: return "The audio layer ran out of memory.";
    case kErrNotReady: return "The data has not arrived yet.";
    case kErrOutputInit: return "The audio output could not be opened.";
    case kErrUninitialized: return "The audio layer has not been started.";
    default: return code >= 0 && code < kResultCount ? "The audio layer failed." : nullptr;
    }
}
} // namespace audio
