// The 2D collision and trigger messages on real Box2D, delivered to C++ test scripts through the real bridge:
// one enter, stays and one exit per pair of colliders whatever the number of Box2D contacts, the receivers
// of each side, the Collision2D seen from the receiver, triggers, sleeping pairs, rebuilt and disabled
// colliders, and scripts that deactivate or destroy objects while the messages go out.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Collision2DPairTable.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/Physics/Contact2DTestScripts.h"

namespace
{
using Orvel::GameObject;
using Orvel::Transform;
using contact2dtest::Act;
using contact2dtest::ActOn;
using contact2dtest::Contact2DScript;
using contact2dtest::Seen;
using contact2dtest::SeenMessages;

class Collision2DMessageTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        SeenMessages().clear();
        ActOn("", Act::kNothing);
        settings = static_cast<Physics2DSettings*>(
            ::Object::CreateObjectByClassID(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetGlobalManager(kPhysics2DSettings, settings);
        settings->FinishLoad(0);
    }

    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        SetGlobalManager(kPhysics2DSettings, nullptr);
        DeleteObjectImmediately(settings);
        Physics2DManager::RecreateEmptyWorld();
        SeenMessages().clear();
        ActOn("", Act::kNothing);
    }

    template <class T>
    T* Add(GameObject& gameObject)
    {
        auto* component =
            static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->Reset();
        gameObject.AttachComponent(*component);
        return component;
    }

    GameObject* Object2D(const char* name, const Vector3f& position, bool script = true, Transform* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name, true);
        gameObject->GetTransform()->Reset();
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent, Transform::kNoSpecialTreatment);
        gameObject->GetTransform()->SetPosition(position);
        if (script)
            AddScriptTo(*gameObject, Contact2DScript::Class());
        return gameObject;
    }

    // A static ground box ten wide whose top is at y 0.5.
    BoxCollider2D* Ground(bool script = true)
    {
        BoxCollider2D* ground = Add<BoxCollider2D>(*Object2D("Ground", Vector3f(0.0f, 0.0f, 0.0f), script));
        ground->SetSize(Vector2f(10.0f, 1.0f));
        return ground;
    }

    BoxCollider2D* FallingBox(const char* name, float y, bool script = true)
    {
        GameObject* box = Object2D(name, Vector3f(0.0f, y, 0.0f), script);
        Add<Rigidbody2D>(*box);
        return Add<BoxCollider2D>(*box);
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; i++)
            GetPlayerLoopHooks().physics2DFixedUpdate();
    }

    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const Seen& seen : SeenMessages())
            lines.push_back(seen.line);
        return lines;
    }

    static size_t Count(const std::string& line)
    {
        const std::vector<std::string> lines = Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    Physics2DSettings* settings = nullptr;
};

// Steps until the line appears (at most the limit); true when it did.
template <class Fixture>
bool StepUntil(Fixture& fixture, const std::string& line, int limit)
{
    for (int i = 0; i < limit; i++)
    {
        fixture.StepOnce();
        for (const Seen& seen : SeenMessages())
            if (seen.line == line)
                return true;
    }
    return false;
}

class Collision2DMessages : public Collision2DMessageTest
{
public:
    void StepOnce() { Step(1); }
};
} // namespace

TEST_F(Collision2DMessages, ABoxOnTheGroundEntersOnceStaysEachStepAndExitsOnceWhenLifted)
{
    Ground();
    BoxCollider2D* box = FallingBox("Box", 1.5f);
    ASSERT_TRUE(StepUntil(*this, "Ground OnCollisionEnter2D Box", 60)) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Count("Box OnCollisionEnter2D Ground"), 1u);
    SeenMessages().clear();
    Step(5);
    EXPECT_EQ(Count("Ground OnCollisionStay2D Box"), 5u);
    EXPECT_EQ(Count("Box OnCollisionStay2D Ground"), 5u);
    EXPECT_EQ(SeenMessages().size(), 10u);

    // The box's side: the other is the static ground (no rigid body), the normal points from it to the box.
    const Seen& fromBox = SeenMessages()[SeenMessages()[0].line.rfind("Box", 0) == 0 ? 0 : 1];
    EXPECT_EQ(fromBox.points, 2);
    EXPECT_FALSE(fromBox.otherRigidbody);
    EXPECT_NEAR(fromBox.normalY, 1.0f, 1e-4f);
    EXPECT_EQ(fromBox.pointCollider, "Ground");
    EXPECT_EQ(fromBox.pointOtherCollider, "Box");
    const Seen& fromGround = SeenMessages()[SeenMessages()[0].line.rfind("Box", 0) == 0 ? 1 : 0];
    EXPECT_TRUE(fromGround.otherRigidbody);
    EXPECT_NEAR(fromGround.normalY, -1.0f, 1e-4f);
    EXPECT_EQ(fromGround.pointCollider, "Box");

    SeenMessages().clear();
    box->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    Step(3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ground OnCollisionExit2D Box", "Box OnCollisionExit2D Ground"}))
        << ::testing::PrintToString(Lines());
    // An exit carries the last manifold seen while the pair touched.
    EXPECT_EQ(SeenMessages()[0].points, 2);
}

