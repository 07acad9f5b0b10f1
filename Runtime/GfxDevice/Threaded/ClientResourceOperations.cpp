// The client's texture, program and combiner operations: what crosses to the real device as client records,
// and the payload rules of uploads and parameter bytes.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/Threaded/ClientAddress.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool RefuseNegativeSize(int dataSize, const char* operation)
{
    if (dataSize >= 0)
        return false;
    char message[128];
    snprintf(message, sizeof(message), "GfxDevice: %s with a negative data size (%d) is refused", operation, dataSize);
    ErrorString(message);
    return true;
}

// A pass that outlives the client frees its handle and whatever the real device left to free in it; the worker
// is gone by then, so nothing else touches the handle.
void ReleaseClientCombinerWithoutDevice(void* object)
{
    ClientCombinerHandle* handle = static_cast<ClientCombinerHandle*>(object);
    if (handle == nullptr)
        return;
    if (handle->real.object != nullptr && handle->real.releaseWithoutDevice != nullptr)
        handle->real.releaseWithoutDevice(handle->real.object);
    delete handle;
}
} // namespace

void GfxDeviceClient::ForgetGLState()
{
    if (!m_Serialize)
        Real().ForgetGLState();
    else
        Begin(kGfxCmdResetCachedState);
}

TextureCombinersHandle GfxDeviceClient::CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                              const Vitrail::PropertySheet* sheet,
                                                              bool vertexColorOrLighting, bool addSpecular)
{
    TextureCombinersHandle result;
    if (stageCount < 0 || stageCount > GetDeviceCapabilities().maxTexUnits)
        return result;
    GfxThreadableDevice* threadable = m_RealDevice != nullptr ? m_RealDevice->GetThreadableDevice() : nullptr;
    if (CombinerStageResolver resolve = stages != nullptr ? GetCombinerStageResolver() : nullptr)
    {
        for (int i = 0; i < stageCount; ++i)
        {
            CombinerStageValues values;
            if (resolve(stages, i, sheet, values) && threadable != nullptr &&
                !threadable->IsCombinerStageSupported(values.colorCombiner))
                return result;
        }
    }
    ClientCombinerHandle* handle = new ClientCombinerHandle();
    handle->stages = stages;
    handle->stageCount = stageCount;
    if (!m_Serialize)
        handle->real = Real().CreateCombinerProgram(stageCount, stages, sheet, vertexColorOrLighting, addSpecular);
    else
    {
        MarkRecordFailed();
        if (Begin(kGfxCmdCreateCombinerProgram))
        {
            m_Writer.Write<uint64_t>(RecordAddress(handle));
            m_Writer.Write(GfxCombinerFlagsRecord{
                stageCount, uint8_t(vertexColorOrLighting ? 1 : 0), uint8_t(addSpecular ? 1 : 0), {}});
        }
    }
    result.object = handle;
    result.releaseWithoutDevice = &ReleaseClientCombinerWithoutDevice;
    return result;
}

void GfxDeviceClient::DeleteCombinerProgram(TextureCombinersHandle& combiner)
{
    ClientCombinerHandle* handle = static_cast<ClientCombinerHandle*>(combiner.object);
    combiner.object = nullptr;
    if (handle == nullptr)
        return;
    if (m_Serialize)
    {
        // The worker deletes the real combiner and frees the handle.
        if (Begin(kGfxCmdDeleteCombinerProgram))
            m_Writer.Write<uint64_t>(RecordAddress(handle));
        return;
    }
    Real().DeleteCombinerProgram(handle->real);
    delete handle;
}

