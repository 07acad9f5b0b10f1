// The worker's dispatcher: one table over the ids 10001..10163, each entry reading its command's record in place
// (every field at its alignment, waiting for the writer when it is not there yet) and calling the real device.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/Threaded/ClientRecords.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"
#include "Runtime/GfxDevice/Threaded/ScopedApiContext.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<uint32_t> s_LastCommand{0};

constexpr size_t kTableSize = kGfxCmdLast - kGfxCmdFirst + 1;
// The per-kernel limit of compute arrays.
constexpr int32_t kMaxComputeEntries = 16;

template <class T> T* Address(uint64_t value) { return reinterpret_cast<T*>(uintptr_t(value)); }
} // namespace

struct GfxWorkerCommands
{
    using Handler = void (*)(GfxDeviceWorker&, CommandRingBuffer&);

    // A field in place; a refused range loses the stream and answers zeroed storage.
    static const void* Field(GfxDeviceWorker& worker, CommandRingBuffer& reader, uint32_t size, uint32_t alignment)
    {
        const void* data = reader.GetReadDataPointer(size, alignment);
        if (data != nullptr)
            return data;
        worker.LoseStream();
        static const uint64_t kZeros[64] = {};
        return size <= sizeof(kZeros) ? kZeros : nullptr;
    }
    template <class T> static const T& Read(GfxDeviceWorker& worker, CommandRingBuffer& reader)
    {
        return *static_cast<const T*>(Field(worker, reader, sizeof(T), alignof(T)));
    }
    static const uint8_t* Bytes(GfxDeviceWorker& worker, CommandRingBuffer& reader, uint32_t size, uint32_t alignment)
    {
        const void* data = reader.GetReadDataPointer(size, alignment);
        if (data == nullptr && size > 0)
            worker.LoseStream();
        return static_cast<const uint8_t*>(data);
    }
    static GfxDevice& Real(GfxDeviceWorker& worker) { return *worker.m_RealDevice; }

    static RenderSurfaceHandle RealSurface(GfxDevice& device, uint64_t address, bool depth)
    {
        const ClientRenderSurface* record = Address<ClientRenderSurface>(address);
        if (record != nullptr && record->real != nullptr)
            return record->real;
        return depth ? device.GetBackBufferDepth() : device.GetBackBufferColor();
    }
    static RenderSurfaceHandle RealOrNull(uint64_t address)
    {
        const ClientRenderSurface* record = Address<ClientRenderSurface>(address);
        return record != nullptr ? record->real : nullptr;
    }

    static void Unhandled(GfxDeviceWorker& worker, uint32_t id)
    {
        char message[96];
        snprintf(message, sizeof(message), "Gfx command not handled: %d (Last command: %d)", int(id),
                 int(s_LastCommand.load(std::memory_order_relaxed)));
        ErrorString(message);
        // What follows cannot be told from a command id: nothing more is executed.
        worker.LoseStream();
    }

    static void Nothing(GfxDeviceWorker&, CommandRingBuffer&) {}

