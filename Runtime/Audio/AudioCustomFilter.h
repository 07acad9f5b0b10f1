#pragma once
// A script behaviour's audio filter: a custom unit of the audio layer whose blocks are handed, on the
// mixer thread, to the script's "OnAudioFilterRead". The behaviour owns it (through the audio module);
// it is bypassed while the behaviour is disabled, and its release waits for a block in progress.
#include <atomic>
#include <cstdint>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Mono/ScriptingTypes.h"

namespace Orvel
{
class MonoBehaviour;
}

// A source that plays a script filter's unit as its channel (it is stopped before the unit goes).
class ScriptFilterPlayer
{
public:
    virtual void StopPlayingScriptFilter() = 0;

protected:
    ~ScriptFilterPlayer() = default;
};

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(Orvel::MonoBehaviour* behaviour);
    ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // The unit, made bypassed when missing (with the layer's refusal logged); null without a layer.
    audio::Unit* GetOrCreateUnit();
    audio::Unit* GetUnit() const { return m_Unit; }
    // Bypass on the unit and the behaviour's enabled state as the mixer thread sees it.
    void SetBypass(bool bypass);
    // Stops a source playing the unit and releases the unit (audio shutdown and destruction).
    void ReleaseUnit();
    Orvel::MonoBehaviour* GetBehaviour() const { return m_Behaviour; }
    void SetPlayingSource(ScriptFilterPlayer* source) { m_PlayingSource = source; }
    ScriptFilterPlayer* GetPlayingSource() const { return m_PlayingSource; }
    bool IsInCallback() const { return m_InCallback.load(); }

    // The unit's processing on the mixer thread (also called directly by tests).
    static int32_t Process(audio::Unit* unit, const float* in, float* out, uint32_t length, int32_t inChannels,
                           int32_t outChannels);
    // Every live script filter's unit released (audio shutdown).
    static void ReleaseAllUnits();

private:
    void RunScript(const float* in, float* out, uint32_t length, int32_t inChannels, int32_t outChannels);

    ScriptingDomainPtr m_Domain;
    audio::Unit* m_Unit = nullptr;
    Orvel::MonoBehaviour* m_Behaviour;
    std::atomic<bool> m_InCallback{false};
    std::atomic<bool> m_Enabled{false};
    ScriptFilterPlayer* m_PlayingSource = nullptr;
    AudioCustomFilter* m_Next = nullptr; // the list of live filters
    AudioCustomFilter* m_Prev = nullptr;
};
