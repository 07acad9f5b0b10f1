// libFuzzer target over what textures read from outside: the first byte chooses the binary read of a 2D
// texture, a cubemap or a volume texture, or the picture loader (into a fresh texture, or, as a script's
// LoadImage does, into one already made at a size and format the next three bytes choose); the rest is the
// serialized body or the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int32_t classIDs[] = {Texture2D::kClassID, Cubemap::kClassID, Texture3D::kClassID, Texture2D::kClassID,
                                Texture2D::kClassID};
    const int choice = data[0] % 5;
    Object* object = Object::CreateObjectByClassID(classIDs[choice], 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    if (choice == 3)
        LoadMemoryImageIntoTexture(*static_cast<Texture2D*>(object), data + 1, size - 1, false);
    else if (choice == 4)
    {
        if (size < 4)
        {
            DeleteObjectImmediately(object);
            return 0;
        }
        const TextureFormat formats[] = {kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32,
                                         kTexFormatRGB565, kTexFormatDXT1, kTexFormatDXT5, kTexFormatBGRA32};
        Texture2D* texture = static_cast<Texture2D*>(object);
        texture->Reset();
        const uint32_t options = (data[3] & 0x80) != 0 ? uint32_t(Texture2D::kMipMapOption) : 0u;
        if (texture->InitTexture(1 + data[1] % 64, 1 + data[2] % 64, formats[data[3] % 8], options))
        {
            bool decoded = false;
            LoadMemoryImageIntoTextureReportingDecode(*texture, data + 4, size - 4, false, decoded);
        }
    }
    else
    {
        const std::vector<UInt8> body(data + 1, data + size);
        ReadObjectFromMemory(*object, body, kNoTransferInstructionFlags);
        // What was accepted must be safe to upload and read.
        if (choice == 2)
            static_cast<Texture3D*>(object)->Apply(true);
        else
        {
            Texture2D* texture = static_cast<Texture2D*>(object);
            texture->RegenerateMipLevels();
            texture->UploadTexture(false);
        }
    }
    DeleteObjectImmediately(object);
    return 0;
}
