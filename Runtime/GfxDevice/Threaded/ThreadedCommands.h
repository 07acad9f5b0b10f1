#pragma once
// The byte format shared by the threaded device client, its worker and recorded display lists: the command ids,
// the record of each command (a block whose members sit at fixed offsets, placed at the block's alignment) and
// the payload constants. Both sides are built from these definitions, so a change here changes both.
#include <cstddef>
#include <cstdint>

enum GfxCommand : uint32_t
{
    kGfxCmdFirst = 10001,
    kGfxCmdResetCachedState = 10001,
    kGfxCmdSetDeviceOptionWord = 10003,
    kGfxCmdClear = 10004,
    kGfxCmdSetUserFrontFaceFlip = 10005,
    kGfxCmdSetFlipProjection = 10006,
    kGfxCmdCreateBlendState = 10008,
    kGfxCmdCreateDepthState = 10009,
    kGfxCmdCreateStencilState = 10010,
    kGfxCmdCreateRasterState = 10011,
    kGfxCmdSetBlendState = 10012,
    kGfxCmdSetDepthState = 10013,
    kGfxCmdSetStencilState = 10014,
    kGfxCmdSetRasterState = 10015,
    kGfxCmdSetLinearToSRGBWrite = 10016,
    kGfxCmdSetWorldMatrix = 10017,
    kGfxCmdSetViewMatrix = 10018,
    kGfxCmdSetProjectionMatrix = 10019,
    kGfxCmdSetObjectScaleVector = 10020,
    kGfxCmdSetNormalizeAndWinding = 10021,
    kGfxCmdSetFixedLighting = 10022,
    kGfxCmdSetFixedMaterial = 10023,
    kGfxCmdSetFixedColor = 10024,
    kGfxCmdSetViewport = 10025,
    kGfxCmdSetScissorRect = 10026,
    kGfxCmdDisableScissor = 10027,
    kGfxCmdCreateCombinerProgram = 10028,
    kGfxCmdDeleteCombinerProgram = 10029,
    kGfxCmdApplyCombinerProgram = 10030,
    kGfxCmdBindTexture = 10031,
    kGfxCmdSetSamplerParams = 10032,
    kGfxCmdSetTexCoordTransform = 10033,
    kGfxCmdSetTextureDebugName = 10034,
    kGfxCmdSetPerRendererProperties = 10035,
    kGfxCmdCreateProgramFromSource = 10036,
    kGfxCmdSetShaders = 10037,
    kGfxCmdCreateFogVariant = 10038,
    kGfxCmdDeleteSubProgram = 10039,
    kGfxCmdDeclareUniformBuffer = 10040,
    kGfxCmdDisableLightsFrom = 10041,
    kGfxCmdSetFixedLight = 10042,
    kGfxCmdSetFixedAmbient = 10043,
    kGfxCmdEnableFog = 10044,
    kGfxCmdDisableFog = 10045,
    kGfxCmdBeginCpuSkinning = 10046,
    kGfxCmdQueueCpuSkin = 10047,
    kGfxCmdFinishCpuSkinning = 10048,
    kGfxCmdCountBatchedDraw = 10056,
    kGfxCmdNewColorSurface = 10057,
    kGfxCmdNewDepthSurface = 10058,
    kGfxCmdDeleteSurface = 10059,
    kGfxCmdDiscardSurface = 10060,
    kGfxCmdBindSurfaces = 10061,
    kGfxCmdBindSurfacesWithFlags = 10062,
    kGfxCmdResolveColorSurface = 10063,
    kGfxCmdCopyDepthIntoTexture = 10064,
    kGfxCmdSetSurfaceFlags = 10065,
    kGfxCmdUploadTexture2D = 10066,
    kGfxCmdUploadTextureRect = 10067,
    kGfxCmdUploadTextureCube = 10068,
    kGfxCmdUploadTexture3D = 10069,
    kGfxCmdDeleteTexture = 10070,
    kGfxCmdReservedPairQuery = 10071,
    kGfxCmdReservedUploadOperation = 10072,
    kGfxCmdBeginFrame = 10073,
    kGfxCmdEndFrame = 10074,
    kGfxCmdPresentFrame = 10075,
    kGfxCmdHandleInvalidState = 10076, // accepted by the reader, never written
    kGfxCmdWaitForGpuIdle = 10077,
    kGfxCmdInsertCpuFence = 10078,
    kGfxCmdImmAddVertex = 10079,
    kGfxCmdImmSetNormal = 10080,
    kGfxCmdImmSetColor = 10081,
    kGfxCmdImmSetTexCoordAll = 10082,
    kGfxCmdImmSetTexCoord = 10083,
    kGfxCmdImmBegin = 10084,
    kGfxCmdImmEnd = 10085,
    kGfxCmdReadPixelsRGBA = 10086,
    kGfxCmdReadPixelsIntoImage = 10087,
    kGfxCmdGrabIntoRenderTexture = 10088,
    kGfxCmdReservedSyncOperation = 10089,
    kGfxCmdResetFrameStats = 10090,
    kGfxCmdBeginFrameStats = 10091,
    kGfxCmdEndFrameStats = 10092,
    kGfxCmdGetFrameStats = 10093,
    kGfxCmdRestoreFrameStats = 10094,
    kGfxCmdSyncFrameStats = 10095,
    kGfxCmdSetWireframeMode = 10097,
    kGfxCmdQuit = 10099,
    kGfxCmdSetVertexData = 10100,
    kGfxCmdSetIndexData = 10101,
    kGfxCmdDrawRange = 10102,
    kGfxCmdDrawWithIndices = 10103,
    kGfxCmdRebuildApiBuffers = 10104,
    kGfxCmdEndStreamWrite = 10105,
    kGfxCmdSetStreamMode = 10107,
    kGfxCmdSetIndicesDynamic = 10108,
    kGfxCmdCreateThreadedBuffer = 10113,
    kGfxCmdDeleteThreadedBuffer = 10114,
    kGfxCmdReservedStreamOperation = 10115,
    kGfxCmdCommitDynamicChunk = 10116,
    kGfxCmdDrawDynamicChunk = 10117,
    kGfxCmdCallDisplayList = 10118,
    kGfxCmdEndOfDisplayList = 10119,
    kGfxCmdWorkerTakeApiContext = 10126,
    kGfxCmdWorkerDropApiContext = 10127,
    kGfxCmdRunPluginEvent = 10137,
    kGfxCmdCreateComputeProgram = 10144,
    kGfxCmdDeleteComputeProgram = 10145,
    kGfxCmdCreateComputeConstantBuffers = 10146,
    kGfxCmdDeleteComputeConstantBuffers = 10147,
    kGfxCmdReadCapabilities = 10155,
    kGfxCmdDeleteGpuSkinning = 10157,
    kGfxCmdRunGpuSkinning = 10158,
    kGfxCmdSetGpuSkinSource = 10159,
    kGfxCmdSetGpuSkinBones = 10160,
    kGfxCmdSetStereoEye = 10162,
    kGfxCmdSetDrawMarkerCount = 10163,
    kGfxCmdLast = 10163,
};

