// Free values handed to a callback, colours, audio settings and the one-shot sound: their start and
// end values and the steps that apply them.
#include <algorithm>

#include "Platform/Managed/EnumNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenColorHolder.h"
#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;

namespace
{
template <typename T>
Ref<managed::Array<T>> ValuesFromTo(HashTween::Hashtable* arguments)
{
    Ref<managed::Array<T>> values = managed::Array<T>::New(3);
    (*values)[0] = reads::Read<T>(arguments, texts::kFrom);
    (*values)[1] = reads::Read<T>(arguments, texts::kTo);
    return values;
}

// The value step: slot 2 eased, handed to the update message; the exact end at 1.
template <typename T, typename EaseValue>
void ValuesStep(HashTween* tween, managed::Array<T>& values, EaseValue ease)
{
    values[2] = ease(values[0], values[1]);
    reads::Write(tween->arguments.Get(), texts::kUpdateMessageArg, tween->percentage == 1.0f ? values[1] : values[2]);
}

Ref<System::String> ValuesColorProperty(NamedColor named)
{
    return managed::EnumToString(managed::ClassOf<NamedColor>(), static_cast<int64_t>(named));
}
} // namespace

void HashTween::PrepareFloatValue()
{
    floatValues = ValuesFromTo<float>(arguments);
    ApplySpeedRule((*floatValues)[0] - (*floatValues)[1]);
}

void HashTween::PrepareVector2Value()
{
    vector2Values = ValuesFromTo<Vector2>(arguments);
    Vector2 from = (*vector2Values)[0], to = (*vector2Values)[1];
    ApplySpeedRule(Vector3::Distance(Vector3(from.x, from.y, 0.0f), Vector3(to.x, to.y, 0.0f)));
}

void HashTween::PrepareVector3Value()
{
    vector3Values = ValuesFromTo<Vector3>(arguments);
    ApplySpeedRule(Vector3::Distance((*vector3Values)[0], (*vector3Values)[1]));
}

void HashTween::PrepareColorValue()
{
    colorValues = ValuesFromTo<Color>(arguments);
}

void HashTween::PrepareRectValue()
{
    rectValues = ValuesFromTo<Rect>(arguments);
}

void HashTween::StepFloatValue()
{
    ValuesStep(this, *floatValues, [this](float a, float b) { return Ease(a, b); });
}

void HashTween::StepVector2Value()
{
    ValuesStep(this, *vector2Values, [this](Vector2 a, Vector2 b) { return Vector2(Ease(a.x, b.x), Ease(a.y, b.y)); });
}

void HashTween::StepVector3Value()
{
    ValuesStep(this, *vector3Values, [this](Vector3 a, Vector3 b) { return EaseVector(a, b); });
}

void HashTween::StepRectValue()
{
    ValuesStep(this, *rectValues, [this](Rect a, Rect b) {
        return Rect(Ease(a.x, b.x), Ease(a.y, b.y), Ease(a.width, b.width), Ease(a.height, b.height));
    });
}

void HashTween::StepColorValue()
{
    ValuesStep(this, *colorValues, [this](Color a, Color b) {
        return Color(Ease(a.r, b.r), Ease(a.g, b.g), Ease(a.b, b.b), Ease(a.a, b.a));
    });
}

void HashTween::PrepareColor()
{
    ColorHolder holder = ColorHolder::Of(get_gameObject().Get());
    Ref<managed::Array<OrvelEngine::Material>> materials =
        holder.renderer != nullptr ? holder.renderer->get_materials() : nullptr;
    int32_t rows = materials != nullptr ? materials->get_Length() : 1;
    colorValues = managed::Array<Color>::New(rows * 3);
    Ref<System::String> property = ValuesColorProperty(namedColor);
    for (int32_t row = 0; row < rows; ++row)
    {
        Color start(0, 0, 0, 0);
        if (materials != nullptr)
            start = (*materials)[row]->GetColor(property);
        else
            start = holder.Read();
        Color end = reads::ColorFromKeys(arguments, start);
        if (reads::Has(arguments, texts::kAmount))
            end.a = reads::Read<float>(arguments, texts::kAmount);
        else if (reads::Has(arguments, texts::kAlpha))
            end.a = reads::Read<float>(arguments, texts::kAlpha);
        (*colorValues)[row * 3] = start;
        (*colorValues)[row * 3 + 1] = end;
    }
}

