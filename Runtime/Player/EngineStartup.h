#pragma once
// The engine-wide sequences the player runs at fixed moments: starting the engine without and with graphics,
// integrating a loaded level or the main data on the main thread, the steps after a level load, unloading
// the current level and shutting the engine down. Each is a fixed order of calls; the order is the design.
// Main thread only.
#include <string>

class LoadedObjectQueue;

// Registers and initialises every class, the message handlers, the manager context and the screen manager.
bool StartEngineWithoutGraphics();
// Graphics side of start-up; prints "Initialize engine version: %s\n" and does its work once.
bool InitializeEngineGraphics();

// Main-thread integration of a finished load: an additive level, the main data (first level) and a level
// that replaces the current one.
void IntegrateAdditiveLevel(const std::string& path, LoadedObjectQueue& queue);
void IntegrateMainData(LoadedObjectQueue& queue);
void IntegrateLoadedLevel(const std::string& path, LoadedObjectQueue& queue);
// Closes the level's file (unless it lives in memory) and finishes the batch's objects.
void CloseAndFinishLoad(const std::string& path, LoadedObjectQueue& queue);
// Merges the lightmaps of the batch's lightmap settings into the current ones and shifts the lightmap indices.
void MergeLoadedLightmaps(LoadedObjectQueue& queue);
// Post-load steps: unused assets, caches, the managed heap, particles, physics, delayed calls, quality.
void AfterLevelLoaded();
// Destroys the current level's scene objects (not don't-save ones, not assets) and its level managers;
// prints "UnloadTime: %f ms\n".
void UnloadLevel();
// Engine shutdown: every object, the managers, the class table and the subsystems.
void CleanupEngine();

// Names of the lightmaps modes 0-3.
const char* LightmapsModeName(int mode);
