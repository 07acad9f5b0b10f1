// The static side of the tween kit: argument tables, the registry and the launch.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/CaseMapping.h"
#include "Platform/Managed/EnumNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using System::Object;
using System::String;
namespace texts = HashTweenTexts;

namespace
{
// Type, method, id and target.
constexpr int32_t kLaunchAddedKeys = 4;

// Tables that finished tweens held alone, emptied, by their bucket count: a kill launches thousands of
// tweens, and a table is an object and four arrays. Bounded, so memory stays flat; main thread only.
constexpr size_t kArgsPoolLimit = 3072;
constexpr int32_t kArgsPoolSizes = 16;

struct ArgsPool
{
    // The bucket count of a new table for each entry count (0: not known yet).
    int32_t bucketsFor[kArgsPoolSizes] = {};
    std::vector<std::pair<int32_t, std::vector<Ref<HashTween::Hashtable>>>> idle;
    size_t count = 0;

    std::vector<Ref<HashTween::Hashtable>>* ListFor(int32_t buckets)
    {
        for (auto& [size, tables] : idle)
            if (size == buckets)
                return &tables;
        return nullptr;
    }
};

ArgsPool& IdleArgs()
{
    // Never destroyed: the tables it holds must not outlive the runtime at exit.
    static ArgsPool* pool = new ArgsPool();
    return *pool;
}

// Ways to reach a table that its count does not show.
constexpr uintptr_t kArgsUnseenFlags = managed::kLockFlagHasWeak | managed::kLockFlagHasMonitor;

int32_t ArgsBuckets(HashTween::Hashtable* table)
{
    return table->m_Keys->get_Length();
}

void ArgsPrefetchLines(const void* start, size_t bytes)
{
    const auto* at = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(at + offset, 1);
}

// The idle tables went cold while the last kill's rewards flew, and filling one is a cache miss per object it
// is made of. So the launch after next finds its table's object in cache, and the next one its arrays too.
void ArgsWarmNextTables(const std::vector<Ref<HashTween::Hashtable>>& tables)
{
    const size_t count = tables.size();
    if (count >= 2)
        ArgsPrefetchLines(tables[count - 2].Get(), sizeof(HashTween::Hashtable));
    if (count >= 1)
    {
        HashTween::Hashtable* next = tables[count - 1].Get();
        const auto buckets = static_cast<size_t>(ArgsBuckets(next));
        ArgsPrefetchLines(next->m_Keys.Get(), managed::kArrayDataOffset + buckets * sizeof(void*));
        ArgsPrefetchLines(next->m_Values.Get(), managed::kArrayDataOffset + buckets * sizeof(void*));
        ArgsPrefetchLines(next->m_HashColl.Get(), managed::kArrayDataOffset + buckets * sizeof(int32_t));
        ArgsPrefetchLines(next->m_Removed.Get(), managed::kArrayDataOffset + buckets);
    }
}
} // namespace

ORVEL_DEFINE_ENUM(LoopType, "Assembly-CSharp-firstpass.dll", "", "HashTween/LoopType");
ORVEL_ENUM_NAMES(LoopType, None, Loop, PingPong);
ORVEL_DEFINE_ENUM(NamedColor, "Assembly-CSharp-firstpass.dll", "", "HashTween/NamedColor");
ORVEL_ENUM_NAMES(NamedColor, _Color, _SpecColor, _Emission, _ReflectColor, _TintColor);

ORVEL_DEFINE_CLASS(HashTween, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "HashTween") {}

String* TweenText(std::string_view text)
{
    // The kit's texts are mostly constants, read dozens of times a launch: a small cache by address
    // spares the interning table's hashing. The characters are compared too (a caller's buffer may be
    // reused for another text). Interned strings live for the whole run.
    struct Slot
    {
        const char* data;
        String* text;
    };
    thread_local Slot slots[64] = {};
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(text.data()) >> 3) % 64];
    if (slot.data == text.data() && slot.text != nullptr &&
        static_cast<size_t>(slot.text->get_Length()) == text.size() &&
        std::equal(text.begin(), text.end(), slot.text->Chars(),
                   [](char a, char16_t b) {
                       const auto byte = static_cast<unsigned char>(a);
                       return byte < 0x80 && static_cast<char16_t>(byte) == b;
                   }))
        return slot.text;
    String* interned = managed::InternLiteral(text);
    slot = Slot{text.data(), interned};
    return interned;
}

