// Script-side shaders and materials over their native bodies: shaders by name (old built-in names
// included), property IDs, materials made from a shader or a material, colours, floats, textures and the
// render queue, and the order of the checks when arguments are missing.
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

const char* const kMaterialTestShader =
    "Shader \"Test/Main\" { Properties { _Color (\"Main colour\", Color) = (1,1,1,1) "
    "_MainTex (\"Main texture\", 2D) = \"white\" {} _Cutoff (\"Cut\", Float) = 0.5 } "
    "SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { Color [_Color] } } }";

class ShaderBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        ScriptComponentTest::SetUp();
        mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, mapper);
        main = NewShader(kMaterialTestShader);
        mapper->AddShader(main, "Test/Main");
        diffuse = NewShader("Shader \"Diffuse\" { SubShader { Pass { Color (1,1,1,1) } } }");
        mapper->AddShader(diffuse, "Diffuse");
    }
    void TearDown() override
    {
        SetGlobalManager(kScriptMapper, nullptr);
        DeleteObjectImmediately(mapper);
        DeleteObjectImmediately(main);
        DeleteObjectImmediately(diffuse);
        ScriptComponentTest::TearDown();
        SetGfxDevice(nullptr);
    }
    static Shader* NewShader(const char* text)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(text);
        return shader;
    }
    static Ref<System::String> Text(const char* text) { return System::String::New(text); }

    RecordingGfxDevice device;
    ScriptMapper* mapper = nullptr;
    Shader* main = nullptr;
    Shader* diffuse = nullptr;
};

TEST_F(ShaderBindingTest, ShadersByNameAndPropertyIDs)
{
    const size_t logged = log.messages.size();
    Ref<System::String> unknown = Text("No/Such");
    EXPECT_EQ(Script::Shader::Find(unknown), nullptr);
    EXPECT_EQ(Script::Shader::Find(nullptr), nullptr);
    EXPECT_EQ(log.messages.size(), logged);

    Ref<System::String> mainName = Text("Test/Main");
    Ref<Script::Shader> found = Script::Shader::Find(mainName);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetInstanceID(), main->GetInstanceID());
    Ref<System::String> oldName = Text(" Diffuse");
    Ref<Script::Shader> replaced = Script::Shader::Find(oldName);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetInstanceID(), diffuse->GetInstanceID());

    EXPECT_EQ(Script::Shader::PropertyToID(nullptr), -1);
    Ref<System::String> colour = Text("_Color");
    Ref<System::String> again = Text("_Color");
    EXPECT_EQ(Script::Shader::PropertyToID(colour), Script::Shader::PropertyToID(again));
}

TEST_F(ShaderBindingTest, MaterialPropertiesQueueAndCopies)
{
    Ref<System::String> mainName = Text("Test/Main");
    Ref<Script::Shader> shader = Script::Shader::Find(mainName);
    Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
    Orvel::Material* native = ScriptingObjectToNative<Orvel::Material>(reinterpret_cast<ScriptingObjectPtr>(material.Get()));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(material->get_name()->ToUtf8(), "Test/Main");
    EXPECT_EQ(material->get_shader()->GetInstanceID(), main->GetInstanceID());

    material->set_color(Script::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(material->get_color().g, 0.5f);
    Ref<System::String> cutoff = Text("_Cutoff");
    material->SetInt(cutoff, 3);
    EXPECT_FLOAT_EQ(native->GetFloat(Script::Shader::PropertyToID(cutoff)), 3.0f);
    EXPECT_TRUE(material->HasProperty(cutoff));
    Ref<System::String> undeclared = Text("_Undeclared");
    EXPECT_FALSE(material->HasProperty(undeclared));
    const Script::Color none = material->GetColor(undeclared);
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0.0f);

    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(2, 2);
    material->set_mainTexture(texture);
    EXPECT_EQ(material->get_mainTexture()->GetInstanceID(), texture->GetInstanceID());
    material->set_mainTexture(nullptr);
    EXPECT_EQ(material->get_mainTexture(), nullptr);

    material->set_renderQueue(1234);
    EXPECT_EQ(material->get_renderQueue(), 1234);
    material->set_renderQueue(-1);
    EXPECT_EQ(material->get_renderQueue(), 3000);

    Ref<Script::Material> copy = managed::New<Script::Material>(material.Get());
    EXPECT_NE(copy->GetInstanceID(), material->GetInstanceID());
    EXPECT_FLOAT_EQ(copy->get_color().b, 0.75f);

    // Missing sources: a destroyed shader makes nothing; a null copy source only logs, whatever `this` is.
    Shader* doomed = NewShader("Shader \"Doomed\" { SubShader { Pass { } } }");
    Ref<Script::Shader> doomedWrapper(reinterpret_cast<Script::Shader*>(ScriptingWrapperFor(doomed)));
    Script::Object::DestroyImmediate(doomedWrapper);
    EXPECT_EQ(RaisedText([&] { managed::New<Script::Material>(doomedWrapper.Get()); }),
              "System.NullReferenceException: ");
    Script::Object::DestroyImmediate(copy);
    EXPECT_EQ(RaisedText([&] { copy->CopyPropertiesFromMaterial(nullptr); }), "(nothing raised)");
    EXPECT_EQ(log.Count("Trying to copy properties from null material."), 1u);
    EXPECT_EQ(RaisedText([&] { copy->CopyPropertiesFromMaterial(material); }), "System.NullReferenceException: ");
}
} // namespace
