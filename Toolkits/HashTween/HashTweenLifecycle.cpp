// The tween component's life: claiming its table, the delay, start, steps, completion, loops,
// messages, the conflict check and the discard.
#include <array>
#include <string>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Invoke.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "Platform/Managed/TypeLookup.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenBodies.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using System::Object;
using System::String;
namespace texts = HashTweenTexts;

namespace
{
// The record's keys, read from one walk over the table when it is claimed.
enum ClaimedKey : int32_t
{
    kClaimedId,
    kClaimedType,
    kClaimedName,
    kClaimedMethod,
    kClaimedDuration,
    kClaimedDelay,
    kClaimedColorName,
    kClaimedLooping,
    kClaimedEasing,
    kClaimedCoordSpace,
    kClaimedUseLocal,
    kClaimedRealTime,
    kClaimedKeyCount,
};

constexpr std::string_view kClaimedKeyTexts[kClaimedKeyCount] = {
    texts::kId,      texts::kType,    texts::kName,       texts::kMethod,   texts::kDuration, texts::kDelay,
    texts::kColorName, texts::kLooping, texts::kEasing, texts::kCoordSpace, texts::kUseLocal, texts::kRealTime,
};

// The kit's keys are ASCII: compared character by character, without a converted copy.
bool SameAsciiText(const String* text, std::string_view ascii)
{
    if (static_cast<size_t>(text->get_Length()) != ascii.size())
        return false;
    const char16_t* chars = text->Chars();
    for (size_t i = 0; i < ascii.size(); ++i)
        if (chars[i] != static_cast<char16_t>(ascii[i]))
            return false;
    return true;
}

// The record's keys as interned strings (interned strings live for the whole run): the kit's own
// tables hold these very strings, found without reading a character.
const std::array<String*, kClaimedKeyCount>& ClaimedInternedKeys()
{
    static const std::array<String*, kClaimedKeyCount> keys = [] {
        std::array<String*, kClaimedKeyCount> made{};
        for (int32_t k = 0; k < kClaimedKeyCount; ++k)
            made[k] = managed::InternLiteral(kClaimedKeyTexts[k]);
        return made;
    }();
    return keys;
}

int32_t ClaimedKeyOf(String* key)
{
    const std::array<String*, kClaimedKeyCount>& interned = ClaimedInternedKeys();
    for (int32_t k = 0; k < kClaimedKeyCount; ++k)
        if (interned[k] == key)
            return k;
    for (int32_t k = 0; k < kClaimedKeyCount; ++k)
        if (SameAsciiText(key, kClaimedKeyTexts[k]))
            return k;
    return kClaimedKeyCount;
}

// The values of the record's keys in a table (borrowed: the table keeps them), and which keys it has.
struct ClaimedEntries
{
    System::Object* values[kClaimedKeyCount] = {};
    bool present[kClaimedKeyCount] = {};

    // The buckets are read in place, in the table's enumeration order (last bucket first), with no
    // counted entry per key: nothing here runs script code or changes the table.
    explicit ClaimedEntries(HashTween::Hashtable* table)
    {
        managed::Array<System::Object>& keys = *table->m_Keys;
        managed::Array<System::Object>& entryValues = *table->m_Values;
        for (int32_t bucket = keys.get_Length(); --bucket >= 0;)
        {
            String* key = managed::As<String>(keys[bucket].Get());
            if (key == nullptr)
                continue;
            if (const int32_t k = ClaimedKeyOf(key); k < kClaimedKeyCount)
            {
                values[k] = entryValues[bucket].Get();
                present[k] = true;
            }
        }
    }

    Ref<String> ReadString(ClaimedKey key) const { return Ref<String>(managed::Cast<String>(values[key])); }

    template <typename T>
    T ReadValue(ClaimedKey key, T fallback) const
    {
        return present[key] ? managed::Unbox<T>(values[key]) : fallback;
    }