void GfxDeviceClient::ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet)
{
    ClientCombinerHandle* handle = static_cast<ClientCombinerHandle*>(combiner.object);
    if (handle == nullptr)
        return;
    const CombinerStageResolver resolve = handle->stages != nullptr ? GetCombinerStageResolver() : nullptr;
    constexpr int kMaxStages = 32;
    const int stageCount = std::min(handle->stageCount, kMaxStages);
    CombinerStageValues stages[kMaxStages];
    for (int i = 0; i < stageCount; ++i)
    {
        if (resolve == nullptr || !resolve(handle->stages, i, sheet, stages[i]))
            stages[i] = CombinerStageValues();
        const uint32_t flags = stages[i].texture.flags;
        UpdateTexGenMasks(i, int(flags >> Vitrail::TextureStateRecord::kFlagTexGenShift & 0xF));
    }
    for (int unit = stageCount; unit < 32; ++unit)
        UpdateTexGenMasks(unit, 0);
    if (!m_Serialize)
    {
        Real().ApplyCombinerProgram(handle->real, sheet);
        return;
    }
    // Stage texture properties are not visible here, so a recording cannot patch them.
    MarkRecordFailed();
    // The stages travel resolved: the worker never reads the sheet or the pass's stage descriptions.
    const uint64_t inlineBytes =
        uint64_t(stageCount) * (sizeof(Vitrail::TextureStateRecord) + 16 + sizeof(GfxCombinerStageWords));
    if (!Begin(kGfxCmdApplyCombinerProgram, inlineBytes))
        return;
    m_Writer.Write<uint64_t>(RecordAddress(handle));
    for (int i = 0; i < stageCount; ++i)
        m_Writer.WriteBytes(&stages[i].texture, sizeof(stages[i].texture), 8);
    for (int i = 0; i < stageCount; ++i)
        m_Writer.WriteBytes(stages[i].color, sizeof(stages[i].color), 4);
    for (int i = 0; i < stageCount; ++i)
        m_Writer.Write(GfxCombinerStageWords{stages[i].hasTexture ? 1u : 0u, stages[i].colorCombiner,
                                             stages[i].alphaCombiner});
    Commit();
}

void GfxDeviceClient::BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias)
{
    if (!m_Serialize)
    {
        Real().BindTexture(stage, unit, samplerUnit, id, dimension, mipBias);
        return;
    }
    if (Begin(kGfxCmdBindTexture))
        m_Writer.Write(GfxBindTextureRecord{stage, unit, samplerUnit, 0, id, dimension, mipBias});
}

void GfxDeviceClient::SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int samplerExtra)
{
    if (!m_Serialize)
    {
        Real().SetSamplerParams(id, dimension, filter, wrap, anisoLevel, hasMipMaps, samplerExtra);
        return;
    }
    if (!Begin(kGfxCmdSetSamplerParams))
        return;
    m_Writer.Write(
        GfxSamplerRecord{id, dimension, filter, wrap, anisoLevel, uint8_t(hasMipMaps ? 1 : 0), {}, samplerExtra});
    Commit();
}

void GfxDeviceClient::SetTextureDebugName(TextureID id, const char* name)
{
    if (!m_Serialize)
    {
        Real().SetTextureDebugName(id, name);
        return;
    }
    const size_t length = (name != nullptr ? strlen(name) : 0) + 1;
    if (length > INT32_MAX || !Begin(kGfxCmdSetTextureDebugName, length))
        return;
    m_Writer.Write(GfxDebugNameRecord{id, int32_t(length), 0});
    static const char kEmpty = 0;
    m_Writer.WriteBytes(name != nullptr ? name : &kEmpty, length, 1);
}

void GfxDeviceClient::SetPerRendererProperties(const RendererPropertyBlockView& block)
{
    if (!m_Serialize)
    {
        Real().SetPerRendererProperties(block);
        return;
    }
    static_assert(sizeof(RendererPropertyRecord) == 16, "property block entries are 16 bytes");
    const size_t entries = block.records != nullptr ? block.recordCount : 0;
    const size_t floats = block.values != nullptr ? block.valueCount : 0;
    if (entries > INT32_MAX || floats > INT32_MAX ||
        !Begin(kGfxCmdSetPerRendererProperties, uint64_t(entries) * 16 + uint64_t(floats) * 4))
        return;
    m_Writer.Write(GfxPropertyBlockRecord{int32_t(entries), int32_t(floats)});
    m_Writer.WriteBytes(block.records, entries * 16, 4);
    m_Writer.WriteBytes(block.values, floats * 4, 4);
}

