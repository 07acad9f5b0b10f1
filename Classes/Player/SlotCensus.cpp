#include "Classes/Player/SlotCensus.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <map>

#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/NativeMessageDispatch.h"
#include "Runtime/Video/CameraCaptureSlots.h"
#include "Runtime/Navigation/NavMeshManagerSlots.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"
#include "Runtime/Objects/UserAuthorization.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ScriptBindings/DisplayHost.h"
#include "Runtime/Scene/ObjectDescriptions.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Runtime/Scene/Instantiate.h"
#include "Runtime/Scene/ScriptComponentHooks.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// One member of a slot structure (every member is a function pointer).
struct SlotMember
{
    const char* name;
    size_t offset;
    size_t size;
};

#define SLOT(Structure, member) SlotMember{#member, offsetof(Structure, member), sizeof(Structure::member)}

// A table names every member once: pointer-sized members at distinct offsets filling the structure.
template <class Structure, size_t N>
constexpr bool CoversStructure(const SlotMember (&members)[N])
{
    size_t total = 0;
    for (size_t i = 0; i < N; ++i)
    {
        if (members[i].size != sizeof(void*))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (members[j].offset == members[i].offset)
                return false;
        total += members[i].size;
    }
    return total == sizeof(Structure);
}

template <class Function>
const void* CodeOf(Function function)
{
    static_assert(sizeof(Function) == sizeof(const void*));
    const void* code = nullptr;
    std::memcpy(&code, &function, sizeof(code));
    return code;
}

// Two entries of a host table hold the same callable: the same function, or the same lambda of the table's
// stand-ins.
template <class Result, class... Arguments>
bool SameTarget(const std::function<Result(Arguments...)>& a, const std::function<Result(Arguments...)>& b)
{
    if (!a || !b)
        return !a && !b;
    if (a.target_type() != b.target_type())
        return false;
    using Pointer = Result (*)(Arguments...);
    const Pointer* first = a.template target<Pointer>();
    return first == nullptr || *first == *b.template target<Pointer>();
}

class Census
{
public:
    // A structure set by pointer may be absent: all its members count empty then.
    template <class Structure, size_t N>
    void Add(const char* structure, const Structure* instance, const SlotMember (&members)[N])
    {
        for (const SlotMember& member : members)
        {
            const void* code = nullptr;
            if (instance != nullptr)
                std::memcpy(&code, reinterpret_cast<const unsigned char*>(instance) + member.offset, sizeof(code));
            AddCode(structure, member.name, code);
        }
    }
    // A one-function slot: empty when null or still the setter's default.
    template <class Function>
    void AddFunction(const char* structure, const char* member, Function function, Function byDefault = nullptr)
    {
        AddCode(structure, member, function == byDefault ? nullptr : CodeOf(function));
    }
    // An entry of a host table: empty when unset or still the stand-in the table starts with.
    template <class Signature>
    void AddEntry(const char* structure, const char* member, const std::function<Signature>& live,
                  const std::function<Signature>& standIn)
    {
        SlotState state{std::string(structure) + "." + member, live && !SameTarget(live, standIn)};
        using Pointer = std::add_pointer_t<Signature>;
        if (const Pointer* function = live.template target<Pointer>())
            state.doesNothing = state.filled && IsBareReturn(CodeOf(*function));
        m_States.push_back(std::move(state));
    }
    void Add(const char* structure, const char* member, bool filled)
    {
        m_States.push_back(SlotState{std::string(structure) + "." + member, filled});
    }
    std::vector<SlotState> Take() { return std::move(m_States); }

private:
    void AddCode(const char* structure, const char* member, const void* code)
    {
        m_States.push_back(SlotState{std::string(structure) + "." + member, code != nullptr,
                                     code != nullptr && IsBareReturn(code)});
    }
    std::vector<SlotState> m_States;
};

constexpr SlotMember kPlayerLoopHooks[] = {
    SLOT(PlayerLoopHooks, animatorPhysicsPrepare), SLOT(PlayerLoopHooks, animatorPhysicsFinish),
    SLOT(PlayerLoopHooks, animatorPrepare),        SLOT(PlayerLoopHooks, animatorFinish),
    SLOT(PlayerLoopHooks, legacyAnimationUpdate),  SLOT(PlayerLoopHooks, physicsFixedUpdate),
    SLOT(PlayerLoopHooks, physicsInterpolate),     SLOT(PlayerLoopHooks, physicsSmallStep),
    SLOT(PlayerLoopHooks, physicsResetInterpolation), SLOT(PlayerLoopHooks, clothUpdate),
    SLOT(PlayerLoopHooks, physics2DFixedUpdate),   SLOT(PlayerLoopHooks, physics2DInterpolate),
    SLOT(PlayerLoopHooks, navMeshUpdate),          SLOT(PlayerLoopHooks, canvasUpdate),
    SLOT(PlayerLoopHooks, canvasUpdateCameraCanvases), SLOT(PlayerLoopHooks, canvasWillRender),
    SLOT(PlayerLoopHooks, canvasRenderWorld),      SLOT(PlayerLoopHooks, canvasRenderCamera),
    SLOT(PlayerLoopHooks, canvasRenderOverlays),
};
static_assert(CoversStructure<PlayerLoopHooks>(kPlayerLoopHooks));

