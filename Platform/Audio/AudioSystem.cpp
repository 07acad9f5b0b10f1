#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Platform/Audio/AudioState.h"

namespace audio
{
namespace
{
MemoryAllocCallback s_Alloc = nullptr;
MemoryReallocCallback s_Realloc = nullptr;
MemoryFreeCallback s_Free = nullptr;

constexpr uint64_t kMaxDecodedFloats = 64ull * 1024 * 1024;
constexpr uint32_t kDecodeChunk = 4096;

bool IsFiniteVector(const Vector* v) { return v == nullptr || (std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)); }

// A UTF-16 path ending in a zero code unit, as UTF-8; false for a broken surrogate pair or no end.
bool WideToUtf8(const uint16_t* wide, std::string* out)
{
    for (size_t i = 0; wide[i] != 0; ++i)
    {
        if (i > 8192)
            return false;
        uint32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00)
        {
            const uint32_t low = wide[i + 1];
            if (low < 0xDC00 || low >= 0xE000)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        }
        else if (c >= 0xDC00 && c < 0xE000)
            return false;
        if (c < 0x80)
            out->push_back(static_cast<char>(c));
        else if (c < 0x800)
        {
            out->push_back(static_cast<char>(0xC0 | (c >> 6)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            out->push_back(static_cast<char>(0xE0 | (c >> 12)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out->push_back(static_cast<char>(0xF0 | (c >> 18)));
            out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

int32_t OpenSource(const Sound& sound, std::unique_ptr<detail::ByteSource>* source)
{
    if (sound.bytes != nullptr)
    {
        *source = detail::MakeMemorySource(sound.bytes, sound.byteCount);
        return kOk;
    }
    if ((sound.mode & kOpenUser) != 0 || sound.info.userOpen != nullptr)
        return detail::MakeUserSource(sound.userNamePointer, sound.info, source);
    return detail::MakeFileSource(sound.path, sound.fileOffset, sound.fileLength, source);
}

int32_t OpenSoundDecoder(const Sound& sound, std::unique_ptr<detail::Decoder>* decoder)
{
    std::unique_ptr<detail::ByteSource> source;
    const int32_t result = OpenSource(sound, &source);
    if (result != kOk)
        return result;
    return detail::OpenDecoder(std::move(source), sound.mode, sound.info, decoder);
}

int32_t DecodeWhole(detail::Decoder& decoder, Sound& sound)
{
    const uint64_t channels = static_cast<uint64_t>(decoder.channels);
    std::vector<float> data;
    std::vector<float> chunk(kDecodeChunk * channels);
    for (;;)
    {
        uint32_t got = 0;
        const int32_t result = decoder.Read(chunk.data(), kDecodeChunk, &got);
        if (result == kErrNotReady)
            return kErrNotReady;
        if (got == 0)
            break;
        if (data.size() + got * channels > kMaxDecodedFloats)
            return kErrMemory;
        data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * channels));
    }
    sound.frames = data.size() / channels;
    sound.samples = static_cast<float*>(detail::LayerAlloc((data.size() + channels) * sizeof(float), kMemTypeSampleData));
    if (sound.samples == nullptr)
        return kErrMemory;
    if (!data.empty())
        std::memcpy(sound.samples, data.data(), data.size() * sizeof(float));
    std::memset(sound.samples + data.size(), 0, channels * sizeof(float));
    return kOk;
}
} // namespace

namespace detail
{
void* LayerAlloc(uint64_t size, uint32_t type)
{
    if (size == 0 || size > 0xFFFFFFFFull)
        return nullptr;
    return s_Alloc != nullptr ? s_Alloc(static_cast<uint32_t>(size), type) : std::malloc(size);
}

void LayerFree(void* block, uint32_t type)
{
    if (block == nullptr)
        return;
    if (s_Free != nullptr)
        s_Free(block, type);
    else
        std::free(block);
}
} // namespace detail

Sound::~Sound()
{
    detail::LayerFree(samples, kMemTypeSampleData);
    if (ownsBytes)
        detail::LayerFree(bytes, kMemTypeStreamFile);
}

int32_t SetMemoryCallbacks(MemoryAllocCallback alloc, MemoryReallocCallback realloc, MemoryFreeCallback free)
{
    if ((alloc == nullptr) != (free == nullptr))
        return kErrInvalidParam;
    s_Alloc = alloc;
    s_Realloc = realloc;
    s_Free = free;
    return kOk;
}

int32_t SetDebugLevel(int32_t) { return kOk; }

int32_t CreateSystem(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    auto* created = new System();
    created->m_State = new System::State();
    *system = created;
    return kOk;
}

ChannelSlot* System::State::Slot(Channel channel)
{
    if (channel.generation == 0 || channel.index >= channels.size())
        return nullptr;
    ChannelSlot& slot = channels[channel.index];
    return slot.active && slot.generation == channel.generation ? &slot : nullptr;
}

void System::State::FreeSlot(ChannelSlot& slot)
{
    if (slot.sound != nullptr && slot.sound->stream && slot.decoder == slot.sound->stream.get())
        slot.sound->streamChannel = Channel{};
    slot.ownDecoder.reset();
    slot.decoder = nullptr;
    slot.sound = nullptr;
    if (slot.unit != nullptr)
        slot.unit->channel = Channel{};
    slot.unit = nullptr;
    slot.active = false;
    slot.window.clear();
    ++slot.generation;
    if (slot.generation == 0)
        slot.generation = 1;
}

int32_t System::GetNumDrivers(int32_t* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::vector<std::string> names = detail::ListOpenableDevices();
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->driverNames = std::move(names);
    *count = static_cast<int32_t>(m_State->driverNames.size());
    return kOk;
}

int32_t System::GetDriver(int32_t* driver)
{
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = m_State->driver;
    return kOk;
}

int32_t System::SetDriver(int32_t driver)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (driver < 0 || driver >= static_cast<int32_t>(m_State->driverNames.size()))
        return kErrInvalidParam;
    m_State->driver = driver;
    return kOk;
}

int32_t System::GetDriverCaps(int32_t driver, int32_t* caps, int32_t* speakerMode)
{
    if (driver < 0 || (driver > 0 && driver >= static_cast<int32_t>(m_State->driverNames.size())))
        return kErrInvalidParam;
    if (caps != nullptr)
        *caps = 0;
    if (speakerMode != nullptr)
        *speakerMode = 2;
    return kOk;
}

int32_t System::SetOutput(int32_t output)
{
    if (m_State->initialised)
        return kErrInitialized;
    if (output < kOutputAuto || output > kOutputLoopback)
        return kErrInvalidParam;
    m_State->output = output;
    return kOk;
}

int32_t System::GetOutput(int32_t* output)
{
    if (output == nullptr)
        return kErrInvalidParam;
    *output = m_State->output;
    return kOk;
}

int32_t System::SetSpeakerMode(int32_t mode)
{
    if (m_State->initialised)
        return kErrInitialized;
    if (mode != 1 && mode != 2 && mode != 3 && mode != 5 && mode != 6)
        return kErrInvalidSpeaker;
    m_State->speakerMode = mode;
    return kOk;
}

int32_t System::GetSpeakerMode(int32_t* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_State->speakerMode;
    return kOk;
}

int32_t System::SetDSPBufferSize(uint32_t length, int32_t count)
{
    if (m_State->initialised)
        return kErrInitialized;
    if (length < 64 || length > 16384 || count < 2 || count > 16)
        return kErrInvalidParam;
    m_State->dspLength = length;
    m_State->dspCount = count;
    return kOk;
}

int32_t System::GetDSPBufferSize(uint32_t* length, int32_t* count)
{
    if (length != nullptr)
        *length = m_State->dspLength;
    if (count != nullptr)
        *count = m_State->dspCount;
    return kOk;
}

int32_t System::SetSoftwareFormat(int32_t sampleRate)
{
    if (m_State->initialised)
        return kErrInitialized;
    if (sampleRate < 8000 || sampleRate > 192000)
        return kErrInvalidParam;
    m_State->sampleRate = sampleRate;
    return kOk;
}

int32_t System::GetSoftwareFormat(int32_t* sampleRate, int32_t* outputChannels, int32_t* maxInputChannels)
{
    static const int32_t kSpeakerChannels[7] = {2, 1, 2, 4, 2, 6, 8};
    if (sampleRate != nullptr)
        *sampleRate = m_State->sampleRate;
    if (outputChannels != nullptr)
        *outputChannels = kSpeakerChannels[m_State->speakerMode];
    if (maxInputChannels != nullptr)
        *maxInputChannels = detail::kMaxChannels;
    return kOk;
}

int32_t System::SetStreamBufferSize(uint32_t size)
{
    if (size == 0)
        return kErrInvalidParam;
    m_State->streamBufferSize = size;
    return kOk;
}

int32_t System::Init(int32_t maxChannels, uint32_t flags, const void*)
{
    if (m_State->initialised)
        return kErrInitialized;
    if (maxChannels < 1 || maxChannels > 4093)
        return kErrInvalidParam;
    State& s = *m_State;
    s.flags = flags;
    s.channels.clear();
    s.channels.resize(static_cast<size_t>(maxChannels));
    s.master = new ChannelGroup();
    s.master->name = "master";
    s.groups.insert(s.master);
    s.clock = 0;
    if (s.output == kOutputAuto)
    {
        if (s.driverNames.empty())
            s.driverNames = detail::ListOpenableDevices();
        if (s.driver >= static_cast<int32_t>(s.driverNames.size()))
        {
            Close();
            return kErrOutputInit;
        }
        s.out = detail::MakeDeviceOutput(s.driverNames[static_cast<size_t>(s.driver)]);
    }
    else if (s.output == kOutputNoSound)
        s.out = detail::MakeNoSoundOutput();
    else
        s.out = detail::MakeLoopbackOutput();
    s.initialised = true;
    const int32_t result = s.out->Start(s);
    if (result != kOk)
    {
        Close();
        return result;
    }
    return kOk;
}

int32_t System::Close()
{
    State& s = *m_State;
    if (s.out)
        s.out->Stop();
    s.out.reset();
    std::lock_guard<std::mutex> guard(s.lock);
    for (ChannelSlot& slot : s.channels)
        if (slot.active)
            s.FreeSlot(slot);
    for (Sound* sound : s.sounds)
        delete sound;
    s.sounds.clear();
    for (Unit* unit : s.units)
        delete unit;
    s.units.clear();
    for (ChannelGroup* group : s.groups)
        delete group;
    s.groups.clear();
    for (Reverb3D* reverb : s.reverbs)
        delete reverb;
    s.reverbs.clear();
    s.sendReverb.reset();
    s.master = nullptr;
    s.initialised = false;
    return kOk;
}

int32_t System::Release()
{
    Close();
    delete m_State;
    delete this;
    return kOk;
}

int32_t System::SetCallback(SystemCallback callback)
{
    m_State->callback = callback;
    return kOk;
}

int32_t System::Set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->rolloff = callback;
    return kOk;
}

int32_t System::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f))
        return kErrInvalidParam;
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->settings3D = {dopplerScale, distanceFactor, rolloffScale};
    return kOk;
}

