// The toolkit's settings and its loaders: the settings asset from the resources or made for the session,
// platforms, and loading by identifier and by holder name, asking the engine on every call.
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/TextAsset.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"

namespace
{
using managed::Ref;
using Skrimkit::ResourceCache;
using Skrimkit::skrimResourceEntry;
using Skrimkit::skrimSettings;
using Skrimkit::skrimSpriteCollectionData;
using skrimtest::Text;

class ResourceLoadingTest : public skrimtest::SkrimkitTest
{
public:
    Ref<skrimResourceEntry> Entry(const char* id, const char* path)
    {
        Ref<skrimResourceEntry> entry = managed::New<skrimResourceEntry>();
        entry->resourceId = Text(id);
        entry->resourcePath = Text(path);
        return entry;
    }
    template <typename T>
    static Ref<T> Load(const char* key)
    {
        return ResourceCache::Load<T>(Text(key).Borrow());
    }
};

TEST_F(ResourceLoadingTest, ANewSettingsObjectStandsInWhenTheResourcesHaveNone)
{
    Resources();
    EXPECT_EQ(skrimSettings::get_InstanceIfPresent(), nullptr);
    EXPECT_EQ(skrimSettings::FindPlatform(Text("1x").Borrow()), nullptr);  // no settings: nothing

    Ref<skrimSettings> settings = skrimSettings::get_Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(skrimSettings::get_Instance(), settings);
    EXPECT_EQ(settings->platforms->get_Length(), 3);
    EXPECT_EQ(settings->resources->get_Length(), 0);
    EXPECT_EQ(Load<skrimSpriteCollectionData>("anything"), nullptr);
    EXPECT_EQ(ResourceCache::LoadByName<OrvelEngine::Object>(Text("anything").Borrow()), nullptr);

    Ref<Skrimkit::skrimPlatformEntry> twice = skrimSettings::FindPlatform(Text("2x").Borrow());
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->scale, 2.0f);
    EXPECT_EQ(skrimSettings::FindPlatform(Text("8x").Borrow()), nullptr);

    EXPECT_EQ(skrimSettings::get_CurrentPlatform()->ToUtf8(), "");
    skrimSettings::set_CurrentPlatform(Text("4x").Borrow());
    EXPECT_EQ(skrimSettings::get_CurrentPlatform()->ToUtf8(), "4x");
}

TEST_F(ResourceLoadingTest, KeysLoadTheFirstEntrysHolderTargetOfTheAskedTypeEveryTime)
{
    Ref<skrimSettings> settings = OrvelEngine::ScriptableObject::CreateInstance<skrimSettings>();
    AddResource(skrimSettings::SettingsResourceName()->ToUtf8(), settings.Get());
    settings->resources = managed::Array<skrimResourceEntry>::New(6);
    (*settings->resources)[1] = Entry("fish", "first");
    (*settings->resources)[2] = Entry("fish", "second");  // never reached
    (*settings->resources)[3] = Entry("text", "notes");
    (*settings->resources)[4] = Entry("gone", "missing");
    (*settings->resources)[5] = Entry("destroyed", "old");
    Ref<skrimSpriteCollectionData> first = NewCollection("First");
    Ref<skrimSpriteCollectionData> second = NewCollection("Second");
    AddHolder("first", first.Get());
    AddHolder("second", second.Get());
    auto* notes = static_cast<TextAsset*>(
        Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    notes->SetScript("fish and chips");
    Ref<OrvelEngine::Object> notesScript(reinterpret_cast<OrvelEngine::Object*>(ScriptingWrapperFor(notes)));
    AddHolder("notes", notesScript.Get());
    Ref<Skrimkit::skrimResourceHolder> old = AddHolder("old", first.Get());
    OrvelEngine::Object::DestroyImmediate(old.Get());

    EXPECT_EQ(skrimSettings::get_Instance(), settings);
    EXPECT_EQ(Load<skrimSpriteCollectionData>("fish"), first);
    EXPECT_EQ(Load<skrimSpriteCollectionData>("text"), nullptr);  // a holder of another type
    EXPECT_NE(Load<OrvelEngine::TextAsset>("text"), nullptr);
    EXPECT_EQ(Load<skrimSpriteCollectionData>("gone"), nullptr);       // no asset at the path
    EXPECT_EQ(Load<skrimSpriteCollectionData>("destroyed"), nullptr);  // a destroyed holder
    EXPECT_EQ(Load<skrimSpriteCollectionData>("none"), nullptr);
    EXPECT_EQ(Load<skrimSpriteCollectionData>("FISH"), nullptr);  // identifiers compare by ordinal
    EXPECT_EQ(ResourceCache::LoadByName<skrimSpriteCollectionData>(Text("second").Borrow()), second);
    // A name outside the toolkit's folder is still looked up below it.
    AddResource("elsewhere", first.Get());
    EXPECT_EQ(ResourceCache::LoadByName<skrimSpriteCollectionData>(Text("../elsewhere").Borrow()), nullptr);

    // Nothing is cached: the engine is asked again on every call.
    RemoveResource(skrimSettings::ToolkitResourceFolderPrefix()->ToUtf8() + "first");
    EXPECT_EQ(Load<skrimSpriteCollectionData>("fish"), nullptr);
    AddHolder("first", second.Get());
    EXPECT_EQ(Load<skrimSpriteCollectionData>("fish"), second);
    DeleteObjectImmediately(notes);
}
} // namespace
