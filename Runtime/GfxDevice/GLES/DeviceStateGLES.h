#pragma once
// The GL state each OpenGL ES device caches so that it skips calls that change nothing: the current
// program, the primitive type of the draw, per-unit texture state and the fixed-function lighting,
// material, alpha-test and fog state the fixed-function generator reads. A reset marks every value unset.
#include <cstdint>

#include "Runtime/GfxDevice/GLES/RenderStateCacheGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"

enum TexGenModeGLES
{
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

struct TextureUnitStateGLES
{
    float matrix[16];
    float envColor[4];
    float cachedFloat;
    int32_t cachedInt;
    int32_t colorCombiner;
    int32_t alphaCombiner;
    int32_t dimension; // 2 = 2D, 4 = cube
    int32_t texGen;
    bool matrixIsIdentity;
    bool projectedCoordinates;
    bool usesObjectOrEyeCoordinates;
    bool usesNormals;
};

// Fog of the device, read when programs are applied.
struct FogStateGLES
{
    int mode = 0;
    float color[4] = {};
    float density = 0, start = 0, end = 0;
};

struct DeviceStateGLES;
// How the device binds one texture record of a packed parameter buffer (88 bytes) to a unit.
typedef void (*ApplyTextureRecordGLES)(DeviceStateGLES& state, int unit, int dimension, const uint8_t* record);

struct DeviceStateGLES
{
    enum { kTextureUnitCount = 32, kMaxLights = 8 };

    int32_t currentProgram = -1;
    int32_t primitiveType = 0;
    int32_t activeTextureUnits = 0;
    TextureUnitStateGLES textureUnits[kTextureUnitCount];
    bool lightingEnabled = false, specularEnabled = false;
    uint8_t colorMaterialMode = 255;
    bool vertexColorPresent = true;
    uint8_t alphaTestFunc = 255;
    int32_t lightCount = 0;
    int32_t lightTypes[kMaxLights];
    bool frontFaceFlipped = false, userFrontFaceFlipped = false;
    // Bit l set: vertex attribute array l is enabled in this context as far as the draws know. Kept per device
    // state, not per process: each context (and each vertex array object) has its own.
    uint32_t enabledAttribs = 0;
    // What each attribute array was last pointed at by a draw, so that a draw of the same geometry points
    // nothing again (VertexAttribStateGLES.h). Valid while attribPointerDeletions is the process's count of
    // buffer deletions: deleting a buffer unbinds it from the arrays.
    AttribPointerGLES attribPointers[kAttribPointerCountGLES];
    uint32_t attribPointerDeletions = 0;
    // Changed to a fresh process-wide stamp whenever the enabled arrays or a pointer change (or are forgotten);
    // the binding kept for the next draw holds while it is the stamp that draw left.
    uint64_t attribStamp = 0;
    AttribBindingMemoGLES attribBinding;
    // The index buffer a draw left bound (ElementBufferBindingGLES.h), valid while elementBufferChanges is the
    // process's count of index buffer changes made elsewhere; 0 never is, so a new record knows nothing.
    uint32_t elementBuffer = 0;
    uint32_t elementBufferChanges = 0;
    // Blend, depth, stencil and raster: requested and held by GL.
    RenderStateCacheGLES renderStates;
    FogStateGLES fog;
    // Uniform blocks live here on OpenGL ES 3.0 (null on 2.0).
    UniformBufferPoolGLES30* uniformBuffers = nullptr;
    ApplyTextureRecordGLES applyTexture = nullptr;
    // The device that applyTexture binds through.
    void* applyTextureOwner = nullptr;

    DeviceStateGLES();
};

// The state record of the device created last (null before one).
DeviceStateGLES* GetCurrentDeviceStateGLES();
void SetCurrentDeviceStateGLES(DeviceStateGLES* state);

// glUseProgram only when the program differs from the recorded one.
void UseProgramCached(DeviceStateGLES& state, int program);
// The same through the current state record; a plain glUseProgram before a device made one.
void UseProgramOnCurrentState(unsigned program);
void SetPrimitiveType(DeviceStateGLES& state, int type);
void SetTexGenMode(TextureUnitStateGLES& unit, int mode);
void ResetTextureUnitState(TextureUnitStateGLES& unit);
// Marks every cached value unset so the next set reaches GL (the render-state options stay); disables the vertex
// attribute arrays.
void ResetDeviceStateGLES(DeviceStateGLES& state, int maxVertexAttribs);
// Empties the uniform-buffer pool and makes the record the current one.
void ConstructDeviceStateGLES30(DeviceStateGLES& state, UniformBufferPoolGLES30* pool);
// GL_CW when the two winding flags agree, GL_CCW when they differ.
void ApplyFrontFaceGLES30(const DeviceStateGLES& state);
