#include <gtest/gtest.h>

#include "ScriptAPI/Light.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

class HashTweenKindsTest : public HashTweenTest
{
public:
    // The only tween on the object, after its first frame has prepared it.
    Ref<HashTween> Prepared(OrvelEngine::GameObject* object)
    {
        RunFrame(0.02);
        Ref<managed::Array<HashTween>> tweens = TweensOf(object);
        EXPECT_EQ(tweens->get_Length(), 1);
        return tweens->get_Length() > 0 ? Ref<HashTween>((*tweens)[0]) : nullptr;
    }
    static Ref<HashTween::Hashtable> Newest() { return Ref<HashTween::Hashtable>(managed::Cast<HashTween::Hashtable>(HashTween::Registry()->get_Item(0).Get())); }
};

TEST_F(HashTweenKindsTest, RotateToTurnsTheShorterWayAndEndsOnThatAngle)
{
    struct Case
    {
        float from, to, end;
    };
    for (Case c : {Case{350, 10, 370}, Case{10, 350, -10}, Case{0, 180, 180}, Case{0, 720, 360}})
    {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(HashTween::AngleLerpShortest(c.from, c.to, 1.0f), c.end);
        Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
        Ref<OrvelEngine::Transform> transform = cube->get_transform();
        transform->set_eulerAngles(Vector3(0, c.from, 0));
        Ref<HashTween::Hashtable> table = Table({{texts::kRotation, Boxed(Vector3(0, c.to, 0))}, {texts::kUseLocal, Boxed(true)}});
        HashTween::RotateTo(cube, table);
        Ref<HashTween> tween = Prepared(cube);
        ASSERT_NE(tween, nullptr);
        EXPECT_NEAR((*tween->vector3Values)[1].y, c.end, 1e-3f);
        HashTween::Stop(cube);
    }
}

TEST_F(HashTweenKindsTest, RelativeRotationsTurnByDegreesOrWholeTurns)
{
    Ref<OrvelEngine::GameObject> adder = NewObject("Adder");
    Ref<OrvelEngine::GameObject> turner = NewObject("Turner");
    HashTween::RotateAdd(adder, Vector3(0, 1, 0), 1.0f);
    HashTween::RotateBy(turner, Vector3(0, 1, 0), 1.0f);
    RunFrame(0.02);
    EXPECT_NEAR((*(*TweensOf(adder))[0]->vector3Values)[1].y, 1.0f, 1e-4f);
    EXPECT_NEAR((*(*TweensOf(turner))[0]->vector3Values)[1].y, 360.0f, 1e-3f);
}

TEST_F(HashTweenKindsTest, AFloatValueHandsItsCallbackTheStartFirstAndExactlyTheEndLast)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    cube->AddComponent<TweenReceiver>();
    Ref<HashTween::Hashtable> table = Table({{texts::kFrom, Boxed<int32_t>(0)},
                                             {texts::kTo, Boxed(10.0f)},
                                             {texts::kDuration, Boxed(0.1f)},
                                             {texts::kEasing, Boxed(HashTweenKit::EaseType::BackOut)},
                                             {texts::kUpdateMessage, Text("OnTweenUpdate")}});
    HashTween::ValueTo(cube, table);
    EXPECT_EQ(Newest()->get_Item(Text(texts::kMethod)).Get(), Text(texts::kMethodFloat));
    Ref<HashTween> tween = Prepared(cube);
    Ref<HashTween::Hashtable> arguments = tween->arguments;
    EXPECT_EQ(managed::Unbox<float>(arguments->get_Item(Text(texts::kUpdateMessageArg))), 0.0f);
    for (int frame = 0; frame < 20 && tween->running; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(managed::Unbox<float>(arguments->get_Item(Text(texts::kUpdateMessageArg))), 10.0f);
    EXPECT_GE(CallCount("update"), 6);
}

TEST_F(HashTweenKindsTest, ValueTweensNeedTheirKeysAndAKnownType)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<HashTween::Hashtable> missing = Table({{texts::kFrom, Boxed(0.0f)}, {texts::kTo, Boxed(1.0f)}});
    HashTween::ValueTo(cube, missing);
    Ref<HashTween::Hashtable> text = Table(
        {{texts::kFrom, Text("zero")}, {texts::kTo, Boxed(1.0f)}, {texts::kUpdateMessage, Text("OnTweenUpdate")}});
    HashTween::ValueTo(cube, text);
    EXPECT_EQ(HashTween::Count(), 0);
    EXPECT_EQ(log.Count(std::string(texts::kValueArgsMissingMessage)), 1u);
    EXPECT_EQ(log.Count(std::string(texts::kValueTypeUnsupportedMessage)), 1u);
}

