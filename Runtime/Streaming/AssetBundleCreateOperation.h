#pragma once
// Makes an asset bundle from a download whose container a web-file loader holds: once the loader is done, the
// container's files are made known to the persistent manager under their directory names, the bundle object
// is loaded from them and keeps a reference to the loader (and so the content) for as long as it lives.
#include <cstdint>
#include <string>

#include "Runtime/Player/AsyncOperation.h"

class AssetBundle;
class WebFileLoader;

class AssetBundleCreateOperation : public AsyncOperation
{
public:
    // Holds one reference to the loader until it is done with it.
    AssetBundleCreateOperation(WebFileLoader* loader, uint8_t compatibilityCheck = 1);
    ~AssetBundleCreateOperation() override;

    // Main thread: makes the bundle the first time the loader is found done.
    bool IsDone() override;
    float GetProgress() override;

    // Null until done, and after a failure.
    AssetBundle* GetAssetBundle() const;
    std::string GetError() const { return m_Error; }
    uint8_t GetCompatibilityCheck() const { return m_CompatibilityCheck; }

private:
    void Complete();

    WebFileLoader* m_Loader;
    int32_t m_BundleInstanceID = 0;
    std::string m_Error;
    uint8_t m_CompatibilityCheck;
    bool m_Done = false;
};

// Makes the loader's complete files known to the persistent manager: memory content is opened in place,
// cached content is found at its entry folder. Main thread.
void RegisterWebFileLoaderFiles(WebFileLoader& loader);