int32_t System::Get3DListenerAttributes(int32_t listener, Vector* pos, Vector* vel, Vector* forward, Vector* up)
{
    if (listener != 0)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (pos != nullptr)
        *pos = m_State->listenerPos;
    if (vel != nullptr)
        *vel = m_State->listenerVel;
    if (forward != nullptr)
        *forward = m_State->listenerForward;
    if (up != nullptr)
        *up = m_State->listenerUp;
    return kOk;
}

int32_t System::Set3DListenerAttributes(int32_t listener, const Vector* pos, const Vector* vel, const Vector* forward,
                                        const Vector* up)
{
    if (listener != 0 || !IsFiniteVector(pos) || !IsFiniteVector(vel) || !IsFiniteVector(forward) || !IsFiniteVector(up))
        return kErrInvalidParam;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (pos != nullptr)
        m_State->listenerPos = *pos;
    if (vel != nullptr)
        m_State->listenerVel = *vel;
    if (forward != nullptr)
        m_State->listenerForward = *forward;
    if (up != nullptr)
        m_State->listenerUp = *up;
    return kOk;
}

void System::NotifyDeviceListChanged() { m_State->deviceListChanged = true; }

int32_t System::GetDSPClock(uint32_t* high, uint32_t* low)
{
    if (high == nullptr || low == nullptr)
        return kErrInvalidParam;
    const uint64_t clock = m_State->clock.load();
    *high = static_cast<uint32_t>(clock >> 32);
    *low = static_cast<uint32_t>(clock);
    return kOk;
}

