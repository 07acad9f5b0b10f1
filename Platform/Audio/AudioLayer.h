#pragma once
// The audio layer: a software mixer with its sounds, channels and channel groups, mixing on one thread
// of its own and handing the mix to an OpenAL playback device, to OpenAL's loopback device (tests),
// or to nothing (the no-sound output, which keeps the mixer clock running in real time).
//
// Every call answers a result code, 0 for success. The main thread and a loading thread may call the
// layer at once; one lock guards its state, and the mixer thread takes it once per block.
//
// Mixing rules (written here because callers and tests rely on them):
//  - Pan law: constant power. A mono input at pan p in [-1, 1] gets left = cos(t), right = sin(t) with
//    t = (p + 1) * pi / 4 (centre: both 0.7071). A multi-channel input is balanced instead: left gain
//    min(1, 1 - p), right gain min(1, 1 + p), its even channels to the left and odd ones to the right.
//  - 3D direction: the listener's right is up x forward (left-handed axes); the 3D pan is the cosine of
//    the angle between that right and the direction to the channel, scaled by (1 - spread / 360).
//    The pan used is 2D pan + (3D pan - 2D pan) * pan level.
//  - 3D attenuation: the rolloff callback's answer for the channel's distance, computed in Update;
//    without a callback min / (min + rolloffScale * (d - min)) beyond the minimum distance, else 1.
//  - Doppler: with u the unit vector from listener to channel and k = dopplerScale * the channel's
//    Doppler level, the frequency factor is (c + k * dot(vListener, u)) / (c + k * dot(vChannel, u)),
//    c = kSpeedOfSound, clamped to [1/8, 8] (1 when listener and channel coincide).
//  - Resampling: linear interpolation; a negative frequency plays backwards.
//  - Groups: each channel is mixed (volume, 3D attenuation, pan) into its group's stereo buffer; each
//    group's buffer runs through its effect units, then joins its parent's at the group's volume, up to
//    the master group, which is the output. The head of a unit chain is the unit nearest the output: a
//    group's signal runs through its units from the tail to the head. A group with units keeps running
//    them while silent, so echoes and reverb tails ring out.
//  - Effect units (mono or stereo, state per channel; their algorithms are in AudioEffects.h): low-pass
//    and high-pass are resonant biquads, echo a feedback delay line, distortion a soft-clipping
//    waveshaper, chorus three taps of one modulated delay, the SFX reverb a feedback-delay network.
//    A custom unit's read callback runs on the mixer thread with equal input and output channel counts;
//    its output starts as a copy of its input, so a callback that writes nothing passes the signal on.
//    A bypassed or inactive unit passes its input through unchanged.
#include <cstddef>
#include <cstdint>

