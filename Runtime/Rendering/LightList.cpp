#include "Runtime/Rendering/LightList.h"

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
LightList* s_LightList = nullptr;
}

void LightList::Create()
{
    if (s_LightList == nullptr)
        s_LightList = ORVEL_NEW(LightList, kMemRenderer)();
}

void LightList::Destroy()
{
    if (s_LightList == nullptr)
        return;
    while (s_LightList->m_First != nullptr)
        s_LightList->Remove(*s_LightList->m_First);
    ORVEL_DELETE(s_LightList, kMemRenderer);
    s_LightList = nullptr;
}

LightList* GetLightListPtr() { return s_LightList; }

void LightList::Add(Light& light)
{
    Remove(light);
    light.m_ListPrevious = m_Last;
    light.m_ListNext = nullptr;
    if (m_Last != nullptr)
        m_Last->m_ListNext = &light;
    else
        m_First = &light;
    m_Last = &light;
    ++m_Count;
}

void LightList::Remove(Light& light)
{
    const bool listed = m_First == &light || light.m_ListPrevious != nullptr;
    if (!listed)
        return;
    if (light.m_ListPrevious != nullptr)
        light.m_ListPrevious->m_ListNext = light.m_ListNext;
    else
        m_First = light.m_ListNext;
    if (light.m_ListNext != nullptr)
        light.m_ListNext->m_ListPrevious = light.m_ListPrevious;
    else
        m_Last = light.m_ListPrevious;
    light.m_ListPrevious = nullptr;
    light.m_ListNext = nullptr;
    --m_Count;
}

std::vector<Light*> LightList::GetLightsOfType(int type, int layer) const
{
    std::vector<Light*> lights;
    const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    for (Light* light = m_First; light != nullptr; light = light->m_ListNext)
        if (light->GetType() == type && (light->GetCullingMask() & bit) != 0)
            lights.push_back(light);
    return lights;
}