GpuProgram* GfxDeviceClient::CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record)
{
    // While this thread holds the API context the worker holds none, so a program it made would be empty: this
    // thread makes it itself (a device reset reloading its shaders, a shader first loaded inside the host's present).
    if (!m_Threaded || m_ApiContextTakes > 0)
        return Real().CreateProgramFromSource(source, record);
    SetStream(m_Contexts[0]);
    uint64_t reply = 0;
    if (m_Writer.BeginCommand(kGfxCmdCreateProgramFromSource))
    {
        m_Writer.Write(GfxProgramSourceRecord{RecordAddress(source), RecordAddress(record), RecordAddress(&reply)});
        Commit();
        WaitForWorker();
    }
    SetStream(m_Contexts[m_RecordDepth]);
    return reinterpret_cast<GpuProgram*>(uintptr_t(reply));
}

void GfxDeviceClient::SetShadersMainThread(StageProgramTable* const* stages, const Vitrail::PropertySheet* sheet)
{
    DisplayListRecording& context = *m_CurrentContext;
    std::fill(context.stageBound, context.stageBound + 6, false);
    const int fogIndex = std::clamp(GetBaseFogMode(), 0, kFogModeCount - 1);
    GfxShadersRecord record = {};
    for (int i = 0; i < kShaderStageCount; ++i)
    {
        StageProgramTable* table = stages != nullptr ? stages[i] : nullptr;
        if (table == nullptr)
            continue;
        if (m_Serialize)
        {
            // The fog variant must exist before its parameters are laid out. The base variant always does: a
            // table of it that never took a parameter has nothing to lay out, and asking the worker would stop
            // the main thread on every bind of such a stage.
            ProgramParameters* parameters = table->parameters[fogIndex];
            const bool emptyBase = fogIndex == 0 && parameters != nullptr && parameters->GetState() == 0;
            if (!emptyBase && (parameters == nullptr || parameters->GetState() != ProgramParameters::kStateFinalized))
            {
                if (m_Threaded)
                {
                    SetStream(m_Contexts[0]);
                    if (m_Writer.BeginCommand(kGfxCmdCreateFogVariant))
                    {
                        m_Writer.Write(GfxFogVariantRecord{RecordAddress(table), GetBaseFogMode(), 0});
                        Commit();
                        WaitForWorker();
                    }
                    SetStream(m_Contexts[m_RecordDepth]);
                }
                else if (GfxThreadableDevice* threadable = Real().GetThreadableDevice())
                {
                    FogProgramRequest request = {table, fogIndex};
                    threadable->ApplyFogToProgram(&request);
                }
                if (table->parameters[fogIndex] != nullptr)
                    table->parameters[fogIndex]->Finalize();
            }
            // A pass rebinds its own tables in place when its variant changes, before the worker reads them.
            record.descriptions[i] = RecordAddress(StageTableCopy(*table));
            record.programs[i] = RecordAddress(table->programs[fogIndex]);
            record.parameterBytes[i] =
                table->parameters[fogIndex] != nullptr ? table->parameters[fogIndex]->GetValuesSize() : 0;
        }
        if (table->programStage == 6)
            context.stageBound[1] = context.stageBound[2] = true;
        else if (table->programStage == i)
            context.stageBound[i] = true;
    }
    context.programsSet = true;
    if (!m_Serialize)
    {
        // The real device prepares the fog variants and values itself, with the client's fog mode.
        Real().SetBaseFogMode(GetBaseFogMode());
        GraphicsHelper::SetShaders(Real(), stages, sheet);
        return;
    }
    uint64_t inlineBytes = 0;
    for (int32_t bytes : record.parameterBytes)
        inlineBytes += uint64_t(bytes > 0 ? bytes : 0);
    if (!Begin(kGfxCmdSetShaders, inlineBytes))
        return;
    m_Writer.Write(record);
    RecordedBindingSet* patches = m_RecordDepth > 0 ? &context.patches : nullptr;
    for (int i = 0; i < kShaderStageCount; ++i)
    {
        if (record.parameterBytes[i] <= 0)
            continue;
        uint8_t* values = m_Writer.Reserve(size_t(record.parameterBytes[i]), 1);
        if (values == nullptr)
            return;
        bool missing = false;
        stages[i]->parameters[fogIndex]->PrepareValues(
            sheet, values, static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()), patches, &missing);
        if (missing)
            MarkRecordFailed();
    }
}