// A ball touches the ground at one point; the velocity each side sees is its own minus the other's.
TEST_F(Collision2DMessages, TheRelativeVelocityIsTheReceiversMinusTheOthersAtTheOnePointOfABall)
{
    Ground();
    GameObject* ball = Object2D("Ball", Vector3f(0.0f, 2.5f, 0.0f));
    Add<Rigidbody2D>(*ball);
    Add<CircleCollider2D>(*ball)->SetRadius(0.5f);
    ASSERT_TRUE(StepUntil(*this, "Ball OnCollisionEnter2D Ground", 60));
    size_t checked = 0;
    for (const Seen& seen : SeenMessages())
    {
        if (seen.line == "Ball OnCollisionEnter2D Ground")
            EXPECT_LT(seen.velocityY, -1.0f); // the ball comes down onto the ground
        else if (seen.line == "Ground OnCollisionEnter2D Ball")
            EXPECT_GT(seen.velocityY, 1.0f);
        else
            continue;
        EXPECT_EQ(seen.points, 1);
        checked++;
    }
    EXPECT_EQ(checked, 2u);
}

TEST_F(Collision2DMessages, AMultiPiecePolygonAgainstABoxMakesOneEnterOneStayPerStepAndOneExit)
{
    Ground();
    // A U: three convex pieces, the two legs resting on the ground.
    GameObject* object = Object2D("U", Vector3f(0.0f, 1.2f, 0.0f));
    Add<Rigidbody2D>(*object);
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*object);
    const Vector2f u[] = {{-1.0f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.0f}, {0.5f, 0.0f},
                          {0.5f, -0.5f},  {1.0f, -0.5f},  {1.0f, 0.5f},  {-1.0f, 0.5f}};
    polygon->SetPoints(u, 8);
    ASSERT_GE(polygon->GetFixtures().size(), 2u);
    ASSERT_TRUE(StepUntil(*this, "Ground OnCollisionEnter2D U", 60));
    Step(30);
    EXPECT_EQ(Count("Ground OnCollisionEnter2D U"), 1u);
    EXPECT_EQ(Count("U OnCollisionEnter2D Ground"), 1u);
    SeenMessages().clear();
    Step(4);
    EXPECT_EQ(Count("Ground OnCollisionStay2D U"), 4u);
    SeenMessages().clear();
    object->GetTransform()->SetPosition(Vector3f(0.0f, 6.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Count("Ground OnCollisionExit2D U"), 1u);
    EXPECT_EQ(Count("U OnCollisionExit2D Ground"), 1u);
}

// A record converted for each side: seen from B the other party is A, seen from A (the swap flag) it is B with the
// normal and relative velocity turned round. Zero, one or two points give as many contacts (an empty array, never
// null), and the static side's missing body stays null.
TEST_F(Collision2DMessages, AConvertedRecordHoldsItsPointsSeenFromTheReceiverAndAMissingBodyStaysNull)
{
    BoxCollider2D* ground = Ground(false);
    BoxCollider2D* box = FallingBox("Box", 3.0f, false);
    Rigidbody2D* body = box->GetAttachedRigidbody();
    ASSERT_NE(body, nullptr);
    for (const int32_t points : {0, 1, 2})
        for (const bool fromA : {false, true})
        {
            Collision2DRecord record{};
            record.rigidbodyB = body;
            record.colliderA = ground;
            record.colliderB = box;
            record.pointCount = points;
            record.normal = Vector2f(0.0f, 1.0f);
            record.points[0] = Vector2f(1.0f, 2.0f);
            record.points[1] = Vector2f(3.0f, 4.0f);
            record.relativeVelocity = Vector2f(5.0f, 6.0f);
            record.swap = fromA;
            managed::Ref<OrvelEngine::Collision2D> collision(
                reinterpret_cast<OrvelEngine::Collision2D*>(ConvertCollision2DRecordToScripting(&record)));
            ASSERT_NE(collision, nullptr);
            ReleaseConvertedCollision2D();
            const float sign = fromA ? -1.0f : 1.0f;
            Collider2D* other = fromA ? static_cast<Collider2D*>(box) : ground;
            Collider2D* own = fromA ? static_cast<Collider2D*>(ground) : box;
            EXPECT_EQ(collision->get_collider(), reinterpret_cast<OrvelEngine::Collider2D*>(ScriptingWrapperFor(other)));
            EXPECT_EQ(collision->get_rigidbody(),
                      fromA ? reinterpret_cast<OrvelEngine::Rigidbody2D*>(ScriptingWrapperFor(body)) : nullptr);
            EXPECT_EQ(collision->get_relativeVelocity().x, sign * 5.0f);
            EXPECT_EQ(collision->get_relativeVelocity().y, sign * 6.0f);
            managed::Array<OrvelEngine::ContactPoint2D>* contacts = collision->get_contacts();
            ASSERT_NE(contacts, nullptr);
            ASSERT_EQ(contacts->get_Length(), points) << points << (fromA ? " from A" : " from B");
            for (int32_t i = 0; i < points; i++)
            {
                const OrvelEngine::ContactPoint2D& contact = (*contacts)[i];
                EXPECT_EQ(contact.get_point().x, record.points[i].x);
                EXPECT_EQ(contact.get_point().y, record.points[i].y);
                EXPECT_EQ(contact.get_normal().y, sign);
                EXPECT_EQ(contact.get_collider(), collision->get_collider());
                EXPECT_EQ(contact.get_otherCollider(), reinterpret_cast<OrvelEngine::Collider2D*>(ScriptingWrapperFor(own)));
            }
        }
}

