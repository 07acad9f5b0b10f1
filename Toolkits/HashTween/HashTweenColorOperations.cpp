// The tween operations for colours (with the children walk), audio, the one-shot sound, free
// values and the screen fade, and the screen-sized texture the fade overlay uses.
#include <utility>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Texture2D.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenColorHolder.h"
#include "Toolkits/HashTween/HashTweenOperationSupport.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;
namespace support = HashTweenKit::OperationSupport;

namespace
{
using Hashtable = HashTween::Hashtable;
using ColorOperation = void (*)(GameObject*, Hashtable*);

// Each direct child, in order, gets the same operation on a marked shallow copy (which walks its
// own children in turn) before the parent launches.
void ColorOpsChildren(GameObject* target, Hashtable* table, ColorOperation operation)
{
    if (reads::Has(table, texts::kWithChildren) && !reads::Read<bool>(table, texts::kWithChildren))
        return;
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Hashtable> copy = managed::New<Hashtable>(table->get_Count());
        for (System::Collections::DictionaryEntry entry : *table)
            copy->Add(entry.get_Key(), entry.get_Value());
        reads::Write(copy.Get(), texts::kChildCopy, true);
        Ref<Transform> child = transform->GetChild(i);
        Ref<GameObject> childObject = child->get_gameObject();
        operation(childObject, copy);
    }
}

void ColorOpsStartColorNow(GameObject* target, Hashtable* table)
{
    ColorHolder holder = ColorHolder::Of(target);
    Ref<OrvelEngine::Material> material = holder.renderer != nullptr ? holder.renderer->get_material() : nullptr;
    Color present = material != nullptr ? material->get_color() : holder.Read();
    Color start = reads::ColorFromKeys(table, present);
    if (reads::Has(table, texts::kAmount))
    {
        start.a = reads::Read<float>(table, texts::kAmount);
        table->Remove(TweenText(texts::kAmount));
    }
    else if (reads::Has(table, texts::kAlpha))
    {
        start.a = reads::Read<float>(table, texts::kAlpha);
        table->Remove(TweenText(texts::kAlpha));
    }
    if (material != nullptr)
        material->set_color(start);
    else
        holder.Write(start);
    reads::Write(table, texts::kColor, present);
}

bool ColorOpsFadeObjectExists()
{
    return OrvelEngine::Object::op_Implicit(HashTween::cameraFade.Get());
}

// The table form's body, on a cleaned table.
void ColorOperationsValueTo(GameObject* target, Ref<Hashtable> table)
{
    if (!reads::Has(table, texts::kUpdateMessage) || !reads::Has(table, texts::kFrom) || !reads::Has(table, texts::kTo))
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kValueArgsMissingMessage));
        return;
    }
    Ref<System::Object> from = reads::Get(table, texts::kFrom);
    std::string_view method;
    if (reads::IsExactly<OrvelEngine::Vector2>(from.Get()))
        method = texts::kMethodVector2;
    else if (reads::IsExactly<OrvelEngine::Vector3>(from.Get()))
        method = texts::kMethodVector3;
    else if (reads::IsExactly<OrvelEngine::Rect>(from.Get()))
        method = texts::kMethodRect;
    else if (reads::IsExactly<float>(from.Get()))
        method = texts::kMethodFloat;
    else if (reads::IsExactly<Color>(from.Get()))
        method = texts::kMethodColor;
    if (method.empty())
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kValueTypeUnsupportedMessage));
        return;
    }
    support::DefaultToLinear(table);
    support::LaunchKind(target, table, texts::kTypeValue, method);
}
} // namespace

void HashTween::ColorTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    ColorOpsChildren(target, table, [](GameObject* child, Hashtable* copy) { ColorTo(child, copy); });
    support::DefaultToLinear(table);
    support::LaunchKind(target, table, texts::kTypeColor, texts::kMethodTo);
}

void HashTween::ColorTo(GameObject* target, Color color, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kColor, managed::Box(color)}, {texts::kDuration, managed::Box(time)}});
    ColorTo(target, table);
}

void HashTween::ColorFrom(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    ColorOpsChildren(target, table, [](GameObject* child, Hashtable* copy) { ColorFrom(child, copy); });
    support::DefaultToLinear(table);
    ColorOpsStartColorNow(target, table);
    support::LaunchKind(target, table, texts::kTypeColor, texts::kMethodTo);
}

