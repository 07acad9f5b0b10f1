#pragma once
// The body of one CPU skinning job: blend shapes into a temporary copy, then bones, by the packed kernels
// for the packed layouts and by the scalar (strided) kernels for any other stride.
#include "Runtime/GfxDevice/SkinningJob.h"

namespace SkinningJob
{
// Never throws; writes only the record's output.
void Run(SkinningJobInfo& record);
// False when no packed kernel fits the record's layout.
bool RunPackedKernels(const SkinningJobInfo& record);
void RunStridedKernels(const SkinningJobInfo& record);

// The scalar kernels: input + v x input stride to output + v x output stride; normals and tangents at the
// record's offsets (the same in input and output), not renormalised; a tangent's w copied.
void SkinVertices1Bone(const SkinningJobInfo& record);
void SkinVerticesNormals1Bone(const SkinningJobInfo& record);
void SkinVerticesNormalsTangents1Bone(const SkinningJobInfo& record);
void SkinVertices2Bones(const SkinningJobInfo& record);
void SkinVerticesNormals2Bones(const SkinningJobInfo& record);
void SkinVerticesNormalsTangents2Bones(const SkinningJobInfo& record);
void SkinVertices4Bones(const SkinningJobInfo& record);
void SkinVerticesNormals4Bones(const SkinningJobInfo& record);
void SkinVerticesNormalsTangents4Bones(const SkinningJobInfo& record);
} // namespace SkinningJob
