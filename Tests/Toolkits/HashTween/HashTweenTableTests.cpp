#include <gtest/gtest.h>

#include <vector>

#include "Platform/Managed/Exception.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
namespace texts = HashTweenTexts;

TEST(HashTweenTexts, SharedWordsAndFormedKeysKeepTheirRules)
{
    EXPECT_EQ(texts::kUpdateMessageArg, std::string(texts::kUpdateMessage) + std::string(texts::kArg));
    EXPECT_EQ(texts::kCompleteMessageTarget, std::string(texts::kCompleteMessage) + std::string(texts::kTarget));
    EXPECT_EQ(texts::kStartMessageArg, std::string(texts::kStartMessage) + std::string(texts::kArg));
    EXPECT_EQ(texts::kMethodTo, texts::kTo);
    EXPECT_EQ(texts::kTypeColor, texts::kColor);
    EXPECT_EQ(texts::kMethodColor, texts::kColor);
    EXPECT_EQ(texts::kTypeScale, texts::kScale);
    EXPECT_EQ(texts::kMethodScale, texts::kScale);
    EXPECT_EQ(texts::kMethodPosition, texts::kPosition);
    EXPECT_EQ(texts::kMethodRotation, texts::kRotation);
    for (std::string_view key : {texts::kType, texts::kDuration, texts::kCoordSpace, texts::kUseLocal, texts::kLookAt,
                                 texts::kUpdateMessageArg, texts::kWithChildren, texts::kLeadFraction})
        for (char c : key)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << key;
    EXPECT_EQ(texts::kIdAlphabet.size(), 60u);
}

using HashTweenTableTest = HashTweenTest;

TEST_F(HashTweenTableTest, MakeArgsPairsKeysWithValuesAndRefusesOddListsAndRepeatedKeys)
{
    Ref<managed::Array<System::Object>> none = managed::Array<System::Object>::New(0);
    Ref<HashTween::Hashtable> empty = HashTween::MakeArgs(none);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_Count(), 0);

    Ref<managed::Array<System::Object>> odd = managed::Array<System::Object>::New(3);
    (*odd)[0] = Text(texts::kDuration);
    (*odd)[1] = Boxed(1.0f);
    (*odd)[2] = Text(texts::kDelay);
    EXPECT_EQ(HashTween::MakeArgs(odd), nullptr);
    EXPECT_EQ(log.Count(std::string(texts::kOddPairCountMessage)), 1u);

    Ref<managed::Array<System::Object>> repeated = managed::Array<System::Object>::New(4);
    (*repeated)[0] = Text(texts::kDuration);
    (*repeated)[1] = Boxed(1.0f);
    (*repeated)[2] = Text(texts::kDuration);
    (*repeated)[3] = Boxed(2.0f);
    EXPECT_THROW(HashTween::MakeArgs(repeated), managed::ManagedException);
}

TEST_F(HashTweenTableTest, CleaningLowersKeysAndTurnsNumbersIntoSingleFloatsInTheCallersTableToo)
{
    Ref<HashTween::Hashtable> caller = managed::New<HashTween::Hashtable>();
    Ref<System::Object> shouted = Text("DURATION");
    Ref<System::Object> two = Boxed<int32_t>(2), half = Boxed(0.5), seven = Boxed<int64_t>(7);
    caller->set_Item(shouted, two);
    caller->set_Item(Text(texts::kDelay), half);
    caller->set_Item(Text("unusedkey"), seven);
    Ref<HashTween::Hashtable> cleaned = HashTween::NormalizeArgs(caller);

    Ref<System::Object> duration = cleaned->get_Item(Text(texts::kDuration));
    ASSERT_EQ(duration->GetClass(), managed::ClassOf<float>());
    EXPECT_EQ(managed::Unbox<float>(duration), 2.0f);
    Ref<System::Object> delay = cleaned->get_Item(Text(texts::kDelay));
    ASSERT_EQ(delay->GetClass(), managed::ClassOf<float>());
    EXPECT_EQ(managed::Unbox<float>(delay), 0.5f);
    Ref<System::Object> untouched = cleaned->get_Item(Text("unusedkey"));
    EXPECT_EQ(untouched->GetClass(), managed::ClassOf<int64_t>());

    EXPECT_FALSE(caller->ContainsKey(Text(texts::kDuration)));
    Ref<System::Object> callers = caller->get_Item(shouted);
    ASSERT_EQ(callers->GetClass(), managed::ClassOf<float>());
    EXPECT_EQ(managed::Unbox<float>(callers), 2.0f);
}

