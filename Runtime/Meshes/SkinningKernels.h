#pragma once
// The packed skinning kernels: vertices of position [, normal [, tangent]] with no gaps (12, 24 or 40 bytes)
// deformed by one, two or four bone matrices each. Influence records: one bone, a 32-bit index; two bones, two
// float weights then two indices; four bones, four weights then four indices. Weights are used as stored. The
// blended matrix moves positions with its translation and normals and tangents without it (no
// renormalisation); a tangent's w is copied. Input and output have the same layout; end = begin + count x
// packed size, count >= 1; indices must be below the matrix count.

// bones: column-major 4x4 matrices.
typedef void (*PackedSkinningKernel)(const float* bones, const void* begin, const void* end, const void* influences,
                                     void* output);

void SkinPacked1Bone(const float* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinPackedNormals1Bone(const float* bones, const void* begin, const void* end, const void* influences,
                            void* output);
void SkinPackedNormalsTangents1Bone(const float* bones, const void* begin, const void* end, const void* influences,
                                    void* output);
void SkinPacked2Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinPackedNormals2Bones(const float* bones, const void* begin, const void* end, const void* influences,
                             void* output);
void SkinPackedNormalsTangents2Bones(const float* bones, const void* begin, const void* end, const void* influences,
                                     void* output);
void SkinPacked4Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinPackedNormals4Bones(const float* bones, const void* begin, const void* end, const void* influences,
                             void* output);
void SkinPackedNormalsTangents4Bones(const float* bones, const void* begin, const void* end, const void* influences,
                                     void* output);

// The kernel for 1, 2 or 4 bones per vertex and the channels (0 positions, 1 with normals, 2 with normals and
// tangents); null for other bone counts.
PackedSkinningKernel GetPackedSkinningKernel(int bonesPerVertex, int channels);
