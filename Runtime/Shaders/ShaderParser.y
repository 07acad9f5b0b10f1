/* The shader-language grammar. Actions fill the parse tree of the current shader and the inherited render
   state on the state stack. Every record a symbol holds is owned by that symbol until an action consumes it;
   when the parse stops early, the destructors below free what is still on the value stack. */
%define api.prefix {vitrail_yy}
%define api.token.prefix {TOK_}

%code requires {
#include <cstdint>

#include "Runtime/Shaders/ParsedShader.h"

struct ParserVec4
{
    float v[4];
};
typedef Vitrail::ParserVector<Vitrail::ParserTextureStage> ParserStageList;
}

%code {
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ShaderParserState.h"
#include "Runtime/Shaders/ShaderTags.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYMALLOC(size) MallocWithLabel((size), 16, kMemShader, kAllocateOptionReturnNullOnFailure, "", __LINE__)
#define YYFREE(ptr) FreeWithLabel((ptr), kMemShader)

using namespace Vitrail;

int vitrail_yylex() { return ScanToken(); }
void vitrail_yyerror(const char* message) { ReportParseError(message); }

namespace
{
template <typename T>
T* NewRecord()
{
    return ORVEL_NEW(T, kMemShader)();
}
template <typename T>
void DeleteRecord(T* record)
{
    ORVEL_DELETE(record, kMemShader);
}

// Copies a token string and gives it back to the temporary allocator.
std::string TakeString(char* text)
{
    std::string result(text != nullptr ? text : "");
    FreeTokenString(text);
    return result;
}
std::string TakeUpperString(char* text)
{
    std::string result = TakeString(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return result;
}
int TakePropertyId(char* text)
{
    FastPropertyName name;
    name.Init(text);
    FreeTokenString(text);
    return name.index;
}
ParserValue PropertyValue(char* text) { return ParserValue{0, TakePropertyId(text)}; }
ParserValue EnumValue(int value) { return LiteralValue(float(value)); }
ParserColor LiteralColor(ParserValue r, ParserValue g, ParserValue b, ParserValue a)
{
    return ParserColor{r, g, b, a, -1};
}
ParserShader& Shader() { return *ParserGlobals().shader; }
ParserPassState& State() { return CurrentParserState(); }

void AddTags(ParserTagMap& target, ParserTagMap* tags)
{
    // A tag already present keeps its value.
    for (const auto& tag : *tags)
        target.insert(tag);
    DeleteRecord(tags);
}
void SetTag(ParserTagMap* tags, char* name, char* value)
{
    const int nameId = GetShaderTagID(TakeString(name));
    (*tags)[nameId] = GetShaderTagID(TakeString(value));
}
void StoreProgram(char* kindText, ParserProgram* program);
ParserTextureStage* NewTextureStage() { return NewRecord<ParserTextureStage>(); }
} // namespace
}

%union {
    int ival;
    float fval;
    char* sval;
    Vitrail::ParserValue pval;
    Vitrail::ParserColor color;
    ParserVec4 vec4;
    Vitrail::ParserPropertyList* props;
    Vitrail::ParserStringList* strs;
    Vitrail::ParserTextureDefault* texdef;
    Vitrail::ParserPassList* passes;
    Vitrail::ParserBasePass* pass;
    Vitrail::ParserGrabPass* grab;
    Vitrail::ParserTagMap* tags;
    Vitrail::ParsedChannelBinding* binding;
    ParserStageList* stages;
    Vitrail::ParserTextureStage* stage;
    Vitrail::ParserProgram* program;
    Vitrail::ParsedProgramRecord* record;
    Vitrail::ParserSubShader* subshader;
}

%token <sval> IDENT STRING BRACKETED
%token <fval> NUMBER
%token <ival> CULL_MODE BLEND_FACTOR BLEND_OPERATION COMPARE_FUNCTION TEXGEN_MODE COLOR_MASK_BITS BIND_TARGET
%token <ival> FOG_MODE COMBINER_SOURCE TEXTURE_DIMENSION COLOR_MATERIAL_MODE STENCIL_OPERATION COLORMASK
%token PROPERTIES RANGE BIND BINDCHANNELS TAGS LOD SHADER SUBSHADER CATEGORY FALLBACK DEPENDENCY CUSTOMEDITOR
%token ON OFF SEPARATESPECULAR OFFSET NAME ZWRITE ZTEST ALPHATEST FOG STENCIL ALPHATOMASK CULL MATERIAL
%token AMBIENT DIFFUSE SPECULAR EMISSION SHININESS BLEND BLENDOP COLORMATERIAL COLOR LIGHTING PASS GRABPASS
%token USEPASS PROGRAM SUBPROGRAM GPUPROGRAMID
%token SETTEXTURE FLOAT VECTOR MATRIX MATRIXHALF KEYWORDS CONSTBUFFER BINDCB SETBUFFER
%token VECTORINT SCALARINT VECTORBOOL SCALARBOOL VECTORHALF SCALARHALF VECTORSHORT SCALARSHORT
%token CONSTANTCOLOR COMBINE STAGE_ONE QUAD DOUBLE LERP DOT3 DOT3RGBA LIGHTMAPMODE TEXGEN
%token MODE DENSITY
%token REF READMASK WRITEMASK COMP COMPFRONT COMPBACK STENCIL_PASS FAIL ZFAIL PASSFRONT FAILFRONT ZFAILFRONT
%token PASSBACK FAILBACK ZFAILBACK

%type <props> property_list
%type <strs> attributes keyword_strings
%type <vec4> vector_literal
%type <texdef> texture_options
%type <subshader> subshader
%type <passes> pass_list
%type <pass> pass
%type <grab> grab_items
%type <tags> tag_list
%type <binding> bind_list
%type <stages> texture_stages
%type <stage> texture_stage stage_commands
%type <program> subprograms
%type <record> program_items
%type <pval> float_value factor blend_op mask compare stencil_op cull switch
%type <color> color
%type <ival> flag source scale combiner_op combiner scalar_kind vector_kind matrix_kind

%destructor { FreeTokenString($$); } <sval>
%destructor { DeleteRecord($$); } <props> <strs> <texdef> <grab> <tags> <binding> <stages> <stage> <record> <subshader>
%destructor { DestroyParserPassList($$); } <passes>
%destructor { DestroyParserPass($$); } <pass>
%destructor { DestroyParserProgram($$); } <program>

%%

shader
    : SHADER STRING { Shader().name = $2; SetParsedShaderName($2); } '{' properties items '}' { FreeTokenString($2); }
    ;

properties
    : %empty
    | PROPERTIES '{' property_list '}' {
          for (ParserProperty& property : *$3)
              Shader().properties.push_back(std::move(property));
          DeleteRecord($3);
      }
    ;

property_list
    : %empty { $$ = NewRecord<ParserPropertyList>(); }
    | property_list attributes IDENT '(' STRING ',' COLOR ')' '=' vector_literal {
          AddColorPropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, $10.v);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' FLOAT ')' '=' vector_literal {
          AddVectorPropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, $10.v);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' VECTOR ')' '=' vector_literal {
          AddVectorPropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, $10.v);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' FLOAT ')' '=' NUMBER {
          AddFloatPropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, $10);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER {
          AddRangePropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, $15, $9, $11);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' TEXTURE_DIMENSION ')' '=' STRING {
          ParserTextureDefault texture = NewTextureDeclaration();
          texture.defaultTextureName = TakeString($10);
          texture.dimension = $7;
          AddTexturePropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, texture);
          DeleteRecord($2);
          $$ = $1;
      }
    | property_list attributes IDENT '(' STRING ',' TEXTURE_DIMENSION ')' '=' STRING '{' texture_options '}' {
          $12->defaultTextureName = TakeString($10);
          $12->dimension = $7;
          AddTexturePropertyDeclaration(*$1, TakeString($3), TakeString($5), *$2, *$12);
          DeleteRecord($12);
          DeleteRecord($2);
          $$ = $1;
      }
    ;

