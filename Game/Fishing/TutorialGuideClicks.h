#pragma once
// The guide's click listeners on the event sinks of its objects: added (combined), assigned (replacing every earlier
// listener) and removed; and its objects shown or hidden. A missing object raises the null-reference error in the
// handler that asked.
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaEventSink.h"

class TutorialGuide;

namespace tutorialclicks
{
template <auto F>
managed::Ref<PexaEventSink::Handler> Click(TutorialGuide* guide)
{
    return PexaEventSink::Handler::Create<F>(guide);
}

inline void AddClick(OrvelEngine::GameObject* target, const managed::Ref<PexaEventSink::Handler>& handler)
{
    managed::Ref<PexaEventSink> sink = PexaEventSink::For(managed::NullCheck(target));
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick.Get(), handler.Get());
}

inline void SetClick(OrvelEngine::GameObject* target, const managed::Ref<PexaEventSink::Handler>& handler)
{
    PexaEventSink::For(managed::NullCheck(target))->onClick = handler;
}

inline void ShowGuideObject(OrvelEngine::GameObject* target, bool shown)
{
    managed::NullCheck(target)->SetActive(shown);
}

inline void RemoveClick(OrvelEngine::GameObject* target, const managed::Ref<PexaEventSink::Handler>& handler)
{
    managed::Ref<PexaEventSink> sink = PexaEventSink::For(managed::NullCheck(target));
    sink->onClick = PexaEventSink::Handler::Remove(sink->onClick.Get(), handler.Get());
}
} // namespace tutorialclicks
