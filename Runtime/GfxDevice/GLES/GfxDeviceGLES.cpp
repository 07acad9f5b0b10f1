#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/GfxDevice/GraphicsHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GLES/RendererPropertiesGLES.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/StateObjectCache.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Inverse of the affine part of m (3x3 plus translation); all zero when the 3x3 part is singular.
void AffineInverse(const float m[16], float out[16])
{
    float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (double(det) * double(det) < 1e-25)
    {
        std::fill(out, out + 16, 0.0f);
        return;
    }
    float s = 1.0f / det;
    float r[9] = {(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
                  (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
                  (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
    // r is row-major; out is column-major.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out[col * 4 + row] = r[row * 3 + col];
    for (int row = 0; row < 3; ++row)
        out[12 + row] = -(out[row] * m[12] + out[4 + row] * m[13] + out[8 + row] * m[14]);
    out[3] = out[7] = out[11] = 0;
    out[15] = 1;
}

void ScaleUpper3x3(float m[16], float scale)
{
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 4 + row] *= scale;
}

int FindVectorSlot(const char* name)
{
    int index = -1;
    BuiltinShaderParams::FindVector(name, index);
    return index;
}

} // namespace

GfxDeviceGLES::GfxDeviceGLES()
{
    m_State.uniformBuffers = nullptr;
    m_State.applyTexture = &GfxDeviceGLES::ApplyTextureRecord;
    m_State.applyTextureOwner = this;
    m_StateStamp = 1;
    SetCurrentDeviceStateGLES(&m_State);
    m_Slots.ffColor = FindVectorSlot("_glesFFColor");
    m_Slots.envColor0 = FindVectorSlot("_glesTextureEnvColor0");
    m_Slots.emission = FindVectorSlot("_glesFrontMaterial.emission");
    m_Slots.ambient = FindVectorSlot("_glesFrontMaterial.ambient");
    m_Slots.diffuse = FindVectorSlot("_glesFrontMaterial.diffuse");
    m_Slots.specular = FindVectorSlot("_glesFrontMaterial.specular");
    m_Slots.shininess = FindVectorSlot("_glesFrontMaterial.shininess");
    m_Slots.alphaRef = FindVectorSlot("_glesAlphaTestReference");
    m_Slots.fogColor = FindVectorSlot("_glesFogColor");
    m_Slots.fogParams = FindVectorSlot("_glesFogParams");
    m_Slots.lightModelAmbient = FindVectorSlot("glstate_lightmodel_ambient");
    memcpy(m_World, kIdentity, sizeof(m_World));
    memcpy(m_Projection, kIdentity, sizeof(m_Projection));
    memcpy(m_WorldView, kIdentity, sizeof(m_WorldView));
    memset(&m_ImmCurrent, 0, sizeof(m_ImmCurrent));
    std::fill(m_RequestedTexture, m_RequestedTexture + DeviceStateGLES::kTextureUnitCount, -1);
    m_Stats.ResetCounters();
    m_InsideFrame = false;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    if (GetCurrentDeviceStateGLES() == &m_State)
        SetCurrentDeviceStateGLES(nullptr);
}

void GfxDeviceGLES::SetBuiltinVector(int index, const float value[4])
{
    if (index >= 0 && index < kBuiltinVectorCount)
        memcpy(m_BuiltinValues.vectors[index], value, sizeof(float) * 4);
}

void GfxDeviceGLES::SetBuiltinVector(int index, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    SetBuiltinVector(index, value);
}

void GfxDeviceGLES::ApplyFrontFace()
{
    GetGL().glFrontFace(m_State.frontFaceFlipped == m_State.userFrontFaceFlipped ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::ResetImmediateMode()
{
    m_ImmVertices.clear();
    memset(&m_ImmCurrent, 0, sizeof(m_ImmCurrent));
}

void GfxDeviceGLES::ResetCachedState()
{
    TouchState();
    bool userFlip = m_State.userFrontFaceFlipped;
    // Unsets the program, units, lighting, alpha test and fog, disables the attribute arrays.
    ResetDeviceStateGLES(m_State, GetMaxVertexAttribsGLES());
    m_State.renderStates.SetOptions(MakeRenderStateOptions());
    m_State.fog.mode = -1;
    for (float& c : m_State.fog.color)
        c = -1;
    m_State.fog.start = m_State.fog.end = m_State.fog.density = -1;
    ForgetGLValues();
    m_ScissorEnabled = -1;
    m_NormalizationMode = -1;
    for (float* color : {m_MatAmbient, m_MatDiffuse, m_MatSpecular, m_MatEmission, m_Ambient, m_FFColor})
        std::fill(color, color + 4, -1.0f);
    m_Shininess = -1;
    m_State.lightCount = 0;
    std::fill(m_RequestedTexture, m_RequestedTexture + DeviceStateGLES::kTextureUnitCount, -1);
    m_GLStateForgotten = false;
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    memset(m_Viewport, 0, sizeof(m_Viewport));
    memset(m_Scissor, 0, sizeof(m_Scissor));
    m_UserProgram = nullptr;
    m_UserParameters = nullptr;
    m_UserValuesSize = 0;
    m_UserValuesStamp = 0;
    m_SpareProgram = nullptr;
    m_SpareParameters = nullptr;
    m_SpareValuesSize = 0;
    m_SpareValuesStamp = 0;

    m_State.frontFaceFlipped = false;
    m_State.userFrontFaceFlipped = userFlip;
    if (userFlip)
        ApplyFrontFace();
    m_State.vertexColorPresent = true;
    ResetImmediateMode();
    m_Dirty = kDirtyWorld | kDirtyView | kDirtyProjection;
    FlushPendingTargets();

    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = 0;
    m_State.renderStates.ApplyDepth(GetDepthState(depth));

    for (int slot : {m_Slots.emission, m_Slots.ambient, m_Slots.diffuse, m_Slots.specular, m_Slots.shininess,
                     m_Slots.ffColor})
        SetBuiltinVector(slot, 1, 1, 1, 1);
    for (int slot : {m_Slots.alphaRef, m_Slots.fogColor, m_Slots.fogParams})
        SetBuiltinVector(slot, 0, 0, 0, 0);
    for (int i = 0; i < 8; ++i)
        SetBuiltinVector(m_Slots.envColor0 + i, 0, 0, 0, 0);
}

void GfxDeviceGLES::ForgetGLValues()
{
    m_State.renderStates.ForgetGLValues();
    m_State.alphaTestFunc = 255;
    m_State.currentProgram = -1;
    m_ActiveTextureUnit = -1;
    // Unknown bindings: the next draw binds every requested texture.
    for (TextureUnitStateGLES& unit : m_State.textureUnits)
        unit.cachedInt = -1;
}

void GfxDeviceGLES::ForgetGLState()
{
    TouchState();
    // The requested render states stay in the current pointers; the draw applies them again from unknown.
    ForgetGLValues();
    // Unknown arrays: every one is disabled, the draws enable and point what they read.
    DisableAllVertexAttribsGLES(m_State, GetMaxVertexAttribsGLES());
    ForgetAttribPointersGLES(m_State);
    // Other code (a plugin about to draw, the host) may read indices from client memory.
    ReleaseElementBufferGLES(m_State);
    ApplyFrontFace();
    ForgetTargetBinding();
    m_GLStateForgotten = true;
}

void GfxDeviceGLES::ReissueForgottenState()
{
    m_GLStateForgotten = false;
    const GLFunctions& gl = GetGL();
    m_State.renderStates.Reissue(BoundTarget(), m_State.alphaTestFunc);
    if (m_ScissorEnabled == 1)
        gl.glEnable(GL_SCISSOR_TEST);
    else if (m_ScissorEnabled == 0)
        gl.glDisable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    TouchState();
    const GLFunctions& gl = GetGL();
    if (!PrepareTargetForClear())
        flags &= ~uint32_t(kClearColor);
    GLbitfield bits = 0;
    if (flags & kClearColor)
    {
        m_State.renderStates.PrepareColorClear();
        gl.glClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearDepth)
    {
        m_State.renderStates.PrepareDepthClear();
        gl.glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil)
    {
        m_State.renderStates.PrepareStencilClear();
        gl.glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl.glClear(bits);
}

const DeviceBlendState* GfxDeviceGLES::GetBlendState(const GfxBlendState& s)
{
    return m_BlendStates.FindOrAdd(s);
}
const DeviceDepthState* GfxDeviceGLES::GetDepthState(const GfxDepthState& s)
{
    return m_DepthStates.FindOrAdd(s);
}
const DeviceStencilState* GfxDeviceGLES::GetStencilState(const GfxStencilState& s)
{
    return m_StencilStates.FindOrAdd(s);
}
const DeviceRasterState* GfxDeviceGLES::GetRasterState(const GfxRasterState& s)
{
    return m_RasterStates.FindOrAdd(s);
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    TouchState();
    m_State.renderStates.ApplyBlend(state, alphaRef, BoundTarget(), m_State.alphaTestFunc);
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    TouchState();
    m_State.renderStates.ApplyRaster(state);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    TouchState();
    m_State.renderStates.ApplyDepth(state);
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    TouchState();
    m_State.renderStates.ApplyStencil(state, stencilRef);
}

void GfxDeviceGLES::SetPipelineState(const DevicePipelineState* state, float alphaRef, int stencilRef,
                                       bool applyStencil)
{
    RenderStateCacheGLES& states = m_State.renderStates;
    // The unchanged pass: one handle compare and the two references.
    if (state == nullptr || states.HoldsPipeline(state, alphaRef, stencilRef, applyStencil))
        return;
    TouchStatePart(kStatePartPipeline);
    // The bound target is asked only when the blend part is sent, and only when it may have changed since the
    // last blend was sent for it.
    BoundTargetGLES target;
    if (states.PipelineSendsBlend(*state, alphaRef) && !states.GetBlendTarget(target))
        target = BoundTarget();
    states.ApplyPipeline(*state, alphaRef, stencilRef, applyStencil, target, m_State.alphaTestFunc);
}

void GfxDeviceGLES::SetUserFrontFaceFlip(bool flip)
{
    if (flip == m_State.userFrontFaceFlipped)
        return;
    m_State.userFrontFaceFlipped = flip;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetWorldMatrix(const float m[16])
{
    memcpy(m_World, m, sizeof(m_World));
    m_Dirty |= kDirtyWorld;
}

void GfxDeviceGLES::SetViewMatrix(const float m[16])
{
    float(*matrices)[16] = m_BuiltinValues.matrices;
    memcpy(matrices[kShaderMatView], m, sizeof(float) * 16);
    MatrixMultiply4x4(matrices[kShaderMatProj], m, matrices[2]); // orvel_MatrixVP
    memcpy(m_World, kIdentity, sizeof(m_World));
    m_Dirty |= kDirtyWorld | kDirtyView;
}

void GfxDeviceGLES::SetProjectionMatrix(const float m[16])
{
    memcpy(m_Projection, m, sizeof(m_Projection));
    memcpy(m_BuiltinValues.matrices[kShaderMatProj], m, sizeof(float) * 16);
    m_Dirty |= kDirtyProjection;
}

void GfxDeviceGLES::ComputeWorldViewMatrix(float out[16])
{
    if (m_Dirty & (kDirtyWorld | kDirtyView))
    {
        MatrixMultiply4x4(m_BuiltinValues.matrices[kShaderMatView], m_World, m_WorldView);
        m_Dirty &= ~uint32_t(kDirtyWorld | kDirtyView);
    }
    memcpy(out, m_WorldView, sizeof(m_WorldView));
}

void GfxDeviceGLES::SetNormalizeAndWinding(int mode, bool flip)
{
    m_NormalizationMode = mode;
    if (flip == m_State.frontFaceFlipped)
        return;
    m_State.frontFaceFlipped = flip;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetFixedLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (m_State.lightingEnabled == on && m_State.specularEnabled == separateSpecular &&
        m_State.colorMaterialMode == uint8_t(colorMaterial))
        return;
    TouchStatePart(kStatePartLighting);
    m_State.lightingEnabled = on;
    m_State.specularEnabled = separateSpecular;
    m_State.colorMaterialMode = uint8_t(colorMaterial);
}

void GfxDeviceGLES::SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                       const float emissive[4], float shininess)
{
    const float scaledShininess = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
    if (memcmp(m_MatAmbient, ambient, sizeof(m_MatAmbient)) == 0 &&
        memcmp(m_MatDiffuse, diffuse, sizeof(m_MatDiffuse)) == 0 &&
        memcmp(m_MatSpecular, specular, sizeof(m_MatSpecular)) == 0 &&
        memcmp(m_MatEmission, emissive, sizeof(m_MatEmission)) == 0 && m_Shininess == scaledShininess)
        return;
    TouchStatePart(kStatePartMaterial);
    memcpy(m_MatAmbient, ambient, sizeof(m_MatAmbient));
    memcpy(m_MatDiffuse, diffuse, sizeof(m_MatDiffuse));
    memcpy(m_MatSpecular, specular, sizeof(m_MatSpecular));
    memcpy(m_MatEmission, emissive, sizeof(m_MatEmission));
    m_Shininess = scaledShininess;
}

void GfxDeviceGLES::SetFixedColor(const float color[4])
{
    if (memcmp(m_FFColor, color, sizeof(m_FFColor)) != 0)
    {
        TouchStatePart(kStatePartColor);
        memcpy(m_FFColor, color, sizeof(m_FFColor));
    }
    ImmSetColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    ApplyViewportRect(m_Viewport);
}

void GfxDeviceGLES::GetViewport(int out[4]) { memcpy(out, m_Viewport, sizeof(m_Viewport)); }

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    if (m_ScissorEnabled != 1)
    {
        GetGL().glEnable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    ApplyScissorRect(m_Scissor);
}

void GfxDeviceGLES::DisableScissor()
{
    if (m_ScissorEnabled != 0)
    {
        GetGL().glDisable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

void GfxDeviceGLES::GetScissorRect(int out[4]) { memcpy(out, m_Scissor, sizeof(m_Scissor)); }

TextureCombinersHandle GfxDeviceGLES::CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                              const Vitrail::PropertySheet*, bool, bool)
{
    TextureCombinersHandle handle;
    handle.object = MakeTextureStages(stageCount, stages);
    handle.releaseWithoutDevice = [](void* object) { DeleteTextureStages(static_cast<TextureCombinersGLES*>(object)); };
    return handle;
}

void GfxDeviceGLES::DeleteCombinerProgram(TextureCombinersHandle& combiner)
{
    DeleteTextureStages(static_cast<TextureCombinersGLES*>(combiner.object));
    combiner.object = nullptr;
}

void GfxDeviceGLES::RefreshUnitMasks(int unit)
{
    const TextureUnitStateGLES& state = m_State.textureUnits[unit];
    uint32_t bit = 1u << unit;
    m_TexGenPositionMask = state.usesObjectOrEyeCoordinates ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = state.usesNormals ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

void GfxDeviceGLES::BindUnitGL(int unit, uint32_t name, int dimension)
{
    const GLFunctions& gl = GetGL();
    if (unit != m_ActiveTextureUnit)
    {
        gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_ActiveTextureUnit = unit;
    }
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    if (state.cachedInt == int32_t(name) && state.dimension == dimension)
        return;
    if (dimension == 4)
        gl.glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    else if (dimension == 2)
        gl.glBindTexture(GL_TEXTURE_2D, name);
    else if (dimension == 3 && m_Has3DTextures)
        gl.glBindTexture(GL_TEXTURE_3D, name);
    state.cachedInt = int32_t(name);
    state.dimension = dimension;
}

void GfxDeviceGLES::BindTexture(int, int unit, int, TextureID id, int dimension, float)
{
    TouchState();
    if (unit < 0 || unit >= DeviceStateGLES::kTextureUnitCount)
    {
        ErrorString("Texture unit out of range");
        return;
    }
    GLuint name = GLuint(GetNativeTextureName(id));
    m_RequestedTexture[unit] = int32_t(name);
    m_RequestedDimension[unit] = dimension;
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    if (unit < m_State.activeTextureUnits && state.cachedInt == int32_t(name) && state.dimension == dimension)
    {
        if (unit != m_ActiveTextureUnit)
        {
            GetGL().glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            m_ActiveTextureUnit = unit;
        }
        return;
    }
    state.cachedInt = -1; // the unit is rebound whatever GL holds
    BindUnitGL(unit, name, dimension);
    if (m_State.activeTextureUnits < unit + 1)
        m_State.activeTextureUnits = unit + 1;
    if (state.texGen == -1)
        SetTexGenMode(state, kTexGenNone);
    RefreshUnitMasks(unit);
}

void GfxDeviceGLES::BindTextureForWork(TextureID id, int dimension)
{
    BindUnitGL(0, uint32_t(GetNativeTextureName(id)), dimension);
}

void GfxDeviceGLES::BindRequestedTextures()
{
    for (int unit = 0; unit < m_State.activeTextureUnits; ++unit)
    {
        int32_t name = m_RequestedTexture[unit];
        if (name >= 0 && m_State.textureUnits[unit].cachedInt != name)
            BindUnitGL(unit, uint32_t(name), m_RequestedDimension[unit]);
    }
}

void GfxDeviceGLES::ApplyTextureRecord(DeviceStateGLES& state, int unit, int dimension, const uint8_t* record)
{
    GfxDeviceGLES* device = static_cast<GfxDeviceGLES*>(state.applyTextureOwner);
    if (device == nullptr || record == nullptr)
        return;
    Vitrail::TextureStateRecord texture;
    memcpy(&texture, record, sizeof(texture));
    // A draw binding its program's own textures changes nothing a pass set: the stamp stays.
    const uint64_t stamp = device->m_StateStamp, allChanged = device->m_AllPartsChangedAt;
    device->BindTexture(1, unit, unit, TextureID(texture.texture), dimension, texture.mipBias);
    device->m_StateStamp = stamp;
    device->m_AllPartsChangedAt = allChanged;
}

void GfxDeviceGLES::SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int)
{
    const GLFunctions& gl = GetGL();
    if (GetNativeTextureName(id) == 0)
    {
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        RegisterNativeTexture(id, name);
    }
    BindTextureForWork(id, dimension);
    // Volume and unknown dimensions have no target here: parameters would land on another texture.
    if (dimension != 2 && dimension != 4 && !(dimension == 3 && m_Has3DTextures))
        return;
    GLenum target = dimension == 4 ? GL_TEXTURE_CUBE_MAP : (dimension == 3 ? GL_TEXTURE_3D : GL_TEXTURE_2D);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.hasAnisoFilter)
        gl.glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisoLevel, caps.maxAnisoLevel));
    GLint wrapMode = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    filter = std::clamp(filter, 0, 2);
    if (filter == 2 && !hasMipMaps)
        filter = 1;
    GLint magnify = filter == 0 ? GL_NEAREST : GL_LINEAR;
    static const GLint kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMaps ? kMipFilters[filter] : magnify);
    BindTextureForWork(0, 2);
}

void GfxDeviceGLES::SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16])
{
    TouchState();
    if (unit < 0 || unit >= DeviceStateGLES::kTextureUnitCount)
    {
        ErrorString("Texture unit out of range");
        return;
    }
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    SetTexGenMode(state, texGenMode);
    const float* source = identity || m == nullptr ? kIdentity : m;
    memcpy(state.matrix, source, sizeof(state.matrix));
    state.matrixIsIdentity = identity;
    state.projectedCoordinates =
        dimension == 2 && !identity && !(source[3] == 0 && source[7] == 0 && source[11] == 0 && source[15] == 1);
    RefreshUnitMasks(unit);
}

