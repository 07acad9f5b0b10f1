#include <chrono>
#include <cstring>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "Platform/Audio/AudioState.h"

namespace audio::detail
{
namespace
{
typedef ALCboolean(ALC_APIENTRY* SetThreadContextFunction)(ALCcontext*);

// A mixer thread that stops when asked.
class ThreadedOutput : public Output
{
public:
    void Stop() override
    {
        {
            std::lock_guard<std::mutex> guard(m_WakeLock);
            m_Running = false;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
        Teardown();
    }

protected:
    virtual void Teardown() {}
    void MixBlock(float* out, uint32_t frames)
    {
        std::lock_guard<std::mutex> guard(m_State->lock);
        m_State->Mix(out, frames);
    }

    System::State* m_State = nullptr;
    std::thread m_Thread;
    std::mutex m_WakeLock;
    std::condition_variable m_Wake;
    bool m_Running = true;
};

// Mixes on a real-time clock and discards the mix.
class NoSoundOutput final : public ThreadedOutput
{
public:
    int32_t Start(System::State& state) override
    {
        m_State = &state;
        m_Thread = std::thread([this] { Run(); });
        return kOk;
    }

private:
    void Run()
    {
        const uint32_t frames = m_State->dspLength;
        std::vector<float> block(size_t(frames) * 2);
        const auto period = std::chrono::duration<double>(double(frames) / m_State->sampleRate);
        auto next = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> wake(m_WakeLock);
        while (m_Running)
        {
            wake.unlock();
            MixBlock(block.data(), frames);
            wake.lock();
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            const auto now = std::chrono::steady_clock::now();
            if (next < now - std::chrono::seconds(1))
                next = now; // fell far behind (a stopped process): do not catch up in a burst
            m_Wake.wait_until(wake, next, [this] { return !m_Running; });
        }
    }
};

// What a device and the loopback device share: a context, one streaming source and its buffers.
class OpenALOutput : public ThreadedOutput
{
protected:
    int32_t CreateContext(const ALCint* attributes)
    {
        m_Context = alcCreateContext(m_Device, attributes);
        m_SetThreadContext = reinterpret_cast<SetThreadContextFunction>(alcGetProcAddress(m_Device, "alcSetThreadContext"));
        if (m_Context == nullptr || m_SetThreadContext == nullptr)
            return kErrOutputInit;
        return kOk;
    }

    // On the mixer thread: the source that plays the mix unchanged.
    bool CreateSource()
    {
        m_SetThreadContext(m_Context);
        if (!alIsExtensionPresent("AL_EXT_FLOAT32"))
            return false;
        alGenSources(1, &m_Source);
        if (alGetError() != AL_NO_ERROR)
            return false;
        alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (alIsExtensionPresent("AL_SOFT_direct_channels"))
            alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alGetError();
        return true;
    }

    void Queue(const float* frames, uint32_t count)
    {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, frames, static_cast<ALsizei>(count * 2 * sizeof(float)),
                     m_State->sampleRate);
        alSourceQueueBuffers(m_Source, 1, &buffer);
        ALint state = 0;
        alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(m_Source);
    }

    int32_t Processed()
    {
        ALint processed = 0;
        alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
        return processed;
    }

    void UnqueueProcessed()
    {
        for (int32_t n = Processed(); n > 0; --n)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_Source, 1, &buffer);
            alDeleteBuffers(1, &buffer);
        }
    }

    // On the mixer thread, before it ends.
    void ReleaseSource()
    {
        if (m_Source != 0)
        {
            alSourceStop(m_Source);
            UnqueueProcessed();
            alDeleteSources(1, &m_Source);
        }
        m_SetThreadContext(nullptr);
    }

    void Teardown() override
    {
        if (m_Context != nullptr)
            alcDestroyContext(m_Context);
        if (m_Device != nullptr)
            alcCloseDevice(m_Device);
        m_Context = nullptr;
        m_Device = nullptr;
    }

    // The mixer thread's body once its source exists.
    virtual void Mixing() = 0;

    // Starts the mixer thread and waits until it has made its source.
    int32_t LaunchMixer()
    {
        m_Thread = std::thread([this] {
            if (!CreateSource())
            {
                ReportStarted(kErrOutputInit);
                m_SetThreadContext(nullptr);
                return;
            }
            ReportStarted(kOk);
            Mixing();
        });
        const int32_t result = WaitStarted();
        if (result != kOk)
            Stop();
        return result;
    }

    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    ALuint m_Source = 0;
    SetThreadContextFunction m_SetThreadContext = nullptr;
    std::mutex m_StartLock;
    std::condition_variable m_Started;
    int32_t m_StartResult = -1;

