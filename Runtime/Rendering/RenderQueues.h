#pragma once
// A camera's render queues: every visible renderer becomes one entry per material slot, split at queue 2500
// into an opaque and a transparent queue, each drawn through the camera's rendering path. The queues keep their
// storage from frame to frame, so a steady scene allocates nothing for them.
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Rendering/FrameShaders.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Material;
}
class Camera;
class GfxDevice;
class RenderTexture;
class Shader;
struct CullingOutput;
struct ForwardKeptLists;
class ImageFilters;
struct VisibleRenderer;

// Values up to this queue are opaque.
constexpr int kLastOpaqueQueue = 2500;
constexpr int kOpaqueQueueEnd = 2501;
constexpr int kTransparentQueueEnd = 5000;

struct QueueEntry
{
    Orvel::Material* material;
    int16_t renderQueue;
    int16_t subsetIndex;
    // -1: chosen by path from the material's shader; else the replacement shader's subshader.
    int16_t subShaderIndex;
    int16_t materialIndex;
    uint16_t lightmapIndex;
    // The shader's ordinal in the queues' frame shaders (FrameShaders::kNoOrdinal: none).
    uint16_t shaderOrdinal;
    int32_t staticBatchKey;
    uint16_t distanceSortOrder;
    // Larger is nearer.
    float sortDistance;
    float viewDepth;
    VisibleRenderer* visibleRenderer;
    Shader* shader;
    int16_t sortingLayer;
    int16_t sortingOrder;
    // The visible record's, copied so that the forward loop reads the entries alone.
    float invScale;
    float lodFade;
};

// The 16-bit field saturates instead of wrapping (a queue of 40000 must not sort as opaque).
int16_t SaturateRenderQueue(int queue);

class CameraRenderQueues
{
public:
    enum { kMaxTemporaryTextures = 8 };

    explicit CameraRenderQueues(Camera& camera);
    ~CameraRenderQueues();
    CameraRenderQueues(const CameraRenderQueues&) = delete;
    CameraRenderQueues& operator=(const CameraRenderQueues&) = delete;

    void BeginFrame(bool skipQueueCallbacks, bool hasReplacement);
    void KeepTemporaryTexture(RenderTexture* texture);
    // Hands every kept texture back to the temporary pool, and the frame's grab-pass textures.
    void ReleaseTemporaryTextures();
    int GetTemporaryTextureCount() const { return m_TemporaryCount; }

    Camera& GetCamera() const { return m_Camera; }
    CullingOutput* GetCullingOutput() const { return m_CullingOutput; }
    void SetCullingOutput(CullingOutput* output) { m_CullingOutput = output; }
    const Matrix4x4f& GetViewMatrix() const { return m_WorldToCamera; }
    const Vector3f& GetCameraPosition() const { return m_CameraPosition; }
    bool GetSortByViewDepth() const { return m_SortByViewDepth != 0; }
    bool GetSkipQueueCallbacks() const { return m_SkipQueueCallbacks != 0; }
    bool HasReplacementShader() const { return m_HasReplacementShader != 0; }
    const float* GetRenderRect() const { return m_RenderRect; }
    int GetQueueRangeFirst() const { return m_QueueFirst; }
    int GetQueueRangeEnd() const { return m_QueueEnd; }
    void SetQueueRange(int first, int end)
    {
        m_QueueFirst = first;
        m_QueueEnd = end;
    }

    DynamicArray<QueueEntry>& GetOpaqueQueue() { return m_Opaque; }
    DynamicArray<QueueEntry>& GetTransparentQueue() { return m_Transparent; }
    ForwardKeptLists& GetForwardKeptLists() { return *m_ForwardLists; }
    // The pre-pass entries that go back to forward drawing, kept from frame to frame.
    DynamicArray<QueueEntry>& GetPrePassRemaining() { return m_PrePassRemaining; }
    ImageFilters& GetImageFilters() { return *m_ImageFilters; }
    // The shaders of this frame's entries, emptied when a frame begins.
    FrameShaders& GetFrameShaders() { return m_FrameShaders; }
    const FrameShaders& GetFrameShaders() const { return m_FrameShaders; }

private:
    Camera& m_Camera;
    CullingOutput* m_CullingOutput;
    void* m_ShadowCullData;
    Matrix4x4f m_WorldToCamera;
    float m_RenderRect[4];
    Vector3f m_CameraPosition;
    uint8_t m_SortByViewDepth;
    uint8_t m_SkipQueueCallbacks;
    uint8_t m_HasReplacementShader;
    int32_t m_QueueFirst;
    int32_t m_QueueEnd;
    DynamicArray<QueueEntry> m_Opaque;
    DynamicArray<QueueEntry> m_Transparent;
    DynamicArray<QueueEntry> m_PrePassRemaining;
    RenderTexture* m_Temporary[kMaxTemporaryTextures];
    int m_TemporaryCount;
    ForwardKeptLists* m_ForwardLists;
    ImageFilters* m_ImageFilters;
    FrameShaders m_FrameShaders;
};

