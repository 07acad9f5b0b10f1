#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"

#include "ScriptAPI/Debug.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using System::String;

ORVEL_DEFINE_ENUM(skrimClipWrapMode, "Assembly-CSharp-firstpass.dll", "", "skrimClipWrapMode");

ORVEL_DEFINE_CLASS(skrimAnimationFrame, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimAnimationFrame")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(skrimAnimationClip, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimAnimationClip")
{
    c.Serializable();
}

void skrimAnimationFrame::Ctor()
{
    eventText = ""_s;
}

void skrimAnimationFrame::CopyFrom(skrimAnimationFrame* other, bool full)
{
    managed::NullCheck(other);
    collection = other->collection;
    spriteId = other->spriteId;
    if (full)
        CopyEventFrom(other);
}

void skrimAnimationFrame::CopyEventFrom(skrimAnimationFrame* other)
{
    managed::NullCheck(other);
    raisesEvent = other->raisesEvent;
    eventText = other->eventText;
    eventInt = other->eventInt;
    eventFloat = other->eventFloat;
}

void skrimAnimationFrame::ClearEvent()
{
    raisesEvent = false;
    eventInt = 0;
    eventFloat = 0.0f;
    eventText = ""_s;
}

void skrimAnimationClip::Ctor()
{
    name = "Unnamed clip"_s;
    frames = Array<skrimAnimationFrame>::New(0);
    fps = 30.0f;
    wrapMode = skrimClipWrapMode::Loop;
}

void skrimAnimationClip::Ctor(skrimAnimationClip* source)
{
    Ctor();
    CopyFrom(source);
}

void skrimAnimationClip::CopyFrom(skrimAnimationClip* source)
{
    managed::NullCheck(source);
    name = source->name;
    Ref<Array<skrimAnimationFrame>> sourceFrames = source->frames;
    if (sourceFrames == nullptr)
    {
        frames = nullptr;
    }
    else
    {
        const int32_t count = sourceFrames->get_Length();
        frames = Array<skrimAnimationFrame>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<skrimAnimationFrame> from = (*sourceFrames)[i];
            if (from == nullptr)
                continue;
            Ref<skrimAnimationFrame> copy = managed::New<skrimAnimationFrame>();
            copy->CopyFrom(from.Get(), true);
            (*frames)[i] = copy;
        }
    }
    fps = source->fps;
    loopStart = source->loopStart;
    wrapMode = source->wrapMode;
    if (wrapMode == skrimClipWrapMode::Single && frames != nullptr && frames->get_Length() > 1)
    {
        Ref<Array<skrimAnimationFrame>> single = Array<skrimAnimationFrame>::New(1);
        (*single)[0] = (*frames)[0];
        frames = single;
        Ref<String> text = String::Concat("The clip '"_s, name != nullptr ? name.Get() : ""_s,
                                          "' plays a single frame: only its first frame is kept"_s);
        OrvelEngine::Debug::LogError(text.Get());
    }
}

void skrimAnimationClip::Clear()
{
    name = ""_s;
    frames = Array<skrimAnimationFrame>::New(0);
    fps = 30.0f;
    loopStart = 0;
    wrapMode = skrimClipWrapMode::Loop;
}

bool skrimAnimationClip::IsEmpty()
{
    return name == nullptr || name->get_Length() == 0 || frames == nullptr || frames->get_Length() == 0;
}

Ref<skrimAnimationFrame> skrimAnimationClip::GetFrame(int32_t index)
{
    return (*managed::NullCheck(frames.Get()))[index];
}

int32_t skrimAnimationClip::FrameCount()
{
    return frames != nullptr ? frames->get_Length() : 0;
}
} // namespace Skrimkit
