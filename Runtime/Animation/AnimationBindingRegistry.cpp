#include "Runtime/Animation/AnimationBindingRegistry.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Torsade/CRC32.h"

bool IAnimationBinding::ParseAttribute(const std::string&, GenericBinding&) const
{
    return false;
}

std::string IAnimationBinding::AttributeToSerializedPath(const GenericBinding&) const
{
    return std::string();
}

bool IAnimationBinding::SerializedPathToAttribute(const std::string&, GenericBinding&) const
{
    return false;
}

void AnimationBindingRegistry::Register(int32_t classID, int32_t bindingType, IAnimationBinding* binding)
{
    if (bindingType < 0 || bindingType >= kCustomBindingTypeCount)
        return;
    m_Registrations.push_back({classID, bindingType});
    m_CustomBindings[bindingType] = binding;
}

void AnimationBindingRegistry::Unregister(int32_t bindingType)
{
    if (bindingType < 0 || bindingType >= kCustomBindingTypeCount)
        return;
    m_CustomBindings[bindingType] = nullptr;
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const Registration& entry) { return entry.bindingType == bindingType; }),
                          m_Registrations.end());
}

IAnimationBinding* AnimationBindingRegistry::GetCustomBinding(int32_t bindingType) const
{
    return bindingType >= 0 && bindingType < kCustomBindingTypeCount ? m_CustomBindings[bindingType] : nullptr;
}

AnimationBindingRegistry& GetAnimationBindingRegistry()
{
    static AnimationBindingRegistry registry;
    return registry;
}

void RegisterAnimationBinding(AnimationBindingRegistry& registry, int32_t classID, int32_t bindingType,
                              IAnimationBinding* binding)
{
    registry.Register(classID, bindingType, binding);
}

uint32_t AnimationNameHash(const char* name)
{
    return CRC32::Hash(name, std::strlen(name));
}