TEST_F(HashTweenKindsTest, AlphaComesFromAmountThenAlphaThenColour)
{
    Ref<System::Object> red = Boxed(Color(1, 0, 0, 0.5f));
    std::vector<std::pair<Ref<HashTween::Hashtable>, float>> cases = {
        {Table({{texts::kColor, red}, {texts::kA, Boxed(0.9f)}}), 0.5f},
        {Table({{texts::kColor, red}, {texts::kAlpha, Boxed(0.2f)}}), 0.2f},
        {Table({{texts::kAmount, Boxed(0.7f)}, {texts::kAlpha, Boxed(0.2f)}}), 0.7f},
    };
    for (auto& [table, alpha] : cases)
    {
        Ref<OrvelEngine::GameObject> lamp = NewObject("Lamp");
        Ref<OrvelEngine::Light> light = lamp->AddComponent<OrvelEngine::Light>();
        light->set_color(Color(0, 0, 1, 1));
        HashTween::ColorTo(lamp, table);
        Ref<HashTween> tween = Prepared(lamp);
        ASSERT_NE(tween, nullptr);
        ASSERT_EQ(tween->colorValues->get_Length(), 3);
        EXPECT_EQ((*tween->colorValues)[0].b, 1.0f);  // the light's colour is the start
        EXPECT_EQ((*tween->colorValues)[1].a, alpha);
    }
}

TEST_F(HashTweenKindsTest, AColourTweenRunsOnEveryDescendantWithMarkedCopiesAndEndsOnItsColour)
{
    Ref<OrvelEngine::GameObject> root = NewObject("Root");
    Ref<OrvelEngine::GameObject> first = NewObject("First");
    Ref<OrvelEngine::GameObject> second = NewObject("Second");
    Ref<OrvelEngine::GameObject> grandchild = NewObject("Grandchild");
    Ref<OrvelEngine::Transform> rootTransform = root->get_transform();
    Ref<OrvelEngine::Transform> firstTransform = first->get_transform();
    first->get_transform()->set_parent(rootTransform);
    second->get_transform()->set_parent(rootTransform);
    grandchild->get_transform()->set_parent(firstTransform);
    Ref<OrvelEngine::Light> light = grandchild->AddComponent<OrvelEngine::Light>();
    HashTween::ColorTo(root, Color(0, 1, 0, 1), 0.1f);
    EXPECT_EQ(HashTween::Count(), 4);
    int marked = 0;
    for (Ref<System::Object> item : *HashTween::Registry())
        marked += managed::Cast<HashTween::Hashtable>(item.Get())->ContainsKey(Text(texts::kChildCopy)) ? 1 : 0;
    EXPECT_EQ(marked, 3);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(HashTween::Count(), 0);
    Color end = light->get_color();
    EXPECT_EQ(end.g, 1.0f);
    EXPECT_EQ(end.r, 0.0f);
}

TEST_F(HashTweenKindsTest, FromOperationsPutTheObjectInTheStartStateAtOnce)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<OrvelEngine::Transform> transform = cube->get_transform();
    transform->set_position(Vector3(1, 2, 3));
    Ref<HashTween::Hashtable> onlyY = Table({{texts::kY, Boxed(5.0f)}});
    HashTween::MoveFrom(cube, onlyY);
    EXPECT_EQ(transform->get_position(), Vector3(1, 5, 3));
    EXPECT_EQ(managed::Unbox<Vector3>(Newest()->get_Item(Text(texts::kPosition))), Vector3(1, 2, 3));
    for (int frame = 0; frame < 60; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(transform->get_position(), Vector3(1, 2, 3));

    // A path ending away from the object gets the object's position appended; one ending on it does not.
    Ref<managed::Array<Vector3>> away = managed::Array<Vector3>::New(2);
    (*away)[0] = Vector3(0, 0, 0);
    (*away)[1] = Vector3(4, 0, 0);
    Ref<HashTween::Hashtable> path = Table({{texts::kPath, away}});
    HashTween::Stop();
    HashTween::MoveFrom(cube, path);
    auto* points = managed::Cast<managed::Array<Vector3>>(Newest()->get_Item(Text(texts::kPath)).Get());
    ASSERT_EQ(points->get_Length(), 3);
    EXPECT_EQ((*points)[2], Vector3(1, 2, 3));
    EXPECT_EQ(transform->get_position(), Vector3(0, 0, 0));
    (*away)[1] = Vector3(0, 0, 0);
    HashTween::MoveFrom(cube, path);
    points = managed::Cast<managed::Array<Vector3>>(Newest()->get_Item(Text(texts::kPath)).Get());
    EXPECT_EQ(points->get_Length(), 2);
}