    template <typename E>
    E ReadEnum(ClaimedKey key, std::string_view warning, E fallback) const;
};

// The enumeration value itself, or its name ignoring case; anything else warns and gives the default.
template <typename E>
E LifecycleEnumValue(System::Object* value, std::string_view warning, E fallback)
{
    if (value != nullptr && value->GetClass() == managed::ClassOf<E>())
        return managed::Unbox<E>(value);
    int64_t parsed = 0;
    if (String* text = managed::As<String>(value);
        text != nullptr && managed::EnumTryParse(managed::ClassOf<E>(), text, true, parsed))
        return static_cast<E>(parsed);
    OrvelEngine::Debug::LogWarning(TweenText(warning));
    return fallback;
}

template <typename E>
E ClaimedEntries::ReadEnum(ClaimedKey key, std::string_view warning, E fallback) const
{
    return present[key] ? LifecycleEnumValue(values[key], warning, fallback) : fallback;
}

Ref<String> LifecycleReadString(HashTween::Hashtable* table, std::string_view key)
{
    Ref<System::Object> value = table->get_Item(TweenText(key));
    return Ref<String>(managed::Cast<String>(value.Get()));
}

bool LifecycleIsWord(String* word, std::string_view text)
{
    return word != nullptr && word->EqualsUtf8(text);
}
} // namespace

HashTween::ArrayList* HashTween::Registry()
{
    if (tweens == nullptr)
        tweens = managed::New<ArrayList>();
    return tweens;
}

bool HashTween::HasRigidbody()
{
    return bodies::BodyOf(get_gameObject().Get()) != nullptr;
}

void HashTween::Awake()
{
    ReadArguments();
    lastRealTime = OrvelEngine::Time::get_realtimeSinceStartup();
}

void HashTween::ReadArguments()
{
    if (arguments != nullptr)
        return;  // handed over by the launch already
    Ref<OrvelEngine::GameObject> own = get_gameObject();
    Ref<ArrayList> registry = Registry();
    for (Ref<System::Object> item : *registry)
    {
        Ref<Hashtable> table(managed::Cast<Hashtable>(item.Get()));
        Ref<System::Object> target = table->get_Item(TweenText(texts::kTarget));
        if (OrvelEngine::Object::op_Equality(managed::Cast<OrvelEngine::GameObject>(target.Get()), own.Get()))
        {
            ClaimArguments(table);
            return;
        }
    }
}

void HashTween::ClaimArguments(Hashtable* table)
{
    arguments = table;
    const ClaimedEntries read(table);  // the table stays with this record while the values are read
    tweenId = read.ReadString(kClaimedId);
    tweenType = read.ReadString(kClaimedType);
    tweenName = read.ReadString(kClaimedName);
    tweenMethod = read.ReadString(kClaimedMethod);
    duration = read.ReadValue<float>(kClaimedDuration, DefaultValues::defaultDuration);
    usePhysics = HasRigidbody();
    delay = read.ReadValue<float>(kClaimedDelay, DefaultValues::defaultDelay);
    namedColor = read.ReadEnum(kClaimedColorName, texts::kColorNameParseWarning, DefaultValues::defaultNamedColor);
    loopType = read.ReadEnum(kClaimedLooping, texts::kLoopParseWarning, LoopType::None);
    easeType = read.ReadEnum(kClaimedEasing, texts::kEasingParseWarning, DefaultValues::defaultEaseType);
    space = read.ReadEnum(kClaimedCoordSpace, texts::kSpaceParseWarning, DefaultValues::defaultSpace);
    isLocal = read.ReadValue<bool>(kClaimedUseLocal, DefaultValues::defaultIsLocal);
    useRealTime = read.ReadValue<bool>(kClaimedRealTime, DefaultValues::defaultUseRealTime);
    SelectEasing();
}

