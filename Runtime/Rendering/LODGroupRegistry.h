#pragma once
// The registered levels-of-detail groups as one flat record array: before each cull every record is evaluated
// against the camera into one byte of level bits and one fade value, which the scene's visibility test reads.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/DynamicArray.h"

class LODGroup;

constexpr int kMaximumLODLevels = 8;

struct LODGroupRecord
{
    Vector3f worldReferencePoint;
    float maximumDistanceSquared;
    float switchDistances[kMaximumLODLevels];
    int32_t levelCount;
    float fadeDistance;
    LODGroup* group;
};

// What the selection reads of the camera.
struct LODSelectionCamera
{
    float fieldOfView; // degrees
    float orthographicSize;
    float aspect;
    bool orthographic;
    Vector3f position;
};

class LODGroupRegistry
{
public:
    LODGroupRegistry();

    void AddGroup(LODGroup& group, const Vector3f& worldPoint, float worldSize);
    void UpdateRecord(int32_t index, LODGroup& group, const Vector3f& worldPoint, float worldSize);
    void RemoveGroup(LODGroup& group);
    void SetRecordPoint(int32_t index, const Vector3f& worldPoint) { m_Records[size_t(index)].worldReferencePoint = worldPoint; }
    // Writes levels[k] and fades[k] for every record k; both hold RecordCount() entries.
    void SelectLODs(const LODSelectionCamera& camera, uint8_t* levels, float* fades) const;

    int32_t RecordCount() const { return int32_t(m_Records.Size()); }
    const LODGroupRecord& GetRecord(int32_t index) const { return m_Records[size_t(index)]; }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }

private:
    DynamicArray<LODGroupRecord> m_Records;
    float m_LODBias;
    int32_t m_MaximumLODLevel;
};

// The global registry; null before engine start-up and after shutdown.
LODGroupRegistry* GetLODGroupRegistryPtr();
LODGroupRegistry& GetLODGroupRegistry();
