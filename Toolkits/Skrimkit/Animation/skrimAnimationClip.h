#pragma once
// A frame-by-frame clip: frames naming a collection and a sprite id, each able to carry an event, played
// at a frame rate with one of seven wrap modes.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace Skrimkit
{
enum class skrimClipWrapMode : int32_t
{
    Loop = 0,
    LoopSection = 1,
    Once = 2,
    PingPong = 3,
    RandomFrame = 4,
    RandomLoop = 5,
    Single = 6,
};
ORVEL_DECLARE_ENUM(skrimClipWrapMode);

class skrimAnimationFrame : public System::Object
{
    ORVEL_CLASS(skrimAnimationFrame)
public:
    ORVEL_DECLARE_FIELD(collection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD(spriteId, int32_t);
    ORVEL_DECLARE_FIELD(raisesEvent, bool);
    ORVEL_DECLARE_FIELD(eventText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(eventInt, int32_t);
    ORVEL_DECLARE_FIELD(eventFloat, float);

    void Ctor();
    // The sprite, and with `full` the event fields too.
    void CopyFrom(skrimAnimationFrame* other, bool full);
    ORVEL_EXPOSE_AS(CopyFrom, void (skrimAnimationFrame::*)(skrimAnimationFrame*, bool));
    void CopyFrom(skrimAnimationFrame* other) { CopyFrom(other, true); }
    ORVEL_EXPOSE_AS(CopyFrom, void (skrimAnimationFrame::*)(skrimAnimationFrame*));
    ORVEL_DECLARE_METHOD(CopyEventFrom, void(skrimAnimationFrame* other));
    ORVEL_DECLARE_METHOD(ClearEvent, void());
};

class skrimAnimationClip : public System::Object
{
    ORVEL_CLASS(skrimAnimationClip)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(frames, managed::Ref<managed::Array<skrimAnimationFrame>>);
    ORVEL_DECLARE_FIELD(fps, float);
    ORVEL_DECLARE_FIELD(loopStart, int32_t);
    ORVEL_DECLARE_FIELD(wrapMode, skrimClipWrapMode);

    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(skrimAnimationClip* source));

    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimAnimationClip* source));
    ORVEL_DECLARE_METHOD(Clear, void());
    ORVEL_DECLARE_METHOD(IsEmpty, bool());
    ORVEL_DECLARE_METHOD(GetFrame, managed::Ref<skrimAnimationFrame>(int32_t index));
    // The frame count; a clip without a frame array has none.
    int32_t FrameCount();
};
} // namespace Skrimkit
