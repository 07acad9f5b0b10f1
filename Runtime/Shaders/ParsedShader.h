#pragma once
// The parse tree of one shader text: declared properties, subshaders with their passes and inherited render
// state, fixed-function texture stages and the records of embedded GPU programs. Built by the shader-language
// parser (ShaderParse.h), turned into runtime shaders later, freed with DestroyParsedShader.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"

namespace Vitrail
{
class ShaderDiagnostics;

template <typename T>
using ParserVector = std::vector<T, StlAllocator<T, kMemShader>>;
typedef ParserVector<std::string> ParserStringList;
typedef std::map<int, int, std::less<int>, StlAllocator<std::pair<const int, int>, kMemShader>> ParserTagMap;

// Converts a parsed number to an int: toward zero, saturating at the int range, NaN to 0.
int TruncateParsedNumber(float value);

// A value or the property it is read from: a literal has property id -1; a bracketed name gives (0, its id).
struct ParserValue
{
    float value;
    int propertyId;
};
inline ParserValue LiteralValue(float value) { return ParserValue{value, -1}; }

struct ParserColor
{
    ParserValue r, g, b, a;
    int colorPropertyId; // set when one bracketed name gives the whole colour
};

// Mesh channels (sources) bound to shader inputs (targets) 0..28.
enum { kParsedChannelTargetCount = 29 };
struct ParsedChannelBinding
{
    int source[kParsedChannelTargetCount];
    uint32_t targetMask;
    uint32_t sourceMask;

    ParsedChannelBinding() { Reset(); }
    void Reset();
    // With validate set an invalid pair records "Invalid channel binding (%d to %d)" and binds nothing. A source
    // outside the channel range (an unknown channel name) binds nothing and sets no bit.
    void Bind(int source, int target, bool validate, ShaderDiagnostics* errors);
    void Merge(const ParsedChannelBinding& other);
};
bool ValidateChannelBinding(int source, int target, ShaderDiagnostics* errors);

// The inherited render state of the parser: category, subshader and pass blocks each start from a copy.
struct ParserPassState
{
    std::string name;
    ParserValue zTest, zWrite, alphaTestFunc, alphaTestRef, shininess, cull, offsetFactor, offsetUnits;
    uint8_t lighting;
    ParserValue alphaToMask, blendSrcRGB, blendDstRGB, blendSrcAlpha, blendDstAlpha, blendOpRGB, blendOpAlpha,
        colorMask;
    ParserColor color, diffuse, ambient, specular, emission;
    uint8_t separateSpecular;
    // Three sets (general, front, back) of pass, fail, zFail, comp.
    ParserValue stencilOp[3][4];
    ParserValue stencilReadMask, stencilWriteMask, stencilRef;
    ParserValue fogStart, fogEnd, fogDensity;
    ParserColor fogColor;
    int fogMode;      // -1 global, 0 off, 1 linear, 2 exp, 3 exp2
    int gpuProgramId; // -1 none
    int colorMaterial; // 0 none, 1 emission, 2 ambient and diffuse
    ParsedChannelBinding channels;
    ParserTagMap tags;
    int LOD;

