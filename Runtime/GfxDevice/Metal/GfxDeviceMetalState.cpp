// The Metal device's render state, matrices and fixed-function inputs.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalMatrices.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Platform/Metal/MetalObjects.h"

namespace metalstate
{
// The built-in vectors the fog values go to, after the alpha-test reference.
enum
{
    kMetalFogColorVector = 116,
    kMetalFogParamsVector = 117,
};

void SetNamedVector(BuiltinShaderValues& values, const char* name, const float value[4])
{
    int index = -1;
    if (BuiltinShaderParams::FindVector(name, index) && index >= 0 && index < kBuiltinVectorCount)
        std::memcpy(values.vectors[index], value, 4 * sizeof(float));
}
void CopyRect(const MetalRect& rect, int out[4])
{
    out[0] = rect.x;
    out[1] = rect.y;
    out[2] = rect.width;
    out[3] = rect.height;
}
} // namespace metalstate

void GfxDeviceMetal::ResetCachedState()
{
    m_Immediate.Begin(m_Immediate.GetKind());
    m_State.Reset();
    m_Bindings.Reset();
    m_PassHasPrograms = false;
    std::fill(std::begin(m_StageProgramBound), std::end(m_StageProgramBound), false);
    m_ImmediateUnitCount = 0;
    m_TextureUnits.Reset();
    std::fill(std::begin(m_UnitCombiners), std::end(m_UnitCombiners), MetalUnitCombiner());
    for (TextureID (&stage)[kBoundTextureUnits] : m_BoundTextureIds)
        std::fill(std::begin(stage), std::end(stage), kNoTexture);
    std::fill(std::begin(m_SentTextures), std::end(m_SentTextures), nullptr);
    std::fill(std::begin(m_SentSamplers), std::end(m_SentSamplers), nullptr);
}

void GfxDeviceMetal::SetFlipProjection(bool invert)
{
    if (invert == m_InvertProjection)
        return;
    GfxDevice::SetFlipProjection(invert);
    std::memcpy(m_ApiProjection, m_Projection, sizeof(m_ApiProjection));
    ConvertProjectionForApi(m_ApiProjection, 0, m_InvertProjection);
    m_MatrixDirty |= 4u;
    m_State.SetInvertProjection(invert);
}

const DeviceBlendState* GfxDeviceMetal::GetBlendState(const GfxBlendState& state) { return m_BlendStates.FindOrAdd(state); }
const DeviceDepthState* GfxDeviceMetal::GetDepthState(const GfxDepthState& state) { return m_DepthStates.FindOrAdd(state); }
const DeviceStencilState* GfxDeviceMetal::GetStencilState(const GfxStencilState& state)
{
    return m_StencilStates.FindOrAdd(state);
}
const DeviceRasterState* GfxDeviceMetal::GetRasterState(const GfxRasterState& state)
{
    return m_RasterStates.FindOrAdd(state);
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_State.SetBlendState(state);
    m_AlphaRef = alphaRef;
    // The generated programs' alpha test reads its reference from the built-in values.
    const float reference[4] = {alphaRef, alphaRef, alphaRef, alphaRef};
    metalstate::SetNamedVector(GetBuiltinValues(), "_glesAlphaTestReference", reference);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state) { m_State.SetRasterState(state); }
void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state) { m_State.SetDepthState(state); }
void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    m_State.SetStencilState(state, stencilRef);
}
void GfxDeviceMetal::SetUserFrontFaceFlip(bool flip) { m_State.SetUserFrontFaceFlip(flip); }
void GfxDeviceMetal::SetWireframeMode(bool wireframe) { m_State.SetWireframe(wireframe); }
bool GfxDeviceMetal::IsWireframeMode() { return m_State.IsWireframe(); }
void GfxDeviceMetal::SetNormalizeAndWinding(int mode, bool flip) { m_State.SetNormalizeAndWinding(mode, flip); }

void GfxDeviceMetal::SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16])
{
    m_TextureUnits.SetTexCoordTransform(unit, dimension, texGenMode, identity, m);
}

bool GfxDeviceMetal::TexGenNeedsPosition(int unit)
{
    return unit >= 0 && unit < MetalTextureUnits::kUnits && (m_TextureUnits.GetPositionMask() >> unit & 1u) != 0;
}

bool GfxDeviceMetal::TexGenNeedsNormal(int unit)
{
    return unit >= 0 && unit < MetalTextureUnits::kUnits && (m_TextureUnits.GetNormalMask() >> unit & 1u) != 0;
}

void GfxDeviceMetal::SetWorldMatrix(const float m[16])
{
    std::memcpy(m_World, m, sizeof(m_World));
    m_MatrixDirty |= 1u;
}

