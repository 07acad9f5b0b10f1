#include "Runtime/GfxDevice/GLES/UniformValueCacheGLES.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"

UniformValueCache::~UniformValueCache() { Free(); }

void UniformValueCache::Free()
{
    ORVEL_FREE(kMemShader, values);
    values = nullptr;
    count = 0;
}

void SizeUniformCache(UniformValueCache& cache, const ProgramParameters& table, int extraLocationA,
                      int extraLocationB)
{
    int highest = std::max({-1, table.GetHighestLocation(), extraLocationA, extraLocationB});
    for (const ValueParameter& param : table.GetValueParams())
        if (param.rows == 1 && param.arraySize == 1)
            highest = std::max(highest, param.location);
    cache.Free();
    cache.count = highest + 1;
    if (cache.count == 0)
        return;
    cache.values = static_cast<uint32_t*>(ORVEL_MALLOC(kMemShader, size_t(cache.count) * 16));
    memset(cache.values, 0xFF, size_t(cache.count) * 16);
}

int32_t UniformFloatToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

namespace
{
void UploadUniform(int components, bool integer, int location, const float* values)
{
    const GLFunctions& gl = GetGL();
    if (integer)
    {
        GLint ints[4] = {};
        for (int i = 0; i < components; ++i)
            ints[i] = UniformFloatToInt(values[i]);
        switch (components)
        {
        case 1: gl.glUniform1iv(location, 1, ints); break;
        case 2: gl.glUniform2iv(location, 1, ints); break;
        case 3: gl.glUniform3iv(location, 1, ints); break;
        default: gl.glUniform4iv(location, 1, ints); break;
        }
        return;
    }
    switch (components)
    {
    case 1: gl.glUniform1fv(location, 1, values); break;
    case 2: gl.glUniform2fv(location, 1, values); break;
    case 3: gl.glUniform3fv(location, 1, values); break;
    default: gl.glUniform4fv(location, 1, values); break;
    }
}

void SetUniformN(UniformValueCache& cache, int components, bool integer, int location, const float* values)
{
    if (location < 0)
        return;
    if (location < cache.count)
    {
        uint32_t* slot = cache.values + size_t(location) * 4;
        if (memcmp(slot, values, size_t(components) * 4) == 0)
            return;
        memcpy(slot, values, size_t(components) * 4);
    }
    UploadUniform(components, integer, location, values);
}
} // namespace

void SetUniform1(UniformValueCache& cache, bool integer, int location, const float* values)
{
    SetUniformN(cache, 1, integer, location, values);
}
void SetUniform2(UniformValueCache& cache, bool integer, int location, const float* values)
{
    SetUniformN(cache, 2, integer, location, values);
}
void SetUniform3(UniformValueCache& cache, bool integer, int location, const float* values)
{
    SetUniformN(cache, 3, integer, location, values);
}
void SetUniform4(UniformValueCache& cache, bool integer, int location, const float* values)
{
    SetUniformN(cache, 4, integer, location, values);
}

const uint8_t* ApplyValueParameters(UniformValueCache& cache, const ProgramParameters& table,
                                    const BuiltinShaderValues* builtins, const uint8_t* packed,
                                    const uint8_t* packedEnd)
{
    const GLFunctions& gl = GetGL();
    static const float kZero[16] = {};
    for (const ValueParameter& param : table.GetValueParams())
    {
        uint32_t index = uint32_t(param.nameId) & 0x3FFFFFFFu;
        bool single = param.rows == 1 && param.arraySize == 1;
        const float* values = kZero;
        float matrix[16];
        if (packed != nullptr)
        {
            if (single)
            {
                if (packedEnd - packed < 16)
                    break;
                memcpy(matrix, packed, 16);
                packed += 16;
            }
            else
            {
                uint32_t count = 0;
                if (packedEnd - packed < 4)
                    break;
                memcpy(&count, packed, 4);
                packed += 4;
                if (uint64_t(packedEnd - packed) < uint64_t(count) * 4)
                    break;
                memset(matrix, 0, sizeof(matrix));
                memcpy(matrix, packed, std::min<size_t>(count, 16) * 4);
                packed += size_t(count) * 4;
            }
            values = matrix;
        }
        else if (builtins != nullptr)
        {
            uint32_t kind = uint32_t(param.nameId) & 0xC0000000u;
            if (single && kind == kBuiltinVectorIdBit && index < kBuiltinVectorCount)
                values = builtins->vectors[index];
            else if (!single && kind == kBuiltinMatrixIdBit && index < kBuiltinMatrixCount)
                values = builtins->matrices[index];
            else
                continue; // not a built-in value: the device feeds it from properties
        }
        if (single)
        {
            bool integer = param.dataType == kShaderParamInt;
            switch (param.columns)
            {
            case 1: SetUniform1(cache, integer, param.location, values); break;
            case 2: SetUniform2(cache, integer, param.location, values); break;
            case 3: SetUniform3(cache, integer, param.location, values); break;
            default: SetUniform4(cache, integer, param.location, values); break;
            }
        }
        else if (param.rows == 3)
        {
            const float m3[9] = {values[0], values[1], values[2], values[4], values[5],
                                 values[6], values[8], values[9], values[10]};
            gl.glUniformMatrix3fv(param.location, 1, GL_FALSE, m3);
        }
        else
            gl.glUniformMatrix4fv(param.location, 1, GL_FALSE, values);
    }
    return packed;
}