TEST_F(HashTweenTableTest, CleaningFailsOnANullTableANullValueOrKeysEqualOnceLowered)
{
    EXPECT_THROW(HashTween::NormalizeArgs(nullptr), managed::ManagedException);
    Ref<HashTween::Hashtable> withNull = managed::New<HashTween::Hashtable>();
    withNull->set_Item(Text(texts::kDuration), nullptr);
    EXPECT_THROW(HashTween::NormalizeArgs(withNull), managed::ManagedException);
    Ref<HashTween::Hashtable> twice = managed::New<HashTween::Hashtable>();
    Ref<System::Object> one = Boxed(1.0f);
    twice->set_Item(Text("Delay"), one);
    twice->set_Item(Text("DELAY"), one);
    EXPECT_THROW(HashTween::NormalizeArgs(twice), managed::ManagedException);
}

TEST_F(HashTweenTableTest, LaunchRegistersNewestFirstKeepingAGivenIdAndTarget)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<OrvelEngine::GameObject> other = NewObject("Other");
    Ref<HashTween::Hashtable> first = Table({{texts::kId, Text("mine")}, {texts::kTarget, other}});
    Ref<HashTween::Hashtable> second = Table({});
    HashTween::Launch(cube, first);
    HashTween::Launch(cube, second);

    ASSERT_EQ(HashTween::Count(), 2);
    Ref<System::Object> newest = HashTween::Registry()->get_Item(0), oldest = HashTween::Registry()->get_Item(1);
    EXPECT_EQ(newest.Get(), static_cast<System::Object*>(second.Get()));
    EXPECT_EQ(oldest.Get(), static_cast<System::Object*>(first.Get()));
    Ref<System::Object> id = first->get_Item(Text(texts::kId));
    EXPECT_TRUE(managed::Cast<System::String>(id)->EqualsUtf8("mine"));
    Ref<System::Object> firstTarget = first->get_Item(Text(texts::kTarget));
    EXPECT_EQ(firstTarget.Get(), static_cast<System::Object*>(other.Get()));
    Ref<System::Object> generated = second->get_Item(Text(texts::kId));
    Ref<System::String> generatedId(managed::Cast<System::String>(generated));
    ASSERT_EQ(generatedId->get_Length(), 15);
    for (char16_t c : generatedId->View())
        EXPECT_NE(texts::kIdAlphabet.find(static_cast<char>(c)), std::string_view::npos);
    Ref<System::Object> secondTarget = second->get_Item(Text(texts::kTarget));
    EXPECT_EQ(secondTarget.Get(), static_cast<System::Object*>(cube.Get()));
    // Both components were added to the object given to the launch.
    EXPECT_EQ(TweensOf(cube)->get_Length(), 2);
}

TEST_F(HashTweenTableTest, LaunchWithoutATargetRegistersNothing)
{
    Ref<HashTween::Hashtable> table = Table({});
    EXPECT_THROW(HashTween::Launch(nullptr, table), managed::ManagedException);
    EXPECT_EQ(HashTween::Count(), 0);
}

