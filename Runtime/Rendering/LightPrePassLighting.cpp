#include "Runtime/Rendering/LightPrePassLighting.h"
#include "Runtime/Rendering/LightPrePassShadows.h"

#include <cmath>
#include <utility>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightCulling.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/VisibleLights.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kCullFront = 1, kCullBack = 2;
constexpr int kZTestLessEqual = 4, kZTestGreater = 5, kZTestAlways = 8;
constexpr uint8_t kStencilEqual = 3, kStencilNotEqual = 6, kStencilAlways = 8;
constexpr uint8_t kStencilZero = 1, kStencilInvert = 5;

// Made once and kept; without the shader no light draws, said once.
Orvel::Material* LightingMaterial()
{
    return PrePassMaterial("Hidden/Internal-PrePassLighting", "Internal-PrePassLighting.shader", true);
}

Mesh* LightMesh(const char* name)
{
    if (!GetBuiltinResources().IsReady())
        return nullptr;
    return static_cast<Mesh*>(GetBuiltinResources().GetResource(Mesh::kClassID, name));
}

int PropertyID(const char* name) { return Vitrail::FastPropertyName(name).index; }

void SetGlobalVector(Vitrail::PropertySheet* global, const char* name, float x, float y, float z, float w)
{
    if (global != nullptr)
        global->SetVectorComponents(PropertyID(name), x, y, z, w);
}

struct LightingState
{
    GfxDevice& device;
    Camera& camera;
    Orvel::Material* material;
    bool hdr;
    bool dual;
    void* depthSurface;
    RenderTexture* lightBuffer = nullptr;
};

void BindLightBuffer(LightingState& state, bool withDepth)
{
    RenderSurfaceHandle color = state.lightBuffer->GetColorSurface();
    RenderTexture* textures[1] = {state.lightBuffer};
    RenderTexture::SetActiveSurfaces(1, &color, withDepth ? state.depthSurface : nullptr, textures, 0, -1, 0);
}

void MakeLightBuffer(LightingState& state, int size)
{
    const int format = state.hdr ? state.device.GetDefaultHDRTargetFormat() : 0;
    state.lightBuffer = GetTempRenderTexturePool().GetTempBuffer(size, size, 0, format, 0,
                                                                 TempRenderTexturePool::kReadWriteDefault, 1);
    if (state.lightBuffer == nullptr)
        return;
    state.lightBuffer->SetFilterMode(0);
    RenderTexture::EnsureCreated(state.lightBuffer);
    // The substitute buffer is smaller than the depth: it is drawn into alone.
    BindLightBuffer(state, size < 0);
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 0};
    state.device.Clear(kClearColor, state.hdr ? black : white, 1.0f, 0);
}

// Pass 1 adds light into a high dynamic range buffer, where the shader has it.
int LightingPass(const LightingState& state)
{
    Vitrail::RuntimeShader* runtime = state.material->GetShader()->GetRuntimeShader();
    return state.hdr && runtime != nullptr && runtime->GetSubShader(0).GetPassCount() >= 2 ? 1 : 0;
}

// The mesh enclosing a point or spot light's volume and its world matrix; none for quads and for a missing mesh.
Mesh* LightVolumeMesh(const VisibleLight& visible, bool asQuad, Matrix4x4f& matrix, int& kind)
{
    const Light& light = *visible.light;
    matrix.SetIdentity();
    kind = 1;
    if (asQuad)
        return nullptr;
    if (light.GetType() == kLightPoint)
    {
        const float range = light.GetRange();
        const Vector3f& p = light.GetWorldPosition();
        matrix.Get(0, 0) = matrix.Get(1, 1) = matrix.Get(2, 2) = range;
        matrix.Get(0, 3) = p.x;
        matrix.Get(1, 3) = p.y;
        matrix.Get(2, 3) = p.z;
        return LightMesh(visible.screenRect.height > 0.25f ? "icosphere.fbx" : "icosahedron.fbx");
    }
    if (light.GetType() != kLightSpot)
        return nullptr;
    Mesh* mesh = LightMesh("pyramid.fbx");
    Matrix4x4f toWorld;
    if (mesh == nullptr || !InvertMatrixAffine(light.GetWorldToLight(), toWorld))
        return nullptr;
    const float range = light.GetRange();
    const float r = range / light.GetSpotCotangent();
    Matrix4x4f scale;
    scale.SetScale(Vector3f(r, r, range));
    matrix = toWorld * scale;
    kind = 2;
    return mesh;
}