attributes
    : %empty { $$ = NewRecord<ParserStringList>(); }
    | attributes BRACKETED { $1->push_back(TakeString($2)); $$ = $1; }
    ;

vector_literal
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = ParserVec4{{$2, $4, $6, $8}}; }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = ParserVec4{{$2, $4, $6, 1.0f}}; }
    ;

texture_options
    : %empty { $$ = NewRecord<ParserTextureDefault>(); }
    | texture_options TEXTURE_DIMENSION { $1->dimension = $2; $$ = $1; }
    | texture_options TEXGEN TEXGEN_MODE { $1->texGenMode = $3; $$ = $1; }
    | texture_options MATRIX BRACKETED { $1->matrixName = TakeString($3); $$ = $1; }
    | texture_options LIGHTMAPMODE { $$ = $1; }
    ;

items
    : %empty
    | items category
    | items subshader { Shader().subShaders.push_back($2); }
    | items fallback
    | items CUSTOMEDITOR STRING { Shader().customEditor = TakeString($3); }
    ;

fallback
    : FALLBACK STRING { Shader().fallbackName = TakeString($2); }
    | FALLBACK STRING ',' NUMBER { Shader().fallbackName = TakeString($2); }
    | FALLBACK OFF { Shader().fallbackOff = 1; }
    | DEPENDENCY STRING '=' STRING {
          std::string name = TakeString($2);
          Shader().dependencies.emplace_back(std::move(name), TakeString($4));
      }
    ;