void GfxDeviceMetal::SetViewMatrix(const float m[16])
{
    std::memcpy(m_View, m, sizeof(m_View));
    for (int i = 0; i < 16; ++i)
        m_World[i] = i % 5 == 0 ? 1.0f : 0.0f;
    m_MatrixDirty |= 3u;
    std::memcpy(GetBuiltinValues().matrices[kShaderMatView], m, sizeof(m_View));
    metalstate::MultiplyInto(m_ApiProjection, m_View, m_ViewProjection);
}

void GfxDeviceMetal::SetProjectionMatrix(const float m[16])
{
    std::memcpy(m_Projection, m, sizeof(m_Projection));
    std::memcpy(GetBuiltinValues().matrices[kShaderMatProj], m, sizeof(m_Projection));
    std::memcpy(m_ApiProjection, m, sizeof(m_ApiProjection));
    ConvertProjectionForApi(m_ApiProjection, 0, m_InvertProjection);
    m_MatrixDirty |= 4u;
}

void GfxDeviceMetal::ComputeWorldViewMatrix(float out[16])
{
    if ((m_MatrixDirty & 3u) != 0)
    {
        metalstate::MultiplyInto(m_View, m_World, m_WorldView);
        m_MatrixDirty &= ~3u;
    }
    std::memcpy(out, m_WorldView, sizeof(m_WorldView));
}

void GfxDeviceMetal::SetFixedLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_LightingOn = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                      const float emissive[4], float shininess)
{
    std::memcpy(m_MaterialAmbient, ambient, sizeof(m_MaterialAmbient));
    std::memcpy(m_MaterialDiffuse, diffuse, sizeof(m_MaterialDiffuse));
    std::memcpy(m_MaterialSpecular, specular, sizeof(m_MaterialSpecular));
    std::memcpy(m_MaterialEmissive, emissive, sizeof(m_MaterialEmissive));
    m_MaterialAmbient[3] = m_MaterialSpecular[3] = m_MaterialEmissive[3] = 1.0f;
    m_MaterialShininess = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
}

void GfxDeviceMetal::SetFixedColor(const float color[4])
{
    metalstate::SetNamedVector(GetBuiltinValues(), "_glesFFColor", color);
}

void GfxDeviceMetal::SetFixedAmbient(const float color[4])
{
    metalstate::SetNamedVector(GetBuiltinValues(), "glstate_lightmodel_ambient", color);
}

void GfxDeviceMetal::DisableLightsFrom(int n)
{
    m_LightCount = std::clamp(n, 0, int(kMaxLights));
    BuiltinShaderValues& values = GetBuiltinValues();
    for (int i = m_LightCount; i < kMaxLights; ++i)
    {
        const float black[4] = {0, 0, 0, 0}, forward[4] = {0, 0, 1, 0};
        std::memcpy(values.vectors[kShaderVecLightColor0 + i], black, sizeof(black));
        std::memcpy(values.vectors[kShaderVecLightPosition0 + i], forward, sizeof(forward));
    }
}

void GfxDeviceMetal::SetFixedLight(int index, const DeviceLight& light)
{
    if (index < 0 || index >= kMaxLights)
        return;
    m_LightTypes[index] = light.type;
    SetupLightValues(index, light);
}

void GfxDeviceMetal::EnableFog(const FogParams& fog)
{
    m_Fog = fog;
    float parameters[4];
    ComputeMetalFogParameters(fog, parameters);
    BuiltinShaderValues& values = GetBuiltinValues();
    std::memcpy(values.vectors[metalstate::kMetalFogColorVector], fog.color, sizeof(fog.color));
    std::memcpy(values.vectors[metalstate::kMetalFogParamsVector], parameters, sizeof(parameters));
    m_FogRecords.Write(m_FogBuffer ? m_FogBuffer->GetContents() : nullptr, parameters, fog.color);
}

// The buffer keeps its records: draws already encoded still read them.
void GfxDeviceMetal::DisableFog()
{
    m_Fog.mode = 0;
    m_Fog.density = 0;
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    m_Passes.SetViewport(MetalRect{x, y, width, height});
}

void GfxDeviceMetal::GetViewport(int out[4]) { metalstate::CopyRect(m_Passes.GetViewport(), out); }

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    m_Passes.SetScissorRect(MetalRect{x, y, width, height});
}

void GfxDeviceMetal::DisableScissor() { m_Passes.DisableScissor(); }

void GfxDeviceMetal::GetScissorRect(int out[4]) { metalstate::CopyRect(m_Passes.GetScissorRect(), out); }

bool GfxDeviceMetal::IsProgramBound(int stage) { return stage >= 0 && stage < 6 && m_StageProgramBound[stage]; }

