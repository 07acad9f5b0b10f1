// The forward loop with lights: a culled point light becomes one additive pass limited to its rectangle, the base
// pass gets the main light, and lights destroyed while a camera renders wait for its pass to end.
#include <algorithm>

#include "Runtime/Rendering/CameraPassScope.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"

using namespace renderingtest;

namespace
{
class ForwardLightLoopTest : public LightTest
{
protected:
    void SetUp() override
    {
        LightTest::SetUp();
        m_Previous = GetGlobalManager(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        SetGlobalManager(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        SetGlobalManager(kRenderSettings, m_Previous);
        DeleteObjectImmediately(m_Settings);
        LightTest::TearDown();
    }

private:
    Object* m_Previous = nullptr;
    RenderSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(ForwardLightLoopTest, APixelPointLightDrawsOneScissoredAdditivePass)
{
    Camera* camera = NewCamera(0);
    Orvel::Material* material = MaterialWithShader(
        "Shader \"Test/Lit\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } } "
        "Pass { Tags { \"LightMode\"=\"ForwardAdd\" } } } }");
    TestRenderer* renderer = NewRenderer();
    renderer->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 10));
    renderer->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    Renderer::UpdatePendingRenderers();
    Light* sun = NewLight(kLightDirectional, Vector3f(0, 0, 0), Vector3f(90, 0, 0));
    Light* lamp = NewLight(kLightPoint, Vector3f(0, 1, 10));
    lamp->SetRange(4.0f);
    lamp->SetRenderMode(kLightRenderPixel);

    CullingOutput output;
    Camera::Cull(camera, output);
    ASSERT_EQ(output.visibleLights.lights.Size(), 2u);
    EXPECT_EQ(output.visibleLights.lights[0].light, sun);
    device.calls.clear();
    renderer->draws = 0;
    DrawCameraQueues(camera->GetRenderQueues(), kRenderPathForward, output, true);
    EXPECT_EQ(renderer->draws, 2);
    EXPECT_EQ(device.CountOf("SetFixedAmbient"), 1); // once per queue, not per entry
    EXPECT_GE(device.CountOf("SetScissorRect"), 1);
    EXPECT_GE(device.CountOf("DisableScissor"), 1);
    // The additive pass ran last: the point light's position with w 1.
    const float* position = LightConstantVector(kLightConstWorldSpaceLightPos0);
    EXPECT_EQ(position[1], 1.0f);
    EXPECT_EQ(position[3], 1.0f);

    Shader* shader = material->GetShader();
    DeleteObjectImmediately(material);
    DeleteObjectImmediately(shader);
}

TEST_F(ForwardLightLoopTest, ALightDestroyedDuringThePassGoesWhenItEnds)
{
    Camera* camera = NewCamera(0);
    Light* lamp = NewLight(kLightPoint, Vector3f(0, 0, 5));
    const int32_t lightID = lamp->GetInstanceID();
    CullingOutput output;
    {
        CameraPassScope scope(camera->GetInstanceID());
        Camera::Cull(camera, output);
        ASSERT_EQ(output.visibleLights.lights.Size(), 1u);
        Orvel::DestroyObjectFully(lamp->GetGameObjectPtr(), false);
        // The culling output still points at it.
        EXPECT_NE(Object::FindLoadedObjectUnlocked(lightID), nullptr);
        EXPECT_EQ(output.visibleLights.lights[0].light->GetRange(), 10.0f);
    }
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(lightID), nullptr);
}