void GfxDeviceGLES::SetShadersMainThread(StageProgramTable* const*, const Vitrail::PropertySheet*)
{
    TouchState();
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void GfxDeviceGLES::DisableLightsFrom(int n)
{
    int count = std::clamp(n, 0, int(kMaxLightsGLES));
    m_State.lightCount = count;
    for (int light = count; light < kMaxLightsGLES; ++light)
    {
        SetBuiltinVector(kShaderVecLightPosition0 + light, 0, 0, 1, 0);
        SetBuiltinVector(kShaderVecLightColor0 + light, 0, 0, 0, 0);
    }
}

void GfxDeviceGLES::SetFixedLight(int index, const DeviceLight& light)
{
    if (index < 0)
    {
        ErrorString("Light index out of range");
        return;
    }
    if (index >= kMaxLightsGLES)
        return;
    m_State.lightTypes[index] = light.type;
    SetupLightValues(index, light);
}

void GfxDeviceGLES::SetFixedAmbient(const float color[4])
{
    memcpy(m_Ambient, color, sizeof(m_Ambient));
    SetBuiltinVector(m_Slots.lightModelAmbient, color);
}

void GfxDeviceGLES::EnableFog(const FogParams& fog)
{
    const FogStateGLES& current = m_State.fog;
    if (current.mode == fog.mode && memcmp(current.color, fog.color, sizeof(fog.color)) == 0 &&
        current.density == fog.density && current.start == fog.start && current.end == fog.end)
        return;
    TouchStatePart(kStatePartFog);
    m_State.fog.mode = fog.mode;
    memcpy(m_State.fog.color, fog.color, sizeof(fog.color));
    m_State.fog.density = fog.density;
    m_State.fog.start = fog.start;
    m_State.fog.end = fog.end;
}

void GfxDeviceGLES::DisableFog()
{
    if (m_State.fog.mode == 0)
        return;
    TouchStatePart(kStatePartFog);
    m_State.fog.mode = 0;
    m_State.fog.density = 0;
}

void GfxDeviceGLES::DeleteTexture(TextureID id)
{
    GLuint name = GLuint(GetNativeTextureName(id));
    if (name == 0)
        return;
    // Units that asked for the name forget it below: a pass applied again has to bind its texture anew.
    TouchState();
    GetGL().glDeleteTextures(1, &name);
    if (m_GenNameOnTextureDelete)
    {
        GLuint unused = 0;
        GetGL().glGenTextures(1, &unused);
    }
    ForgetNativeTexture(id);
    // GL binds 0 where the texture was bound; the units keep their stage settings, and a draw that still asks
    // for the deleted texture gets none.
    for (int unit = 0; unit < DeviceStateGLES::kTextureUnitCount; ++unit)
    {
        if (m_State.textureUnits[unit].cachedInt == int32_t(name))
            m_State.textureUnits[unit].cachedInt = 0;
        if (m_RequestedTexture[unit] == int32_t(name))
            m_RequestedTexture[unit] = 0;
    }
}

void GfxDeviceGLES::PresentFrame()
{
    // The host draws the frame to the screen on this context with arrays of its own.
    DisableVertexAttribsGLES(m_State);
    ReleaseElementBufferGLES(m_State);
    HostPresentFrame();
    // A lower-resolution target is stretched onto the screen with the host's own program, texture, framebuffer and
    // arrays, so nothing the device remembers of the context holds after it.
    ForgetGLState();
}
bool GfxDeviceGLES::IsValidState() { return HostGLESIsValidState(); }

bool GfxDeviceGLES::HandleInvalidState()
{
    bool lost = false;
    if (!HostGLESHandleInvalidState(lost))
        return false;
    // The host remakes its surfaces between the two halves of the reload: nothing of the old context is known
    // by then, and whatever the reload draws finds the new framebuffers and back buffer.
    if (lost)
    {
        ForgetLostResources();
        HostGLESContextRestored();
        RemakeLostResources();
    }
    ResetCachedState();
    // The frame began before its check found the context lost: its start went to no context and is made again
    // in the new one.
    if (lost && IsInsideFrame())
        BeginFrame();
    return true;
}

void GfxDeviceGLES::WaitForGpuIdle() { GetGL().glFinish(); }
void GfxDeviceGLES::TakeApiContext() { HostMakeGLESContextCurrent(); }
void GfxDeviceGLES::DropApiContext() { HostClearGLESContext(); }

void* GfxDeviceGLES::GetNativeTexture(TextureID id)
{
    return reinterpret_cast<void*>(uintptr_t(uint32_t(GetNativeTextureName(id))));
}

void GfxDeviceGLES::ApplyTextureStages(const void* stages, int stageCount)
{
    TouchState();
    const TextureStageGLES* stage = static_cast<const TextureStageGLES*>(stages);
    int units = std::clamp(stageCount, 0, std::min(GetDeviceCapabilities().maxTexUnits, int(DeviceStateGLES::kTextureUnitCount)));
    if (stage == nullptr)
        units = 0;
    m_State.activeTextureUnits = units;
    for (int i = 0; i < units; ++i)
    {
        BindTexture(1, i, i, stage[i].texture, stage[i].dimension, 0);
        if (i < 8)
            SetTexCoordTransform(i, stage[i].dimension, stage[i].texGen, stage[i].identityMatrix, stage[i].matrix);
        TextureUnitStateGLES& unit = m_State.textureUnits[i];
        memcpy(unit.envColor, stage[i].color, sizeof(unit.envColor));
        unit.colorCombiner = stage[i].colorCombiner;
        unit.alphaCombiner = stage[i].alphaCombiner;
    }
    uint32_t keep = units >= 32 ? ~0u : (1u << units) - 1u;
    m_TexGenPositionMask &= keep;
    m_TexGenNormalMask &= keep;
    m_UserProgram = nullptr;
    m_UserParameters = nullptr;
    m_UserValuesSize = 0;
    m_UserValuesStamp = 0;
    if (m_ActiveTextureUnit != 0)
    {
        GetGL().glActiveTexture(GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
}

void GfxDeviceGLES::SetPassPrograms(const void* programs)
{
    const PassProgramsDescription* pass = static_cast<const PassProgramsDescription*>(programs);
    // GLSL programs are the only ones of their type on this device: no cast on the draw path.
    GpuProgram* gpu = pass != nullptr ? pass->programs[1] : nullptr;
    GlslGpuProgramGLES* program =
        gpu != nullptr && gpu->GetType() == kGlslProgramTypeGLES ? static_cast<GlslGpuProgramGLES*>(gpu) : nullptr;
    if (program == nullptr || pass->parameters[1] == nullptr)
    {
        TouchStatePart(kStatePartPrograms);
        m_UserProgram = nullptr;
        m_UserParameters = nullptr;
        m_UserValuesSize = 0;
        m_UserValuesStamp = 0;
        return;
    }
    ProgramParameters* parameters = pass->parameters[1];
    const size_t tableSize = size_t(std::max(0, parameters->GetValuesSize()));
    size_t size = tableSize;
    const uint8_t* values = pass->values[1];
    if (values != nullptr && pass->valueSizes[1] < size)
        size = pass->valueSizes[1];  // never read past what the caller packed
    const uint64_t stamp = pass->valuesStamp;
    // The same program with the same values (two passes sharing them, alternating): the device holds them
    // already, so the programs part stays as it was and a pass applied again need not send them.
    if (program == m_UserProgram && parameters == m_UserParameters && size == m_UserValuesSize &&
        ((stamp != 0 && stamp == m_UserValuesStamp) || size == 0 || values == nullptr ||
         memcmp(m_UserValues.data(), values, size) == 0))
    {
        if (stamp != 0)
            m_UserValuesStamp = stamp;
        return;
    }
    TouchStatePart(kStatePartPrograms);
    // The set before this one becomes the current one, the current one the spare: handed again under its stamp
    // (two passes in turn), its values are there already.
    std::swap(m_UserProgram, m_SpareProgram);
    std::swap(m_UserParameters, m_SpareParameters);
    m_UserValues.swap(m_SpareValues);
    std::swap(m_UserValuesSize, m_SpareValuesSize);
    std::swap(m_UserValuesStamp, m_SpareValuesStamp);
    if (stamp != 0 && stamp == m_UserValuesStamp && program == m_UserProgram && parameters == m_UserParameters &&
        size == m_UserValuesSize)
        return;
    m_UserProgram = program;
    m_UserParameters = parameters;
    if (m_UserValues.size() < tableSize)
        m_UserValues.resize(tableSize);
    if (size > 0 && values != nullptr)
        memcpy(m_UserValues.data(), values, size);
    m_UserValuesSize = size;
    m_UserValuesStamp = stamp;
}

void GfxDeviceGLES::ApplyFogToProgram(void*)
{
    // Fog variants need the program's vertex channels, which its owner holds; it builds them itself.
}

bool GfxDeviceGLES::TexGenNeedsPosition(int unit)
{
    return unit >= 0 && unit < m_State.activeTextureUnits && unit < 32 && m_UserProgram == nullptr &&
           (m_TexGenPositionMask >> unit & 1u) != 0;
}
bool GfxDeviceGLES::TexGenNeedsNormal(int unit)
{
    return unit >= 0 && unit < m_State.activeTextureUnits && unit < 32 && m_UserProgram == nullptr &&
           (m_TexGenNormalMask >> unit & 1u) != 0;
}
bool GfxDeviceGLES::AnyTexGenNeedsPosition() { return m_TexGenPositionMask != 0 && m_UserProgram == nullptr; }
bool GfxDeviceGLES::AnyTexGenNeedsNormal() { return m_TexGenNormalMask != 0 && m_UserProgram == nullptr; }

void GfxDeviceGLES::PrepareDraw(bool)
{
    FlushPendingTargets();
    if (m_GLStateForgotten)
        ReissueForgottenState();
    RenderStateCacheGLES& states = m_State.renderStates;
    // The requested blend again, now for the bound target: not a change of the requested state.
    if (states.IsBlendDirty() && states.GetBlend() != nullptr)
        states.ApplyBlend(states.GetBlend(), states.GetAlphaRef(), BoundTarget(), m_State.alphaTestFunc);
    BindRequestedTextures();
    float worldView[16];
    ComputeWorldViewMatrix(worldView);
    if (m_State.lightingEnabled)
    {
        SetBuiltinVector(m_Slots.emission, m_MatEmission);
        SetBuiltinVector(m_Slots.ambient, m_MatAmbient);
        SetBuiltinVector(m_Slots.diffuse, m_MatDiffuse);
        SetBuiltinVector(m_Slots.specular, m_MatSpecular);
        SetBuiltinVector(m_Slots.shininess, m_Shininess, m_Shininess, m_Shininess, m_Shininess);
    }
    const FogStateGLES& fog = m_State.fog;
    if (fog.mode >= 1)
    {
        float params[4];
        ComputeFogParams(fog.mode, fog.density, fog.start, fog.end, params);
        SetBuiltinVector(m_Slots.fogColor, fog.color);
        SetBuiltinVector(m_Slots.fogParams, params);
    }
    const float alphaRef = states.GetAlphaRef();
    SetBuiltinVector(m_Slots.alphaRef, alphaRef, alphaRef, alphaRef, alphaRef);

    ProgramParameters* parameters = nullptr;
    if (m_UserProgram != nullptr)
    {
        // A renderer's property block (set for this draw alone) takes the place of the pass's values it names.
        const bool overlaid = !m_PerRendererRecords.Empty() &&
                              OverlayRendererProperties(*m_UserParameters, m_UserValues.data(), m_UserValuesSize,
                                                        m_PerRendererRecords.begin(), m_PerRendererRecords.Size(),
                                                        m_PerRendererValues.begin(), m_PerRendererValues.Size(),
                                                        m_RendererValues);
        if (overlaid)
            m_UserProgram->ApplyGpuProgram(*m_UserParameters, m_RendererValues.data(), m_RendererValues.size());
        else
            m_UserProgram->ApplyGpuProgram(*m_UserParameters, m_UserValues.data(), m_UserValuesSize);
        parameters = m_UserParameters;
        BindUserUniformBlocks(*parameters);
    }
    else
    {
        SetBuiltinVector(m_Slots.ffColor, m_FFColor);
        for (int i = 0; i < 8; ++i)
        {
            if (i < m_State.activeTextureUnits)
                SetBuiltinVector(m_Slots.envColor0 + i, m_State.textureUnits[i].envColor);
        }
        FixedFunctionKey key = BuildFixedFunctionKey(m_State, fog.mode);
        FixedFunctionProgramGLES* program = FixedFunctionCaches().GetProgram(key);
        program->Apply(m_BuiltinValues, m_State.uniformBuffers);
        parameters = &program->GetParameters();
    }
    UploadObjectUniforms(*parameters);
    if (m_State.uniformBuffers != nullptr)
        m_State.uniformBuffers->Flush();
    // The block belongs to one renderer's draw; its storage stays for the next renderer's block (copied into it
    // without an allocation).
    m_PerRendererRecords.ResizeUninitialized(0);
    m_PerRendererValues.ResizeUninitialized(0);
}

int GfxDeviceGLES::BlockKey(const ConstantBuffer& buffer)
{
    // Blocks the shader asset declares carry their name's id apart; reflected and generated ones hold it as
    // their bind index. The pool keys buffers by that id.
    return buffer.nameId >= 0 ? buffer.nameId : buffer.bindIndex;
}

void GfxDeviceGLES::BindUserUniformBlocks(ProgramParameters& parameters)
{
    UniformBufferPoolGLES30* pool = m_State.uniformBuffers;
    if (pool == nullptr)
        return;
    // Reflection gave the program's blocks the binding points 0, 1, ... in block order; their buffers are bound
    // there at the flush, and whatever an earlier program bound is let go.
    pool->ResetBindings();
    int binding = 0;
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
        if (buffer.nameId < 0)
            pool->Find(buffer.bindIndex, binding++, buffer.size);
}

void GfxDeviceGLES::UploadObjectUniforms(ProgramParameters& parameters)
{
    const BuiltinShaderParamIndices& indices = parameters.GetBuiltinIndices();
    const GLFunctions& gl = GetGL();
    // A matrix in a uniform block goes into the block's buffer (std140: columns of four floats).
    auto write = [&](const BuiltinMatrixParamIndex& index, const float* m) {
        UniformBufferPoolGLES30* pool = m_State.uniformBuffers;
        if (pool == nullptr)
            return;
        // The matrix's index names its block by the block's bind index (ProgramParameters::AddMatrix).
        const ConstantBuffer* buffer = nullptr;
        for (const ConstantBuffer& candidate : parameters.GetConstantBuffers())
            if (candidate.bindIndex == index.bufferIndex)
                buffer = &candidate;
        const int row = buffer != nullptr ? pool->Find(BlockKey(*buffer), -1, buffer->size) : -1;
        if (row >= 0)
            pool->Write(row, size_t(index.location), m, index.rows == 3 ? 44 : 64);
    };
    const float* worldView = m_WorldView;
    float scale = m_BuiltinValues.objectScale[3];
    bool uniformScale = m_NormalizationMode == 1;
    auto upload = [&](int slot, const float* m) {
        const BuiltinMatrixParamIndex& index = indices.matrices[slot];
        if (index.bufferIndex >= 0)
            write(index, m);
        else if (index.rows == 3)
        {
            const float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            gl.glUniformMatrix3fv(index.location, 1, GL_FALSE, m3);
        }
        else
            gl.glUniformMatrix4fv(index.location, 1, GL_FALSE, m);
    };
    auto wanted = [&](int slot) { return indices.matrices[slot].location >= 0; };
    float m[16], t[16];
    if (wanted(0))
    {
        MatrixMultiply4x4(m_Projection, worldView, m);
        upload(0, m);
    }
    if (wanted(1))
        upload(1, worldView);
    float world[16];
    memcpy(world, m_World, sizeof(world));
    if (uniformScale)
        ScaleUpper3x3(world, scale);
    if (wanted(2))
        upload(2, world);
    if (wanted(3))
    {
        AffineInverse(world, m);
        upload(3, m);
    }
    if (wanted(4))
    {
        TransposeMatrix4x4(worldView, m);
        upload(4, m);
    }
    if (wanted(5))
    {
        memcpy(t, worldView, sizeof(t));
        AffineInverse(t, m);
        TransposeMatrix4x4(m, t);
        upload(5, t);
    }
    for (int unit = 0; unit < 8; ++unit)
    {
        int slot = 6 + unit;
        if (!wanted(slot))
            continue;
        const TextureUnitStateGLES& state = m_State.textureUnits[unit];
        const float* source = kIdentity;
        if (unit < m_State.activeTextureUnits)
        {
            switch (state.texGen)
            {
            case -1:
            case 0:
            case 1:
            case 2: source = state.matrixIsIdentity ? kIdentity : state.matrix; break;
            case 3:
                MatrixMultiply4x4(state.matrix, worldView, m);
                source = m;
                break;
            case 4:
            case 5:
            {
                memcpy(m, worldView, sizeof(m));
                m[12] = m[13] = m[14] = 0;
                float length = std::sqrt(m_World[0] * m_World[0] + m_World[1] * m_World[1] + m_World[2] * m_World[2]);
                if (length > 0)
                    ScaleUpper3x3(m, 1.0f / length);
                source = m;
                break;
            }
            default:
            {
                char message[64];
                snprintf(message, sizeof(message), "Unknown TexGen mode %d", state.texGen);
                ErrorString(message);
                break;
            }
            }
        }
        upload(slot, source);
    }
    if (wanted(14))
    {
        memcpy(m, worldView, sizeof(m));
        if (uniformScale)
            ScaleUpper3x3(m, scale);
        upload(14, m);
    }
    const BuiltinScaleParamIndex& scaleIndex = indices.objectScale;
    if (scaleIndex.location >= 0 && scaleIndex.bufferIndex < 0)
    {
        const float* value = m_BuiltinValues.objectScale;
        switch (scaleIndex.size)
        {
        case 1: gl.glUniform1fv(scaleIndex.location, 1, value); break;
        case 2: gl.glUniform2fv(scaleIndex.location, 1, value); break;
        case 3: gl.glUniform3fv(scaleIndex.location, 1, value); break;
        default: gl.glUniform4fv(scaleIndex.location, 1, value); break;
        }
    }
}
