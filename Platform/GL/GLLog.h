#pragma once
// Where the OpenGL ES layer reports what went wrong: a function the engine installs at start-up, or
// standard error until one is installed.
typedef void (*GLLogFunction)(const char* message);
void SetGLLogFunction(GLLogFunction function);

// Formats and reports one message (no trailing newline needed).
void GLLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
