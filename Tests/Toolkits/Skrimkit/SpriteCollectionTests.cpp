// Sprite collections: lookups by name and id, the active collection and its per-platform variants, the one
// initialisation of materials and decoded textures, material ids, release, and the size record.
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Material;
using OrvelEngine::Texture2D;
using Skrimkit::skrimCollectionSize;
using Skrimkit::skrimResourceEntry;
using Skrimkit::skrimSettings;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using skrimtest::QuadSprite;
using skrimtest::Text;

// A 2 x 2 red picture.
const unsigned char kCollectionRedPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07,
    0xf9, 0x67, 0x59, 0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class SpriteCollectionTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SkrimkitTest::SetUp();
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse("Shader \"Test/Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
    }
    void TearDown() override
    {
        for (TextAsset* asset : assets)
            DeleteObjectImmediately(asset);
        DeleteObjectImmediately(shader);
        SkrimkitTest::TearDown();
        SetGfxDevice(nullptr);
    }
    Ref<Material> NewMaterial()
    {
        Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
        return managed::New<Material>(script.Get());
    }
    Ref<OrvelEngine::TextAsset> PngAsset()
    {
        auto* asset = static_cast<TextAsset*>(
            Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetScript(std::string(reinterpret_cast<const char*>(kCollectionRedPng), sizeof(kCollectionRedPng)));
        assets.push_back(asset);
        return Ref<OrvelEngine::TextAsset>(reinterpret_cast<OrvelEngine::TextAsset*>(ScriptingWrapperFor(asset)));
    }
    // A collection of two sprites over two stored materials.
    Ref<skrimSpriteCollectionData> TwoMaterialCollection(const char* name)
    {
        Ref<skrimSpriteCollectionData> collection = NewCollection(name);
        collection->collectionName = Text(name);
        collection->materials = Array<Material>::New(2);
        (*collection->materials)[0] = NewMaterial();
        (*collection->materials)[1] = NewMaterial();
        Ref<skrimSpriteInfo> a = QuadSprite("a", 1, 1);
        Ref<skrimSpriteInfo> b = QuadSprite("b", 1, 1);
        a->material = (*collection->materials)[0];
        b->material = (*collection->materials)[1];
        b->materialId = 1;
        collection->sprites = skrimtest::SpriteArray({a, b});
        return collection;
    }

    RecordingGfxDevice device;
    Shader* shader = nullptr;
    std::vector<TextAsset*> assets;
};

TEST_F(SpriteCollectionTest, NamesFindTheLastRecordOfTheNameAndUnknownNamesTheCallersDefault)
{
    Ref<skrimSpriteCollectionData> collection = NewCollection("Collection");
    collection->sprites = skrimtest::SpriteArray({QuadSprite("fish", 1, 1), QuadSprite("coin", 1, 1), QuadSprite("", 1, 1),
                                                  QuadSprite("fish", 1, 1), QuadSprite("", 1, 1), QuadSprite("net", 1, 1)});
    struct NameCase
    {
        const char* name;
        int32_t defaultId, id;
    };
    const NameCase cases[] = {{"fish", 0, 3}, {"", 0, 4}, {"Fish", 0, 0}, {"shark", 0, 0}, {"shark", -1, -1}, {"net", -1, 5}};
    for (const NameCase& c : cases)
        EXPECT_EQ(collection->FindSpriteId(Text(c.name).Borrow(), c.defaultId), c.id) << c.name;
    EXPECT_EQ(collection->FindSpriteId(Text("shark").Borrow()), 0);
    EXPECT_EQ(collection->get_Count(), 6);
    EXPECT_EQ(collection->GetSpriteInfo(Text("coin").Borrow()), (*collection->sprites)[1]);
    EXPECT_EQ(collection->GetSpriteInfo(Text("shark").Borrow()), nullptr);
    for (int32_t id : {-1, 2, 6})
        EXPECT_FALSE(collection->IsValidSpriteId(id)) << id;
    EXPECT_TRUE(collection->IsValidSpriteId(5));
    EXPECT_EQ(collection->get_FirstValidSpriteId(), 0);
    EXPECT_EQ(collection->get_FirstValidSprite(), (*collection->sprites)[0]);

    // The lookup is built once: a renamed record is still found under its old name.
    (*collection->sprites)[1]->name = Text("gold");
    EXPECT_EQ(collection->FindSpriteId(Text("coin").Borrow(), -1), 1);
    EXPECT_EQ(collection->FindSpriteId(Text("gold").Borrow(), -1), -1);
}