void HashTween::SelectEasing()
{
    easeFunction = EasingFor(easeType);
    // Moving tweens call their curve every step: one without a curve eases linearly.
    if (easeFunction == nullptr && easeType != EaseType::Punch)
        OrvelEngine::Debug::LogWarning(TweenText(texts::kNoEasingWarning));
}

float HashTween::Ease(float start, float end) const
{
    if (easeFunction != nullptr)
        return easeFunction(start, end, percentage);
    return EasingFor(EaseType::Linear)(start, end, percentage);
}

managed::Enumerator HashTween::Start()
{
    if (arguments == nullptr)
        co_return;  // added by other means: inert
    if (delay > 0.0f)
        co_yield StartCoroutine(TweenText(texts::kWaitDelayCoroutine));
    BeginTween();
}

managed::Enumerator HashTween::WaitDelay()
{
    delayStartTime = OrvelEngine::Time::get_time();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(delay);
    if (resumePending)
    {
        resumePending = false;
        BeginTween();
    }
}

managed::Enumerator HashTween::RestartAfterDelay()
{
    if (delay > 0.0f)
    {
        delayStartTime = OrvelEngine::Time::get_time();
        co_yield managed::New<OrvelEngine::WaitForSeconds>(delay);
    }
    restarting = true;
    BeginTween();
}

void HashTween::StartDelayWait()
{
    StartCoroutine(TweenText(texts::kWaitDelayCoroutine));
}

void HashTween::BeginTween()
{
    Ref<HashTween> keep(this);  // a start receiver may destroy this object
    SendTweenMessage(TweenText(texts::kStartMessage));
    if (!restarting)
    {
        ResolveConflicts();
        if (!PrepareTargets())
            return;
    }
    if (LifecycleIsWord(tweenType, texts::kTypeStab) && audioSource != nullptr)
    {
        Ref<OrvelEngine::AudioClip> clip = audioSource->get_clip();
        audioSource->PlayOneShot(clip, 1.0f);
    }
    running = true;
}

void HashTween::Update()
{
    if (!running || usePhysics)
        return;
    if (reversed ? percentage > 0.0f : percentage < 1.0f)
        StepTween();
    else
        FinishTween();
}

void HashTween::FixedUpdate()
{
    if (!running || !usePhysics)
        return;
    if (reversed ? percentage > 0.0f : percentage < 1.0f)
        StepTween();
    else
        FinishTween();
}

void HashTween::StepTween()
{
    Ref<HashTween> keep(this);
    ApplyStep();
    SendTweenMessage(TweenText(texts::kUpdateMessage));
    AdvanceProgress();
}

void HashTween::ApplyStep()
{
    if (applyStep != nullptr)
        (this->*applyStep)();
}

void HashTween::AdvanceProgress()
{
    float now = OrvelEngine::Time::get_realtimeSinceStartup();
    elapsed += useRealTime ? now - lastRealTime : OrvelEngine::Time::get_deltaTime();
    if (duration > 0.0f)
        percentage = reversed ? 1.0f - elapsed / duration : elapsed / duration;
    else
        percentage = reversed ? 0.0f : 1.0f;  // no length: the pass is complete at once
    lastRealTime = now;
}

void HashTween::FinishTween()
{
    Ref<HashTween> keep(this);  // the complete receiver may destroy this object or stop the tween
    running = false;
    percentage = percentage > 0.5f ? 1.0f : 0.0f;
    ApplyStep();
    if (LifecycleIsWord(tweenType, texts::kTypeValue))
        SendTweenMessage(TweenText(texts::kUpdateMessage));
    if (loopType != LoopType::None)
        RepeatTween();
    else
        Discard();
    SendTweenMessage(TweenText(texts::kCompleteMessage));
}

void HashTween::RepeatTween()
{
    if (loopType == LoopType::PingPong)
    {
        reversed = !reversed;
        elapsed = 0.0f;
    }
    else if (loopType == LoopType::Loop)
    {
        elapsed = 0.0f;
        percentage = 0.0f;
        ApplyStep();
    }
    else
    {
        return;
    }
    StartCoroutine(TweenText(texts::kRestartCoroutine));
}

