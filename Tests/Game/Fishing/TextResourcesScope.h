#pragma once
// Text resources under "Tables/" for the guided play's tests: a resource manager of the test's own while the scope
// lives, with the previous one given back and the assets freed at its end.
#include <string>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Player/ResourceManager.h"

namespace bullettest
{
class TextResourcesScope
{
public:
    TextResourcesScope()
        : m_Previous(GetGlobalManager(kResourceManager)),
          m_Resources(static_cast<ResourceManager*>(
              Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)))
    {
        SetGlobalManager(kResourceManager, m_Resources);
    }
    ~TextResourcesScope()
    {
        SetGlobalManager(kResourceManager, m_Previous);
        DeleteObjectImmediately(m_Resources);
        for (TextAsset* asset : m_Assets)
            DeleteObjectImmediately(asset);
    }
    TextResourcesScope(const TextResourcesScope&) = delete;
    TextResourcesScope& operator=(const TextResourcesScope&) = delete;

    void Add(const std::string& name, const std::string& text)
    {
        auto* asset = static_cast<TextAsset*>(
            Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name.c_str());
        asset->SetScript(text);
        m_Assets.push_back(asset);
        m_Resources->GetContainer().insert({"tables/" + name, PPtr<Object>(asset->GetInstanceID())});
    }

private:
    Object* m_Previous;
    ResourceManager* m_Resources;
    std::vector<TextAsset*> m_Assets;
};
} // namespace bullettest
