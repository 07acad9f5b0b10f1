#pragma once
// What the shader-language scanner, the grammar and the parse entry share while one text is parsed.
//
// Shaders parse on the main thread (in FinishLoad), one at a time: the parser state, the current shader name
// and the program slots below are process-wide and unlocked, so nothing else may parse at the same time.
#include <cstddef>

namespace Vitrail
{
class ShaderDiagnostics;
struct ParserShader;
struct ParserPassState;
struct ParserProgram;

struct ShaderParserGlobals
{
    int line = 1;                           // the scanner's current line
    int deviceType = 0;                     // picks the sub-programs to keep
    ShaderDiagnostics* errors = nullptr;    // the diagnostics of the parse
    ParserShader* shader = nullptr;         // the tree being filled
    ParserProgram* programSlots[6] = {};    // the programs of the pass being read, by kind (owned)
    bool skipSubProgram = false;            // the sub-program being read is for another device
};
ShaderParserGlobals& ParserGlobals();

// Token strings live in the parse's temporary string allocator; a consumed token gives its string back. Never
// null: a string that cannot be allocated is empty.
char* AllocTokenString(const char* text, size_t length);
void FreeTokenString(char* text);
// Creates (true) or destroys (false) the temporary string allocator.
void SetTokenStringAllocator(bool present);

// "Parse error: <text>" as an error at the current line.
void ReportParseError(const char* text);

// The state stack: its last element is the current state.
ParserPassState& CurrentParserState();
// The state under the current one (a Material, Fog or Stencil block copies its result into it).
ParserPassState& ParentParserState();
// Appends a copy of the current state.
void PushParserState();
// Removes and destroys the last state.
void PopParserState();
// Pushes the root state (not owned by the stack).
void PushRootParserState(ParserPassState* root);
// Destroys every state above the root, removes the root, releases the storage.
void ClearParserStateStack();

// Deletes what the program slots hold and empties them.
void ClearProgramSlots();

// The name read from "Shader" "<name>" (GetParsedShaderName in ShaderParse.h reads it): set by the grammar,
// cleared with room for 99 characters when a parse starts, shrunk to its text when it ends.
void SetParsedShaderName(const char* name);
void ClearParsedShaderName();
void ShrinkParsedShaderName();

// The scanner over one byte range; ScanToken answers 0 at the end, and after a scan error.
void BeginScanBytes(const char* bytes, int length);
int ScanToken();
void EndScan();

// Runs the generated parser: 0 accepted, 1 syntax error, 2 stack exhausted.
int ParseGrammar();
} // namespace Vitrail
