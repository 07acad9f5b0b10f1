#include "Runtime/Textures/RuntimeTextures.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"

const char* const kTextureCreateFailedMessage = "Failed to create texture because of invalid parameters.";

namespace
{
const int32_t kScriptCreatedLoadMode = 4;
}

Texture2D* CreateRuntimeTexture2D(int32_t loadMode, MemLabelId label)
{
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, label, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Texture2D* texture = static_cast<Texture2D*>(object);
    texture->Reset();
    texture->FinishLoad(loadMode);
    return texture;
}

Texture2D* InternalCreateTexture2D(int width, int height, TextureFormat format, bool mipMap, bool linear,
                                   uint64_t nativeTexture)
{
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Texture2D* texture = static_cast<Texture2D*>(object);
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipMap ? Texture2D::kMipMapOption : 0, 1, nativeTexture))
    {
        DeleteObjectImmediately(texture);
        return nullptr;
    }
    texture->SetColorSpace(linear ? 0 : 1);
    texture->FinishLoad(kScriptCreatedLoadMode);
    return texture;
}

bool CheckScriptPixelAccess(const Texture2D& texture, std::string& message)
{
    if (texture.IsReadable())
        return true;
    message = Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make "
                     "the texture readable in the Texture Import Settings.",
                     texture.GetName());
    return false;
}