    // State and matrices.
    static void ResetCachedState(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).ResetCachedState(); }
    static void SetDeviceOptionWord(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetDeviceOptionWord(Read<int32_t>(w, r));
    }
    static void Clear(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxClearRecord& c = Read<GfxClearRecord>(w, r);
        Real(w).Clear(c.flags, c.color, c.depth, c.stencil);
    }
    static void SetUserFrontFaceFlip(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetUserFrontFaceFlip(Read<uint32_t>(w, r) != 0);
    }
    static void SetFlipProjection(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetFlipProjection(Read<uint32_t>(w, r) != 0);
    }
    template <class Record, class Make> static void CreateState(GfxDeviceWorker& w, CommandRingBuffer& r, Make make)
    {
        Record* record = Address<Record>(Read<uint64_t>(w, r));
        if (record != nullptr)
            record->real = make(Real(w), record->source);
    }
    static void CreateBlendState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        CreateState<ClientBlendState>(w, r, [](GfxDevice& d, const GfxBlendState& s) { return d.GetBlendState(s); });
    }
    static void CreateDepthState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        CreateState<ClientDepthState>(w, r, [](GfxDevice& d, const GfxDepthState& s) { return d.GetDepthState(s); });
    }
    static void CreateStencilState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        CreateState<ClientStencilState>(w, r,
                                        [](GfxDevice& d, const GfxStencilState& s) { return d.GetStencilState(s); });
    }
    static void CreateRasterState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        CreateState<ClientRasterState>(w, r,
                                       [](GfxDevice& d, const GfxRasterState& s) { return d.GetRasterState(s); });
    }
    template <class Record> static auto RealState(uint64_t address)
    {
        const Record* record = Address<const Record>(address);
        return record != nullptr ? record->real : nullptr;
    }
    static void SetBlendState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const uint64_t record = Read<uint64_t>(w, r);
        const float alphaRef = Read<float>(w, r);
        Real(w).SetBlendState(RealState<ClientBlendState>(record), alphaRef);
    }
    static void SetDepthState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetDepthState(RealState<ClientDepthState>(Read<uint64_t>(w, r)));
    }
    static void SetStencilState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const uint64_t record = Read<uint64_t>(w, r);
        const int32_t stencilRef = Read<int32_t>(w, r);
        Real(w).SetStencilState(RealState<ClientStencilState>(record), stencilRef);
    }
    static void SetRasterState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetRasterState(RealState<ClientRasterState>(Read<uint64_t>(w, r)));
    }
    static void SetLinearToSRGBWrite(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetLinearToSRGBWrite(Read<uint32_t>(w, r) != 0);
    }
    static const float* Matrix(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        return static_cast<const float*>(Field(w, r, sizeof(float) * 16, 4));
    }
    static void SetWorldMatrix(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).SetWorldMatrix(Matrix(w, r)); }
    static void SetViewMatrix(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).SetViewMatrix(Matrix(w, r)); }
    static void SetProjectionMatrix(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetProjectionMatrix(Matrix(w, r));
    }
    static void SetObjectScaleVector(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetObjectScaleVector(Read<float>(w, r));
    }
    static void SetNormalizeAndWinding(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxNormalizeRecord& n = Read<GfxNormalizeRecord>(w, r);
        Real(w).SetNormalizeAndWinding(n.normalizeMode, n.flipWinding != 0);
    }
    static void SetFixedLighting(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxFixedLightingRecord& l = Read<GfxFixedLightingRecord>(w, r);
        Real(w).SetFixedLighting(l.on != 0, l.separateSpecular != 0, l.colorMaterial);
    }
    static void SetFixedMaterial(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxMaterialRecord& m = Read<GfxMaterialRecord>(w, r);
        Real(w).SetFixedMaterial(m.ambient, m.diffuse, m.specular, m.emissive, m.shininess);
    }
    static const float* Color(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        return static_cast<const float*>(Field(w, r, sizeof(float) * 4, 4));
    }
    static void SetFixedColor(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).SetFixedColor(Color(w, r)); }
    static void SetViewport(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxRectRecord& v = Read<GfxRectRecord>(w, r);
        Real(w).SetViewport(v.x, v.y, v.width, v.height);
    }
    static void SetScissorRect(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxRectRecord& v = Read<GfxRectRecord>(w, r);
        Real(w).SetScissorRect(v.x, v.y, v.width, v.height);
    }
    static void DisableScissor(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).DisableScissor(); }

    // Combiners, textures and programs.
    static void CreateCombinerProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientCombinerHandle* handle = Address<ClientCombinerHandle>(Read<uint64_t>(w, r));
        const GfxCombinerFlagsRecord flags = Read<GfxCombinerFlagsRecord>(w, r);
        if (handle != nullptr)
            handle->real = Real(w).CreateCombinerProgram(flags.stageCount, handle->stages, nullptr,
                                                         flags.vertexColorOrLighting != 0, flags.addSpecular != 0);
    }
    static void DeleteCombinerProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientCombinerHandle* handle = Address<ClientCombinerHandle>(Read<uint64_t>(w, r));
        if (handle == nullptr)
            return;
        Real(w).DeleteCombinerProgram(handle->real);
        delete handle;
    }
    static void ApplyCombinerProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const ClientCombinerHandle* handle = Address<ClientCombinerHandle>(Read<uint64_t>(w, r));
        constexpr int kMaxStages = 32;
        const int count = handle != nullptr ? std::clamp(handle->stageCount, 0, kMaxStages) : 0;
        const uint8_t* records = Bytes(w, r, uint32_t(count) * sizeof(Vitrail::TextureStateRecord), 8);
        const uint8_t* colors = Bytes(w, r, uint32_t(count) * 16, 4);
        const uint8_t* words = Bytes(w, r, uint32_t(count) * sizeof(GfxCombinerStageWords), 4);
        GfxThreadableDevice* threadable = Real(w).GetThreadableDevice();
        if (handle == nullptr || handle->real.object == nullptr || threadable == nullptr || w.IsStreamLost())
            return;
        // Resolved by the client where the sheet lives; nothing here reads the pass's stage descriptions.
        CombinerStageValues stages[kMaxStages];
        for (int i = 0; i < count; ++i)
        {
            GfxCombinerStageWords word;
            memcpy(&stages[i].texture, records + size_t(i) * sizeof(Vitrail::TextureStateRecord),
                   sizeof(Vitrail::TextureStateRecord));
            memcpy(stages[i].color, colors + size_t(i) * 16, 16);
            memcpy(&word, words + size_t(i) * sizeof(word), sizeof(word));
            stages[i].hasTexture = word.hasTexture != 0;
            stages[i].colorCombiner = word.colorCombiner;
            stages[i].alphaCombiner = word.alphaCombiner;
        }
        threadable->ApplyResolvedCombinerStages(handle->real, stages, count);
    }
    static void BindTexture(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxBindTextureRecord& b = Read<GfxBindTextureRecord>(w, r);
        Real(w).BindTexture(b.stage, b.unit, b.samplerUnit, b.texture, b.dimension, b.mipBias);
    }
    static void SetSamplerParams(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxSamplerRecord& s = Read<GfxSamplerRecord>(w, r);
        Real(w).SetSamplerParams(s.texture, s.dimension, s.filter, s.wrap, s.anisoLevel, s.hasMipMaps != 0, s.extra);
    }
    static void SetTexCoordTransform(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxTexCoordRecord& t = Read<GfxTexCoordRecord>(w, r);
        Real(w).SetTexCoordTransform(t.unit, t.dimension, t.texGenMode, t.identity != 0, t.matrix);
    }
    static void SetTextureDebugName(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxDebugNameRecord name = Read<GfxDebugNameRecord>(w, r);
        const uint32_t length = name.nameLength > 0 ? uint32_t(name.nameLength) : 0;
        const uint8_t* bytes = Bytes(w, r, length, 1);
        if (bytes == nullptr)
            return;
        const std::string text(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), length));
        Real(w).SetTextureDebugName(name.texture, text.c_str());
    }
    static void SetPerRendererProperties(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxPropertyBlockRecord counts = Read<GfxPropertyBlockRecord>(w, r);
        const uint32_t entries = counts.entryCount > 0 ? uint32_t(counts.entryCount) : 0;
        const uint32_t floats = counts.floatCount > 0 ? uint32_t(counts.floatCount) : 0;
        RendererPropertyBlockView view;
        view.records = reinterpret_cast<const RendererPropertyRecord*>(Bytes(w, r, entries * 16, 4));
        view.recordCount = entries;
        view.values = reinterpret_cast<const uint32_t*>(Bytes(w, r, floats * 4, 4));
        view.valueCount = floats;
        if (!w.IsStreamLost())
            Real(w).SetPerRendererProperties(view);
    }
    static void CreateProgramFromSource(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxProgramSourceRecord p = Read<GfxProgramSourceRecord>(w, r);
        GpuProgram* program = nullptr;
        if (p.source != 0)
        {
            const std::string source(Address<const char>(p.source));
            program = Real(w).CreateProgramFromSource(source.c_str(), Address<GpuProgramCreationRecord>(p.record));
        }
        if (p.reply != 0)
            *Address<uint64_t>(p.reply) = uint64_t(uintptr_t(program));
        std::atomic_thread_fence(std::memory_order_seq_cst);
        w.SignalReply();
    }
    static void SetShaders(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxShadersRecord& record = Read<GfxShadersRecord>(w, r);
        PassProgramsDescription pass;
        for (int i = 0; i < kShaderStageCount; ++i)
        {
            StageProgramTable* table = Address<StageProgramTable>(record.descriptions[i]);
            GpuProgram* program = Address<GpuProgram>(record.programs[i]);
            pass.descriptions[i] = table;
            pass.programs[i] = program;
            if (table != nullptr)
                for (int fog = 0; fog < kFogModeCount; ++fog)
                    if (table->programs[fog] == program)
                    {
                        pass.parameters[i] = table->parameters[fog];
                        break;
                    }
            const uint32_t size = record.parameterBytes[i] > 0 ? uint32_t(record.parameterBytes[i]) : 0;
            if (size > 0)
            {
                pass.values[i] = Bytes(w, r, size, 1);
                pass.valueSizes[i] = size;
            }
        }
        if (w.IsStreamLost())
            return;
        if (GfxThreadableDevice* threadable = Real(w).GetThreadableDevice())
            threadable->SetPassPrograms(&pass);
    }
    static void CreateFogVariant(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxFogVariantRecord f = Read<GfxFogVariantRecord>(w, r);
        FogProgramRequest request = {Address<StageProgramTable>(f.table), std::clamp(f.fogMode, 0, kFogModeCount - 1)};
        if (GfxThreadableDevice* threadable = Real(w).GetThreadableDevice(); threadable != nullptr && request.table)
            threadable->ApplyFogToProgram(&request);
        w.SignalReply();
    }
    static void DeleteSubProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).DeleteSubProgram(Address<void>(Read<uint64_t>(w, r)));
    }
    static void DeclareUniformBuffer(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const int32_t id = Read<int32_t>(w, r);
        const int32_t size = Read<int32_t>(w, r);
        Real(w).DeclareUniformBuffer(id, size);
    }
    static void DisableLightsFrom(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).DisableLightsFrom(Read<int32_t>(w, r));
    }
    static void SetFixedLight(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const int32_t index = Read<int32_t>(w, r);
        const DeviceLight* light = static_cast<const DeviceLight*>(Field(w, r, sizeof(DeviceLight), 4));
        Real(w).SetFixedLight(index, *light);
    }
    static void SetFixedAmbient(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).SetFixedAmbient(Color(w, r)); }
    static void EnableFog(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxFogRecord& f = Read<GfxFogRecord>(w, r);
        FogParams fog;
        fog.mode = f.mode;
        std::copy(f.color, f.color + 4, fog.color);
        fog.density = f.density;
        fog.start = f.start;
        fog.end = f.end;
        Real(w).SetBaseFogMode(f.mode);
        Real(w).EnableFog(fog);
    }
    static void DisableFog(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        Real(w).SetBaseFogMode(0);
        Real(w).DisableFog();
    }

    // CPU skinning.
    // The real device's skinning runs the jobs on the job scheduler over stable records; a record past the
    // count reserved is refused there and released.
    static void CountBatchedDraw(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxBatchedDrawRecord& v = Read<GfxBatchedDrawRecord>(w, r);
        Real(w).CountBatchedDraw(v.triangles, v.vertices, v.batchedObjects);
    }
    static void BeginCpuSkinning(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).BeginCpuSkinning(Read<int32_t>(w, r));
    }
    static void QueueCpuSkin(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const SkinningJobInfo copy = Read<SkinningJobInfo>(w, r);
        VBO* destination = CellBuffer(Read<uint64_t>(w, r));
        r.ReleaseReadData();
        if (w.IsStreamLost())
            return;
        // The jobs read only the record's own block; the real device keeps the record where no later one moves
        // it, refuses one past the count reserved and releases every record at the end of skinning.
        Real(w).QueueCpuSkin(copy, destination);
    }
    static void FinishCpuSkinning(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).FinishCpuSkinning(); }

    // Surfaces.
    static void NewColorSurface(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientRenderSurface* record = Address<ClientRenderSurface>(Read<uint64_t>(w, r));
        const GfxColorSurfaceRecord& s = Read<GfxColorSurfaceRecord>(w, r);
        if (record != nullptr)
            record->real = Real(w).NewColorSurface(s.texture, s.width, s.height, s.samples, s.depth, s.dimension,
                                                   s.format, s.flags);
    }
    static void NewDepthSurface(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientRenderSurface* record = Address<ClientRenderSurface>(Read<uint64_t>(w, r));
        const GfxDepthSurfaceRecord& s = Read<GfxDepthSurfaceRecord>(w, r);
        if (record != nullptr)
            record->real =
                Real(w).NewDepthSurface(s.texture, s.width, s.height, s.samples, s.dimension, s.depthFormat, s.flags);
    }
    static void DeleteSurface(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientRenderSurface* record = Address<ClientRenderSurface>(Read<uint64_t>(w, r));
        if (record == nullptr)
            return;
        if (record->real != nullptr)
            Real(w).DeleteSurface(record->real);
        delete record;
    }
    static void DiscardSurface(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const uint64_t record = Read<uint64_t>(w, r);
        if (record == 0)
            return;
        RenderSurfaceHandle surface = RealSurface(Real(w), record, Address<ClientRenderSurface>(record)->depthFormat != 0);
        Real(w).DiscardSurface(surface);
    }
    static void BindSurfacesOf(GfxDeviceWorker& w, CommandRingBuffer& r, bool withFlags)
    {
        const GfxBindSurfacesRecord& b = Read<GfxBindSurfacesRecord>(w, r);
        const uint32_t flags = withFlags ? Read<uint32_t>(w, r) : 0;
        const int count = std::clamp(b.count, 1, 4);
        RenderSurfaceHandle colors[4] = {};
        for (int i = 0; i < count; ++i)
            colors[i] = RealSurface(Real(w), b.colors[i], false);
        RenderSurfaceHandle depth = RealSurface(Real(w), b.depth, true);
        if (withFlags)
            Real(w).BindSurfacesWithFlags(count, colors, depth, b.mipLevel, b.face, flags);
        else
            Real(w).BindSurfaces(count, colors, depth, b.mipLevel, b.face);
    }
    static void BindSurfaces(GfxDeviceWorker& w, CommandRingBuffer& r) { BindSurfacesOf(w, r, false); }
    static void BindSurfacesWithFlags(GfxDeviceWorker& w, CommandRingBuffer& r) { BindSurfacesOf(w, r, true); }
    static void ResolveColorSurface(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const uint64_t source = Read<uint64_t>(w, r);
        const uint64_t destination = Read<uint64_t>(w, r);
        Real(w).ResolveColorSurface(RealSurface(Real(w), source, false), RealSurface(Real(w), destination, false));
    }
    static void CopyDepthIntoTexture(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxSurfacePairRecord& p = Read<GfxSurfacePairRecord>(w, r);
        Real(w).CopyDepthIntoTexture(RealOrNull(p.color), RealOrNull(p.depth));
    }
    static void SetSurfaceFlags(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxSurfaceFlagsRecord& s = Read<GfxSurfaceFlagsRecord>(w, r);
        Real(w).SetSurfaceFlags(RealSurface(Real(w), s.surface, false), s.flags, s.keepMask);
    }

    // Texture data.
    static void UploadTexture2D(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxUpload2DRecord u = Read<GfxUpload2DRecord>(w, r);
        const uint8_t* data = w.ReadDataBlock(r, u.dataSize);
        if (!w.IsStreamLost())
            Real(w).UploadTexture2D(u.texture, u.dimension, data, u.dataSize, u.width, u.height, u.format, u.mipCount,
                                    u.uploadFlags, u.skipMips, u.usage, u.colorSpace);
    }
    static void UploadTextureRect(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxUploadRectRecord u = Read<GfxUploadRectRecord>(w, r);
        const uint8_t* data = w.ReadDataBlock(r, u.dataSize);
        if (!w.IsStreamLost())
            Real(w).UploadTextureRect(u.texture, data, u.dataSize, u.mipLevel, u.x, u.y, u.width, u.height, u.format,
                                      u.colorSpace);
    }
    static void UploadTextureCube(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxUploadCubeRecord u = Read<GfxUploadCubeRecord>(w, r);
        const uint8_t* data = w.ReadDataBlock(r, u.dataSize);
        if (!w.IsStreamLost())
            Real(w).UploadTextureCube(u.texture, data, u.dataSize, u.faceDataSize, u.size, u.format, u.mipCount,
                                      u.uploadFlags, u.colorSpace);
    }
    static void UploadTexture3D(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxUpload3DRecord u = Read<GfxUpload3DRecord>(w, r);
        const uint8_t* data = w.ReadDataBlock(r, u.dataSize);
        if (!w.IsStreamLost())
            Real(w).UploadTexture3D(u.texture, data, u.dataSize, u.width, u.height, u.depth, u.format, u.mipCount,
                                    u.flags);
    }
    static void DeleteTexture(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).DeleteTexture(Read<uint64_t>(w, r)); }
    static void ReservedPairQuery(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxPairQueryRecord q = Read<GfxPairQueryRecord>(w, r);
        uint32_t out[2] = {1, 1};
        Real(w).ReservedPairQuery(int(int64_t(q.first)), q.others[0], q.others[1], q.others[2], q.others[3],
                                  q.others[4], out);
        if (int32_t* reply = Address<int32_t>(q.reply))
        {
            reply[0] = int32_t(out[0]);
            reply[1] = int32_t(out[1]);
        }
        w.SignalReply();
    }
    static void ReservedUploadOperation(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxUploadOperationRecord u = Read<GfxUploadOperationRecord>(w, r);
        const uint8_t* data = u.dataLength != 0 ? w.ReadDataBlock(r, u.dataLength) : nullptr;
        if (!w.IsStreamLost())
            Real(w).ReservedUploadOperation(int(int64_t(u.first)), u.second, u.third, u.fourth, u.last, data,
                                            size_t(std::max(u.dataLength, 0)));
    }

    // The client's vertex buffers: each command names the cell that holds the worker's real buffer.
    static VBO* CellBuffer(uint64_t address)
    {
        const ThreadedBufferCell* cell = Address<ThreadedBufferCell>(address);
        return cell != nullptr ? cell->real.load(std::memory_order_relaxed) : nullptr;
    }
    static void SetVertexData(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        VBO* buffer = CellBuffer(Read<uint64_t>(w, r));
        VertexBufferData data = Read<VertexBufferData>(w, r);
        if (data.data != nullptr)
        {
            if (data.dataSize > uint64_t(INT32_MAX))
            {
                w.LoseStream();
                return;
            }
            data.data = w.ReadDataBlock(r, int32_t(data.dataSize));
        }
        if (!w.IsStreamLost() && buffer != nullptr)
            buffer->SetVertexData(data);
    }
    static void SetIndexData(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        VBO* buffer = CellBuffer(Read<uint64_t>(w, r));
        IndexBufferData data;
        const int32_t count = Read<int32_t>(w, r);
        data.topologyMask = uint32_t(Read<int32_t>(w, r));
        if (count < 0 || count > INT32_MAX / 2)
        {
            w.LoseStream();
            return;
        }
        data.count = uint32_t(count);
        data.indices = count > 0 ? reinterpret_cast<const uint16_t*>(w.ReadDataBlock(r, count * 2)) : nullptr;
        if (!w.IsStreamLost() && buffer != nullptr)
            buffer->SetIndexData(data);
    }
    static void DrawRange(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVBODrawRangeRecord& d = Read<GfxVBODrawRangeRecord>(w, r);
        if (VBO* buffer = CellBuffer(d.cell); buffer != nullptr && !w.IsStreamLost())
            buffer->DrawRange(d.binding, uint32_t(d.firstIndexByte), uint32_t(d.indexCount), d.topology,
                              uint32_t(d.firstVertex), uint32_t(d.vertexCount));
    }
    static void DrawWithIndices(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVBODrawIndicesRecord d = Read<GfxVBODrawIndicesRecord>(w, r);
        if (d.indexCount < 0 || d.indexCount > INT32_MAX / 2)
        {
            w.LoseStream();
            return;
        }
        w.m_IndexScratch.resize(size_t(d.indexCount));
        if (!r.ReadStreamingData(w.m_IndexScratch.data(), uint32_t(d.indexCount) * 2, 4, kGfxStreamChunkSize))
        {
            w.LoseStream();
            return;
        }
        if (VBO* buffer = CellBuffer(d.cell); buffer != nullptr)
            buffer->DrawWithIndices(d.binding, w.m_IndexScratch.data(), uint32_t(d.indexCount), d.topology,
                                    uint32_t(d.firstVertex), uint32_t(d.endVertex), uint32_t(d.vertexCount));
    }
    static void RebuildApiBuffers(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        if (VBO* buffer = CellBuffer(Read<uint64_t>(w, r)))
            buffer->RebuildApiBuffers();
    }
    // The stream's bytes go into the mapped real stream; whatever cannot be mapped is read and dropped.
    static void EndStreamWrite(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        r.ReleaseReadData();
        const GfxVBOStreamRecord e = Read<GfxVBOStreamRecord>(w, r);
        VBO* buffer = CellBuffer(e.cell);
        VertexStreamWriteView view;
        bool mapped = false;
        if (buffer != nullptr && Real(w).IsValidState())
        {
            mapped = buffer->BeginStreamWrite(view, int(e.stream));
            if (!mapped)
                ErrorString("Failed to map vertex stream!");
        }
        const bool fits = mapped && view.data != nullptr && uint64_t(view.vertexCount) * view.stride >= e.value;
        if (!r.ReadStreamingData(fits ? view.data : nullptr, e.value, 4, kGfxStreamChunkSize))
            w.LoseStream();
        if (mapped)
            buffer->EndStreamWrite(int(e.stream));
    }
    static void SetStreamMode(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVBOStreamRecord& m = Read<GfxVBOStreamRecord>(w, r);
        if (VBO* buffer = CellBuffer(m.cell))
            buffer->SetStreamMode(int(m.stream), int(m.value));
    }
    // Its value travels where the stream index does in the mode record.
    static void SetIndicesDynamic(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVBOStreamRecord& m = Read<GfxVBOStreamRecord>(w, r);
        if (VBO* buffer = CellBuffer(m.cell))
            buffer->SetIndicesDynamic(m.stream != 0);
    }
    static void CreateThreadedBuffer(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        if (ThreadedBufferCell* cell = Address<ThreadedBufferCell>(Read<uint64_t>(w, r)); cell != nullptr && !w.IsStreamLost())
            cell->real.store(Real(w).NewVertexBuffer(), std::memory_order_release);
    }
    static void DeleteThreadedBuffer(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ThreadedBufferCell* cell = Address<ThreadedBufferCell>(Read<uint64_t>(w, r));
        if (cell == nullptr || w.IsStreamLost())
            return;
        if (VBO* buffer = cell->real.load(std::memory_order_relaxed))
            Real(w).DeleteVertexBuffer(buffer);
        delete cell;
    }
    static void ReservedStreamOperation(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        if (VBO* buffer = CellBuffer(Read<uint64_t>(w, r)))
            buffer->ReservedStreamOperation();
    }

    // The shared dynamic buffer: a committed chunk's data goes into the real buffer's reservation (dropped when
    // it cannot be reserved or its layout differs), then the draw of what was committed.
    static void CommitDynamicChunk(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxCommitChunkRecord c = Read<GfxCommitChunkRecord>(w, r);
        const uint32_t stride = DynamicChunkStride(c.channelMask);
        const uint64_t vertexBytes = uint64_t(c.vertexCount) * c.stride, indexBytes = uint64_t(c.indexCount) * 2;
        if (w.IsStreamLost() || vertexBytes > UINT32_MAX || indexBytes > UINT32_MAX)
        {
            w.LoseStream();
            return;
        }
        DynamicVBO& buffer = Real(w).GetSharedDynamicBuffer();
        void* vertices = nullptr;
        void* indices = nullptr;
        bool reserved = false;
        if (stride == c.stride)
            reserved = buffer.ReserveChunk(c.channelMask, c.vertexCount, c.indexCount, int(c.primitiveKind), &vertices,
                                           c.indexCount > 0 ? &indices : nullptr);
        else
            ErrorString("Dynamic chunk stride does not match its channels; chunk dropped");
        if (!reserved || (c.indexCount > 0 && indices == nullptr))
            vertices = indices = nullptr;
        if (!r.ReadStreamingData(vertices, uint32_t(vertexBytes), 4, kGfxStreamChunkSize) ||
            (c.indexCount > 0 && !r.ReadStreamingData(indices, uint32_t(indexBytes), 4, kGfxStreamChunkSize)))
        {
            w.LoseStream();
            return;
        }
        if (reserved)
            buffer.CommitChunk(vertices != nullptr ? c.vertexCount : 0, indices != nullptr ? c.indexCount : 0);
    }
    static void DrawDynamicChunk(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const VertexChannelBinding& binding = Read<VertexChannelBinding>(w, r);
        if (!w.IsStreamLost())
            Real(w).GetSharedDynamicBuffer().DrawCommittedChunk(binding);
    }

    // Frames and synchronisation.
    static void BeginFrame(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).BeginFrame(); }
    static void EndFrame(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).EndFrame(); }
    static void PresentFrame(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxPresentRecord present = Read<GfxPresentRecord>(w, r);
        if ((present.hasRecord & 1) != 0)
            Real(w).PresentFrameOf(Field(w, r, 40, 4));
        else
            Real(w).PresentFrame();
        if (present.signalPresented != 0)
            w.SignalFrameSemaphore(0);
    }
    static void HandleInvalidState(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        uint8_t* result = Address<uint8_t>(Read<uint64_t>(w, r));
        const bool answer = Real(w).HandleInvalidState();
        if (result != nullptr)
            *result = answer ? 1 : 0;
        w.SignalReply();
    }
    static void WaitForGpuIdle(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        Real(w).WaitForGpuIdle();
        w.SignalReply();
    }
    static void InsertCpuFence(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        r.ReleaseReadData();
        w.PassCpuFence();
    }
    static void ImmAddVertex(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVector3Record& v = Read<GfxVector3Record>(w, r);
        Real(w).ImmAddVertex(v.x, v.y, v.z);
    }
    static void ImmSetNormal(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVector3Record& v = Read<GfxVector3Record>(w, r);
        Real(w).ImmSetNormal(v.x, v.y, v.z);
    }
    static void ImmSetColor(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const float* c = Color(w, r);
        Real(w).ImmSetColor(c[0], c[1], c[2], c[3]);
    }
    static void ImmSetTexCoordAll(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxVector3Record& v = Read<GfxVector3Record>(w, r);
        Real(w).ImmSetTexCoordAll(v.x, v.y, v.z);
    }
    static void ImmSetTexCoord(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxTexCoordUnitRecord& t = Read<GfxTexCoordUnitRecord>(w, r);
        Real(w).ImmSetTexCoord(t.unit, t.x, t.y, t.z);
    }
    static void ImmBegin(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).ImmBegin(Read<int32_t>(w, r)); }
    static void ImmEnd(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).ImmEnd(); }
    static void ReadPixelsRGBA(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxReadPixelsRecord p = Read<GfxReadPixelsRecord>(w, r);
        const bool answer = p.destination != 0 &&
                            Real(w).ReadPixelsRGBA(p.left, p.bottom, p.width, p.height, Address<uint8_t>(p.destination));
        if (uint8_t* reply = Address<uint8_t>(p.reply))
            *reply = answer ? 1 : 0;
        w.SignalReply();
    }
    static void ReadPixelsIntoImage(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxReadImageRecord p = Read<GfxReadImageRecord>(w, r);
        const bool answer = p.image != 0 && Real(w).ReadPixelsIntoImage(*Address<PixelImage>(p.image), p.left, p.bottom,
                                                                         p.width, p.height, p.destX, p.destY);
        if (uint8_t* reply = Address<uint8_t>(p.reply))
            *reply = answer ? 1 : 0;
        w.SignalReply();
    }
    static void GrabIntoRenderTexture(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const GfxGrabRecord& g = Read<GfxGrabRecord>(w, r);
        Real(w).GrabIntoRenderTexture(RealOrNull(g.color), RealOrNull(g.depth), g.x, g.y, g.width, g.height);
    }
    static void ReservedSyncOperation(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Read<uint64_t>(w, r);
        Real(w).ReservedSyncOperation();
        w.SignalReply();
    }

    // Statistics.
    static void ResetFrameStats(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).ResetFrameStats(); }
    static void BeginFrameStats(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).BeginFrameStats();
        w.m_ReadWaitAtFrameStart = r.GetReadWaitSeconds();
    }
    static void EndFrameStats(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).EndFrameStats();
        // The time the reader sat waiting for commands is not render time.
        const double waited = r.GetReadWaitSeconds() - w.m_ReadWaitAtFrameStart;
        GfxDeviceStats& stats = Real(w).GetLiveStats();
        stats.frameTime = std::max(0.0f, stats.frameTime - float(waited));
    }
    static void GetFrameStats(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).GetFrameStats(); }
    static void RestoreFrameStats(GfxDeviceWorker& w, CommandRingBuffer&) { Real(w).RestoreFrameStats(); }
    static void SyncFrameStats(GfxDeviceWorker& w, CommandRingBuffer&) { w.RefreshStats(); }
    static void SetWireframeMode(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetWireframeMode(Read<uint32_t>(w, r) != 0);
    }
    static void Quit(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        w.m_Quit.store(true, std::memory_order_release);
        w.SignalReply();
    }

    // Display lists.
    static void CallDisplayList(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ThreadedDisplayList* list = Address<ThreadedDisplayList>(Read<uint64_t>(w, r));
        if (list == nullptr)
        {
            w.LoseStream();
            return;
        }
        // A call recorded inside a list is played once per replay of that list, while its recording took one
        // reference: each replay takes its own, which the list's end drops.
        if (w.m_Depth > 0)
            list->AddRef();
        // The values are read whether or not the list is played, so the stream stays in step.
        const bool patched = list->ApplyStreamedPatches(r);
        if (!patched)
        {
            w.LoseStream();
            list->Release();
            return;
        }
        if (!w.PushList(list))
            list->Release();
    }
    static void EndOfDisplayList(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        if (w.m_Depth == 0)
        {
            ErrorString("GfxDevice: the end of a display list came outside any list");
            return;
        }
        w.PopList();
    }
    static void WorkerTakeApiContext(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        Real(w).TakeApiContext();
        MarkRenderThread();
        w.SignalReply();
    }
    static void WorkerDropApiContext(GfxDeviceWorker& w, CommandRingBuffer&)
    {
        Real(w).DropApiContext();
        w.SignalReply();
    }
    static void RunPluginEvent(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).RunPluginEvent(Read<int32_t>(w, r)); }

    // Compute.
    static void CreateComputeProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ComputeProgramHandle* cell = Address<ComputeProgramHandle>(Read<uint64_t>(w, r));
        const uint64_t length = Read<uint64_t>(w, r);
        if (length > UINT32_MAX)
        {
            w.LoseStream();
            return;
        }
        w.m_Scratch.resize(size_t(length));
        if (!r.ReadStreamingData(w.m_Scratch.data(), uint32_t(length), 4, kGfxStreamChunkSize))
        {
            w.LoseStream();
            return;
        }
        if (cell != nullptr)
            *cell = Real(w).CreateComputeProgram(w.m_Scratch.data(), size_t(length));
    }
    static void DeleteComputeProgram(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ComputeProgramHandle* cell = Address<ComputeProgramHandle>(Read<uint64_t>(w, r));
        if (cell == nullptr)
            return;
        Real(w).DeleteComputeProgram(*cell);
        delete cell;
    }
    // Reads a counted array of handle addresses; more than the per-kernel limit is read, refused and dropped.
    static int ReadHandles(GfxDeviceWorker& w, CommandRingBuffer& r, const char* operation,
                           ClientComputeBuffer* (&handles)[kMaxComputeEntries])
    {
        const int32_t count = Read<int32_t>(w, r);
        if (count < 0)
        {
            w.LoseStream();
            return -1;
        }
        for (int32_t i = 0; i < count && !w.IsStreamLost(); ++i)
        {
            const uint64_t address = Read<uint64_t>(w, r);
            if (i < kMaxComputeEntries)
                handles[i] = Address<ClientComputeBuffer>(address);
        }
        if (count > kMaxComputeEntries)
        {
            char message[128];
            snprintf(message, sizeof(message), "GfxDevice: %s with %d entries is refused (at most %d)", operation,
                     int(count), int(kMaxComputeEntries));
            ErrorString(message);
            return -1;
        }
        return count;
    }
    static void CreateComputeConstantBuffers(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientComputeBuffer* handles[kMaxComputeEntries] = {};
        const int count = ReadHandles(w, r, "CreateComputeConstantBuffers", handles);
        if (count <= 0 || w.IsStreamLost())
            return;
        uint32_t sizes[kMaxComputeEntries] = {};
        ComputeBufferHandle real[kMaxComputeEntries] = {};
        for (int i = 0; i < count; ++i)
            sizes[i] = handles[i] != nullptr ? handles[i]->size : 0;
        Real(w).CreateComputeConstantBuffers(count, sizes, real);
        for (int i = 0; i < count; ++i)
            if (handles[i] != nullptr)
                handles[i]->real = real[i];
    }
    static void DeleteComputeConstantBuffers(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        ClientComputeBuffer* handles[kMaxComputeEntries] = {};
        const int count = ReadHandles(w, r, "DeleteComputeConstantBuffers", handles);
        if (count <= 0 || w.IsStreamLost())
            return;
        ComputeBufferHandle real[kMaxComputeEntries] = {};
        for (int i = 0; i < count; ++i)
        {
            real[i] = handles[i] != nullptr ? handles[i]->real : nullptr;
            delete handles[i];
        }
        Real(w).DeleteComputeConstantBuffers(count, real);
    }
    static void ReadCapabilities(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        const uint8_t* caps = reinterpret_cast<const uint8_t*>(&GetDeviceCapabilities());
        const int32_t length = sizeof(DeviceCapabilities) > 40 ? int32_t(std::min<size_t>(sizeof(DeviceCapabilities) - 40, 288)) : 0;
        w.WriteReplyData(r, caps + 40, length);
    }

    // GPU skinning.
    static void DeleteGpuSkinning(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).DeleteGpuSkinning(Address<GPUSkinningInfo>(Read<uint64_t>(w, r)));
    }
    static void RunGpuSkinning(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        GPUSkinningInfo* info = Address<GPUSkinningInfo>(Read<uint64_t>(w, r));
        VBO* destination = Address<VBO>(Read<uint64_t>(w, r));
        const bool last = Read<uint8_t>(w, r) != 0;
        if (info == nullptr)
            return;
        info->SetDestination(RealBufferOf(destination));
        Real(w).RunGpuSkinning(info, last);
    }
    static void SetGpuSkinSource(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        GPUSkinningInfo* info = Address<GPUSkinningInfo>(Read<uint64_t>(w, r));
        const void* vertices = Address<const void>(Read<uint64_t>(w, r));
        const void* weights = Address<const void>(Read<uint64_t>(w, r));
        const bool dirty = Read<uint8_t>(w, r) != 0;
        if (info != nullptr)
            Real(w).SetGpuSkinSource(info, vertices, weights, dirty);
    }
    static void SetGpuSkinBones(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        GPUSkinningInfo* info = Address<GPUSkinningInfo>(Read<uint64_t>(w, r));
        const int32_t count = Read<int32_t>(w, r);
        const uint8_t* poses = Bytes(w, r, uint32_t(std::max(count, 0)) * 64, 4);
        if (info != nullptr && !w.IsStreamLost())
            Real(w).SetGpuSkinBones(info, count, reinterpret_cast<const float*>(poses));
    }
    static void SetStereoEye(GfxDeviceWorker& w, CommandRingBuffer& r) { Real(w).SetStereoEye(Read<int32_t>(w, r)); }
    static void SetDrawMarkerCount(GfxDeviceWorker& w, CommandRingBuffer& r)
    {
        Real(w).SetDrawMarkerCount(Read<int32_t>(w, r));
    }

    struct Entry
    {
        Handler handler = nullptr;
        bool release = false;
    };

    static std::array<Entry, kTableSize> BuildTable()
    {
        std::array<Entry, kTableSize> table{};
        auto set = [&table](uint32_t id, Handler handler) { table[id - kGfxCmdFirst].handler = handler; };
        set(10001, ResetCachedState);
        set(10003, SetDeviceOptionWord);
        set(10004, Clear);
        set(10005, SetUserFrontFaceFlip);
        set(10006, SetFlipProjection);
        set(10008, CreateBlendState);
        set(10009, CreateDepthState);
        set(10010, CreateStencilState);
        set(10011, CreateRasterState);
        set(10012, SetBlendState);
        set(10013, SetDepthState);
        set(10014, SetStencilState);
        set(10015, SetRasterState);
        set(10016, SetLinearToSRGBWrite);
        set(10017, SetWorldMatrix);
        set(10018, SetViewMatrix);
        set(10019, SetProjectionMatrix);
        set(10020, SetObjectScaleVector);
        set(10021, SetNormalizeAndWinding);
        set(10022, SetFixedLighting);
        set(10023, SetFixedMaterial);
        set(10024, SetFixedColor);
        set(10025, SetViewport);
        set(10026, SetScissorRect);
        set(10027, DisableScissor);
        set(10028, CreateCombinerProgram);
        set(10029, DeleteCombinerProgram);
        set(10030, ApplyCombinerProgram);
        set(10031, BindTexture);
        set(10032, SetSamplerParams);
        set(10033, SetTexCoordTransform);
        set(10034, SetTextureDebugName);
        set(10035, SetPerRendererProperties);
        set(10036, CreateProgramFromSource);
        set(10037, SetShaders);
        set(10038, CreateFogVariant);
        set(10039, DeleteSubProgram);
        set(10040, DeclareUniformBuffer);
        set(10041, DisableLightsFrom);
        set(10042, SetFixedLight);
        set(10043, SetFixedAmbient);
        set(10044, EnableFog);
        set(10045, DisableFog);
        set(10046, BeginCpuSkinning);
        set(10047, QueueCpuSkin);
        set(10048, FinishCpuSkinning);
        set(10056, CountBatchedDraw);
        set(10057, NewColorSurface);
        set(10058, NewDepthSurface);
        set(10059, DeleteSurface);
        set(10060, DiscardSurface);
        set(10061, BindSurfaces);
        set(10062, BindSurfacesWithFlags);
        set(10063, ResolveColorSurface);
        set(10064, CopyDepthIntoTexture);
        set(10065, SetSurfaceFlags);
        set(10066, UploadTexture2D);
        set(10067, UploadTextureRect);
        set(10068, UploadTextureCube);
        set(10069, UploadTexture3D);
        set(10070, DeleteTexture);
        set(10071, ReservedPairQuery);
        set(10072, ReservedUploadOperation);
        set(10073, BeginFrame);
        set(10074, EndFrame);
        set(10075, PresentFrame);
        set(10076, HandleInvalidState);
        set(10077, WaitForGpuIdle);
        set(10078, InsertCpuFence);
        set(10079, ImmAddVertex);
        set(10080, ImmSetNormal);
        set(10081, ImmSetColor);
        set(10082, ImmSetTexCoordAll);
        set(10083, ImmSetTexCoord);
        set(10084, ImmBegin);
        set(10085, ImmEnd);
        set(10086, ReadPixelsRGBA);
        set(10087, ReadPixelsIntoImage);
        set(10088, GrabIntoRenderTexture);
        set(10089, ReservedSyncOperation);
        set(10090, ResetFrameStats);
        set(10091, BeginFrameStats);
        set(10092, EndFrameStats);
        set(10093, GetFrameStats);
        set(10094, RestoreFrameStats);
        set(10095, SyncFrameStats);
        set(10097, SetWireframeMode);
        set(10099, Quit);
        set(10100, SetVertexData);
        set(10101, SetIndexData);
        set(10102, DrawRange);
        set(10103, DrawWithIndices);
        set(10104, RebuildApiBuffers);
        set(10105, EndStreamWrite);
        set(10107, SetStreamMode);
        set(10108, SetIndicesDynamic);
        set(10113, CreateThreadedBuffer);
        set(10114, DeleteThreadedBuffer);
        set(10115, ReservedStreamOperation);
        set(10116, CommitDynamicChunk);
        set(10117, DrawDynamicChunk);
        set(10118, CallDisplayList);
        set(10119, EndOfDisplayList);
        set(10126, WorkerTakeApiContext);
        set(10127, WorkerDropApiContext);
        set(10137, RunPluginEvent);
        set(10144, CreateComputeProgram);
        set(10145, DeleteComputeProgram);
        set(10146, CreateComputeConstantBuffers);
        set(10147, DeleteComputeConstantBuffers);
        set(10155, ReadCapabilities);
        set(10157, DeleteGpuSkinning);
        set(10158, RunGpuSkinning);
        set(10159, SetGpuSkinSource);
        set(10160, SetGpuSkinBones);
        set(10162, SetStereoEye);
        set(10163, SetDrawMarkerCount);
        // Release points: after these commands the consumed space goes back to the writer.
        const uint32_t releasing[] = {10004, 10008, 10009, 10010, 10011, 10032, 10036, 10050, 10051, 10053, 10054,
                                      10055, 10056, 10057, 10058, 10059, 10060, 10061, 10062, 10063, 10064, 10065,
                                      10066, 10067, 10068, 10069, 10070, 10071, 10072, 10075, 10078, 10079, 10080,
                                      10081, 10082, 10083, 10085, 10086, 10088, 10100, 10101, 10102, 10116, 10117,
                                      10139, 10146, 10147, 10150, 10151, 10155};
        for (uint32_t id : releasing)
            table[id - kGfxCmdFirst].release = true;
        return table;
    }

    static void Run(GfxDeviceWorker& worker, CommandRingBuffer& reader)
    {
        static const std::array<Entry, kTableSize> table = BuildTable();
        reader.BeginReadUnit();
        const uint32_t* word = static_cast<const uint32_t*>(reader.GetReadDataPointer(4, 4));
        if (word == nullptr)
        {
            reader.EndReadUnit();
            worker.LoseStream();
            return;
        }
        const uint32_t id = *word;
        const Entry* entry = id >= kGfxCmdFirst && id <= kGfxCmdLast ? &table[id - kGfxCmdFirst] : nullptr;
        if (entry == nullptr || entry->handler == nullptr)
        {
            reader.EndReadUnit();
            Unhandled(worker, id);
        }
        else
        {
            entry->handler(worker, reader);
            reader.EndReadUnit();
            if (entry->release)
                reader.ReleaseReadData();
        }
        s_LastCommand.store(id, std::memory_order_relaxed);
    }
};