constexpr SlotMember kPlayerLoopSlots[] = {
    SLOT(PlayerLoopSlots, isDeviceValid),           SLOT(PlayerLoopSlots, handleInvalidDevice),
    SLOT(PlayerLoopSlots, isDeviceInsideFrame),     SLOT(PlayerLoopSlots, beginDeviceFrame),
    SLOT(PlayerLoopSlots, endDeviceFrame),          SLOT(PlayerLoopSlots, presentFrame),
    SLOT(PlayerLoopSlots, resetDeviceFrameStats),   SLOT(PlayerLoopSlots, updateProceduralTextures),
    SLOT(PlayerLoopSlots, updateScreenPointerState), SLOT(PlayerLoopSlots, updateWebFileLoaders),
    SLOT(PlayerLoopSlots, integrateBackgroundLoading), SLOT(PlayerLoopSlots, sendBecameInvisible),
    SLOT(PlayerLoopSlots, expireTempRenderTextures), SLOT(PlayerLoopSlots, expireTextGenerators),
    SLOT(PlayerLoopSlots, processInput),            SLOT(PlayerLoopSlots, deliverHostEvents),
    SLOT(PlayerLoopSlots, audioFixedUpdate),        SLOT(PlayerLoopSlots, audioUpdate),
    SLOT(PlayerLoopSlots, updateVideoTextures),     SLOT(PlayerLoopSlots, dispatchGUIInput),
    SLOT(PlayerLoopSlots, usesOnMouseEvents),       SLOT(PlayerLoopSlots, sendMouseEvents),
    SLOT(PlayerLoopSlots, beginParticleUpdate),     SLOT(PlayerLoopSlots, updateLegacyParticles),
    SLOT(PlayerLoopSlots, endParticleUpdate),       SLOT(PlayerLoopSlots, updateRenderers),
    SLOT(PlayerLoopSlots, updateSkinnedMeshes),     SLOT(PlayerLoopSlots, dispatchNativeMessages),
    SLOT(PlayerLoopSlots, renderTextureCameras),    SLOT(PlayerLoopSlots, renderCameras),
    SLOT(PlayerLoopSlots, repaintGUI),              SLOT(PlayerLoopSlots, dropIntermediateRenderers),
    SLOT(PlayerLoopSlots, applyScreenChanges),      SLOT(PlayerLoopSlots, inputEndOfFrame),
    SLOT(PlayerLoopSlots, unloadPendingShaders),    SLOT(PlayerLoopSlots, deliverGameCenterCallback),
};
static_assert(CoversStructure<PlayerLoopSlots>(kPlayerLoopSlots));

constexpr SlotMember kEngineStartupSlots[] = {
    SLOT(EngineStartupSlots, createTempRenderTexturePool), SLOT(EngineStartupSlots, initializeGUIManager),
    SLOT(EngineStartupSlots, startJobScheduler),        SLOT(EngineStartupSlots, initializeShaderSystem),
    SLOT(EngineStartupSlots, initializeBuiltinTextures), SLOT(EngineStartupSlots, initializeMaterialDefaults),
    SLOT(EngineStartupSlots, gpuSupportError),          SLOT(EngineStartupSlots, startHardwareStatistics),
    SLOT(EngineStartupSlots, releaseHardwareStatistics), SLOT(EngineStartupSlots, setDefaultGUIFont),
    SLOT(EngineStartupSlots, clearTextGeneratorCache),  SLOT(EngineStartupSlots, garbageCollectTempRenderTextures),
    SLOT(EngineStartupSlots, invalidateDeviceState),    SLOT(EngineStartupSlots, beginParticleUpdate),
    SLOT(EngineStartupSlots, endParticleUpdate),        SLOT(EngineStartupSlots, updateLegacyParticles),
    SLOT(EngineStartupSlots, completeParticleJobs),     SLOT(EngineStartupSlots, updateRenderers),
    SLOT(EngineStartupSlots, hideKeyboard),             SLOT(EngineStartupSlots, pauseVideoTextures),
    SLOT(EngineStartupSlots, stopVideoTextures),        SLOT(EngineStartupSlots, setAudioPause),
    SLOT(EngineStartupSlots, networkShutdownNotice),    SLOT(EngineStartupSlots, setInputQuitRequest),
    SLOT(EngineStartupSlots, isInputQuitRequested),     SLOT(EngineStartupSlots, waitForGpu),
    SLOT(EngineStartupSlots, releaseTempRenderTextures), SLOT(EngineStartupSlots, releaseMaterials),
    SLOT(EngineStartupSlots, shutdownShaderSystem),     SLOT(EngineStartupSlots, destroyTempRenderTexturePool),
    SLOT(EngineStartupSlots, cleanupGUIManager),        SLOT(EngineStartupSlots, stopJobScheduler),
};
static_assert(CoversStructure<EngineStartupSlots>(kEngineStartupSlots));

