#pragma once
// The last values a GLSL program was given, four 32-bit slots per uniform location, so that uploads of an
// unchanged value are skipped. Filled with 0xFF bytes at sizing, so the first upload always reaches GL.
#include <cstdint>

class ProgramParameters;
struct BuiltinShaderValues;

struct UniformValueCache
{
    uint32_t* values = nullptr;
    int count = 0;

    UniformValueCache() = default;
    ~UniformValueCache();
    UniformValueCache(const UniformValueCache&) = delete;
    UniformValueCache& operator=(const UniformValueCache&) = delete;
    void Free();
};

// count := 1 + the largest of -1, the single-vector locations of the table, its highest location, a and b.
void SizeUniformCache(UniformValueCache& cache, const ProgramParameters& table, int extraLocationA,
                      int extraLocationB);
// Uploads N components at the location unless the cache holds the same bits. Integer uniforms take each
// value saturated to the int range, NaN as 0. Locations at or above the cache's count upload uncached;
// negative ones do nothing.
void SetUniform1(UniformValueCache& cache, bool integer, int location, const float* values);
void SetUniform2(UniformValueCache& cache, bool integer, int location, const float* values);
void SetUniform3(UniformValueCache& cache, bool integer, int location, const float* values);
void SetUniform4(UniformValueCache& cache, bool integer, int location, const float* values);
// A float's value as a GL int: truncated toward zero, saturated, NaN as 0.
int32_t UniformFloatToInt(float value);

// Uploads every value parameter of the table's main list, from the packed buffer when given (a single
// vector takes 4 floats, anything else a count and that many floats), else from the built-in values.
// Matrices bypass the cache. packedEnd bounds the reads; it answers where the value part ended.
const uint8_t* ApplyValueParameters(UniformValueCache& cache, const ProgramParameters& table,
                                    const BuiltinShaderValues* builtins, const uint8_t* packed,
                                    const uint8_t* packedEnd);