category
    : CATEGORY '{' { PushParserState(); } state_commands items '}' { PopParserState(); }
    ;

subshader
    : SUBSHADER '{' { PushParserState(); } pass_list '}' {
          ParserSubShader* subShader = NewRecord<ParserSubShader>();
          subShader->passes.swap(*$4);
          DestroyParserPassList($4);
          subShader->tags = State().tags;
          subShader->LOD = State().LOD;
          PopParserState();
          $$ = subShader;
      }
    ;

pass_list
    : state_commands pass { $$ = NewRecord<ParserPassList>(); $$->push_back($2); }
    | pass_list state_commands pass { $1->push_back($3); $$ = $1; }
    ;

pass
    : PASS '{' { PushParserState(); ClearProgramSlots(); } state_commands texture_stages '}' {
          ParserPass* pass = NewRecord<ParserPass>();
          pass->state = State();
          pass->textureStages.swap(*$5);
          DeleteRecord($5);
          ShaderParserGlobals& globals = ParserGlobals();
          for (int kind = 0; kind < kParserProgramKindCount; ++kind)
          {
              pass->programs[kind] = globals.programSlots[kind];
              globals.programSlots[kind] = nullptr;
          }
          PopParserState();
          $$ = pass;
      }
    | GRABPASS '{' grab_items '}' { $$ = $3; }
    | USEPASS STRING {
          ParserUsePass* pass = NewRecord<ParserUsePass>();
          pass->passName = TakeString($2);
          $$ = pass;
      }
    ;

grab_items
    : %empty { $$ = NewRecord<ParserGrabPass>(); }
    | grab_items TAGS '{' tag_list '}' { AddTags($1->tags, $4); $$ = $1; }
    | grab_items NAME STRING { $1->name = TakeUpperString($3); $$ = $1; }
    | grab_items STRING { $1->textureName = TakeString($2); $$ = $1; }
    ;

tag_list
    : %empty { $$ = NewRecord<ParserTagMap>(); }
    | tag_list IDENT '=' IDENT { SetTag($1, $2, $4); $$ = $1; }
    | tag_list STRING '=' STRING { SetTag($1, $2, $4); $$ = $1; }
    ;

state_commands
    : %empty
    | state_commands state_command
    ;