int32_t System::GetMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    if (!m_State->initialised)
        return kErrUninitialized;
    *group = m_State->master;
    return kOk;
}

int32_t System::CreateChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (!m_State->initialised)
        return kErrUninitialized;
    auto* created = new ChannelGroup();
    created->name = name != nullptr ? name : "";
    created->parent = m_State->master;
    m_State->groups.insert(created);
    *group = created;
    return kOk;
}

int32_t System::CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    const bool fromMemory = (mode & (kOpenMemory | kOpenMemoryPoint)) != 0;
    const bool fromUser = (mode & kOpenUser) != 0 || (info != nullptr && info->userOpen != nullptr);
    if ((nameOrData == nullptr && !fromUser) || (fromMemory && (info == nullptr || info->length == 0)))
        return kErrInvalidParam;
    {
        std::lock_guard<std::mutex> guard(m_State->lock);
        if (!m_State->initialised)
            return kErrUninitialized;
    }
    // Types this layer does not decode.
    const int32_t suggested = info != nullptr ? info->suggestedSoundType : kTypeUnknown;
    if (suggested == kTypeAudioQueue || suggested == kTypeXma)
        return kErrFormat;

    auto created = std::make_unique<Sound>();
    created->mode = mode;
    if (info != nullptr)
        created->info = *info;
    created->userData = created->info.userData;
    if (fromMemory)
    {
        created->byteCount = created->info.length;
        if ((mode & kOpenMemoryPoint) != 0)
            created->bytes = reinterpret_cast<uint8_t*>(const_cast<char*>(nameOrData));
        else
        {
            created->bytes = static_cast<uint8_t*>(detail::LayerAlloc(created->byteCount, kMemTypeStreamFile));
            if (created->bytes == nullptr)
                return kErrMemory;
            created->ownsBytes = true;
            std::memcpy(created->bytes, nameOrData, created->byteCount);
        }
    }
    else if (fromUser)
        created->userNamePointer = nameOrData;
    else
    {
        if ((mode & kUnicode) != 0)
        {
            if (!WideToUtf8(reinterpret_cast<const uint16_t*>(nameOrData), &created->path))
                return kErrFileNotFound;
        }
        else
            created->path = nameOrData;
        created->fileOffset = created->info.fileOffset;
        created->fileLength = created->info.length;
    }

    std::unique_ptr<detail::Decoder> decoder;
    const int32_t opened = OpenSoundDecoder(*created, &decoder);
    if (opened != kOk)
        return opened;
    created->type = decoder->type;
    created->format = decoder->format;
    created->channels = decoder->channels;
    created->bits = decoder->bits;
    created->frequency = static_cast<float>(decoder->rate);
    created->frames = decoder->frames;
    if ((created->mode & (k2D | k3D)) == 0)
        created->mode |= k3D;
    if ((created->mode & (kLoopOff | kLoopNormal)) == 0)
        created->mode |= kLoopOff;

    if ((mode & kCreateStream) != 0)
        created->stream = std::move(decoder);
    else if ((mode & kCreateCompressedSample) != 0)
    {
        // Each channel opens its own decoder over the bytes; a file or user source is read once into memory.
        if (created->bytes == nullptr)
        {
            std::unique_ptr<detail::ByteSource> source;
            int32_t result = OpenSource(*created, &source);
            const uint64_t size = result == kOk ? source->Size() : 0;
            if (result != kOk || size == 0 || size > 0xFFFFFFFFull)
                return result != kOk ? result : kErrFormat;
            created->bytes = static_cast<uint8_t*>(detail::LayerAlloc(size, kMemTypeStreamFile));
            if (created->bytes == nullptr)
                return kErrMemory;
            created->ownsBytes = true;
            created->byteCount = size;
            uint32_t got = 0;
            source->Read(created->bytes, static_cast<uint32_t>(size), &got);
            if (got != size)
                return kErrFileEof;
        }
    }
    else
    {
        const int32_t decoded = DecodeWhole(*decoder, *created);
        if (decoded != kOk)
            return decoded;
        if (created->ownsBytes)
            detail::LayerFree(created->bytes, kMemTypeStreamFile);
        created->bytes = nullptr;
        created->ownsBytes = false;
    }
    std::lock_guard<std::mutex> guard(m_State->lock);
    *sound = created.release();
    m_State->sounds.insert(*sound);
    return kOk;
}

