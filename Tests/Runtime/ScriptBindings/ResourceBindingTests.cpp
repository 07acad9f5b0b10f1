// Layer masks, device facts and text assets from scripts, through the script-side classes and their
// internal calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Platform/Managed/Exception.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/DeviceUniqueIdentifier.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/TextAsset.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace resourcebindingtest
{
using managed::Ref;
using OrvelEngine::LayerMask;
using System::String;

class ResourceBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        Orvel::TagManager::ResetToBuiltins();
    }
};

TEST_F(ResourceBindingTest, LayerNamesAndMasks)
{
    EXPECT_EQ(LayerMask::LayerToName(0)->ToUtf8(), "Default");
    for (int32_t layer : {32, -1})
    {
        EXPECT_EQ(LayerMask::LayerToName(layer)->ToUtf8(), "") << layer;
    }
    EXPECT_EQ(log.Count("Layer index out of bounds"), 2u);
    EXPECT_EQ(LayerMask::NameToLayer(String::New("No such layer").Borrow()), -1);
    EXPECT_EQ(LayerMask::NameToLayer(nullptr), -1);

    Orvel::TagManager::RegisterLayer(31, "Far");
    Ref<managed::Array<String>> names = managed::Array<String>::New(4);
    (*names)[0] = String::New("Far");
    (*names)[1] = String::New("No such layer");
    (*names)[2] = String::New("Default");
    EXPECT_EQ(static_cast<uint32_t>(LayerMask::GetMask(names.Get())), 0x80000001u);  // the null name skipped as well
    EXPECT_THROW(LayerMask::GetMask(nullptr), managed::ManagedException);
}

TEST_F(ResourceBindingTest, TextStopsAtTheFirstNulWhileBytesKeepEverything)
{
    TextAsset* asset = static_cast<TextAsset*>(
        Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetScript(std::string("first line\nsecond\0hidden", 24));
    Ref<OrvelEngine::TextAsset> script(reinterpret_cast<OrvelEngine::TextAsset*>(ScriptingWrapperFor(asset)));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->get_text()->ToUtf8(), "first line\nsecond");
    EXPECT_EQ(script->ToString()->ToUtf8(), "first line\nsecond");
    Ref<managed::Array<uint8_t>> bytes = script->get_bytes();
    ASSERT_EQ(bytes->get_Length(), 24);
    EXPECT_EQ((*bytes)[17], 0);
    EXPECT_EQ((*bytes)[23], 'n');

    asset->SetScript("\xff\xfe ok");  // not UTF-8: replacement characters, never a crash
    EXPECT_NE(script->get_text(), nullptr);

    DeleteObjectImmediately(asset);
    EXPECT_THROW(script->get_text(), managed::ManagedException);
    EXPECT_THROW(script->get_bytes(), managed::ManagedException);
}

TEST_F(ResourceBindingTest, DeviceFacts)
{
    EXPECT_EQ(OrvelEngine::SystemInfo::get_graphicsShaderLevel(), 0);  // no device in these tests
    const std::string identifier = OrvelEngine::SystemInfo::get_deviceUniqueIdentifier()->ToUtf8();
    EXPECT_EQ(identifier.size(), 36u);
    EXPECT_EQ(OrvelEngine::SystemInfo::get_deviceUniqueIdentifier()->ToUtf8(), identifier);
}

TEST_F(ResourceBindingTest, LoadFindsByPathInAnyCaseAndByTypeOrComponent)
{
    ResourceManager* resources = static_cast<ResourceManager*>(
        Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kResourceManager, resources);
    TextAsset* notes = static_cast<TextAsset*>(
        Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    notes->SetScript("first line\nsecond line");
    Orvel::GameObject* fish = NewGameObject("Fish", true);
    resources->GetContainer().insert({"fish/notes", PPtr<Object>(notes)});
    resources->GetContainer().insert({"fish/prefab", PPtr<Object>(fish)});

    using OrvelEngine::Resources;
    Ref<OrvelEngine::TextAsset> text = Resources::Load<OrvelEngine::TextAsset>(String::New("Fish/NOTES").Borrow());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text()->ToUtf8(), "first line\nsecond line");
    EXPECT_NE(Resources::Load(String::New("fish/notes").Borrow()), nullptr);  // as Object
    // A text asset asked for as a game object: nothing.
    EXPECT_EQ(Resources::Load<OrvelEngine::GameObject>(String::New("fish/notes").Borrow()), nullptr);
    EXPECT_EQ(Resources::Load(String::New("fish/none").Borrow()), nullptr);
    // A component type on the game object at the path: that component.
    Ref<OrvelEngine::Transform> transform = Resources::Load<OrvelEngine::Transform>(String::New("fish/prefab").Borrow());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(ScriptingObjectToNative<Orvel::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform.Get())),
              fish->QueryComponent<Orvel::Transform>());
    EXPECT_EQ(bindingtest::RaisedText([] { Resources::Load(String::New("fish/notes").Borrow(), nullptr); }),
              "System.NullReferenceException: (null)");

    EXPECT_EQ(bindingtest::RaisedText([] {
                  Resources::GetBuiltinResource(managed::TypeOfClass<OrvelEngine::TextAsset>(), String::New("").Borrow());
              }),
              "System.ArgumentException: Invalid path");

    // Unloading: the text asset goes; a destroyed object is silently nothing.
    Resources::UnloadAsset(text.Get());
    EXPECT_EQ(PPtr<TextAsset>(text->instanceID).Get(), nullptr);
    Resources::UnloadAsset(text.Get());
    Resources::UnloadAsset(nullptr);

    SetGlobalManager(kResourceManager, nullptr);
    DeleteObjectImmediately(resources);
}

TEST_F(ResourceBindingTest, ScriptableObjectsByTypeAndByName)
{
    Ref<scripttest::SampleAsset> made = OrvelEngine::ScriptableObject::CreateInstance<scripttest::SampleAsset>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->instanceID, 0);
    EXPECT_EQ(OrvelEngine::ScriptableObject::CreateInstance(String::New("NoSuchScript").Borrow()), nullptr);
    EXPECT_EQ(log.Count("Instance of NoSuchScript couldn't be created because there is no script with that name."), 1u);
}

TEST(DeviceUniqueIdentifier, AnInstallWithoutAVendorIdentifierKeepsItsOwn)
{
    namespace fs = std::filesystem;
    const fs::path container = fs::temp_directory_path() / ("device-identifier-" + std::to_string(getpid()));
    fs::remove_all(container);
    const std::string made = ReadOrCreateInstallIdentifier(container.string());
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(ReadOrCreateInstallIdentifier(container.string()), made);

    std::ofstream(container / "Library" / "DeviceIdentifier") << "garbage\n";  // a damaged file is replaced
    const std::string remade = ReadOrCreateInstallIdentifier(container.string());
    EXPECT_EQ(remade.size(), 36u);
    EXPECT_NE(remade, made);
    EXPECT_EQ(ReadOrCreateInstallIdentifier(container.string()), remade);
    fs::remove_all(container);
}
} // namespace resourcebindingtest