state_command
    : LOD NUMBER { State().LOD = TruncateParsedNumber($2); }
    | NAME STRING { State().name = TakeUpperString($2); }
    | TAGS '{' tag_list '}' { AddTags(State().tags, $3); }
    | BINDCHANNELS '{' bind_list '}' { State().channels.Merge(*$3); DeleteRecord($3); }
    | MATERIAL '{' { PushParserState(); } material_commands '}' {
          ParserPassState& block = State();
          ParserPassState& outer = ParentParserState();
          outer.diffuse = block.diffuse;
          outer.ambient = block.ambient;
          outer.specular = block.specular;
          outer.emission = block.emission;
          outer.shininess = block.shininess;
          PopParserState();
      }
    | FOG '{' { PushParserState(); } fog_commands '}' {
          ParserPassState& block = State();
          ParserPassState& outer = ParentParserState();
          outer.fogStart = block.fogStart;
          outer.fogEnd = block.fogEnd;
          outer.fogDensity = block.fogDensity;
          outer.fogColor = block.fogColor;
          outer.fogMode = block.fogMode;
          PopParserState();
      }
    | STENCIL '{' { PushParserState(); } stencil_commands '}' {
          ParserPassState& block = State();
          ParserPassState& outer = ParentParserState();
          memcpy(outer.stencilOp, block.stencilOp, sizeof(outer.stencilOp));
          outer.stencilReadMask = block.stencilReadMask;
          outer.stencilWriteMask = block.stencilWriteMask;
          outer.stencilRef = block.stencilRef;
          PopParserState();
      }
    | COLOR color { State().color = $2; }
    | LIGHTING flag { State().lighting = uint8_t($2); }
    | SEPARATESPECULAR flag { State().separateSpecular = uint8_t($2); }
    | ALPHATOMASK switch { State().alphaToMask = $2; }
    | ZWRITE switch { State().zWrite = $2; }
    | ZTEST compare { State().zTest = $2; }
    | ZTEST ON { State().zTest = EnumValue(4); }
    | ZTEST OFF { State().zTest = EnumValue(0); }
    | ALPHATEST compare float_value { State().alphaTestFunc = $2; State().alphaTestRef = $3; }
    | ALPHATEST ON float_value { State().alphaTestFunc = EnumValue(4); State().alphaTestRef = $3; }
    | ALPHATEST OFF { State().alphaTestFunc = EnumValue(0); }
    | CULL cull { State().cull = $2; }
    | CULL OFF { State().cull = EnumValue(0); }
    | COLORMATERIAL COLOR_MATERIAL_MODE { State().colorMaterial = $2; }
    | COLORMASK mask { State().colorMask = $2; }
    | BLEND factor factor {
          ParserPassState& state = State();
          state.blendSrcRGB = state.blendSrcAlpha = $2;
          state.blendDstRGB = state.blendDstAlpha = $3;
      }
    | BLEND factor factor ',' factor factor {
          ParserPassState& state = State();
          state.blendSrcRGB = $2;
          state.blendDstRGB = $3;
          state.blendSrcAlpha = $5;
          state.blendDstAlpha = $6;
      }
    | BLEND OFF {
          ParserPassState& state = State();
          state.blendSrcRGB = state.blendSrcAlpha = EnumValue(1);
          state.blendDstRGB = state.blendDstAlpha = EnumValue(0);
      }
    | BLENDOP blend_op { State().blendOpRGB = State().blendOpAlpha = $2; }
    | BLENDOP blend_op ',' blend_op { State().blendOpRGB = $2; State().blendOpAlpha = $4; }
    | OFFSET float_value ',' float_value { State().offsetFactor = $2; State().offsetUnits = $4; }
    | GPUPROGRAMID NUMBER { State().gpuProgramId = TruncateParsedNumber($2); }
    | PROGRAM STRING '{' subprograms '}' { StoreProgram($2, $4); }
    ;

material_commands
    : %empty
    | material_commands AMBIENT color { State().ambient = $3; }
    | material_commands DIFFUSE color { State().diffuse = $3; }
    | material_commands SPECULAR color { State().specular = $3; }
    | material_commands EMISSION color { State().emission = $3; }
    | material_commands SHININESS float_value { State().shininess = $3; }
    ;

fog_commands
    : %empty
    | fog_commands COLOR color { State().fogColor = $3; }
    | fog_commands MODE FOG_MODE { State().fogMode = $3; }
    | fog_commands DENSITY float_value { State().fogDensity = $3; }
    | fog_commands RANGE float_value ',' float_value { State().fogStart = $3; State().fogEnd = $5; }
    ;