int32_t System::PlaySound(Sound* sound, bool paused, Channel* channel)
{
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel{};
    State& s = *m_State;
    std::unique_ptr<detail::Decoder> ownDecoder;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.initialised)
            return kErrUninitialized;
        if (sound == nullptr || s.sounds.count(sound) == 0)
            return kErrInvalidHandle;
    }
    if (sound->samples == nullptr && !sound->stream)
    {
        const int32_t result = OpenSoundDecoder(*sound, &ownDecoder);
        if (result != kOk)
            return result;
    }
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.sounds.count(sound) == 0)
        return kErrInvalidHandle;
    if (sound->stream)
    {
        // A stream plays on one channel at a time: a new play takes it over from the start.
        if (ChannelSlot* previous = s.Slot(sound->streamChannel))
            s.FreeSlot(*previous);
        if (sound->stream->SeekFrame(0) != kOk)
            return kErrFileCouldNotSeek;
    }
    // A free slot, else the least important playing one (the highest priority number, then the oldest).
    ChannelSlot* chosen = nullptr;
    for (ChannelSlot& slot : s.channels)
        if (!slot.active)
        {
            chosen = &slot;
            break;
        }
    if (chosen == nullptr)
    {
        for (ChannelSlot& slot : s.channels)
            if (chosen == nullptr || slot.priority > chosen->priority ||
                (slot.priority == chosen->priority && slot.order < chosen->order))
                chosen = &slot;
        if (chosen == nullptr)
            return kErrChannelAlloc;
        s.FreeSlot(*chosen);
    }
    ChannelSlot& slot = *chosen;
    const uint32_t generation = slot.generation;
    slot = ChannelSlot{};
    slot.generation = generation;
    slot.active = true;
    slot.sound = sound;
    slot.ownDecoder = std::move(ownDecoder);
    slot.decoder = sound->stream ? sound->stream.get() : slot.ownDecoder.get();
    slot.paused = paused;
    slot.frequency = sound->frequency;
    slot.group = s.master;
    slot.mode = sound->mode;
    slot.order = ++s.playOrder;
    *channel = Channel{static_cast<uint32_t>(chosen - s.channels.data()), generation};
    if (sound->stream)
        sound->streamChannel = *channel;
    return kOk;
}

