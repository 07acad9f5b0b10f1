#include "Tools/SampleBundle/SampleShaderText.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

std::string ReadShaderSource(const char* fileName)
{
    const std::string path = std::string(ORVEL_SHADER_SOURCES_DIR) + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", path.c_str());
        return std::string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ShaderBody(const std::string& objectName, const std::string& text)
{
    ObjectBodyWriter body;
    body.String(objectName).String(text).String("").Int32(0).Bool(false).Align();
    return body.Bytes();
}