TEST_F(SpriteCollectionTest, InitialisationRunsOnceAndStoredMaterialsDrawAsTheyAre)
{
    Ref<skrimSpriteCollectionData> collection = TwoMaterialCollection("Stored");
    Ref<skrimSpriteCollectionData> active = collection->get_Active();
    EXPECT_EQ(active, collection);
    Ref<Array<Material>> copies = collection->materialCopies;
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ((*copies)[1], (*collection->materials)[1]);
    EXPECT_EQ((*collection->sprites)[1]->materialInst, (*collection->materials)[1]);
    collection->Init();
    EXPECT_EQ(collection->materialCopies, copies);  // the second time does nothing
    collection->get_Active();
    EXPECT_EQ(collection->materialCopies, copies);
}

TEST_F(SpriteCollectionTest, PrivateCopiesKeepTheirTexturesOrTakeTheDecodedPictures)
{
    // Without PNG data the clones keep the stored textures.
    Ref<skrimSpriteCollectionData> cloned = TwoMaterialCollection("Cloned");
    Ref<Texture2D> stored = managed::New<Texture2D>(2, 2);
    (*cloned->materials)[0]->set_mainTexture(stored.Get());
    cloned->instanceMaterials = true;
    cloned->Init();
    Ref<Material> copy = (*cloned->materialCopies)[0];
    EXPECT_NE(copy->GetInstanceID(), (*cloned->materials)[0]->GetInstanceID());
    EXPECT_EQ(copy->get_mainTexture()->GetInstanceID(), stored->GetInstanceID());
    EXPECT_EQ((*cloned->sprites)[0]->materialInst, copy);
    EXPECT_EQ(cloned->textureCopies->get_Length(), 0);

    // With PNG data every copy shows its decoded picture; after a release the pictures are decoded again.
    Ref<skrimSpriteCollectionData> decoded = TwoMaterialCollection("Decoded");
    decoded->instanceMaterials = true;
    decoded->pngTextures = Array<OrvelEngine::TextAsset>::New(1);
    (*decoded->pngTextures)[0] = PngAsset();
    decoded->get_Active();
    ASSERT_EQ(decoded->textureCopies->get_Length(), 1);
    Ref<Texture2D> picture = (*decoded->textureCopies)[0];
    EXPECT_EQ(picture->get_width(), 2);
    EXPECT_EQ((*decoded->materialCopies)[1]->get_mainTexture()->GetInstanceID(), picture->GetInstanceID());
    decoded->ReleasePlatformData();
    EXPECT_EQ(decoded->materialCopies, nullptr);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(picture.Get()));  // destroyed with the release
    decoded->get_Active();
    ASSERT_EQ(decoded->textureCopies->get_Length(), 1);
    Ref<Texture2D> again = (*decoded->textureCopies)[0];
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(again.Get()));
    EXPECT_NE(again->GetInstanceID(), picture->GetInstanceID());

    // Destroying the collection takes its private copies with it.
    Ref<Material> decodedCopy = (*decoded->materialCopies)[0];
    Ref<OrvelEngine::GameObject> owner = decoded->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(owner.Get());
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(decodedCopy.Get()));
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(again.Get()));
}

TEST_F(SpriteCollectionTest, AMaterialIdOutsideTheCollectionSpoilsOnlyItsSprite)
{
    Ref<skrimSpriteCollectionData> collection = TwoMaterialCollection("Broken");
    collection->instanceMaterials = true;
    (*collection->sprites)[0]->materialId = 7;
    collection->get_Active();
    EXPECT_EQ(log.Count("Sprite 'a' has a material id outside its collection"), 1u);
    EXPECT_EQ((*collection->sprites)[0]->materialInst, nullptr);
    EXPECT_EQ((*collection->sprites)[1]->materialInst, (*collection->materialCopies)[1]);
}

TEST_F(SpriteCollectionTest, MaterialIdsResolveByMaterialOnceAndNotWithoutAnyMaterial)
{
    Ref<skrimSpriteCollectionData> collection = TwoMaterialCollection("Ids");
    (*collection->sprites)[0]->materialId = 5;
    (*collection->sprites)[1]->materialId = 5;
    Ref<skrimSpriteInfo> stray = QuadSprite("stray", 1, 1);
    stray->material = NewMaterial();  // not among the collection's materials
    collection->sprites = skrimtest::SpriteArray({(*collection->sprites)[0], (*collection->sprites)[1], stray});
    (*collection->materials)[0] = nullptr;
    collection->ResolveMaterialIds();
    EXPECT_EQ((*collection->sprites)[0]->materialId, 1);  // its material is gone: the first one left
    EXPECT_EQ((*collection->sprites)[1]->materialId, 1);
    EXPECT_EQ(stray->materialId, 1);
    EXPECT_TRUE(collection->materialIdsResolved);

    Ref<skrimSpriteCollectionData> empty = TwoMaterialCollection("Empty");
    (*empty->materials)[0] = nullptr;
    (*empty->materials)[1] = nullptr;
    (*empty->sprites)[1]->materialId = 9;
    empty->ResolveMaterialIds();
    EXPECT_EQ(log.Count("Sprite collection 'Empty' has no material to resolve to"), 1u);
    EXPECT_FALSE(empty->materialIdsResolved);
    EXPECT_EQ((*empty->sprites)[1]->materialId, 9);
}