TEST_F(HashTweenTableTest, TwoLaunchesOnAnInactiveObjectEachKeepTheirOwnTable)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Sleeper");
    cube->SetActive(false);
    Ref<HashTween::Hashtable> first = Table({{texts::kId, Text("one")}});
    Ref<HashTween::Hashtable> second = Table({{texts::kId, Text("two")}});
    HashTween::Launch(cube, first);
    HashTween::Launch(cube, second);
    Ref<managed::Array<HashTween>> tweens = TweensOf(cube);
    ASSERT_EQ(tweens->get_Length(), 2);
    EXPECT_EQ((*tweens)[0]->arguments.Get(), first.Get());
    EXPECT_EQ((*tweens)[1]->arguments.Get(), second.Get());
}

TEST_F(HashTweenTableTest, EnumerationKeysTakeValuesOrNamesAndWarnOnAnythingElse)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    // An int easing is a float after cleaning: rejected, the default curve.
    Ref<HashTween::Hashtable> numbered = Table({{texts::kEasing, Boxed<int32_t>(3)}});
    HashTween::MoveTo(cube, numbered);
    Ref<HashTween::Hashtable> named = Table({{texts::kEasing, Text("bounceOUT")},
                                             {texts::kLooping, Boxed(HashTweenKit::LoopType::PingPong)},
                                             {texts::kCoordSpace, Text("nowhere")},
                                             {texts::kDuration, Boxed(2.0f)}});
    HashTween::ScaleTo(cube, named);
    Ref<managed::Array<HashTween>> tweens = TweensOf(cube);
    ASSERT_EQ(tweens->get_Length(), 2);
    EXPECT_EQ((*tweens)[0]->easeType, HashTweenKit::EaseType::ExponentialOut);
    EXPECT_EQ((*tweens)[1]->easeType, HashTweenKit::EaseType::BounceOut);
    EXPECT_EQ((*tweens)[1]->loopType, HashTweenKit::LoopType::PingPong);
    EXPECT_EQ((*tweens)[1]->space, OrvelEngine::Space::Self);
    EXPECT_EQ((*tweens)[1]->duration, 2.0f);
    EXPECT_EQ(log.Count(std::string(texts::kEasingParseWarning)), 1u);
    EXPECT_EQ(log.Count(std::string(texts::kSpaceParseWarning)), 1u);
}
} // namespace tweentest