void HashTween::StepColor()
{
    int32_t rows = colorValues->get_Length() / 3;
    for (int32_t row = 0; row < rows; ++row)
    {
        Color a = (*colorValues)[row * 3], b = (*colorValues)[row * 3 + 1];
        (*colorValues)[row * 3 + 2] = Color(Ease(a.r, b.r), Ease(a.g, b.g), Ease(a.b, b.b), Ease(a.a, b.a));
    }
    WriteColors(2);
    if (percentage == 1.0f)
        WriteColors(1);
}

void HashTween::WriteColors(int32_t slot)
{
    ColorHolder holder = ColorHolder::Of(get_gameObject().Get());
    if (holder.renderer != nullptr)
    {
        Ref<managed::Array<OrvelEngine::Material>> materials = holder.renderer->get_materials();
        Ref<System::String> property = ValuesColorProperty(namedColor);
        int32_t rows = std::min(materials->get_Length(), colorValues->get_Length() / 3);
        for (int32_t row = 0; row < rows; ++row)
            (*materials)[row]->SetColor(property, (*colorValues)[row * 3 + slot]);
    }
    else
    {
        holder.Write((*colorValues)[slot]);
    }
}

bool HashTween::PrepareAudio()
{
    {
        Ref<OrvelEngine::GameObject> own = get_gameObject();
        audioSource = reads::AudioSourceFor(own, arguments);
    }
    if (audioSource == nullptr)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kAudioTweenSourceMissingMessage));
        Discard();
        return false;
    }
    vector2Values = managed::Array<Vector2>::New(3);
    Vector2 start(audioSource->get_volume(), audioSource->get_pitch());
    Vector2 end = start;
    if (reads::Has(arguments, texts::kVolume))
        end.x = reads::Read<float>(arguments, texts::kVolume);
    if (reads::Has(arguments, texts::kPitch))
        end.y = reads::Read<float>(arguments, texts::kPitch);
    (*vector2Values)[0] = start;
    (*vector2Values)[1] = end;
    return true;
}

void HashTween::StepAudio()
{
    Vector2 a = (*vector2Values)[0], b = (*vector2Values)[1];
    Vector2 current(Ease(a.x, b.x), Ease(a.y, b.y));
    (*vector2Values)[2] = current;
    if (percentage == 1.0f)
        current = b;
    audioSource->set_volume(current.x);
    audioSource->set_pitch(current.y);
}

bool HashTween::PrepareStab()
{
    Ref<OrvelEngine::GameObject> own = get_gameObject();
    audioSource = reads::AudioSourceFor(own, arguments);
    if (audioSource == nullptr)
    {
        audioSource = own->AddComponent<OrvelEngine::AudioSource>();
        audioSource->set_playOnAwake(false);
    }
    Ref<System::Object> clip = reads::Get(arguments, texts::kAudioClip);
    audioSource->set_clip(managed::Cast<OrvelEngine::AudioClip>(clip.Get()));
    if (reads::Has(arguments, texts::kPitch))
        audioSource->set_pitch(reads::Read<float>(arguments, texts::kPitch));
    if (reads::Has(arguments, texts::kVolume))
        audioSource->set_volume(reads::Read<float>(arguments, texts::kVolume));
    Ref<OrvelEngine::AudioClip> set = audioSource->get_clip();
    if (set == nullptr)
        return false;
    duration = set->get_length() / audioSource->get_pitch();
    return true;
}

void HashTween::StepStab()
{
    // The clip plays on its own; the tween only waits for its length.
}
} // namespace HashTweenKit
