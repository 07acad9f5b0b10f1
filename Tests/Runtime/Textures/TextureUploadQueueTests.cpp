// The upload queue between the loading thread and the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Textures/TextureUploadQueue.h"
#include "Runtime/Threads/Mutex.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"

namespace
{
class TextureUploadQueueTest : public Texture2DFixture
{
protected:
    // One device upload per texture.
    void SetUp() override
    {
        Texture2DFixture::SetUp();
        SetNonPowerOfTwoLevel(2);
    }
    // Each upload asks, from another thread, whether the queue is locked at that moment.
    void ProbeQueueLockOnUpload()
    {
        m_Device.onUpload = [this] {
            bool locked = false;
            std::thread probe([&] { locked = GetTextureUploadQueueMutex().IsLocked(); });
            probe.join();
            m_LockedDuringUpload.push_back(locked);
        };
    }
    std::vector<Texture2D*> MakeQueuedTextures(int count)
    {
        std::vector<Texture2D*> textures;
        for (int i = 0; i < count; ++i)
        {
            textures.push_back(Make());
            // 250 x 200 RGBA32: 200000 bytes.
            EXPECT_TRUE(textures.back()->InitTexture(250, 200, kTexFormatRGBA32));
        }
        std::thread loader([&] {
            for (Texture2D* texture : textures)
                texture->FinishLoadThreaded();
        });
        loader.join();
        return textures;
    }
    std::vector<bool> m_LockedDuringUpload;
};

TEST_F(TextureUploadQueueTest, LargeBatchesUploadUnderTheQueueLock)
{
    ProbeQueueLockOnUpload();
    struct Case
    {
        int count;
        bool locked;
    };
    for (const Case& c : {Case{3, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.count);
        m_LockedDuringUpload.clear();
        m_Device.uploads.clear();
        std::vector<Texture2D*> textures = MakeQueuedTextures(c.count);
        EXPECT_EQ(CountQueuedTextures(), static_cast<size_t>(c.count));
        UploadQueuedTextures();
        EXPECT_EQ(CountQueuedTextures(), 0u);
        ASSERT_EQ(m_Device.uploads.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(m_LockedDuringUpload, std::vector<bool>(c.count, c.locked));
        // The loader's integration pass does not upload them again.
        for (Texture2D* texture : textures)
            texture->FinishLoad(3);
        EXPECT_EQ(m_Device.uploads.size(), static_cast<size_t>(c.count));
    }
}

TEST_F(TextureUploadQueueTest, DestroyedTexturesLeaveTheQueue)
{
    std::vector<Texture2D*> textures = MakeQueuedTextures(2);
    DeleteObjectImmediately(textures[0]);
    m_Objects.erase(m_Objects.begin() + static_cast<long>(m_Objects.size()) - 2);
    EXPECT_EQ(CountQueuedTextures(), 1u);
    UploadQueuedTextures();
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].id, textures[1]->GetTextureID());
}

TEST_F(TextureUploadQueueTest, LoaderAndMainThreadRunTogether)
{
    const int count = 12;
    std::vector<Texture2D*> textures;
    for (int i = 0; i < count; ++i)
    {
        textures.push_back(Make());
        ASSERT_TRUE(textures.back()->InitTexture(64 + i, 64, kTexFormatRGBA32));
    }
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (Texture2D* texture : textures)
            texture->EnqueueForUpload();
        done = true;
    });
    while (!done || CountQueuedTextures() != 0)
        UploadQueuedTextures();
    loader.join();
    EXPECT_EQ(m_Device.uploads.size(), static_cast<size_t>(count));
    for (Texture2D* texture : textures)
        EXPECT_TRUE(texture->IsUploaded());
}
} // namespace
