#pragma once
// The layer's inner state: sounds, channel slots, groups, the mixer and the output. Only the layer's
// own sources include this.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Platform/Audio/AudioDecoders.h"
#include "Platform/Audio/AudioEffects.h"
#include "Platform/Audio/AudioLayer.h"

namespace audio
{
namespace detail
{
// Sound data allocated through the memory callbacks.
void* LayerAlloc(uint64_t size, uint32_t type);
void LayerFree(void* block, uint32_t type);

class Output;
} // namespace detail

class ChannelGroup
{
public:
    std::string name;
    float volume = 1.0f;
    ChannelGroup* parent = nullptr;
    std::vector<Unit*> units; // index 0 is the head (nearest the output)
    // The mixer's: this block's stereo buffer, and whether anything reached it yet.
    std::vector<float> buffer;
    bool filled = false;
};

class Sound
{
public:
    ~Sound();

    uint32_t mode = 0;
    int32_t type = kTypeUnknown;
    int32_t format = kFormatNone;
    int32_t channels = 0;
    int32_t bits = 0;
    float frequency = 0.0f;
    uint64_t frames = 0;
    void* userData = nullptr;

    // A decoded sample: interleaved floats.
    float* samples = nullptr;
    // Bytes of a compressed sample or a stream from memory (a copy, or the caller's own bytes in place).
    uint8_t* bytes = nullptr;
    uint64_t byteCount = 0;
    bool ownsBytes = false;
    // Where a stream or compressed sample opens its decoders.
    std::string path;
    uint64_t fileOffset = 0;
    uint64_t fileLength = 0;
    CreateSoundInfo info;
    std::string userName;
    const void* userNamePointer = nullptr;
    // A stream's one decoder and the channel that plays it.
    std::unique_ptr<detail::Decoder> stream;
    Channel streamChannel;
};

class Reverb3D
{
public:
    Vector position{};
    float minDistance = 1.0f;
    float maxDistance = 1.0f;
    ReverbProperties properties{};
    bool active = false;
};

// The send reverb's settings for one block: the active reverbs blended by the listener's distance.
struct SendReverbMix
{
    float weight = 0.0f; // 0: no reverb reaches the listener
    float params[14] = {};
};

struct ChannelSlot
{
    uint32_t generation = 1;
    bool active = false;
    Sound* sound = nullptr;
    Unit* unit = nullptr; // a unit played as the channel's source (sound is null then)
    std::unique_ptr<detail::Decoder> ownDecoder; // a compressed sample's per-channel decoder
    detail::Decoder* decoder = nullptr;          // the decoder in use (own or the stream's)
    // Decoded window of a decoder-backed channel.
    std::vector<float> window;
    uint64_t windowStart = 0;
    uint32_t windowFrames = 0;
    uint64_t knownFrames = 0; // 0 until the decoder reached its end
    bool starving = false;

    double position = 0.0; // in frames of the sound
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 0.0f;
    float pan = 0.0f;
    int32_t priority = 128;
    ChannelGroup* group = nullptr;
    Vector position3D{};
    Vector velocity3D{};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float spread = 0.0f;
    float panLevel = 1.0f;
    float dopplerLevel = 1.0f;
    uint32_t mode = 0;
    void* userData = nullptr;
    ReverbChannelProperties reverb;
    uint64_t startClock = 0;
    uint64_t order = 0;
    // Set by Update for the mixer.
    float attenuation = 1.0f;
    float doppler = 1.0f;
    float pan3D = 0.0f;
};

struct System::State
{
    std::mutex lock;
    bool initialised = false;
    int32_t output = kOutputAuto;
    int32_t driver = 0;
    int32_t speakerMode = 2;
    uint32_t dspLength = 1024;
    int32_t dspCount = 4;
    int32_t sampleRate = 48000;
    uint32_t streamBufferSize = 16384;
    uint32_t flags = 0;
    SystemCallback callback = nullptr;
    RolloffCallback rolloff = nullptr;
    std::atomic<bool> deviceListChanged{false};
    Advanced3D settings3D;
    Vector listenerPos{}, listenerVel{}, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};

    std::vector<ChannelSlot> channels;
    uint64_t playOrder = 0;
    ChannelGroup* master = nullptr;
    std::unordered_set<ChannelGroup*> groups;
    std::unordered_set<Sound*> sounds;
    std::unordered_set<Unit*> units;
    std::vector<ChannelGroup*> mixOrder; // deepest groups first
    std::vector<float> unitScratch;
    std::vector<std::string> driverNames;

    std::atomic<uint64_t> clock{0};
    std::vector<float> mixBuffer;
    std::vector<float> scratch;
    // 3D reverbs and the one send reverb they share: what reaches it this block, and one channel's output
    // while it is being sent.
    std::unordered_set<Reverb3D*> reverbs;
    std::unique_ptr<Unit> sendReverb;
    SendReverbMix sendMix;
    std::vector<float> sendBuffer;
    std::vector<float> sendOutput;
    std::vector<float> slotBuffer;
    std::unique_ptr<detail::Output> out;

    // Answers the live slot of a handle, or null.
    ChannelSlot* Slot(Channel channel);
    void FreeSlot(ChannelSlot& slot);
    void DisconnectUnit(Unit& unit);
    // Runs a group's units over its buffer, tail first.
    void RunUnits(ChannelGroup& group, uint32_t frames);
    // Mixes frames of stereo into out (the lock is held), advancing the clock.
    void Mix(float* out, uint32_t frames);
    // Sets the send reverb up for the next block; false when no reverb reaches the listener (nothing is
    // sent). RunSendReverb runs the send buffer through it into out (stereo, added).
    bool PrepareSendReverb(uint32_t frames);
    void RunSendReverb(float* out, uint32_t frames);
};

namespace detail
{
// The output: a thread that mixes blocks and hands them on.
class Output
{
public:
    virtual ~Output() = default;
    virtual int32_t Start(System::State& state) = 0;
    virtual void Stop() = 0;
    virtual int32_t RenderLoopback(float*, int32_t) { return kErrInvalidParam; }
};

std::unique_ptr<Output> MakeNoSoundOutput();
std::unique_ptr<Output> MakeDeviceOutput(const std::string& deviceName);
std::unique_ptr<Output> MakeLoopbackOutput();
// Names of the OpenAL playback devices that open.
std::vector<std::string> ListOpenableDevices();
} // namespace detail
} // namespace audio
