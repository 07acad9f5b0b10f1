#include "Runtime/Serialize/ResourceImageFile.h"

#include <cstring>
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Log.h"

const char* const kResourceImageSuffixes[kResourceImageKindCount] = {"resG", "res", "resS"};

namespace
{
const char kIncompleteImage[] = "Resource image couldn't be loaded completely";
const UInt64 kMaximumImageSize = 0xFFFFFFFFull; // sizes are 32-bit
} // namespace

ResourceImage* CreateResourceImage(const std::string& path, bool streamed)
{
    ResourceImage* image = ORVEL_NEW(ResourceImage, kMemResource)();
    image->path = path;
    const int64_t length = GetFileLength(path);
    if (length < 0 || static_cast<UInt64>(length) > kMaximumImageSize)
    {
        ErrorString(kIncompleteImage);
        return image;
    }
    image->size = static_cast<UInt32>(length);
    if (streamed)
        return image;

    image->data = static_cast<UInt8*>(ORVEL_MALLOC_NULL(kMemResource, image->size != 0 ? image->size : 1));
    if (image->data == nullptr)
    {
        image->size = 0;
        ErrorString(kIncompleteImage);
        return image;
    }
    // Bytes the file does not deliver read as zeros, never as stale memory.
    memset(image->data, 0, image->size);
    File file;
    size_t read = 0;
    if (file.Open(path, kReadPermission))
    {
        read = image->size != 0 ? file.Read(0, image->data, image->size) : 0;
        file.Close();
    }
    if (read != image->size)
        ErrorString(kIncompleteImage);
    return image;
}

void DestroyResourceImage(ResourceImage* image)
{
    if (image == nullptr)
        return;
    if (image->data != nullptr)
        ORVEL_FREE(kMemResource, image->data);
    ORVEL_DELETE(image, kMemResource);
}

void LoadResourceImageGroup(const std::string& realPath, ResourceImageGroup& group)
{
    for (int kind = 0; kind < kResourceImageKindCount; ++kind)
    {
        const std::string path = realPath + "." + kResourceImageSuffixes[kind];
        if (FileExists(path))
            group.images[kind] = CreateResourceImage(path, kind == kStreamingResourceImage);
    }
}

void DestroyResourceImageGroup(ResourceImageGroup& group)
{
    for (ResourceImage*& image : group.images)
    {
        DestroyResourceImage(image);
        image = nullptr;
    }
}
