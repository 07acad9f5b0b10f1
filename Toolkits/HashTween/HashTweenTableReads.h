#pragma once
// Typed reads of a cleaned argument table, shared by the generators, the operations and the chase
// updates. Keys are the kit's texts; a missing key reads as absent, never as a default value.
#include <string_view>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit::TableReads
{
inline bool Has(HashTween::Hashtable* table, std::string_view key)
{
    return table->ContainsKey(TweenText(key));
}

inline managed::Ref<System::Object> Get(HashTween::Hashtable* table, std::string_view key)
{
    return table->get_Item(TweenText(key));
}

template <typename T>
T Read(HashTween::Hashtable* table, std::string_view key)
{
    return managed::Unbox<T>(table->get_Item(TweenText(key)));
}

template <typename T>
void Write(HashTween::Hashtable* table, std::string_view key, T value)
{
    managed::Ref<System::Object> boxed = managed::Box(value);
    table->set_Item(TweenText(key), boxed);
}

inline bool IsWord(System::String* word, std::string_view text)
{
    return word != nullptr && word->EqualsUtf8(text);
}

// The exact run-time type: a subclass does not count.
template <typename T>
bool IsExactly(System::Object* value)
{
    return value != nullptr && value->GetClass() == managed::ClassOf<T>();
}

inline bool IsTransform(System::Object* value)
{
    return value != nullptr && value->GetClass() == OrvelEngine::Transform::Class();
}

// x, y and z that are present replace (or, combined, change) single components.
template <typename Combine>
OrvelEngine::Vector3 Components(HashTween::Hashtable* table, OrvelEngine::Vector3 value, Combine combine)
{
    namespace texts = HashTweenTexts;
    if (Has(table, texts::kX))
        value.x = combine(value.x, Read<float>(table, texts::kX));
    if (Has(table, texts::kY))
        value.y = combine(value.y, Read<float>(table, texts::kY));
    if (Has(table, texts::kZ))
        value.z = combine(value.z, Read<float>(table, texts::kZ));
    return value;
}

inline float Replace(float, float given)
{
    return given;
}
inline float Add(float present, float given)
{
    return present + given;
}
inline float Multiply(float present, float given)
{
    return present * given;
}

// A Transform (exactly) supplies what `read` takes of it, a Vector3 itself; other values change nothing.
template <typename ReadTransform>
OrvelEngine::Vector3 VectorOrTransform(System::Object* value, OrvelEngine::Vector3 fallback, ReadTransform read)
{
    if (IsTransform(value))
        return read(static_cast<OrvelEngine::Transform*>(value));
    if (IsExactly<OrvelEngine::Vector3>(value))
        return managed::Unbox<OrvelEngine::Vector3>(value);
    return fallback;
}

// The colour under `color`, or else `value` with each of r, g, b and a that is present replaced.
inline OrvelEngine::Color ColorFromKeys(HashTween::Hashtable* table, OrvelEngine::Color value)
{
    namespace texts = HashTweenTexts;
    if (Has(table, texts::kColor))
        return Read<OrvelEngine::Color>(table, texts::kColor);
    if (Has(table, texts::kR))
        value.r = Read<float>(table, texts::kR);
    if (Has(table, texts::kG))
        value.g = Read<float>(table, texts::kG);
    if (Has(table, texts::kB))
        value.b = Read<float>(table, texts::kB);
    if (Has(table, texts::kA))
        value.a = Read<float>(table, texts::kA);
    return value;
}

// The AudioSource under `audiosource`, else the object's own (null without one).
inline managed::Ref<OrvelEngine::AudioSource> AudioSourceFor(OrvelEngine::GameObject* target, HashTween::Hashtable* table)
{
    namespace texts = HashTweenTexts;
    if (Has(table, texts::kAudioSource))
        return managed::Ref<OrvelEngine::AudioSource>(
            managed::Cast<OrvelEngine::AudioSource>(Get(table, texts::kAudioSource).Get()));
    managed::Ref<OrvelEngine::Component> own =
        managed::NullCheck(target)->GetComponent(managed::TypeOfClass<OrvelEngine::AudioSource>());
    return managed::Ref<OrvelEngine::AudioSource>(managed::Cast<OrvelEngine::AudioSource>(own.Get()));
}

// Keeps only the angle of `axis` (the x, y or z key text) from `turned`; any other text keeps all.
inline OrvelEngine::Vector3 KeepAxis(System::Object* axis, OrvelEngine::Vector3 present, OrvelEngine::Vector3 turned)
{
    namespace texts = HashTweenTexts;
    auto* word = managed::Cast<System::String>(axis);
    if (IsWord(word, texts::kX))
        return OrvelEngine::Vector3(turned.x, present.y, present.z);
    if (IsWord(word, texts::kY))
        return OrvelEngine::Vector3(present.x, turned.y, present.z);
    if (IsWord(word, texts::kZ))
        return OrvelEngine::Vector3(present.x, present.y, turned.z);
    return turned;
}
} // namespace HashTweenKit::TableReads