void HashTween::OnEnable()
{
    if (!paused)
        return;
    paused = false;
    if (delay > 0.0f)
    {
        resumePending = true;
        StartDelayWait();
    }
    else if (!running && resumePending)
    {
        // The pauses used the whole delay up: start now rather than never.
        resumePending = false;
        BeginTween();
    }
}

void HashTween::SendTweenMessage(String* messageKey)
{
    if (arguments == nullptr || !arguments->ContainsKey(messageKey) ||
        arguments->ContainsKey(TweenText(texts::kChildCopy)))
        return;
    Ref<String> targetKey = String::Concat(messageKey, TweenText(texts::kTarget));
    Ref<OrvelEngine::GameObject> receiver = get_gameObject();
    if (arguments->ContainsKey(targetKey))
        receiver = managed::Cast<OrvelEngine::GameObject>(arguments->get_Item(targetKey).Get());
    Ref<System::Object> name = arguments->get_Item(messageKey);
    Ref<String> method(managed::As<String>(name.Get()));
    if (method == nullptr)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kMessageNotStringError));
        // Removed from the registry too, or counts and stops would see it for ever.
        Discard();
        return;
    }
    Ref<String> argumentKey = String::Concat(messageKey, TweenText(texts::kArg));
    Ref<System::Object> argument = arguments->get_Item(argumentKey);
    managed::NullCheck(receiver.Get())
        ->SendMessage(method, argument, OrvelEngine::SendMessageOptions::DontRequireReceiver);
}

bool HashTween::SameArgumentValue(System::Object* a, System::Object* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->Equals(b);
}

void HashTween::ResolveConflicts()
{
    Ref<managed::Array<OrvelEngine::Component>> components =
        get_gameObject()->GetComponents(managed::TypeOfClass<HashTween>());
    for (Ref<OrvelEngine::Component> component : *components)
    {
        Ref<HashTween> other(managed::Cast<HashTween>(component.Get()));
        if (LifecycleIsWord(other->tweenType, texts::kTypeValue))
            return;
        if (!other->running || !String::Equals(other->tweenType, tweenType))
            continue;
        if (!String::Equals(other->tweenMethod, tweenMethod))
            return;
        Hashtable* theirs = managed::NullCheck(other->arguments.Get());
        if (theirs->get_Count() != arguments->get_Count())
        {
            other->Discard();
            return;
        }
        for (System::Collections::DictionaryEntry entry : *arguments)
        {
            if (!theirs->ContainsKey(entry.get_Key()))
            {
                other->Discard();
                return;
            }
            Ref<System::Object> key = entry.get_Key();
            if (!SameArgumentValue(theirs->get_Item(key).Get(), entry.get_Value()) &&
                !key->Equals(TweenText(texts::kId)))
            {
                other->Discard();
                return;
            }
        }
        Discard();
    }
}

void HashTween::Discard()
{
    Ref<HashTween> keep(this);
    Ref<ArrayList> registry = Registry();
    // The claimed table is this tween's own entry: taken by identity, a launch that reused another tween's id
    // cannot take that tween's entry instead, and a long registry costs no id reads (a kill of many fish
    // discards thousands of tweens, each walking the registry).
    const int32_t own = arguments != nullptr ? registry->IndexOf(arguments.Get()) : -1;
    if (own >= 0)
        registry->RemoveAt(own);
    else
    {
        for (int32_t i = 0; i < registry->get_Count(); ++i)
        {
            Ref<Hashtable> table(managed::Cast<Hashtable>(registry->get_Item(i).Get()));
            Ref<String> id = LifecycleReadString(table, texts::kId);
            if (String::Equals(id, tweenId))
            {
                registry->RemoveAt(i);
                break;
            }
        }
    }
    OrvelEngine::Object::Destroy(this);
}
} // namespace HashTweenKit