namespace audio
{
constexpr float kSpeedOfSound = 340.0f;
constexpr float kMinDopplerFactor = 0.125f;
constexpr float kMaxDopplerFactor = 8.0f;

// Result codes.
enum Result : int32_t
{
    kOk = 0,
    kErrFileCouldNotSeek = 20,
    kErrFileEof = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialization = 30,
    kErrInitialized = 31,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidSpeaker = 40,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrUninitialized = 77,
    kErrChannelAlloc = 10,
    kResultCount = 96,
};

// The layer's text for a code: codes 0 to 95 have their own text, any other code answers null.
const char* ErrorText(int32_t code);

// Sound types (numbers kept in stored assets).
enum SoundType : int32_t
{
    kTypeUnknown = 0,
    kTypeAiff = 2,
    kTypeIt = 10,
    kTypeMod = 12,
    kTypeMpeg = 13,
    kTypeOggVorbis = 14,
    kTypeRaw = 16,
    kTypeS3m = 17,
    kTypeWav = 20,
    kTypeXm = 21,
    kTypeXma = 22,
    kTypeAudioQueue = 24,
};

// Sample formats.
enum SoundFormat : int32_t
{
    kFormatNone = 0,
    kFormatPcm8 = 1,
    kFormatPcm16 = 2,
    kFormatPcm24 = 3,
    kFormatPcm32 = 4,
    kFormatPcmFloat = 5,
};

// Mode flags of sounds and channels.
enum ModeFlags : uint32_t
{
    kModeDefault = 0,
    kLoopOff = 1u << 0,
    kLoopNormal = 1u << 1,
    k2D = 1u << 3,
    k3D = 1u << 4,
    kSoftware = 1u << 6,
    kCreateStream = 1u << 7,
    kCreateSample = 1u << 8,
    kCreateCompressedSample = 1u << 9,
    kOpenUser = 1u << 10,
    kOpenMemory = 1u << 11,
    kOpenMemoryPoint = 1u << 12,
    kOpenRaw = 1u << 13,
    kAccurateTime = 1u << 14,
    kMpegSearch = 1u << 15,
    kIgnoreTags = 1u << 16,
    kUnicode = 1u << 17,
    k3DCustomRolloff = 1u << 18,
    kHardware = 1u << 19,
};

enum OutputType : int32_t
{
    kOutputAuto = 0,     // an OpenAL playback device (the selected driver)
    kOutputNoSound = 1,  // mix on a real-time clock and discard
    kOutputLoopback = 2, // OpenAL's loopback device, rendered by RenderLoopback
};

enum AudioQueuePolicy : int32_t
{
    kQueueHardwareFirst = 0,
    kQueueSoftwareOnly = 1,
};

// Memory types handed to the memory callbacks.
enum MemoryType : uint32_t
{
    kMemTypeNormal = 0,
    kMemTypeStreamFile = 1,
    kMemTypeStreamDecode = 2,
    kMemTypeSampleData = 4,
    kMemTypeExtraDsp = 8,
};

struct Vector
{
    float x, y, z;
};

class System;
class Sound;
class ChannelGroup;
class Unit;
class Reverb3D;

// A channel: a slot index and the generation of the slot when it was handed out. A slot that ended or
// was reclaimed has a newer generation, so the old handle answers kErrInvalidHandle.
struct Channel
{
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no channel
    bool IsNull() const { return generation == 0; }
    bool operator==(const Channel&) const = default;
};

typedef void* (*MemoryAllocCallback)(uint32_t size, uint32_t type);
typedef void* (*MemoryReallocCallback)(void* block, uint32_t size, uint32_t type);
typedef void (*MemoryFreeCallback)(void* block, uint32_t type);

// User file callbacks; the handle belongs to the caller.
typedef int32_t (*FileOpenCallback)(const void* name, uint32_t* fileSize, void** handle, void* userData);
typedef int32_t (*FileCloseCallback)(void* handle, void* userData);
typedef int32_t (*FileReadCallback)(void* handle, void* buffer, uint32_t wanted, uint32_t* got, void* userData);
typedef int32_t (*FileSeekCallback)(void* handle, uint32_t position, void* userData);

enum SystemCallbackType : int32_t
{
    kCallbackDeviceListChanged = 0,
};
typedef int32_t (*SystemCallback)(System* system, int32_t type, void* data1, void* data2);
// Attenuation in [0, 1] of a 3D channel at a distance; runs inside System::Update.
typedef float (*RolloffCallback)(Channel channel, float distance);

struct CreateSoundInfo
{
    uint32_t length = 0;     // bytes of memory, or of the file from fileOffset (0: to the end)
    uint32_t fileOffset = 0;
    int32_t numChannels = 0; // raw data
    int32_t defaultFrequency = 0;
    int32_t format = kFormatNone; // raw data
    uint32_t decodeBufferSize = 0;
    int32_t suggestedSoundType = kTypeUnknown;
    FileOpenCallback userOpen = nullptr;
    FileCloseCallback userClose = nullptr;
    FileReadCallback userRead = nullptr;
    FileSeekCallback userSeek = nullptr;
    void* userData = nullptr;
    int32_t audioQueuePolicy = kQueueSoftwareOnly;
};

// Effect unit types (the numbers stored assets use) and their parameters.
enum UnitType : int32_t
{
    kUnitCustom = 0,
    kUnitLowPass = 3,     // 0 cutoff Hz [10, 22000] 5000; 1 resonance Q [1, 10] 1
    kUnitHighPass = 5,    // 0 cutoff Hz [10, 22000] 5000; 1 resonance Q [1, 10] 1
    kUnitEcho = 6,        // 0 delay ms [10, 5000] 500; 1 decay ratio [0, 1] 0.5; 2 channels [0, 16] 0;
                          // 3 dry level [0, 1] 1; 4 wet level [0, 1] 1
    kUnitDistortion = 8,  // 0 level [0, 1] 0.5
    kUnitChorus = 12,     // 0 dry [0, 1] 0.5; 1..3 tap levels [0, 1] 0.5; 4 delay ms [0.1, 100] 40;
                          // 5 rate Hz [0, 20] 0.8; 6 depth [0, 1] 0.03; 7 feedback [0, 1] 0
    kUnitSfxReverb = 17,  // levels in mB, times in s: 0 dry level [-10000, 0] 0; 1 room [-10000, 0] -10000;
                          // 2 room HF [-10000, 0] 0; 3 decay time [0.1, 20] 1; 4 decay HF ratio [0.1, 2] 0.5;
                          // 5 reflections [-10000, 1000] -10000; 6 reflections delay [0, 0.3] 0.02;
                          // 7 reverb [-10000, 2000] 0; 8 reverb delay [0, 0.1] 0.04; 9 diffusion % [0, 100]
                          // 100; 10 density % [0, 100] 100; 11 HF reference Hz [20, 20000] 5000;
                          // 12 room LF [-10000, 0] 0; 13 LF reference Hz [20, 1000] 250
};
constexpr int32_t kMaxUnitParameters = 16;

enum UnitPosition : int32_t
{
    kUnitHead = 0, // nearest the group's output: processes last
    kUnitTail = 1, // processes first
};

// A custom unit's processing: interleaved floats, length frames of inChannels (== outChannels).
typedef int32_t (*UnitReadCallback)(Unit* unit, const float* in, float* out, uint32_t length, int32_t inChannels,
                                    int32_t outChannels);
struct UnitDescription
{
    char name[32] = {};
    int32_t channels = 0; // 0: the mixer's
    UnitReadCallback read = nullptr;
    void* userData = nullptr;
};
// The user data a custom unit was created with (no lock taken: safe inside its read callback).
void* UnitUserData(const Unit* unit);

// A channel's send to the reverb zones' reverb: levels in mB.
struct ReverbChannelProperties
{
    int32_t direct = 0;
    int32_t room = 0;
    uint32_t flags = 0;
    void* connectionPoint = nullptr;
};

// A reverb's properties: levels in mB, times in s, references in Hz, diffusion and density in percent.
struct ReverbProperties
{
    int32_t Instance;
    int32_t Environment;
    float EnvDiffusion;
    int32_t Room;
    int32_t RoomHF;
    int32_t RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int32_t Reflections;
    float ReflectionsDelay;
    int32_t Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    uint32_t Flags;
};
static_assert(sizeof(ReverbProperties) == 80, "twenty four-byte fields");

struct Advanced3D
{
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
};

// Memory callbacks for every later allocation of sound data (null restores the plain heap).
int32_t SetMemoryCallbacks(MemoryAllocCallback alloc, MemoryReallocCallback realloc, MemoryFreeCallback free);
int32_t CreateSystem(System** system);
int32_t SetDebugLevel(int32_t level);

class System
{
public:
    // Before Init.
    int32_t GetNumDrivers(int32_t* count);
    int32_t GetDriver(int32_t* driver);
    int32_t SetDriver(int32_t driver);
    int32_t GetDriverCaps(int32_t driver, int32_t* caps, int32_t* speakerMode);
    int32_t SetOutput(int32_t output);
    int32_t GetOutput(int32_t* output);
    int32_t SetSpeakerMode(int32_t mode); // 1 mono, 2 stereo, 3 quad, 5 5.1, 6 7.1
    int32_t GetSpeakerMode(int32_t* mode);
    int32_t SetDSPBufferSize(uint32_t length, int32_t count);
    int32_t GetDSPBufferSize(uint32_t* length, int32_t* count);
    int32_t SetSoftwareFormat(int32_t sampleRate);
    int32_t GetSoftwareFormat(int32_t* sampleRate, int32_t* outputChannels, int32_t* maxInputChannels);
    int32_t SetStreamBufferSize(uint32_t size);
    int32_t Init(int32_t maxChannels, uint32_t flags, const void* sessionData);
    int32_t Close();
    int32_t Release();