// Builds and draws one camera's queues for the path (0 vertex-lit, 1 forward, 2 pre-pass).
void DrawCameraQueues(CameraRenderQueues& queues, int path, CullingOutput& output, bool skipQueueCallbacks);
// Runs the camera's opaque-stage filters, or all the rest, into target (none: the back buffer).
void RunCameraImageFilters(CameraRenderQueues& queues, RenderTexture* target, bool opaqueOnly);
// Appends the queue entries of one visible renderer (every material slot that draws).
void AppendQueueEntries(CameraRenderQueues& queues, VisibleRenderer& visible, Shader* replacement, int replacementTag,
                        bool hasTag);

// "orvel_Scale" = (0, 0, fade, inverseScale); "ENABLE_LOD_FADE" on unless the fade is exactly the no-fade value.
void SetObjectLODFade(GfxDevice& device, float fade, float inverseScale);
int GetLODFadeKeywordIndex();

// The render manager's renderables walked against the records of one queue draw: each key runs once, before the
// first record whose queue exceeds it; the rest at the end of the range.
class QueueCallbackWalker
{
public:
    explicit QueueCallbackWalker(const CameraRenderQueues& queues);
    // True when the queue grew past the last one seen (the caller flushes its pending batch first).
    bool QueueChanging(int renderQueue) const { return renderQueue > m_LastQueue; }
    void Advance(int renderQueue);
    void Finish();

private:
    void RunUpTo(int key, bool inclusive);
    int m_LastQueue;
    int m_End;
    bool m_Skip;
    int m_NextKey;
};

// One drawable pass of an entry: word 0 the entry index; word 1 bits 0-7 the pass index, 8-15 its light mode,
// bit 24 the entry's first drawable pass, bit 25 set when the entry has two or more.
struct PassKey
{
    enum : uint32_t { kFirstPass = 1u << 24, kSeveralPasses = 1u << 25 };
    uint32_t entryIndex;
    uint32_t data;
    int PassIndex() const { return int(data & 0xFF); }
    int LightMode() const { return int((data >> 8) & 0xFF); }
    bool IsFirstPass() const { return (data & kFirstPass) != 0; }
};

// Sort orders over pass keys; each answers whether a draws before b.
bool ForwardOpaqueLess(const QueueEntry* entries, const PassKey& a, const PassKey& b);
bool ForwardTransparentLess(const QueueEntry* entries, const PassKey& a, const PassKey& b);
bool VertexLitOpaqueLess(const QueueEntry* entries, const PassKey& a, const PassKey& b);
bool VertexLitTransparentLess(const QueueEntry* entries, const PassKey& a, const PassKey& b);

// A pass key with its place in a forward order packed into integers, built once per key: comparing two is
// comparing the words, then the entry indices, and gives the order of ForwardOpaqueLess or
// ForwardTransparentLess.
struct PassSortKey
{
    uint64_t words[4];
    PassKey key;
    bool operator<(const PassSortKey& other) const
    {
        for (int i = 0; i < 4; ++i)
            if (words[i] != other.words[i])
                return words[i] < other.words[i];
        return key.entryIndex < other.key.entryIndex;
    }
};
// The keys are made by ForwardSortKeys.h.
// The last sort of one queue: its one-word keys in position order and the same words sorted. A steady scene
// makes the same words frame after frame, and equal words sort to the same order.
struct PassSortMemo
{
    DynamicArray<uint64_t> words{kMemRenderer};
    DynamicArray<uint64_t> sorted{kMemRenderer};
    int bits = -1;
};
// Sorts the keys (given in ascending entry order, as a queue's keys are made) and writes their pass keys in
// that order to out. When the bits that differ between the keys fit one 64-bit word with the key's position, the
// sort runs on those words alone; with a memo, words equal to its last ones take its order without sorting.
void SortPassKeys(PassSortKey* keys, size_t count, PassKey* out, DynamicArray<uint64_t>& scratch,
                  PassSortMemo* memo = nullptr);

// Over entries (the pre-pass sorts the entries themselves); not a total order.
bool PrePassBaseLess(const QueueEntry& a, const QueueEntry& b);