void DrawVolumeMesh(GfxDevice& device, const VertexChannelBinding& binding, Mesh& mesh, const Matrix4x4f& matrix,
                    int kind)
{
    device.SetObjectMatrixAndKind(matrix.GetPtr(), kind);
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
        DrawMeshRaw(binding, mesh, int32_t(s));
}

// The light's volume as a quad over the screen, a sphere or a pyramid; a missing mesh draws the quad.
void DrawLightShape(LightingState& state, const VisibleLight& visible, bool asQuad)
{
    GfxDevice& device = state.device;
    Matrix4x4f matrix;
    int kind = 1;
    if (Mesh* mesh = LightVolumeMesh(visible, asQuad, matrix, kind))
    {
        const VertexChannelBinding* binding =
            state.material->ApplyPassOfShader(LightingPass(state), state.material->GetShader(), 0);
        if (binding != nullptr)
            DrawVolumeMesh(device, *binding, *mesh, matrix, kind);
        return;
    }
    // The quad covers the screen in front of everything: neither its facing nor its depth decides.
    state.material->SetFloat(PropertyID("_CullMode"), 0.0f);
    state.material->SetFloat(PropertyID("_ZTest"), float(kZTestAlways));
    if (state.material->ApplyPassOfShader(LightingPass(state), state.material->GetShader(), 0) == nullptr)
        return;
    // A point or spot light without its mesh is kept to its screen rectangle (the light buffer has the camera's
    // size, so the rectangle goes without the camera's origin).
    const bool scissored = visible.light->GetType() != kLightDirectional;
    const bool scissorWasOn = device.IsScissorEnabled();
    int scissor[4] = {0, 0, 0, 0};
    device.GetScissorRect(scissor);
    if (scissored)
        SetLightScissorRect(visible.screenRect, state.camera.GetCameraRect(false), true, device);
    {
        SavedViewAndProjection saved(device);
        DrawPrePassScreenQuad(device, 0.0f);
    }
    if (scissored)
        SetLightScissorEnabled(scissorWasOn, scissor, device);
}

// Marks, in stencil bit 4, the pixels whose surface lies inside the light's volume: the volume's faces behind the
// surface fail the depth test and turn the bit over, so it stays set where exactly one face (the back one) lies
// behind. Pixels of layers the light leaves out are not marked. False when the volume has no mesh.
bool MarkLightVolume(LightingState& state, const VisibleLight& visible, uint32_t layerBits)
{
    Matrix4x4f matrix;
    int kind = 1;
    Mesh* mesh = LightVolumeMesh(visible, false, matrix, kind);
    Orvel::Material* marker = Orvel::Material::GetSharedHiddenMaterial();
    if (mesh == nullptr || marker == nullptr)
        return false;
    const VertexChannelBinding* binding = marker->ApplyPassOfShader(0, marker->GetShader(), 0);
    if (binding == nullptr)
        return false;
    GfxDevice& device = state.device;
    GfxBlendState blend;
    blend.renderTargetWriteMask = 0;
    device.SetBlendState(device.GetBlendState(blend), 0.0f);
    GfxRasterState raster;
    raster.cullMode = 0;
    device.SetRasterState(device.GetRasterState(raster));
    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = kZTestLessEqual;
    device.SetDepthState(device.GetDepthState(depth));
    GfxStencilState marking;
    marking.enabled = 1;
    marking.readMask = 255;
    marking.writeMask = kPrePassStencilVolume;
    marking.funcFront = marking.funcBack = layerBits != 0 ? kStencilNotEqual : kStencilAlways;
    marking.zFailFront = marking.zFailBack = kStencilInvert;
    device.SetStencilState(device.GetStencilState(marking), int(layerBits | 192));
    DrawVolumeMesh(device, *binding, *mesh, matrix, kind);
    // Colour writes come back with the light's own pass.
    return true;
}

