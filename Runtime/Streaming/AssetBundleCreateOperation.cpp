#include "Runtime/Streaming/AssetBundleCreateOperation.h"

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Utilities/PathNameUtility.h"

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
        for (const WebFileEntry& file : stream->GetFiles())
        {
            if (manager->IsStreamLoaded(file.name))
                continue;
            if (cached)
                manager->SetPathRemap(file.name, JoinPath(folder, file.name));
            else
                manager->LoadFromMemory(file.name, file.blocks, static_cast<uint32_t>(file.start), file.end);
        }
    }
    manager->Unlock();
}

AssetBundleCreateOperation::AssetBundleCreateOperation(WebFileLoader* loader, uint8_t compatibilityCheck)
    : m_Loader(loader), m_CompatibilityCheck(compatibilityCheck)
{
    WebFileLoader::SetRegisterFilesFunction(&RegisterWebFileLoaderFiles);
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
    if (stream != nullptr)
    {
        Mutex::AutoLock lock(stream->GetLock());
        for (const WebFileEntry& file : stream->GetFiles())
            names.push_back(file.name);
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
        m_Error = "The AssetBundle could not be loaded.";
    m_Loader->Release();
    m_Loader = nullptr;
}
