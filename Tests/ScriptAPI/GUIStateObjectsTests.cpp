// The immediate-mode GUI's per-control state objects: one per control ID, kept while asked for with the same
// type, replaced when asked for with another.
#include <gtest/gtest.h>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/GUIStateObjects.h"

class GUIStateProbeA : public System::Object
{
    ORVEL_CLASS(GUIStateProbeA)
public:
    void Ctor() {}
};
class GUIStateProbeB : public GUIStateProbeA
{
    ORVEL_CLASS(GUIStateProbeB)
};
ORVEL_DEFINE_CLASS(GUIStateProbeA, System::Object, "Assembly-CSharp.dll", "", "GUIStateProbeA") {}
ORVEL_DEFINE_CLASS(GUIStateProbeB, GUIStateProbeA, "Assembly-CSharp.dll", "", "GUIStateProbeB") {}

namespace
{
using managed::Ref;
using OrvelEngine::GUIStateObjects;

TEST(GUIStateObjectsTest, AControlKeepsItsObjectForItsTypeAndAnotherTypeReplacesIt)
{
    System::Type* a = managed::TypeOfClass<GUIStateProbeA>();
    System::Type* b = managed::TypeOfClass<GUIStateProbeB>();
    Ref<System::Object> first = GUIStateObjects::GetStateObject(a, 7001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClass(), GUIStateProbeA::Class());
    EXPECT_EQ(GUIStateObjects::GetStateObject(a, 7001), first);
    EXPECT_NE(GUIStateObjects::GetStateObject(a, 7002), first);  // another control, its own object

    // A derived type is another type: the entry is replaced, and asking with the first type again makes a new one.
    Ref<System::Object> second = GUIStateObjects::GetStateObject(b, 7001);
    EXPECT_EQ(second->GetClass(), GUIStateProbeB::Class());
    Ref<System::Object> third = GUIStateObjects::GetStateObject(a, 7001);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->GetClass(), GUIStateProbeA::Class());
    EXPECT_EQ(GUIStateObjects::GetStateObject(a, 7001), third);
}
} // namespace
