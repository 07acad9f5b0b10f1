// Shader lookup by name: the name map, old names, hide flags, the serialized map and lookups during a parse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Serialize/ReplaceOneIDFunctor.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using shadertests::ShaderBody;
using shadertests::SimpleShaderText;

namespace
{
class ScriptMapperTest : public shadertests::ShaderAssetTest
{
protected:
    ScriptMapper* MakeMapper()
    {
        auto* mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Track(mapper);
        return mapper;
    }
    Shader* Named(const std::string& name, uint32_t hideFlags = 0)
    {
        Shader* shader = MakeShader(SimpleShaderText(name));
        shader->SetHideFlags(hideFlags);
        return shader;
    }
};

TEST_F(ScriptMapperTest, FindShaderByNameOldNameAndHideFlags)
{
    struct Case
    {
        const char* what;
        uint32_t firstFlags;
        uint32_t secondFlags;
        int expected; // index of the entry found
    };
    const Case cases[] = {
        {"both ordinary: the later one", 0, 0, 1},
        {"the later one hidden and unsaved: the first", 0, 13, 0},
        {"both hidden and unsaved: the first", 13, 13, 0},
        {"only some of the three bits: still the later one", 0, 5, 1},
        {"the first hidden: the later one", 13, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptMapper* mapper = MakeMapper();
        Shader* first = Named("Twin", c.firstFlags);
        Shader* second = Named("Twin", c.secondFlags);
        mapper->AddShader(first, "Twin");
        mapper->AddShader(second, "Twin");
        EXPECT_EQ(mapper->FindShader("Twin"), c.expected == 0 ? first : second);
    }

    ScriptMapper* mapper = MakeMapper();
    Shader* specular = Named("Specular");
    mapper->AddShader(specular, "Specular");
    EXPECT_EQ(mapper->FindShader(" Glossy"), specular);  // old name, current name found
    EXPECT_EQ(mapper->FindShader("specular"), nullptr);  // letter case counts
    EXPECT_EQ(mapper->FindShader(" glossy"), nullptr);
    EXPECT_EQ(mapper->FindShader("Glossy"), nullptr);
    EXPECT_EQ(mapper->FindShader(""), nullptr);
    // A shader registered under an old name is found under it before the table is consulted.
    Shader* old = Named("Old");
    mapper->AddShader(old, " Glossy");
    EXPECT_EQ(mapper->FindShader(" Glossy"), old);
    // A destroyed shader is skipped.
    ScriptMapper* gone = MakeMapper();
    Shader* doomed = Named("Gone");
    gone->AddShader(doomed, "Gone");
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), doomed));
    DeleteObjectImmediately(doomed);
    EXPECT_EQ(gone->FindShader("Gone"), nullptr);
}

TEST_F(ScriptMapperTest, NameOrderIsByteWise)
{
    ShaderNameLess less;
    EXPECT_TRUE(less("Diffuse", "Diffuse Detail"));
    EXPECT_FALSE(less("Diffuse Detail", "Diffuse"));
    EXPECT_TRUE(less("Z", "a"));
    EXPECT_TRUE(less(std::string("a\0b", 3), std::string("a\xff", 2)));
    EXPECT_FALSE(less("Same", "Same"));
    EXPECT_EQ(ScriptMapper::LookupCurrentShaderName("Alpha/Glossy"), std::string("Transparent/Specular"));
    EXPECT_EQ(ScriptMapper::LookupCurrentShaderName("alpha/glossy"), nullptr);
}

