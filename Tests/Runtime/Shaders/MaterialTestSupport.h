#pragma once
// Helpers of the material tests: the project's colour space for the length of a scope, and clearing away the
// materials a test made (copies and defaults included).
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"

inline void DeleteAllMaterials()
{
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(Orvel::Material::kClassID, &ids, false);
    for (int32_t id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            DeleteObjectImmediately(object);
}

// Installs player settings whose active colour space is linear (1) or gamma (0), with a device that supports
// linear colour; everything is put back when the scope ends.
class ColorSpaceScope
{
public:
    explicit ColorSpaceScope(int colorSpace)
    {
        m_Settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (m_Settings == nullptr)
            return;
        m_Settings->m_ActiveColorSpace = colorSpace;
        SetGlobalManager(kPlayerSettings, m_Settings);
        SetLinearColorSpaceSupportFunction([] { return true; });
    }
    ~ColorSpaceScope()
    {
        if (m_Settings == nullptr)
            return;
        SetLinearColorSpaceSupportFunction(nullptr);
        SetGlobalManager(kPlayerSettings, nullptr);
        DeleteObjectImmediately(m_Settings);
    }
    ColorSpaceScope(const ColorSpaceScope&) = delete;
    ColorSpaceScope& operator=(const ColorSpaceScope&) = delete;
    bool IsInstalled() const { return m_Settings != nullptr; }

private:
    PlayerSettings* m_Settings = nullptr;
};
