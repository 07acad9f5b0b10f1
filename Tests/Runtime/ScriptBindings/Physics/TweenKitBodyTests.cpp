// The hash-table tween kit on objects with a rigid body: position and rotation steps of shakes and punches,
// and the immediate position and rotation updates, leave the transform where it was and move the body
// through the simulation; scale steps ignore the body. And the colour update of an object with both a
// renderer and a light, which drives only the renderer's material.
#include <cmath>
#include <functional>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Toolkits/HashTween/HashTween.h"

namespace physicsbindingtest
{
namespace
{
using HashTweenKit::HashTween;
using managed::Ref;
namespace Script = OrvelEngine;

bool TweenBodySame(Script::Vector3 a, Script::Vector3 b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

bool TweenBodySameTurn(Script::Quaternion a, Script::Quaternion b)
{
    return std::fabs(std::fabs(Script::Quaternion::Dot(a, b)) - 1.0f) < 1e-4f;
}

class TweenKitBodyTest : public PhysicsBindingTest
{
protected:
    // A kinematic crate without gravity at (1, 2, 3): only what the kit sends moves it.
    Ref<Script::GameObject> Crate()
    {
        BoxCollider* box = Box("Crate", Vector3f(1, 2, 3), Vector3f(1, 1, 1), true);
        body = Wrapper<Script::Rigidbody>(BodyOf(*box));
        body->set_useGravity(false);
        body->set_isKinematic(true);
        return Wrapper<Script::GameObject>(box->GetGameObjectPtr());
    }
    Ref<Script::Rigidbody> body;
};

TEST_F(TweenKitBodyTest, ShakesAndPunchesHandTheirMovesAndTurnsToTheBody)
{
    enum class Moved
    {
        kPosition,
        kRotation,
        kScale,
    };
    struct Case
    {
        const char* name;
        std::function<void(Script::GameObject*)> launch;
        Moved moved;
    };
    const Case cases[] = {
        {"punch position", [](Script::GameObject* go) { HashTween::PunchPosition(go, Script::Vector3(0, 1, 0), 1.0f); },
         Moved::kPosition},
        {"shake position", [](Script::GameObject* go) { HashTween::ShakePosition(go, Script::Vector3(1, 0, 0), 1.0f); },
         Moved::kPosition},
        {"punch rotation", [](Script::GameObject* go) { HashTween::PunchRotation(go, Script::Vector3(0, 40, 0), 1.0f); },
         Moved::kRotation},
        {"shake rotation", [](Script::GameObject* go) { HashTween::ShakeRotation(go, Script::Vector3(0, 0, 30), 1.0f); },
         Moved::kRotation},
        {"punch scale", [](Script::GameObject* go) { HashTween::PunchScale(go, Script::Vector3(1, 0, 0), 1.0f); },
         Moved::kScale},
        {"shake scale", [](Script::GameObject* go) { HashTween::ShakeScale(go, Script::Vector3(0.5f, 0, 0), 1.0f); },
         Moved::kScale},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<Script::GameObject> crate = Crate();
        Ref<Script::Transform> transform = crate->get_transform();
        c.launch(crate.Get());
        RunFrame(0.02);  // the tween starts; with a body it steps in the fixed steps only
        Ref<HashTween> tween = crate->GetComponent<HashTween>();
        ASSERT_NE(tween, nullptr);
        EXPECT_TRUE(tween->usePhysics);
        bool bodyMoved = false, scaled = false;
        for (int step = 0; step < 6; ++step)
        {
            const Script::Vector3 position = transform->get_position();
            const Script::Quaternion rotation = transform->get_rotation();
            RunFixedStep();
            if (c.moved == Moved::kScale)
            {
                scaled = scaled || transform->get_localScale().x != 1.0f;
                EXPECT_EQ(transform->get_position(), position);
                Step(1);
                EXPECT_TRUE(TweenBodySame(body->get_position(), Script::Vector3(1, 2, 3), 1e-5f));
                continue;
            }
            // The step put the transform back; the body goes where the step would have put it.
            EXPECT_EQ(transform->get_position(), position) << step;
            EXPECT_TRUE(TweenBodySameTurn(transform->get_rotation(), rotation)) << step;
            const Script::Vector3 after = tween->positionAfterStep;
            Step(1);
            if (c.moved == Moved::kPosition)
            {
                EXPECT_TRUE(TweenBodySame(body->get_position(), after, 1e-4f)) << step;
                bodyMoved = bodyMoved || !TweenBodySame(after, position, 1e-3f);
            }
            else
            {
                EXPECT_TRUE(TweenBodySameTurn(body->get_rotation(), Script::Quaternion::Euler(after))) << step;
                bodyMoved = bodyMoved || !TweenBodySameTurn(Script::Quaternion::Euler(after), rotation);
            }
        }
        EXPECT_EQ(bodyMoved, c.moved != Moved::kScale);
        EXPECT_EQ(scaled, c.moved == Moved::kScale);
        HashTween::Stop(crate.Get());
        Script::Object::DestroyImmediate(crate);
    }
}

TEST_F(TweenKitBodyTest, ImmediateMovesAndTurnsGoThroughTheBody)
{
    RunFrame(0.02);
    Ref<Script::GameObject> crate = Crate();
    Ref<Script::Transform> transform = crate->get_transform();
    HashTween::ChasePosition(crate.Get(), Script::Vector3(11, 2, 3), 1.0f);
    EXPECT_EQ(transform->get_position(), Script::Vector3(1, 2, 3));
    Step(1);
    const Script::Vector3 at = body->get_position();
    EXPECT_GT(at.x, 1.001f);
    EXPECT_LT(at.x, 11.0f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);

    const Script::Quaternion before = body->get_rotation();
    HashTween::ChaseRotation(crate.Get(), Script::Vector3(0, 90, 0), 1.0f);
    EXPECT_TRUE(TweenBodySameTurn(transform->get_rotation(), before));
    Step(1);
    const float turned = body->get_rotation().get_eulerAngles().y;
    EXPECT_GT(turned, 0.01f);
    EXPECT_LT(turned, 90.0f);
}

class TweenKitColourTest : public PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        PhysicsBindingTest::SetUp();
    }
    void TearDown() override
    {
        PhysicsBindingTest::TearDown();
        // The shader goes while its device is still there.
        if (shader != nullptr)
            DeleteObjectImmediately(shader);
        SetGfxDevice(nullptr);
    }
    Ref<Script::Material> TintedMaterial()
    {
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse("Shader \"Test/TweenTint\" { Properties { _Color (\"Tint\", Color) = (1,1,1,1) "
                                    "_MainTex (\"Base\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        Ref<Script::Shader> script(reinterpret_cast<Script::Shader*>(ScriptingWrapperFor(shader)));
        return managed::New<Script::Material>(script.Get());
    }
    RecordingGfxDevice device;
    Shader* shader = nullptr;
};

TEST_F(TweenKitColourTest, AnObjectWithARendererAndALightChangesOnlyTheRenderersColour)
{
    RunFrame(0.02);
    const char* const components[] = {"Transform", "MeshRenderer", nullptr};
    Ref<Script::GameObject> lamp = Wrapper<Script::GameObject>(CreateGameObjectWithComponents("Lamp", components));
    Ref<Script::Component> rendererComponent = lamp->get_renderer();
    Ref<Script::Renderer> renderer(managed::Cast<Script::Renderer>(rendererComponent.Get()));
    ASSERT_NE(renderer, nullptr);
    Ref<Script::Material> material = TintedMaterial();
    material->set_color(Script::Color(0, 0, 0, 1));
    renderer->set_material(material.Get());
    Ref<Script::Light> light = lamp->AddComponent<Script::Light>();
    light->set_color(Script::Color(0, 0, 0, 1));

    HashTween::ChaseColor(lamp.Get(), Script::Color(1, 0, 0, 1), 1.0f);
    Ref<Script::Material> shown = renderer->get_material();
    EXPECT_GT(shown->get_color().r, 0.0f);
    EXPECT_LT(shown->get_color().r, 1.0f);
    EXPECT_EQ(light->get_color().r, 0.0f);
}
} // namespace
} // namespace physicsbindingtest