// Returns the main light's collected shadows.
RenderTexture* RenderLight(LightingState& state, const PrePassLightingInput& input, const VisibleLight& visible,
                           bool isMain)
{
    GfxDevice& device = state.device;
    const Light& light = *visible.light;
    const int mode = LightPassMode(light);
    if (state.lightBuffer == nullptr)
        MakeLightBuffer(state, -1);
    if (state.lightBuffer == nullptr)
        return nullptr;
    light.ApplyKeyword();
    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    const float* color = light.GetFinalColor();
    SetGlobalVector(global, "_LightColor", color[0] * 2, color[1] * 2, color[2] * 2, color[3] * 2);
    if (light.GetMatrixKind() != kLightMatrixDirectional)
    {
        Matrix4x4f lightMatrix;
        light.ComputeLightMatrix(light.GetWorldToLight(), lightMatrix);
        SetLightMatrixConstant(lightMatrix);
    }
    if (light.GetType() == kLightSpot && light.GetLightTextureID() != 0)
        if (Texture* cookie = PPtr<Texture>(light.GetLightTextureID()).Get())
            state.material->SetTexture(PropertyID("_LightTexture0"), cookie);
    const bool asQuad = light.GetType() == kLightDirectional || (visible.crossesNear && visible.crossesFar);
    SetGlobalVector(global, "_LightAsQuad", asQuad ? 1.0f : 0.0f, 0, 0, 0);
    const Vector3f& position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetGlobalVector(global, "_LightPos", position.x, position.y, position.z, 1.0f / (range * range));
    const Vector3f forward = light.GetWorldForward();
    SetGlobalVector(global, "_LightDir", forward.x, forward.y, forward.z, 0);
    if (Texture2D* attenuation = GetAttenuationLookupTexture())
        state.material->SetTexture(PropertyID("_LightTextureB0"), attenuation);
    // The main light's shadows are collected on screen, then read by its passes; spot and point lights read their
    // own maps.
    RenderTexture* collected = nullptr;
    RenderTexture* map = nullptr;
    if (light.GetType() == kLightDirectional)
        collected = CollectPrePassMainShadows(input.queues, visible, input.receiverBounds);
    else
        map = RenderPrePassLightShadowMap(input.queues, visible, input.receiverBounds);
    // A shadow map may have been drawn (even when nothing came of it): the light buffer comes back with the depth
    // the stencil marks are in.
    BindLightBuffer(state, true);

    const uint32_t layerBits = LayerStencilBitsExcludedBy(input.table, visible.cullingMask);
    const LightStencilPasses passes = PlanLightStencilPasses(mode, state.dual, layerBits);
    const bool inside = !asQuad && visible.crossesNear && !visible.crossesFar;
    const bool marked = mode == 0 && !asQuad && !visible.crossesNear && !visible.crossesFar &&
                        MarkLightVolume(state, visible, layerBits);
    state.material->SetFloat(PropertyID("_CullMode"), float(inside ? kCullFront : kCullBack));
    state.material->SetFloat(PropertyID("_ZTest"), float(asQuad ? kZTestAlways : inside ? kZTestGreater : kZTestLessEqual));
    const float* fade = input.fade;
    for (int p = 0; p < passes.count; ++p)
    {
        const bool first = mode == 0 || p == 0;
        const float lightmapFade[4] = {fade[0], fade[1], first ? 0 : fade[2], first ? 0 : fade[3]};
        SetShadowBuiltinVector("orvel_LightmapFade", lightmapFade);
        const float shadowData[4] = {1.0f - light.GetShadows().m_Strength, fade[1], first ? fade[2] : 0,
                                     first ? fade[3] : 0};
        SetShadowBuiltinVector("_LightShadowData", shadowData);
        GfxStencilState test;
        test.enabled = 1;
        test.readMask = uint8_t(passes.readMask[p] | (marked ? kPrePassStencilVolume : 0));
        test.writeMask = marked ? kPrePassStencilVolume : 255;
        test.funcFront = test.funcBack = kStencilEqual;
        if (marked)
        {
            // The mark is wiped wherever the light draws, for the next light's marking.
            test.passFront = test.passBack = test.failFront = test.failBack = kStencilZero;
            test.zFailFront = test.zFailBack = kStencilZero;
        }
        device.SetStencilState(device.GetStencilState(test),
                               passes.reference[p] | (marked ? kPrePassStencilVolume : 0));
        DrawLightShape(state, visible, asQuad);
    }
    // Only the main light's collected shadows outlive its passes: the entries drawn forward read them.
    if (!isMain && collected != nullptr)
        std::swap(map, collected);
    if (map != nullptr)
    {
        if (global != nullptr)
            global->SetTexture(PropertyID("_ShadowMapTexture"), nullptr);
        GetTempRenderTexturePool().ReleaseTempBuffer(map);
    }
    SetNoShadowsKeywords();
    return collected;
}

