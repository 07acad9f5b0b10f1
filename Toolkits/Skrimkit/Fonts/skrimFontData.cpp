#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/Settings/skrimSettings.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Material;
using System::String;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(skrimFontGlyph, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimFontGlyph")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(skrimFontKerningPair, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimFontKerningPair")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(skrimFontData, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimFontData")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimFontData"_s);
    });
}

ORVEL_DEFINE_CLASS(skrimFont, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimFont")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimFont"_s);
    });
}

void skrimFontData::Ctor()
{
    gradientCount = 1;
    inverseBuildOrthoSize = 1.0f;
    halfBuildHeight = 1.0f;
}

Ref<skrimFontData> skrimFontData::ResolvePlatformFont()
{
    // A font without platform variants is its own: it keeps no reference to itself, which would be a cycle that
    // only a full collection frees.
    if (!hasPlatformFonts)
    {
        if (materialInUse == nullptr)
            SetupMaterial();
        return Ref<skrimFontData>(this);
    }
    if (resolvedFont != nullptr && resolvedFont->materialInUse != nullptr)
        return resolvedFont;
    Ref<String> platform = skrimSettings::get_CurrentPlatform();
    Ref<String> fontName;
    if (platformNames != nullptr && platformFontNames != nullptr)
    {
        for (int32_t i = 0; i < platformNames->get_Length(); ++i)
        {
            if (String::Equals((*platformNames)[i].Get(), platform.Get()))
            {
                fontName = (*platformFontNames)[i];
                break;
            }
        }
    }
    if (String::IsNullOrEmpty(fontName.Get()))
        fontName = (*managed::NullCheck(platformFontNames.Get()))[0];
    Ref<skrimFontData> variant = ResourceCache::Load<skrimFontData>(fontName.Get());
    managed::NullCheck(variant.Get())->SetupMaterial();
    if (variant.Get() != this)  // a platform list naming the font itself keeps no self-reference either
        resolvedFont = variant;
    return variant;
}

void skrimFontData::SetupMaterial()
{
    if (!instanceMaterial)
    {
        materialInUse = baseMaterial;
        return;
    }
    if (sourceCollection != nullptr)
    {
        Ref<skrimSpriteCollectionData> active = sourceCollection->get_Active();
        Ref<Array<Material>> materials = managed::NullCheck(active.Get())->materials;
        for (int32_t i = 0; materials != nullptr && i < materials->get_Length(); ++i)
        {
            if ((*materials)[i] == baseMaterial)
            {
                materialInUse = (*active->materialCopies)[i];
                break;
            }
        }
        if (materialInUse == nullptr)
            OrvelEngine::Debug::LogError("The font's material is not one of its sprite collection's materials"_s);
        return;
    }
    Ref<OrvelEngine::Object> copy = OrvelEngine::Object::Instantiate(baseMaterial.Get());
    materialInUse = managed::Cast<Material>(copy);
    materialInUse->set_hideFlags(4);
}

void skrimFontData::ResetPlatformFont()
{
    if (hasPlatformFonts && resolvedFont != nullptr)
        resolvedFont = nullptr;
    materialInUse = nullptr;
}

void skrimFontData::DestroyMaterialCopy()
{
    if (instanceMaterial && sourceCollection == nullptr && materialInUse != nullptr)
        OrvelEngine::Object::DestroyImmediate(materialInUse.Get(), true);
}

void skrimFontData::BuildGlyphMap()
{
    if (!useGlyphMap || (glyphMap != nullptr && glyphMap->get_Count() > 0))
        return;
    const int32_t count = managed::NullCheck(glyphMapKeys.Get())->get_Count();
    // Kept only when complete: a duplicate key raises and leaves no half-filled map behind.
    Ref<GlyphMap> map = managed::New<GlyphMap>(count);
    for (int32_t i = 0; i < count; ++i)
        map->Add(glyphMapKeys->get_Item(i), managed::NullCheck(glyphMapValues.Get())->get_Item(i));
    glyphMap = map;
}

void skrimFontData::StoreGlyphMap(GlyphMap* map)
{
    managed::NullCheck(map);
    Ref<List<int32_t>> keys = managed::New<List<int32_t>>();
    Ref<List<skrimFontGlyph>> values = managed::New<List<skrimFontGlyph>>();
    for (auto entry : *map)
    {
        keys->Add(entry.key);
        values->Add(entry.value);
    }
    glyphMapKeys = keys;
    glyphMapValues = values;
}

Ref<skrimFontGlyph> skrimFontData::LookupGlyph(int32_t code, int32_t& mapped)
{
    if (useGlyphMap)
    {
        Ref<GlyphMap> map = managed::NullCheck(glyphMap.Get());
        Ref<skrimFontGlyph> glyph;
        if (map->TryGetValue(code, glyph))
        {
            mapped = code;
            return glyph;
        }
        mapped = 0;
        return map->get_Item(0);
    }
    Ref<Array<skrimFontGlyph>> table = managed::NullCheck(glyphTable.Get());
    if (code >= 0 && code < table->get_Length())
    {
        mapped = code;
        return (*table)[code];
    }
    mapped = 0;
    return (*table)[0];
}

float skrimFontData::KerningOffset(int32_t left, int32_t right)
{
    if (kerningPairs == nullptr)
        return 0.0f;
    for (Ref<skrimFontKerningPair> pair : *kerningPairs)
    {
        if (pair != nullptr && pair->leftCode == left && pair->rightCode == right)
            return pair->kerningOffset;
    }
    return 0.0f;
}

void skrimFont::Ctor()
{
    legacyTargetHeight = 640;
    legacyTargetOrthoSize = 1.0f;
    sizeSettings = skrimCollectionSize::ForPixelsPerMeter(100.0f);
}

void skrimFont::Upgrade()
{
    if (formatVersion >= CurrentFormatVersion)
        return;
    Ref<String> objectName = get_name();
    Ref<String> version = String::New(std::to_string(formatVersion));
    Ref<String> head = String::Concat("Font '"_s, objectName.Get(), "' upgraded from format version "_s);
    Ref<String> text = String::Concat(head.Get(), version.Get());
    OrvelEngine::Debug::Log(text.Get());
    if (formatVersion == 0)
    {
        managed::NullCheck(sizeSettings.Get())
            ->Set(legacyUseCamera, legacyTargetOrthoSize, static_cast<float>(legacyTargetHeight));
    }
    formatVersion = CurrentFormatVersion;
}
} // namespace Skrimkit