constexpr SlotMember kLightmapSlots[] = {
    SLOT(LightmapSlots, lightmapCount),         SLOT(LightmapSlots, lightmapsMode),
    SLOT(LightmapSlots, appendLightmaps),       SLOT(LightmapSlots, rendererLightmapIndex),
    SLOT(LightmapSlots, setRendererLightmapIndex), SLOT(LightmapSlots, usesTerrainScript),
};
static_assert(CoversStructure<LightmapSlots>(kLightmapSlots));

constexpr SlotMember kNavMeshManagerSlots[] = {
    SLOT(NavMeshManagerSlots, setNavMesh), SLOT(NavMeshManagerSlots, dropCrowd),
    SLOT(NavMeshManagerSlots, dropCrowdUsing),
};
static_assert(CoversStructure<NavMeshManagerSlots>(kNavMeshManagerSlots));

constexpr SlotMember kPreloadSlots[] = {
    SLOT(PreloadSlots, activateLoadedLevel),   SLOT(PreloadSlots, loadLevelAdditive),
    SLOT(PreloadSlots, loadFirstLevelObjects), SLOT(PreloadSlots, uploadQueuedTextures),
    SLOT(PreloadSlots, proceduralLoadBegins),  SLOT(PreloadSlots, proceduralLoadEnds),
    SLOT(PreloadSlots, proceduralIsBusy),      SLOT(PreloadSlots, proceduralUpdate),
    SLOT(PreloadSlots, getScriptingDomain),    SLOT(PreloadSlots, attachScriptingThread),
    SLOT(PreloadSlots, waitAttached),          SLOT(PreloadSlots, detachScriptingThread),
    SLOT(PreloadSlots, needsLoadingPause),
};
static_assert(CoversStructure<PreloadSlots>(kPreloadSlots));

constexpr SlotMember kQualitySettingsSlots[] = {
    SLOT(QualitySettingsSlots, setAnisoFilteringMode), SLOT(QualitySettingsSlots, setMasterTextureLimit),
    SLOT(QualitySettingsSlots, setLODBias),            SLOT(QualitySettingsSlots, setMaximumLODLevel),
    SLOT(QualitySettingsSlots, requestCurrentResolution),
};
static_assert(CoversStructure<QualitySettingsSlots>(kQualitySettingsSlots));

constexpr SlotMember kAsyncOperationSlots[] = {SLOT(AsyncOperationSlots, invokeCompletion),
                                               SLOT(AsyncOperationSlots, release)};
static_assert(CoversStructure<AsyncOperationSlots>(kAsyncOperationSlots));
constexpr SlotMember kUserAuthorizationSlots[] = {SLOT(UserAuthorizationSlots, createDialog)};
static_assert(CoversStructure<UserAuthorizationSlots>(kUserAuthorizationSlots));
constexpr SlotMember kScriptingHandleSlots[] = {SLOT(ScriptingHandleSlots, createPinnedHandle),
                                                SLOT(ScriptingHandleSlots, freeHandle)};
static_assert(CoversStructure<ScriptingHandleSlots>(kScriptingHandleSlots));
constexpr SlotMember kScriptingCollectionSlots[] = {SLOT(ScriptingCollectionSlots, runPendingFinalizers),
                                                    SLOT(ScriptingCollectionSlots, collectGarbage)};
static_assert(CoversStructure<ScriptingCollectionSlots>(kScriptingCollectionSlots));

constexpr SlotMember kUnusedAssetScriptingSlots[] = {
    SLOT(UnusedAssetScriptingSlots, beginScan),  SLOT(UnusedAssetScriptingSlots, scanFromBehaviour),
    SLOT(UnusedAssetScriptingSlots, scanFromStatics), SLOT(UnusedAssetScriptingSlots, endScan),
    SLOT(UnusedAssetScriptingSlots, getScriptInstanceID), SLOT(UnusedAssetScriptingSlots, prepareForUnload),
};
static_assert(CoversStructure<UnusedAssetScriptingSlots>(kUnusedAssetScriptingSlots));

constexpr SlotMember kPersistentManagerHooks[] = {
    SLOT(PersistentManagerHooks, readObject),       SLOT(PersistentManagerHooks, readObjectOnWorker),
    SLOT(PersistentManagerHooks, detachObjectFromFile), SLOT(PersistentManagerHooks, isObjectLoadable),
    SLOT(PersistentManagerHooks, lock),             SLOT(PersistentManagerHooks, unlock),
    SLOT(PersistentManagerHooks, getSerializedFile), SLOT(PersistentManagerHooks, getAllFileIDs),
    SLOT(PersistentManagerHooks, getClassIDOfObject), SLOT(PersistentManagerHooks, pathAndLocalIDToInstanceID),
    SLOT(PersistentManagerHooks, raiseFileInstanceIDCounter), SLOT(PersistentManagerHooks, finishQueuedGameManagers),
};
static_assert(CoversStructure<PersistentManagerHooks>(kPersistentManagerHooks));