int32_t System::ReleaseSound(Sound* sound)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (sound == nullptr || m_State->sounds.erase(sound) == 0)
        return kErrInvalidHandle;
    for (ChannelSlot& slot : m_State->channels)
        if (slot.active && slot.sound == sound)
            m_State->FreeSlot(slot);
    delete sound;
    return kOk;
}

#define ORVEL_AUDIO_SOUND(sound)                                      \
    std::lock_guard<std::mutex> guard(m_State->lock);                 \
    if ((sound) == nullptr || m_State->sounds.count(sound) == 0)      \
        return kErrInvalidHandle;

int32_t System::GetDefaults(Sound* sound, float* frequency)
{
    ORVEL_AUDIO_SOUND(sound)
    if (frequency != nullptr)
        *frequency = sound->frequency;
    return kOk;
}

int32_t System::GetLength(Sound* sound, uint32_t* milliseconds)
{
    ORVEL_AUDIO_SOUND(sound)
    if (milliseconds == nullptr)
        return kErrInvalidParam;
    const double ms = sound->frequency > 0.0f ? double(sound->frames) * 1000.0 / sound->frequency : 0.0;
    *milliseconds = ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
    return kOk;
}

int32_t System::GetFormat(Sound* sound, int32_t* type, int32_t* format, int32_t* channels, int32_t* bits)
{
    ORVEL_AUDIO_SOUND(sound)
    if (type != nullptr)
        *type = sound->type;
    if (format != nullptr)
        *format = sound->format;
    if (channels != nullptr)
        *channels = sound->channels;
    if (bits != nullptr)
        *bits = sound->bits;
    return kOk;
}

