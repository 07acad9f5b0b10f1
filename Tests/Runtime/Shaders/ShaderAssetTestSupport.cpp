#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"

#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace shadertests
{
std::string SimpleShaderText(const std::string& name)
{
    return "Shader \"" + name + "\" { SubShader { Pass { Color (1,1,1,1) } } }";
}

std::vector<uint8_t> ShaderBody(const std::string& objectName, const std::string& text,
                                const std::vector<std::pair<int32_t, int32_t>>& dependencies, bool baked)
{
    ObjectBodyWriter body;
    body.String(objectName).String(text).String("");
    body.Int32(static_cast<int32_t>(dependencies.size()));
    for (const auto& dependency : dependencies)
        body.PPtr(dependency.first, dependency.second);
    body.Bool(baked).Align();
    return body.Bytes();
}

void ShaderAssetTest::SetUp()
{
    SetBaseDirectory(m_Folder.Path());
    CreatePersistentManager(2);
}

void ShaderAssetTest::TearDown()
{
    DestroyErrorRuntimeShader();
    for (Object* object : m_Objects)
        DeleteObjectImmediately(object);
    // Everything loaded from the test's files goes with the test.
    for (int32_t classID : {int32_t(Shader::kClassID), int32_t(ScriptMapper::kClassID)})
    {
        std::vector<int32_t> ids;
        Object::ListObjectIDsOfClass(classID, &ids, false);
        for (int32_t id : ids)
            if (Object* object = Object::FindLoadedObject(id))
                DeleteObjectImmediately(object);
    }
    if (m_Builtins)
        CleanupBuiltinResources();
    CleanupPersistentManager();
    ClearBaseDirectory();
}

Shader* ShaderAssetTest::MakeShader(const std::string& text)
{
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse(text);
    Track(shader);
    return shader;
}

int32_t ShaderAssetTest::WriteAndLocate(const SerializedFileWriter& file, const std::string& fileName, int64_t localID)
{
    EXPECT_TRUE(file.WriteToFile(m_Folder / fileName));
    return GetPersistentManager()->PathAndLocalIDToInstanceID(fileName, localID);
}

void ShaderAssetTest::UseBuiltinResources(const SerializedFileWriter& file)
{
    ASSERT_TRUE(file.WriteToFile(m_Folder / "builtin.bytes"));
    GetPersistentManager()->SetPathRemap("library/orvel default resources", m_Folder / "builtin.bytes");
    InitializeBuiltinResources();
    m_Builtins = true;
}
} // namespace shadertests
