#pragma once
// A 2D texture of exactly six square power-of-two faces, uploaded as one cube texture, with the 2D textures
// it was made from.
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D, 89)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum { kFaceCount = 6 };

    Cubemap(MemLabelId label, ObjectCreationMode mode);

    // Always six images, whatever count is passed.
    bool InitTexture(int width, int height, TextureFormat format, uint32_t options = 0, int imageCount = kFaceCount,
                     uint64_t nativeTexture = 0) override;
    void UploadTexture(bool forceFullUpload) override;
    void RegenerateMipLevels() override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
