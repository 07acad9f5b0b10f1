#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "Toolkits/Skrimkit/Settings/skrimSettings.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Material;
using OrvelEngine::Object;
using OrvelEngine::Texture2D;
using System::String;

ORVEL_DEFINE_CLASS(skrimSpriteCollectionData, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteCollectionData")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimSpriteCollectionData"_s);
    });
}

ORVEL_DEFINE_CLASS(skrimCollectionHooks, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimCollectionHooks") {}

void skrimCollectionHooks::AfterInit(skrimSpriteCollectionData*) {}

void skrimCollectionHooks::BeforeRelease(skrimSpriteCollectionData*) {}

namespace
{
void CollectionLogError(String* a, String* b, String* c)
{
    Ref<String> text = String::Concat(a, b, c);
    OrvelEngine::Debug::LogError(text.Get());
}

String* CollectionOrEmpty(String* text)
{
    return text != nullptr ? text : ""_s;
}

String* CollectionNameOf(skrimSpriteCollectionData* collection)
{
    return CollectionOrEmpty(collection->collectionName.Get());
}
} // namespace

void skrimSpriteCollectionData::Ctor()
{
    sprites = Array<skrimSpriteInfo>::New(0);
    materials = Array<Material>::New(0);
    textureCopies = Array<Texture2D>::New(0);
    textures = Array<OrvelEngine::Texture>::New(0);
    pngTextures = Array<OrvelEngine::TextAsset>::New(0);
    pngTextureIndex = Array<int32_t>::New(0);
    textureFilterMode = 1;
    sourceAssetName = ""_s;
    collectionName = ""_s;
    invOrthoSize = 1.0f;
    halfTargetHeight = 1.0f;
    buildNote = ""_s;
}

Ref<skrimSpriteCollectionData> skrimSpriteCollectionData::get_Active()
{
    if (platformCollection != nullptr)
    {
        Ref<skrimSpriteCollectionData> resolved = platformCollection;
        resolved->Init();
        return resolved;
    }
    if (!hasPlatformData)
    {
        platformCollection = this;
        Init();
        return platformCollection;
    }
    Ref<String> current = skrimSettings::get_CurrentPlatform();
    Ref<String> id = ""_s;
    const int32_t ids = platformCollectionIds != nullptr ? platformCollectionIds->get_Length() : 0;
    if (platformNames != nullptr)
    {
        for (int32_t i = 0; i < platformNames->get_Length(); ++i)
        {
            if (String::Equals((*platformNames)[i].Get(), current.Get()))
            {
                id = i < ids ? (*platformCollectionIds)[i] : nullptr;
                break;
            }
        }
    }
    if (String::IsNullOrEmpty(id.Get()) && ids > 0)
        id = (*platformCollectionIds)[0];
    Ref<skrimSpriteCollectionData> variant;
    if (!String::IsNullOrEmpty(id.Get()))
        variant = ResourceCache::Load<skrimSpriteCollectionData>(id.Get());
    if (!Object::op_Implicit(variant.Get()))
    {
        // Sprites of this collection then draw nothing; one report per collection is enough.
        if (!missingVariantLogged)
        {
            missingVariantLogged = true;
            Ref<String> shown = CollectionOrEmpty(id.Get());
            Ref<String> tail = String::Concat("' of sprite collection '"_s, CollectionNameOf(this), "' cannot be loaded"_s);
            CollectionLogError("The platform variant '"_s, shown.Get(), tail.Get());
        }
        return nullptr;
    }
    platformCollection = variant;
    variant->Init();
    return variant;
}

int32_t skrimSpriteCollectionData::get_Count()
{
    Ref<skrimSpriteCollectionData> active = get_Active();
    if (active == nullptr)
        return 0;
    return active->sprites->get_Length();
}

void skrimSpriteCollectionData::BuildNameLookup()
{
    Ref<NameLookup> lookup = managed::New<NameLookup>(sprites->get_Length());
    for (int32_t i = 0; i < sprites->get_Length(); ++i)
    {
        Ref<skrimSpriteInfo> sprite = (*sprites)[i];
        if (sprite == nullptr)
            continue;
        Ref<String> key = CollectionOrEmpty(sprite->name.Get());
        lookup->set_Item(key, i);  // a later record of the same name wins
    }
    nameLookup = lookup;
}

int32_t skrimSpriteCollectionData::FindSpriteId(String* name, int32_t defaultId)
{
    Ref<skrimSpriteCollectionData> active = get_Active();
    if (active == nullptr)
        return defaultId;
    if (active->nameLookup == nullptr)
        active->BuildNameLookup();
    int32_t id = 0;
    Ref<String> key(name);
    if (active->nameLookup->TryGetValue(key, id))
        return id;
    return defaultId;
}

Ref<skrimSpriteInfo> skrimSpriteCollectionData::GetSpriteInfo(String* name)
{
    const int32_t id = FindSpriteId(name, -1);
    if (id == -1)
        return nullptr;
    return (*sprites)[id];
}

bool skrimSpriteCollectionData::IsValidSpriteId(int32_t id)
{
    if (id < 0 || id >= get_Count())
        return false;
    Ref<skrimSpriteCollectionData> active = get_Active();
    Ref<skrimSpriteInfo> sprite = (*active->sprites)[id];
    return sprite != nullptr && !String::IsNullOrEmpty(sprite->name.Get());
}

int32_t skrimSpriteCollectionData::get_FirstValidSpriteId()
{
    Ref<skrimSpriteCollectionData> active = get_Active();
    if (active == nullptr)
        return -1;
    for (int32_t i = 0; i < active->sprites->get_Length(); ++i)
    {
        Ref<skrimSpriteInfo> sprite = (*active->sprites)[i];
        if (sprite != nullptr && !String::IsNullOrEmpty(sprite->name.Get()))
            return i;
    }
    return -1;
}

Ref<skrimSpriteInfo> skrimSpriteCollectionData::get_FirstValidSprite()
{
    const int32_t id = get_FirstValidSpriteId();
    if (id < 0)
        return nullptr;
    Ref<skrimSpriteCollectionData> active = get_Active();
    return (*active->sprites)[id];
}

void skrimSpriteCollectionData::ResolveMaterialIds()
{
    Ref<skrimSpriteCollectionData> active = get_Active();
    if (active == nullptr || active->materialIdsResolved)
        return;
    using MaterialIndex = System::Collections::Generic::Dictionary<Material, int32_t>;
    Ref<MaterialIndex> index = managed::New<MaterialIndex>();
    int32_t firstMaterial = -1;
    for (int32_t i = 0; i < active->materials->get_Length(); ++i)
    {
        Ref<Material> stored = (*active->materials)[i];
        if (!Object::op_Implicit(stored.Get()))
            continue;
        index->set_Item(stored, i);
        if (firstMaterial < 0)
            firstMaterial = i;
    }
    if (firstMaterial < 0)
    {
        CollectionLogError("Sprite collection '"_s, CollectionNameOf(active.Get()), "' has no material to resolve to"_s);
        return;
    }
    for (Ref<skrimSpriteInfo> sprite : *active->sprites)
    {
        if (sprite == nullptr)
            continue;
        int32_t id = firstMaterial;
        if (!Object::op_Implicit(sprite->material.Get()) || !index->TryGetValue(sprite->material, id))
            id = firstMaterial;
        sprite->materialId = id;
    }
    active->materialIdsResolved = true;
}

void skrimSpriteCollectionData::DecodePngTextures()
{
    const int32_t count = pngTextures->get_Length();
    textureCopies = Array<Texture2D>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Texture2D> texture =
            managed::New<Texture2D>(4, 4, OrvelEngine::TextureFormat::ARGB32, textureMipMaps);
        Ref<OrvelEngine::TextAsset> png = (*pngTextures)[i];
        if (Object::op_Implicit(png.Get()))
        {
            Ref<Array<uint8_t>> bytes = png->get_bytes();
            texture->LoadImage(bytes.Get());
        }
        (*textureCopies)[i] = texture;
        texture->set_filterMode(static_cast<OrvelEngine::FilterMode>(textureFilterMode));
        texture->Apply(textureMipMaps, true);
    }
}

