// The sky behind a camera that clears with the skybox, drawn on a real OpenGL ES 2.0 back buffer on Mesa: a sky of
// six flat-coloured faces seen in each direction, a one-pass sky by direction, the camera's own sky over the
// scene's, nothing without one, and a frame without streaming chunks on the recording device.
#include <cmath>
#include <cstring>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Skybox.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace renderingtest;

namespace
{
// One flat colour a face: +z red, -z green, +x blue, -x yellow, +y cyan, -y magenta.
const char kSixFacedSky[] =
    "Shader \"Test/SixFacedSky\" { SubShader { Tags { \"Queue\"=\"Background\" }\n"
    "Pass { Cull Off ZWrite Off Color (1,0,0,1) } Pass { Cull Off ZWrite Off Color (0,1,0,1) }\n"
    "Pass { Cull Off ZWrite Off Color (0,0,1,1) } Pass { Cull Off ZWrite Off Color (1,1,0,1) }\n"
    "Pass { Cull Off ZWrite Off Color (0,1,1,1) } Pass { Cull Off ZWrite Off Color (1,0,1,1) } } }";

struct FaceColor
{
    int r, g, b;
};
const FaceColor kFaceColors[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};

class SkyboxMesaTest : public CameraRenderMesaTest
{
protected:
    void SetUp() override
    {
        CameraRenderMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_PreviousSettings = GetGlobalManager(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        SetGlobalManager(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        if (m_Settings != nullptr)
        {
            SetGlobalManager(kRenderSettings, m_PreviousSettings);
            DeleteObjectImmediately(m_Settings);
        }
        CameraRenderMesaTest::TearDown();
    }
    Camera* SkyCamera()
    {
        Camera* camera = SolidCamera(0, 0.5f, 0.5f, 0.5f, Rectf(0, 0, 1, 1));
        camera->SetClearFlags(kCameraClearSkybox);
        return camera;
    }
    Skybox* AddSkybox(Camera& camera, Orvel::Material* material)
    {
        auto* skybox = static_cast<Skybox*>(Add(*camera.GetGameObjectPtr(), Skybox::kClassID));
        skybox->SetMaterial(material);
        return skybox;
    }
    Orvel::Material* SkyMaterial()
    {
        Orvel::Material* material = MaterialWithShader(kSixFacedSky);
        m_Materials.push_back(material);
        return material;
    }
    void ExpectEverywhere(const FaceColor& color)
    {
        for (int x : {1, kRenderWidth / 2, kRenderWidth - 2})
            for (int y : {1, kRenderHeight / 2, kRenderHeight - 2})
                ExpectPixel(x, y, color.r, color.g, color.b);
    }

    RenderSettings* m_Settings = nullptr;
    Object* m_PreviousSettings = nullptr;
};
} // namespace

TEST(SkyboxSizes, TheCubeIsTenFarPlanesOutAndItsNearPlaneAHundredthOfTheCamera)
{
    EXPECT_FLOAT_EQ(SkyboxHalfSize(1000.0f), 10000.0f);
    EXPECT_NEAR(SkyboxNearPlane(0.3f), 0.003f, 1e-7f);
}

TEST_F(SkyboxMesaTest, EachFaceShowsItsColourInItsDirectionUnclippedToTheCorners)
{
    Camera* camera = SkyCamera();
    camera->SetFar(1000.0f);
    camera->SetNear(0.3f);
    // A square view narrow enough that one face fills it to the corners, far beyond the camera's far plane.
    camera->SetFieldOfView(60.0f);
    AddSkybox(*camera, SkyMaterial());
    const Vector3f yAxis(0, 1, 0), xAxis(1, 0, 0);
    const struct
    {
        Quaternionf rotation;
        int face;
    } views[] = {
        {Quaternionf(0, 0, 0, 1), 0},
        {AxisAngleToQuaternion(yAxis, 3.14159265f), 1},
        {AxisAngleToQuaternion(yAxis, 1.57079633f), 2},
        {AxisAngleToQuaternion(yAxis, -1.57079633f), 3},
        {AxisAngleToQuaternion(xAxis, -1.57079633f), 4},
        {AxisAngleToQuaternion(xAxis, 1.57079633f), 5},
    };
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.face);
        camera->GetGameObjectPtr()->GetTransform()->SetRotation(view.rotation);
        GetRenderManager().RenderCameras();
        const FaceColor& color = kFaceColors[view.face];
        ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, color.r, color.g, color.b);
        ExpectPixel(kRenderWidth / 2 - 20, kRenderHeight / 2 + 8, color.r, color.g, color.b);
    }
}

