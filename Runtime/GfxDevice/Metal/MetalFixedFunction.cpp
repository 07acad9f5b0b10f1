#include "Runtime/GfxDevice/Metal/MetalFixedFunction.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace MetalFixedFunction
{
namespace
{
const char* const kHeader = "#include <metal_stdlib>\nusing namespace metal;\n";

int StageCount(const FixedFunctionKey& key)
{
    return std::min<int>(key.unitCount, kFixedFunctionMaxUnits);
}

bool Lighting(const FixedFunctionKey& key)
{
    return (key.flags & kFFLighting) != 0;
}

// Lit with neither colour-material mode, the vertex colour is not read.
bool NeedsVertexColor(const FixedFunctionKey& key)
{
    return (key.flags & 0x61) != kFFLighting;
}

// Present whenever the draw feeds a vertex colour, read or not: the device's vertex layout gives it an attribute
// before the normal either way.
bool HasColorAttribute(const FixedFunctionKey& key)
{
    return (key.flags & kFFNoVertexColor) == 0;
}

bool NeedsEyePosition(const FixedFunctionKey& key)
{
    if (Lighting(key) && key.lightCount > 0 && (key.flags & kFFAllLightsDirectional) == 0)
        return true;
    for (int j = 0; j < StageCount(key); ++j)
        if (key.texGen[j] == 1 || key.texGen[j] == 4)
            return true;
    return false;
}

// A cube stage keeps three components even with projected coordinates, so its text compiles.
const char* CoordinateType(const FixedFunctionKey& key, int stage)
{
    if (key.IsCube(stage))
        return "\tfloat3 texcoord";
    return key.texGen[stage] == 2 ? "\tfloat4 texcoord" : "\tfloat2 texcoord";
}

bool IsProjectedStage(const FixedFunctionKey& key, int stage)
{
    return key.texGen[stage] == 2 && !key.IsCube(stage);
}

void WriteUsedCoordinates(std::ostringstream& out, const FixedFunctionKey& key)
{
    for (int j = 0; j < StageCount(key); ++j)
        if (IsTexCoordUsed(key, j))
            out << CoordinateType(key, j) << j << ";\n";
}

void WriteFogVaryings(std::ostringstream& out, const FixedFunctionKey& key)
{
    if (key.fogMode > 0)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
}

void WriteLightFunctions(std::ostringstream& out, const FixedFunctionKey& key)
{
    out << "float3 direction(float4 from, float4 to);\n"
           "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);\n";
    out << "float3 direction(float4 from, float4 to)\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n\n";
    out << "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)\n"
           "{\n"
           "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    if (key.flags & kFFSpecular)
        out << "\tif (NdotL > 0.0)\n"
               "\t{\n"
               "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
               "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n"
               "    }\n";
    out << "\treturn color;\n}\n\n";
    out << "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n"
           "{\n"
           "    float3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n\n";
    const char* const attenuated = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                   "    float distSqr = dot(dirToLight, dirToLight);\n"
                                   "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                   "    dirToLight *= rsqrt(distSqr);\n";
    out << "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)\n"
           "{\n"
        << attenuated
        << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n\n";
    out << "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)\n"
           "{\n"
        << attenuated
        << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n";
}

// One uniform block member: offset, type, member name, built-in parameter.
struct UniformMember
{
    int offset;
    bool matrix;
    std::string name, builtin;
};

std::vector<UniformMember> VertexMembers()
{
    std::vector<UniformMember> members = {{0, true, "mvp", "glstate_matrix_mvp"},
                                          {64, true, "mv", "glstate_matrix_modelview0"},
                                          {128, true, "mv_invt", "glstate_matrix_invtrans_modelview0"},
                                          {192, true, "normalMatrix", "_glesNormalMatrix"}};
    for (int j = 0; j < 8; ++j)
        members.push_back({256 + 64 * j, true, "matrix_texture" + std::to_string(j),
                           "glstate_matrix_texture" + std::to_string(j)});
    const char* const vectors[][2] = {{"fogColor", "_glesFogColor"},
                                      {"fogParams", "_glesFogParams"},
                                      {"lightmodel_ambient", "glstate_lightmodel_ambient"},
                                      {"ff_color", "_glesFFColor"},
                                      {"mat_ambient", "_glesFrontMaterial.ambient"},
                                      {"mat_diffuse", "_glesFrontMaterial.diffuse"},
                                      {"mat_specular", "_glesFrontMaterial.specular"},
                                      {"mat_shininess", "_glesFrontMaterial.shininess"},
                                      {"mat_emission", "_glesFrontMaterial.emission"}};
    int offset = 768;
    for (const auto& vector : vectors)
    {
        members.push_back({offset, false, vector[0], vector[1]});
        offset += 16;
    }
    const char* const lights[][2] = {{"Diffuse", "orvel_LightColor"},
                                     {"Position", "orvel_LightPosition"},
                                     {"SpotDirection", "orvel_SpotDirection"},
                                     {"Atten", "orvel_LightAtten"}};
    for (const auto& light : lights)
        for (int k = 0; k < 8; ++k)
        {
            members.push_back({offset, false, "light" + std::to_string(k) + light[0], light[1] + std::to_string(k)});
            offset += 16;
        }
    return members;
}

std::vector<UniformMember> FragmentMembers()
{
    std::vector<UniformMember> members;
    for (int j = 0; j < 4; ++j)
        members.push_back({16 * j, false, "textureEnvColor" + std::to_string(j),
                           "_glesTextureEnvColor" + std::to_string(j)});
    members.push_back({64, false, "alphaTestReference", "_glesAlphaTestReference"});
    return members;
}

void WriteMembers(std::ostringstream& out, const std::vector<UniformMember>& members)
{
    for (const UniformMember& member : members)
        out << "\t" << (member.matrix ? "float4x4" : "float4") << "\t" << member.name << ";\n";
}

void WriteStageCoordinate(std::ostringstream& out, const FixedFunctionKey& key, int j)
{
    if (key.IsCube(j))
    {
        out << "\tmtl_o.texcoord" << j << " = (mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 0)).xyz;\n";
        if (key.texGen[j] == 4)
            out << "\tmtl_o.texcoord" << j << " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" << j
                << ");\n";
    }
    else if (key.texGen[j] == 1)
        out << "{\n"
            << "    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" << j << ", 0));\n"
            << "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
            << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
            << "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
            << "    mtl_o.texcoord" << j << " = (mtl_u.matrix_texture" << j << " * float4(texCoord, 0, 0)).xy;\n"
            << "}\n";
    else if (key.texGen[j] == 2)
        out << "    mtl_o.texcoord" << j << " = mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 1);\n";
    else if (key.UsesMatrix(j))
    {
        out << "    float4 tmpTexCoord" << j << " = mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 1);\n";
        out << "    mtl_o.texcoord" << j << " = tmpTexCoord" << j;
        if (key.IsProjected(j))
            out << ".xy / tmpTexCoord" << j << ".w;\n";
        else
            out << ".xy;\n";
    }
    else
        out << "\tmtl_o.texcoord" << j << " = mtl_i.texcoord" << j << ".xy;\n";
}

void WriteVertexColor(std::ostringstream& out, const FixedFunctionKey& key)
{
    const char* E = (key.flags & kFFColorMaterialEmission) ? "vertexColor" : "mtl_u.mat_emission";
    const char* A = (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_ambient";
    const char* D = (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_diffuse";
    if (!Lighting(key))
    {
        out << "    mtl_o.v_color = vertexColor;\n";
        return;
    }
    out << "\tfloat3 color = " << E << ".rgb + " << A << ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
    if (key.lightCount > 0 && (key.flags & kFFNormals))
    {
        out << "\tMaterialParameters mat;\n"
            << "\tmat.diffuse = " << D << ";\n"
            << "\tmat.specular = mtl_u.mat_specular;\n"
            << "\tmat.shininess = mtl_u.mat_shininess.x;\n"
            << "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
        const int lights = std::min<int>(key.lightCount, 8);
        for (int k = 0; k < lights; ++k)
        {
            out << "\tLightSourceParameters light" << k << ";\n";
            out << "\tlight" << k << ".diffuse = " << "mtl_u.light" << k << "Diffuse;\n";
            out << "\tlight" << k << ".position = " << "mtl_u.light" << k << "Position;\n";
            out << "\tlight" << k << ".spotDirection = " << "mtl_u.light" << k << "SpotDirection.xyz;\n";
            out << "\tlight" << k << ".atten = " << "mtl_u.light" << k << "Atten;\n";
            switch (key.LightType(k))
            {
            case 0:
                out << "\tcolor += computeSpotLight(light" << k << ", eyePosition, eyeNormal, mat);\n";
                break;
            case 1:
                out << "\tcolor += computeDirLight(light" << k << ", eyeNormal, mat);\n";
                break;
            default:
                out << "\tcolor += computePointLight(light" << k << ", eyePosition, eyeNormal, mat);\n";
                break;
            }
        }
    }
    out << "    float alpha = " << D << ".a;\n"
        << "    mtl_o.v_color = float4(color, alpha);\n";
}

void WriteVertexFog(std::ostringstream& out, const FixedFunctionKey& key)
{
    switch (key.fogMode)
    {
    case 3:
        out << "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n"
            << "\t_patchFog = _patchFog * _patchFog;\n"
            << "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 2:
        out << "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
            << "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 1:
        out << "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
        break;
    default:
        return;
    }
    out << "\tmtl_o.fogVar.a = 1.0;\n"
        << "\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
}

void WriteAlphaTest(std::ostringstream& out, const FixedFunctionKey& key)
{
    static const char* const kOperators[] = {" >= ", " != ", " > ", " <= ", " == ", " < "};
    // Values outside 0 to 8 write no test.
    if (key.alphaTestFunc == 1)
        out << "        discard_fragment();\n";
    else if (key.alphaTestFunc >= 2 && key.alphaTestFunc <= 7)
        out << "    if(color.a" << kOperators[key.alphaTestFunc - 2] << "mtl_u.alphaTestReference.a)\n"
            << "        discard_fragment();\n";
}
} // namespace

bool IsTexCoordUsed(const FixedFunctionKey& key, int stage)
{
    if (stage < 0 || stage >= StageCount(key))
        return false;
    for (uint32_t word : {uint32_t(key.colorCombiner[stage]), uint32_t(key.alphaCombiner[stage])})
    {
        int operation = 0, sources[3], modifiers[3], scale = 0;
        DecodeCombinerWord(word, operation, sources, modifiers, scale, true);
        if (operation < 10 && (sources[0] == 1 || sources[1] == 1 || sources[2] == 1))
            return true;
    }
    return false;
}

void WriteCombinerSource(std::ostringstream& out, int stage, int mode, int modifier, int source)
{
    out << "(";
    if (modifier == 2 || modifier == 3)
        out << "float4(1.0) - ";
    switch (source)
    {
    case 0:
        out << "prev";
        break;
    case 1:
        out << "texture";
        break;
    case 2:
        out << "mtl_u.textureEnvColor" << stage;
        break;
    case 3:
        out << "mtl_i.v_color";
        break;
    default:
        LogToConsole("Error: Unsupported combiner source %d\n", source);
        out << "float4(1.0)";
        break;
    }
    out << ")";
    static const char* const kColorSwizzles[] = {".rgba", ".rgb", ".a"};
    static const char* const kAlphaSwizzles[] = {".aaaa", ".aaa", ".a"};
    if (modifier == 0 || modifier == 2)
        out << kColorSwizzles[mode];
    else if (modifier == 1 || modifier == 3)
        out << kAlphaSwizzles[mode];
}

void WriteCombiner(std::ostringstream& out, int stage, uint32_t word, int mode)
{
    int operation = 0, sources[3], modifiers[3], scale = 1;
    DecodeCombinerWord(word, operation, sources, modifiers, scale, true);
    static const char* const kTypes[] = {"float4", "float3", "float"};
    static const char* const kTargets[] = {"", ".rgb", ".a"};
    const char* T = kTypes[mode];
    auto S = [&](int argument, int argumentMode) {
        WriteCombinerSource(out, stage, argumentMode, modifiers[argument], sources[argument]);
    };
    auto dot3 = [&](const char* spacing) {
        out << "(4.0" << spacing << "dot(";
        S(0, kModeRGB);
        out << " - float3(0.5), ";
        S(1, kModeRGB);
        out << " - float3(0.5)))";
    };
    out << "        color" << kTargets[mode] << " = ";
    switch (operation)
    {
    case 0:
        S(0, mode);
        break;
    case 1:
        S(0, mode);
        out << " * ";
        S(1, mode);
        break;
    case 2:
    case 4:
        out << "(";
        S(0, mode);
        out << (operation == 2 ? " + " : " - ");
        S(1, mode);
        out << ")";
        break;
    case 3:
        out << "(";
        S(0, mode);
        out << " + ";
        S(1, mode);
        out << " - " << T << "(0.5)" << ")";
        break;
    case 5:
        out << "mix(";
        S(1, mode);
        out << ", ";
        S(0, mode);
        out << ", ";
        S(2, kModeAlpha);
        out << ")";
        break;
    case 6:
        if (mode == kModeRGBA)
        {
            out << "float4" << "(float3(4.0 * dot(";
            S(0, kModeRGB);
            out << " - float3(0.5), ";
            S(1, kModeRGB);
            out << " - float3(0.5))), ";
            S(0, kModeAlpha);
            out << ")";
        }
        else
        {
            out << T;
            dot3("* ");
        }
        break;
    case 7:
        out << T;
        dot3(" * ");
        break;
    case 8:
    case 9:
        out << "(";
        S(0, mode);
        out << " * ";
        S(2, mode);
        out << (operation == 8 ? " + " : " - ");
        S(1, mode);
        out << ")";
        break;
    default:
        ErrorString(Format("Error: Unknown combiner operation %d\n", operation).c_str());
        out << T << "(1.0)";
        break;
    }
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}

void WriteVertexProgram(std::ostringstream& out, const FixedFunctionKey& key)
{
    const int stages = StageCount(key);
    int attribute = 0;
    out << "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(" << attribute++ << ")]];\n";
    if (HasColorAttribute(key))
        out << "\tfloat4 color [[attribute(" << attribute++ << ")]];\n";
    if (key.flags & kFFNormals)
        out << "\tfloat3 normal [[attribute(" << attribute++ << ")]];\n";
    for (int j = 0; j < stages; ++j)
        if (IsTexCoordUsed(key, j))
            out << "\tfloat3 texcoord" << j << " [[attribute(" << attribute++ << ")]];\n";
    out << "};\nstruct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    WriteUsedCoordinates(out, key);
    WriteFogVaryings(out, key);
    out << "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    out << "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n"
           "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";
    if (Lighting(key))
        WriteLightFunctions(out, key);
    out << "struct ffpMtlVProgUniform\n{\n";
    WriteMembers(out, VertexMembers());
    out << "};\n";
    out << "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n"
           "{\n"
           "\tffpMtlVProgOutput mtl_o;\n"
           "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
           "\tmtl_o.point_sz = 1.0f;\n";
    if (NeedsEyePosition(key))
        out << "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int j = 0; j < stages; ++j)
        if (IsTexCoordUsed(key, j))
            WriteStageCoordinate(out, key, j);
    if (NeedsVertexColor(key))
        out << ((key.flags & kFFNoVertexColor) ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                               : "\tfloat4 vertexColor = mtl_i.color;\n");
    WriteVertexColor(out, key);
    WriteVertexFog(out, key);
    out << "\treturn mtl_o;\n};\n";
}

void WriteFragmentProgram(std::ostringstream& out, const FixedFunctionKey& key)
{
    const int stages = StageCount(key);
    out << "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    WriteUsedCoordinates(out, key);
    WriteFogVaryings(out, key);
    out << "};\n";
    out << "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    out << "struct ffpMtlFShaderUniform\n{\n";
    WriteMembers(out, FragmentMembers());
    out << "};\n";
    out << "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    for (int j = 0; j < stages; ++j)
        out << "\t" << (key.IsCube(j) ? "texturecube<float>" : "texture2d<float>") << " tex" << j << " [[texture("
            << j << ")]], sampler smp" << j << " [[sampler(" << j << ")]],\n";
    out << "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int j = 0; j < stages; ++j)
    {
        out << "    {\n        /* Combiner " << j << " */\n";
        if (IsTexCoordUsed(key, j))
        {
            const bool projected = IsProjectedStage(key, j);
            if (projected)
                out << "\tfloat2 texCoord" << j << " = mtl_i.texcoord" << j << ".xy / mtl_i.texcoord" << j
                    << ".w;\n";
            out << "\t\tfloat4 texture = tex" << j << ".sample(smp" << j << ", "
                << (projected ? "texCoord" : "mtl_i.texcoord") << j << "." << (key.IsCube(j) ? "xyz" : "xy")
                << ");\n";
        }
        out << "\t\tfloat4 prev = " << (j == 0 ? "mtl_i.v_color" : "color") << ";\n\t\t(void)prev;\n";
        const uint32_t colorWord = uint32_t(key.colorCombiner[j]), alphaWord = uint32_t(key.alphaCombiner[j]);
        if (colorWord != alphaWord)
        {
            WriteCombiner(out, j, colorWord, kModeRGB);
            WriteCombiner(out, j, alphaWord, kModeAlpha);
        }
        else
            WriteCombiner(out, j, alphaWord, kModeRGBA);
        out << "    }\n";
    }
    if (key.fogMode > 0)
        out << "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    WriteAlphaTest(out, key);
    out << "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

std::string GenerateSource(const FixedFunctionKey& key)
{
    std::ostringstream out;
    out << kHeader << "\n\n/* Vertex Program */\n\n";
    WriteVertexProgram(out, key);
    out << "\n\n/* Fragment Shader */\n\n";
    WriteFragmentProgram(out, key);
    return out.str();
}

std::string GenerateVertexSource(const FixedFunctionKey& key)
{
    std::ostringstream out;
    out << kHeader;
    WriteVertexProgram(out, key);
    return out.str();
}

std::string GenerateFragmentSource(const FixedFunctionKey& key)
{
    std::ostringstream out;
    out << kHeader;
    WriteFragmentProgram(out, key);
    return out.str();
}

namespace
{
void BuildLayout(ProgramParameters& table, const char* blockName, const std::vector<UniformMember>& members)
{
    table.GetConstantBuffers().clear();
    const int buffer = table.AddConstantBuffer(Vitrail::FastPropertyName(blockName).index, kUniformBlockSize);
    table.GetConstantBuffers()[size_t(buffer)].word = 0;
    for (const UniformMember& member : members)
    {
        if (member.matrix)
            table.AddMatrix(member.offset, 0, member.builtin.c_str(), 4, 4, buffer, nullptr);
        else
            table.AddVector(member.offset, 0, 4, member.builtin.c_str(), buffer, nullptr);
    }
    table.Finalize();
}
} // namespace

void BuildUniformLayouts(ProgramParameters& vertex, ProgramParameters& fragment)
{
    BuildLayout(vertex, "ffpMtlVProgUniform", VertexMembers());
    BuildLayout(fragment, "ffpMtlFShaderUniform", FragmentMembers());
}
} // namespace MetalFixedFunction
