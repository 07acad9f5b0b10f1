#pragma once
// The OpenGL ES entry-point table. Engine code makes every OpenGL ES call through the table of the
// context current on its thread:
//
//     const GLFunctions& gl = GetGL();
//     gl.glClear(GL_COLOR_BUFFER_BIT);
//
// A slot is null when the context does not offer the function: OpenGL ES 3.0 functions on an OpenGL ES
// 2.0 context, and an extension's functions when the context's extension string does not list the
// extension. (EGL hands out a stub for any name, so asking it is no test of presence.) Include this header
// only where OpenGL ES is called; it brings in the OpenGL ES headers.
#include <GLES2/gl2.h>
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <cstddef>
#include <cstdint>
#include <cstdint>

#include "Platform/GL/GLFunctionList.h"

struct GLFunctions
{
#define ORVEL_GL_FUNCTION_FIELD(type, name, ...) type name;
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_FUNCTION_FIELD)
    ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_FUNCTION_FIELD)
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_FUNCTION_FIELD)
#undef ORVEL_GL_FUNCTION_FIELD
};

// Slot numbers, in the order of the lists: OpenGL ES 2.0, then 3.0, then the extensions.
enum GLFunctionIndex : size_t
{
#define ORVEL_GL_FUNCTION_INDEX(type, name, ...) kGLFunction_##name,
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_FUNCTION_INDEX)
    ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_FUNCTION_INDEX)
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_FUNCTION_INDEX)
#undef ORVEL_GL_FUNCTION_INDEX
    kGLFunctionCount
};

// A resolved entry point before it is cast to its own type.
using GLProc = void (*)();

namespace GLCurrentFunctions
{
// The functions of the context current on this thread, kept beside the current table so that GetGL is one
// thread-local read on the draw path. Written only when the current table changes.
extern constinit thread_local const GLFunctions* t_Functions;
} // namespace GLCurrentFunctions

// The table of the context current on this thread. Without a current context every slot points at a
// function that logs the call once and does nothing (returning zero).
inline const GLFunctions& GetGL() { return *GLCurrentFunctions::t_Functions; }

// The context check: while on, every call made on a thread that holds no current context is counted and
// logged as an error (once per function). On under ORVEL_GL_CONTEXT_CHECK=1 or by SetGLContextCheck.
void SetGLContextCheck(bool on);
bool IsGLContextCheckOn();
uint64_t GetGLContextCheckFailures();

// The current context's entry point for a function name ("glGenQueriesEXT"), or null when the context
// does not offer it or the name is not in the table.
GLProc LookupGLEntryPoint(const char* name);

// The slot number of a function name; kGLFunctionCount when the name is not in the table.
size_t FindGLFunctionIndex(const char* name);
const char* GetGLFunctionName(size_t index);

// Call counting for tests. While it is on, every non-null slot of every table points at a counting
// function that adds one to a process-wide counter of that function and forwards the call; while it is
// off the slots hold the drivers' functions themselves, so counting costs nothing. Switch it only while no
// other thread makes OpenGL ES calls; pointers copied out of a table (LookupGLEntryPoint) keep the form
// they had when copied.
void SetGLCallCounting(bool enabled);
bool IsGLCallCounting();
void ResetGLCallCounts();
// Calls of the named function since the last reset (0 for a name not in the table).
uint64_t GetGLCallCount(const char* name);
