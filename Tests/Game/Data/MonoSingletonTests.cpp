// The behaviour singleton over the real scene: the last behaviour awakened is the instance, only its
// own destruction clears it, each closed type has its own slot, and the cached transform follows the
// behaviour's object.
#include <string>

#include "Game/Data/MonoSingleton.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace monosingletontest
{
class PumpProbe : public MonoSingleton<PumpProbe>
{
    ORVEL_CLASS(PumpProbe)
};
ORVEL_DEFINE_CLASS(PumpProbe, MonoSingleton<PumpProbe>, "Assembly-CSharp.dll", "", "PumpProbe") {}

// A derived Awake of its own that chains to the base, as the game's behaviours do.
class ControllerProbe : public MonoSingleton<ControllerProbe>
{
    ORVEL_CLASS(ControllerProbe)
public:
    ORVEL_DECLARE_FIELD(m_Woken, bool);
    ORVEL_DECLARE_METHOD(Awake, void());
};
ORVEL_DEFINE_CLASS(ControllerProbe, MonoSingleton<ControllerProbe>, "Assembly-CSharp.dll", "", "ControllerProbe") {}
void ControllerProbe::Awake()
{
    MonoSingleton<ControllerProbe>::Awake();
    m_Woken = true;
}
} // namespace monosingletontest

namespace
{
using managed::Ref;
using namespace monosingletontest;
namespace Script = OrvelEngine;

class MonoSingletonTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        scripttest::ScriptComponentTest::TearDown();
        PumpProbe::Instance = nullptr;
        ControllerProbe::Instance = nullptr;
    }
    template <typename T>
    static Ref<T> Wake(const char* name)
    {
        Ref<Script::GameObject> holder = managed::New<Script::GameObject>(System::String::New(name));
        return holder->AddComponent<T>();
    }
};

TEST_F(MonoSingletonTest, TheLastAwakenedWinsAndOnlyItsOwnDestructionClearsIt)
{
    EXPECT_EQ(PumpProbe::Instance, nullptr);
    Ref<PumpProbe> first = Wake<PumpProbe>("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PumpProbe::Instance.Get(), first.Get());
    Ref<PumpProbe> second = Wake<PumpProbe>("Second");
    EXPECT_EQ(PumpProbe::Instance.Get(), second.Get()) << "nothing destroys the first one";

    Script::Object::Destroy(first.Get());
    RunFrame();
    EXPECT_FALSE(Script::Object::op_Implicit(first.Get()));
    EXPECT_EQ(PumpProbe::Instance.Get(), second.Get());

    Script::Object::Destroy(second->get_gameObject().Get());
    RunFrame();
    EXPECT_EQ(PumpProbe::Instance, nullptr);

    Ref<PumpProbe> third = Wake<PumpProbe>("Third");
    EXPECT_EQ(PumpProbe::Instance.Get(), third.Get());
}

TEST_F(MonoSingletonTest, EachTypeKeepsItsOwnSlotAndADerivedAwakeReachesTheBase)
{
    Ref<PumpProbe> pump = Wake<PumpProbe>("Pump");
    Ref<ControllerProbe> controller = Wake<ControllerProbe>("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->m_Woken);
    EXPECT_EQ(ControllerProbe::Instance.Get(), controller.Get());
    EXPECT_EQ(PumpProbe::Instance.Get(), pump.Get());

    Script::Object::Destroy(controller.Get());
    RunFrame();
    EXPECT_EQ(ControllerProbe::Instance, nullptr);
    EXPECT_EQ(PumpProbe::Instance.Get(), pump.Get());
    EXPECT_EQ(managed::GetTypeName(&PumpProbe::Class()->parent->byValue), "MonoSingleton`1[PumpProbe]");
}

TEST_F(MonoSingletonTest, TheCachedTransformIsTheBehavioursOwn)
{
    Ref<PumpProbe> pump = Wake<PumpProbe>("Cached");
    Ref<Script::Transform> cached = pump->get_CachedTransform();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached.Get(), pump->get_transform().Get());
    EXPECT_EQ(pump->get_CachedTransform().Get(), cached.Get());
}
} // namespace