    int32_t SetCallback(SystemCallback callback);
    int32_t Set3DRolloffCallback(RolloffCallback callback);
    int32_t Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int32_t Set3DListenerAttributes(int32_t listener, const Vector* pos, const Vector* vel, const Vector* forward,
                                    const Vector* up);
    int32_t Get3DListenerAttributes(int32_t listener, Vector* pos, Vector* vel, Vector* forward, Vector* up);
    int32_t Update();
    int32_t GetDSPClock(uint32_t* high, uint32_t* low);

    int32_t GetMasterChannelGroup(ChannelGroup** group);
    int32_t CreateChannelGroup(const char* name, ChannelGroup** group);

    int32_t CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound);
    int32_t PlaySound(Sound* sound, bool paused, Channel* channel);

    // Loopback output: the mixer thread mixes and queues the frames, OpenAL renders them into out
    // (interleaved stereo floats), and the mixer clock advances by the frames rendered.
    int32_t RenderLoopback(float* out, int32_t frames);
    // Runs the device-list callback at the next Update.
    void NotifyDeviceListChanged();

    // Channels.
    int32_t Stop(Channel channel);
    int32_t SetPaused(Channel channel, bool paused);
    int32_t GetPaused(Channel channel, bool* paused);
    int32_t IsPlaying(Channel channel, bool* playing);
    int32_t SetDelay(Channel channel, uint32_t startHigh, uint32_t startLow); // start on the mixer clock
    int32_t GetDelay(Channel channel, uint32_t* startHigh, uint32_t* startLow);
    int32_t SetVolume(Channel channel, float volume);
    int32_t GetVolume(Channel channel, float* volume);
    int32_t SetFrequency(Channel channel, float frequency);
    int32_t GetFrequency(Channel channel, float* frequency);
    int32_t SetPan(Channel channel, float pan);
    int32_t SetMute(Channel channel, bool mute);
    int32_t SetPriority(Channel channel, int32_t priority);
    int32_t SetPosition(Channel channel, uint32_t milliseconds);
    int32_t GetPosition(Channel channel, uint32_t* milliseconds);
    int32_t SetChannelGroup(Channel channel, ChannelGroup* group);
    int32_t Set3DAttributes(Channel channel, const Vector* pos, const Vector* vel);
    int32_t Set3DMinMaxDistance(Channel channel, float minDistance, float maxDistance);
    int32_t Set3DSpread(Channel channel, float degrees);
    int32_t Set3DPanLevel(Channel channel, float level);
    int32_t Set3DDopplerLevel(Channel channel, float level);
    int32_t SetMode(Channel channel, uint32_t mode);
    int32_t GetMode(Channel channel, uint32_t* mode);
    // An ended or stopped channel answers kErrInvalidHandle but still takes and gives the data it carries,
    // until its slot plays again.
    int32_t SetUserData(Channel channel, void* data);
    int32_t GetUserData(Channel channel, void** data);
    int32_t GetCurrentSound(Channel channel, Sound** sound);

