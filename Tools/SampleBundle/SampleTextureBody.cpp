#include "Tools/SampleBundle/SampleTextureBody.h"

#include <cstring>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"

std::vector<uint8_t> RgbaTextureBody(const char* name, int width, int height, const std::vector<uint8_t>& bottomUp,
                                     bool pointFilter, bool clampWrap)
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName(name);
    if (pointFilter)
        texture.SetFilterMode(0);
    if (clampWrap)
        texture.SetWrapMode(1);
    if (texture.InitTexture(width, height, kTexFormatRGBA32) &&
        size_t(texture.GetCompleteImageSize()) == bottomUp.size())
    {
        std::memcpy(texture.GetRawImageData(), bottomUp.data(), bottomUp.size());
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}
