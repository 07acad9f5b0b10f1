#include "Runtime/Rendering/LODGroupRegistry.h"

#include <cmath>

#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
LODGroupRegistry* s_Registry = nullptr;

void SetRegistryLODBias(float bias)
{
    if (s_Registry != nullptr)
        s_Registry->SetLODBias(bias);
}

void SetRegistryMaximumLODLevel(int32_t level)
{
    if (s_Registry != nullptr)
        s_Registry->SetMaximumLODLevel(level);
}

void CreateLODGroupRegistry()
{
    s_Registry = new LODGroupRegistry();
    QualitySettingsSlots& slots = GetEngineQualitySettingsSlots();
    slots.setLODBias = &SetRegistryLODBias;
    slots.setMaximumLODLevel = &SetRegistryMaximumLODLevel;
}

void DestroyLODGroupRegistry()
{
    QualitySettingsSlots& slots = GetEngineQualitySettingsSlots();
    if (slots.setLODBias == &SetRegistryLODBias)
        slots.setLODBias = nullptr;
    if (slots.setMaximumLODLevel == &SetRegistryMaximumLODLevel)
        slots.setMaximumLODLevel = nullptr;
    delete s_Registry;
    s_Registry = nullptr;
}

// Walks the levels from the maximum LOD level on: the first whose switch distance lies beyond the test value
// is drawn, with the next one as well inside the fade band before the switch.
void ChooseLevel(const LODGroupRecord& record, int32_t startLevel, float test, float compared, bool squared,
                 uint8_t& level, float& fade)
{
    level = 0;
    fade = 0.0f;
    uint32_t bit = 1u << startLevel;
    for (int32_t i = startLevel; i < record.levelCount; ++i, bit <<= 1)
    {
        const float distance = record.switchDistances[i];
        if (!(squared ? test < distance * distance : test < distance))
            continue;
        const float margin = distance - compared;
        if (record.fadeDistance != 0.0f && record.fadeDistance > margin)
        {
            level = uint8_t(bit | (bit << 1));
            fade = margin / record.fadeDistance;
        }
        else
        {
            level = uint8_t(bit);
            fade = 1.0f;
        }
        return;
    }
}
} // namespace

ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateLODGroupRegistry, DestroyLODGroupRegistry, 0);

LODGroupRegistry* GetLODGroupRegistryPtr() { return s_Registry; }
LODGroupRegistry& GetLODGroupRegistry() { return *s_Registry; }

LODGroupRegistry::LODGroupRegistry() : m_LODBias(1.0f), m_MaximumLODLevel(0)
{
    LODGroupRecord placeholder{};
    m_Records.PushBack(placeholder);
}

void LODGroupRegistry::AddGroup(LODGroup& group, const Vector3f& worldPoint, float worldSize)
{
    LODGroupRecord record{};
    if (!m_Records.PushBack(record))
        return;
    const int32_t index = RecordCount() - 1;
    group.SetGroupIndex(index);
    UpdateRecord(index, group, worldPoint, worldSize);
}

void LODGroupRegistry::UpdateRecord(int32_t index, LODGroup& group, const Vector3f& worldPoint, float worldSize)
{
    LODGroupRecord& record = m_Records[size_t(index)];
    record.worldReferencePoint = worldPoint;
    record.group = &group;
    record.levelCount = int32_t(group.m_LODs.size() < size_t(kMaximumLODLevels) ? group.m_LODs.size()
                                                                                  : size_t(kMaximumLODLevels));
    float maximum = 0.0f;
    for (int32_t i = 0; i < record.levelCount; ++i)
    {
        record.switchDistances[i] = worldSize / group.m_LODs[size_t(i)].screenRelativeHeight;
        maximum = std::fmax(maximum, record.switchDistances[i]);
    }
    record.maximumDistanceSquared = maximum * maximum;
    record.fadeDistance = 0.0f;
    const float transition = group.m_ScreenRelativeTransitionHeight;
    if (transition > 1e-5f && record.levelCount > 0)
    {
        const float first = group.m_LODs[0].screenRelativeHeight;
        record.fadeDistance = worldSize / (first - transition) - worldSize / first;
    }
}

void LODGroupRegistry::RemoveGroup(LODGroup& group)
{
    const int32_t index = group.GetGroupIndex();
    if (index < 1 || index >= RecordCount())
        return;
    const int32_t last = RecordCount() - 1;
    if (index != last)
    {
        m_Records[size_t(index)] = m_Records[size_t(last)];
        if (LODGroup* moved = m_Records[size_t(index)].group)
            moved->SetGroupIndex(index);
    }
    m_Records.PopBack();
    group.SetGroupIndex(-1);
}

void LODGroupRegistry::SelectLODs(const LODSelectionCamera& camera, uint8_t* levels, float* fades) const
{
    float view = camera.orthographic ? 2.0f * camera.orthographicSize
                                     : 2.0f * std::tan(camera.fieldOfView * 3.14159265358979f / 360.0f);
    view /= m_LODBias;
    levels[0] = 0;
    fades[0] = 0.0f;
    const int32_t start = m_MaximumLODLevel < 0 ? 0 : (m_MaximumLODLevel > 7 ? 7 : m_MaximumLODLevel);
    for (int32_t k = 1; k < RecordCount(); ++k)
    {
        const LODGroupRecord& record = m_Records[size_t(k)];
        if (camera.orthographic)
        {
            ChooseLevel(record, start, view, view, false, levels[k], fades[k]);
            continue;
        }
        const Vector3f offset = camera.position - record.worldReferencePoint;
        const float d2 = view * view * (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        if (d2 > record.maximumDistanceSquared)
        {
            levels[k] = 0;
            fades[k] = 0.0f;
            continue;
        }
        ChooseLevel(record, start, d2, std::sqrt(d2), true, levels[k], fades[k]);
    }
}