enum
{
    kGfxClientDefaultBufferSize = 0x800000,
    kGfxStreamChunkSize = 4096,
    kGfxCapabilitiesChunkSize = 16384,
};

// What the reader's table knows of an id: its name, whether it is used at all, and whether the writer waits for
// the worker's reply semaphore after committing it.
struct GfxCommandInfo
{
    const char* name;
    bool used;
    bool waits;
};
// Null for an id outside 10001..10163; ids the format leaves unused answer used = false.
const GfxCommandInfo* FindGfxCommand(uint32_t id);

// Records (each placed at its own alignment after the id). Members sit at the offsets the static_asserts fix.
struct GfxClearRecord
{
    uint32_t flags;
    float color[4];
    float depth;
    int32_t stencil;
};
struct GfxNormalizeRecord
{
    int32_t normalizeMode;
    uint8_t flipWinding, zero[3];
};
struct GfxFixedLightingRecord
{
    uint8_t on, separateSpecular, zero[2];
    int32_t colorMaterial;
};
struct GfxMaterialRecord
{
    float ambient[4], diffuse[4], specular[4], emissive[4];
    float shininess;
};
struct GfxRectRecord
{
    int32_t x, y, width, height;
};
struct GfxBatchedDrawRecord
{
    int32_t triangles, vertices, batchedObjects;
};
struct GfxCombinerFlagsRecord
{
    int32_t stageCount;
    uint8_t vertexColorOrLighting, addSpecular, zero[2];
};
// 10030's last run, one per stage after the colours: what else the client resolved with the sheet, so the worker
// binds the stages without reading the pass's descriptions.
struct GfxCombinerStageWords
{
    uint32_t hasTexture, colorCombiner, alphaCombiner;
};
struct alignas(8) GfxBindTextureRecord
{
    int32_t stage, unit, samplerUnit, pad;
    uint64_t texture;
    int32_t dimension;
    float mipBias;
};
struct alignas(8) GfxSamplerRecord
{
    uint64_t texture;
    int32_t dimension, filter, wrap, anisoLevel;
    uint8_t hasMipMaps, zero[3];
    int32_t extra;
};
struct GfxTexCoordRecord
{
    int32_t unit, dimension, texGenMode;
    uint8_t identity, pad[3];
    float matrix[16];
};
struct alignas(8) GfxDebugNameRecord
{
    uint64_t texture;
    int32_t nameLength, pad;
};
struct GfxPropertyBlockRecord
{
    int32_t entryCount, floatCount;
};
struct alignas(8) GfxProgramSourceRecord
{
    uint64_t source, record, reply;
};
struct alignas(8) GfxShadersRecord
{
    uint64_t descriptions[6];
    uint64_t programs[6];
    int32_t parameterBytes[6];
};
struct alignas(8) GfxFogVariantRecord
{
    uint64_t table;
    int32_t fogMode, pad;
};
struct GfxFogRecord
{
    int32_t mode;
    float color[4];
    float density, start, end;
};
struct alignas(8) GfxColorSurfaceRecord
{
    uint64_t texture;
    int32_t width, height, samples, depth, dimension, format;
    uint32_t flags, pad;
};
struct alignas(8) GfxDepthSurfaceRecord
{
    uint64_t texture;
    int32_t width, height, samples, dimension, depthFormat;
    uint32_t flags;
};
struct alignas(8) GfxBindSurfacesRecord
{
    uint64_t colors[4];
    uint64_t depth;
    int32_t count, mipLevel, face, pad;
};
struct alignas(8) GfxSurfacePairRecord
{
    uint64_t color, depth;
};
struct alignas(8) GfxSurfaceFlagsRecord
{
    uint64_t surface;
    uint32_t flags, keepMask;
};
struct alignas(8) GfxUpload2DRecord
{
    uint64_t texture;
    int32_t dimension, dataSize, width, height, format, mipCount;
    uint32_t uploadFlags;
    int32_t skipMips, usage, colorSpace;
};
struct alignas(8) GfxUploadRectRecord
{
    uint64_t texture;
    int32_t dataSize, mipLevel, x, y, width, height, format, colorSpace;
};
struct alignas(8) GfxUploadCubeRecord
{
    uint64_t texture;
    int32_t dataSize, faceDataSize, size, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace, pad;
};
struct alignas(8) GfxUpload3DRecord
{
    uint64_t texture;
    int32_t dataSize, width, height, depth, format, mipCount;
    uint32_t flags;
    int32_t pad;
};
struct alignas(8) GfxPairQueryRecord
{
    uint64_t first;
    int32_t others[5], pad;
    uint64_t reply;
};
struct alignas(8) GfxUploadOperationRecord
{
    uint64_t first;
    int32_t second, third, fourth, dataLength, last, pad;
};
struct GfxPresentRecord
{
    uint8_t signalPresented, hasRecord, zero[2];
    uint32_t presentNumber;
};
struct GfxVector3Record
{
    float x, y, z;
};
struct GfxTexCoordUnitRecord
{
    int32_t unit;
    float x, y, z;
};
struct alignas(8) GfxReadPixelsRecord
{
    int32_t left, bottom, width, height;
    uint64_t destination, reply;
};
struct alignas(8) GfxReadImageRecord
{
    uint64_t image;
    int32_t left, bottom, width, height, destX, destY;
    uint64_t reply;
};
struct alignas(8) GfxGrabRecord
{
    uint64_t color, depth;
    int32_t x, y, width, height;
};

