#pragma once
// Flips the sprite widget on its object through the atlas sprites whose names start with a prefix, in name
// order, at a fixed rate of real time (the game's time scale does not slow it), once or looping. At most one
// frame advances per engine frame, however long the frame took.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"

class PexaSprite;

class PexaSpriteFrames : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaSpriteFrames)
public:
    using Names = System::Collections::Generic::List<System::String>;

    // Frames a second; below 1 the animation stands still.
    ORVEL_DECLARE_FIELD(FrameRate, int32_t);
    ORVEL_DECLARE_FIELD_WITH(namePrefixValue, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(loop, bool);
    ORVEL_DECLARE_FIELD(sprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(elapsed, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(frameIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(playing, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(frameNames, (.NotSerialized()), managed::Ref<Names>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_frameCount, int32_t());
    bool get_isPlaying() { return playing; }
    ORVEL_EXPOSE(get_isPlaying);
    System::String* get_namePrefix() { return namePrefixValue.Get(); }
    ORVEL_EXPOSE(get_namePrefix);
    ORVEL_DECLARE_METHOD(set_namePrefix, void(System::String* value));
    ORVEL_DECLARE_METHOD(RebuildFrameList, void());
    ORVEL_DECLARE_METHOD(Restart, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void ShowFrame();
};
