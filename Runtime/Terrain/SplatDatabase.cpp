#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Terrain/SaturatingMath.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kBaseMapHideFlags = 13;
constexpr int kSplatClampWrap = 1;

std::string FormatIndexed(const char* format, int value)
{
    char text[256];
    snprintf(text, sizeof(text), format, value);
    return text;
}

// One splat as the base-map loop reads it: its pixels at the chosen mip and 16.16 fixed-point stepping that
// wraps by masking.
struct SplatSampler
{
    std::vector<ColorRGBA32> texels;
    int width = 1;
    uint32_t maskX = 0, maskZ = 0;
    uint32_t stepX = 0, stepZ = 0;
    uint32_t startX = 0, posZ = 0;
};

void WhiteSampler(SplatSampler& sampler)
{
    sampler = SplatSampler();
    sampler.texels.assign(1, ColorRGBA32(255, 255, 255, 255));
}

// A registered base map may already be gone with every other object at engine shut-down.
void DestroyTexture(Texture2D* texture, int32_t instanceID)
{
    if (texture == nullptr)
        return;
    if (instanceID == 0)
        DestroyObjectMemory(texture);
    else if (Object::FindLoadedObject(instanceID) == texture)
        DeleteObjectImmediately(texture);
}

static_assert(sizeof(ColorRGBA32) == 4, "texels are read as words");
} // namespace

SplatDatabase::~SplatDatabase() { DestroyTexture(m_BaseMap, m_BaseMapID); }

Texture2D* SplatDatabase::GetBaseMap() const
{
    // Not yet registered (made on the loading thread), or registered and still alive.
    if (m_BaseMapID != 0 && Object::FindLoadedObject(m_BaseMapID) != m_BaseMap)
        return nullptr;
    return m_BaseMap;
}

int32_t SplatDatabase::ContextID() const { return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0; }

bool SplatDatabase::ResolutionsUsable() const
{
    auto usable = [](int64_t r) { return r >= 1 && r <= kSplatMaxResolution; };
    if (!usable(m_AlphamapResolution) || !usable(m_BaseMapResolution))
        return false;
    // The weights and the blend loop grow with the splat count times both areas.
    const int64_t area = int64_t(m_AlphamapResolution) * m_AlphamapResolution + int64_t(m_BaseMapResolution) * m_BaseMapResolution;
    return int64_t(m_Splats.size()) * area <= kSplatMaxWork;
}

Texture2D* SplatDatabase::GetAlphamapTexture(int index) const
{
    if (index < 0 || size_t(index) >= m_AlphaTextures.size())
        return nullptr;
    return PPtr<Texture2D>(m_AlphaTextures[size_t(index)].GetInstanceID()).Get();
}