stencil_commands
    : %empty
    | stencil_commands REF float_value { State().stencilRef = $3; }
    | stencil_commands READMASK float_value { State().stencilReadMask = $3; }
    | stencil_commands WRITEMASK float_value { State().stencilWriteMask = $3; }
    | stencil_commands COMP compare { State().stencilOp[0][kParserStencilComp] = $3; }
    | stencil_commands COMPFRONT compare { State().stencilOp[1][kParserStencilComp] = $3; }
    | stencil_commands COMPBACK compare { State().stencilOp[2][kParserStencilComp] = $3; }
    | stencil_commands STENCIL_PASS stencil_op { State().stencilOp[0][kParserStencilPass] = $3; }
    | stencil_commands FAIL stencil_op { State().stencilOp[0][kParserStencilFail] = $3; }
    | stencil_commands ZFAIL stencil_op { State().stencilOp[0][kParserStencilZFail] = $3; }
    | stencil_commands PASSFRONT stencil_op { State().stencilOp[1][kParserStencilPass] = $3; }
    | stencil_commands FAILFRONT stencil_op { State().stencilOp[1][kParserStencilFail] = $3; }
    | stencil_commands ZFAILFRONT stencil_op { State().stencilOp[1][kParserStencilZFail] = $3; }
    | stencil_commands PASSBACK stencil_op { State().stencilOp[2][kParserStencilPass] = $3; }
    | stencil_commands FAILBACK stencil_op { State().stencilOp[2][kParserStencilFail] = $3; }
    | stencil_commands ZFAILBACK stencil_op { State().stencilOp[2][kParserStencilZFail] = $3; }
    ;

