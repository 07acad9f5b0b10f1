#pragma once
// Shader objects of the sample data, carrying the texts kept in Tools/ShaderSources.
#include <cstdint>
#include <string>
#include <vector>

// A kept shader text; empty (with a message) when it cannot be read.
std::string ReadShaderSource(const char* fileName);
// A shader as stored: object name, text, path, no dependencies, not baked.
std::vector<uint8_t> ShaderBody(const std::string& objectName, const std::string& text);
