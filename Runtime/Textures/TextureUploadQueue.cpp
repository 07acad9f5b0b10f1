// Textures read on the loading thread wait here until the main thread uploads them during the loader's
// integration step.
#include <algorithm>
#include <vector>

#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureUploadQueue.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

namespace
{
// Above this many queued bytes the main thread keeps the queue locked while it uploads, so the loading thread
// cannot pile up more pixel memory meanwhile.
const int64_t kUploadQueueHoldBytes = 0x80000;
const double kEnqueueSleepSeconds = 0.001;

std::vector<Texture2D*>& Queue()
{
    static std::vector<Texture2D*> queue;
    return queue;
}
} // namespace

Mutex& GetTextureUploadQueueMutex()
{
    static Mutex mutex;
    return mutex;
}

void Texture2D::EnqueueForUpload()
{
    {
        Mutex::AutoLock lock(GetTextureUploadQueueMutex());
        Queue().push_back(this);
    }
    Thread::Sleep(kEnqueueSleepSeconds);
}

void RemoveTextureFromUploadQueue(Texture2D* texture)
{
    Mutex::AutoLock lock(GetTextureUploadQueueMutex());
    std::vector<Texture2D*>& queue = Queue();
    queue.erase(std::remove(queue.begin(), queue.end(), texture), queue.end());
}

size_t CountQueuedTextures()
{
    Mutex::AutoLock lock(GetTextureUploadQueueMutex());
    return Queue().size();
}

void UploadQueuedTextures()
{
    Mutex& mutex = GetTextureUploadQueueMutex();
    mutex.Lock();
    std::vector<Texture2D*> textures;
    textures.swap(Queue());
    int64_t total = 0;
    for (Texture2D* texture : textures)
        total += texture->GetCompleteImageSize();
    bool locked = true;
    if (total <= kUploadQueueHoldBytes)
    {
        mutex.Unlock();
        locked = false;
    }
    for (Texture2D* texture : textures)
        if (texture->GetRawImageData() != nullptr)
            texture->UploadTexture(false);
    if (locked)
        mutex.Unlock();
}
