#pragma once
// A material whose textures are generated at run time by the kit from a graph of a package: its stored form,
// flags and loading behaviours, its life from load to generated textures, and the generation step the worker
// runs.
#include <atomic>
#include <memory>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Substance/SubstanceInput.h"
#include "Runtime/Substance/SubstanceSystem.h"

class ProceduralTexture;
class SubstanceArchive;

// The 16 bytes naming a material's cache folder.
struct ProceduralHash
{
    DECLARE_SERIALIZE(Hash128)
    static constexpr bool kMightContainPPtr = false;
    uint8_t bytes[16] = {};
};

template <class TransferFunction>
void ProceduralHash::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
                                           "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kNames[i]);
}

enum ProceduralMaterialFlags : uint32_t
{
    kProceduralDroppedOnRead = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralTexturesNeedRefresh = 0x8,
    kProceduralSizeAndSeedLinked = 0x20,
    kProceduralGenerateRequested = 0x40,
    kProceduralShareLinkedData = 0x80,
    kProceduralBroken = 0x800,
    kProceduralRegenerateAll = 0x1000,
    kProceduralLastOfBatch = 0x2000,
    kProceduralRemoved = 0x4000,
    kProceduralCacheWritten = 0x8000,
    kProceduralInputsChanged = 0x10000,
};

enum ProceduralLoadingBehavior : int32_t
{
    kProceduralLoadingNothing = 0,
    kProceduralLoadingGenerate = 1,
    kProceduralLoadingBakeAndLoad = 2,
    kProceduralLoadingBaked = 3,
    kProceduralLoadingCache = 4,
    kProceduralLoadingDoNothingAndCache = 5,
};

// The kit handle shared by the materials linked together.
struct SubstanceHandleHolder
{
    void* linkedData = nullptr;
    substancekit::Handle* handle = nullptr;
    int32_t shareCount = 0;
    // The data is the copy stored by the package (its ShareLinkedData store), which frees it.
    bool linkedDataOfPackage = false;
};

// The pixels handed to the kit for one image input: the source texture's first image in the requested layout,
// widened to 16 bits for the 16-bit requests.
struct TextureInputSlot
{
    TextureInputSlot() = default;
    TextureInputSlot(TextureInputSlot&& other) noexcept;
    TextureInputSlot& operator=(TextureInputSlot&& other) noexcept;
    ~TextureInputSlot();
    void FreeWidened();

    Texture2D* sourceTexture = nullptr;
    std::unique_ptr<Image> image;
    alignas(8) uint8_t kitRecord[32] = {};
    uint16_t* widened = nullptr;
};

class ProceduralMaterial : public Orvel::Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Orvel::Material, 185)
    DECLARE_OBJECT_SERIALIZE()
public:
    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;

    static ProceduralMaterial* CreateAtRunTime(int32_t mode, MemLabelId label);
    void ResolveReferences(bool threaded);
    void ResolveAlphaSources();
    ProceduralMaterial* Clone();
    void RebuildTextures();
    void RefreshTextures();
    bool GenerateTextures(SubstanceResults& results);
    void ApplyOutputs(bool& changed, bool hintPass, std::set<uint32_t>& alteredOutputs,
                      const std::set<uint32_t>& cacheHits);
    void UpdateAnimation(float time);
    // The kit handle: read by the worker, which links and relinks (other threads ask only GetHandleHolder).
    substancekit::Handle* GetSubstanceHandle() const
    {
        SubstanceHandleHolder* holder = m_SubstanceHandle.load();
        return holder != nullptr ? holder->handle : nullptr;
    }
    // Whether the material is linked: the worker publishes the holder, the main thread asks.
    SubstanceHandleHolder* GetHandleHolder() const { return m_SubstanceHandle.load(); }
    void SetHandleHolder(SubstanceHandleHolder* holder) { m_SubstanceHandle.store(holder); }
    void ReleaseSubstanceHandle();

    // Inputs (values are kept until the next push).
    SubstanceInput* FindInput(const std::string& name);
    void SetInputValue(const std::string& name, const float value[4]);
    void ApplyInputValue(const std::string& name, const SubstanceValue& value);
    void ApplyInputs(bool& changed, bool hintPass, std::set<uint32_t>& alteredOutputs);
    void FreeTextureInputs();
    // The kit's image request for the image input at that kit index, during the kit's start call.
    void ApplyTextureInput(uint32_t inputIndex, const void* request);
    const std::vector<TextureInputSlot>& GetTextureInputs() const { return m_TextureInputs; }

    int32_t GetMemoryBudgetStep() const { return m_MemoryBudgetStep; }
    void SetMemoryBudgetStep(int32_t step) { m_MemoryBudgetStep = step; }
    int32_t GetMemoryBudgetSetting() const { return m_MemoryBudgetSetting; }

    uint32_t GetFlags() const { return m_Flags.load(); }
    bool HasFlag(uint32_t flag) const { return (m_Flags.load() & flag) != 0; }
    void SetFlag(uint32_t flag) { m_Flags.fetch_or(flag); }
    void ClearFlag(uint32_t flag) { m_Flags.fetch_and(~flag); }
    void SetFlags(uint32_t flags) { m_Flags.store(flags); }
    int32_t GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int32_t behavior) { m_LoadingBehavior = behavior; }
    int32_t GetCreationEpoch() const { return m_CreationEpoch; }
    SubstanceArchive* GetResolvedPackage() const { return m_ResolvedPackage; }
    void SetPackageInstanceID(int32_t id) { m_SubstancePackage.SetInstanceID(id); }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetResolvedTextures() const { return m_ResolvedTextures; }
    // A texture going away leaves the material's resolved list.
    void ForgetTexture(const ProceduralTexture* texture);
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t rate) { m_AnimationUpdateRate = rate; }
    const ProceduralHash& GetHash() const { return m_Hash; }
    void SetHash(const ProceduralHash& hash) { m_Hash = hash; }
    float GetAnimationLastTime() const { return m_AnimationLastTime; }
    void SetAnimationLastTime(float time) { m_AnimationLastTime = time; }