int32_t System::SetSoundMode(Sound* sound, uint32_t mode)
{
    ORVEL_AUDIO_SOUND(sound)
    if ((mode & (k2D | k3D)) != 0)
        sound->mode = (sound->mode & ~(k2D | k3D)) | (mode & (k2D | k3D));
    if ((mode & (kLoopOff | kLoopNormal)) != 0)
        sound->mode = (sound->mode & ~(kLoopOff | kLoopNormal)) | (mode & (kLoopOff | kLoopNormal));
    return kOk;
}

int32_t System::GetSoundMode(Sound* sound, uint32_t* mode)
{
    ORVEL_AUDIO_SOUND(sound)
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = sound->mode;
    return kOk;
}

int32_t System::GetSoundUserData(Sound* sound, void** data)
{
    ORVEL_AUDIO_SOUND(sound)
    if (data == nullptr)
        return kErrInvalidParam;
    *data = sound->userData;
    return kOk;
}
#undef ORVEL_AUDIO_SOUND

#define ORVEL_AUDIO_GROUP(group)                                      \
    std::lock_guard<std::mutex> guard(m_State->lock);                 \
    if ((group) == nullptr || m_State->groups.count(group) == 0)      \
        return kErrInvalidHandle;

int32_t System::SetGroupVolume(ChannelGroup* group, float volume)
{
    ORVEL_AUDIO_GROUP(group)
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    group->volume = volume < 0.0f ? 0.0f : volume;
    return kOk;
}

int32_t System::GetGroupVolume(ChannelGroup* group, float* volume)
{
    ORVEL_AUDIO_GROUP(group)
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = group->volume;
    return kOk;
}

int32_t System::AddGroup(ChannelGroup* parent, ChannelGroup* child)
{
    ORVEL_AUDIO_GROUP(parent)
    if (child == nullptr || m_State->groups.count(child) == 0 || child == m_State->master)
        return kErrInvalidHandle;
    for (ChannelGroup* up = parent; up != nullptr; up = up->parent)
        if (up == child)
            return kErrInvalidParam; // would make a cycle
    child->parent = parent;
    return kOk;
}


int32_t System::ReleaseGroup(ChannelGroup* group)
{
    ORVEL_AUDIO_GROUP(group)
    if (group == m_State->master)
        return kErrInvalidParam;
    // Its children and channels move up to its parent.
    for (ChannelGroup* other : m_State->groups)
        if (other->parent == group)
            other->parent = group->parent;
    for (ChannelSlot& slot : m_State->channels)
        if (slot.active && slot.group == group)
            slot.group = group->parent != nullptr ? group->parent : m_State->master;
    // Its units leave the chain and stay alive for their owners.
    for (Unit* unit : group->units)
        unit->group = nullptr;
    m_State->groups.erase(group);
    delete group;
    return kOk;
}
#undef ORVEL_AUDIO_GROUP
} // namespace audio
