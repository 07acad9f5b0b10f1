#include "Runtime/Utilities/GLSLUtilities.h"

#include <cstring>

namespace
{
bool IsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

size_t SkipBlanks(const std::string& source, size_t position)
{
    while (position < source.size() && IsBlank(source[position]))
        ++position;
    return position;
}

// Declarations: [per-vertex colour][fragment source][in/out keywords].
const char* const kDeclarations[2][2][2] = {
    {
        // fragment blending
        {"uniform highp vec4 _orvel_FogParams;\nvarying lowp float _orvel_FogVar;\n",
         "uniform highp vec4 _orvel_FogParams;\nout lowp float _orvel_FogVar;\n"},
        {"uniform lowp vec4 _orvel_FogColor;\nvarying lowp float _orvel_FogVar;\n",
         "uniform lowp vec4 _orvel_FogColor;\nin lowp float _orvel_FogVar;\n"},
    },
    {
        // per-vertex colour
        {"uniform highp vec4 _orvel_FogParams;\nuniform lowp vec4 _orvel_FogColor;\nvarying lowp vec4 "
         "_orvel_FogColorPreMul;\nvarying lowp vec4 _orvel_FogVar;\n",
         "uniform highp vec4 _orvel_FogParams;\nuniform lowp vec4 _orvel_FogColor;\nout lowp vec4 "
         "_orvel_FogColorPreMul;\nout lowp vec4 _orvel_FogVar;\n"},
        {"varying lowp vec4 _orvel_FogColorPreMul;\nvarying lowp vec4 _orvel_FogVar;\n",
         "in lowp vec4 _orvel_FogColorPreMul;\nin lowp vec4 _orvel_FogVar;\n"},
    },
};

// Vertex fog computation: [mode - 1][per-vertex colour].
const char* const kFogComputation[3][2] = {
    {"  _orvel_FogVar = clamp (_orvel_FogParams.z * gl_Position.z + _orvel_FogParams.w, 0.0, 1.0);\n",
     "  _orvel_FogVar = vec4(clamp (_orvel_FogParams.z * gl_Position.z + _orvel_FogParams.w, 0.0, 1.0)); "
     "_orvel_FogVar.a = 1.0;\n  _orvel_FogColorPreMul = _orvel_FogColor * (vec4(1.0)-_orvel_FogVar);\n"},
    {"  float _patchFog = _orvel_FogParams.y * gl_Position.z;\n  _orvel_FogVar = clamp (exp2(-_patchFog), 0.0, "
     "1.0);\n",
     "  float _patchFog = _orvel_FogParams.y * gl_Position.z;\n  _orvel_FogVar = vec4(clamp (exp2(-_patchFog), "
     "0.0, 1.0)); _orvel_FogVar.a = 1.0;\n  _orvel_FogColorPreMul = _orvel_FogColor * "
     "(vec4(1.0)-_orvel_FogVar);\n"},
    {"  float _patchFog = _orvel_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_orvel_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
     "  float _patchFog = _orvel_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_orvel_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvel_FogVar.a = 1.0;\n  "
     "_orvel_FogColorPreMul = _orvel_FogColor * (vec4(1.0)-_orvel_FogVar);\n"},
};

const char* const kFragmentOutputs[4] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
const char kPatchColor[] = "_patchFragColor";
} // namespace

int GetGLSLVersion(const std::string& source)
{
    size_t position = SkipBlanks(source, 0);
    if (position >= source.size() || source[position] != '#')
        return 0;
    position = SkipBlanks(source, position + 1);
    if (source.compare(position, 7, "version") != 0)
        return 0;
    position = SkipBlanks(source, position + 7);
    if (position >= source.size() || source[position] < '0' || source[position] > '9')
        return 0;
    int version = 0;
    for (; position < source.size() && source[position] >= '0' && source[position] <= '9'; ++position)
    {
        version = version * 10 + (source[position] - '0');
        if (version > 100000) // no real version is this long; stop before the number overflows
            return 0;
    }
    return version;
}

