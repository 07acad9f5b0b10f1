#pragma once
// Small example scripts, each showing one use of the toolkit: loading a level or opening a label's link on a
// click, showing a downloaded texture, idle animations with random breaks, colouring a widget from a drop-down
// list, shader detail following the quality level, colouring a sprite by a slider, and turning a dragged item
// into a placed copy on a surface.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture2D.h"
#include "Toolkits/UI/PexaDragDropItem.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaExampleLoadLevelOnClick : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleLoadLevelOnClick)
public:
    ORVEL_DECLARE_FIELD(levelName, managed::Ref<System::String>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnClick, void());
};

// Labels' texts come from the server and from bundles: only http and https links reach the system's opener.
class PexaExampleOpenLinkOnClick : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleOpenLinkOnClick)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnClick, void());
    // True for an http or https link (any letter case of the scheme).
    static bool IsWebLink(System::String* link);
};

// The address is empty by default, and an empty address starts no download: nothing reaches an outside address
// unless the scene names one.
class PexaExampleTextureDownload : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleTextureDownload)
public:
    ORVEL_DECLARE_FIELD(url, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(downloaded, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Texture2D>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    OrvelEngine::Texture2D* get_downloaded() { return downloaded.Get(); }
};

class PexaExamplePlayIdleAnimations : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExamplePlayIdleAnimations)
public:
    using Clips = System::Collections::Generic::List<OrvelEngine::AnimationClip>;
    static constexpr const char* kIdleName = "idle";

    ORVEL_DECLARE_FIELD_WITH(animationComponent, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD_WITH(idleClip, (.Private().NotSerialized()), managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD_WITH(breakClips, (.Private().NotSerialized()), managed::Ref<Clips>);
    ORVEL_DECLARE_FIELD_WITH(nextBreak, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(lastIndex, (.Private().NotSerialized()), int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    int32_t get_lastIndex() const { return lastIndex; }
    float get_nextBreak() const { return nextBreak; }
    Clips* get_breakClips() { return breakClips.Get(); }
};

class PexaExampleSetColorOnSelection : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleSetColorOnSelection)
public:
    ORVEL_DECLARE_FIELD_WITH(widget, (.Private().NotSerialized()), managed::Ref<PexaWidget>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnChange, void());
    // The colour an option text names, false for any other text.
    static bool ColorFor(System::String* option, OrvelEngine::Color& color);
};

class PexaExampleShaderQuality : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleShaderQuality)
public:
    ORVEL_DECLARE_FIELD_WITH(currentLevel, (.Private().NotSerialized()), int32_t);

    void Ctor() { currentLevel = 600; }
    ORVEL_DECLARE_METHOD(Update, void());
    int32_t get_currentLevel() const { return currentLevel; }
};

class PexaExampleSliderColors : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleSliderColors)
public:
    ORVEL_DECLARE_FIELD(sprite, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(colors, managed::Ref<managed::Array<OrvelEngine::Color>>);
    ORVEL_DECLARE_FIELD_WITH(bar, (.Private().NotSerialized()), managed::Ref<PexaProgressBar>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleDragDropSurface : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleDragDropSurface)
public:
    ORVEL_DECLARE_FIELD(rotatePlacedObject, bool);

    void Ctor() {}
};

class PexaExampleDragDropItem : public PexaDragDropItem
{
    ORVEL_CLASS(PexaExampleDragDropItem)
public:
    ORVEL_DECLARE_FIELD(prefab, managed::Ref<OrvelEngine::GameObject>);

    void Ctor() { PexaDragDropItem::Ctor(); }
    ORVEL_OVERRIDE(EndCarry, void(OrvelEngine::GameObject* surface));
};