void skrimSpriteCollectionData::Init()
{
    if (materialCopies != nullptr)
        return;
    if (sprites == nullptr)
        sprites = Array<skrimSpriteInfo>::New(0);
    if (materials == nullptr)
        materials = Array<Material>::New(0);
    Ref<Array<Material>> copies = Array<Material>::New(materials->get_Length());
    materialCopies = copies;
    if (!instanceMaterials)
    {
        for (int32_t i = 0; i < materials->get_Length(); ++i)
            (*copies)[i] = (*materials)[i];
        for (Ref<skrimSpriteInfo> sprite : *sprites)
        {
            if (sprite != nullptr)
                sprite->materialInst = sprite->material;
        }
    }
    else
    {
        const bool decoded = pngTextures != nullptr && pngTextures->get_Length() > 0;
        if (decoded)
            DecodePngTextures();
        const int32_t indexCount = pngTextureIndex != nullptr ? pngTextureIndex->get_Length() : 0;
        for (int32_t i = 0; i < materials->get_Length(); ++i)
        {
            Ref<Material> stored = (*materials)[i];
            if (!Object::op_Implicit(stored.Get()))
                continue;  // nothing to copy: sprites of that id draw nothing
            Ref<Material> copy = managed::New<Material>(stored.Get());
            (*copies)[i] = copy;
            if (!decoded)
                continue;
            const int32_t texture = indexCount == 0 ? 0 : (*pngTextureIndex)[i];
            if (texture < 0 || texture >= textureCopies->get_Length())
            {
                CollectionLogError("Sprite collection '"_s, CollectionNameOf(this), "' names a PNG texture it does not have"_s);
                continue;
            }
            Ref<Texture2D> decodedTexture = (*textureCopies)[texture];
            copy->set_mainTexture(decodedTexture.Get());
        }
        for (Ref<skrimSpriteInfo> sprite : *sprites)
        {
            if (sprite == nullptr)
                continue;
            const int32_t id = sprite->materialId;
            if (id < 0 || id >= copies->get_Length())
            {
                // One bad id must not leave the whole collection half initialised.
                Ref<String> spriteName = CollectionOrEmpty(sprite->name.Get());
                CollectionLogError("Sprite '"_s, spriteName.Get(), "' has a material id outside its collection"_s);
                sprite->materialInst = nullptr;
                continue;
            }
            sprite->materialInst = (*copies)[id];
        }
    }
    skrimCollectionHooks::AfterInit(this);
}