float_value
    : NUMBER { $$ = LiteralValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
factor
    : BLEND_FACTOR { $$ = EnumValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
blend_op
    : BLEND_OPERATION { $$ = EnumValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
mask
    : COLOR_MASK_BITS { $$ = EnumValue($1); }
    | OFF { $$ = EnumValue(0); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
compare
    : COMPARE_FUNCTION { $$ = EnumValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
stencil_op
    : STENCIL_OPERATION { $$ = EnumValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
cull
    : CULL_MODE { $$ = EnumValue($1); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
switch
    : ON { $$ = EnumValue(1); }
    | OFF { $$ = EnumValue(0); }
    | BRACKETED { $$ = PropertyValue($1); }
    ;
flag
    : ON { $$ = 1; }
    | OFF { $$ = 0; }
    ;
color
    : '(' float_value ',' float_value ',' float_value ',' float_value ')' { $$ = LiteralColor($2, $4, $6, $8); }
    | '(' float_value ',' float_value ',' float_value ')' { $$ = LiteralColor($2, $4, $6, LiteralValue(1.0f)); }
    | BRACKETED {
          const ParserValue unset = {0, -1};
          $$ = ParserColor{unset, unset, unset, unset, TakePropertyId($1)};
      }
    ;

bind_list
    : BIND STRING ',' BIND_TARGET {
          $$ = NewRecord<ParsedChannelBinding>();
          $$->Bind(ChannelFromName($2), $4, true, ParserGlobals().errors);
          FreeTokenString($2);
      }
    | bind_list BIND STRING ',' BIND_TARGET {
          $1->Bind(ChannelFromName($3), $5, true, ParserGlobals().errors);
          FreeTokenString($3);
          $$ = $1;
      }
    ;

texture_stages
    : %empty { $$ = NewRecord<ParserStageList>(); }
    | texture_stages texture_stage { $1->push_back(*$2); DeleteRecord($2); $$ = $1; }
    ;

texture_stage
    : SETTEXTURE BRACKETED { $$ = NewTextureStage(); $$->textureId = TakePropertyId($2); }
    | SETTEXTURE BRACKETED '{' stage_commands '}' { $$ = $4; $$->textureId = TakePropertyId($2); }
    ;

stage_commands
    : %empty { $$ = NewTextureStage(); }
    | stage_commands CONSTANTCOLOR color {
          $1->constantColor[0] = $3.r;
          $1->constantColor[1] = $3.g;
          $1->constantColor[2] = $3.b;
          $1->constantColor[3] = $3.a;
          $1->constantColorId = $3.colorPropertyId;
          $1->hasConstantColor = 1;
          $$ = $1;
      }
    | stage_commands COMBINE combiner { $1->colorCombiner = $1->alphaCombiner = uint32_t($3); $$ = $1; }
    | stage_commands COMBINE combiner ',' combiner {
          $1->colorCombiner = uint32_t($3);
          $1->alphaCombiner = uint32_t($5) | 0x00040004u;
          $$ = $1;
      }
    | stage_commands MATRIX BRACKETED { $1->matrixId = TakePropertyId($3); $$ = $1; }
    ;

source
    : COMBINER_SOURCE { $$ = $1; }
    | STAGE_ONE '-' COMBINER_SOURCE { $$ = $3 + 8; }
    ;
scale
    : %empty { $$ = 1; }
    | DOUBLE { $$ = 2; }
    | QUAD { $$ = 4; }
    ;
combiner_op
    : '+' { $$ = 2; }
    | '+' '-' { $$ = 3; }
    | '-' { $$ = 4; }
    | DOT3 { $$ = 6; }
    | DOT3RGBA { $$ = 7; }
    | LERP '(' COMBINER_SOURCE ')' { $$ = 0x80 | $3; }
    ;
combiner
    : source scale { $$ = int(uint32_t($1) << 16 | uint32_t($2) << 24); }
    | source combiner_op source scale {
          $$ = int(uint32_t($1) << 16 | uint32_t($2) << 8 | uint32_t($3) | uint32_t($4) << 24);
      }
    | source '*' source scale { $$ = int(uint32_t($1) << 16 | 0x100u | uint32_t($3) | uint32_t($4) << 24); }
    | source '*' source '+' source scale {
          $$ = int(uint32_t($1) << 16 | uint32_t($3) << 8 | 0xA000u | uint32_t($5) | uint32_t($6) << 24);
      }
    | source '*' source '+' '-' source scale {
          $$ = int(uint32_t($1) << 16 | uint32_t($3) << 8 | 0xC000u | uint32_t($6) | uint32_t($7) << 24);
      }
    | source '*' source '-' source scale {
          $$ = int(uint32_t($1) << 16 | uint32_t($3) << 8 | 0xE000u | uint32_t($5) | uint32_t($6) << 24);
      }
    ;

subprograms
    : %empty { $$ = NewRecord<ParserProgram>(); }
    | subprograms SUBPROGRAM STRING '{' { ParserGlobals().skipSubProgram = IsSubProgramForOtherDevice(ParserGlobals().deviceType, $3) != 0; } program_items '}' {
          if ($6 != nullptr)
              $1->subPrograms.push_back($6);
          ParserGlobals().skipSubProgram = false;
          FreeTokenString($3);
          $$ = $1;
      }
    | subprograms SUBPROGRAM '{' program_items '}' {
          if ($4 != nullptr)
              $1->subPrograms.push_back($4);
          $$ = $1;
      }
    ;

scalar_kind
    : SCALARINT { $$ = 1; }
    | SCALARBOOL { $$ = 2; }
    | SCALARHALF { $$ = 3; }
    | SCALARSHORT { $$ = 4; }
    ;
vector_kind
    : VECTORINT { $$ = 1; }
    | VECTORBOOL { $$ = 2; }
    | VECTORHALF { $$ = 3; }
    | VECTORSHORT { $$ = 4; }
    ;
matrix_kind
    : MATRIX { $$ = 0; }
    | MATRIXHALF { $$ = 3; }
    ;

program_items
    : %empty { $$ = ParserGlobals().skipSubProgram ? nullptr : NewRecord<ParsedProgramRecord>(); }
    | program_items STRING {
          std::string text = TakeString($2);
          if ($1 != nullptr)
              $1->programText = std::move(text);
          $$ = $1;
      }
    | program_items BIND STRING BIND_TARGET {
          if ($1 != nullptr)
              $1->channels.Bind(ChannelFromName($3), $4, false, nullptr);
          FreeTokenString($3);
          $$ = $1;
      }
    | program_items FLOAT NUMBER BRACKETED {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddVectorParameter(*$1, 0, TruncateParsedNumber($3), 1, name);
          $$ = $1;
      }
    | program_items VECTOR NUMBER BRACKETED {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddVectorParameter(*$1, 0, TruncateParsedNumber($3), 4, name);
          $$ = $1;
      }
    | program_items VECTOR NUMBER BRACKETED NUMBER {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddVectorParameter(*$1, 0, TruncateParsedNumber($3), TruncateParsedNumber($5), name);
          $$ = $1;
      }
    | program_items scalar_kind NUMBER BRACKETED {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddVectorParameter(*$1, $2, TruncateParsedNumber($3), 1, name);
          $$ = $1;
      }
    | program_items vector_kind NUMBER BRACKETED NUMBER {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddVectorParameter(*$1, $2, TruncateParsedNumber($3), TruncateParsedNumber($5), name);
          $$ = $1;
      }
    | program_items matrix_kind NUMBER BRACKETED {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddMatrixParameter(*$1, $2, TruncateParsedNumber($3), name, 4);
          $$ = $1;
      }
    | program_items matrix_kind NUMBER BRACKETED NUMBER {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddMatrixParameter(*$1, $2, TruncateParsedNumber($3), name, TruncateParsedNumber($5));
          $$ = $1;
      }
    | program_items SETTEXTURE NUMBER BRACKETED TEXTURE_DIMENSION {
          std::string name = TakeString($4);
          const int index = TruncateParsedNumber($3);
          if ($1 != nullptr)
              AddTextureParameter(*$1, index, name, $5, index);
          $$ = $1;
      }
    | program_items SETTEXTURE NUMBER BRACKETED TEXTURE_DIMENSION NUMBER {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddTextureParameter(*$1, TruncateParsedNumber($3), name, $5, TruncateParsedNumber($6));
          $$ = $1;
      }
    | program_items SETTEXTURE BRACKETED TEXTURE_DIMENSION {
          std::string name = TakeString($3);
          if ($1 != nullptr)
          {
              const int index = int($1->textureParams.size());
              AddTextureParameter(*$1, index, name, $4, index);
          }
          $$ = $1;
      }
    | program_items KEYWORDS '{' keyword_strings '}' {
          if ($1 != nullptr)
              SetProgramKeywords(*$1, *$4);
          DeleteRecord($4);
          $$ = $1;
      }
    | program_items CONSTBUFFER STRING NUMBER {
          std::string name = TakeString($3);
          if ($1 != nullptr)
              AddConstantBuffer(*$1, name, TruncateParsedNumber($4));
          $$ = $1;
      }
    | program_items BINDCB STRING NUMBER {
          std::string name = TakeString($3);
          if ($1 != nullptr)
              AddConstantBufferBinding(*$1, name, TruncateParsedNumber($4));
          $$ = $1;
      }
    | program_items SETBUFFER NUMBER BRACKETED {
          std::string name = TakeString($4);
          if ($1 != nullptr)
              AddBufferParameter(*$1, TruncateParsedNumber($3), name);
          $$ = $1;
      }
    ;

keyword_strings
    : %empty { $$ = NewRecord<ParserStringList>(); }
    | keyword_strings STRING { $1->push_back(TakeString($2)); $$ = $1; }
    ;

%%

namespace
{
void StoreProgram(char* kindText, ParserProgram* program)
{
    static const char* const kKinds[kParserProgramKindCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    ShaderParserGlobals& globals = ParserGlobals();
    int kind = 0;
    for (int i = 1; i < kParserProgramKindCount; ++i)
        if (strcmp(kindText, kKinds[i]) == 0)
            kind = i;
    if (kind == 0)
    {
        if (globals.errors != nullptr)
            globals.errors->AddError("Shader program had errors", globals.line, false);
        DestroyParserProgram(program);
    }
    else
    {
        if (globals.programSlots[kind] != nullptr)
        {
            if (globals.errors != nullptr)
            {
                char message[128];
                snprintf(message, sizeof(message), "Shader program of type '%s' already exists", kindText);
                globals.errors->AddError(message, globals.line, false);
            }
            DestroyParserProgram(globals.programSlots[kind]);
        }
        globals.programSlots[kind] = program;
    }
    FreeTokenString(kindText);
}
} // namespace

namespace Vitrail
{
int ParseGrammar() { return vitrail_yyparse(); }
} // namespace Vitrail