    // Sounds.
    int32_t ReleaseSound(Sound* sound);
    int32_t GetDefaults(Sound* sound, float* frequency);
    int32_t GetLength(Sound* sound, uint32_t* milliseconds);
    int32_t GetFormat(Sound* sound, int32_t* type, int32_t* format, int32_t* channels, int32_t* bits);
    int32_t SetSoundMode(Sound* sound, uint32_t mode);
    int32_t GetSoundMode(Sound* sound, uint32_t* mode);
    int32_t GetSoundUserData(Sound* sound, void** data);

    // Groups.
    int32_t SetGroupVolume(ChannelGroup* group, float volume);
    int32_t GetGroupVolume(ChannelGroup* group, float* volume);
    int32_t AddGroup(ChannelGroup* parent, ChannelGroup* child);
    int32_t GetNumUnits(ChannelGroup* group, int32_t* count);
    int32_t GetUnit(ChannelGroup* group, int32_t index, Unit** unit); // index 0 is the head

    // Effect units. A unit sits in at most one chain; adding it elsewhere is refused until disconnected.
    int32_t CreateUnitByType(int32_t type, Unit** unit);
    int32_t CreateUnit(const UnitDescription* description, Unit** unit);
    // Waits for a mixing block that is running the unit, then frees it (disconnected, its channel stopped).
    int32_t ReleaseUnit(Unit* unit);
    int32_t AddUnit(ChannelGroup* group, Unit* unit, int32_t position = kUnitHead);
    // Takes the unit out of its chain and stops a channel that plays it.
    int32_t DisconnectUnit(Unit* unit);
    // Plays a unit as a channel's source (its input is silence).
    int32_t PlayUnit(Unit* unit, bool paused, Channel* channel);
    // Out-of-range values are clamped; non-finite ones and unknown indices are refused.
    int32_t SetUnitParameter(Unit* unit, int32_t index, float value);
    int32_t GetUnitParameter(Unit* unit, int32_t index, float* value);
    int32_t SetUnitBypass(Unit* unit, bool bypass);
    int32_t GetUnitBypass(Unit* unit, bool* bypass);
    int32_t SetUnitActive(Unit* unit, bool active);
    int32_t GetUnitActive(Unit* unit, bool* active);
    int32_t GetUnitType(Unit* unit, int32_t* type);
    // The group whose chain holds the unit (null: none).
    int32_t GetUnitGroup(Unit* unit, ChannelGroup** group);