void HashTween::ColorFrom(GameObject* target, Color color, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kColor, managed::Box(color)}, {texts::kDuration, managed::Box(time)}});
    ColorFrom(target, table);
}

void HashTween::FadeTo(GameObject* target, float alpha, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kAlpha, managed::Box(alpha)}, {texts::kDuration, managed::Box(time)}});
    ColorTo(target, table);
}

void HashTween::FadeFrom(GameObject* target, float alpha, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kAlpha, managed::Box(alpha)}, {texts::kDuration, managed::Box(time)}});
    ColorFrom(target, table);
}

void HashTween::AudioTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::DefaultToLinear(table);
    support::LaunchKind(target, table, texts::kTypeAudio, texts::kMethodTo);
}

void HashTween::AudioTo(GameObject* target, float volume, float pitch, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kVolume, managed::Box(volume)},
                                        {texts::kPitch, managed::Box(pitch)},
                                        {texts::kDuration, managed::Box(time)}});
    AudioTo(target, table);
}

void HashTween::AudioFrom(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::DefaultToLinear(table);
    Ref<OrvelEngine::AudioSource> source = reads::AudioSourceFor(target, table);
    if (source == nullptr)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kAudioSourceMissingMessage));
        return;
    }
    float volume = source->get_volume(), pitch = source->get_pitch();
    source->set_volume(reads::Has(table, texts::kVolume) ? reads::Read<float>(table, texts::kVolume) : volume);
    source->set_pitch(reads::Has(table, texts::kPitch) ? reads::Read<float>(table, texts::kPitch) : pitch);
    reads::Write(table.Get(), texts::kVolume, volume);
    reads::Write(table.Get(), texts::kPitch, pitch);
    support::LaunchKind(target, table, texts::kTypeAudio, texts::kMethodTo);
}

void HashTween::AudioFrom(GameObject* target, float volume, float pitch, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kVolume, managed::Box(volume)},
                                          {texts::kPitch, managed::Box(pitch)},
                                          {texts::kDuration, managed::Box(time)}});
    AudioFrom(target, table);
}

void HashTween::StabTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeStab, {});
}

void HashTween::StabTo(GameObject* target, OrvelEngine::AudioClip* clip, float delay)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kAudioClip, Ref<System::Object>(clip)},
                                       {texts::kDelay, managed::Box(delay)}});
    StabTo(target, table);
}

void HashTween::ValueTo(GameObject* target, Hashtable* args)
{
    ColorOperationsValueTo(target, NormalizeArgs(args));
}

void HashTween::ValueTo(GameObject* target, HandedArgs args)
{
    ColorOperationsValueTo(target, AdoptArgs(std::move(args)));
}

void HashTween::ScreenFadeTo(Hashtable* args)
{
    if (!ColorOpsFadeObjectExists())
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kFadeObjectMissingMessage));
        return;
    }
    ColorTo(cameraFade, args);
}

void HashTween::ScreenFadeTo(float amount, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kAmount, managed::Box(amount)}, {texts::kDuration, managed::Box(time)}});
    ScreenFadeTo(table);
}

void HashTween::ScreenFadeFrom(Hashtable* args)
{
    if (!ColorOpsFadeObjectExists())
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kFadeObjectMissingMessage));
        return;
    }
    ColorFrom(cameraFade, args);
}

void HashTween::ScreenFadeFrom(float amount, float time)
{
    Ref<Hashtable> table = support::ShortForm({{texts::kAmount, managed::Box(amount)}, {texts::kDuration, managed::Box(time)}});
    ScreenFadeFrom(table);
}

Ref<OrvelEngine::Texture2D> HashTween::MakeScreenTexture(Color color)
{
    int32_t width = OrvelEngine::Screen::get_width(), height = OrvelEngine::Screen::get_height();
    Ref<OrvelEngine::Texture2D> texture =
        managed::New<OrvelEngine::Texture2D>(width, height, OrvelEngine::TextureFormat::ARGB32, false);
    Ref<managed::Array<Color>> pixels = managed::Array<Color>::New(width * height);
    for (int32_t i = 0; i < width * height; ++i)
        (*pixels)[i] = color;
    texture->SetPixels(pixels);
    texture->Apply(true, false);
    return texture;
}
} // namespace HashTweenKit
