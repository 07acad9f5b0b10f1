#pragma once
// The legacy animation component in its least form: it samples nothing yet, but keeps the plays and
// cross-fades scripts ask of it (clip name, play mode, fade length), so callers can be checked and the
// clip asked for last is known.
#include <cstdint>
#include <deque>
#include <string>

#include "Runtime/Scene/Behaviour.h"

class Animation : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Orvel::Behaviour, 111)
    DECLARE_OBJECT_SERIALIZE()
public:
    struct PlayRequest
    {
        std::string clipName;
        int32_t mode = 0;
        float fadeLength = 0.0f;
        bool crossFade = false;
    };
    // The oldest requests are dropped past this many, so a long-running walker keeps a bounded record.
    static constexpr size_t kKeptRequests = 64;

    Animation(MemLabelId label, ObjectCreationMode mode);

    // Both record the request; with no clips to look up, every name is taken.
    bool Play(const std::string& clipName, int32_t mode);
    void CrossFade(const std::string& clipName, float fadeLength, int32_t mode);

    const std::deque<PlayRequest>& GetRequests() const { return m_Requests; }
    // The clip asked for last ("" before any request).
    const std::string& GetPlayingClipName() const { return m_PlayingClipName; }

private:
    void Record(PlayRequest request);

    std::deque<PlayRequest> m_Requests;
    std::string m_PlayingClipName;
};

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
