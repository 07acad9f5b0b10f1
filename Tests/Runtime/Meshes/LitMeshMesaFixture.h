#pragma once
// The lit forward-loop fixture on both OpenGL ES devices on Mesa: a camera at the origin clearing to black, the
// ambient 0.2 of the render settings, a quality level of four pixel lights and the "Diffuse" material on a white
// texture; squares of that material facing the camera, directional and point lights, and grey levels read back.
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

namespace meshrenderingtest
{
// The plane lies at z = 10 facing the camera; the camera sees 10 tan 30 either side of the centre at that depth.
constexpr float kLitPlaneDepth = 10.0f;
const float kLitHalfView = kLitPlaneDepth * std::tan(3.14159265f / 6.0f);

class LitMeshMesaTest : public MeshMesaDeviceTest
{
protected:
    void SetUp() override
    {
        MeshMesaDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        // The white texture and the point lights' attenuation texture.
        InitializeBuiltinTextureSlots();
        m_Camera = NewCamera(0);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));

        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        m_Settings->SetAmbientLight(StoredColorRGBAf{0.2f, 0.2f, 0.2f, 1});
        SetGlobalManager(kRenderSettings, m_Settings);
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetGlobalManager(kQualitySettings, m_Quality);
        SetPixelLightLimit(4);

        m_Material = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_DIFFUSE_SHADER).c_str());
        // A white texture of its own in _MainTex.
        m_Material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, WhiteTexture());
    }
    void TearDown() override
    {
        if (m_Settings != nullptr)
        {
            SetGlobalManager(kRenderSettings, nullptr);
            DeleteObjectImmediately(m_Settings);
        }
        if (m_Quality != nullptr)
        {
            SetGlobalManager(kQualitySettings, nullptr);
            DeleteObjectImmediately(m_Quality);
        }
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
        }
        if (m_Device != nullptr)
            CleanupBuiltinTextures();
        TearDownDevice();
    }

    void SetPixelLightLimit(int limit)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
            level.pixelLightCount = limit;
    }
    // A square of the half size in the xy plane, its normal towards the camera, at the plane's depth.
    MeshRenderer* PlacePlane(float half) { return PlaceSquare("Plane", half, Vector3f(0, 0, kLitPlaneDepth)); }
    // The same square anywhere.
    MeshRenderer* PlaceSquare(const char* name, float half, const Vector3f& position)
    {
        Mesh* mesh = NewMesh();
        const Vector3f vertices[4] = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
        mesh->SetVertices(vertices, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetUV(0, uv, 4);
        mesh->SetTriangles(indices, 6, 0);
        return PlaceMesh(name, mesh, position, m_Material);
    }
    Light* AddLight(const char* name, LightType type, float intensity)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(type);
        light->SetIntensity(intensity);
        light->TransformChanged();
        return light;
    }
    // A directional light turned about y by the angle from shining straight at the plane.
    Light* Sun(const char* name, float yawDegrees, float intensity)
    {
        Light* light = AddLight(name, kLightDirectional, intensity);
        light->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(0, yawDegrees, 0));
        light->TransformChanged();
        return light;
    }
    Light* Lamp(const Vector3f& position, float range, float intensity, LightRenderMode mode)
    {
        Light* light = AddLight("Lamp", kLightPoint, intensity);
        light->GetGameObjectPtr()->GetTransform()->SetPosition(position);
        light->SetRange(range);
        light->SetRenderMode(mode);
        light->TransformChanged();
        return light;
    }
    // The grey level at a pixel, all three channels alike.
    float GreyAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_EQ(rgba[0], rgba[1]);
        EXPECT_EQ(rgba[0], rgba[2]);
        return float(rgba[0]);
    }
    // The point on the plane seen through the centre of pixel (x, centre row).
    static Vector3f PlanePointAt(int x)
    {
        const float half = kMeshMesaSize / 2.0f;
        return Vector3f(((x + 0.5f) - half) / half * kLitHalfView, 0.5f / half * kLitHalfView, kLitPlaneDepth);
    }

    Camera* m_Camera = nullptr;
    RenderSettings* m_Settings = nullptr;
    QualitySettings* m_Quality = nullptr;
    Orvel::Material* m_Material = nullptr;
};

const float kLitCos45 = std::sqrt(0.5f);
} // namespace meshrenderingtest
