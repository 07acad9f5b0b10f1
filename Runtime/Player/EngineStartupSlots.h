#pragma once
// What engine start-up, level integration and shutdown call in subsystems outside the player library
// (graphics device, shaders, textures, particles, rendering, text, scripting, audio, input, networking). Each subsystem fills its slots when it starts; an unset slot is skipped, an unset
// query answers its neutral value.
#include <cstdint>
#include <string>

class Object;
class LoadedObjectQueue;

typedef void (*EngineCallback)();

// Calls a slot when it is set.
inline void CallSlot(EngineCallback callback)
{
    if (callback != nullptr)
        callback();
}

struct EngineStartupSlots
{
    // Engine start without graphics.
    EngineCallback createTempRenderTexturePool;
    EngineCallback initializeGUIManager;
    // Graphics start-up, in order.
    EngineCallback startJobScheduler;
    EngineCallback initializeShaderSystem;
    // The engine's built-in textures, once the device exists.
    EngineCallback initializeBuiltinTextures;
    EngineCallback initializeMaterialDefaults;
    // Non-empty text: the GPU is not supported.
    std::string (*gpuSupportError)();
    EngineCallback startHardwareStatistics;   // the request is held until shutdown
    EngineCallback releaseHardwareStatistics;
    EngineCallback setDefaultGUIFont;
    // After a level load.
    EngineCallback clearTextGeneratorCache;
    EngineCallback garbageCollectTempRenderTextures;
    EngineCallback invalidateDeviceState;
    EngineCallback beginParticleUpdate;
    EngineCallback endParticleUpdate;
    EngineCallback updateLegacyParticles;
    EngineCallback completeParticleJobs;
    EngineCallback updateRenderers;
    // Level activation and quit.
    EngineCallback hideKeyboard;
    EngineCallback pauseVideoTextures;
    EngineCallback stopVideoTextures;
    void (*setAudioPause)(bool paused);
    EngineCallback networkShutdownNotice;
    EngineCallback setInputQuitRequest;
    bool (*isInputQuitRequested)();
    // Shutdown.
    EngineCallback waitForGpu;
    EngineCallback releaseTempRenderTextures;
    EngineCallback releaseMaterials;
    EngineCallback shutdownShaderSystem;
    EngineCallback destroyTempRenderTexturePool;
    EngineCallback cleanupGUIManager;
    EngineCallback stopJobScheduler;
};

EngineStartupSlots& GetEngineStartupSlots();

// Lightmap facts of the rendering classes, for merging the lightmaps of an additively loaded level.
struct LightmapSlots
{
    int32_t (*lightmapCount)(Object* lightmapSettings);
    int32_t (*lightmapsMode)(Object* lightmapSettings);
    // Appends the loaded settings' lightmaps to the current ones.
    void (*appendLightmaps)(Object* current, Object* loaded);
    int32_t (*rendererLightmapIndex)(Object* renderer);
    // Refuses (with its message) an index above 255 and stores 255 instead.
    void (*setRendererLightmapIndex)(Object* renderer, int32_t index);
    // Whether the script component runs the built-in script "Terrain".
    bool (*usesTerrainScript)(Object* scriptComponent);
};

LightmapSlots& GetLightmapSlots();