private:
    template <class TransferFunction>
    void TransferMaterialPart(TransferFunction& transfer);
    void PushInputValue(substancekit::Handle* handle, const SubstanceInput& input, size_t slot);

    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::atomic<uint32_t> m_Flags{0};
    int32_t m_LoadingBehavior = kProceduralLoadingGenerate;
    PPtr<SubstanceArchive> m_SubstancePackage;
    std::vector<SubstanceInput> m_Inputs;
    std::string m_PrototypeName;
    int32_t m_AnimationUpdateRate = 42;
    ProceduralHash m_Hash;

    int32_t m_MemoryBudgetStep = 0;
    int32_t m_MemoryBudgetSetting = 4;
    SubstanceArchive* m_ResolvedPackage = nullptr;
    std::atomic<SubstanceHandleHolder*> m_SubstanceHandle{nullptr};
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<TextureInputSlot> m_TextureInputs;
    float m_AnimationLastTime = 0;
    int32_t m_CreationEpoch = 0;
};

// Links the packages of the listed materials into one kit handle; afterwards each either holds a share of it
// or is Broken.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Adds to each texture an output in its format and channel layout; 0 or the linker's error.
int ShuffleOutputs(substancekit::LinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);
// The channel records of a texture in its generated format (ARGB32 stores alpha first).
substancekit::ShuffleDesc MakeShuffleDesc(const ProceduralTexture& texture, int32_t generatedFormat);
// The linker's output format code of a texture format.
int GetLinkerFormatCode(int32_t textureFormat);
// The generated-texture cache: fills cacheHits and reports whether every texture came from it.
bool LoadProceduralCache(ProceduralMaterial& material, std::set<uint32_t>& cacheHits);
void SaveProceduralCache(ProceduralMaterial& material, const SubstanceResults& results, const std::set<uint32_t>& cacheHits);
// The material's cache folder (created): its hash's 16 bytes as unsigned decimals, under the download cache.
std::string GetProceduralCacheFolder(const ProceduralMaterial& material);
// One texture's cache file into the results (the entry holds a fresh allocation), or false with nothing kept.
bool ReadProceduralCacheFile(ProceduralMaterial& material, std::string& path, SubstanceResults& results,
                             const std::string& folder, ProceduralTexture& texture);
bool WriteProceduralCacheFile(ProceduralMaterial& material, std::string& path, const std::string& folder,
                              ProceduralTexture& texture, const SubstanceOutputTexture& output);
// Bytes of every level an output record names in a texture format (64-bit); 0 for a record that names none.
uint64_t ProceduralCacheDataSize(const SubstanceOutputTexture& record, int32_t textureFormat);
// The texture rebuild's step for procedural materials.
void ReloadAllProceduralMaterials(bool unload, bool upload);
// "$outputsize" and "$randomseed": constants of a SizeAndSeedLinked material's linked data.
bool IsSizeOrSeedInput(const std::string& name);
// The recursive mutex over every procedural material's input values.
Mutex& GetProceduralInputMutex();
// One trace line when the host setting "trace-procedural" is on.
void TraceProcedural(const std::string& line);

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    TransferMaterialPart(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    const uint32_t held = m_Flags.load();
    uint32_t flags = held;
    transfer.Transfer(flags, "m_Flags");
    if (transfer.IsReading())
    {
        // Whether the system has let go of this material is its own state, never a file's: a stored
        // "removed" would keep the material in the system's lists after it is gone.
        flags &= ~uint32_t(kProceduralDroppedOnRead | kProceduralRemoved);
        flags |= held & kProceduralRemoved;
    }
    m_Flags.store(flags & ~uint32_t(kProceduralInputsChanged));
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}