constexpr SlotMember kForeignThreadSlots[] = {SLOT(ForeignThreadSlots, attachIfNotMainThread),
                                              SLOT(ForeignThreadSlots, detach)};
static_assert(CoversStructure<ForeignThreadSlots>(kForeignThreadSlots));

constexpr SlotMember kScriptGUISlots[] = {
    SLOT(Orvel::ScriptGUISlots, beginClip),          SLOT(Orvel::ScriptGUISlots, endClip),
    SLOT(Orvel::ScriptGUISlots, resetClip),          SLOT(Orvel::ScriptGUISlots, createObjectState),
    SLOT(Orvel::ScriptGUISlots, deleteObjectState),  SLOT(Orvel::ScriptGUISlots, beginObjectState),
    SLOT(Orvel::ScriptGUISlots, endObjectState),     SLOT(Orvel::ScriptGUISlots, currentEventType),
};
static_assert(CoversStructure<Orvel::ScriptGUISlots>(kScriptGUISlots));
constexpr SlotMember kScriptImageFilterSlots[] = {SLOT(Orvel::ScriptImageFilterSlots, addFilter),
                                                  SLOT(Orvel::ScriptImageFilterSlots, removeFilter)};
static_assert(CoversStructure<Orvel::ScriptImageFilterSlots>(kScriptImageFilterSlots));

constexpr SlotMember kScriptComponentHooks[] = {
    SLOT(Orvel::ScriptComponentHooks, checkScriptRequest), SLOT(Orvel::ScriptComponentHooks, getRequiredCount),
    SLOT(Orvel::ScriptComponentHooks, resolveRequired),    SLOT(Orvel::ScriptComponentHooks, bindScriptComponent),
    SLOT(Orvel::ScriptComponentHooks, getScriptClass),     SLOT(Orvel::ScriptComponentHooks, isDestructionBegun),
};
static_assert(CoversStructure<Orvel::ScriptComponentHooks>(kScriptComponentHooks));
constexpr SlotMember kScriptComponentNameSlots[] = {SLOT(Orvel::ScriptComponentNameSlots, scriptClassName),
                                                    SLOT(Orvel::ScriptComponentNameSlots, scriptFullClassName)};
static_assert(CoversStructure<Orvel::ScriptComponentNameSlots>(kScriptComponentNameSlots));
constexpr SlotMember kRectTransformHooks[] = {
    SLOT(Orvel::RectTransformHooks, getLocalPositionAndRect),
    SLOT(Orvel::RectTransformHooks, setLocalPositionFromParentRect),
    SLOT(Orvel::RectTransformHooks, setAnchoredPosition),
};
static_assert(CoversStructure<Orvel::RectTransformHooks>(kRectTransformHooks));

constexpr SlotMember kShaderMaterialHooks[] = {SLOT(ShaderMaterialHooks, clearAllPassCaches),
                                               SLOT(ShaderMaterialHooks, updateAllStateKeys)};
static_assert(CoversStructure<ShaderMaterialHooks>(kShaderMaterialHooks));

constexpr SlotMember kRenderManagerSlots[] = {
    SLOT(RenderManagerSlots, getWindowRect),           SLOT(RenderManagerSlots, setWindowRect),
    SLOT(RenderManagerSlots, getCameraCount),          SLOT(RenderManagerSlots, getCameraInstanceID),
    SLOT(RenderManagerSlots, getNormalizedViewportRect), SLOT(RenderManagerSlots, setNormalizedViewportRect),
    SLOT(RenderManagerSlots, resetProjectionMatrix),   SLOT(RenderManagerSlots, getPixelRect),
    SLOT(RenderManagerSlots, getCurrentCameraPixelRect), SLOT(RenderManagerSlots, getCurrentCameraState),
    SLOT(RenderManagerSlots, getCurrentViewport),      SLOT(RenderManagerSlots, getProjectionMatrix),
    SLOT(RenderManagerSlots, setProjectionMatrix),     SLOT(RenderManagerSlots, isOrthographic),
    SLOT(RenderManagerSlots, renderAllCameras),        SLOT(RenderManagerSlots, repaintGUI),
    SLOT(RenderManagerSlots, renderOverlayCanvases),
};
static_assert(CoversStructure<RenderManagerSlots>(kRenderManagerSlots));

constexpr SlotMember kInputSlots[] = {
    SLOT(InputSlots, getScreenWidth), SLOT(InputSlots, getScreenHeight), SLOT(InputSlots, getDeviceDPI),
    SLOT(InputSlots, clearAccelerationQueue), SLOT(InputSlots, pollGameControllers),
};
static_assert(CoversStructure<InputSlots>(kInputSlots));