TEST_F(HashTweenKindsTest, LookFromKeepsOnlyTheNamedAxisComparedExactly)
{
    struct Case
    {
        const char* axis;
        bool onlyY;
    };
    for (Case c : {Case{"y", true}, Case{"Y", false}})
    {
        SCOPED_TRACE(c.axis);
        Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
        Ref<OrvelEngine::Transform> transform = cube->get_transform();
        Ref<HashTween::Hashtable> table =
            Table({{texts::kLookAt, Boxed(Vector3(10, 10, 0))}, {texts::kAxis, Text(c.axis)}});
        HashTween::LookFrom(cube, table);
        Vector3 turned = transform->get_eulerAngles();
        EXPECT_NE(turned.y, 0.0f);
        EXPECT_EQ(turned.x == 0.0f, c.onlyY);
        EXPECT_EQ(Newest()->get_Item(Text(texts::kType)).Get(), Text(texts::kTypeRotate));
    }
}

TEST_F(HashTweenKindsTest, OperationsWriteTheirWordsAndEaseOverrides)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<HashTween::Hashtable> punch = Table({{texts::kAmount, Boxed(Vector3(1, 1, 1))},
                                             {texts::kEasing, Boxed(HashTweenKit::EaseType::Linear)}});
    HashTween::PunchScale(cube, punch);
    EXPECT_EQ(managed::Unbox<HashTweenKit::EaseType>(Newest()->get_Item(Text(texts::kEasing))),
              HashTweenKit::EaseType::Punch);
    Ref<HashTween::Hashtable> stab = Table({});
    HashTween::StabTo(cube, stab);
    EXPECT_FALSE(Newest()->ContainsKey(Text(texts::kMethod)));
    EXPECT_FALSE(Newest()->ContainsKey(Text(texts::kEasing)));
    // The stab has no clip and leaves the registry; the punch runs.
    RunFrame(0.02);
    EXPECT_EQ(HashTween::Count(), 1);
}

TEST_F(HashTweenKindsTest, AScreenFadeWithoutAFadeObjectLaunchesNothing)
{
    HashTween::ScreenFadeFrom(1.0f, 1.0f);
    EXPECT_EQ(HashTween::Count(), 0);
    EXPECT_EQ(log.Count(std::string(texts::kFadeObjectMissingMessage)), 1u);
}

TEST_F(HashTweenKindsTest, AMovingTweenWithALookTargetTurnsTowardItEachFrame)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<OrvelEngine::Transform> transform = cube->get_transform();
    Ref<HashTween::Hashtable> table = Table({{texts::kPosition, Boxed(Vector3(10, 0, 0))},
                                             {texts::kLookAt, Boxed(Vector3(10, 0, 0))},
                                             {texts::kAxis, Text(texts::kY)}});
    HashTween::MoveTo(cube, table);
    float previous = 0.0f;
    for (int frame = 0; frame < 5; ++frame)
    {
        RunFrame(0.02);
        float y = transform->get_eulerAngles().y;
        EXPECT_GT(y, previous);
        EXPECT_LT(y, 90.0f);
        previous = y;
    }
    EXPECT_EQ(transform->get_eulerAngles().x, 0.0f);
}
} // namespace tweentest

namespace tweentest
{
TEST_F(HashTweenKindsTest, AudioTweensDriveTheSourceAndNeedOne)
{
    Ref<OrvelEngine::GameObject> speaker = NewObject("Speaker");
    Ref<OrvelEngine::AudioSource> source = speaker->AddComponent<OrvelEngine::AudioSource>();
    source->set_volume(1.0f);
    source->set_pitch(1.0f);
    HashTween::AudioTo(speaker, 0.25f, 2.0f, 0.1f);
    RunFrame(0.02);
    EXPECT_EQ(source->get_volume(), 1.0f);  // the first step shows the start
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(source->get_volume(), 0.25f);
    EXPECT_EQ(source->get_pitch(), 2.0f);

    // From: set at once, tweened back; without a source nothing is launched.
    HashTween::AudioFrom(speaker, 0.5f, 1.5f, 0.1f);
    EXPECT_EQ(source->get_volume(), 0.5f);
    EXPECT_EQ(managed::Unbox<float>(Newest()->get_Item(Text(texts::kVolume))), 0.25f);
    Ref<OrvelEngine::GameObject> mute = NewObject("Mute");
    HashTween::AudioFrom(mute, 0.5f, 1.5f, 0.1f);
    EXPECT_EQ(log.Count(std::string(texts::kAudioSourceMissingMessage)), 1u);
    HashTween::AudioTo(mute, 0.5f, 1.5f, 0.1f);
    RunFrame(0.02);
    EXPECT_EQ(log.Count(std::string(texts::kAudioTweenSourceMissingMessage)), 1u);
    RunFrame(0.02);
    EXPECT_EQ(TweensOf(mute)->get_Length(), 0);
}
} // namespace tweentest
