#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"

#include <array>

namespace
{
struct NamedCommand
{
    uint32_t id;
    const char* name;
};

// Every id the format uses; the others in 10001..10163 are unknown commands to the reader.
const NamedCommand kUsedCommands[] = {
    {10001, "ResetCachedState"}, {10003, "SetDeviceOptionWord"}, {10004, "Clear"}, {10005, "SetUserFrontFaceFlip"},
    {10006, "SetFlipProjection"}, {10008, "CreateBlendState"}, {10009, "CreateDepthState"},
    {10010, "CreateStencilState"}, {10011, "CreateRasterState"}, {10012, "SetBlendState"}, {10013, "SetDepthState"},
    {10014, "SetStencilState"}, {10015, "SetRasterState"}, {10016, "SetLinearToSRGBWrite"}, {10017, "SetWorldMatrix"},
    {10018, "SetViewMatrix"}, {10019, "SetProjectionMatrix"}, {10020, "SetObjectScaleVector"},
    {10021, "SetNormalizeAndWinding"}, {10022, "SetFixedLighting"}, {10023, "SetFixedMaterial"},
    {10024, "SetFixedColor"}, {10025, "SetViewport"}, {10026, "SetScissorRect"}, {10027, "DisableScissor"},
    {10028, "CreateCombinerProgram"}, {10029, "DeleteCombinerProgram"}, {10030, "ApplyCombinerProgram"},
    {10031, "BindTexture"}, {10032, "SetSamplerParams"}, {10033, "SetTexCoordTransform"},
    {10034, "SetTextureDebugName"}, {10035, "SetPerRendererProperties"}, {10036, "CreateProgramFromSource"},
    {10037, "SetShaders"}, {10038, "CreateFogVariant"}, {10039, "DeleteSubProgram"}, {10040, "DeclareUniformBuffer"},
    {10041, "DisableLightsFrom"}, {10042, "SetFixedLight"}, {10043, "SetFixedAmbient"}, {10044, "EnableFog"},
    {10045, "DisableFog"}, {10046, "BeginCpuSkinning"}, {10047, "QueueCpuSkin"}, {10048, "FinishCpuSkinning"},
    {10049, "BeginMeshBatch"}, {10050, "AddMeshToBatch"}, {10051, "DrawMeshBatch"}, {10052, "BeginChunkBatch"},
    {10053, "AddMeshToChunkBatch"}, {10054, "AddSpriteToChunkBatch"}, {10055, "DrawChunkBatch"},
    {10056, "CountBatchedDraw"}, {10057, "NewColorSurface"}, {10058, "NewDepthSurface"}, {10059, "DeleteSurface"},
    {10060, "DiscardSurface"}, {10061, "BindSurfaces"}, {10062, "BindSurfacesWithFlags"},
    {10063, "ResolveColorSurface"}, {10064, "CopyDepthIntoTexture"}, {10065, "SetSurfaceFlags"},
    {10066, "UploadTexture2D"}, {10067, "UploadTextureRect"}, {10068, "UploadTextureCube"},
    {10069, "UploadTexture3D"}, {10070, "DeleteTexture"}, {10071, "ReservedPairQuery"},
    {10072, "ReservedUploadOperation"}, {10073, "BeginFrame"}, {10074, "EndFrame"}, {10075, "PresentFrame"},
    {10076, "HandleInvalidState"}, {10077, "WaitForGpuIdle"}, {10078, "InsertCpuFence"}, {10079, "ImmAddVertex"},
    {10080, "ImmSetNormal"}, {10081, "ImmSetColor"}, {10082, "ImmSetTexCoordAll"}, {10083, "ImmSetTexCoord"},
    {10084, "ImmBegin"}, {10085, "ImmEnd"}, {10086, "ReadPixelsRGBA"}, {10087, "ReadPixelsIntoImage"},
    {10088, "GrabIntoRenderTexture"}, {10089, "ReservedSyncOperation"}, {10090, "ResetFrameStats"},
    {10091, "BeginFrameStats"}, {10092, "EndFrameStats"}, {10093, "GetFrameStats"}, {10094, "RestoreFrameStats"},
    {10095, "SyncFrameStats"}, {10097, "SetWireframeMode"}, {10099, "Quit"}, {10100, "SetVertexData"},
    {10101, "SetIndexData"}, {10102, "DrawRange"}, {10103, "DrawWithIndices"}, {10104, "RebuildApiBuffers"},
    {10105, "EndStreamWrite"}, {10107, "SetStreamMode"}, {10108, "SetIndicesDynamic"},
    {10113, "CreateThreadedBuffer"}, {10114, "DeleteThreadedBuffer"}, {10115, "ReservedStreamOperation"},
    {10116, "CommitChunk"}, {10117, "DrawCommittedChunk"}, {10118, "CallDisplayList"}, {10119, "EndOfDisplayList"},
    {10126, "WorkerTakeApiContext"}, {10127, "WorkerDropApiContext"}, {10137, "RunPluginEvent"},
    {10138, "ReservedComputeOperationA"}, {10139, "ReservedComputeOperationB"}, {10140, "ReservedComputeOperationC"},
    {10141, "ReservedComputeOperationD"}, {10142, "ReservedComputeOperationE"}, {10143, "ReservedComputeOperationF"},
    {10144, "CreateComputeProgram"}, {10145, "DeleteComputeProgram"}, {10146, "CreateComputeConstantBuffers"},
    {10147, "DeleteComputeConstantBuffers"}, {10148, "ReservedComputeOperationG"},
    {10149, "ReservedComputeOperationH"}, {10150, "ReservedComputeOperationI"}, {10151, "DispatchCompute"},
    {10152, "ReservedComputeOperationJ"}, {10153, "ReservedComputeOperationK"}, {10154, "ReservedComputeOperationL"},
    {10155, "ReadCapabilities"}, {10157, "DeleteGpuSkinning"}, {10158, "RunGpuSkinning"},
    {10159, "SetGpuSkinSource"}, {10160, "SetGpuSkinBones"}, {10162, "SetStereoEye"}, {10163, "SetDrawMarkerCount"},
};

// The commands after whose commit the writer waits for the worker's reply.
const uint32_t kWaitingCommands[] = {10036, 10038, 10071, 10077, 10086, 10087, 10089, 10099, 10126, 10127, 10139};

constexpr size_t kCommandCount = kGfxCmdLast - kGfxCmdFirst + 1;

std::array<GfxCommandInfo, kCommandCount> BuildTable()
{
    std::array<GfxCommandInfo, kCommandCount> table{};
    for (GfxCommandInfo& info : table)
        info = {"not used", false, false};
    for (const NamedCommand& command : kUsedCommands)
        table[command.id - kGfxCmdFirst] = {command.name, true, false};
    for (uint32_t id : kWaitingCommands)
        table[id - kGfxCmdFirst].waits = true;
    return table;
}
} // namespace

const GfxCommandInfo* FindGfxCommand(uint32_t id)
{
    static const std::array<GfxCommandInfo, kCommandCount> table = BuildTable();
    if (id < kGfxCmdFirst || id > kGfxCmdLast)
        return nullptr;
    return &table[id - kGfxCmdFirst];
}
