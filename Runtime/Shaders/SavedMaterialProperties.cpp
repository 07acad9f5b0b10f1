#include "Runtime/Shaders/SavedMaterialProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/Texture.h"

float SRGBToLinear(float value)
{
    if (value <= 0.04045F)
        return value / 12.92F;
    if (value < 1.0F)
        return std::pow((value + 0.055F) / 1.055F, 2.4F);
    return std::pow(value, 2.4F);
}

float LinearToSRGB(float value)
{
    if (value <= 0.0F)
        return 0.0F;
    if (value <= 0.0031308F)
        return 12.92F * value;
    const float e = std::pow(value, 0.41666F);
    if (value <= 1.0F)
        return 1.055F * e - 0.055F;
    return e;
}

ColorRGBAf SRGBToLinear(const ColorRGBAf& color)
{
    return ColorRGBAf(SRGBToLinear(color.r), SRGBToLinear(color.g), SRGBToLinear(color.b), color.a);
}

ColorRGBAf LinearToSRGB(const ColorRGBAf& color)
{
    return ColorRGBAf(LinearToSRGB(color.r), LinearToSRGB(color.g), LinearToSRGB(color.b), color.a);
}

namespace
{
// Fields of the serialized form that set the flow-mapping style on their node.
constexpr UInt32 kFlowMappingStyle = 0x200000;

struct SerializedVector2
{
    float x = 0.0F, y = 0.0F;
    static const char* GetTypeString() { return "Vector2f"; }
    [[maybe_unused]] static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct SerializedColor
{
    float r = 0.0F, g = 0.0F, b = 0.0F, a = 0.0F;
    static const char* GetTypeString() { return "ColorRGBA"; }
    [[maybe_unused]] static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r", kHideInEditorMask);
        transfer.Transfer(g, "g", kHideInEditorMask);
        transfer.Transfer(b, "b", kHideInEditorMask);
        transfer.Transfer(a, "a", kHideInEditorMask);
    }
};

struct SerializedTexEnv
{
    PPtr<Texture> m_Texture;
    SerializedVector2 m_Scale;
    SerializedVector2 m_Offset;
    static const char* GetTypeString() { return "OrvelTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale", kFlowMappingStyle);
        transfer.Transfer(m_Offset, "m_Offset", kFlowMappingStyle);
    }
};

template <class Value, UInt32 kSecondFlags>
struct SavedEntry
{
    Vitrail::FastPropertyName first;
    Value second{};
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kMightContainPPtr = SerializeTraits<Value>::kMightContainPPtr;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second", kSecondFlags);
    }
};

typedef SavedEntry<SerializedTexEnv, kNoTransferFlags> TexEnvEntry;
typedef SavedEntry<float, kNoTransferFlags> FloatEntry;
typedef SavedEntry<SerializedColor, kFlowMappingStyle> ColorEntry;

SerializedTexEnv ToSerialized(const OrvelTexEnv& env)
{
    SerializedTexEnv out;
    out.m_Texture = env.m_Texture;
    out.m_Scale.x = env.m_Scale.x;
    out.m_Scale.y = env.m_Scale.y;
    out.m_Offset.x = env.m_Offset.x;
    out.m_Offset.y = env.m_Offset.y;
    return out;
}
OrvelTexEnv FromSerialized(const SerializedTexEnv& env)
{
    OrvelTexEnv out;
    out.m_Texture = env.m_Texture;
    out.m_Scale = Vector2f(env.m_Scale.x, env.m_Scale.y);
    out.m_Offset = Vector2f(env.m_Offset.x, env.m_Offset.y);
    return out;
}
float ToSerialized(float value) { return value; }
float FromSerialized(float value) { return value; }
SerializedColor ToSerialized(const ColorRGBAf& color) { return SerializedColor{color.r, color.g, color.b, color.a}; }
ColorRGBAf FromSerialized(const SerializedColor& color) { return ColorRGBAf(color.r, color.g, color.b, color.a); }

// The entries of a map as the list the serialized form holds; sorted by name for writing.
template <class Entry, class Map>
std::vector<Entry> EntriesOf(const Map& map, bool sortByName)
{
    std::vector<Entry> entries;
    entries.reserve(map.size());
    for (const auto& [name, value] : map)
        entries.push_back(Entry{name, ToSerialized(value)});
    if (sortByName)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return std::strcmp(a.first.GetName(), b.first.GetName()) < 0;
        });
    return entries;
}

// Reading inserts in stored order, so of two entries with one name the first stays.
template <class Entry, class Map>
void StoreEntries(const std::vector<Entry>& entries, Map& map)
{
    map.clear();
    for (const Entry& entry : entries)
        map.emplace(entry.first, FromSerialized(entry.second));
}

template <class TransferFunction>
void TransferMaps(TransferFunction& transfer, OrvelPropertySheet& sheet, bool sortByName)
{
    std::vector<TexEnvEntry> texEnvs = EntriesOf<TexEnvEntry>(sheet.m_TexEnvs, sortByName);
    std::vector<FloatEntry> floats = EntriesOf<FloatEntry>(sheet.m_Floats, sortByName);
    std::vector<ColorEntry> colors = EntriesOf<ColorEntry>(sheet.m_Colors, sortByName);
    transfer.TransferWithTypeString(texEnvs, "m_TexEnvs", "map");
    transfer.TransferWithTypeString(floats, "m_Floats", "map");
    transfer.TransferWithTypeString(colors, "m_Colors", "map");
    if constexpr (TransferFunction::IsReading())
    {
        StoreEntries(texEnvs, sheet.m_TexEnvs);
        StoreEntries(floats, sheet.m_Floats);
        StoreEntries(colors, sheet.m_Colors);
    }
}
} // namespace

