#pragma once
// GPU skinning on the OpenGL ES 3.0 device: a generated program reads the mesh's source vertices with their
// bone indices and weights, transforms them by the bone matrices and writes the results through transform
// feedback into stream 0 of the destination buffer, with rasterisation off. Skinning requests wait in a
// process-wide pending set, ordered by feedback object and program, until a run draws them all.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"

class GfxDeviceGLES30;
class TFMethod;
struct SkinningProgramGLES30;

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    explicit TransformFeedbackSkinningInfo(GfxDeviceGLES30& device);
    ~TransformFeedbackSkinningInfo() override;
    TransformFeedbackSkinningInfo(const TransformFeedbackSkinningInfo&) = delete;
    TransformFeedbackSkinningInfo& operator=(const TransformFeedbackSkinningInfo&) = delete;

    uint32_t GetVertexCount() const override { return m_VertexCount; }
    uint32_t GetChannelMap() const override { return m_ChannelMap; }
    int GetStride() const override { return m_Stride; }
    VBO* GetDestination() const override { return m_Destination; }
    int GetBonesPerVertex() const override { return m_BonesPerVertex; }
    void SetVertexCount(uint32_t count) override { m_VertexCount = count; }
    void SetChannelMap(uint32_t channels) override { m_ChannelMap = channels; }
    void SetStride(int stride) override { m_Stride = stride; }
    void SetDestination(VBO* destination) override { m_Destination = destination; }
    void SetBonesPerVertex(int bones) override { m_BonesPerVertex = bones; }
    // A layout whose stride does not hold the channels, or an unknown bones-per-vertex, is refused (logged).
    void SetSourceData(const void* vertices, const void* weights, bool dirty) override;
    void SetBones(int count, const float* matrices) override;
    // Queues the object (never one without a program) and, with runNow, runs everything queued.
    void Skin(bool runNow) override;

    // Draws every queued object.
    static void RunPending(GfxDeviceGLES30& device);
    static size_t GetPendingCount();
    // The context was lost: every object, and the programs, drop their GL names unseen and make them again when
    // next skinned.
    static void ForgetAllNames();

    int GetBoneCount() const { return m_BoneCount; }
    const TFMethod* GetMethod() const { return m_Method.get(); }
    const SkinningProgramGLES30* GetProgram() const { return m_Program; }
    uint32_t GetSourceBuffer() const { return m_SourceBuffer; }

private:
    int FloatsPerVertex() const;
    bool LayoutIsValid() const;
    // The source buffer, made again from the interleaved copy after a lost context; false without a copy.
    bool RemakeSourceBuffer();
    // The vertex array object of the current program over the source buffer; false when either is missing.
    bool EnsureVertexArray();
    void DeleteVertexArray();
    void ForgetNames();
    void Draw(GfxDeviceGLES30& device);

    GfxDeviceGLES30& m_Device;
    uint32_t m_VertexCount = 0;
    uint32_t m_ChannelMap = 0;
    int m_Stride = 0;
    VBO* m_Destination = nullptr;
    int m_BonesPerVertex = 4;
    uint32_t m_SourceBuffer = 0;
    uint64_t m_SourceBufferSize = 0;
    std::vector<uint8_t> m_Interleaved;
    std::unique_ptr<TFMethod> m_Method;
    int m_BoneCount = 0;
    uint32_t m_VertexArray = 0;
    uint32_t m_Feedback = 0;
    const SkinningProgramGLES30* m_Program = nullptr;
};
