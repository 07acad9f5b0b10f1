#pragma once
// The entry into the shader-language front end: a shader text in, its parse tree (ParsedShader.h) out.
//
// Shaders parse on the main thread (in FinishLoad), one at a time: the parser state, the current shader name
// and the program slots are process-wide and unlocked, so nothing else may parse at the same time.
#include <cstddef>
#include <string>
#include <vector>

namespace Vitrail
{
class ShaderDiagnostics;
struct ParserShader;

// Parses a text (no terminating NUL needed; a leading UTF-8 byte-order mark is skipped) for a device type
// (8 OpenGL ES 2.0, 11 OpenGL ES 3.0, 16 Metal). Diagnostics are added to errors, which the caller cleared.
// Answers a tree owned by the caller (DestroyParsedShader), or null after a syntax error, a scan error that
// ended the text early or an exhausted parser stack. Errors recorded by grammar actions do not make it null:
// the caller decides from the diagnostics.
ParserShader* ParseShaderText(const char* text, size_t length, int deviceType, ShaderDiagnostics* errors);

// The name read from "Shader" "<name>" by the last parse; cleared when the next parse starts.
const std::string& GetParsedShaderName();

// One token of the scanner, for tools and tests.
struct ScannedShaderToken
{
    int kind;       // 0 at the end; character tokens are the character's code
    int intValue;   // value tokens with an int value
    float floatValue; // numbers
    std::string text; // identifiers, strings and bracketed names
    int line;       // the line counter after the token
};
// Scans a text to its end (including the final kind-0 token) without parsing it.
std::vector<ScannedShaderToken> ScanShaderText(const char* text, size_t length, ShaderDiagnostics* errors);
// Scans a text and answers the number of tokens before the end.
size_t CountShaderTokens(const char* text, size_t length);
} // namespace Vitrail