void OrvelPropertySheet::TransferWrite(BinaryWriteTransfer& transfer) { TransferMaps(transfer, *this, true); }

void OrvelPropertySheet::TransferRead(BinaryReadTransfer& transfer) { TransferMaps(transfer, *this, false); }

void OrvelPropertySheet::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.SetVersion(kVersion);
    OrvelPropertySheet empty;
    TransferMaps(transfer, empty, false);
}

void OrvelPropertySheet::TransferRemap(RemapTransfer& transfer)
{
    for (auto& [name, env] : m_TexEnvs)
        transfer.Transfer(env.m_Texture, "m_Texture");
}

bool OrvelPropertySheet::AddDefaultsFromShader(const Vitrail::PropertySheet& defaults)
{
    bool added = false;
    for (const auto& [id, value] : defaults.GetFloats())
        added |= m_Floats.emplace(OrvelPropertySheet::NameOf(id), value).second;

    // The companion vectors of texture properties ("_ST", "_TexelSize") are no colours.
    std::set<const float*> companions;
    for (const auto& [id, entry] : defaults.GetTexEnvs())
    {
        companions.insert(entry.scaleOffset);
        companions.insert(entry.texelSize);
    }
    for (const auto& [id, value] : defaults.GetVectors())
    {
        if (companions.count(&value.x) != 0)
            continue;
        added |= m_Colors.emplace(OrvelPropertySheet::NameOf(id), ColorRGBAf(value.x, value.y, value.z, value.w)).second;
    }

    for (const auto& [id, entry] : defaults.GetTexEnvs())
    {
        if (m_TexEnvs.count(OrvelPropertySheet::NameOf(id)) != 0)
            continue;
        OrvelTexEnv slot;
        if (entry.texEnv != nullptr)
        {
            const float* matrix = entry.texEnv->GetMatrix();
            slot.m_Scale = Vector2f(matrix[0], matrix[5]);
            slot.m_Offset = Vector2f(matrix[12], matrix[13]);
        }
        m_TexEnvs.emplace(OrvelPropertySheet::NameOf(id), slot);
        added = true;
    }
    return added;
}

void OrvelPropertySheet::ApplySavedProperties(Vitrail::PropertySheet& sheet) const
{
    // Collect first: the sheet's setters may add companion entries while we walk.
    std::vector<std::pair<int, float>> floats;
    for (const auto& [id, value] : sheet.GetFloats())
    {
        auto saved = m_Floats.find(OrvelPropertySheet::NameOf(id));
        if (saved != m_Floats.end())
            floats.emplace_back(id, saved->second);
    }
    for (const auto& [id, value] : floats)
        sheet.SetFloat(id, value);

    const bool linear = IsLinearColorSpace();
    std::vector<std::pair<int, ColorRGBAf>> vectors;
    for (const auto& [id, value] : sheet.GetVectors())
    {
        auto saved = m_Colors.find(OrvelPropertySheet::NameOf(id));
        if (saved == m_Colors.end())
            continue;
        ColorRGBAf color = saved->second;
        if (linear && sheet.IsColorProperty(id))
            color = SRGBToLinear(color);
        vectors.emplace_back(id, color);
    }
    for (const auto& [id, c] : vectors)
        sheet.SetVector(id, Vector4f(c.r, c.g, c.b, c.a));

    std::vector<std::pair<int, const OrvelTexEnv*>> textures;
    for (const auto& [id, entry] : sheet.GetTexEnvs())
    {
        auto saved = m_TexEnvs.find(OrvelPropertySheet::NameOf(id));
        if (saved != m_TexEnvs.end())
            textures.emplace_back(id, &saved->second);
    }
    for (const auto& [id, env] : textures)
        sheet.SetTextureWithScaleOffset(id, env->m_Texture.Get(), env->m_Scale.x, env->m_Scale.y, env->m_Offset.x,
                                        env->m_Offset.y);
}

void OrvelPropertySheet::MergeMissingFrom(const OrvelPropertySheet& other)
{
    for (const auto& entry : other.m_TexEnvs)
        m_TexEnvs.insert(entry);
    for (const auto& entry : other.m_Floats)
        m_Floats.insert(entry);
    for (const auto& entry : other.m_Colors)
        m_Colors.insert(entry);
}

OrvelTexEnv* OrvelPropertySheet::FindTexEnv(Name id)
{
    auto found = m_TexEnvs.find(id);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

const OrvelTexEnv* OrvelPropertySheet::FindTexEnv(Name id) const
{
    auto found = m_TexEnvs.find(id);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

float* OrvelPropertySheet::FindFloat(Name id)
{
    auto found = m_Floats.find(id);
    return found != m_Floats.end() ? &found->second : nullptr;
}

ColorRGBAf* OrvelPropertySheet::FindColor(Name id)
{
    auto found = m_Colors.find(id);
    return found != m_Colors.end() ? &found->second : nullptr;
}

OrvelTexEnv& OrvelPropertySheet::GetOrAddTexEnv(Name id) { return m_TexEnvs[id]; }

void OrvelPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}
