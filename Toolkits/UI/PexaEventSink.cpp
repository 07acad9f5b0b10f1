#include "Toolkits/UI/PexaEventSink.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaEventSink, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaEventSink") {}

namespace
{
// The field is read when the message arrives: a handler added or removed during an event counts from the next.
template <typename H, typename... A>
void PexaEventSinkCall(PexaEventSink* sink, const Ref<H>& field, A... args)
{
    Ref<H> handler = field;
    if (handler == nullptr)
        return;
    Ref<GameObject> go = sink->get_gameObject();
    handler->Invoke(go.Get(), args...);
}
} // namespace

Ref<PexaEventSink> PexaEventSink::For(GameObject* go)
{
    managed::NullCheck(go);
    Ref<PexaEventSink> sink = go->GetComponent<PexaEventSink>();
    if (!Object::op_Implicit(sink.Get()))
        sink = go->AddComponent<PexaEventSink>();
    return sink;
}

void PexaEventSink::OnSubmit()
{
    PexaEventSinkCall(this, onSubmit);
}

void PexaEventSink::OnClick()
{
    PexaEventSinkCall(this, onClick);
}

void PexaEventSink::OnDoubleClick()
{
    PexaEventSinkCall(this, onDoubleClick);
}

void PexaEventSink::OnHover(bool isOver)
{
    PexaEventSinkCall(this, onHover, isOver);
}

void PexaEventSink::OnPress(bool isPressed)
{
    PexaEventSinkCall(this, onPress, isPressed);
}

void PexaEventSink::OnSelect(bool selected)
{
    PexaEventSinkCall(this, onSelect, selected);
}

void PexaEventSink::OnScroll(float delta)
{
    PexaEventSinkCall(this, onScroll, delta);
}

void PexaEventSink::OnDrag(Vector2 delta)
{
    PexaEventSinkCall(this, onDrag, delta);
}

void PexaEventSink::OnDrop(GameObject* go)
{
    PexaEventSinkCall(this, onDrop, go);
}

void PexaEventSink::OnKey(int32_t key)
{
    PexaEventSinkCall(this, onKey, key);
}
