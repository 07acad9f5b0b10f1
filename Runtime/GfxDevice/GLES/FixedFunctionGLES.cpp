#include "Runtime/GfxDevice/GLES/FixedFunctionGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/Utilities/Log.h"

FixedFunctionKey BuildFixedFunctionKey(const DeviceStateGLES& state, int fogMode)
{
    FixedFunctionKey key;
    memset(&key, 0xFF, sizeof(key));
    memset(key.texGen, 0, sizeof(key.texGen));
    key.texMatrixBits = 0;
    key.cubeBits = 0;
    key.flags = state.lightingEnabled ? kFFLighting : 0;
    if (state.lightingEnabled)
    {
        int count = std::clamp(state.lightCount, 0, int(DeviceStateGLES::kMaxLights));
        key.lightCount = uint8_t(count);
        bool allDirectional = true;
        for (int i = 0; i < count; ++i)
        {
            uint32_t type = uint32_t(state.lightTypes[i]) & 0xF;
            key.lightTypes = (key.lightTypes & ~(0xFu << (4 * i))) | type << (4 * i);
            allDirectional = allDirectional && type == 1;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (state.specularEnabled)
            key.flags |= kFFSpecular;
        switch (state.colorMaterialMode)
        {
        case 0: break;
        case 1: key.flags |= kFFColorMaterialEmission; break;
        case 2: key.flags |= kFFColorMaterialAmbientDiffuse; break;
        default: ErrorString("Unsupported color material mode"); break;
        }
    }
    else
        key.lightCount = 0;
    if (!state.vertexColorPresent)
        key.flags |= kFFNoVertexColor;
    key.unitCount = uint8_t(std::clamp(state.activeTextureUnits, 0, int(kFixedFunctionMaxUnits)));
    for (int i = 0; i < key.unitCount; ++i)
    {
        const TextureUnitStateGLES& unit = state.textureUnits[i];
        if (unit.dimension == 4)
            key.cubeBits |= uint8_t(1 << i);
        key.colorCombiner[i] = unit.colorCombiner;
        key.alphaCombiner[i] = unit.alphaCombiner;
        key.texGen[i] = unit.texGen;
        if (unit.texGen > 0 || !unit.matrixIsIdentity)
            key.texMatrixBits |= 1u << (2 * i);
        if (unit.projectedCoordinates)
            key.texMatrixBits |= 2u << (2 * i);
    }
    key.fogMode = int8_t(fogMode == -1 ? 0 : fogMode);
    int alpha = state.alphaTestFunc;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    if ((gles != nullptr && gles->hasDriverAlphaTest) || alpha == 255 || alpha == 0 || alpha == 8)
        alpha = 0;
    key.alphaTestFunc = uint8_t(alpha);
    if (state.primitiveType == 5)
        key.flags |= kFFPoints;
    return key;
}

namespace
{
const char* const kMVP = "glstate_matrix_mvp";
const char* const kMV = "glstate_matrix_modelview0";
const char* const kIT = "glstate_matrix_invtrans_modelview0";
const char* const kAmbient = "glstate_lightmodel_ambient";

std::string Tex(int unit) { return "glstate_matrix_texture" + std::to_string(unit); }
std::string N(int value) { return std::to_string(value); }

bool UsesUniformBuffers(int uniformBuffers)
{
    if (uniformBuffers >= 0)
        return uniformBuffers != 0;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->uniformBuffers;
}

void EmitLightingFunctions(std::string& s, const FixedFunctionKey& key, const char* D)
{
    s += "\nvec3 direction(vec4 from, vec4 to)\n";
    s += "{\n";
    s += "    return (to.xyz * from.w - from.xyz * to.w);\n";
    s += "}\n";
    s += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n";
    s += "{\n";
    s += "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    s += std::string("    vec3 color = NdotL * ") + D + ".rgb * light.diffuse.rgb;\n";
    if (key.flags & kFFSpecular)
    {
        s += "    if (NdotL > 0.0)\n";
        s += "    {\n";
        s += "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n";
        s += "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n";
        s += "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
             "light.diffuse.rgb;\n";
        s += "    }\n";
    }
    s += "    return color;\n";
    s += "}\n";
    s += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n";
    s += "{\n";
    s += "    vec3 dirToLight = light.position.xyz;\n";
    s += "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
    s += "}\n";
    const char* const pointHead =
        "{\n"
        "    vec3 dirToLight = direction(eyePosition, light.position);\n"
        "    float distSqr = dot(dirToLight, dirToLight);\n"
        "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
        "    dirToLight *= inversesqrt(distSqr);\n";
    s += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
    s += pointHead;
    s += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
    s += "}\n";
    s += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
    s += pointHead;
    s += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
    s += "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n";
    s += "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n";
    s += "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n";
    s += "}\n";
}
} // namespace

std::string GenerateFixedFunctionVertexShader(const FixedFunctionKey& key, int V, int uniformBuffers)
{
    std::string s;
    const char* attr = V >= 300 ? "in " : "attribute ";
    const char* vary = V >= 300 ? "out " : "varying ";
    bool lighting = (key.flags & kFFLighting) != 0;
    int units = std::min<int>(key.unitCount, kFixedFunctionMaxUnits);
    if (V >= 300)
        s += "#version " + N(V) + " es\n";

    bool anyTexGen1 = false, anyTexGen4 = false, anyMatrix = false;
    for (int j = 0; j < units; ++j)
    {
        anyTexGen1 = anyTexGen1 || key.texGen[j] == 1;
        anyTexGen4 = anyTexGen4 || key.texGen[j] == 4;
        anyMatrix = anyMatrix || key.UsesMatrix(j);
    }
    bool needsEye =
        (lighting && key.lightCount > 0 && !(key.flags & kFFAllLightsDirectional)) || anyTexGen1 || anyTexGen4;
    bool needsIT = anyTexGen1;

    bool blocks = UsesUniformBuffers(uniformBuffers);
    std::string prefix = blocks ? " " : "uniform ";
    if (blocks)
        s += std::string("uniform ") + Vitrail::FastPropertyName("_ffTransform").GetName() + " {\n";
    s += "    " + prefix + "highp mat4 " + kMVP + ";\n";
    if (needsEye)
        s += "    " + prefix + "highp mat4 " + kMV + ";\n";
    if (needsIT)
        s += "    " + prefix + "highp mat4 " + kIT + ";\n";
    if (blocks)
        s += "};\n";

    s += std::string(attr) + "highp vec4 _glesVertex;\n";
    s += std::string(attr) + "mediump vec3 _glesNormal;\n";
    if (key.flags & kFFNoVertexColor)
        s += "uniform lowp vec4 _glesFFColor;\n";
    else
        s += std::string(attr) + "lowp vec4 _glesColor;\n";
    s += std::string(vary) + "lowp vec4 v_color;\n";

    if (key.fogMode > 0)
    {
        s += "uniform highp vec4 _glesFogParams;\n";
        s += "uniform lowp vec4 _glesFogColor;\n";
        s += std::string(vary) + "lowp vec4 _glesFogColorPreMul;\n";
        s += std::string(vary) + "lowp vec4 _glesFogVar;\n";
    }

    for (int j = 0; j < units; ++j)
    {
        s += std::string(attr) + (key.UsesMatrix(j) ? "highp" : "mediump") + " vec4 _glesMultiTexCoord" + N(j) + ";\n";
        if (key.IsCube(j))
            s += std::string(vary) + "highp vec3 v_texCoord" + N(j) + ";\n";
        else if (key.texGen[j] == 2)
            s += std::string(vary) + "highp vec4 v_texGenObjCoord" + N(j) + ";\n";
        else
            s += std::string(vary) + "mediump vec2 v_texCoord" + N(j) + ";\n";
    }

    if (anyMatrix)
    {
        if (blocks)
            s += std::string("uniform ") + Vitrail::FastPropertyName("_ffUVTransform").GetName() + " {\n";
        for (int k = 0; k < units; ++k)
            if (key.UsesMatrix(k))
                s += prefix + "highp mat4 " + Tex(k) + ";\n";
        if (blocks)
            s += "};\n";
    }

    const char* D = (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const char* A = (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* E = (key.flags & kFFColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission";
    if (lighting)
    {
        s += "struct LightModelParameters {\n";
        s += "    vec4 ambient;\n";
        s += "};\n";
        s += "struct MaterialParameters {\n";
        s += "    vec4 emission;\n";
        s += "    vec4 ambient;\n";
        s += "    vec4 diffuse;\n";
        s += "    vec4 specular;\n";
        s += "    float shininess;\n";
        s += "};\n";
        s += "uniform LightModelParameters _glesLightModel;\n";
        s += "uniform MaterialParameters _glesFrontMaterial;\n";
        if (key.lightCount > 0)
        {
            s += "struct LightSourceParameters {\n";
            s += "    vec4 diffuse;\n";
            s += "    vec4 position;\n";
            s += "    vec3 spotDirection;\n";
            s += "    vec4 atten;\n";
            s += "};\n";
            s += std::string("uniform vec4 ") + kAmbient + ";\n";
            for (int j = 0; j < 4; ++j)
            {
                s += "uniform vec4 orvel_LightColor" + N(j) + ";\n";
                s += "uniform vec4 orvel_LightPosition" + N(j) + ";\n";
                s += "uniform vec4 orvel_SpotDirection" + N(j) + ";\n";
                s += "uniform vec4 orvel_LightAtten" + N(j) + ";\n";
            }
            s += "uniform mat3 _glesNormalMatrix;\n";
            EmitLightingFunctions(s, key, D);
        }
    }

    s += "\nvoid main()\n";
    s += "{\n";
    s += std::string("    gl_Position = ") + kMVP + " * _glesVertex;\n";
    if (key.flags & kFFPoints)
        s += "    gl_PointSize = 1.0;\n";
    s += (key.flags & kFFNoVertexColor) ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    if (needsEye)
        s += std::string("    highp vec4 eyePosition  = ") + kMV + " * _glesVertex;\n";

    for (int j = 0; j < units; ++j)
    {
        std::string J = N(j), U = Tex(j);
        if (key.IsCube(j))
        {
            // A cube unit without its matrix takes its coordinate as it is (its matrix is not declared).
            if (key.UsesMatrix(j))
                s += "    v_texCoord" + J + " = vec3(" + U + " * _glesMultiTexCoord" + J + ");\n";
            else
                s += "    v_texCoord" + J + " = vec3(_glesMultiTexCoord" + J + ");\n";
            if (key.texGen[j] == 4)
            {
                s += "{\n";
                s += "    vec3 n = v_texCoord" + J + ".xyz;\n";
                s += "    v_texCoord" + J + " = reflect(eyePosition.xyz * eyePosition.w, n);\n";
                s += "}\n";
            }
        }
        else if (key.texGen[j] == 1)
        {
            s += "{\n";
            s += std::string("    vec3 n = vec3(") + kIT + " * _glesMultiTexCoord" + J + ");\n";
            s += "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n";
            s += "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n";
            s += "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n";
            s += "    v_texCoord" + J + " = vec2(" + U + " * vec4(texCoord, 0,0));\n";
            s += "}\n";
        }
        else if (key.texGen[j] == 2)
            s += "    v_texGenObjCoord" + J + " = (" + U + " * _glesMultiTexCoord" + J + ").xyzw;\n";
        else if (key.UsesMatrix(j))
        {
            s += "    vec4 tmpTexCoord" + J + " = (" + U + " * _glesMultiTexCoord" + J + ").xyzw;\n";
            if (key.IsProjected(j))
                s += "    v_texCoord" + J + " = tmpTexCoord" + J + ".xy / tmpTexCoord" + J + ".w;\n";
            else
                s += "    v_texCoord" + J + " = tmpTexCoord" + J + ".xy;\n";
        }
        else
            s += "    v_texCoord" + J + " = _glesMultiTexCoord" + J + ".xy;\n";
    }

    const char* const expLine = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    switch (key.fogMode)
    {
    case 3:
        s += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n";
        s += "    _patchFog = _patchFog * _patchFog;\n";
        s += expLine;
        break;
    case 2:
        s += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
        s += expLine;
        break;
    case 1:
        s += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
             "_glesFogVar.a = 1.0;\n";
        break;
    default: break;
    }
    if (key.fogMode >= 1 && key.fogMode <= 3)
        s += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";

    if (lighting)
    {
        s += std::string("    vec3 color        = ") + E + ".rgb + " + A + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0)
        {
            s += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int j = 0; j < std::min<int>(key.lightCount, 4); ++j)
            {
                std::string J = N(j);
                s += "    LightSourceParameters light" + J + ";\n";
                s += "    light" + J + ".diffuse = orvel_LightColor" + J + ";\n";
                s += "    light" + J + ".position = orvel_LightPosition" + J + ";\n";
                s += "    light" + J + ".spotDirection = orvel_SpotDirection" + J + ".xyz;\n";
                s += "    light" + J + ".atten = orvel_LightAtten" + J + ";\n";
                switch (key.LightType(j))
                {
                case 1: s += "    color += computeDirLight(light" + J + ", eyeNormal, vertexColor);\n"; break;
                case 0:
                    s += "    color += computeSpotLight(light" + J + ", eyePosition, eyeNormal, vertexColor);\n";
                    break;
                default:
                    s += "    color += computePointLight(light" + J + ", eyePosition, eyeNormal, vertexColor);\n";
                    break;
                }
            }
        }
        s += std::string("    float alpha = ") + D + ".a;\n";
        s += "    v_color = vec4(color, alpha);\n";
    }
    else
        s += "    v_color = vertexColor;\n";
    s += "}\n";
    return s;
}

std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKey& key, int V)
{
    std::string s;
    const char* vary = V >= 300 ? "in " : "varying ";
    const char* out = V >= 300 ? "_glesFragColor" : "gl_FragColor";
    int units = std::min<int>(key.unitCount, kFixedFunctionMaxUnits);
    bool alphaTest = key.alphaTestFunc != 0 && key.alphaTestFunc != 8;
    if (V >= 300)
        s += "#version " + N(V) + " es\n";
    s += std::string(vary) + "lowp vec4 v_color;\n";
    if (alphaTest)
        s += "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
    {
        s += std::string(vary) + "lowp vec4 _glesFogColorPreMul;\n";
        s += std::string(vary) + "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < units; ++i)
    {
        std::string I = N(i);
        if (key.IsCube(i))
        {
            s += std::string(vary) + "highp vec3 v_texCoord" + I + ";\n";
            s += "uniform samplerCube u_sampler" + I + ";\n";
        }
        else
        {
            if (key.texGen[i] == 2)
                s += std::string(vary) + "highp vec4 v_texGenObjCoord" + I + ";\n";
            else
                s += std::string(vary) + "mediump vec2 v_texCoord" + I + ";\n";
            s += "uniform sampler2D u_sampler" + I + ";\n";
        }
        s += "uniform lowp vec4 _glesTextureEnvColor" + I + ";\n";
    }
    if (V >= 300)
        s += "out lowp vec4 _glesFragColor;\n";
    s += "\nvoid main()\n";
    s += "{\n";
    s += "    lowp vec4 color = v_color;\n";
    for (int i = 0; i < units; ++i)
        if (!key.IsCube(i) && key.texGen[i] == 2)
        {
            std::string I = N(i);
            s += "\thighp vec2 v_texCoord" + I + " = v_texGenObjCoord" + I + ".xy / v_texGenObjCoord" + I + ".w;\n";
        }
    for (int i = 0; i < units; ++i)
    {
        std::string I = N(i);
        const char* sample = V >= 300 ? "texture" : key.IsCube(i) ? "textureCube" : "texture2D";
        s += "    {\n        /* Combiner " + I + " */\n";
        s += std::string("        lowp vec4 texture = ") + sample + "(u_sampler" + I + ", v_texCoord" + I + ");\n";
        s += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        uint32_t colorWord = uint32_t(key.colorCombiner[i]);
        uint32_t colorOperation = colorWord >> 8 & 0xFF;
        bool colorIsDot3 = !(colorWord & 0x8000) && (colorOperation == 6 || colorOperation == 7);
        if (key.colorCombiner[i] == key.alphaCombiner[i])
            EmitCombiner(s, i, colorWord, kCombinerWhole);
        else
        {
            EmitCombiner(s, i, colorWord, kCombinerColor);
            // A dot3 colour word assigns the whole colour; the alpha word would undo its alpha.
            if (!colorIsDot3)
                EmitCombiner(s, i, uint32_t(key.alphaCombiner[i]), kCombinerAlpha);
        }
        s += "    }\n";
    }
    if (key.fogMode > 0)
        s += std::string("    ") + out + " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        s += std::string("    ") + out + " = color;\n";
    if (alphaTest)
    {
        static const char* const kFails[] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
        if (key.alphaTestFunc == 1)
            s += "        discard;\n";
        else if (key.alphaTestFunc < 8)
        {
            s += std::string("    if (color.a ") + kFails[key.alphaTestFunc] + "_glesAlphaTestReference)\n";
            s += "        discard;\n";
        }
    }
    s += "}\n";
    return s;
}

void EmitCombinerArgument(std::string& out, int unit, int part, int operand, int source)
{
    out += "(";
    if (operand == 2 || operand == 3)
        out += "vec4(1.0) - ";
    switch (source)
    {
    case 0: out += "prev"; break;
    case 1: out += "texture"; break;
    case 2: out += "_glesTextureEnvColor" + std::to_string(unit); break;
    case 3: out += "v_color"; break;
    default:
        LogToConsole("Error: Unsupported combiner source %d\n", source);
        out += "vec4(1.0)";
        break;
    }
    out += ")";
    if (operand > 3)
        return;
    if (part == kCombinerAlpha)
        out += ".a";
    else if (operand == 1 || operand == 3)
        out += part == kCombinerWhole ? ".aaaa" : ".aaa";
    else
        out += part == kCombinerWhole ? ".rgba" : ".rgb";
}

void EmitCombiner(std::string& out, int unit, uint32_t word, int part)
{
    int source1 = int(word & 3), operand1 = int(word >> 2 & 0x3F);
    int source0 = int(word >> 16 & 3), operand0 = int(word >> 18 & 0x3F);
    int scale = int(word >> 24 & 0xFF);
    int source2 = 0, operand2 = 0;
    int operation;
    if (word & 0x8000)
    {
        source2 = int(word >> 8 & 3);
        operand2 = int(word >> 11 & 3) * 2 + 1;
        switch (word >> 13 & 3)
        {
        case 1: operation = 8; break;
        case 3: operation = 9; break;
        case 2:
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
            operation = 5;
            break;
        default: operation = 5; break;
        }
    }
    else
    {
        operation = int(word >> 8 & 0xFF);
        if (operation == 6 || operation == 7)
        {
            if (part == kCombinerAlpha)
                return;
            part = kCombinerWhole;
        }
        else if (operation == 5 || operation == 8 || operation == 9)
            operation = -operation; // a three-argument operation without its third argument
    }
    static const char* const kSuffix[] = {"", ".rgb", ".a"};
    static const char* const kType[] = {"vec4", "vec3", "float"};
    std::string T = kType[part];
    auto arg = [&](int which, int argPart) {
        switch (which)
        {
        case 0: EmitCombinerArgument(out, unit, argPart, operand0, source0); break;
        case 1: EmitCombinerArgument(out, unit, argPart, operand1, source1); break;
        default: EmitCombinerArgument(out, unit, argPart, operand2, source2); break;
        }
    };
    out += std::string("        color") + kSuffix[part] + " = ";
    switch (operation)
    {
    case 0: arg(0, part); break;
    case 1: arg(0, part); out += " * "; arg(1, part); break;
    case 2: out += "("; arg(0, part); out += " + "; arg(1, part); out += ")"; break;
    case 3: out += "("; arg(0, part); out += " + "; arg(1, part); out += " - " + T + "(0.5)" + ")"; break;
    case 4: out += "("; arg(0, part); out += " - "; arg(1, part); out += ")"; break;
    case 5: out += "mix("; arg(1, part); out += ", "; arg(0, part); out += ", "; arg(2, kCombinerAlpha); out += ")"; break;
    case 6:
        out += T + "(vec3(4.0 * dot(";
        arg(0, kCombinerColor);
        out += " - vec3(0.5), ";
        arg(1, kCombinerColor);
        out += " - vec3(0.5))), ";
        arg(0, kCombinerAlpha);
        out += ")";
        break;
    case 7:
        out += T + "(4.0 * dot(";
        arg(0, kCombinerColor);
        out += " - vec3(0.5), ";
        arg(1, kCombinerColor);
        out += " - vec3(0.5)))";
        break;
    case 8: out += "("; arg(0, part); out += " * "; arg(2, part); out += " + "; arg(1, part); out += ")"; break;
    case 9: out += "("; arg(0, part); out += " * "; arg(2, part); out += " - "; arg(1, part); out += ")"; break;
    default:
    {
        char message[64];
        snprintf(message, sizeof(message), "Error: Unsupported combiner operation %d\n",
                 operation < 0 ? -operation : operation);
        ErrorString(message);
        out += T + "(1.0)";
        break;
    }
    }
    if (scale != 1)
        out += " * float(" + std::to_string(scale) + ".0)";
    out += ";\n";
}