TEST_F(Collision2DMessages, ATriggerTellsBothSidesTheOtherColliderWithoutPoints)
{
    BoxCollider2D* strip = Add<BoxCollider2D>(*Object2D("Strip", Vector3f(0.0f, 0.0f, 0.0f)));
    strip->SetSize(Vector2f(4.0f, 0.2f));
    strip->SetIsTrigger(true);
    GameObject* ball = Object2D("Ball", Vector3f(0.0f, 1.0f, 0.0f));
    Add<Rigidbody2D>(*ball);
    Add<CircleCollider2D>(*ball)->SetRadius(0.25f);
    Step(60);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(Count("Strip OnTriggerEnter2D Ball"), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(Count("Ball OnTriggerEnter2D Strip"), 1u);
    EXPECT_EQ(Count("Strip OnTriggerExit2D Ball"), 1u);
    EXPECT_EQ(Count("Ball OnTriggerExit2D Strip"), 1u);
    EXPECT_GE(Count("Strip OnTriggerStay2D Ball"), 1u);
    const auto enter = std::find(lines.begin(), lines.end(), "Strip OnTriggerEnter2D Ball");
    const auto exit = std::find(lines.begin(), lines.end(), "Strip OnTriggerExit2D Ball");
    EXPECT_LT(enter, exit);
}

TEST_F(Collision2DMessages, ABodyWithItsColliderHearsOnceAndAChildsColliderReachesBothObjects)
{
    Ground(false);
    GameObject* parent = Object2D("Parent", Vector3f(0.0f, 1.5f, 0.0f));
    Add<Rigidbody2D>(*parent);
    GameObject* child = Object2D("Child", Vector3f(0.0f, 1.5f, 0.0f), true, parent->GetTransform());
    Add<BoxCollider2D>(*child);
    GameObject* both = Object2D("Both", Vector3f(3.0f, 1.5f, 0.0f));
    Add<Rigidbody2D>(*both);
    Add<BoxCollider2D>(*both);
    Step(60);
    EXPECT_EQ(Count("Parent OnCollisionEnter2D Ground"), 1u) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Count("Child OnCollisionEnter2D Ground"), 1u);
    EXPECT_EQ(Count("Both OnCollisionEnter2D Ground"), 1u);
}

TEST_F(Collision2DMessages, TwoSleepingBodiesGetNoStaysWhileABodySleepingOnTheGroundDoes)
{
    Ground(false);
    BoxCollider2D* lower = FallingBox("Lower", 1.0f);
    FallingBox("Upper", 2.0f);
    Step(200); // long enough for both to fall asleep
    ASSERT_TRUE(lower->GetAttachedRigidbody()->IsSleeping());
    SeenMessages().clear();
    Step(3);
    EXPECT_EQ(Count("Lower OnCollisionStay2D Upper"), 0u) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Count("Upper OnCollisionStay2D Lower"), 0u);
    EXPECT_EQ(Count("Lower OnCollisionStay2D Ground"), 3u);
}

TEST_F(Collision2DMessages, DisablingATouchingColliderSendsNoExitAndEnablingItAgainANewEnter)
{
    Ground();
    BoxCollider2D* box = FallingBox("Box", 1.0f);
    Step(30);
    ASSERT_EQ(Count("Ground OnCollisionEnter2D Box"), 1u);
    SeenMessages().clear();
    box->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(SeenMessages().empty()) << ::testing::PrintToString(Lines());
    box->SetEnabled(true);
    Step(3);
    EXPECT_EQ(Count("Ground OnCollisionEnter2D Box"), 1u) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Count("Ground OnCollisionExit2D Box"), 0u);
}