namespace tweentest
{
// A handed-over table: kept as the tween's own when clean, else cleaned exactly as the table forms clean.
TEST_F(HashTweenTableTest, AHandedTableIsTheTweensOwnWhenCleanAndIsCleanedLikeAnyTableOtherwise)
{
    const OrvelEngine::Vector3 end(4.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* name;
        std::string_view durationKey;
        Ref<System::Object> duration;
        bool kept;
    };
    const Case cases[] = {
        {"clean", texts::kDuration, Boxed(0.1f), true},
        {"an int to convert", texts::kDuration, Boxed<int32_t>(1), false},
        {"a key to lower", "Duration", Boxed(0.1f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
        Ref<HashTween::Hashtable> handed = HashTween::NewArgsTable(2);
        Ref<System::Object> position = Boxed(end);
        handed->Add(Text(texts::kPosition), position);
        handed->Add(Text(c.durationKey), c.duration);
        HashTween::MoveTo(cube, HashTween::HandedArgs{handed});
        ASSERT_EQ(TweensOf(cube)->get_Length(), 1);
        Ref<HashTween::Hashtable> own = (*TweensOf(cube))[0]->arguments;
        EXPECT_EQ(own.Get() == handed.Get(), c.kept);
        Ref<System::Object> duration = own->get_Item(Text(texts::kDuration));
        ASSERT_NE(duration, nullptr);
        EXPECT_EQ(duration->GetClass(), managed::ClassOf<float>());
        EXPECT_TRUE(own->ContainsKey(Text(texts::kId)));
        for (int frame = 0; frame < 80 && HashTween::Count() > 0; ++frame)
            RunFrame(0.02);
        EXPECT_EQ(cube->get_transform()->get_position(), end);
        EXPECT_EQ(HashTween::Count(), 0);
    }
    Ref<HashTween::Hashtable> withNull = HashTween::NewArgsTable(1);
    withNull->set_Item(Text(texts::kDuration), nullptr);
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    EXPECT_THROW(HashTween::MoveTo(cube, HashTween::HandedArgs{withNull}), managed::ManagedException);
    EXPECT_EQ(HashTween::Count(), 0);
}
} // namespace tweentest

namespace tweentest
{
// The bucket keys of a table, in its enumeration order.
std::vector<System::Object*> KeyOrder(HashTween::Hashtable* table)
{
    std::vector<System::Object*> keys;
    for (System::Collections::DictionaryEntry entry : *table)
        keys.push_back(entry.get_Key());
    return keys;
}

// A finished tween's table comes back for the next launch only when nothing else could see it: emptied, and laid
// out as a new table of its size. A table someone keeps stays as it was; one a weak reference watches dies as it
// would have; neither is handed out again.
TEST_F(HashTweenTableTest, AFinishedTweensTableIsReusedOnlyWhenTheTweenHeldItAlone)
{
    enum class Seen
    {
        ByTheTweenAlone,
        KeptByTheCaller,
        WatchedWeakly,
    };
    const OrvelEngine::Vector3 end(3.0f, 0.0f, 0.0f);
    for (const Seen seen : {Seen::ByTheTweenAlone, Seen::KeptByTheCaller, Seen::WatchedWeakly})
    {
        SCOPED_TRACE(static_cast<int>(seen));
        Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
        Ref<HashTween::Hashtable> handed = HashTween::NewArgsTable(2);
        handed->Add(Text(texts::kPosition), Boxed(end).Borrow());
        handed->Add(Text(texts::kDuration), Boxed(0.1f).Borrow());
        const HashTween::Hashtable* launched = handed.Get();
        Ref<HashTween::Hashtable> kept = seen == Seen::KeptByTheCaller ? handed : nullptr;
        managed::WeakRef<HashTween::Hashtable> watch = seen == Seen::WatchedWeakly ? handed : nullptr;
        HashTween::MoveTo(cube, HashTween::HandedArgs{std::move(handed)});
        const int32_t entries = (*TweensOf(cube))[0]->arguments->get_Count();
        for (int frame = 0; frame < 80 && HashTween::Count() > 0; ++frame)
            RunFrame(0.02);
        RunFrame(0.02);  // the destroyed component goes
        ASSERT_EQ(HashTween::Count(), 0);
        ASSERT_EQ(TweensOf(cube)->get_Length(), 0);
        EXPECT_EQ(cube->get_transform()->get_position(), end);
        if (seen == Seen::WatchedWeakly)
            EXPECT_EQ(watch.Lock(), nullptr);

        Ref<HashTween::Hashtable> next = HashTween::NewArgsTable(2);
        if (seen != Seen::WatchedWeakly)  // a dead table's memory may hold the next one
            EXPECT_EQ(next.Get() == launched, seen == Seen::ByTheTweenAlone);
        EXPECT_EQ(next->get_Count(), 0);
        if (kept != nullptr)
        {
            EXPECT_EQ(kept->get_Count(), entries);
            EXPECT_NE(kept->get_Item(Text(texts::kPosition)), nullptr);
        }
        // Filled alike, the table given out and a new one of its size hold their keys in the same order.
        Ref<HashTween::Hashtable> fresh = managed::New<HashTween::Hashtable>(2 + 5);
        for (std::string_view key : {texts::kPosition, texts::kDuration, texts::kDelay, texts::kId, texts::kType,
                                     texts::kMethod, texts::kTarget})
        {
            next->Add(Text(key), Boxed(1.0f).Borrow());
            fresh->Add(Text(key), Boxed(1.0f).Borrow());
        }
        EXPECT_EQ(KeyOrder(next), KeyOrder(fresh));
    }
}
} // namespace tweentest
