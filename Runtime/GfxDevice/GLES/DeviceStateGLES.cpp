#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"

#include "Platform/GL/GLFunctions.h"

namespace
{
DeviceStateGLES* g_CurrentState = nullptr;
const float kDeviceStateIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

DeviceStateGLES::DeviceStateGLES()
{
    for (TextureUnitStateGLES& unit : textureUnits)
        ResetTextureUnitState(unit);
    for (int32_t& type : lightTypes)
        type = 1;
}

DeviceStateGLES* GetCurrentDeviceStateGLES() { return g_CurrentState; }
void SetCurrentDeviceStateGLES(DeviceStateGLES* state) { g_CurrentState = state; }

void UseProgramCached(DeviceStateGLES& state, int program)
{
    if (state.currentProgram == program)
        return;
    GetGL().glUseProgram(GLuint(program));
    state.currentProgram = program;
}

void UseProgramOnCurrentState(unsigned program)
{
    if (g_CurrentState != nullptr)
        UseProgramCached(*g_CurrentState, int(program));
    else
        GetGL().glUseProgram(program);
}

void SetPrimitiveType(DeviceStateGLES& state, int type) { state.primitiveType = type; }

void SetTexGenMode(TextureUnitStateGLES& unit, int mode)
{
    unit.texGen = mode;
    unit.usesObjectOrEyeCoordinates = mode == kTexGenObject || mode == kTexGenEyeLinear;
    unit.usesNormals = mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
}

void ResetTextureUnitState(TextureUnitStateGLES& unit)
{
    for (int i = 0; i < 16; ++i)
        unit.matrix[i] = kDeviceStateIdentity[i];
    for (float& value : unit.envColor)
        value = -1.0f;
    unit.cachedFloat = 1000000.0f;
    unit.cachedInt = unit.colorCombiner = unit.alphaCombiner = -1;
    unit.dimension = 0;
    unit.texGen = -1;
    unit.matrixIsIdentity = true;
    unit.projectedCoordinates = false;
    unit.usesObjectOrEyeCoordinates = false;
    unit.usesNormals = false;
}

void ResetDeviceStateGLES(DeviceStateGLES& state, int maxVertexAttribs)
{
    UniformBufferPoolGLES30* pool = state.uniformBuffers;
    ApplyTextureRecordGLES applyTexture = state.applyTexture;
    void* applyTextureOwner = state.applyTextureOwner;
    int primitiveType = state.primitiveType;
    const RenderStateOptionsGLES options = state.renderStates.GetOptions();
    state = DeviceStateGLES();
    state.renderStates.SetOptions(options);
    state.uniformBuffers = pool;
    state.applyTexture = applyTexture;
    state.applyTextureOwner = applyTextureOwner;
    state.primitiveType = primitiveType;
    ApplyFrontFaceGLES30(state);
    const GLFunctions& gl = GetGL();
    for (int i = 0; i < maxVertexAttribs; ++i)
        gl.glDisableVertexAttribArray(GLuint(i));
}

void ConstructDeviceStateGLES30(DeviceStateGLES& state, UniformBufferPoolGLES30* pool)
{
    state.uniformBuffers = pool;
    if (pool != nullptr)
        pool->Clear();
    SetCurrentDeviceStateGLES(&state);
}

void ApplyFrontFaceGLES30(const DeviceStateGLES& state)
{
    GetGL().glFrontFace(state.frontFaceFlipped == state.userFrontFaceFlipped ? GL_CW : GL_CCW);
}