TEST_F(Collision2DMessages, ResizingATouchingBoxKeepsThePairAndExitsWhenItNoLongerTouches)
{
    Ground();
    BoxCollider2D* box = Add<BoxCollider2D>(*Object2D("Box", Vector3f(0.0f, 1.0f, 0.0f)));
    Add<Rigidbody2D>(*box->GetGameObjectPtr())->SetGravityScale(0.0f); // held where it touches
    Step(3);
    ASSERT_EQ(Count("Ground OnCollisionEnter2D Box"), 1u) << ::testing::PrintToString(Lines());
    SeenMessages().clear();
    box->SetSize(Vector2f(1.2f, 1.2f)); // still touching
    Step(2);
    EXPECT_EQ(Count("Ground OnCollisionStay2D Box"), 2u) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Count("Ground OnCollisionEnter2D Box"), 0u);
    EXPECT_EQ(Count("Ground OnCollisionExit2D Box"), 0u);
    SeenMessages().clear();
    box->SetSize(Vector2f(0.5f, 0.5f)); // now clear of the ground
    Step(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ground OnCollisionExit2D Box", "Box OnCollisionExit2D Ground"}))
        << ::testing::PrintToString(Lines());
}

// With m_ChangeStopsCallbacks a record whose objects changed during delivery stops going out; without it the
// remaining receivers still hear it. The falling side is a body with its collider on a child, so each side has a
// receiver that the other side's deactivation leaves active.
TEST_F(Collision2DMessages, DeactivatingTheOtherInAnEnterStopsTheRecordOnlyWhenChangesStopCallbacks)
{
    for (bool stops : {true, false})
    {
        settings->SetChangeStopsCallbacks(stops);
        SeenMessages().clear();
        Ground();
        GameObject* body = Object2D("Body", Vector3f(0.0f, 1.0f, 0.0f));
        Add<Rigidbody2D>(*body);
        Add<BoxCollider2D>(*Object2D("Child", Vector3f(0.0f, 1.0f, 0.0f), true, body->GetTransform()));
        ActOn("OnCollisionEnter2D", Act::kDeactivateOther);
        Step(30);
        const size_t enters = Count("Ground OnCollisionEnter2D Child") + Count("Body OnCollisionEnter2D Ground") +
                              Count("Child OnCollisionEnter2D Ground");
        if (stops)
            EXPECT_EQ(enters, 1u) << ::testing::PrintToString(Lines());
        else
            EXPECT_GE(enters, 2u) << ::testing::PrintToString(Lines());
        ActOn("", Act::kNothing);
        TearDown();
        SetUp();
    }
}

// Scripts destroy the other object or their own inside each message: queued records are only killed, the
// objects stay alive until the report ends, and nothing is touched after it is freed (ASan).
TEST_F(Collision2DMessages, ScriptsDestroyingObjectsInsideEachMessageLeaveTheDeliverySound)
{
    const char* const messages[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D",
                                    "OnTriggerEnter2D",   "OnTriggerStay2D",   "OnTriggerExit2D"};
    for (const char* message : messages)
        for (Act act : {Act::kDestroyOther, Act::kDestroySelf})
        {
            SeenMessages().clear();
            const bool trigger = std::string(message).find("Trigger") != std::string::npos;
            BoxCollider2D* ground = Ground();
            ground->SetIsTrigger(trigger);
            const int32_t boxID = FallingBox("Box", 1.0f)->GetInstanceID();
            const int32_t groundID = ground->GetGameObjectPtr()->GetInstanceID();
            ActOn(message, act);
            const std::string heard[2] = {std::string("Ground ") + message + " Box", std::string("Box ") + message + " Ground"};
            for (int i = 0; i < 40 && Count(heard[0]) + Count(heard[1]) == 0; i++)
            {
                Step(1);
                RunFrame(); // deferred destruction happens in the frame
                // An exit needs the pair to part: lift the box once it has been in touch for a while.
                if (i == 20)
                    if (BoxCollider2D* box = PPtr<BoxCollider2D>(boxID).Get())
                        box->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0.0f, 8.0f, 0.0f));
            }
            EXPECT_GE(Count(heard[0]) + Count(heard[1]), 1u) << message << " " << ::testing::PrintToString(Lines());
            Step(2);
            RunFrame();
            // The destroyed object is gone once the frame ran, and the delivery went on without it.
            const bool someoneGone = PPtr<BoxCollider2D>(boxID).Get() == nullptr || PPtr<GameObject>(groundID).Get() == nullptr;
            EXPECT_TRUE(someoneGone) << message;
            Step(2);
            ActOn("", Act::kNothing);
            TearDown();
            SetUp();
        }
}
