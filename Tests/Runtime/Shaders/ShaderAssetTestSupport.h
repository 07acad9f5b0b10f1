#pragma once
// Shader assets for tests: made in memory from a text, or written into a data folder with a fresh persistent
// manager (the built-in resource file mapped into it) and loaded back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace shadertests
{
// A text with one pass that every device runs.
std::string SimpleShaderText(const std::string& name);

// A shader body as written: name, text, path, dependencies as (file ID, path ID), the baked byte.
std::vector<uint8_t> ShaderBody(const std::string& objectName, const std::string& text,
                                const std::vector<std::pair<int32_t, int32_t>>& dependencies, bool baked);

class ShaderAssetTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new shader in memory parsed from the text; destroyed after the test.
    Shader* MakeShader(const std::string& text);
    // Writes the file into the test folder and answers the instance ID of a local ID in it.
    int32_t WriteAndLocate(const SerializedFileWriter& file, const std::string& fileName, int64_t localID);
    // Maps the built-in resource file to a written one and fills the built-in table.
    void UseBuiltinResources(const SerializedFileWriter& file);
    void Track(Object* object) { m_Objects.push_back(object); }

    TemporaryFolder m_Folder;
    std::vector<Object*> m_Objects;
    bool m_Builtins = false;
};
} // namespace shadertests