constexpr SlotMember kCameraDisplaySlots[] = {SLOT(CameraDisplaySlots, displayCount),
                                              SLOT(CameraDisplaySlots, displaySize)};
static_assert(CoversStructure<CameraDisplaySlots>(kCameraDisplaySlots));
constexpr SlotMember kGUIStyleDrawSlots[] = {SLOT(GUIStyleDrawSlots, drawControl), SLOT(GUIStyleDrawSlots, drawPlain)};
static_assert(CoversStructure<GUIStyleDrawSlots>(kGUIStyleDrawSlots));
constexpr SlotMember kCameraGUILayerSlots[] = {SLOT(CameraGUILayerSlots, renderGUILayer)};
static_assert(CoversStructure<CameraGUILayerSlots>(kCameraGUILayerSlots));

constexpr SlotMember kAnimationEventSlots[] = {SLOT(AnimationEventSlots, fire)};
static_assert(CoversStructure<AnimationEventSlots>(kAnimationEventSlots));

constexpr SlotMember kAnimationScriptBindingSlots[] = {
    SLOT(AnimationScriptBindingSlots, findScriptBehaviour), SLOT(AnimationScriptBindingSlots, getScriptInstance),
    SLOT(AnimationScriptBindingSlots, getScriptClass),      SLOT(AnimationScriptBindingSlots, getInstanceSize),
    SLOT(AnimationScriptBindingSlots, findObjectField),     SLOT(AnimationScriptBindingSlots, getFieldObject),
    SLOT(AnimationScriptBindingSlots, setFieldObject),
};
static_assert(CoversStructure<AnimationScriptBindingSlots>(kAnimationScriptBindingSlots));
constexpr SlotMember kAnimationModuleSlots[] = {SLOT(AnimationModuleSlots, registerAnimation),
                                                SLOT(AnimationModuleSlots, registerAnimator)};
static_assert(CoversStructure<AnimationModuleSlots>(kAnimationModuleSlots));
constexpr SlotMember kCameraCaptureSlots[] = {
    SLOT(CameraCaptureSlots, enumerateDevices), SLOT(CameraCaptureSlots, start),
    SLOT(CameraCaptureSlots, play),             SLOT(CameraCaptureSlots, pause),
    SLOT(CameraCaptureSlots, stop),             SLOT(CameraCaptureSlots, frameSize),
    SLOT(CameraCaptureSlots, readToMemory),     SLOT(CameraCaptureSlots, rotationDegrees),
    SLOT(CameraCaptureSlots, isFlipped),        SLOT(CameraCaptureSlots, textureCacheSupported),
};
static_assert(CoversStructure<CameraCaptureSlots>(kCameraCaptureSlots));

constexpr SlotMember kHostGLESEntries[] = {
    SLOT(HostGLESEntries, initContext),        SLOT(HostGLESEntries, makeContextCurrent),
    SLOT(HostGLESEntries, clearContext),       SLOT(HostGLESEntries, destroyContext),
    SLOT(HostGLESEntries, isValidState),       SLOT(HostGLESEntries, handleInvalidState),
    SLOT(HostGLESEntries, contextRestored),    SLOT(HostGLESEntries, presentFrame),
};
static_assert(CoversStructure<HostGLESEntries>(kHostGLESEntries));
constexpr SlotMember kDisplayHostEntries[] = {
    SLOT(DisplayHostEntries, DisplayGetSurfaceSize), SLOT(DisplayHostEntries, DisplayGetRenderingBuffers),
    SLOT(DisplayHostEntries, DisplaySetRenderingResolution),
};
static_assert(CoversStructure<DisplayHostEntries>(kDisplayHostEntries));
constexpr SlotMember kMetalHostHooks[] = {
    SLOT(MetalHostHooks, device),       SLOT(MetalHostHooks, commandQueue), SLOT(MetalHostHooks, startFrameRendering),
    SLOT(MetalHostHooks, presentFrame), SLOT(MetalHostHooks, clearWithQuad),
};
static_assert(CoversStructure<MetalHostHooks>(kMetalHostHooks));
#undef SLOT