TEST_F(SpriteCollectionTest, PlatformVariantsLoadByIdentifierAndAMissingOneIsReportedOnce)
{
    Ref<skrimSettings> settings = OrvelEngine::ScriptableObject::CreateInstance<skrimSettings>();
    AddResource(skrimSettings::SettingsResourceName()->ToUtf8(), settings.Get());
    Ref<skrimSpriteCollectionData> low = TwoMaterialCollection("Low");
    Ref<skrimSpriteCollectionData> high = TwoMaterialCollection("High");
    settings->resources = Array<skrimResourceEntry>::New(2);
    const char* const entries[2][2] = {{"fish-1x", "low"}, {"fish-4x", "high"}};
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<skrimResourceEntry> entry = managed::New<skrimResourceEntry>();
        entry->resourceId = Text(entries[i][0]);
        entry->resourcePath = Text(entries[i][1]);
        (*settings->resources)[i] = entry;
    }
    AddHolder("low", low.Get());
    AddHolder("high", high.Get());

    Ref<skrimSpriteCollectionData> listing = NewCollection("Listing");
    listing->collectionName = Text("Fish");
    listing->hasPlatformData = true;
    listing->platformNames = Array<System::String>::New(2);
    (*listing->platformNames)[0] = Text("2x");
    (*listing->platformNames)[1] = Text("4x");
    listing->platformCollectionIds = Array<System::String>::New(2);
    (*listing->platformCollectionIds)[0] = Text("fish-1x");
    (*listing->platformCollectionIds)[1] = Text("fish-4x");

    // The current platform is not listed: the first identifier.
    EXPECT_EQ(listing->get_Active(), low);
    EXPECT_NE(low->materialCopies, nullptr);
    EXPECT_EQ(listing->FindSpriteId(Text("b").Borrow()), 1);
    skrimSettings::set_CurrentPlatform(Text("4x").Borrow());
    EXPECT_EQ(listing->get_Active(), low);  // resolved once
    listing->ReleasePlatformData();
    EXPECT_EQ(listing->get_Active(), high);

    // A variant that cannot be loaded: no active collection, one report, neutral answers.
    (*listing->platformCollectionIds)[1] = Text("fish-8x");
    listing->ReleasePlatformData();
    EXPECT_EQ(listing->get_Active(), nullptr);
    EXPECT_EQ(listing->get_Active(), nullptr);
    EXPECT_EQ(listing->get_Count(), 0);
    EXPECT_EQ(listing->FindSpriteId(Text("b").Borrow(), -1), -1);
    EXPECT_FALSE(listing->IsValidSpriteId(0));
    EXPECT_EQ(log.Count("The platform variant 'fish-8x' of sprite collection 'Fish' cannot be loaded"), 1u);

    // No identifiers at all is the same.
    Ref<skrimSpriteCollectionData> bare = NewCollection("Bare");
    bare->hasPlatformData = true;
    EXPECT_EQ(bare->get_Active(), nullptr);
}

TEST_F(SpriteCollectionTest, SizeRecordsMapPixelsToWorldUnits)
{
    Ref<skrimCollectionSize> size = skrimCollectionSize::get_Default();
    EXPECT_FLOAT_EQ(size->get_OrthoSize(), 0.5f);
    EXPECT_FLOAT_EQ(size->get_TargetHeight(), 100.0f);
    EXPECT_FLOAT_EQ(2.0f * size->get_OrthoSize() / size->get_TargetHeight(), 0.01f);

    Ref<skrimCollectionSize> explicitSize = skrimCollectionSize::Explicit(5.0f, 480.0f);
    EXPECT_EQ(explicitSize->mode, 0);
    EXPECT_FLOAT_EQ(explicitSize->get_OrthoSize(), 5.0f);
    EXPECT_FLOAT_EQ(explicitSize->width, 480.0f);
    EXPECT_FLOAT_EQ(explicitSize->get_TargetHeight(), 480.0f);
    EXPECT_FLOAT_EQ(explicitSize->pixelsPerMeter, 100.0f);

    size->CopyFrom(explicitSize.Get());
    EXPECT_FLOAT_EQ(size->get_OrthoSize(), 5.0f);
    size->Set(true, 3.0f, 300.0f);
    EXPECT_FLOAT_EQ(size->get_TargetHeight(), 1.0f);
    size->Set(false, 3.0f, 300.0f);
    EXPECT_FLOAT_EQ(size->get_OrthoSize(), 3.0f);
    EXPECT_FLOAT_EQ(size->get_TargetHeight(), 300.0f);
    EXPECT_FLOAT_EQ(skrimCollectionSize::get_Unit()->get_TargetHeight(), 1.0f);
}
} // namespace
