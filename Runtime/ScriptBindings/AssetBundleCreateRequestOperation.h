#pragma once
// The native side of a script AssetBundleCreateRequest: an operation done at once that holds the bundle
// it made (by instance ID, so a bundle unloaded meanwhile gives null) and whether the bundle's
// compatibility data are still to be checked.
#include <cstdint>

#include "Runtime/Player/AsyncOperation.h"

class AssetBundle;

class AssetBundleCreateRequestOperation : public AsyncOperation
{
public:
    AssetBundleCreateRequestOperation(int32_t bundleInstanceID, uint8_t compatibilityCheck = 1)
        : m_BundleInstanceID(bundleInstanceID), m_CompatibilityCheck(compatibilityCheck)
    {
    }

    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }

    int32_t GetBundleInstanceID() const { return m_BundleInstanceID; }
    AssetBundle* GetAssetBundle() const;
    uint8_t GetCompatibilityCheck() const { return m_CompatibilityCheck; }
    void DisableCompatibilityCheck() { m_CompatibilityCheck = 0; }

private:
    int32_t m_BundleInstanceID;
    uint8_t m_CompatibilityCheck;
};