    // Every value (0, -1), colour ids -1, empty name, channels and tags.
    ParserPassState();
};

enum ParserStencilOp
{
    kParserStencilPass = 0,
    kParserStencilFail,
    kParserStencilZFail,
    kParserStencilComp
};

struct ParsedValueParam
{
    std::string name;
    int type; // 0 float, 1 int, 2 bool, 3 half, 4 short
    int index;
    int dimension;
};
struct ParsedMatrixParam
{
    std::string name;
    int type;
    int index;
    int rows;
};
struct ParsedTextureParam
{
    std::string name;
    int index;
    int dimension;
    int samplerIndex;
};
struct ParsedBufferParam
{
    std::string name;
    int index;
};
struct ParsedConstantBuffer
{
    std::string name;
    ParserVector<ParsedValueParam> valueParams;
    ParserVector<ParsedMatrixParam> matrixParams;
    int size;
};
struct ParsedConstantBufferBinding
{
    std::string name;
    int bindIndex;
};

// One compiled program variant.
struct ParsedProgramRecord
{
    std::string programText;
    ParsedChannelBinding channels;
    uint64_t keywordMask = 0;
    ParserVector<ParsedValueParam> valueParams;
    ParserVector<ParsedMatrixParam> matrixParams;
    ParserVector<ParsedTextureParam> textureParams;
    ParserVector<ParsedBufferParam> bufferParams;
    ParserVector<ParsedConstantBuffer> constantBuffers;
    ParserVector<ParsedConstantBufferBinding> constantBufferBindings;
};

void SetProgramKeywords(ParsedProgramRecord& record, const ParserStringList& keywords);
void AddConstantBuffer(ParsedProgramRecord& record, const std::string& name, int size);
void AddConstantBufferBinding(ParsedProgramRecord& record, const std::string& name, int bindIndex);
void AddVectorParameter(ParsedProgramRecord& record, int type, int index, int dimension, const std::string& name);
void AddMatrixParameter(ParsedProgramRecord& record, int type, int index, const std::string& name, int rows);
void AddTextureParameter(ParsedProgramRecord& record, int index, const std::string& name, int dimension,
                         int samplerIndex);
void AddBufferParameter(ParsedProgramRecord& record, int index, const std::string& name);

// The kept sub-programs of one "Program" block.
struct ParserProgram
{
    ParserVector<ParsedProgramRecord*> subPrograms; // owned
    ~ParserProgram();
};
void DestroyParserProgram(ParserProgram* program);

enum ParserProgramKind
{
    kParserProgramVertex = 1,
    kParserProgramFragment,
    kParserProgramGeometry,
    kParserProgramHull,
    kParserProgramDomain,
    kParserProgramKindCount = 6
};

struct ParserTextureDefault
{
    std::string matrixName;
    std::string defaultTextureName;
    int dimension = 5;
    int texGenMode = 0;
};

enum ParserPropertyType
{
    kParserPropertyColor = 0,
    kParserPropertyVector,
    kParserPropertyFloat,
    kParserPropertyRange,
    kParserPropertyTexture
};
enum
{
    kParserPropertyHideInInspector = 1,
    kParserPropertyPerRendererData = 2
};

struct ParserProperty
{
    std::string name;
    std::string description;
    ParserStringList attributes;
    int type = 0;
    int flags = 0;
    float value[4] = {0, 0, 0, 0}; // colour or vector; float in [0]; range as default, minimum, maximum
    ParserTextureDefault texture;
};
typedef ParserVector<ParserProperty> ParserPropertyList;

ParserProperty MakePropertyDeclaration(const std::string& name, const std::string& description, int type,
                                       const ParserStringList& attributes);
void AddFloatPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, float value);
void AddVectorPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                  const ParserStringList& attributes, const float value[4]);
void AddColorPropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, const float value[4]);
void AddRangePropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                 const ParserStringList& attributes, float value, float minimum, float maximum);
void AddTexturePropertyDeclaration(ParserPropertyList& list, const std::string& name, const std::string& description,
                                   const ParserStringList& attributes, const ParserTextureDefault& texture);
ParserTextureDefault NewTextureDeclaration();

struct ParserTextureStage
{
    int textureId = -1;
    int matrixId = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    ParserValue constantColor[4] = {{0, -1}, {0, -1}, {0, -1}, {0, -1}};
    int constantColorId = -1;
    uint8_t hasConstantColor = 0;
};

enum ParserPassKind
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2
};

struct ParserBasePass
{
    int kind;
    explicit ParserBasePass(int passKind) : kind(passKind) {}
    virtual ~ParserBasePass() {}
};

struct ParserPass : ParserBasePass
{
    ParserPassState state; // name, render state, channels, tags and LOD as they stood at the pass's end
    ParserVector<ParserTextureStage> textureStages;
    ParserProgram* programs[kParserProgramKindCount] = {}; // by kind; slot 0 never set; owned

    ParserPass() : ParserBasePass(kParserPassNormal) {}
    ~ParserPass() override;
};

struct ParserGrabPass : ParserBasePass
{
    std::string name; // upper case
    std::string textureName;
    ParserTagMap tags;
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
};

struct ParserUsePass : ParserBasePass
{
    std::string passName;
    ParserUsePass() : ParserBasePass(kParserPassUse) {}
};
void DestroyParserPass(ParserBasePass* pass);

typedef ParserVector<ParserBasePass*> ParserPassList;
void DestroyParserPassList(ParserPassList* passes);

struct ParserSubShader
{
    ParserPassList passes; // owned
    ParserTagMap tags;
    int LOD = 0;
    ~ParserSubShader();
};

struct ParserShader
{
    ParserPropertyList properties;
    ParserVector<ParserSubShader*> subShaders; // owned
    std::string name;
    std::string customEditor;
    std::string fallbackName;
    ParserVector<std::pair<std::string, std::string>> dependencies;
    uint8_t fallbackOff = 0;
};

void DestroyParsedShader(ParserShader* shader);

// 1 when a sub-program named for another device is to be skipped for this device type, else 0.
int IsSubProgramForOtherDevice(int deviceType, const char* name);
} // namespace Vitrail