    int32_t WaitStarted()
    {
        std::unique_lock<std::mutex> lock(m_StartLock);
        m_Started.wait(lock, [this] { return m_StartResult >= 0; });
        return m_StartResult;
    }
    void ReportStarted(int32_t result)
    {
        std::lock_guard<std::mutex> lock(m_StartLock);
        m_StartResult = result;
        m_Started.notify_all();
    }
};

// A playback device, kept fed with the mixer's blocks.
class DeviceOutput final : public OpenALOutput
{
public:
    explicit DeviceOutput(std::string name) : m_Name(std::move(name)) {}

    int32_t Start(System::State& state) override
    {
        m_State = &state;
        m_Device = alcOpenDevice(m_Name.c_str());
        if (m_Device == nullptr)
            return kErrOutputInit;
        const ALCint attributes[] = {ALC_FREQUENCY, state.sampleRate, 0};
        if (CreateContext(attributes) != kOk)
        {
            Teardown();
            return kErrOutputInit;
        }
        return LaunchMixer();
    }

private:
    void Mixing() override
    {
        const uint32_t frames = m_State->dspLength;
        std::vector<float> block(size_t(frames) * 2);
        for (int32_t i = 0; i < m_State->dspCount; ++i)
        {
            MixBlock(block.data(), frames);
            Queue(block.data(), frames);
        }
        const auto wait = std::chrono::duration<double>(double(frames) / m_State->sampleRate / 2.0);
        std::unique_lock<std::mutex> wake(m_WakeLock);
        while (m_Running)
        {
            wake.unlock();
            for (int32_t n = Processed(); n > 0; --n)
            {
                UnqueueProcessed();
                MixBlock(block.data(), frames);
                Queue(block.data(), frames);
            }
            wake.lock();
            m_Wake.wait_for(wake, wait, [this] { return !m_Running; });
        }
        wake.unlock();
        ReleaseSource();
    }

    std::string m_Name;
};

// OpenAL's loopback device: a request for N frames makes the mixer thread mix and queue N, then the
// caller renders them.
class LoopbackOutput final : public OpenALOutput
{
public:
    int32_t Start(System::State& state) override
    {
        m_State = &state;
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open == nullptr || supported == nullptr || m_Render == nullptr)
            return kErrOutputInit;
        m_Device = open(nullptr);
        if (m_Device == nullptr || !supported(m_Device, state.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        {
            Teardown();
            return kErrOutputInit;
        }
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, state.sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                     ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
        if (CreateContext(attributes) != kOk)
        {
            Teardown();
            return kErrOutputInit;
        }
        return LaunchMixer();
    }

    int32_t RenderLoopback(float* out, int32_t frames) override
    {
        if (out == nullptr || frames <= 0)
            return kErrInvalidParam;
        {
            std::unique_lock<std::mutex> wake(m_WakeLock);
            m_Requested = static_cast<uint32_t>(frames);
            m_Wake.notify_all();
            m_Done.wait(wake, [this] { return m_Requested == 0 || !m_Running; });
        }
        m_Render(m_Device, out, frames);
        return kOk;
    }

private:
    void Mixing() override
    {
        std::vector<float> block;
        std::unique_lock<std::mutex> wake(m_WakeLock);
        for (;;)
        {
            m_Wake.wait(wake, [this] { return m_Requested != 0 || !m_Running; });
            if (!m_Running)
                break;
            const uint32_t frames = m_Requested;
            block.resize(size_t(frames) * 2);
            UnqueueProcessed();
            MixBlock(block.data(), frames);
            Queue(block.data(), frames);
            m_Requested = 0;
            m_Done.notify_all();
        }
        m_Done.notify_all();
        wake.unlock();
        ReleaseSource();
    }

    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
    std::condition_variable m_Done;
    uint32_t m_Requested = 0;
};
} // namespace

std::unique_ptr<Output> MakeNoSoundOutput() { return std::make_unique<NoSoundOutput>(); }
std::unique_ptr<Output> MakeDeviceOutput(const std::string& deviceName) { return std::make_unique<DeviceOutput>(deviceName); }
std::unique_ptr<Output> MakeLoopbackOutput() { return std::make_unique<LoopbackOutput>(); }

std::vector<std::string> ListOpenableDevices()
{
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    std::vector<std::string> names;
    for (const ALCchar* name = list; name != nullptr && *name != '\0'; name += std::strlen(name) + 1)
    {
        if (ALCdevice* device = alcOpenDevice(name))
        {
            alcCloseDevice(device);
            names.emplace_back(name);
        }
    }
    return names;
}
} // namespace audio::detail

namespace audio
{
int32_t System::RenderLoopback(float* out, int32_t frames)
{
    if (m_State->out == nullptr)
        return kErrUninitialized;
    return m_State->out->RenderLoopback(out, frames);
}
} // namespace audio