static_assert(sizeof(GfxClearRecord) == 28 && offsetof(GfxClearRecord, depth) == 20, "10004 is 28 bytes");
static_assert(sizeof(GfxBatchedDrawRecord) == 12, "10056 is 12 bytes");
static_assert(sizeof(GfxNormalizeRecord) == 8 && sizeof(GfxFixedLightingRecord) == 8, "10021, 10022 are 8 bytes");
static_assert(sizeof(GfxMaterialRecord) == 68 && offsetof(GfxMaterialRecord, shininess) == 64, "10023");
static_assert(sizeof(GfxCombinerFlagsRecord) == 8, "10028's flags are 8 bytes");
static_assert(sizeof(GfxCombinerStageWords) == 12, "10030's stage words are 12 bytes");
static_assert(sizeof(GfxBindTextureRecord) == 32 && offsetof(GfxBindTextureRecord, texture) == 16 &&
                  offsetof(GfxBindTextureRecord, mipBias) == 28,
              "10031");
static_assert(sizeof(GfxSamplerRecord) == 32 && offsetof(GfxSamplerRecord, hasMipMaps) == 24 &&
                  offsetof(GfxSamplerRecord, extra) == 28,
              "10032");
static_assert(sizeof(GfxTexCoordRecord) == 80 && offsetof(GfxTexCoordRecord, matrix) == 16, "10033");
static_assert(sizeof(GfxDebugNameRecord) == 16, "10034");
static_assert(sizeof(GfxProgramSourceRecord) == 24, "10036");
static_assert(sizeof(GfxShadersRecord) == 120 && offsetof(GfxShadersRecord, parameterBytes) == 96, "10037");
static_assert(sizeof(GfxFogVariantRecord) == 16, "10038");
static_assert(sizeof(GfxFogRecord) == 32 && offsetof(GfxFogRecord, density) == 20, "10044");
static_assert(sizeof(GfxColorSurfaceRecord) == 40 && offsetof(GfxColorSurfaceRecord, flags) == 32, "10057");
static_assert(sizeof(GfxDepthSurfaceRecord) == 32 && offsetof(GfxDepthSurfaceRecord, flags) == 28, "10058");
static_assert(sizeof(GfxBindSurfacesRecord) == 56 && offsetof(GfxBindSurfacesRecord, count) == 40, "10061");
static_assert(sizeof(GfxSurfaceFlagsRecord) == 16, "10065");
static_assert(sizeof(GfxUpload2DRecord) == 48 && offsetof(GfxUpload2DRecord, colorSpace) == 44, "10066");
static_assert(sizeof(GfxUploadRectRecord) == 40 && offsetof(GfxUploadRectRecord, colorSpace) == 36, "10067");
static_assert(sizeof(GfxUploadCubeRecord) == 40 && offsetof(GfxUploadCubeRecord, colorSpace) == 32, "10068");
static_assert(sizeof(GfxUpload3DRecord) == 40 && offsetof(GfxUpload3DRecord, flags) == 32, "10069");
static_assert(sizeof(GfxPairQueryRecord) == 40 && offsetof(GfxPairQueryRecord, reply) == 32, "10071");
static_assert(sizeof(GfxUploadOperationRecord) == 32 && offsetof(GfxUploadOperationRecord, last) == 24, "10072");
static_assert(sizeof(GfxPresentRecord) == 8, "10075");
static_assert(sizeof(GfxReadPixelsRecord) == 32 && offsetof(GfxReadPixelsRecord, reply) == 24, "10086");
static_assert(sizeof(GfxReadImageRecord) == 40 && offsetof(GfxReadImageRecord, reply) == 32, "10087");
static_assert(sizeof(GfxGrabRecord) == 32, "10088");