Ref<HashTween::Hashtable> HashTween::MakeArgs(managed::Array<System::Object>* pairs)
{
    int32_t count = managed::NullCheck(pairs)->get_Length();
    Ref<Hashtable> table = managed::New<Hashtable>(count / 2);
    if (count % 2 != 0)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kOddPairCountMessage));
        return nullptr;
    }
    for (int32_t i = 0; i < count - 1; i += 2)
        table->Add((*pairs)[i], (*pairs)[i + 1]);
    return table;
}

Ref<HashTween::Hashtable> HashTween::NewArgsTable(int32_t entries)
{
    const bool pooled = entries >= 0 && entries < kArgsPoolSizes && managed::IsMainThread();
    ArgsPool& pool = IdleArgs();
    if (pooled && pool.bucketsFor[entries] != 0)
        if (std::vector<Ref<Hashtable>>* tables = pool.ListFor(pool.bucketsFor[entries]); tables != nullptr && !tables->empty())
        {
            Ref<Hashtable> table = std::move(tables->back());
            tables->pop_back();
            --pool.count;
            ArgsWarmNextTables(*tables);
            return table;
        }
    // One more than the entries: the table's load size is rounded down.
    Ref<Hashtable> table = managed::New<Hashtable>(entries + kLaunchAddedKeys + 1);
    if (pooled)
        pool.bucketsFor[entries] = ArgsBuckets(table);
    return table;
}

HashTween::~HashTween()
{
    // Only a table no one else can see is kept: emptied, it cannot be told from a new one of its size. A weak
    // reference or a monitor reaches a table without a count: such a table dies as it would have.
    Hashtable* table = arguments.Get();
    if (table == nullptr || table->GetRefCount() != 1 || table->GetClass() != managed::ClassOf<Hashtable>() ||
        (table->LockWord().load(std::memory_order_relaxed) & kArgsUnseenFlags) != 0 || !managed::IsMainThread())
        return;
    ArgsPool& pool = IdleArgs();
    if (pool.count >= kArgsPoolLimit)
        return;
    const int32_t buckets = ArgsBuckets(table);
    if (std::find(std::begin(pool.bucketsFor), std::end(pool.bucketsFor), buckets) == std::end(pool.bucketsFor))
        return;  // a size no launch asks for
    std::vector<Ref<Hashtable>>* tables = pool.ListFor(buckets);
    if (tables == nullptr)
        tables = &pool.idle.emplace_back(buckets, std::vector<Ref<Hashtable>>()).second;
    Ref<Hashtable> idle = std::move(arguments);
    idle->Clear();  // its keys and values go now, as they would with the table
    tables->push_back(std::move(idle));
    ++pool.count;
}

namespace
{
bool ArgsIsNumberToConvert(System::Object* value)
{
    return value->GetClass() == managed::ClassOf<int32_t>() || value->GetClass() == managed::ClassOf<double>();
}

// The kit's keys are lower case already: such a key is used as it is (equal to its lowered copy).
bool ArgsIsLowerCase(String* key)
{
    const std::u16string_view chars(key->Chars(), static_cast<size_t>(key->get_Length()));
    return std::all_of(chars.begin(), chars.end(), [](char16_t c) { return managed::ToLowerInvariant(c) == c; });
}

// True when cleaning would give a table equal to this one: lower-case string keys, no value null or a
// number to convert. The buckets are read in place, with no counted entry per key: nothing here runs
// script code or changes the table.
bool ArgsAreClean(HashTween::Hashtable* args)
{
    const managed::Array<System::Object>& keys = *args->m_Keys;
    const managed::Array<System::Object>& values = *args->m_Values;
    for (int32_t bucket = keys.get_Length(); --bucket >= 0;)
    {
        System::Object* rawKey = keys[bucket].Get();
        if (rawKey == nullptr)
            continue;  // an empty or removed slot
        String* key = managed::As<String>(rawKey);
        System::Object* value = values[bucket].Get();
        if (key == nullptr || value == nullptr || ArgsIsNumberToConvert(value) || !ArgsIsLowerCase(key))
            return false;
    }
    return true;
}
} // namespace

