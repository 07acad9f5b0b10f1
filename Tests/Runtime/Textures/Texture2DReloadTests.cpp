// A texture that dropped its pixels after the upload is read again from its file when its device texture is
// recreated.
#include <gtest/gtest.h>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
class Texture2DReloadTest : public Texture2DFixture
{
protected:
    void SetUp() override
    {
        Texture2DFixture::SetUp();
        SetBaseDirectory(m_Folder.Path());
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        Texture2DFixture::TearDown();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }
    TemporaryFolder m_Folder;
};

TEST_F(Texture2DReloadTest, RecreateReadsTheFileAgain)
{
    Texture2D* source = Make();
    ASSERT_TRUE(source->InitTexture(4, 4, kTexFormatRGBA32));
    source->SetIsReadable(false);
    std::vector<UInt8> body;
    WriteObjectToMemory(*source, body, kNoTransferInstructionFlags);
    SerializedFileWriter writer;
    writer.AddObject(1, Texture2D::kClassID, body);
    ASSERT_TRUE(writer.WriteToFile(m_Folder / "textures.assets"));

    const int32_t id = GetPersistentManager()->PathAndLocalIDToInstanceID("textures.assets", 1);
    Texture2D* texture = PPtr<Texture2D>(id).Get();
    ASSERT_NE(texture, nullptr);
    m_Objects.push_back(texture);
    // Loaded, uploaded, pixels dropped.
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);

    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->ReleaseDeviceTexture(false);
    texture->RecreateDeviceTexture();
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    EXPECT_EQ(m_Device.uploads[1].width, 4);
    EXPECT_EQ(m_Device.uploads[1].bytes.size(), 64u);
    EXPECT_TRUE(texture->IsUploaded());
    // The settings in memory survive the re-read.
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterNearest);
}
} // namespace
