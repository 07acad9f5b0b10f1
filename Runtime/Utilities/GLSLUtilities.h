#pragma once
// Plain-text edits of GLSL sources for the OpenGL ES program builder: fog code injection, the GLSL
// version of a source and the array test of uniform reflection.
#include <cstddef>
#include <string>

// Patches fog of mode 1 (linear), 2 (exponential) or 3 (exponential squared) into both sources:
// declarations after the leading preprocessor lines, the fog factor after the statement that writes
// gl_Position, and the fragment output routed through a temporary blended with the fog colour at the end
// of main. perVertexColor selects the variant with two extra varyings (see HasRoomForFogVaryings).
// False when a source lacks what the patch needs; the texts may then be partly edited and are to be
// discarded.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexColor);
// True when the "varying " declarations of the vertex source plus two more fit the device's maximum
// number of varying vectors.
bool HasRoomForFogVaryings(const std::string& vertexSource, int maxVaryingVectors);
// The number of a leading "#version N" directive, 0 when the source does not start with one.
int GetGLSLVersion(const std::string& source);
// The position after leading blanks and whole lines starting with '#'.
size_t SkipPreprocessorLines(const std::string& source);
// Moves past the next ';' and any line feeds and carriage returns after it; false when there is none.
bool FindStatementEnd(const std::string& source, size_t& inOutPosition);
// Replaces every occurrence of oldText from the position on, continuing after each replacement.
void ReplaceAll(std::string& source, const std::string& oldText, const std::string& newText, size_t from);
// outEndsInZero: the name has at least 4 characters and ends in "[0]". The result is that flag or a
// reported size above 1.
bool IsArrayUniformName(const char* name, int length, int reportedSize, bool& outEndsInZero);