    int32_t SetReverbProperties(Channel channel, const ReverbChannelProperties* properties);
    int32_t GetReverbProperties(Channel channel, ReverbChannelProperties* properties);

    // 3D reverbs: spheres around a position, full inside the minimum distance, fading out towards the maximum.
    // The mixer blends every active one by the listener's distance into one send reverb (an SFX reverb unit),
    // which every channel reaches at its reverb room level (-10000: not at all). A new reverb is inactive,
    // at the origin, with distances 1 and 1 and the room silenced.
    int32_t CreateReverb(Reverb3D** reverb);
    int32_t ReleaseReverb(Reverb3D* reverb);
    int32_t SetReverb3DAttributes(Reverb3D* reverb, const Vector* position, float minDistance, float maxDistance);
    int32_t GetReverb3DAttributes(Reverb3D* reverb, Vector* position, float* minDistance, float* maxDistance);
    // Non-finite values are refused.
    int32_t SetReverbProperties(Reverb3D* reverb, const ReverbProperties* properties);
    int32_t GetReverbProperties(Reverb3D* reverb, ReverbProperties* properties);
    int32_t SetReverbActive(Reverb3D* reverb, bool active);
    int32_t GetReverbActive(Reverb3D* reverb, bool* active);
    int32_t ReleaseGroup(ChannelGroup* group);

    struct State;
    State* m_State = nullptr;
};

// Doppler frequency factor of a channel (see the header comment), clamped.
float DopplerFactor(const Vector& listenerPos, const Vector& listenerVel, const Vector& channelPos,
                    const Vector& channelVel, float scale);
// Constant-power gains of a mono input at a pan.
void PanGains(float pan, float* left, float* right);
} // namespace audio