Ref<HashTween::Hashtable> HashTween::NormalizeArgs(Hashtable* args)
{
    managed::NullCheck(args);
    // Room for the words and the id and target a launch adds, so that the registered table is not grown.
    Ref<Hashtable> result = NewArgsTable(args->get_Count());
    bool anyNull = false;
    bool anyNumber = false;
    for (System::Collections::DictionaryEntry entry : *args)
    {
        System::Object* value = entry.get_Value();
        anyNull = anyNull || value == nullptr;
        anyNumber = anyNumber || (value != nullptr && ArgsIsNumberToConvert(value));
    }
    // Numbers become single floats in the caller's table too, walked from a snapshot while it changes.
    // Each key converts alone, so the snapshot's order does not matter, but for the null value that
    // stops the walk: with one, the entries converted before it are those the copied table's order
    // puts first. A table with neither has nothing to convert.
    if (anyNull || anyNumber)
    {
        std::vector<std::pair<Ref<System::Object>, Ref<System::Object>>> entries;
        entries.reserve(static_cast<size_t>(args->get_Count()));
        if (anyNull)
        {
            Ref<Hashtable> copy = managed::New<Hashtable>(args->get_Count());
            for (System::Collections::DictionaryEntry entry : *args)
                copy->Add(entry.get_Key(), entry.get_Value());
            for (System::Collections::DictionaryEntry entry : *copy)
                entries.emplace_back(entry.get_Key(), entry.get_Value());
        }
        else
        {
            for (System::Collections::DictionaryEntry entry : *args)
                entries.emplace_back(entry.get_Key(), entry.get_Value());
        }
        for (const auto& [key, entryValue] : entries)
        {
            System::Object* value = managed::NullCheck(entryValue.Get());
            Ref<System::Object> converted;
            if (value->GetClass() == managed::ClassOf<int32_t>())
                converted = managed::Box(static_cast<float>(managed::Unbox<int32_t>(value)));
            else if (value->GetClass() == managed::ClassOf<double>())
                converted = managed::Box(static_cast<float>(managed::Unbox<double>(value)));
            if (converted != nullptr)
                args->set_Item(key, converted);
        }
    }
    for (System::Collections::DictionaryEntry entry : *args)
    {
        System::Object* rawKey = managed::NullCheck(entry.get_Key());
        // A string is its own text: no call for it.
        String* text = managed::As<String>(rawKey);
        Ref<String> key = text != nullptr ? Ref<String>(text) : rawKey->ToString();
        managed::NullCheck(key.Get());
        Ref<String> lowered = ArgsIsLowerCase(key) ? key : key->ToLowerInvariant();
        result->Add(lowered, entry.get_Value());
    }
    return result;
}

Ref<HashTween::Hashtable> HashTween::AdoptArgs(HandedArgs args)
{
    Hashtable* table = managed::NullCheck(args.table.Get());
    if (ArgsAreClean(table))
        return args.table;
    return NormalizeArgs(table);
}

void HashTween::Launch(OrvelEngine::GameObject* target, Hashtable* args)
{
    // Refused before anything is registered: a table without a component would stay for ever.
    if (target == nullptr || !OrvelEngine::Object::op_Implicit(target))
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kNullTargetMessage));
        managed::RaiseNullReference();
    }
    managed::NullCheck(args);
    if (!args->ContainsKey(TweenText(texts::kId)))
    {
        Ref<String> id = NewTweenId();
        args->set_Item(TweenText(texts::kId), id);
    }
    if (!args->ContainsKey(TweenText(texts::kTarget)))
        args->set_Item(TweenText(texts::kTarget), target);
    Registry()->Insert(0, args);
    // The component's class is the kit's own: added by type, with no look-up of its name per launch.
    Ref<HashTween> tween = target->AddComponent<HashTween>();
    // On an inactive object Awake waits for activation; hand the new component its table now so a
    // second launch cannot claim it.
    if (tween != nullptr && tween->arguments == nullptr)
        tween->ClaimArguments(args);
}

Ref<String> HashTween::NewTweenId()
{
    Ref<String> id = String::NewUninitialized(15);
    char16_t* chars = id->MutableChars();
    for (int32_t i = 0; i < 15; ++i)
        chars[i] = static_cast<char16_t>(texts::kIdAlphabet[static_cast<size_t>(OrvelEngine::Random::Range(0, 60))]);
    return id;
}
} // namespace HashTweenKit
