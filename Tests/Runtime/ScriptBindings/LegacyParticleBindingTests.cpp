// Script-side legacy emitters and animators over their native bodies: emission switched off ages the live
// particles out, the count follows them, and an armed animator destroys its game object once a one-shot burst
// has died out (re-arming an animator that has seen particles keeps it armed, not "seen").
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/ParticleEmitter.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

class LegacyParticleBindingTest : public scripttest::ScriptComponentTest
{
protected:
    // An ellipsoid emitter of 50 particles a second living 0.3 s, with an animator.
    Orvel::GameObject* NewEmitter(const char* name, bool oneShot)
    {
        const char* const components[] = {"Transform", "EllipsoidParticleEmitter", "ParticleAnimator", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, components);
        ::ParticleEmitter* emitter = gameObject->QueryComponent<::ParticleEmitter>();
        emitter->minEmission = emitter->maxEmission = 50.0f;
        emitter->minEnergy = emitter->maxEnergy = 0.3f;
        emitter->m_OneShot = oneShot;
        return gameObject;
    }
    template <class Script, class Native>
    static Ref<Script> Wrap(Native* native)
    {
        return Ref<Script>(reinterpret_cast<Script*>(ScriptingWrapperFor(native)));
    }
};

TEST_F(LegacyParticleBindingTest, EmitOffAgesTheParticlesOutAndTheCountFollowsThem)
{
    Orvel::GameObject* gameObject = NewEmitter("Sparks", false);
    ::ParticleEmitter* native = gameObject->QueryComponent<::ParticleEmitter>();
    Ref<Script::ParticleEmitter> emitter = Wrap<Script::ParticleEmitter>(native);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.02);
    const int32_t running = emitter->get_particleCount();
    EXPECT_GT(running, 0);
    EXPECT_EQ(running, native->GetParticleCount());

    emitter->set_emit(false);
    EXPECT_TRUE(native->IsListed()) << "still updated: its particles age on";
    int32_t last = emitter->get_particleCount();
    for (int i = 0; i < 20; ++i)
    {
        RunFrame(0.02);
        const int32_t now = emitter->get_particleCount();
        EXPECT_LE(now, last) << "nothing new after emission stopped";
        EXPECT_EQ(now, native->GetParticleCount());
        last = now;
    }
    EXPECT_EQ(last, 0);

    emitter->set_emit(true);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.02);
    EXPECT_GT(emitter->get_particleCount(), 0) << "on again";

    Script::Object::DestroyImmediate(emitter.Get());
    EXPECT_EQ(RaisedText([&] { emitter->get_particleCount(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { emitter->set_emit(true); }), "System.NullReferenceException: ");
}

TEST_F(LegacyParticleBindingTest, AnArmedAnimatorDestroysItsObjectOnceTheBurstIsOver)
{
    Orvel::GameObject* gameObject = NewEmitter("Burst", true);
    ::ParticleAnimator* native = gameObject->QueryComponent<::ParticleAnimator>();
    Ref<Script::ParticleAnimator> animator = Wrap<Script::ParticleAnimator>(native);
    Ref<Script::Object> owner = Wrap<Script::Object>(gameObject);
    animator->set_autodestruct(true);
    EXPECT_EQ(native->autodestruct, 1);
    RunFrame(0.02);
    ASSERT_GT(gameObject->QueryComponent<::ParticleEmitter>()->GetParticleCount(), 0);
    EXPECT_EQ(native->autodestruct, 2) << "it has seen particles";
    animator->set_autodestruct(true);
    EXPECT_EQ(native->autodestruct, 1) << "the setter gives 1, not the seen state";
    animator->set_autodestruct(false);
    EXPECT_EQ(native->autodestruct, 0);
    animator->set_autodestruct(true);

    for (int i = 0; i < 40 && Script::Object::op_Implicit(owner.Get()); ++i)
        RunFrame(0.02);
    EXPECT_FALSE(Script::Object::op_Implicit(owner.Get())) << "destroyed after its burst died out";
    EXPECT_EQ(RaisedText([&] { animator->set_autodestruct(true); }), "System.NullReferenceException: ");
}
} // namespace
