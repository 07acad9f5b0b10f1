#include "Toolkits/UI/PexaSpriteFrames.h"

#include "Platform/Bcl/Text/CultureCompare.h"
#include "ScriptAPI/Application.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaSprite.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaSpriteFrames, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaSpriteFrames") {}

namespace
{
bool FramesLive(Object* object)
{
    return Object::op_Implicit(object);
}
} // namespace

void PexaSpriteFrames::Ctor()
{
    FrameRate = 30;
    namePrefixValue = System::String::New("");
    loop = true;
    playing = true;
    frameNames = managed::New<Names>();
}

int32_t PexaSpriteFrames::get_frameCount()
{
    Ref<Names> names = frameNames;
    return names != nullptr ? names->get_Count() : 0;
}

void PexaSpriteFrames::set_namePrefix(System::String* value)
{
    if (System::String::Equals(namePrefixValue.Get(), value))
        return;
    namePrefixValue = value;
    RebuildFrameList();
}

void PexaSpriteFrames::RebuildFrameList()
{
    Ref<PexaSpriteFrames> keep(this);
    if (!FramesLive(sprite.Get()))
        sprite = GetComponent<PexaSprite>();
    if (frameNames == nullptr)
        frameNames = managed::New<Names>();
    Ref<Names> names = frameNames;
    names->Clear();
    Ref<PexaSprite> widget = sprite;
    Ref<PexaAtlas> atlas = FramesLive(widget.Get()) ? Ref<PexaAtlas>(widget->get_atlas()) : nullptr;
    if (!FramesLive(atlas.Get()))
        return;
    Ref<System::String> prefix = namePrefixValue;
    const bool everything = System::String::IsNullOrEmpty(prefix.Get());
    Ref<PexaAtlas::List<PexaAtlasSprite>> records = atlas->get_sprites();
    const int32_t count = records != nullptr ? records->get_Count() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<PexaAtlasSprite> record = records->get_Item(i);
        Ref<System::String> name = record != nullptr ? record->name : nullptr;
        if (name == nullptr)
            continue;
        // The invariant culture's prefix test and order, so the frames never depend on the machine's locale.
        if (everything || bcl::StartsWithCulture(name.Get(), prefix.Get()))
            names->Add(name);
    }
    names->Sort([](const Ref<System::String>& a, const Ref<System::String>& b) { return bcl::CompareCulture(a.Get(), b.Get()); });
}

void PexaSpriteFrames::ShowFrame()
{
    Ref<PexaSprite> widget = sprite;
    Ref<Names> names = frameNames;
    if (!FramesLive(widget.Get()) || names == nullptr || frameIndex < 0 || frameIndex >= names->get_Count())
        return;
    Ref<System::String> name = names->get_Item(frameIndex);
    widget->set_spriteName(name.Get());
    widget->SnapToPixels();
}

void PexaSpriteFrames::Restart()
{
    Ref<PexaSpriteFrames> keep(this);
    playing = true;
    frameIndex = 0;
    if (get_frameCount() > 0)
        ShowFrame();
}

void PexaSpriteFrames::Start()
{
    RebuildFrameList();
}

void PexaSpriteFrames::Update()
{
    Ref<PexaSpriteFrames> keep(this);
    const int32_t count = get_frameCount();
    if (!playing || count < 2 || !Application::get_isPlaying() || FrameRate < 1)
        return;
    elapsed = elapsed + PexaClock::get_deltaTime();
    const float rate = 1.0f / static_cast<float>(FrameRate);
    if (!(elapsed > rate))
        return;
    elapsed = rate > 0.0f ? elapsed - rate : 0.0f;
    frameIndex = frameIndex + 1;
    if (frameIndex >= count)
    {
        frameIndex = 0;
        playing = loop;
    }
    if (playing)
        ShowFrame();
}
