// Asset bundles from scripts: named loads by type and by component, the request that carries a bundle
// and the request that made one (its bundle, its compatibility flag, its one reference), and the
// resource request's load.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/Exception.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/ScriptBindings/AssetBundleCreateRequestOperation.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/ScriptAsyncOperations.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ResourceRequest.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using bindingtest::RaisedText;
using managed::Ref;
using System::String;
namespace Script = OrvelEngine;

class AssetBundleBindingTest : public scripttest::ScriptComponentTest
{
public:
    // A bundle listing a text asset as "notes" and a game object as "Prefab" (kept lower-cased, as built).
    ::AssetBundle* NewBundle()
    {
        auto* text = static_cast<TextAsset*>(
            Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        text->SetScript("bundled");
        m_Text = text;
        m_Prefab = NewGameObject("Prefab", false);
        auto* bundle = static_cast<::AssetBundle*>(
            Object::CreateObjectByClassID(::AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ::AssetBundle::AssetInfo notes;
        notes.asset = PPtr<Object>(text);
        ::AssetBundle::AssetInfo prefab;
        prefab.asset = PPtr<Object>(m_Prefab);
        bundle->m_Container.insert({"notes", notes});
        bundle->m_Container.insert({"prefab", prefab});
        return bundle;
    }
    void TearDown() override
    {
        for (::AssetBundle* bundle : m_Bundles)
            DeleteObjectImmediately(bundle);
        if (m_Text != nullptr)
            DeleteObjectImmediately(m_Text);
        ScriptComponentTest::TearDown();
    }
    static Ref<Script::AssetBundle> Wrapper(::AssetBundle* bundle)
    {
        return Ref<Script::AssetBundle>(reinterpret_cast<Script::AssetBundle*>(ScriptingWrapperFor(bundle)));
    }

    TextAsset* m_Text = nullptr;
    Orvel::GameObject* m_Prefab = nullptr;
    std::vector<::AssetBundle*> m_Bundles;
};

TEST_F(AssetBundleBindingTest, NamedLoadsByTypeOrComponentAndTheRequestOverThem)
{
    ::AssetBundle* native = NewBundle();
    Ref<Script::AssetBundle> bundle = Wrapper(native);
    ASSERT_NE(bundle, nullptr);
    Ref<Script::Object> notes = bundle->Load(String::New("NOTES").Borrow(), managed::TypeOfClass<Script::TextAsset>());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(managed::Cast<Script::TextAsset>(notes)->get_text()->ToUtf8(), "bundled");
    EXPECT_EQ(bundle->Load(String::New("notes").Borrow(), managed::TypeOfClass<Script::GameObject>()), nullptr);
    EXPECT_EQ(bundle->Load(String::New("other").Borrow(), managed::TypeOfClass<Script::Object>()), nullptr);
    Ref<Script::Object> transform = bundle->Load(String::New("Prefab").Borrow(), managed::TypeOfClass<Script::Transform>());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(transform.Get())),
              m_Prefab->QueryTransform());
    EXPECT_EQ(RaisedText([&] { bundle->Load(String::New("notes").Borrow(), nullptr); }),
              "System.NullReferenceException: (null)");

    Ref<Script::AssetBundleRequest> request = managed::New<Script::AssetBundleRequest>();
    request->m_Path = String::New("notes");
    request->m_Type = managed::TypeOfClass<Script::TextAsset>();
    EXPECT_EQ(RaisedText([&] { request->get_asset(); }),  // no bundle yet
              "System.NullReferenceException: Object reference not set to an instance of an object");
    request->m_AssetBundle = bundle;
    EXPECT_EQ(request->get_asset().Get(), notes.Get());

    DeleteObjectImmediately(native);
    EXPECT_EQ(RaisedText([&] { bundle->Load(String::New("notes").Borrow(), managed::TypeOfClass<Script::TextAsset>()); }),
              "System.NullReferenceException: ");
}

TEST_F(AssetBundleBindingTest, TheCreateRequestIsDoneAtOnceAndGivesItsReferenceBackOnce)
{
    ::AssetBundle* native = NewBundle();
    m_Bundles.push_back(native);
    auto* operation = new AssetBundleCreateRequestOperation(native->GetInstanceID());
    operation->Retain();  // the test's own, to watch the script's go
    {
        ScriptingObjectRef made = NewScriptAsyncOperation(Script::AssetBundleCreateRequest::Class(), operation);
        Ref<Script::AssetBundleCreateRequest> request(reinterpret_cast<Script::AssetBundleCreateRequest*>(made.Get()));
        ASSERT_NE(request, nullptr);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(request->get_assetBundle().Get(), Wrapper(native).Get());
        EXPECT_EQ(operation->GetCompatibilityCheck(), 1);
        request->DisableCompatibilityChecks();
        EXPECT_EQ(operation->GetCompatibilityCheck(), 0);
        EXPECT_EQ(operation->GetReferenceCount(), 2);
    }
    EXPECT_EQ(operation->GetReferenceCount(), 1);  // the script's reference went with its object
    // A bundle gone meanwhile gives null; an object never filled holds nothing.
    auto* orphan = new AssetBundleCreateRequestOperation(0);
    ScriptingObjectRef made = NewScriptAsyncOperation(Script::AssetBundleCreateRequest::Class(), orphan);
    EXPECT_EQ(reinterpret_cast<Script::AssetBundleCreateRequest*>(made.Get())->get_assetBundle(), nullptr);
    Ref<Script::AssetBundleCreateRequest> empty = managed::New<Script::AssetBundleCreateRequest>();
    EXPECT_EQ(empty->get_assetBundle(), nullptr);
    empty->DisableCompatibilityChecks();
    operation->Release();
}

TEST_F(AssetBundleBindingTest, TheResourceRequestLoadsItsPathAsItsType)
{
    Ref<Script::ResourceRequest> request = managed::New<Script::ResourceRequest>();
    request->m_Path = String::New("nothing/here");
    request->m_Type = managed::TypeOfClass<Script::TextAsset>();
    EXPECT_EQ(request->get_asset(), nullptr);
    request->m_Type = nullptr;
    EXPECT_EQ(RaisedText([&] { request->get_asset(); }), "System.NullReferenceException: (null)");
}
} // namespace
