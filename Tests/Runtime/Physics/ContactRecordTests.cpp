// The manager's contact records between steps: emptied after dispatch, their point lists kept allocated.
#include "Platform/Physics/PhysicsActor.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

namespace physicstest
{
TEST_F(PhysicsTest, ContactRecordsAreEmptiedAfterDispatchButKeepTheirPointCapacity)
{
    Orvel::GameObject* floor = NewObject("Floor", Vector3f(0, 0, 0));
    Add<BoxCollider>(*floor)->SetSize(Vector3f(20, 1, 20));
    Orvel::GameObject* crate = NewObject("Crate", Vector3f(0, 1.0f, 0));
    Rigidbody* body = Add<Rigidbody>(*crate);
    Add<BoxCollider>(*crate);
    body->GetActor()->setGroup(2); // touches reported every step
    Step(20);
    ContactRecordList& records = manager->GetContactRecords();
    EXPECT_TRUE(records.empty());
    EXPECT_GE(records.PointCapacity(0), 4u) << "the resting box's four corners";
}
} // namespace physicstest
