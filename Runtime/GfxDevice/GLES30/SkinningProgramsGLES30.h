#pragma once
// The transform-feedback skinning programs, shared process-wide by every skinned mesh with the same channel
// map, bones per vertex, bone-upload method and bone count.
#include <cstdint>
#include <string>

// Channel map bits of a skinned mesh (channel numbers).
enum : uint32_t { kSkinPositionBit = 1u << 0, kSkinNormalBit = 1u << 1, kSkinTangentBit = 1u << 5 };

struct SkinningProgramGLES30
{
    uint32_t program = 0, vertexShader = 0;
    int bonesLocation = -1;
    int vertexLocation = -1, normalLocation = -1, tangentLocation = -1, boneIndicesLocation = -1,
        boneWeightsLocation = -1;
};

uint64_t SkinningProgramKeyGLES30(uint32_t channelMap, int bonesPerVertex, int methodKind, int boneCount);
// The vertex shader text of a program (channel map bits 1 normal and 5 tangent; 1, 2 or 4 bones per vertex).
std::string SkinningVertexShaderTextGLES30(uint32_t channelMap, int bonesPerVertex, int methodKind, int boneCount);
// The cached program of the key, built when missing; null (logged) when it fails to compile or link.
const SkinningProgramGLES30* FindOrBuildSkinningProgramGLES30(uint32_t channelMap, int bonesPerVertex,
                                                              int methodKind, int boneCount);
size_t GetSkinningProgramCountGLES30();
// Deletes every program, vertex shader and the shared fragment shader (the device goes).
void DeleteSkinningProgramsGLES30();
// Drops them unseen: the context that held them is gone. Pointers handed out before dangle.
void ForgetSkinningProgramsGLES30();