void SplatDatabase::EnsureAlphamaps(int32_t mode)
{
    if ((mode & 2) != 0)
        return;
    const size_t needed = (m_Splats.size() + 3) / 4;
    // A stored list shorter than the splats need grows, so every splat has its entry.
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    if (ResolutionsUsable())
        for (size_t i = 0; i < needed; ++i)
        {
            if (PPtr<Object>(m_AlphaTextures[i].GetInstanceID()).Get() != nullptr)
                continue;
            const float colour[4] = {i == 0 ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
            if (Texture2D* created = CreateAlphamap(colour))
                m_AlphaTextures[i].SetInstanceID(created->GetInstanceID());
        }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::CreateAlphamap(const float colour[4])
{
    Texture2D* texture = CreateRuntimeTexture2D(0, kMemTerrain);
    if (texture == nullptr)
        return nullptr;
    texture->Resize(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(kSplatClampWrap);
    uint8_t bytes[4];
    for (int c = 0; c < 4; ++c)
        bytes[c] = uint8_t(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    if (pixels == nullptr)
        ErrorString("Unable to retrieve image reference");
    else
    {
        const size_t count = size_t(m_AlphamapResolution) * size_t(m_AlphamapResolution);
        for (size_t p = 0; p < count; ++p)
        {
            pixels[p * 4 + 0] = bytes[3];
            pixels[p * 4 + 1] = bytes[0];
            pixels[p * 4 + 2] = bytes[1];
            pixels[p * 4 + 3] = bytes[2];
        }
        texture->Apply(true, false);
    }
    texture->SetName(FormatIndexed("SplatAlpha %u", int(m_AlphaTextures.size())).c_str());
    return texture;
}

void SplatDatabase::CollectAlphamapWeights(std::vector<uint8_t>& weights)
{
    const int32_t context = ContextID();
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        Texture2D* map = GetAlphamapTexture(int(i));
        if (map == nullptr)
            ErrorStringObject(FormatIndexed("splatdatabase alphamap %d is null", int(i)).c_str(), context);
        else if (map->GetDataWidth() != m_AlphamapResolution && i > 0)
            ErrorStringObject(
                FormatIndexed("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", int(i)).c_str(),
                context);
        else if (map->GetDataWidth() != m_AlphamapResolution)
        {
            WarningStringObject(FormatIndexed("splatdatabase alphamap %d texture size doesn't match alphamap resolution "
                                       "setting: please resave the terrain asset.",
                                       int(i))
                                    .c_str(),
                                context);
            m_AlphamapResolution = map->GetDataWidth();
        }
    }
    const size_t n = m_Splats.size();
    if (m_AlphamapResolution < 1 || m_AlphamapResolution > kSplatMaxResolution ||
        int64_t(n) * m_AlphamapResolution * m_AlphamapResolution > kSplatMaxWork)
    {
        weights.clear();
        return;
    }
    const size_t r = size_t(m_AlphamapResolution);
    weights.assign(n * r * r, 0);
    std::vector<ColorRGBA32> pixels;
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        Texture2D* map = GetAlphamapTexture(int(i));
        pixels.assign(r * r, ColorRGBA32());
        if (map == nullptr || size_t(map->GetDataWidth()) != r || size_t(map->GetDataHeight()) != r ||
            !map->GetPixels32(0, pixels.data(), pixels.size()))
        {
            ErrorStringObject(FormatIndexed("splatdatabase alphamap %d is invalid", int(i)).c_str(), context);
            continue;
        }
        for (size_t p = 0; p < r * r; ++p)
        {
            const uint8_t channels[4] = {pixels[p].r, pixels[p].g, pixels[p].b, pixels[p].a};
            for (size_t k = 0; k < 4 && 4 * i + k < n; ++k)
                weights[p * n + 4 * i + k] = channels[k];
        }
    }
}

void SplatDatabase::PrepareBaseMapTexture(int side)
{
    // A base map destroyed by someone else is made again.
    if (m_BaseMap != nullptr && GetBaseMap() == nullptr)
    {
        m_BaseMap = nullptr;
        m_BaseMapID = 0;
    }
    if (m_BaseMap == nullptr)
    {
        // Made without an instance ID: this may run on the loading thread. Activation registers it.
        const ClassRecord* record = Object::GetClassRecord(Texture2D::kClassID);
        if (record == nullptr || record->factory == nullptr)
            return;
        m_BaseMap = static_cast<Texture2D*>(record->factory(kMemTerrain, kCreateObjectFromNonMainThread));
        if (m_BaseMap == nullptr)
            return;
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(side, side, kTexFormatRGBA32, Texture2D::kMipMapOption, 1);
        return;
    }
    if (m_BaseMap->GetDataWidth() != side || m_BaseMap->GetDataHeight() != side ||
        m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        m_BaseMap->Resize(side, side, kTexFormatRGBA32, true);
}

void SplatDatabase::RebuildBaseMap(bool activate)
{
    const bool usable = ResolutionsUsable();
    if (!usable)
        ErrorStringObject((std::string("Terrain data '") + (m_Owner != nullptr ? m_Owner->GetName() : "") +
                           "' has an alphamap or base map resolution outside 1 to 4096, or more splats than they "
                           "can blend (alphamap " +
                           std::to_string(m_AlphamapResolution) + ", base map " + std::to_string(m_BaseMapResolution) +
                           ", " + std::to_string(m_Splats.size()) + " splats): it gets no splat weights and a white base map")
                              .c_str(),
                          ContextID());
    const int side = usable ? m_BaseMapResolution : 1;
    PrepareBaseMapTexture(side);
    if (m_BaseMap == nullptr)
        return;
    uint8_t* out = m_BaseMap->GetImageDataOf(0, 0);
    const size_t n = m_Splats.size();
    if (out != nullptr && (n == 0 || !usable))
        std::fill(out, out + size_t(side) * size_t(side) * 4, uint8_t(255));
    else if (out != nullptr)
    {
        const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().GetSize() : Vector3f(0, 0, 0);
        std::vector<SplatSampler> samplers(n);
        int colourSpace = 0;
        for (size_t j = 0; j < n; ++j)
        {
            const SplatPrototype& splat = m_Splats[j];
            SplatSampler& s = samplers[j];
            Texture2D* texture = PPtr<Texture2D>(splat.texture.GetInstanceID()).Get();
            if (texture == nullptr)
            {
                ErrorStringObject(FormatIndexed("Terrain splat %d is null.", int(j)).c_str(), ContextID());
                WhiteSampler(s);
                continue;
            }
            if (texture->GetStoredColorSpace() != 0)
                colourSpace = 1;
            const double tilesX = double(size.x) / double(splat.tileSize.x);
            const double tilesZ = double(size.z) / double(splat.tileSize.y);
            const int64_t budget = std::max<int64_t>(1, SaturatingInt(side / tilesX)) *
                                   std::max<int64_t>(1, SaturatingInt(side / tilesZ));
            const int64_t fullW = texture->GetDataWidth(), fullH = texture->GetDataHeight();
            const int64_t ratio = (fullW * fullH) / budget;
            int mip = ratio > 0 ? SaturatingInt(std::log2(float(ratio)) * 0.5) : 0;
            const int mipCount = texture->HasMipMap() ? std::max(1, texture->CountDataMipLevels()) : 1;
            mip = std::clamp(mip, 0, mipCount - 1);
            int w = 0, h = 0;
            texture->GetPixels32Size(mip, w, h);
            w = std::max(w, 1);
            h = std::max(h, 1);
            s.texels.assign(size_t(w) * size_t(h), ColorRGBA32());
            if (!texture->GetPixels32(mip, s.texels.data(), s.texels.size()))
            {
                std::fill(s.texels.begin(), s.texels.end(), ColorRGBA32());
                ErrorStringObject("Failed to get pixels of splat texture", ContextID());
            }
            s.width = w;
            s.maskX = uint32_t(w) * 65536u - 1u;
            s.maskZ = uint32_t(h) * 65536u - 1u;
            s.stepX = uint32_t(SaturatingInt(tilesX * w / side * 65536.0));
            s.stepZ = uint32_t(SaturatingInt(tilesZ * h / side * 65536.0));
            s.startX = uint32_t(SaturatingInt(tilesX * (double(splat.tileOffset.x) / size.x) * w * 65536.0));
            const int32_t stepZ = int32_t(s.stepZ);
            s.posZ = (uint32_t(SaturatingInt(tilesZ * (double(splat.tileOffset.y) / size.z) * h * 65536.0)) +
                      uint32_t(stepZ / 2)) &
                     s.maskZ;
        }
        m_BaseMap->StoreColorSpace(colourSpace);

        std::vector<uint8_t> weights;
        CollectAlphamapWeights(weights);
        const int64_t r = m_AlphamapResolution;
        if (weights.size() != size_t(n) * size_t(r) * size_t(r))
            weights.assign(n * size_t(std::max<int64_t>(r, 1)) * size_t(std::max<int64_t>(r, 1)), 0);
        const int64_t rClamped = std::clamp<int64_t>(r, 1, kSplatMaxResolution);
        const uint32_t aStep = uint32_t((rClamped * 65536) / side);
        uint32_t* texel = reinterpret_cast<uint32_t*>(out);
        // What the inner loop touches of each splat, packed together: the row being read and its x stepping.
        struct Lane
        {
            const uint32_t* row;
            uint32_t curX, stepX, maskX;
        };
        std::vector<Lane> lanes(n);
        uint32_t az = 0;
        for (int row = 0; row < side; ++row)
        {
            for (size_t j = 0; j < n; ++j)
            {
                const SplatSampler& s = samplers[j];
                // ColorRGBA32 is laid out as the little-endian word R | G << 8 | B << 16 | A << 24.
                lanes[j].row = reinterpret_cast<const uint32_t*>(s.texels.data()) + (s.posZ >> 16) * uint32_t(s.width);
                lanes[j].curX = (s.startX + uint32_t(int32_t(s.stepX) / 2)) & s.maskX;
                lanes[j].stepX = s.stepX;
                lanes[j].maskX = s.maskX;
            }
            const uint8_t* weightRow = weights.data() + size_t(az >> 16) * size_t(rClamped) * n;
            uint32_t* outRow = texel + size_t(row) * size_t(side);
            uint32_t ax = 0;
            for (int column = 0; column < side; ++column)
            {
                // Red and blue share one multiply in separate 16-bit lanes, green has its own; each lane
                // saturates at 255 instead of carrying into its neighbour when stored weights add up past 255.
                uint32_t redBlue = 0, green = 0;
                const uint8_t* a = weightRow + size_t(ax >> 16) * n;
                for (size_t j = 0; j < n; ++j)
                {
                    Lane& lane = lanes[j];
                    const uint32_t t = lane.row[lane.curX >> 16];
                    lane.curX = (lane.curX + lane.stepX) & lane.maskX;
                    const uint32_t w = a[j];
                    redBlue += (((t & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
                    green += (((t >> 8) & 0x00FF00FFu) * w) & 0x0000FF00u;
                }
                const uint32_t red = std::min<uint32_t>(redBlue & 0xFFFFu, 255u);
                const uint32_t blue = std::min<uint32_t>(redBlue >> 16, 255u);
                const uint32_t greenByte = std::min<uint32_t>(green >> 8, 255u);
                outRow[column] = red | (greenByte << 8) | (blue << 16);
                ax += aStep;
            }
            for (SplatSampler& s : samplers)
                s.posZ = (s.posZ + s.stepZ) & s.maskZ;
            az += aStep;
        }
    }
    m_BaseMap->RegenerateMipLevels();
    if (activate)
        ActivateBaseMap();
    m_BaseMapDirty = false;
}

bool SplatDatabase::RebuildBaseMapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    RebuildBaseMap(true);
    return true;
}

void SplatDatabase::ActivateBaseMap()
{
    if (GetBaseMap() == nullptr)
        return;
    if (m_BaseMap->GetInstanceID() == 0)
    {
        Object::AssignNewInstanceID(m_BaseMap);
        m_BaseMapID = m_BaseMap->GetInstanceID();
        m_BaseMap->SetHideFlags(kBaseMapHideFlags);
        m_BaseMap->SetWrapMode(kSplatClampWrap);
    }
    m_BaseMap->FinishLoad(0);
}