size_t SkipPreprocessorLines(const std::string& source)
{
    size_t position = SkipBlanks(source, 0);
    while (position < source.size() && source[position] == '#')
    {
        const size_t lineEnd = source.find_first_of("\n\r", position);
        position = lineEnd == std::string::npos ? source.size() : SkipBlanks(source, lineEnd);
    }
    return position;
}

bool FindStatementEnd(const std::string& source, size_t& inOutPosition)
{
    const size_t semicolon = source.find(';', inOutPosition);
    if (semicolon == std::string::npos)
        return false;
    size_t position = semicolon + 1;
    while (position < source.size() && (source[position] == '\n' || source[position] == '\r'))
        ++position;
    inOutPosition = position;
    return true;
}

void ReplaceAll(std::string& source, const std::string& oldText, const std::string& newText, size_t from)
{
    if (oldText.empty())
        return;
    for (size_t position = source.find(oldText, from); position != std::string::npos;
         position = source.find(oldText, position + newText.size()))
        source.replace(position, oldText.size(), newText);
}

bool HasRoomForFogVaryings(const std::string& vertexSource, int maxVaryingVectors)
{
    int count = 0;
    for (size_t position = vertexSource.find("varying "); position != std::string::npos;
         position = vertexSource.find("varying ", position + 7))
        ++count;
    return static_cast<long long>(count) + 2 <= maxVaryingVectors;
}

bool IsArrayUniformName(const char* name, int length, int reportedSize, bool& outEndsInZero)
{
    outEndsInZero = name != nullptr && length >= 4 && std::memcmp(name + length - 3, "[0]", 3) == 0;
    return outEndsInZero || reportedSize > 1;
}

bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexColor)
{
    const size_t vertexInsert = SkipPreprocessorLines(vertexSource);
    const size_t fragmentInsert = SkipPreprocessorLines(fragmentSource);
    const int version = GetGLSLVersion(perVertexColor ? vertexSource : fragmentSource);
    const int variant = perVertexColor ? 1 : 0;
    const int inOut = version >= 150 ? 1 : 0;
    vertexSource.insert(vertexInsert, kDeclarations[variant][0][inOut]);
    fragmentSource.insert(fragmentInsert, kDeclarations[variant][1][inOut]);

    // The fog factor follows the statement that writes the position.
    size_t position = vertexSource.find("gl_Position");
    if (position == std::string::npos || !FindStatementEnd(vertexSource, position))
        return false;
    if (fogMode >= 1 && fogMode <= 3)
        vertexSource.insert(position, kFogComputation[fogMode - 1][variant]);

    const char* output = nullptr;
    for (const char* candidate : kFragmentOutputs)
    {
        if (fragmentSource.find(candidate) != std::string::npos)
        {
            output = candidate;
            break;
        }
    }
    if (output == nullptr)
        return false;

    // Inside main, the output is written to a temporary instead.
    const size_t main = fragmentSource.find("main");
    if (main == std::string::npos)
        return false;
    const size_t brace = fragmentSource.find('{', main);
    if (brace == std::string::npos)
        return false;
    fragmentSource.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    ReplaceAll(fragmentSource, output, kPatchColor, brace + 1);

    // The blend goes before main's closing brace: before the line break in front of it when there is
    // one, so that a last statement written "...;}" stays whole.
    size_t end = fragmentSource.rfind('}');
    if (end == std::string::npos || end <= brace)
        return false;
    if (fragmentSource[end - 1] == '\n' || fragmentSource[end - 1] == '\r')
        --end;
    std::string blend;
    if (perVertexColor)
        blend = std::string("\n  ") + output + " = _patchFragColor * _orvel_FogVar + _orvel_FogColorPreMul;\n";
    else
        blend = std::string("\n  _patchFragColor.rgb = mix (_orvel_FogColor.rgb, _patchFragColor.rgb, "
                            "_orvel_FogVar); ") +
                output + " = _patchFragColor;\n";
    fragmentSource.insert(end, blend);
    return true;
}
