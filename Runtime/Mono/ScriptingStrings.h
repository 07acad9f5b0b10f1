#pragma once
// Managed strings for engine code: conversion to and from UTF-8 engine strings.
#include <cstddef>
#include <string>

#include "Runtime/Mono/ScriptingTypes.h"

// UTF-8 text of a managed string; null gives the empty string. Unpaired surrogates are encoded
// as they stand (three bytes each).
std::string ScriptingStringToCpp(ScriptingStringPtr text);
// The same for the string held in a slot (a field or array element of string type).
std::string ScriptingStringToCpp(const ScriptingStringPtr* slot);
std::string ScriptingStringToCpp(const ScriptingStringRef& text);
bool ScriptingStringIsNull(const ScriptingStringPtr* slot);
// Converts and assigns the result, up to its first NUL byte, to the engine string.
void ScriptingStringAssignToCpp(ScriptingStringPtr text, std::string& out);

// New managed strings; null text gives null.
ScriptingStringRef ScriptingStringNew(const char* utf8);
ScriptingStringRef ScriptingStringNewLength(const char* utf8, size_t byteCount);