const StageProgramTable* GfxDeviceClient::StageTableCopy(const StageProgramTable& table)
{
    std::array<uintptr_t, 2 * kFogModeCount + 1> key;
    for (int fog = 0; fog < kFogModeCount; ++fog)
    {
        key[fog] = reinterpret_cast<uintptr_t>(table.programs[fog]);
        key[kFogModeCount + fog] = reinterpret_cast<uintptr_t>(table.parameters[fog]);
    }
    key[2 * kFogModeCount] = uintptr_t(uint32_t(table.programStage));
    return &m_StageTables.try_emplace(key, table).first->second;
}

bool GfxDeviceClient::IsProgramBound(int stage)
{
    return stage >= 0 && stage < 6 && m_CurrentContext->stageBound[stage];
}

void GfxDeviceClient::DeleteSubProgram(void* subProgram)
{
    if (!m_Serialize)
        Real().DeleteSubProgram(subProgram);
    else if (Begin(kGfxCmdDeleteSubProgram))
        m_Writer.Write<uint64_t>(RecordAddress(subProgram));
}

void GfxDeviceClient::DeclareUniformBuffer(int bufferId, int size)
{
    if (!m_Serialize)
    {
        Real().DeclareUniformBuffer(bufferId, size);
        return;
    }
    if (!Begin(kGfxCmdDeclareUniformBuffer))
        return;
    m_Writer.Write<int32_t>(bufferId);
    m_Writer.Write<int32_t>(size);
}

TextureID GfxDeviceClient::PrepareTextureId(TextureID id, const TextureUploadDescription* description)
{
    TakeApiContext();
    const TextureID answer = Real().PrepareTextureId(id, description);
    DropApiContext();
    return answer;
}

void GfxDeviceClient::RegisterNativeTexture(TextureID id, uint64_t handle)
{
    TakeApiContext();
    Real().RegisterNativeTexture(id, handle);
    DropApiContext();
}

void* GfxDeviceClient::GetNativeDevice()
{
    TakeApiContext();
    void* answer = Real().GetNativeDevice();
    DropApiContext();
    return answer;
}

void* GfxDeviceClient::GetNativeTexture(TextureID id)
{
    TakeApiContext();
    void* answer = Real().GetNativeTexture(id);
    DropApiContext();
    return answer;
}

int GfxDeviceClient::GetNativeTextureName(TextureID id)
{
    TakeApiContext();
    const int answer = Real().GetNativeTextureName(id);
    DropApiContext();
    return answer;
}

template <class Record>
void GfxDeviceClient::WriteUpload(uint32_t id, const Record& record, const uint8_t* data, int dataSize)
{
    MarkRecordFailed();
    const bool recording = m_RecordDepth > 0;
    if (!Begin(id, m_Writer.StreamsData(size_t(dataSize), recording) ? 0 : uint64_t(dataSize)))
        return;
    m_Writer.Write(record);
    m_Writer.WriteData(data, size_t(dataSize), recording);
}

void GfxDeviceClient::UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t uploadFlags, int skipMips,
                                      int usage, int colorSpace)
{
    if (RefuseNegativeSize(dataSize, "UploadTexture2D"))
        return;
    if (!m_Serialize)
    {
        Real().UploadTexture2D(id, dimension, data, dataSize, width, height, format, mipCount, uploadFlags, skipMips,
                               usage, colorSpace);
        return;
    }
    WriteUpload(kGfxCmdUploadTexture2D,
                GfxUpload2DRecord{id, dimension, dataSize, width, height, format, mipCount, uploadFlags, skipMips,
                                  usage, colorSpace},
                data, dataSize);
}

void GfxDeviceClient::UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                        int width, int height, int format, int colorSpace)
{
    if (RefuseNegativeSize(dataSize, "UploadTextureRect"))
        return;
    if (!m_Serialize)
    {
        Real().UploadTextureRect(id, data, dataSize, mipLevel, x, y, width, height, format, colorSpace);
        return;
    }
    WriteUpload(kGfxCmdUploadTextureRect,
                GfxUploadRectRecord{id, dataSize, mipLevel, x, y, width, height, format, colorSpace}, data, dataSize);
}