// The host's entries against the stand-ins the table starts with; every member is one std::function. The Metal
// device's entries go to the device when it is made: with OpenGL ES they are counted, not listed.
void AddHostEntries(Census& census)
{
    const OrvelHostEntries& live = GetHostEntries();
    const OrvelHostEntries standIns = MakeHostStandInEntries();
    const bool metal = OrvelSelectedRenderingAPI() == apiMetal;
    size_t count = 0;
#define HOST_ENTRY(member)                                                                                             \
    census.AddEntry("OrvelHostEntries", #member, live.member, standIns.member);                                        \
    ++count
#define METAL_ENTRY(member)                                                                                            \
    if (metal)                                                                                                         \
        census.AddEntry("OrvelHostEntries", #member, live.member, standIns.member);                                    \
    ++count
    HOST_ENTRY(HostCreateColorSurfaceGLES);
    HOST_ENTRY(HostCreateDepthSurfaceGLES);
    HOST_ENTRY(HostDestroyColorSurfaceGLES);
    HOST_ENTRY(HostDestroyDepthSurfaceGLES);
    HOST_ENTRY(HostBindSurfaceFramebufferGLES);
    HOST_ENTRY(HostSetBackBufferGLES);
    HOST_ENTRY(HostBlitLowerResGLES);
    HOST_ENTRY(HostIsScreenshotPending);
    HOST_ENTRY(HostCaptureScreenshot);
    METAL_ENTRY(HostCreateColorSurfaceMetal);
    METAL_ENTRY(HostCreateDepthSurfaceMetal);
    METAL_ENTRY(HostCreateBackBufferSurfaceMetal);
    METAL_ENTRY(HostDestroySurfaceMetal);
    METAL_ENTRY(HostSetBackBufferMetal);
    METAL_ENTRY(HostSetRenderTargetMetal);
    METAL_ENTRY(HostStartFrameMetal);
    METAL_ENTRY(HostCurrentCommandBufferMetal);
    METAL_ENTRY(HostEndFrameMetal);
    METAL_ENTRY(HostFrameCompletedMetal);
    METAL_ENTRY(HostBlitLowerResMetal);
    HOST_ENTRY(HostReleaseDisplaySurfaces);
    HOST_ENTRY(HostUpdateDisplayList);
    HOST_ENTRY(HostRequestResolution);
    HOST_ENTRY(HostSetSurfaceSize);
    HOST_ENTRY(HostGetRenderingSize);
    HOST_ENTRY(HostGetSurfaceSize);
    HOST_ENTRY(HostSetBackBufferSurfaces);
    HOST_ENTRY(HostIsOrientationEnabled);
    HOST_ENTRY(HostGetRequestedOrientation);
    HOST_ENTRY(HostUse32BitDisplayBuffer);
    HOST_ENTRY(HostUse24BitDepthBuffer);
    HOST_ENTRY(HostUseOSAutorotation);
    HOST_ENTRY(HostIsPaused);
    HOST_ENTRY(HostQualityAntiAliasing);
    HOST_ENTRY(HostFinishRendering);
    HOST_ENTRY(RepaintFrameNormal);
#undef HOST_ENTRY
#undef METAL_ENTRY
    // A member added to the table and not here shows as a short count.
    if (count * sizeof(std::function<void()>) != sizeof(OrvelHostEntries))
        census.Add("OrvelHostEntries", "unlistedMember", false);
}

// The one-function slots, each read through its setter's getter.
void AddOneFunctionSlots(Census& census)
{
    census.AddFunction("SubsystemSlots", "destroyObjectFully", GetDestroyObjectFullyFunction());
    census.AddFunction("PreloadSlots", "unloadUnusedAssets", GetUnloadUnusedAssetsFunction());
    census.AddFunction("GraphicsResourceReload", "reloadAllTextures", GetReloadAllTexturesSlot());
    census.AddFunction("GraphicsResourceReload", "reloadAllShaders", GetReloadAllShadersSlot());
    census.AddFunction("GraphicsResourceReload", "recreateAllRenderTextures", GetRecreateAllRenderTexturesSlot());
    census.AddFunction("GfxDeviceSetup", "graphicsDeviceStarted", GetGraphicsDeviceStartedSlot());
    census.AddFunction("GfxDeviceSetup", "displayRendering", GetDisplayRenderingCallback());
    census.AddFunction("ErrorShaderHooks", "errorPass", Vitrail::GetErrorShaderPassHook());
    census.AddFunction("ErrorShaderHooks", "queueForUnload", Vitrail::GetQueueShaderForUnloadHook());
    census.Add("ShaderBuilder", "referencedShaderLookup", Vitrail::HasReferencedShaderLookup());
    census.AddFunction("ScriptingObjectServices", "findObjectsActive", GetFindObjectsActiveFunction());
    census.AddFunction("PlayerStartup", "targetFrameRateChanged", GetTargetFrameRateChangedCallback());
    census.AddFunction("PlayerStartup", "hostShutdown", GetHostShutdownCallback());
    census.AddFunction("ScreenManager", "attemptRotation", GetAttemptRotationCallback());
    census.AddFunction("ScreenManager", "screenSizeChanged", GetScreenSizeChangedCallback());
    census.AddFunction("PlayerSettings", "linearColorSpaceSupport", GetLinearColorSpaceSupportFunction());
    census.AddFunction("Texture", "proceduralMaterialsRebuild", Texture::GetProceduralMaterialsRebuildSlot());
    census.AddFunction("Texture", "spritesRefresh", Texture::GetSpritesRefreshSlot());
    census.AddFunction("AnimationClip", "didModifyClip", AnimationClip::GetDidModifyClipCallback());
    census.AddFunction("WebFileLoader", "registerFiles", WebFileLoader::GetRegisterFilesFunction());
    census.AddFunction("WebFileLoader", "unregisterFiles", WebFileLoader::GetUnregisterFilesFunction());
    census.AddFunction("LoadedObjectQueue", "scriptExecutionOrder", LoadedObjectQueue::GetScriptExecutionOrderFunction());
    census.AddFunction("FileReference", "fileRefToInstanceID", GetFileRefToInstanceIDFunction());
    census.AddFunction("FileReference", "instanceIDToFileRef", GetInstanceIDToFileRefFunction());
    census.AddFunction("MonoScriptCache", "rpcRegistration", GetRPCRegistrationCallback());
    census.AddFunction("Instantiate", "copyScript", Orvel::GetInstantiateCopyScriptFunction());
    census.AddFunction("DefaultTextureSlot", "defaultTextureForDimension", GetDefaultTextureForDimensionSlot());
    census.AddFunction("Material", "proceduralClone", Orvel::Material::GetProceduralCloneSlot());
    census.AddFunction("Log", "consolePrint", GetConsolePrintHook());
    census.AddFunction("Log", "logPreprocess", GetLogPreprocessHook());
    census.AddFunction("SkinningJob", "skinMesh", GetSkinMeshJob());
    census.AddFunction("GpuProgram", "subProgramDestroy", GetSubProgramDestroyFunction());
    census.AddFunction("DrawBatcher", "particleRenderMode", DrawBatcher::GetParticleRenderModeQuery());
    census.AddFunction("Font", "refreshAllTextMeshes", GetRefreshAllTextMeshesSlot());
    census.AddFunction("Font", "clearTextGeneratorCache", GetClearTextGeneratorCacheSlot());
    census.AddFunction("NativeMessageDispatch", "scriptSendMessage", GetScriptSendMessageFunction());
    census.AddFunction("RendererBounds", "filteredMeshBounds", GetFilteredMeshBoundsFunction());
    census.AddFunction("RendererBounds", "spriteBounds", GetSpriteBoundsFunction());
    census.Add("ModuleInterfaces", "animationStateNetworkProvider", GetIAnimationStateNetworkProvider() != nullptr);
}
} // namespace

bool IsBareReturn(const void* code)
{
#if defined(__x86_64__)
    const unsigned char* bytes = static_cast<const unsigned char*>(code);
    static const unsigned char kEndBranch[] = {0xF3, 0x0F, 0x1E, 0xFA};
    if (std::memcmp(bytes, kEndBranch, sizeof(kEndBranch)) == 0)
        bytes += sizeof(kEndBranch);
    // An unoptimised body opens its frame (push rbp; mov rbp, rsp) and closes it (pop rbp) around nothing.
    static const unsigned char kFrameOpen[] = {0x55, 0x48, 0x89, 0xE5};
    const bool framed = std::memcmp(bytes, kFrameOpen, sizeof(kFrameOpen)) == 0;
    if (framed)
        bytes += sizeof(kFrameOpen);
    // A coverage build counts every entry (add byte [rip + counter], 1): still nothing of the function's own.
    while (bytes[0] == 0x80 && bytes[1] == 0x05 && bytes[6] == 0x01)
        bytes += 7;
    if (framed)
        return bytes[0] == 0x5D && bytes[1] == 0xC3;
    // ret; repz ret.
    return bytes[0] == 0xC3 || (bytes[0] == 0xF3 && bytes[1] == 0xC3);
#else
    (void)code;
    return false;
#endif
}

std::vector<SlotState> TakeSlotCensus()
{
    Census census;
    census.Add("PlayerLoopHooks", &GetPlayerLoopHooks(), kPlayerLoopHooks);
    census.Add("AnimationEventSlots", &GetAnimationEventSlots(), kAnimationEventSlots);
    census.Add("AnimationScriptBindingSlots", &GetAnimationScriptBindingSlots(), kAnimationScriptBindingSlots);
    census.Add("AnimationModuleSlots", &GetAnimationModuleSlots(), kAnimationModuleSlots);
    census.Add("PlayerLoopSlots", &GetPlayerLoopSlots(), kPlayerLoopSlots);
    census.Add("EngineStartupSlots", &GetEngineStartupSlots(), kEngineStartupSlots);
    census.Add("LightmapSlots", &GetLightmapSlots(), kLightmapSlots);
    census.Add("NavMeshManagerSlots", &GetNavMeshManagerSlots(), kNavMeshManagerSlots);
    census.Add("PreloadSlots", &GetPreloadSlots(), kPreloadSlots);
    census.Add("QualitySettingsSlots", &GetEngineQualitySettingsSlots(), kQualitySettingsSlots);
    census.Add("AsyncOperationSlots", &GetAsyncOperationSlots(), kAsyncOperationSlots);
    census.Add("UserAuthorizationSlots", &GetUserAuthorizationSlots(), kUserAuthorizationSlots);
    census.Add("ScriptingHandleSlots", &GetScriptingHandleSlots(), kScriptingHandleSlots);
    census.Add("ScriptingCollectionSlots", &GetScriptingCollectionSlots(), kScriptingCollectionSlots);
    census.Add("UnusedAssetScriptingSlots", GetUnusedAssetScriptingSlots(), kUnusedAssetScriptingSlots);
    census.Add("PersistentManagerHooks", &GetPersistentManagerHooks(), kPersistentManagerHooks);
    census.Add("ForeignThreadSlots", &GetForeignThreadSlots(), kForeignThreadSlots);
    census.Add("ScriptGUISlots", Orvel::GetScriptGUISlots(), kScriptGUISlots);
    census.Add("ScriptImageFilterSlots", Orvel::GetScriptImageFilterSlots(), kScriptImageFilterSlots);
    census.Add("ScriptComponentHooks", Orvel::GetScriptComponentHooks(), kScriptComponentHooks);
    census.Add("ScriptComponentNameSlots", &Orvel::GetScriptComponentNameSlots(), kScriptComponentNameSlots);
    census.Add("RectTransformHooks", Orvel::GetRectTransformHooks(), kRectTransformHooks);
    census.Add("ShaderMaterialHooks", &GetShaderMaterialHooks(), kShaderMaterialHooks);
    census.Add("RenderManagerSlots", &GetRenderManagerSlots(), kRenderManagerSlots);
    census.Add("InputSlots", &GetInputSlots(), kInputSlots);
    census.Add("CameraDisplaySlots", &GetCameraDisplaySlots(), kCameraDisplaySlots);
    census.Add("CameraGUILayerSlots", &GetCameraGUILayerSlots(), kCameraGUILayerSlots);
    census.Add("GUIStyleDrawSlots", &GetGUIStyleDrawSlots(), kGUIStyleDrawSlots);
    census.Add("CameraCaptureSlots", &GetCameraCaptureSlots(), kCameraCaptureSlots);
    census.Add("HostGLESEntries", &GetHostGLESEntries(), kHostGLESEntries);
    census.Add("DisplayHostEntries", &GetDisplayHostEntries(), kDisplayHostEntries);
    census.Add("MetalHostHooks", &GetMetalHostHooks(), kMetalHostHooks);
    AddHostEntries(census);
    AddOneFunctionSlots(census);
    return census.Take();
}

std::vector<std::string> CheckSlotCensus(const std::vector<SlotState>& census, std::span<const AwaitedSlot> awaited)
{
    std::map<std::string, const AwaitedSlot*> table;
    for (const AwaitedSlot& row : awaited)
        table.emplace(row.name, &row);
    std::map<std::string, const AwaitedSlot*> byDesign;
    for (const AwaitedSlot& row : GetSlotsDoingNothingByDesign())
        byDesign.emplace(row.name, &row);
    std::vector<std::string> faults;
    for (const SlotState& slot : census)
    {
        if (slot.filled && slot.doesNothing && byDesign.count(slot.name) == 0)
            faults.push_back(slot.name + " is filled with a function that does nothing");
        auto row = table.find(slot.name);
        if (row == table.end())
        {
            if (!slot.filled)
                faults.push_back(slot.name + " is empty and no module is named to fill it");
            continue;
        }
        if (slot.filled)
            faults.push_back(slot.name + " is filled but still listed as awaiting " + row->second->module);
        table.erase(row);
    }
    for (const auto& [name, row] : table)
        faults.push_back(name + " is listed as awaiting " + row->module + " but no such slot exists");
    return faults;
}

void PrintSlotCensus(FILE* out, const std::vector<SlotState>& census)
{
    std::map<std::string, const char*> awaited;
    for (const AwaitedSlot& row : GetAwaitedSlots())
        awaited.emplace(row.name, row.module);
    size_t filled = 0;
    for (const SlotState& slot : census)
        filled += slot.filled ? 1 : 0;
    const std::vector<std::string> faults = CheckSlotCensus(census, GetAwaitedSlots());
    fprintf(out, "Slot census: %zu slots, %zu filled, %zu empty, %zu faults\n", census.size(), filled,
            census.size() - filled, faults.size());
    for (const SlotState& slot : census)
    {
        if (slot.filled && slot.doesNothing)
            fprintf(out, "  %s filled: does nothing\n", slot.name.c_str());
        else if (slot.filled)
            fprintf(out, "  %s filled\n", slot.name.c_str());
        else
        {
            auto row = awaited.find(slot.name);
            fprintf(out, "  %s empty: %s\n", slot.name.c_str(), row != awaited.end() ? row->second : "no module named");
        }
    }
    for (const std::string& fault : faults)
        fprintf(out, "Slot fault: %s\n", fault.c_str());
    fflush(out);
}