void skrimSpriteCollectionData::DestroyTextureCopies()
{
    if (textureCopies != nullptr)
    {
        for (Ref<Texture2D> texture : *textureCopies)
        {
            if (Object::op_Implicit(texture.Get()))
                Object::DestroyImmediate(texture.Get());
        }
    }
    textureCopies = Array<Texture2D>::New(0);
}

void skrimSpriteCollectionData::ReleasePlatformData()
{
    Ref<skrimSpriteCollectionData> keep(this);
    skrimCollectionHooks::BeforeRelease(this);
    Ref<skrimSpriteCollectionData> resolved = platformCollection;
    if (resolved != nullptr)
        resolved->DestroyTextureCopies();
    DestroyTextureCopies();
    platformCollection = nullptr;
    materialCopies = nullptr;
}

void skrimSpriteCollectionData::UnloadTextures()
{
    Ref<skrimSpriteCollectionData> active = get_Active();
    if (active == nullptr)
        return;
    for (Ref<OrvelEngine::Texture> texture : *active->textures)
    {
        Ref<Texture2D> texture2D = managed::Cast<Texture2D>(texture);
        OrvelEngine::Resources::UnloadAsset(texture2D.Get());
    }
    active->DestroyTextureCopies();
}

bool skrimSpriteCollectionData::get_ownsAssets()
{
    return ownsAssets;
}

void skrimSpriteCollectionData::set_ownsAssets(bool value)
{
    ownsAssets = value;
}

void skrimSpriteCollectionData::OnDestroy()
{
    Ref<skrimSpriteCollectionData> keep(this);
    if (ownsAssets)
    {
        if (materials != nullptr)
        {
            for (Ref<Material> owned : *materials)
            {
                if (Object::op_Implicit(owned.Get()))
                    Object::DestroyImmediate(owned.Get());
            }
        }
    }
    else if (instanceMaterials)
    {
        if (materialCopies != nullptr)
        {
            for (Ref<Material> copy : *materialCopies)
            {
                if (Object::op_Implicit(copy.Get()))
                    Object::DestroyImmediate(copy.Get());
            }
        }
        materialCopies = Array<Material>::New(0);
        DestroyTextureCopies();
    }
    ReleasePlatformData();
}
Ref<skrimSpriteCollectionData> skrimSpriteCollectionData::CreateFromTexture(OrvelEngine::Texture* texture,
                                                                            skrimCollectionSize* size,
                                                                            managed::Array<String>* names,
                                                                            managed::Array<OrvelEngine::Rect>* regions,
                                                                            managed::Array<OrvelEngine::Vector2>* anchors)
{
    return skrimCollectionBuilder::CreateFromRegions(texture, size, names, regions, anchors);
}

Ref<skrimSpriteCollectionData> skrimSpriteCollectionData::CreateFromPackerData(skrimCollectionSize* size, String* text,
                                                                               OrvelEngine::Texture* texture)
{
    return skrimCollectionBuilder::CreateFromPackerData(size, text, texture);
}
} // namespace Skrimkit
