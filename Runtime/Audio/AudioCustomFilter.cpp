#include "Runtime/Audio/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>

#include "Platform/Managed/Threads.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ScriptBufferPool.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Live filters, main thread only.
AudioCustomFilter* s_First = nullptr;
std::atomic<bool> s_LoggedNoAttachment{false};

void LogKitError(int32_t code)
{
    ErrorString(KitErrorText(code));
}
} // namespace

AudioCustomFilter::AudioCustomFilter(Orvel::MonoBehaviour* behaviour)
    : m_Domain(ScriptingGetDomain()), m_Behaviour(behaviour)
{
    m_Next = s_First;
    if (s_First != nullptr)
        s_First->m_Prev = this;
    s_First = this;
    GetOrCreateUnit();
}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseUnit();
    (m_Prev != nullptr ? m_Prev->m_Next : s_First) = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Prev = m_Prev;
}

audio::Unit* AudioCustomFilter::GetOrCreateUnit()
{
    if (m_Unit != nullptr)
        return m_Unit;
    audio::System* system = AudioKitSystem();
    if (system == nullptr)
        return nullptr;
    audio::UnitDescription description;
    description.read = &AudioCustomFilter::Process;
    description.userData = this;
    audio::Unit* unit = nullptr;
    const int32_t result = system->CreateUnit(&description, &unit);
    if (result != audio::kOk)
    {
        LogKitError(result);
        return nullptr;
    }
    // Bypassed until the behaviour enables it; a unit made again after an audio restart keeps the state.
    system->SetUnitBypass(unit, !m_Enabled.load());
    m_Unit = unit;
    return m_Unit;
}

void AudioCustomFilter::SetBypass(bool bypass)
{
    m_Enabled = !bypass;
    if (m_Unit != nullptr)
        if (audio::System* system = AudioKitSystem())
            system->SetUnitBypass(m_Unit, bypass);
}

void AudioCustomFilter::ReleaseUnit()
{
    if (m_Unit == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->StopPlayingScriptFilter();
    m_PlayingSource = nullptr;
    if (audio::System* system = AudioKitSystem())
    {
        // The release waits for a block that runs the unit; meanwhile a collection may go on.
        managed::SafeRegion waiting;
        const int32_t result = system->ReleaseUnit(m_Unit);
        if (result != audio::kOk)
            LogKitError(result);
    }
    m_Unit = nullptr;
}

void AudioCustomFilter::ReleaseAllUnits()
{
    for (AudioCustomFilter* filter = s_First; filter != nullptr; filter = filter->m_Next)
        filter->ReleaseUnit();
}

int32_t AudioCustomFilter::Process(audio::Unit* unit, const float* in, float* out, uint32_t length, int32_t inChannels,
                                   int32_t outChannels)
{
    auto* filter = static_cast<AudioCustomFilter*>(audio::UnitUserData(unit));
    if (filter == nullptr || !filter->m_Enabled.load())
        return audio::kOk;
    filter->m_InCallback = true;
    void* attachment = nullptr;
    const bool mainThread = Thread::CurrentThreadIsMainThread();
    const ForeignThreadSlots& slots = GetForeignThreadSlots();
    if (!mainThread && slots.attachIfNotMainThread != nullptr)
        slots.attachIfNotMainThread(&attachment, filter->m_Domain);
    if (mainThread || attachment != nullptr)
    {
        try
        {
            filter->RunScript(in, out, length, inChannels, outChannels);
        }
        catch (...)
        {
            // Nothing leaves the mixer's callback; the block stays as it came in.
        }
    }
    else if (!s_LoggedNoAttachment.exchange(true))
        ErrorString("A script audio filter was skipped: its thread could not be attached to the scripting runtime.");
    if (attachment != nullptr && slots.detach != nullptr)
        slots.detach();
    filter->m_InCallback = false;
    return audio::kOk;
}

void AudioCustomFilter::RunScript(const float* in, float* out, uint32_t length, int32_t inChannels, int32_t outChannels)
{
    AudioManager* manager = FindAudioManager();
    ScriptBufferPool* pool = manager != nullptr ? manager->GetScriptBufferPool() : nullptr;
    if (pool == nullptr || inChannels <= 0 || outChannels <= 0)
        return;
    const int32_t n = static_cast<int32_t>(length) * inChannels;
    managed::Ref<managed::Array<float>> array = pool->GetFilterArray(n);
    std::memcpy(array->Data(), in, size_t(n) * sizeof(float));
    ScriptingObjectPtr instance = m_Behaviour->GetInstance();
    if (instance == nullptr || !m_Behaviour->HasMethod(kScriptMethodAudioFilterRead))
        return;
    ScriptingInvocation invocation(m_Behaviour->GetMethods()[kScriptMethodAudioFilterRead]);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = m_Behaviour->GetInstanceID();
    invocation.logException = true;
    invocation.Arguments().AddArray(reinterpret_cast<ScriptingArrayPtr>(array.Get()));
    invocation.Arguments().AddInt(inChannels);
    ScriptingObjectRef exception;
    invocation.Invoke(&exception);
    if (exception)
        return;
    // At most what the output holds; any output channels beyond the input's are silent.
    const int32_t outCount = static_cast<int32_t>(length) * outChannels;
    const int32_t copied = std::min({n, outCount, array->get_Length()});
    std::memcpy(out, array->Data(), size_t(copied) * sizeof(float));
    std::fill(out + copied, out + outCount, 0.0f);
}
