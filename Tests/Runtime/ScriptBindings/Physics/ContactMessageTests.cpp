// Trigger, collision and joint-break messages reaching script components after the fixed step: who receives
// each trigger message, what each side of a contact sees, and the joint a break destroys.
#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "Platform/Managed/Declarations.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collision.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

namespace
{
struct SeenCollision
{
    std::string receiver, message;
    bool hasBody = false;
    std::string bodyName, colliderName;
    OrvelEngine::Vector3 relativeVelocity, normal;
    bool normalIsMine = false; // the contact's thisCollider is the receiver's collider
};

std::vector<std::string> s_Log;
std::vector<SeenCollision> s_Collisions;

std::string NameOf(OrvelEngine::Object* object)
{
    if (!OrvelEngine::Object::op_Implicit(object))
        return "null";
    managed::Ref<System::String> name = object->get_name();
    return name->ToUtf8();
}
} // namespace

// Logs every physics message it gets as "receiver message other".
class ContactRecorderScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ContactRecorderScript)
public:
    ORVEL_DECLARE_STATIC_FIELD(s_DestroyOnEnter, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(s_DestroyNow, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_METHOD(OnTriggerEnter, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnTriggerStay, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnTriggerExit, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnCollisionEnter, void(OrvelEngine::Collision* collision));
    ORVEL_DECLARE_METHOD(OnCollisionStay, void(OrvelEngine::Collision* collision));
    ORVEL_DECLARE_METHOD(OnJointBreak, void(float force));

private:
    void Note(const char* message, OrvelEngine::Object* other)
    {
        s_Log.push_back(NameOf(get_gameObject().Get()) + " " + message + " " + NameOf(other));
    }
    void See(const char* message, OrvelEngine::Collision* collision);
};

ORVEL_DEFINE_CLASS(ContactRecorderScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "ContactRecorderScript")
{
}

void ContactRecorderScript::OnTriggerEnter(OrvelEngine::Collider* other) { Note("OnTriggerEnter", other); }
void ContactRecorderScript::OnTriggerStay(OrvelEngine::Collider* other) { Note("OnTriggerStay", other); }
void ContactRecorderScript::OnTriggerExit(OrvelEngine::Collider* other) { Note("OnTriggerExit", other); }

void ContactRecorderScript::See(const char* message, OrvelEngine::Collision* collision)
{
    SeenCollision seen;
    seen.receiver = NameOf(get_gameObject().Get());
    seen.message = message;
    seen.hasBody = OrvelEngine::Object::op_Implicit(collision->get_rigidbody());
    seen.bodyName = seen.hasBody ? NameOf(collision->get_rigidbody()) : "null";
    seen.colliderName = NameOf(collision->get_collider());
    seen.relativeVelocity = collision->get_relativeVelocity();
    managed::Array<OrvelEngine::ContactPoint>* contacts = collision->get_contacts();
    if (contacts != nullptr && contacts->get_Length() > 0)
    {
        const OrvelEngine::ContactPoint& first = (*contacts)[0];
        seen.normal = first.get_normal();
        seen.normalIsMine = NameOf(first.get_thisCollider()) == seen.receiver &&
                            NameOf(first.get_otherCollider()) == seen.colliderName;
    }
    s_Collisions.push_back(seen);
    s_Log.push_back(seen.receiver + " " + message + " " + seen.colliderName);
    if (s_DestroyOnEnter != nullptr)
    {
        // Deferred destruction of an object later records still name: allowed, and harmless to them.
        OrvelEngine::Object::Destroy(s_DestroyOnEnter.Get());
        s_DestroyOnEnter = nullptr;
    }
}

void ContactRecorderScript::OnCollisionEnter(OrvelEngine::Collision* collision) { See("OnCollisionEnter", collision); }
void ContactRecorderScript::OnCollisionStay(OrvelEngine::Collision* collision) { See("OnCollisionStay", collision); }

void ContactRecorderScript::OnJointBreak(float)
{
    Note("OnJointBreak", nullptr);
    // Refused while the messages are out: the dispatcher destroys the joint right after.
    if (s_DestroyNow != nullptr)
        OrvelEngine::Object::DestroyImmediate(s_DestroyNow.Get());
}

namespace physicsbindingtest
{
namespace
{
using namespace Orvel;

class ContactMessageTest : public PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        s_Log.clear();
        s_Collisions.clear();
    }
    void TearDown() override
    {
        ContactRecorderScript::s_DestroyOnEnter = nullptr;
        ContactRecorderScript::s_DestroyNow = nullptr;
        PhysicsBindingTest::TearDown();
    }
    void Record(Component& component) { AddScriptTo(*component.GetGameObjectPtr(), ContactRecorderScript::Class()); }
    BoxCollider* Child(const char* name, Transform& parent, bool trigger)
    {
        BoxCollider* box = Box(name, Vector3f(0, 0, 0), Vector3f(1, 1, 1), false);
        box->GetGameObjectPtr()->GetTransform()->SetParent(&parent);
        box->GetGameObjectPtr()->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
        box->SetIsTrigger(trigger);
        return box;
    }
    static size_t Count(const std::string& line)
    {
        size_t n = 0;
        for (const std::string& entry : s_Log)
            n += entry == line ? 1 : 0;
        return n;
    }
    static std::vector<std::string> FirstOf(size_t count)
    {
        return std::vector<std::string>(s_Log.begin(), s_Log.begin() + std::min(count, s_Log.size()));
    }
};

TEST_F(ContactMessageTest, AChildTriggerOnAParentsBodyTellsItselfTheOtherThenTheParentAndStaysEachStep)
{
    BoxCollider* parentBox = Box("Parent", Vector3f(0, 5, 0), Vector3f(0.2f, 0.2f, 0.2f), true);
    BodyOf(*parentBox)->SetIsKinematic(true);
    BoxCollider* childTrigger = Child("ChildTrigger", *parentBox->GetGameObjectPtr()->GetTransform(), true);
    BoxCollider* wall = Box("Wall", Vector3f(0, 5, 0), Vector3f(2, 2, 2), false);
    for (Component* component : {static_cast<Component*>(parentBox), static_cast<Component*>(childTrigger),
                                 static_cast<Component*>(wall)})
        Record(*component);
    Step(1);
    const std::vector<std::string> expected = {"ChildTrigger OnTriggerEnter Wall", "Wall OnTriggerEnter ChildTrigger",
                                               "Parent OnTriggerEnter Wall"};
    EXPECT_EQ(FirstOf(3), expected);
    Step(4);
    EXPECT_EQ(Count("ChildTrigger OnTriggerStay Wall"), 4u);
    EXPECT_EQ(Count("Parent OnTriggerStay Wall"), 4u);
}

TEST_F(ContactMessageTest, APlainChildColliderOfAnotherBodyIsToldOnlyThroughItsBodyUnlessItIsATrigger)
{
    for (bool childIsTrigger : {false, true})
    {
        s_Log.clear();
        BoxCollider* zone = Box("Zone", Vector3f(10, 5, 0), Vector3f(3, 3, 3), false);
        zone->SetIsTrigger(true);
        // The body's own box is far above the zone; its child limb is inside it.
        BoxCollider* moverBox = Box("Mover", Vector3f(10, 12, 0), Vector3f(0.2f, 0.2f, 0.2f), true);
        BodyOf(*moverBox)->SetIsKinematic(true);
        BoxCollider* limb = Child("Limb", *moverBox->GetGameObjectPtr()->GetTransform(), childIsTrigger);
        limb->GetGameObjectPtr()->GetTransform()->SetLocalPosition(Vector3f(0, -7, 0));
        for (Component* component : {static_cast<Component*>(zone), static_cast<Component*>(moverBox),
                                     static_cast<Component*>(limb)})
            Record(*component);
        Step(1);
        // A trigger limb also reports the zone from its own side: each message comes twice then.
        EXPECT_EQ(Count("Zone OnTriggerEnter Limb"), childIsTrigger ? 2u : 1u) << childIsTrigger;
        EXPECT_EQ(Count("Mover OnTriggerEnter Zone"), childIsTrigger ? 2u : 1u);
        EXPECT_EQ(Count("Limb OnTriggerEnter Zone") > 0, childIsTrigger);
        for (GameObject* gameObject : {zone->GetGameObjectPtr(), limb->GetGameObjectPtr(), moverBox->GetGameObjectPtr()})
            DestroyObjectFully(gameObject, false);
        Step(1);
    }
}

TEST_F(ContactMessageTest, EachSideOfAStaticContactSeesTheOtherPartyFromItselfEnterBeforeStay)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(20, 1, 20), false);
    BoxCollider* crate = Box("Crate", Vector3f(0, 1.3f, 0), Vector3f(1, 1, 1), true);
    BodyOf(*crate)->SetVelocity(Vector3f(5, 0, 0)); // still sliding along +X after it lands
    Record(*floor);
    Record(*crate);
    // Until the first step with a contact: then both enters come before both stays.
    for (int i = 0; i < 200 && s_Collisions.empty(); i++)
        Step(1);
    ASSERT_EQ(s_Collisions.size(), 4u);
    EXPECT_EQ(s_Collisions[0].message, "OnCollisionEnter");
    EXPECT_EQ(s_Collisions[1].message, "OnCollisionEnter");
    EXPECT_EQ(s_Collisions[2].message, "OnCollisionStay");
    EXPECT_EQ(s_Collisions[3].message, "OnCollisionStay");
    EXPECT_EQ(s_Collisions[0].receiver, s_Collisions[2].receiver) << "side 0 first each time";
    EXPECT_NE(s_Collisions[0].receiver, s_Collisions[1].receiver);
    for (const SeenCollision& seen : s_Collisions)
    {
        const bool crateSide = seen.receiver == "Crate";
        EXPECT_EQ(seen.hasBody, !crateSide) << "the floor sees the crate's body, the crate no body";
        EXPECT_EQ(seen.colliderName, crateSide ? "Floor" : "Crate");
        EXPECT_NEAR(seen.normal.y, crateSide ? 1.0f : -1.0f, 1e-3f) << "normals point at the receiver";
        EXPECT_TRUE(seen.normalIsMine);
        // The crate slides: from the crate the floor moves along -X, from the floor the crate along +X.
        EXPECT_GT(crateSide ? -seen.relativeVelocity.x : seen.relativeVelocity.x, 1.0f);
    }
}