TEST_F(SkyboxMesaTest, TheCamerasOwnSkyWinsUntilDisabledOrEmptyThenTheScenesThenNone)
{
    Camera* camera = SkyCamera();
    Orvel::Material* own = SkyMaterial();
    Orvel::Material* scene = MaterialWithShader(kOpaqueShader);
    scene->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(1, 1, 1, 1));
    m_Materials.push_back(scene);
    m_Settings->SetSkyboxMaterial(scene);
    Skybox* skybox = AddSkybox(*camera, own);

    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 255, 0, 0);

    skybox->SetEnabled(false);
    GetRenderManager().RenderCameras();
    ExpectEverywhere({255, 255, 255});

    skybox->SetEnabled(true);
    skybox->SetMaterial(nullptr);
    GetRenderManager().RenderCameras();
    ExpectEverywhere({255, 255, 255});

    // Neither: the skybox clear shows the background colour.
    m_Settings->SetSkyboxMaterial(nullptr);
    GetRenderManager().RenderCameras();
    ExpectEverywhere({128, 128, 128});

    // Only a camera clearing with the skybox draws one.
    m_Settings->SetSkyboxMaterial(scene);
    camera->SetClearFlags(kCameraClearSolidColor);
    GetRenderManager().RenderCameras();
    ExpectEverywhere({128, 128, 128});
}

// One pass: the sky is a cube whose every texture coordinate is its direction, here turned into a colour (+z red,
// -z green, +x blue), as a cube map would be sampled by it.
const char kDirectionSky[] =
    "Shader \"Test/DirectionSky\" { SubShader { Pass {\n"
    "Cull Off ZWrite Off\n"
    "Program \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0\n"
    "Matrix 0 [glstate_matrix_mvp]\n"
    "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
    "uniform highp mat4 glstate_matrix_mvp;\nvarying highp vec3 direction;\n"
    "void main () { direction = _glesMultiTexCoord0.xyz; gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nvarying highp vec3 direction;\n"
    "void main () { highp vec3 d = normalize (direction);\n"
    "gl_FragData[0] = vec4 (max (d.z, 0.0), max (-d.z, 0.0), max (d.x, 0.0), 1.0); }\n#endif\n\" } }\n"
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

TEST_F(SkyboxMesaTest, AOnePassSkySeesItsDirectionInItsTextureCoordinates)
{
    Camera* camera = SkyCamera();
    Orvel::Material* sky = MaterialWithShader(kDirectionSky);
    m_Materials.push_back(sky);
    AddSkybox(*camera, sky);
    const Vector3f yAxis(0, 1, 0);
    const struct
    {
        float turn;
        FaceColor color;
    } views[] = {{0.0f, {255, 0, 0}}, {3.14159265f, {0, 255, 0}}, {1.57079633f, {0, 0, 255}}};
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.turn);
        camera->GetGameObjectPtr()->GetTransform()->SetRotation(AxisAngleToQuaternion(yAxis, view.turn));
        GetRenderManager().RenderCameras();
        ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, view.color.r, view.color.g, view.color.b);
    }
}

TEST_F(SkyboxMesaTest, WithoutAStreamingChunkTheSkyEndsForTheFrameAndTheMatricesAreRestored)
{
    Camera* camera = SkyCamera();
    Orvel::Material* sky = SkyMaterial();
    RecordingGfxDevice recording;
    SetGfxDevice(&recording);
    Matrix4x4f world;
    world.SetTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    recording.SetWorldMatrix(world.GetPtr());
    float projection[16];
    std::memcpy(projection, recording.GetProjectionMatrix(), sizeof(projection));

    recording.GetRecordingDynamicBuffer().refuseChunks = true;
    DrawSkybox(sky, *camera);
    EXPECT_EQ(recording.GetRecordingDynamicBuffer().drawnChunks, 0);
    EXPECT_EQ(std::memcmp(recording.GetWorldMatrix(), world.GetPtr(), sizeof(projection)), 0);
    EXPECT_EQ(std::memcmp(recording.GetProjectionMatrix(), projection, sizeof(projection)), 0);

    // With chunks again all six faces are drawn.
    recording.GetRecordingDynamicBuffer().refuseChunks = false;
    DrawSkybox(sky, *camera);
    EXPECT_EQ(recording.GetRecordingDynamicBuffer().drawnChunks, 6);
    SetGfxDevice(m_Device.get());
}
