#pragma once
// The queue between the loading thread, which appends the 2D textures it reads (Texture2D::EnqueueForUpload),
// and the main thread, which uploads them (UploadQueuedTextures, declared with Texture2D).
class Mutex;
class Texture2D;

// The queue's lock (recursive).
Mutex& GetTextureUploadQueueMutex();
// A texture that goes away before its upload leaves the queue.
void RemoveTextureFromUploadQueue(Texture2D* texture);
