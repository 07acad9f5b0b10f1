#pragma once
// The GLSL machinery shared by program objects and the fixed-function programs: section splitting, default
// precision, standard attribute locations, compiling with logs, and uniform reflection into a parameter table.
#include <string>
#include <vector>

class ProgramParameters;
struct UsedPropertyIds;
struct VertexChannelBinding;

// The text between "#ifdef <name>" and its matching "#endif" (nested "#if" pairs stay inside). outRest, when
// given, gets the text without the section; a missing section or closing "#endif" gives "" and leaves outRest
// as it was.
std::string ExtractSection(const char* name, const std::string& text, std::string* outRest);
// Inserts the default float precision after the leading white space and "#" lines of a fragment text.
std::string AddDefaultPrecision(const std::string& fragmentText, bool highp);

// Binds the standard attribute locations the vertex text uses and records their mesh channels; a tangent
// (named "TANGENT" at least twice) takes the first free texture-coordinate input from 7. False, logged,
// when a location is beyond the driver's attribute count.
// An attribute name and the location it was bound to before linking.
struct AttributeBinding
{
    std::string name;
    int location;
};
using AttributeBindings = std::vector<AttributeBinding>;
// outBound, when given, gets every binding made, in order.
bool BindStandardAttributes(const std::string& vertexText, VertexChannelBinding& channels, unsigned program,
                            AttributeBindings* outBound = nullptr);
// Binds every active attribute of one program to the same location in another (outBound as above).
void CopyAttributeBindings(unsigned toProgram, unsigned fromProgram, AttributeBindings* outBound = nullptr);
// The bindings as one line ("name=location;..."), for keys.
std::string DescribeAttributeBindings(const AttributeBindings& bindings);
// The first binding a linked program does not keep ("_glesVertex at 3, bound to 0"); empty when it keeps them
// all. An attribute the program does not use has no location and is not counted.
std::string FindMovedAttribute(unsigned program, const AttributeBindings& bindings);

// kind 0 vertex, 1 fragment, 2 program.
enum { kShaderLogVertex = 0, kShaderLogFragment = 1, kShaderLogProgram = 2 };
bool CompileShaderWithLog(unsigned shader, int kind, const std::string& text);
void DumpShaderLog(unsigned object, int kind, const char* text);

// The engine name of a GLSL built-in uniform ("_glesLightModel.ambient" → "glstate_lightmodel_ambient"),
// or null.
const char* LookupBuiltinUniform(const char* name);
// Reflects the active uniform blocks and uniforms of a linked program into the table (see the program
// object); samplers are registered and given units only when asked.
void ReflectUniforms(unsigned program, ProgramParameters& table, UsedPropertyIds* properties, bool registerSamplers);
// Uses the program, reflects with samplers and makes the uniform buffer of every block.
void ReflectAndBind(unsigned program, ProgramParameters& table, UsedPropertyIds* properties);
// The attribute count of the device (queried from the context before the capability record exists).
int GetMaxVertexAttribsGLES();