void GfxDeviceClient::UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    if (RefuseNegativeSize(dataSize, "UploadTextureCube"))
        return;
    if (!m_Serialize)
    {
        Real().UploadTextureCube(id, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace);
        return;
    }
    WriteUpload(kGfxCmdUploadTextureCube,
                GfxUploadCubeRecord{id, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace, 0},
                data, dataSize);
}

void GfxDeviceClient::UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth,
                                      int format, int mipCount, uint32_t uploadFlags)
{
    if (RefuseNegativeSize(dataSize, "UploadTexture3D"))
        return;
    if (!m_Serialize)
    {
        Real().UploadTexture3D(id, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
        return;
    }
    WriteUpload(kGfxCmdUploadTexture3D,
                GfxUpload3DRecord{id, dataSize, width, height, depth, format, mipCount, uploadFlags, 0}, data,
                dataSize);
}

void GfxDeviceClient::DeleteTexture(TextureID id)
{
    if (!m_Serialize)
        Real().DeleteTexture(id);
    else if (Begin(kGfxCmdDeleteTexture))
        m_Writer.Write<uint64_t>(id);
}

void GfxDeviceClient::ReservedPairQuery(int a, int b, int c, int d, int e, int f, uint32_t out[2])
{
    if (!m_Serialize)
    {
        Real().ReservedPairQuery(a, b, c, d, e, f, out);
        return;
    }
    MarkRecordFailed();
    int32_t reply[2] = {1, 1};
    if (Begin(kGfxCmdReservedPairQuery))
    {
        m_Writer.Write(GfxPairQueryRecord{uint64_t(int64_t(a)), {b, c, d, e, f}, 0, RecordAddress(reply)});
        Commit();
        WaitForWorker();
    }
    out[0] = uint32_t(reply[0]);
    out[1] = uint32_t(reply[1]);
}

void GfxDeviceClient::ReservedUploadOperation(int a, int b, int c, int d, int e, const void* data, size_t length)
{
    if (!m_Serialize)
    {
        Real().ReservedUploadOperation(a, b, c, d, e, data, length);
        return;
    }
    MarkRecordFailed();
    if (length > INT32_MAX)
    {
        ErrorString("GfxDevice: ReservedUploadOperation with more than 2 GB of data is refused");
        return;
    }
    const bool recording = m_RecordDepth > 0;
    if (!Begin(kGfxCmdReservedUploadOperation, m_Writer.StreamsData(length, recording) ? 0 : length))
        return;
    // Without data nothing follows the record, so its length says 0.
    if (data == nullptr)
        length = 0;
    m_Writer.Write(GfxUploadOperationRecord{uint64_t(int64_t(a)), b, c, d, int32_t(length), e, 0});
    if (length > 0)
        m_Writer.WriteData(data, length, recording);
}

int GfxDeviceClient::GetDefaultTargetFormat()
{
    return m_RealDevice != nullptr && m_Renderer == kGfxRendererOpenGLES20 ? Real().GetDefaultTargetFormat() : 0;
}

int GfxDeviceClient::GetDefaultHDRTargetFormat()
{
    if (m_Renderer != kGfxRendererOpenGLES20 || GetDeviceCapabilities().supportsRenderTextureFormat[2])
        return 2;
    return GetDefaultTargetFormat();
}

void GfxDeviceClient::RunPluginEvent(int eventId)
{
    if (!m_Serialize)
        Real().RunPluginEvent(eventId);
    else if (Begin(kGfxCmdRunPluginEvent))
        m_Writer.Write<int32_t>(eventId);
}

void GfxDeviceClient::SetStereoEye(int eye)
{
    if (!m_Serialize)
        Real().SetStereoEye(eye);
    else if (Begin(kGfxCmdSetStereoEye))
        m_Writer.Write<int32_t>(eye);
}

void GfxDeviceClient::SetDrawMarkerCount(int count)
{
    if (!m_Serialize)
    {
        Real().SetDrawMarkerCount(count);
        return;
    }
    if (Begin(kGfxCmdSetDrawMarkerCount))
    {
        m_Writer.Write<int32_t>(count);
        Commit();
    }
}