// The map read from a file: entries by instance ID, the first of a repeated reference wins, equal names keep
// map order, and lookups find the loaded shaders.
TEST_F(ScriptMapperTest, ReadsTheMapFromAWrittenFile)
{
    SerializedFileWriter file;
    ObjectBodyWriter map;
    map.Int32(4);
    map.PPtr(0, 3).String("Shared");
    map.PPtr(0, 2).String("Specular");
    map.PPtr(0, 3).String("Ignored"); // the same reference again: the first stays
    map.PPtr(0, 4).String("Shared");
    file.AddObject(1, ScriptMapper::kClassID, map.Bytes());
    file.AddObject(2, Shader::kClassID, ShaderBody("a", SimpleShaderText("Specular"), {}, false));
    file.AddObject(3, Shader::kClassID, ShaderBody("b", SimpleShaderText("Shared"), {}, false));
    file.AddObject(4, Shader::kClassID, ShaderBody("c", SimpleShaderText("Shared"), {}, false));
    const int32_t mapperID = WriteAndLocate(file, "managers.assets", 1);
    auto* mapper = PPtr<ScriptMapper>(mapperID).Get();
    ASSERT_NE(mapper, nullptr);
    const auto& objects = mapper->GetShaders().m_ObjectToName;
    ASSERT_EQ(objects.size(), 3u);
    const int32_t id2 = GetPersistentManager()->PathAndLocalIDToInstanceID("managers.assets", 2);
    const int32_t id3 = GetPersistentManager()->PathAndLocalIDToInstanceID("managers.assets", 3);
    const int32_t id4 = GetPersistentManager()->PathAndLocalIDToInstanceID("managers.assets", 4);
    EXPECT_EQ(objects.at(PPtr<Shader>(id3)), "Shared");
    const auto shared = mapper->GetShaders().m_NameToObject.equal_range("Shared");
    ASSERT_EQ(std::distance(shared.first, shared.second), 2);
    EXPECT_EQ(shared.first->second.GetInstanceID(), std::min(id3, id4));
    EXPECT_EQ(mapper->FindShader(" Glossy"), PPtr<Shader>(id2).Get());
    EXPECT_EQ(mapper->FindShader("Shared")->GetInstanceID(), std::max(id3, id4));

    // Written back, the same entries come out in instance-ID order.
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*mapper, bytes, kNoTransferInstructionFlags);
    ASSERT_EQ(bytes.size(), 4u + 3u * (4u + 4u + 4u + 8u));
    int32_t firstID = 0;
    std::memcpy(&firstID, &bytes[4], 4);
    EXPECT_EQ(firstID, std::min({id2, id3, id4}));
}

TEST_F(ScriptMapperTest, ReferencedShadersDuringAParse)
{
    // Baked: the dependency list answers, old names through the table, without the manager.
    Shader* specular = Named("Specular");
    std::vector<PPtr<Shader>> dependencies{PPtr<Shader>(specular)};
    EXPECT_EQ(FindReferencedShader(" Glossy", dependencies, true), specular);
    EXPECT_EQ(FindReferencedShader("Specular", dependencies, true), specular);
    EXPECT_EQ(FindReferencedShader("Other", dependencies, true), nullptr);
    EXPECT_EQ(dependencies.size(), 1u);

    // A shader waiting for its parse is parsed first; the parser's current name is what it was.
    Shader* waiting = Named("Waiting");
    waiting->UnloadRuntimeShader();
    waiting->FinishLoadThreaded();
    ASSERT_TRUE(waiting->GetNeedsParse() || waiting->GetRuntimeShader() == Shader::GetErrorRuntimeShader());
    std::vector<PPtr<Shader>> list{PPtr<Shader>(waiting)};
    CurrentShaderName() = "Outer";
    EXPECT_EQ(FindReferencedShader("Waiting", list, true), waiting);
    EXPECT_EQ(CurrentShaderName(), "Outer");
    EXPECT_FALSE(waiting->GetNeedsParse());
    EXPECT_EQ(waiting->GetShaderName(), "Waiting");

    // Not baked: through the manager in slot 4; a found shader joins the list once.
    ScriptMapper* mapper = MakeMapper();
    mapper->AddShader(specular, "Specular");
    SetGlobalManager(kScriptMapper, mapper);
    std::vector<PPtr<Shader>> found;
    EXPECT_EQ(FindReferencedShader(" Glossy", found, false), specular);
    EXPECT_EQ(FindReferencedShader("Specular", found, false), specular);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(FindReferencedShader("Missing", found, false), nullptr);
    EXPECT_EQ(GetScriptMapper(), mapper);
    SetGlobalManager(kScriptMapper, nullptr);
    EXPECT_EQ(FindReferencedShader("Specular", found, false), nullptr);
}
} // namespace

namespace
{
// Remapping replaces the references of the map and of a shader's dependency list; lookups follow.
TEST_F(ScriptMapperTest, RemappedReferencesAreFollowed)
{
    ScriptMapper* mapper = MakeMapper();
    Shader* before = Named("Remapped");
    Shader* after = Named("Remapped");
    mapper->AddShader(before, "Remapped");
    ReplaceOneIDFunctor replace(before->GetInstanceID(), after->GetInstanceID());
    {
        RemapTransfer remap(kNoTransferInstructionFlags, true);
        remap.SetGenerateIDFunctor(&replace);
        mapper->TransferRemap(remap);
    }
    EXPECT_EQ(mapper->FindShader("Remapped"), after);

    Shader* owner = Named("Owner");
    owner->GetDependencies().push_back(PPtr<Shader>(before));
    {
        RemapTransfer remap(kNoTransferInstructionFlags, true);
        remap.SetGenerateIDFunctor(&replace);
        owner->TransferRemap(remap);
    }
    ASSERT_EQ(owner->GetDependencies().size(), 1u);
    EXPECT_EQ(owner->GetDependencies()[0].GetInstanceID(), after->GetInstanceID());
}
} // namespace
