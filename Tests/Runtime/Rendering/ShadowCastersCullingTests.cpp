// Which renderers cast into a light: lightmapped renderers skipped on request, layer cull distances, material slots
// without a caster pass, the caster bounds of a directional light that the camera sees, and baked rooms.
#include <cmath>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Rendering/ShadowCasters.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Platform/Occlusion/OcclusionTestRooms.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/OcclusionSettingsBody.h"

using namespace renderingtest;

namespace
{
const char kCasterShader[] =
    "Shader \"Test/Caster\" { SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }";
const char kNoCasterShader[] = "Shader \"Test/NoCaster\" { SubShader { Pass { Tags { \"LightMode\"=\"Always\" } } } }";

class ShadowCastersTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadowProjection = 0;
            level.shadowDistance = 80;
        }
        SetGlobalManager(kQualitySettings, m_Quality);
        m_Camera = NewCamera(0);
        m_Camera->SetFar(100);
        m_Caster = MaterialWithShader(kCasterShader);
    }
    void TearDown() override
    {
        SetGlobalManager(kQualitySettings, nullptr);
        DeleteObjectImmediately(m_Quality);
        CullingTest::TearDown();
    }
    // A renderer with caster materials in its slots (or the material given for a slot).
    TestRenderer* Caster(const Vector3f& position, int slots = 1)
    {
        TestRenderer* renderer = Place("caster", position);
        renderer->SetMaterialCount(slots);
        for (int i = 0; i < slots; ++i)
            renderer->SetMaterial(PPtr<Orvel::Material>(m_Caster), i);
        renderer->SetCastShadows(true);
        return renderer;
    }
    Light* NewLight(int type, const Vector3f& position, const Quaternionf& rotation)
    {
        Orvel::GameObject* gameObject = NewObject("light");
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(type);
        light->SetRange(200);
        light->TransformChanged();
        return light;
    }
    // Culls the camera and collects the light's casters from its shadow data.
    void Collect(const Light& light, bool skipLightmapped)
    {
        casters = ShadowCasterLists();
        bounds = MinMaxBox();
        CullingOutput cameraOutput;
        Camera::Cull(m_Camera, cameraOutput);
        ASSERT_NE(GetShadowCullData(cameraOutput), nullptr);
        ShadowCascadeData cascade;
        static_cast<ShadowCullData&>(cascade) = *GetShadowCullData(cameraOutput);
        CullingOutput culled;
        CullShadowCasters(light, cascade, skipLightmapped, culled);
        CollectShadowCasters(light, cascade, culled, bounds, casters);
    }

    QualitySettings* m_Quality = nullptr;
    Camera* m_Camera = nullptr;
    Orvel::Material* m_Caster = nullptr;
    ShadowCasterLists casters;
    MinMaxBox bounds;
};

const Quaternionf kShiningDown = AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.5707963f);
} // namespace

TEST_F(ShadowCastersTest, SlotsWithoutACasterPassAddNoPartAndRenderersWithoutPartsNoObject)
{
    TestRenderer* renderer = Caster(Vector3f(0, 0, 10), 3);
    renderer->SetMaterial(PPtr<Orvel::Material>(MaterialWithShader(kNoCasterShader)), 1);
    TestRenderer* none = Caster(Vector3f(2, 0, 10));
    none->SetMaterial(PPtr<Orvel::Material>(MaterialWithShader(kNoCasterShader)), 0);
    Collect(*NewLight(kLightPoint, Vector3f(0, 5, 10), Quaternionf(0, 0, 0, 1)), false);
    ASSERT_EQ(casters.objects.Size(), 1u);
    EXPECT_EQ(casters.objects[0].renderer, renderer);
    ASSERT_EQ(casters.parts.Size(), 2u);
    EXPECT_EQ(casters.parts[0].subset, 0);
    EXPECT_EQ(casters.parts[1].subset, 2);
    EXPECT_EQ(casters.objects[0].endPart - casters.objects[0].firstPart, 2u);
}

