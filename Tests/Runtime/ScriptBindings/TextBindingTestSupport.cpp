#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

namespace texttest
{
namespace
{
std::unique_ptr<TemporaryFolder> s_TextBundle;
}

RecordingGfxDevice* TextBindingTest::device = nullptr;
DeviceCapabilities TextBindingTest::savedCaps;

void TextBindingTest::SetUpTestSuite()
{
    savedCaps = GetDeviceCapabilities();
    GetDeviceCapabilities().maxTextureSize = 4096;
    device = new RecordingGfxDevice();
    SetGfxDevice(device);
    s_TextBundle = std::make_unique<TemporaryFolder>();
    const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + s_TextBundle->Path() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SetBaseDirectory(s_TextBundle->Path());
    CreatePersistentManager(2);
    GetPersistentManager()->SetPathRemap("library/orvel default resources",
                                         *s_TextBundle / "Data/orvel default resources");
    InitializeBuiltinResources();
}

void TextBindingTest::TearDownTestSuite()
{
    for (int32_t classID : {Font::kClassID, int32_t(Orvel::Material::kClassID), int32_t(Texture2D::kClassID),
                            int32_t(Shader::kClassID)})
    {
        std::vector<int32_t> ids;
        Object::ListObjectIDsOfClass(classID, &ids, false);
        for (int32_t id : ids)
            if (Object* object = Object::FindLoadedObject(id))
                DeleteObjectImmediately(object);
    }
    CleanupBuiltinResources();
    CleanupPersistentManager();
    ClearBaseDirectory();
    s_TextBundle.reset();
    SetGfxDevice(nullptr);
    delete device;
    device = nullptr;
    GetDeviceCapabilities() = savedCaps;
}


Font* TextBindingTest::BuiltinFont()
{
    return static_cast<Font*>(GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf"));
}

managed::Ref<OrvelEngine::Font> TextBindingTest::ScriptFont(Font* font)
{
    return managed::Ref<OrvelEngine::Font>(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(font)));
}

Font* TextBindingTest::MakeBitmapFont()
{
    Font* font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    return font;
}
} // namespace texttest
