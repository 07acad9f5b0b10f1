#pragma once
// The parameters the engine feeds shaders itself: per-object matrices, the object scale, built-in vectors,
// built-in matrices and default textures, each with a fixed name list and a small index.
#include <cstdint>

enum
{
    kShaderInstanceMatCount = 15,
    kBuiltinVectorCount = 118,
    kBuiltinMatrixCount = 15,
    kBuiltinTextureCount = 14,
};

enum BuiltinVectorIndex
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecProjectionParams = 36,
    kShaderVecFogColor = 76,
    kShaderVecCameraWorldClipPlanes0 = 79,
    // The texel sizes of the built-in named textures: "white" .. "orvel_LightmapThird", then
    // "_DitherMaskLOD" and "orvel_RandomRotation16".
    kShaderVecBuiltinTexelSize0 = 85,
    kShaderVecDitherMaskTexelSize = 99,
    kShaderVecRandomRotationTexelSize = 100,
};
enum BuiltinMatrixIndex { kShaderMatView = 0, kShaderMatProj = 1 };

// Property ids of built-in parameters: the kind in the top two bits, the index below.
enum : uint32_t
{
    kBuiltinVectorIdBit = 0x40000000u,
    kBuiltinMatrixIdBit = 0x80000000u,
    kBuiltinTextureIdBit = 0xC0000000u,
};

namespace BuiltinShaderParams
{
void Init();
void Shutdown();
bool FindVector(const char* name, int& index);
bool FindMatrix(const char* name, int& index);
bool FindTexture(const char* name, int& index);
bool FindObjectMatrix(const char* name, int& index);
bool FindObjectScale(const char* name, int& index);
const char* VectorName(int index);
const char* MatrixName(int index);
const char* TextureName(int index);
const char* ObjectMatrixName(int index);
} // namespace BuiltinShaderParams

// The built-in property id of a name (vector, then matrix, then texture table), or -1 for an ordinary name.
int32_t GetBuiltinPropertyId(const char* name);

// Fills a property-name table with the built-in names: builds the tables when needed, then calls add
// with every vector, matrix and texture name (aliases included) and its built-in id.
typedef void (*AddBuiltinPropertyName)(const char* name, int32_t id, void* user);
void FillBuiltinPropertyNameTables(AddBuiltinPropertyName add, void* user);

// Where a program expects the per-object matrices and the object scale.
struct BuiltinMatrixParamIndex
{
    int32_t location = -1;
    uint16_t rows = 0, columns = 0;
    int32_t bufferIndex = -1;
};
struct BuiltinScaleParamIndex
{
    int32_t location = -1;
    uint16_t size = 0;
    int32_t bufferIndex = -1;
};
struct BuiltinShaderParamIndices
{
    BuiltinMatrixParamIndex matrices[kShaderInstanceMatCount];
    BuiltinScaleParamIndex objectScale;
};

bool BindObjectMatrixParam(BuiltinShaderParamIndices& table, const char* name, int location, int rows, int columns,
                           int bufferIndex);
bool BindObjectScaleParam(BuiltinShaderParamIndices& table, const char* name, int location, int size, int bufferIndex);
