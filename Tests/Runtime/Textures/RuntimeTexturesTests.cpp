// Run-time textures and the native side of the script calls.
#include <gtest/gtest.h>

#include "Runtime/Textures/RuntimeTextures.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class RuntimeTexturesTest : public Texture2DFixture
{
};

TEST_F(RuntimeTexturesTest, RuntimeTextureIsRegisteredAndUnsized)
{
    Texture2D* texture = CreateRuntimeTexture2D(4, kMemTexture);
    ASSERT_NE(texture, nullptr);
    m_Objects.push_back(texture);
    EXPECT_EQ(Object::FindLoadedObject(texture->GetInstanceID()), texture);
    EXPECT_EQ(texture->GetDataWidth(), 0);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_TRUE(m_Device.uploads.empty());
}

TEST_F(RuntimeTexturesTest, ScriptCreationUploadsOrRefuses)
{
    Texture2D* texture = InternalCreateTexture2D(4, 4, kTexFormatARGB32, true, false, 0);
    ASSERT_NE(texture, nullptr);
    m_Objects.push_back(texture);
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
    EXPECT_TRUE(texture->HasMipMap());
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    std::string message;
    EXPECT_TRUE(CheckScriptPixelAccess(*texture, message));

    LogCapture log;
    EXPECT_EQ(InternalCreateTexture2D(20000, 4, kTexFormatARGB32, false, true, 0), nullptr);
    EXPECT_EQ(m_Device.uploads.size(), 1u);

    texture->SetName("photo");
    texture->Apply(false, true);
    EXPECT_FALSE(CheckScriptPixelAccess(*texture, message));
    EXPECT_EQ(message.rfind("Texture 'photo' is not readable", 0), 0u) << message;
}

TEST_F(RuntimeTexturesTest, NativeTexturesAreAdopted)
{
    Texture2D* texture = InternalCreateTexture2D(4, 4, kTexFormatARGB32, false, true, 0x1234);
    ASSERT_NE(texture, nullptr);
    m_Objects.push_back(texture);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    uint64_t handle = 0;
    EXPECT_TRUE(GfxDevice::FindNativeTexture(texture->GetTextureID(), handle));
    EXPECT_EQ(handle, 0x1234u);
}
} // namespace