void GfxDeviceWorker::RunCommand(CommandRingBuffer& reader) { GfxWorkerCommands::Run(*this, reader); }

uint32_t GfxDeviceWorker::GetLastCommand() { return s_LastCommand.load(std::memory_order_relaxed); }

const uint8_t* GfxDeviceWorker::ReadDataBlock(CommandRingBuffer& reader, int32_t length)
{
    if (length < 0)
    {
        LoseStream();
        return nullptr;
    }
    const uint32_t size = uint32_t(length);
    if (size > reader.GetBufferSize() / 2 && m_Depth == 0)
    {
        m_Scratch.resize(size);
        if (!reader.ReadStreamingData(m_Scratch.data(), size, 4, kGfxStreamChunkSize))
        {
            LoseStream();
            return nullptr;
        }
        return m_Scratch.data();
    }
    reader.ReleaseReadData();
    const void* block = reader.GetReadDataPointer((size + 3) & ~3u, 4);
    if (block == nullptr)
        LoseStream();
    return static_cast<const uint8_t*>(block);
}

void GfxDeviceWorker::WriteReplyData(CommandRingBuffer& reader, const void* data, int32_t length)
{
    const uint32_t* chunk = static_cast<const uint32_t*>(reader.GetReadDataPointer(4, 4));
    if (chunk == nullptr)
    {
        LoseStream();
        return;
    }
    const uint32_t n = *chunk;
    uint8_t* area = static_cast<uint8_t*>(const_cast<void*>(reader.GetReadDataPointer(4 + ((n + 3) & ~3u), 4)));
    if (area == nullptr)
    {
        LoseStream();
        return;
    }
    const uint32_t count = std::min(n, uint32_t(std::max(length, 0)));
    if (count > 0)
        memcpy(area + 4, data, count);
    std::atomic_ref<int32_t> answered(*reinterpret_cast<int32_t*>(area));
    answered.store(int32_t(count), std::memory_order_release);
    reader.ReleaseReadData();
}
