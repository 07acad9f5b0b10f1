#include "Tests/Support/RecordingGfxDevice.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/StateObjectCache.h"
#include "Runtime/Math/MatrixKernels.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A surface handle that is only an allocation of its own.
struct RecordingSurface
{
    bool depth;
};
} // namespace

bool RecordingDynamicVBO::ReserveChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int chunkKind,
                                       void** outVertices, void** outIndices)
{
    if (refuseChunks)
        return false;
    mask = channelMask;
    maxVertices = vertexCount;
    maxIndices = indexCount;
    kind = chunkKind;
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((channelMask >> channel & 1u) != 0)
            stride += uint32_t(DefaultChannelByteSize(channel));
    vertices.assign(size_t(stride) * vertexCount + 1, 0);
    indices.assign(size_t(indexCount) + 1, 0);
    *outVertices = vertices.data();
    if (outIndices != nullptr)
        *outIndices = indices.data();
    return true;
}

bool RecordingVBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    ++beginWrites;
    return !refuseWrites && BufferedVBO::BeginStreamWrite(view, stream);
}

void RecordingVBO::EndStreamWrite(int stream)
{
    ++endWrites;
    BufferedVBO::EndStreamWrite(stream);
}

RecordingGfxDevice::RecordingGfxDevice()
{
    CopyMatrix4x4(kIdentity, m_World);
    m_Renderer = kGfxRendererOpenGLES20;
}

RecordingGfxDevice::~RecordingGfxDevice() = default;

int RecordingGfxDevice::CountOf(const char* name) const
{
    return int(std::count(calls.begin(), calls.end(), std::string(name)));
}

const DeviceBlendState* RecordingGfxDevice::GetBlendState(const GfxBlendState& s)
{
    return m_BlendStates.FindOrAdd(s);
}
const DeviceDepthState* RecordingGfxDevice::GetDepthState(const GfxDepthState& s)
{
    return m_DepthStates.FindOrAdd(s);
}
const DeviceStencilState* RecordingGfxDevice::GetStencilState(const GfxStencilState& s)
{
    return m_StencilStates.FindOrAdd(s);
}
const DeviceRasterState* RecordingGfxDevice::GetRasterState(const GfxRasterState& s)
{
    return m_RasterStates.FindOrAdd(s);
}

void RecordingGfxDevice::SetWorldMatrix(const float m[16])
{
    Record("SetWorldMatrix");
    CopyMatrix4x4(m, m_World);
}
void RecordingGfxDevice::SetViewMatrix(const float m[16])
{
    Record("SetViewMatrix");
    CopyMatrix4x4(m, m_BuiltinValues.matrices[kShaderMatView]);
    CopyMatrix4x4(kIdentity, m_World);
}
void RecordingGfxDevice::SetProjectionMatrix(const float m[16])
{
    Record("SetProjectionMatrix");
    CopyMatrix4x4(m, m_BuiltinValues.matrices[kShaderMatProj]);
}
void RecordingGfxDevice::ComputeWorldViewMatrix(float out[16])
{
    MatrixMultiply4x4(m_BuiltinValues.matrices[kShaderMatView], m_World, out);
}
void RecordingGfxDevice::SetNormalizeAndWinding(int mode, bool flip)
{
    calls.push_back("SetNormalizeAndWinding " + std::to_string(mode) + (flip ? " flip" : ""));
}
void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    Record("SetViewport");
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}
void RecordingGfxDevice::GetViewport(int out[4]) { memcpy(out, m_Viewport, sizeof(m_Viewport)); }

void RecordingGfxDevice::SetFixedLight(int index, const DeviceLight& light)
{
    Record("SetFixedLight");
    SetupLightValues(index, light);
}

VBO* RecordingGfxDevice::NewVertexBuffer()
{
    RecordingVBO* buffer = new RecordingVBO();
    buffer->InsertAfter(*m_BufferList);
    return buffer;
}
void RecordingGfxDevice::DeleteVertexBuffer(VBO* buffer) { delete buffer; }
DynamicVBO& RecordingGfxDevice::GetSharedDynamicBuffer() { return GetRecordingDynamicBuffer(); }

RecordingDynamicVBO& RecordingGfxDevice::GetRecordingDynamicBuffer()
{
    if (!m_DynamicBuffer)
        m_DynamicBuffer.reset(new RecordingDynamicVBO());
    return *m_DynamicBuffer;
}

RenderSurfaceHandle RecordingGfxDevice::NewColorSurface(TextureID, int, int, int, int, int, int, uint32_t)
{
    return new RecordingSurface{false};
}
RenderSurfaceHandle RecordingGfxDevice::NewDepthSurface(TextureID, int, int, int, int, int, uint32_t)
{
    return new RecordingSurface{true};
}
void RecordingGfxDevice::DeleteSurface(RenderSurfaceHandle& surface)
{
    delete static_cast<RecordingSurface*>(surface);
    surface = nullptr;
}
void RecordingGfxDevice::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int)
{
    Record("BindSurfaces");
    m_ActiveColor = count > 0 && colors != nullptr ? colors[0] : nullptr;
    m_ActiveDepth = depth;
}

TextureCombinersHandle RecordingGfxDevice::CreateCombinerProgram(int, const CombinerStageDescription*,
                                                                 const Vitrail::PropertySheet*, bool, bool)
{
    Record("CreateCombinerProgram");
    TextureCombinersHandle handle;
    if (!refuseCombiners)
    {
        handle.object = new int(0);
        m_Combiners.push_back(handle.object);
        ++liveCombiners;
    }
    return handle;
}
void RecordingGfxDevice::DeleteCombinerProgram(TextureCombinersHandle& combiner)
{
    auto found = std::find(m_Combiners.begin(), m_Combiners.end(), combiner.object);
    if (found == m_Combiners.end())
    {
        // Not one of ours: the base behaviour.
        GfxThreadableDevice::DeleteCombinerProgram(combiner);
        return;
    }
    Record("DeleteCombinerProgram");
    m_Combiners.erase(found);
    --liveCombiners;
    delete static_cast<int*>(combiner.object);
    combiner.object = nullptr;
}

void RecordingGfxDevice::ImmAddVertex(float x, float y, float z) { immVertices.push_back({x, y, z}); }
void RecordingGfxDevice::ImmBegin(int kind)
{
    Record("ImmBegin");
    immKind = kind;
    immVertices.clear();
}
