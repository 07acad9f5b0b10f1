#pragma once
// A one-bone skinning job for the client's tests: each position-and-colour vertex of the bind pose moved by the
// translation of its bone (the first without influences), its colour kept.
#include <cstring>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"

inline void TranslateByTheOneBone(SkinningJobInfo& record)
{
    auto* out = static_cast<uint8_t*>(record.output);
    const auto* in = static_cast<const uint8_t*>(record.input);
    if (out == nullptr || in == nullptr)
        return;
    const auto* bones = static_cast<const int32_t*>(record.influences);
    for (int i = 0; i < record.vertexCount; ++i)
    {
        ColoredVertex vertex;
        memcpy(&vertex, in + size_t(i) * record.inputStride, sizeof(vertex));
        const int32_t bone = bones != nullptr ? bones[i] : 0;
        if (bone < 0 || bone >= record.boneCount)
            continue;
        vertex.x += record.matrices[bone * 16 + 12];
        vertex.y += record.matrices[bone * 16 + 13];
        memcpy(out + size_t(i) * record.outputStride, &vertex, sizeof(vertex));
    }
}
