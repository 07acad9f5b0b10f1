#pragma once
// The linked program of one fixed-function state, the three process-wide caches (programs, vertex shaders,
// fragment shaders) that make generation and compilation happen once per key, and the combiner handle of a
// fixed-function pass.
#include <cstdint>
#include <map>

#include "Runtime/GfxDevice/GLES/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES/UniformValueCacheGLES.h"
#include "Runtime/GfxDevice/ProgramParameters.h"

struct BuiltinShaderValues;
class UniformBufferPoolGLES30;

class FixedFunctionProgramGLES
{
public:
    // Links the two shaders with the standard attribute locations; a failed link is logged and leaves
    // program name 0 (the object is still cached and not relinked).
    FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Uses the program, rebinds its uniform blocks (pool given on OpenGL ES 3.0) and uploads the built-in
    // values its uniforms name.
    void Apply(const BuiltinShaderValues& builtins, UniformBufferPoolGLES30* pool);
    // Feeds the per-object matrices (the 15 built-in matrix slots) to where the program expects them:
    // plain uniforms, or block members written into the pool.
    void SetObjectMatrices(const float matrices[][16], UniformBufferPoolGLES30* pool);

    unsigned GetProgram() const { return m_Program; }
    // After a lost context the name died with it: the object is destroyed without deleting it.
    void ForgetProgramName() { m_Program = 0; }
    ProgramParameters& GetParameters() { return m_Parameters; }
    UniformValueCache& GetUniformCache() { return m_Cache; }

private:
    UniformValueCache m_Cache;
    unsigned m_Program = 0;
    ProgramParameters m_Parameters;
};

// One API's set of caches. Keys map to programs, compiled vertex shaders and compiled fragment shaders.
class FixedFunctionCachesGLES
{
public:
    explicit FixedFunctionCachesGLES(int languageVersion) : m_LanguageVersion(languageVersion) {}
    ~FixedFunctionCachesGLES();
    FixedFunctionCachesGLES(const FixedFunctionCachesGLES&) = delete;
    FixedFunctionCachesGLES& operator=(const FixedFunctionCachesGLES&) = delete;

    // The program of a key: found, or made from the cached shaders, generating and compiling only the
    // missing ones.
    FixedFunctionProgramGLES* GetProgram(const FixedFunctionKey& key);
    // Deletes every program and shader (with the context still current).
    void Clear();
    // Empties the caches without deleting any GL name: after a lost context they belong to no live object.
    void Forget();

    size_t GetProgramCount() const { return m_Programs.size(); }
    size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
    size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    int m_LanguageVersion;
    std::map<FixedFunctionKey, FixedFunctionProgramGLES*, FixedFunctionProgramOrder> m_Programs;
    std::map<FixedFunctionKey, unsigned, FixedFunctionVertexOrder> m_VertexShaders;
    std::map<FixedFunctionKey, unsigned, FixedFunctionFragmentOrder> m_FragmentShaders;
    // The last key asked for and its program: draw after draw under one state asks for the same one.
    FixedFunctionKey m_LastKey = {};
    FixedFunctionProgramGLES* m_LastProgram = nullptr;
};

// The caches of the OpenGL ES 2.0 device (version 200) and of the OpenGL ES 3.0 device (version 300).
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES20();
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES30();

// The handle a fixed-function pass gets for its combiners.
struct TextureCombinersGLES
{
    int count;
    const void* descriptions;
};
// Null when the combiners' texture coordinates and the three fixed attributes do not fit the driver's
// vertex attributes (the pass is then unsupported).
TextureCombinersGLES* MakeTextureStages(int count, const void* descriptions);
void DeleteTextureStages(TextureCombinersGLES* combiners);
