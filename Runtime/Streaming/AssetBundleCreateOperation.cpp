#include "Runtime/Streaming/AssetBundleCreateOperation.h"

#include <map>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Which loader each registered file name belongs to. A registration lives exactly as long as its loader (the
// bundle made from it, or the request and operation while there is none): the loader's destructor takes it
// back before the blocks the persistent manager reads go.
struct Registration
{
    const WebFileLoader* owner;
    bool remapped; // cached content: the name points into the cache entry
};
std::map<std::string, Registration>& Registrations()
{
    static std::map<std::string, Registration> registrations;
    return registrations;
}
Mutex& RegistrationLock()
{
    static Mutex lock;
    return lock;
}

bool IsRegisteredBy(const std::string& name, const WebFileLoader& loader)
{
    Mutex::AutoLock lock(RegistrationLock());
    const auto found = Registrations().find(name);
    return found != Registrations().end() && found->second.owner == &loader;
}
} // namespace

void RegisterWebFileLoaderFiles(WebFileLoader& loader)
{
    FileStream* stream = loader.GetStream();
    PersistentManager* manager = GetPersistentManager();
    if (stream == nullptr || manager == nullptr)
        return;
    loader.SetRegisterFiles(true);
    const bool cached = stream->GetKind() == FileStream::kCompressedDiskCache ||
                        stream->GetKind() == FileStream::kUncompressedDiskCache;
    const std::string folder =
        cached ? GetDownloadCacheManager().GetCurrentCache().GetPath(
                     GetEntryFolderName(loader.GetCacheURL(), loader.GetCacheVersion()), false)
               : std::string();
    manager->Lock();
    {
        Mutex::AutoLock streamLock(stream->GetLock());
        Mutex::AutoLock registrationLock(RegistrationLock());
        for (const WebFileEntry& file : stream->GetFiles())
        {
            // A name in use (another download's, or a file opened otherwise) is left as it is.
            if (Registrations().count(file.name) != 0 || manager->IsStreamLoaded(file.name))
                continue;
            if (cached)
                manager->SetPathRemap(file.name, JoinPath(folder, file.name));
            else if (!manager->LoadFromMemory(file.name, file.blocks, static_cast<uint32_t>(file.start), file.end))
                continue;
            Registrations()[file.name] = Registration{&loader, cached};
        }
    }
    manager->Unlock();
}

void UnregisterWebFileLoaderFiles(WebFileLoader& loader)
{
    std::vector<Registration> taken;
    std::vector<std::string> names;
    {
        Mutex::AutoLock lock(RegistrationLock());
        for (auto it = Registrations().begin(); it != Registrations().end();)
        {
            if (it->second.owner != &loader)
            {
                ++it;
                continue;
            }
            names.push_back(it->first);
            taken.push_back(it->second);
            it = Registrations().erase(it);
        }
    }
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    for (size_t i = 0; i < names.size(); ++i)
    {
        manager->UnloadStream(names[i]);
        if (taken[i].remapped)
            manager->SetPathRemap(names[i], std::string());
    }
}

namespace
{
// A loader's complete files reach the persistent manager from start-up on, whoever asked for the download.
[[maybe_unused]] const bool s_WebFileRegistrationFilled = [] {
    WebFileLoader::SetRegisterFilesFunction(&RegisterWebFileLoaderFiles);
    WebFileLoader::SetUnregisterFilesFunction(&UnregisterWebFileLoaderFiles);
    return true;
}();
} // namespace

AssetBundleCreateOperation::AssetBundleCreateOperation(WebFileLoader* loader, uint8_t compatibilityCheck)
    : m_Loader(loader), m_CompatibilityCheck(compatibilityCheck)
{
    if (m_Loader != nullptr)
        m_Loader->Retain();
}

AssetBundleCreateOperation::~AssetBundleCreateOperation()
{
    if (m_Loader != nullptr)
        m_Loader->Release();
}

bool AssetBundleCreateOperation::IsDone()
{
    if (!m_Done && (m_Loader == nullptr || m_Loader->IsDone()))
    {
        m_Done = true;
        Complete();
    }
    return m_Done;
}

float AssetBundleCreateOperation::GetProgress() { return m_Done ? 1.0f : 0.0f; }

AssetBundle* AssetBundleCreateOperation::GetAssetBundle() const
{
    return m_BundleInstanceID != 0 ? PPtr<AssetBundle>(m_BundleInstanceID).Get() : nullptr;
}

void AssetBundleCreateOperation::Complete()
{
    if (m_Loader == nullptr || m_Loader->HasFailed())
    {
        m_Error = m_Loader != nullptr ? m_Loader->GetError() : "No download to make an AssetBundle from.";
        return;
    }
    // With a CRC the loader is done only once finished; without one its files may still be arriving, but the
    // levels it counts as ready are complete.
    RegisterWebFileLoaderFiles(*m_Loader);
    PersistentManager* manager = GetPersistentManager();
    FileStream* stream = m_Loader->GetStream();
    std::vector<std::string> names;
    std::string taken;
    if (stream != nullptr)
    {
        Mutex::AutoLock lock(stream->GetLock());
        for (const WebFileEntry& file : stream->GetFiles())
        {
            // A bundle is only made from files this download registered: one found under a name another
            // download holds reads that download's content, which this loader cannot keep alive.
            if (IsRegisteredBy(file.name, *m_Loader))
                names.push_back(file.name);
            else if (taken.empty())
                taken = file.name;
        }
    }
    for (const std::string& name : names)
    {
        int32_t localID = 0;
        manager->Lock();
        if (SerializedFile* file = manager->GetSerializedFile(name))
            for (const ObjectEntry& entry : file->GetObjectTable())
                if (entry.classID == AssetBundle::kClassID && entry.destroyed == 0)
                {
                    localID = entry.localID;
                    break;
                }
        const int32_t instanceID = localID != 0 ? manager->PathAndLocalIDToInstanceID(name, localID) : 0;
        manager->Unlock();
        if (AssetBundle* bundle = instanceID != 0 ? PPtr<AssetBundle>(instanceID).Get() : nullptr)
        {
            bundle->SetWebFileLoader(m_Loader);
            m_BundleInstanceID = instanceID;
            break;
        }
    }
    if (m_BundleInstanceID == 0)
        m_Error = taken.empty() || !names.empty()
                      ? "The AssetBundle could not be loaded."
                      : "The AssetBundle could not be loaded: its file " + taken + " is already loaded.";
    m_Loader->Release();
    m_Loader = nullptr;
}
