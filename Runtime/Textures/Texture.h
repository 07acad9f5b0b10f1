#pragma once
// The abstract base of every texture class: sampler settings, the device texture id, the usage and colour-space
// fields that travel with uploads, UV scale and texel size, and the texture environments that sample the
// texture. It also holds the process-wide texture quality state: the master texture limit and the anisotropic
// filtering mode with its limits; changing either re-applies or rebuilds every live texture.
#include <cstdint>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Textures/TextureSettings.h"
#include "Runtime/Textures/TextureUser.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Utilities/Log.h"

class PixelImage;

// Texture dimensions, shared with the material system.
enum
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

enum
{
    kAnisoFilteringDisabled = 0,
    kAnisoFilteringPerTexture = 1,
    kAnisoFilteringForced = 2,
};

class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject, 27)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kProceduralTextureClassID = 186,
        kSpriteClassID = 213,
    };

    Texture(MemLabelId label, ObjectCreationMode mode);
    ~Texture() override;

    // Gives the texture id back to the device and clears the user list. Derived classes delete their device
    // textures first and then call this.
    bool CleanupOnMainThread() override;
    void CheckConsistency() override { m_TextureSettings.Clamp(); }
    // Usage and colour space to 0; the sampler settings are the derived classes' to reset.
    void Reset() override;
    bool ReservedFlagQuery() const override { return true; }

    virtual int GetDimension() const = 0;
    // Copies the texture's pixels into the caller's image.
    virtual bool ReadImageInto(PixelImage& image, int imageIndex) = 0;
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool IsNonPowerOfTwoUsable() const { return false; }
    // The size of the texture on the device.
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipLevels() const = 0;
    // Hands the sampler settings to the device, then the mip bias to every user.
    virtual void ApplySamplerSettings();
    virtual void ReleaseDeviceTexture(bool force) = 0;
    virtual void RecreateDeviceTexture() = 0;

    TextureID GetTextureID() const { return m_TexID; }
    int GetWidth() const { return GetDataWidth(); }
    int GetHeight() const { return GetDataHeight(); }

    // Sampler settings: each setter re-applies only when the value really changed.
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    float GetMipBias() const { return m_TextureSettings.m_MipBias; }
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipBias(float bias);

    int GetLightmapFormat() const { return m_LightmapFormat; }
    void SetLightmapFormat(int format);
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // Stores and re-applies on change.
    void SetColorSpace(int space);
    // Only stores (for classes that apply their settings themselves).
    void StoreColorSpace(int space) { m_ColorSpace = space; }
    // The colour space handed to the device: the stored one while the active colour space is linear, else 0.
    int GetDeviceColorSpace() const;

    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    // Stores the scale; PropagateUVScale hands it to the users.
    void SetUVScale(float x, float y)
    {
        m_UVScale[0] = x;
        m_UVScale[1] = y;
    }
    float GetTexelSizeX() const { return m_TexelSize[0]; }
    float GetTexelSizeY() const { return m_TexelSize[1]; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSize[0] = x;
        m_TexelSize[1] = y;
    }

    // Texture environment users: each user knows this texture and its index in the list.
    void AddTexEnvUser(TextureUser* environment);
    // Swap-with-last removal; the moved user gets its new index, the removed one loses its texture.
    void RemoveTexEnvUser(TextureUser* environment, int index);
    void ClearTexEnvUsers();
    size_t GetTexEnvUserCount() const { return m_TexEnvUsers.Size(); }
    TextureUser* GetTexEnvUser(size_t index) const { return m_TexEnvUsers[index]; }
    void PropagateMipBias();
    void PropagateUVScale();

    // Process-wide texture quality (main thread). The quality settings call SetAnisoFilteringMode and then
    // SetMasterTextureLimit(limit, true) whenever a quality level is applied.
    static void SetAnisoFilteringMode(int mode, bool force = false);
    static int GetAnisoFilteringMode();
    static void SetAnisoLimits(int minimum, int maximum);
    static void GetAnisoLimits(int& minimum, int& maximum);
    // The number of top mip levels every 2D upload leaves out.
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    // Every texture (procedural textures excepted), in instance-ID order: with unload its device texture is
    // released (forced or not) and its users cleared; with reload it is created again.
    static void ReloadAllTextures(bool unload, bool reload, bool force);

    // What a rebuild of all textures also tells the procedural materials and the sprites (filled by those
    // modules; an empty slot is skipped).
    typedef void (*ProceduralMaterialsRebuildFunction)(bool unload, bool reload);
    typedef void (*SpritesRefreshFunction)();
    static void SetProceduralMaterialsRebuildSlot(ProceduralMaterialsRebuildFunction function);
    static ProceduralMaterialsRebuildFunction GetProceduralMaterialsRebuildSlot();
    static void SetSpritesRefreshSlot(SpritesRefreshFunction function);
    static SpritesRefreshFunction GetSpritesRefreshSlot();

    // Class callbacks: the device-reset reload slot is filled while the class is initialised.
    static void InitializeClass();
    static void CleanupClass();

protected:
    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;
    float m_UVScale[2] = {1.0f, 1.0f};
    float m_TexelSize[2] = {1.0f, 1.0f};
    DynamicArray<TextureUser*> m_TexEnvUsers;
};

// The texture's own serialized part is the name; concrete texture classes transfer m_TextureSettings
// among their own fields.
template <class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

inline void Texture::AddTexEnvUser(TextureUser* environment)
{
    if (environment == nullptr || !m_TexEnvUsers.PushBack(environment))
        return;
    environment->SetTextureUser(this, static_cast<int32_t>(m_TexEnvUsers.Size() - 1));
}

inline void Texture::RemoveTexEnvUser(TextureUser* environment, int index)
{
    // A stale index would move the wrong user or write outside the list: refuse it.
    if (index < 0 || static_cast<size_t>(index) >= m_TexEnvUsers.Size() || m_TexEnvUsers[index] != environment)
    {
        ErrorStringObject("Texture::RemoveTexEnvUser: the texture environment is not at that index", GetInstanceID());
        return;
    }
    TextureUser* last = m_TexEnvUsers[m_TexEnvUsers.Size() - 1];
    m_TexEnvUsers[index] = last;
    last->SetTextureUser(this, index);
    m_TexEnvUsers.PopBack();
    environment->SetTextureUser(nullptr, -1);
}

// Whether the device samples non-power-of-two textures: fully with mip maps, at least partly without.
bool DeviceSupportsNonPowerOfTwo(bool mipMapped);

// Registers the texture classes' callbacks; the library list runs it.
void RegisterTextureClasses();