TEST_F(ShadowCastersTest, SkippingLightmappedCastersKeepsOnlyTheUnlightmappedOnes)
{
    TestRenderer* lightmapped = Caster(Vector3f(0, 0, 10));
    lightmapped->SetLightmapIndex(3);
    TestRenderer* unlit = Caster(Vector3f(3, 0, 10));
    unlit->SetLightmapIndex(255);
    Light* light = NewLight(kLightPoint, Vector3f(0, 5, 10), Quaternionf(0, 0, 0, 1));
    Collect(*light, true);
    ASSERT_EQ(casters.objects.Size(), 1u);
    EXPECT_EQ(casters.objects[0].renderer, unlit);
    Collect(*light, false);
    EXPECT_EQ(casters.objects.Size(), 2u);
}

TEST_F(ShadowCastersTest, ASphericalLayerDistanceDropsCastersBeyondIt)
{
    float distances[32] = {};
    distances[0] = 50;
    m_Camera->SetLayerCullDistances(distances);
    m_Camera->SetLayerCullSpherical(true);
    Caster(Vector3f(0, 0, 60));
    TestRenderer* near = Caster(Vector3f(0, 0, 40));
    Collect(*NewLight(kLightPoint, Vector3f(0, 5, 50), Quaternionf(0, 0, 0, 1)), false);
    ASSERT_EQ(casters.objects.Size(), 1u);
    EXPECT_EQ(casters.objects[0].renderer, near);
}

TEST_F(ShadowCastersTest, DirectionalCastersOutsideTheViewCastButLeaveTheCasterBoundsEmpty)
{
    // Straight above the view, out of the camera's sight, shading what it sees below.
    Caster(Vector3f(0, 40, 20));
    const Light* sun = NewLight(kLightDirectional, Vector3f(0, 0, 0), kShiningDown);
    Collect(*sun, false);
    ASSERT_EQ(casters.objects.Size(), 1u);
    EXPECT_TRUE(bounds.IsEmpty());
    // Below the view nothing it casts can reach what the camera sees.
    Caster(Vector3f(0, -40, 20));
    Collect(*sun, false);
    EXPECT_EQ(casters.objects.Size(), 1u);
    // One in view grows the bounds.
    Caster(Vector3f(0, 0, 20));
    Collect(*sun, false);
    EXPECT_EQ(casters.objects.Size(), 2u);
    EXPECT_FALSE(bounds.IsEmpty());
}

TEST_F(ShadowCastersTest, ADirectionalCasterWhoseShadowStaysInARoomBehindAClosedDoorIsCulled)
{
    auto* door = static_cast<OcclusionPortal*>(Add(*NewObject("Door"), OcclusionPortal::kClassID));
    door->SetOpen(false);
    auto* settings = static_cast<SceneSettings*>(
        Object::CreateObjectByClassID(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    ReadObjectFromMemory(*settings, SceneSettingsBody(occlusiontest::BakeRooms(), {0, 0, 0}, {door->GetInstanceID()}), 0);
    SetGlobalManager(kSceneSettings, settings);
    settings->FinishLoad(0);
    GetScene().RebuildOcclusionIfNeeded();
    TestRenderer* hall = Caster(Vector3f(2, 5, 10));
    Caster(Vector3f(-15, 5, 30));
    const Light* sun = NewLight(kLightDirectional, Vector3f(0, 0, 0), kShiningDown);
    Collect(*sun, false);
    ASSERT_EQ(casters.objects.Size(), 1u) << "the side room's caster only shades the side room";
    EXPECT_EQ(casters.objects[0].renderer, hall);
    door->SetOpen(true);
    Collect(*sun, false);
    EXPECT_EQ(casters.objects.Size(), 2u);
    SetGlobalManager(kSceneSettings, nullptr);
    DeleteObjectImmediately(settings);
}