// Where the pixels' depth turns back into world positions: the inverse of the camera's projection times its view.
void SetClipToWorld(Vitrail::PropertySheet* global, Camera& camera, const Matrix4x4f& view)
{
    Matrix4x4f clipToWorld;
    if (global == nullptr || !InvertMatrixGeneral(camera.GetProjectionMatrix() * view, clipToWorld))
        return;
    global->SetFloatArray(PropertyID("_CameraClipToWorld"), 16, clipToWorld.GetPtr());
}
} // namespace

RenderTexture* RenderPrePassLighting(const PrePassLightingInput& input, RenderTexture*& lightBuffer)
{
    lightBuffer = nullptr;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = input.queues.GetCamera();
    const LightmapSettings* lightmaps = GetLightmapSettings();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kLightmapsModeDual;
    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    if (input.depthTexture != nullptr)
        Vitrail::SetGlobalTexture(*input.depthTexture, PropertyID("_CameraDepthTexture"));
    Vitrail::SetGlobalTexture(*input.normalsBuffer, PropertyID("_CameraNormalsTexture"));
    SetClipToWorld(global, camera, input.queues.GetViewMatrix());

    const bool wireframe = device.IsWireframeMode();
    device.SetWireframeMode(false);
    device.SetNormalizeAndWinding(0, false);
    Orvel::Material* material = LightingMaterial();
    LightingState state{device, camera, material, PrePassHDRLightBuffer(camera), dual, input.depthSurface};
    RenderTexture* collected = nullptr;
    if (material != nullptr && input.depthTexture != nullptr)
    {
        SavedDeviceMatrices saved(device);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetWorldMatrix(identity.GetPtr());
        const VisibleLight* main = nullptr;
        for (size_t i = 0; i < input.lights.lights.Size(); ++i)
        {
            const VisibleLight& visible = input.lights.lights[i];
            if (i == 0 && input.lights.hasMainDirectional)
            {
                main = &visible;
                continue;
            }
            if (visible.onScreen || visible.type == kLightDirectional)
                RenderLight(state, input, visible, false);
        }
        if (main != nullptr)
            collected = RenderLight(state, input, *main, true);
        if (collected != nullptr)
            input.queues.KeepTemporaryTexture(collected);
    }
    const float* fade = input.fade;
    const float lightmapFade[4] = {fade[0], fade[1], dual ? fade[2] : 1.0f, dual ? fade[3] : 1.0f};
    SetShadowBuiltinVector("orvel_LightmapFade", lightmapFade);
    device.SetStencilState(device.GetStencilState(GfxStencilState()), 0);
    if (state.lightBuffer == nullptr)
        MakeLightBuffer(state, 16);
    device.SetWireframeMode(wireframe);
    lightBuffer = state.lightBuffer;
    return collected;
}
