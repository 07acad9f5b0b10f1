#include "Runtime/Physics/SkinnedClothWriteBack.h"

#include <cstring>

namespace Orvel
{
namespace
{
Vector3f ReadBackVector3(const uint8_t* at)
{
    Vector3f value;
    memcpy(&value, at, sizeof(value));
    return value;
}

void WriteBackVector3(uint8_t* at, const Vector3f& value) { memcpy(at, &value, sizeof(value)); }
} // namespace

void WriteSkinnedClothBack(const SkinnedClothWriteBack& job)
{
    const Matrix3x3f& rotation = *job.rotation;
    // An unturned root (the usual case) needs no rotation: plain copies, and the tangents stay as they are.
    static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (memcmp(rotation.m_Data, kIdentity, sizeof(kIdentity)) == 0)
    {
        for (size_t i = 0; i < job.count; i++)
        {
            const uint16_t from = job.remap[i];
            if (from >= job.simulatedCount)
                continue;
            memcpy(job.skinnedPositions + i * job.stride, &job.positions[from], sizeof(Vector3f));
            if (job.skinnedNormals != nullptr)
                memcpy(job.skinnedNormals + i * job.stride, &job.normals[from], sizeof(Vector3f));
        }
        return;
    }
    for (size_t i = 0; i < job.count; i++)
    {
        const uint16_t from = job.remap[i];
        if (from >= job.simulatedCount)
            continue;
        WriteBackVector3(job.skinnedPositions + i * job.stride, rotation.MultiplyVector3(job.positions[from]));
        if (job.skinnedNormals != nullptr)
            WriteBackVector3(job.skinnedNormals + i * job.stride, rotation.MultiplyVector3(job.normals[from]));
    }
    if (job.skinnedTangents != nullptr)
        for (size_t i = 0; i < job.count; i++)
        {
            uint8_t* at = job.skinnedTangents + i * job.stride;
            WriteBackVector3(at, rotation.MultiplyVector3(ReadBackVector3(at)));
        }
}
} // namespace Orvel
