#pragma once
// Memory labels: every engine allocation names one, and the memory manager routes by it.
#include <cstdint>

typedef int32_t MemLabelId;

enum MemLabelIdentifier : int32_t
{
    kMemDefault = 0, kMemPermanent, kMemNewDelete, kMemMallocFree, kMemThread, kMemPVS, kMemManager,
    kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry, kMemBatchedGeometry, kMemParticles,
    kMemTexture, kMemShader, kMemTextureCache, kMemGfxDevice, kMemGfxThread, kMemAnimation, kMemAudio,
    kMemAudioData, kMemAudioProcessing, kMemFMOD, kMemFMODStream, kMemFMODSample, kMemFMODExtraDSP, kMemFont,
    kMemPhysics, kMemSerialization, kMemInput, kMemIO, kMemIO2, kMemThreadStack, kMemTextAsset,
    kMemGarbageCollector, kMemGLib, kMemGLibImage, kMemMono, kMemMonoCode, kMemScriptingNativeRuntime,
    kMemBaseObject, kMemResource, kMemRenderer, kMemTransform, kMemFile, kMemTempOverflow, kMemNetwork,
    kMemWebCam, kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString, kMemCulling, kMemSkinning,
    kMemTerrain, kMemShadow, kMemSTL, kMemString, kMemStaticString, kMemDynamicArray, kMemUTF16String,
    kMemUtility, kMemCurl, kMemPoolAlloc, kMemNavigation, kMemAssetServerCache, kMemTypeTree, kMemScriptManager,
    kMemSubstance, kMemSprites, kMemClusterRenderer, kMemEditorGui, kMemEditorUtility, kMemVersionControl,
    kMemUndoBuffer, kMemUndo, kMemAssetDatabase, kMemPreviewImage, kMemAssetImporter, kMemFBXImporter,
    kMemTempAlloc, kMemPS3VideoMemory, kMemPS3RingBuffers, kMemPS3RSXBuffers, kMemPS3DelayedRelease,
    kMemPSP2GXMBuffers, kMemPSP2GXMVertexData, kMemWinRTTLS,
    kMemLabelCount // 87: the count, and "no label"
};

static_assert(kMemTempAlloc == 79 && kMemLabelCount == 87, "label numbers are fixed");

// The label's name as the out-of-memory report prints it; labels above 86 are "Custom".
const char* GetMemoryLabelName(MemLabelId label);

enum AllocateOptions : uint32_t
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullOnFailure = 1,
};
