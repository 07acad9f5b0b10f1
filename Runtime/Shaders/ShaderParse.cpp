#include "Runtime/Shaders/ShaderParse.h"

#include <climits>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderGrammar.h"
#include "Runtime/Shaders/ShaderParserState.h"

namespace Vitrail
{
namespace
{
void SetRootDefaults(ParserPassState& root)
{
    root.zTest = LiteralValue(4);
    root.zWrite = LiteralValue(1);
    root.alphaTestFunc = root.alphaTestRef = LiteralValue(0);
    root.shininess = LiteralValue(0);
    root.cull = LiteralValue(2);
    root.offsetFactor = root.offsetUnits = LiteralValue(0);
    root.lighting = 0;
    root.separateSpecular = 0;
    root.alphaToMask = LiteralValue(0);
    root.blendSrcRGB = root.blendSrcAlpha = LiteralValue(1);
    root.blendDstRGB = root.blendDstAlpha = LiteralValue(0);
    root.blendOpRGB = root.blendOpAlpha = LiteralValue(0);
    root.colorMask = LiteralValue(15);
    const ParserColor black = {LiteralValue(0), LiteralValue(0), LiteralValue(0), LiteralValue(1), -1};
    root.color = root.diffuse = root.ambient = root.specular = root.emission = black;
    for (auto& set : root.stencilOp)
    {
        set[kParserStencilPass] = set[kParserStencilFail] = set[kParserStencilZFail] = LiteralValue(0);
        set[kParserStencilComp] = LiteralValue(8);
    }
    root.stencilReadMask = root.stencilWriteMask = LiteralValue(255);
    root.stencilRef = LiteralValue(0);
    root.fogStart = ParserValue{0, FastPropertyName("orvel_FogStart").index};
    root.fogEnd = ParserValue{0, FastPropertyName("orvel_FogEnd").index};
    root.fogDensity = ParserValue{0, FastPropertyName("orvel_FogDensity").index};
    const ParserValue unset = {0, -1};
    root.fogColor = ParserColor{unset, unset, unset, unset, FastPropertyName("orvel_FogColor").index};
    root.fogMode = -1;
    root.gpuProgramId = -1;
    root.colorMaterial = 0;
    root.LOD = 0;
}

// Sets up what the scanner and the grammar share, and tears it down: between two parses the context holds
// no shader, no diagnostics, no temporary strings, no states and no programs.
class ParseContext
{
public:
    ParseContext(int deviceType, ShaderDiagnostics* errors, ParserShader* shader)
    {
        ShaderParserGlobals& globals = ParserGlobals();
        globals.deviceType = deviceType;
        // A parse that stopped inside a pass or a sub-program leaves nothing for this one.
        ClearProgramSlots();
        globals.skipSubProgram = false;
        PushRootParserState(&m_Root);
        globals.errors = errors;
        globals.shader = shader;
        SetTokenStringAllocator(true);
    }
    ~ParseContext()
    {
        SetTokenStringAllocator(false);
        ShaderParserGlobals& globals = ParserGlobals();
        globals.shader = nullptr;
        globals.errors = nullptr;
        ClearParserStateStack();
        ClearProgramSlots();
        globals.skipSubProgram = false;
    }
    ParserPassState& Root() { return m_Root; }

private:
    ParserPassState m_Root;
};
} // namespace

ParserShader* ParseShaderText(const char* text, size_t length, int deviceType, ShaderDiagnostics* errors)
{
    if (length > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }
    ClearParsedShaderName();
    ParserShader* shader = ORVEL_NEW(ParserShader, kMemShader)();
    // The scanner copies the text into a buffer of length + 2 bytes counted in an int.
    if (length > size_t(INT_MAX) - 2)
    {
        if (errors != nullptr)
            errors->AddError("Parse error: shader text too large", -1, false);
        DestroyParsedShader(shader);
        return nullptr;
    }
    int result;
    {
        ParseContext context(deviceType, errors, shader);
        SetRootDefaults(context.Root());
        BeginScanBytes(text, int(length));
        result = ParseGrammar();
        EndScan();
    }
    ShrinkParsedShaderName();
    if (result != 0)
    {
        DestroyParsedShader(shader);
        return nullptr;
    }
    return shader;
}

std::vector<ScannedShaderToken> ScanShaderText(const char* text, size_t length, ShaderDiagnostics* errors)
{
    std::vector<ScannedShaderToken> tokens;
    if (length > size_t(INT_MAX) - 2)
        return tokens;
    ParseContext context(0, errors, nullptr);
    BeginScanBytes(text, int(length));
    for (;;)
    {
        ScannedShaderToken token = {};
        token.kind = ScanToken();
        if (token.kind == TOK_IDENT || token.kind == TOK_STRING || token.kind == TOK_BRACKETED)
        {
            token.text = vitrail_yylval.sval != nullptr ? vitrail_yylval.sval : "";
            FreeTokenString(vitrail_yylval.sval);
        }
        else if (token.kind == TOK_NUMBER)
            token.floatValue = vitrail_yylval.fval;
        else if (token.kind > 255)
            token.intValue = vitrail_yylval.ival;
        token.line = ParserGlobals().line;
        tokens.push_back(std::move(token));
        if (token.kind <= 0)
            break;
    }
    EndScan();
    return tokens;
}

size_t CountShaderTokens(const char* text, size_t length)
{
    if (length > size_t(INT_MAX) - 2)
        return 0;
    ParseContext context(0, nullptr, nullptr);
    BeginScanBytes(text, int(length));
    size_t count = 0;
    for (int kind = ScanToken(); kind > 0; kind = ScanToken())
    {
        if (kind == TOK_IDENT || kind == TOK_STRING || kind == TOK_BRACKETED)
            FreeTokenString(vitrail_yylval.sval);
        ++count;
    }
    EndScan();
    return count;
}
} // namespace Vitrail