TEST_F(ContactMessageTest, AHandlerMayDeferTheDestructionOfObjectsLaterRecordsName)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, 0, 0), Vector3f(20, 1, 20), false);
    BoxCollider* first = Box("First", Vector3f(-2, 1.2f, 0), Vector3f(1, 1, 1), true);
    BoxCollider* second = Box("Second", Vector3f(2, 1.2f, 0), Vector3f(1, 1, 1), true);
    for (Component* component :
         {static_cast<Component*>(floor), static_cast<Component*>(first), static_cast<Component*>(second)})
        Record(*component);
    ContactRecorderScript::s_DestroyOnEnter = Wrapper<OrvelEngine::GameObject>(second->GetGameObjectPtr());
    for (int i = 0; i < 60; i++)
        Step(1);
    RunFrame();
    Step(5);
    EXPECT_GT(Count("First OnCollisionStay Floor"), 0u);
}

TEST_F(ContactMessageTest, ABrokenJointIsToldThenDestroyedAndItsHandlerCannotDestroyItFirst)
{
    BoxCollider* heavy = Box("Heavy", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
    BodyOf(*heavy)->SetMass(10.0f);
    auto* joint = static_cast<Orvel::FixedJoint*>(
        Object::CreateObjectByClassID(Orvel::FixedJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    joint->Reset();
    joint->SetBreakForce(10.0f);
    heavy->GetGameObjectPtr()->AttachComponent(*joint);
    joint->FinishLoad(0);
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    const int32_t jointID = joint->GetInstanceID();
    Record(*heavy);
    ContactRecorderScript::s_DestroyNow = Wrapper<OrvelEngine::Object>(joint);
    Step(1);
    EXPECT_EQ(Count("Heavy OnJointBreak null"), 1u);
    EXPECT_EQ(Object::FindLoadedObject(jointID), nullptr) << "destroyed right after its message";
    EXPECT_EQ(log.Count("Destroying components immediately is not permitted during physics trigger/contact"), 1u);
}

TEST_F(ContactMessageTest, BreakRecordsOfInactiveOrDestroyedJointsSendNothing)
{
    struct Case
    {
        bool active;
        bool destroyFirst;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases)
    {
        s_Log.clear();
        BoxCollider* holder = Box("Holder", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
        auto* joint = static_cast<Orvel::FixedJoint*>(
            Object::CreateObjectByClassID(Orvel::FixedJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        joint->Reset();
        holder->GetGameObjectPtr()->AttachComponent(*joint);
        Record(*holder);
        const int32_t jointID = joint->GetInstanceID();
        if (c.destroyFirst)
            DestroyObjectFully(joint, false);
        if (!c.active)
            holder->GetGameObjectPtr()->SetActive(false);
        manager->GetJointBreakRecords().push_back(JointBreakRecord{50.0f, jointID});
        manager->ProcessReports();
        EXPECT_EQ(Count("Holder OnJointBreak null"), 0u);
        EXPECT_EQ(Object::FindLoadedObject(jointID), nullptr) << "inactive or not, the joint goes";
        EXPECT_FALSE(GetImmediateDestroyBlocked()) << "the block is lifted on the way out";
        DestroyObjectFully(holder->GetGameObjectPtr(), false);
    }
}
} // namespace
} // namespace physicsbindingtest
