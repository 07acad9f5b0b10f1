// A script downloads a bundle container over loopback HTTP as a cached request and makes a bundle of it: the
// bundle's asset loads by name and type, and the content is an entry of the download cache that outlives the
// cache's restart. A download that is no container gives no bundle, with the reason logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostURLConnection.h"
#include "Platform/Managed/Type.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Utilities/FileSystem.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/WWW.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/LoopbackHttpPeer.h"
#include "Tools/WebFileWriter/WebFileWriter.h"

namespace cachedbundletest
{
// Fetches a bundle through the download cache and loads its "Cube" game object, noting each step.
class BundleFetcher : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BundleFetcher)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Request, (.NotSerialized()), managed::Ref<OrvelEngine::WWW>);
    ORVEL_DECLARE_FIELD_WITH(m_Bundle, (.NotSerialized()), managed::Ref<OrvelEngine::AssetBundle>);
    ORVEL_DECLARE_FIELD_WITH(m_Cube, (.NotSerialized()), managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_METHOD(Fetch, managed::Enumerator(managed::Ref<System::String> url));
};

ORVEL_DEFINE_CLASS(BundleFetcher, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "cachedbundletest", "BundleFetcher") {}

managed::Enumerator BundleFetcher::Fetch(managed::Ref<System::String> url)
{
    m_Request = OrvelEngine::WWW::LoadFromCacheOrDownload(url, 3, 0);
    scripttest::ScriptCalls().push_back("downloading");
    co_yield m_Request;
    m_Bundle = m_Request->get_assetBundle();
    scripttest::ScriptCalls().push_back(m_Bundle != nullptr ? "bundle made" : "no bundle");
    if (m_Bundle == nullptr)
        co_return;
    m_Cube = m_Bundle->Load(System::String::New("cube").Borrow(), managed::TypeOfClass<OrvelEngine::GameObject>());
    scripttest::ScriptCalls().push_back(m_Cube != nullptr ? "loaded " + m_Cube->get_name()->ToUtf8() : "no cube");
}
} // namespace cachedbundletest

namespace
{
using cachedbundletest::BundleFetcher;
using managed::Ref;
using System::String;
typedef std::vector<std::string> Calls;

class CachedBundleDownloadTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        char pattern[] = "/tmp/orvel-cached-bundle-XXXXXX";
        m_Container = mkdtemp(pattern);
        DestroyDownloadCacheManager();
        host::SetContainerPath(m_Container);
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
    }
    void TearDown() override
    {
        DestroyDownloadCacheManager();
        host::SetContainerPath(std::string());
        DeleteFileOrDirectory(m_Container);
        if (m_OwnsPersistentManager)
            CleanupPersistentManager();
        ScriptComponentTest::TearDown();
    }
    // Frames until the script's request is done, pumping the transfers and loaders as the frame does.
    void RunUntilDone(BundleFetcher& fetcher)
    {
        ASSERT_NE(fetcher.m_Request, nullptr);
        ASSERT_TRUE(host::WaitForURLConnections(
            [](void* request) {
                UpdateAllWebFileLoaders();
                return static_cast<OrvelEngine::WWW*>(request)->get_isDone();
            },
            fetcher.m_Request.Get(), 20.0));
        RunFrame();
    }
    Ref<BundleFetcher> StartFetch(const std::string& url)
    {
        Ref<BundleFetcher> fetcher(reinterpret_cast<BundleFetcher*>(AddScript(BundleFetcher::Class(), "Fetcher")->GetInstance()));
        fetcher->StartCoroutine(fetcher->Fetch(String::New(url)));
        return fetcher;
    }
    // Destroys what a fetch loaded and forgets the bundle's file, so that it can be registered again.
    static void Unload(BundleFetcher& fetcher)
    {
        ASSERT_NE(fetcher.m_Bundle, nullptr);
        auto* bundle = static_cast<::AssetBundle*>(::Object::FindLoadedObject(fetcher.m_Bundle->GetInstanceID()));
        ASSERT_NE(bundle, nullptr);
        ::Object* cube = bundle->LoadByClassID("cube", Orvel::GameObject::kClassID);
        if (::Object* transform = bundle->LoadByClassID("cube", Orvel::Transform::kClassID))
            DeleteObjectImmediately(transform);
        if (cube != nullptr)
            DeleteObjectImmediately(cube);
        for (const PPtr<::Object>& preloaded : bundle->m_PreloadTable)
            if (::Object* object = ::Object::FindLoadedObject(preloaded.GetInstanceID()))
                DeleteObjectImmediately(object);
        DeleteObjectImmediately(bundle);
        GetPersistentManager()->UnloadStream(kSampleBundleFileName);
        GetPersistentManager()->SetPathRemap(kSampleBundleFileName, std::string());
    }
    std::string m_Container;
    bool m_OwnsPersistentManager = false;
};

TEST_F(CachedBundleDownloadTest, AScriptMakesABundleOfACachedDownloadKeptInTheCache)
{
    const std::vector<WebFileSource> files = {{kSampleBundleFileName, BuildSampleBundleFile()}};
    const std::vector<uint8_t> bytes = WriteWebFile(files, WebFileWriteOptions());
    LoopbackHttpPeer peer([&](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body.assign(bytes.begin(), bytes.end());
        return response;
    });
    Ref<BundleFetcher> first = StartFetch(peer.URL("/bundles/sample.pack"));
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"downloading"}));
    RunUntilDone(*first);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"downloading", "bundle made", "loaded Cube"}));
    EXPECT_EQ(first->m_Request->get_assetBundle(), first->m_Bundle); // made once per request
    // The content is an entry of the download cache, found again when the cache starts anew.
    const std::string entry =
        GetDownloadCacheManager().GetCurrentCache().GetPath(GetEntryFolderName("/bundles/sample.pack", 3), false);
    EXPECT_TRUE(DirectoryExists(entry)) << entry;
    Unload(*first);
    first->m_Request->Dispose();
    DestroyDownloadCacheManager();
    DownloadCache& restarted = GetDownloadCacheManager().GetCurrentCache();
    restarted.WaitForScan();
    ASSERT_EQ(restarted.GetEntries().size(), 1u);
    EXPECT_EQ(restarted.GetEntries()[0].folder, entry);
}

TEST_F(CachedBundleDownloadTest, ADownloadThatIsNoContainerGivesNoBundle)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = "plain text, no container";
        return response;
    });
    Ref<BundleFetcher> fetcher = StartFetch(peer.URL("/notes.txt"));
    RunUntilDone(*fetcher);
    EXPECT_EQ(scripttest::ScriptCalls(), (Calls{"downloading", "no bundle"}));
    EXPECT_EQ(log.Count("holds no asset bundle"), 1u);
    fetcher->m_Request->Dispose();
}
} // namespace
