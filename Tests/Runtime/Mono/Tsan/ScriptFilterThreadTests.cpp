// A script's "OnAudioFilterRead" run on the audio layer's mixer thread while the main thread makes
// and collects managed objects and switches the unit's bypass: the mixer thread attaches through the
// engine's foreign-thread slots (the counted attachment table), borrows the pooled script buffer,
// invokes the script, copies the block back and detaches, once per block.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/Audio/AudioLayer.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Audio/ScriptBufferPool.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/ScriptBindings/ScriptingThreadAttachment.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Tsan/TsanScriptingStart.h"

namespace ScriptFilterThreadScripts
{
class Doubler : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Doubler)
public:
    ORVEL_DECLARE_METHOD(OnAudioFilterRead, void(managed::Array<float>*, int32_t));
    static std::atomic<int> s_Calls;
};
ORVEL_DEFINE_CLASS(Doubler, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TsanFilterDoubler") {}
std::atomic<int> Doubler::s_Calls{0};

void Doubler::OnAudioFilterRead(managed::Array<float>* data, int32_t)
{
    ++s_Calls;
    for (float& sample : *data)
        sample *= 2.0f;
}
} // namespace ScriptFilterThreadScripts

namespace
{
// What the mixer thread's unit reads; set up before the unit plays.
struct ScriptFilterThreadState
{
    ScriptingDomainPtr domain = nullptr;
    ScriptingMethodRef method;
    System::Object* script = nullptr; // held by the test for the unit's whole life
    ScriptBufferPool* pool = nullptr;
    std::atomic<int> blocks{0};
    std::atomic<int> attached{0};
    std::atomic<int> notDoubled{0};
};

// The script filter's block: attach, run the script on a copy of the input, copy it out, detach.
int32_t ScriptFilterThreadRead(audio::Unit* unit, const float* in, float* out, uint32_t length, int32_t inChannels,
                               int32_t outChannels)
{
    auto* state = static_cast<ScriptFilterThreadState*>(audio::UnitUserData(unit));
    ++state->blocks;
    const int32_t n = static_cast<int32_t>(length) * inChannels;
    std::memcpy(out, in, sizeof(float) * static_cast<size_t>(static_cast<int32_t>(length) * outChannels));
    void* handle = nullptr;
    const ForeignThreadSlots& slots = GetForeignThreadSlots();
    slots.attachIfNotMainThread(&handle, state->domain);
    if (handle == nullptr)
        return audio::kOk;
    ++state->attached;
    {
        managed::Ref<managed::Array<float>> array = state->pool->GetFilterArray(n);
        for (int32_t i = 0; i < n; ++i)
            (*array)[i] = 0.25f;
        ScriptingInvocation invocation(state->method);
        invocation.object = reinterpret_cast<ScriptingObjectPtr>(state->script);
        invocation.Arguments().AddArray(reinterpret_cast<ScriptingArrayPtr>(array.Get()));
        invocation.Arguments().AddInt(inChannels);
        ScriptingObjectRef exception;
        invocation.Invoke(&exception);
        for (int32_t i = 0; i < n; ++i)
            if ((*array)[i] != 0.5f)
                ++state->notDoubled;
        std::memcpy(out, array->Data(), sizeof(float) * static_cast<size_t>(std::min(n, array->get_Length())));
    }
    slots.detach();
    return audio::kOk;
}

TEST(ScriptFilterThreads, TheFilterScriptRunsAttachedOnTheMixerThreadWhileTheMainThreadCollects)
{
    ASSERT_NE(StartTsanScripting(), nullptr);
    using ScriptFilterThreadScripts::Doubler;
    managed::Ref<Doubler> script = managed::New<Doubler>();
    ScriptBufferPool pool(1024);
    ScriptFilterThreadState state;
    state.domain = ScriptingGetDomain();
    state.method = ScriptingInvocation(Doubler::Class(), "OnAudioFilterRead").method;
    ASSERT_FALSE(state.method.IsNull());
    state.script = script.Get();
    state.pool = &pool;

    audio::System* system = nullptr;
    ASSERT_EQ(audio::CreateSystem(&system), audio::kOk);
    system->SetOutput(audio::kOutputNoSound);
    system->SetDSPBufferSize(256, 4);
    ASSERT_EQ(system->Init(16, 0, nullptr), audio::kOk);
    audio::UnitDescription description;
    std::strcpy(description.name, "script filter");
    description.read = &ScriptFilterThreadRead;
    description.userData = &state;
    audio::Unit* unit = nullptr;
    ASSERT_EQ(system->CreateUnit(&description, &unit), audio::kOk);
    audio::Channel channel;
    ASSERT_EQ(system->PlayUnit(unit, false, &channel), audio::kOk);

    // The main thread makes garbage and collects it while blocks run, and bypasses the unit now and then.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    for (int round = 0; std::chrono::steady_clock::now() < end || state.attached.load() < 4; ++round)
    {
        for (int i = 0; i < 64; ++i)
            managed::Array<float>::New(256);
        managed::CollectGarbage();
        system->SetUnitBypass(unit, round % 8 == 7);
        system->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_LT(round, 20000) << "the mixer never ran the unit";
    }
    system->SetUnitBypass(unit, false);
    {
        managed::SafeRegion waiting; // the release waits for a block that may be attached
        EXPECT_EQ(system->ReleaseUnit(unit), audio::kOk);
    }
    system->Close();
    system->Release();

    EXPECT_GT(state.attached.load(), 0);
    EXPECT_EQ(state.attached.load(), state.blocks.load()) << "every block ran attached";
    EXPECT_EQ(Doubler::s_Calls.load(), state.attached.load());
    EXPECT_EQ(state.notDoubled.load(), 0);
}
} // namespace
