#pragma once
// What samples a texture and follows its settings: the shader system's texture environments. A texture keeps
// its users in a list and tells each one its place there, its mip bias and its UV scale; the users live in
// the layer above the textures, so the texture knows them only through this interface.
#include <cstdint>

class Texture;

class TextureUser
{
public:
    // The texture whose user list holds this user and the index there; none and -1 when not registered.
    // Only the texture's user list calls it.
    virtual void SetTextureUser(Texture* texture, int32_t index) = 0;
    virtual void SetMipBias(float bias) = 0;
    virtual void SetUVScale(float x, float y) = 0;

protected:
    ~TextureUser() = default;
};
