#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Mathf;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

namespace
{
// Where one damped step from rest over a frame of `frame` seconds takes `from` toward `to`.
float ChaseExpected(float from, float to, float time, float frame)
{
    float velocity = 0.0f;
    return Mathf::SmoothDamp(from, to, velocity, time, std::numeric_limits<float>::infinity(), frame);
}

float ChaseExpectedAngle(float from, float to, float time, float frame)
{
    float velocity = 0.0f;
    return Mathf::SmoothDampAngle(from, to, velocity, time, std::numeric_limits<float>::infinity(), frame);
}
} // namespace

class HashTweenChaseTest : public HashTweenTest
{
public:
    static Ref<OrvelEngine::GameObject> Thing(const char* name, Vector3 position = Vector3(0, 0, 0))
    {
        Ref<OrvelEngine::GameObject> thing = NewObject(name);
        Ref<Transform> transform = thing->get_transform();
        transform->set_localScale(Vector3(1, 1, 1));
        transform->set_position(position);
        return thing;
    }
};

TEST_F(HashTweenChaseTest, ValueFormsStepByTheirSpeedWithoutClamping)
{
    RunFrame(0.1);
    EXPECT_NEAR(HashTween::ChaseFloat(0.0f, 10.0f, 2.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(HashTween::ChaseVector3(Vector3(0, 0, 0), Vector3(10, -10, 0), 2.0f).y, -2.0f, 1e-5f);
    // The engine caps a frame at a third of a second: speed 5 over 0.3 s passes the target.
    RunFrame(0.3);
    EXPECT_NEAR(HashTween::ChaseFloat(0.0f, 10.0f, 5.0f), 15.0f, 1e-4f);
    OrvelEngine::Rect step = HashTween::ChaseRect(OrvelEngine::Rect(0, 0, 0, 0), OrvelEngine::Rect(1, 2, 3, 4), 1.0f);
    EXPECT_NEAR(step.height, 1.2f, 1e-5f);
    EXPECT_NEAR(HashTween::ChaseVector2(OrvelEngine::Vector2(0, 0), OrvelEngine::Vector2(5, 0), 1.0f).x, 1.5f, 1e-5f);
}

TEST_F(HashTweenChaseTest, ObjectFormsSmoothOverTheirTimeAndReadTheCallersTable)
{
    RunFrame(0.02);
    const float frame = OrvelEngine::Time::get_deltaTime();
    // A key in capitals is not found (the default time), but its integer still turns into a float.
    Ref<OrvelEngine::GameObject> shouted = Thing("Shouted");
    Ref<HashTween::Hashtable> table = Table({{"DURATION", Boxed<int32_t>(2)}, {texts::kPosition, Boxed(Vector3(10, 0, 0))}});
    HashTween::ChasePosition(shouted, table);
    EXPECT_NEAR(shouted->get_transform()->get_position().x, ChaseExpected(0, 10, 0.05f, frame), 1e-5f);
    EXPECT_EQ(table->get_Item(Text("DURATION"))->GetClass(), managed::ClassOf<float>());

    // Equal calls move an equal fraction of what is left.
    float first = shouted->get_transform()->get_position().x;
    HashTween::ChasePosition(shouted, table);
    float second = shouted->get_transform()->get_position().x;
    EXPECT_NEAR((10.0f - second) / (10.0f - first), (10.0f - first) / 10.0f, 1e-4f);

    // The short forms: time 1 smooths with 0.05; the look form with 0.0075, or 0.05 by `turntime`.
    Ref<OrvelEngine::GameObject> walker = Thing("Walker");
    HashTween::ChasePosition(walker, Vector3(0, 0, 10), 1.0f);
    EXPECT_NEAR(walker->get_transform()->get_position().z, ChaseExpected(0, 10, 0.05f, frame), 1e-5f);
    Ref<OrvelEngine::GameObject> looker = Thing("Looker");
    HashTween::ChaseLook(looker, Vector3(10, 0, 0), 1.0f);
    EXPECT_NEAR(looker->get_transform()->get_eulerAngles().y, ChaseExpectedAngle(0, 90, 0.0075f, frame), 1e-3f);
    Ref<OrvelEngine::GameObject> turner = Thing("Turner");
    Ref<HashTween::Hashtable> turning = Table({{texts::kLookAt, Boxed(Vector3(10, 0, 0))}, {texts::kTurnTime, Boxed(1.0f)}});
    HashTween::ChaseLook(turner, turning);
    EXPECT_NEAR(turner->get_transform()->get_eulerAngles().y, ChaseExpectedAngle(0, 90, 0.05f, frame), 1e-3f);
}

TEST_F(HashTweenChaseTest, TurnsFaceTheWayAndKeepToTheirAxis)
{
    RunFrame(0.02);
    // Without a rotation the target angles are zero.
    Ref<OrvelEngine::GameObject> spun = Thing("Spun");
    spun->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    Ref<HashTween::Hashtable> none = Table({});
    HashTween::ChaseRotation(spun, none);
    float y = spun->get_transform()->get_eulerAngles().y;
    EXPECT_LT(y, 90.0f);
    EXPECT_GT(y, 0.0f);

    // Facing along the path: the step's point becomes `lookat` in the caller's table, turned to first.
    Ref<OrvelEngine::GameObject> walker = Thing("Walker");
    Ref<HashTween::Hashtable> facing = Table({{texts::kPosition, Boxed(Vector3(10, 0, 0))}, {texts::kFacePath, Boxed(true)}});
    HashTween::ChasePosition(walker, facing);
    Vector3 at = walker->get_transform()->get_position();
    EXPECT_EQ(managed::Unbox<Vector3>(facing->get_Item(Text(texts::kLookAt))), at);
    EXPECT_GT(walker->get_transform()->get_eulerAngles().y, 1.0f);

    // `axis` "y" turns only the y angle toward a point above and to the side.
    Ref<OrvelEngine::GameObject> upright = Thing("Upright");
    Ref<HashTween::Hashtable> sideways =
        Table({{texts::kLookAt, Boxed(Vector3(10, 10, 0))}, {texts::kAxis, Text(texts::kY)}});
    HashTween::ChaseLook(upright, sideways);
    Vector3 angles = upright->get_transform()->get_eulerAngles();
    EXPECT_GT(angles.y, 1.0f);
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_EQ(angles.z, 0.0f);
}

TEST_F(HashTweenChaseTest, ColourChasesWalkChildrenUnlessTold)
{
    RunFrame(0.02);
    Ref<OrvelEngine::GameObject> parent = Thing("Parent");
    Ref<OrvelEngine::GameObject> left = Thing("Left");
    Ref<OrvelEngine::GameObject> right = Thing("Right");
    Ref<Transform> parentTransform = parent->get_transform();
    left->get_transform()->set_parent(parentTransform);
    right->get_transform()->set_parent(parentTransform);
    Ref<OrvelEngine::Light> lights[] = {parent->AddComponent<OrvelEngine::Light>(),
                                        left->AddComponent<OrvelEngine::Light>(),
                                        right->AddComponent<OrvelEngine::Light>()};
    for (const Ref<OrvelEngine::Light>& light : lights)
        light->set_color(Color(0, 0, 0, 1));
    HashTween::ChaseColor(parent, Color(1, 0, 0, 1), 1.0f);
    for (const Ref<OrvelEngine::Light>& light : lights)
        EXPECT_GT(light->get_color().r, 0.0f);

    for (const Ref<OrvelEngine::Light>& light : lights)
        light->set_color(Color(0, 0, 0, 1));
    Ref<HashTween::Hashtable> alone = Table({{texts::kColor, Boxed(Color(1, 0, 0, 1))}, {texts::kWithChildren, Boxed(false)}});
    HashTween::ChaseColor(parent, alone);
    EXPECT_GT(lights[0]->get_color().r, 0.0f);
    EXPECT_EQ(lights[1]->get_color().r, 0.0f);
    EXPECT_EQ(lights[2]->get_color().r, 0.0f);

    // Alpha goes through `a`; audio without a source reports and changes nothing.
    HashTween::ChaseAlpha(left, 0.0f, 1.0f);
    EXPECT_LT(lights[1]->get_color().a, 1.0f);
    HashTween::ChaseAudio(left, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(log.Count(std::string(texts::kAudioChaseSourceMissingMessage)), 1u);
    // With its own source, volume and pitch each take one damped step toward theirs.
    Ref<OrvelEngine::AudioSource> source = right->AddComponent<OrvelEngine::AudioSource>();
    source->set_volume(1.0f);
    source->set_pitch(1.0f);
    HashTween::ChaseAudio(right, 0.5f, 2.0f, 1.0f);
    const float frame = OrvelEngine::Time::get_deltaTime();
    EXPECT_NEAR(source->get_volume(), ChaseExpectedAngle(1.0f, 0.5f, 0.05f, frame), 1e-5f);
    EXPECT_NEAR(source->get_pitch(), ChaseExpectedAngle(1.0f, 2.0f, 0.05f, frame), 1e-5f);
    EXPECT_EQ(log.Count(std::string(texts::kAudioChaseSourceMissingMessage)), 1u);
}
} // namespace tweentest
