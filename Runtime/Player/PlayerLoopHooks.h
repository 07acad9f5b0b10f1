#pragma once
// What the player loop calls at fixed points of a frame outside the engine core.
//  - PlayerLoopHooks: optional modules (animator, physics, 2D physics, navigation, legacy animation,
//    canvas UI) store their callbacks once when they initialise; nothing removes them.
//  - PlayerLoopSlots: the engine subsystems the frame reaches (graphics device, input, screen,
//    loading, rendering, audio, particles, GUI, host notifications); each subsystem fills its slots
//    when it starts, the way the object model's subsystem slots are filled.
// The loop calls a hook or slot only when it is set. The device's slots are filled when graphics start
// (StartGraphicsDevice) and emptied with the device, so an unset device query answers "valid" only while no
// device exists.

typedef void (*PlayerLoopCallback)();
typedef bool (*PlayerLoopQuery)();

struct PlayerLoopHooks
{
    PlayerLoopCallback animatorPhysicsPrepare;
    PlayerLoopCallback animatorPhysicsFinish;
    PlayerLoopCallback animatorPrepare;
    PlayerLoopCallback animatorFinish;
    PlayerLoopCallback legacyAnimationUpdate;
    PlayerLoopCallback physicsFixedUpdate;
    PlayerLoopCallback physicsInterpolate;
    PlayerLoopCallback physicsSmallStep;
    PlayerLoopCallback physicsResetInterpolation;
    PlayerLoopCallback clothUpdate;
    PlayerLoopCallback physics2DFixedUpdate;
    PlayerLoopCallback physics2DInterpolate;
    PlayerLoopCallback navMeshUpdate;
    PlayerLoopCallback canvasUpdate;
    PlayerLoopCallback canvasUpdateCameraCanvases;
    PlayerLoopCallback canvasWillRender;
    PlayerLoopCallback canvasRenderWorld;
    PlayerLoopCallback canvasRenderCamera;
    PlayerLoopCallback canvasRenderOverlays;
};

struct PlayerLoopSlots
{
    // Graphics device.
    PlayerLoopQuery isDeviceValid;
    PlayerLoopQuery handleInvalidDevice; // true when the device could be restored
    PlayerLoopQuery isDeviceInsideFrame;
    PlayerLoopCallback beginDeviceFrame;
    PlayerLoopCallback endDeviceFrame;
    PlayerLoopCallback presentFrame; // reads GetFrameTimingCounters
    PlayerLoopCallback resetDeviceFrameStats;
    // Start of the frame.
    PlayerLoopCallback updateProceduralTextures;
    PlayerLoopCallback updateScreenPointerState; // is the input's mouse position inside the screen
    PlayerLoopCallback updateWebFileLoaders;
    PlayerLoopCallback integrateBackgroundLoading;
    PlayerLoopCallback sendBecameInvisible;
    PlayerLoopCallback expireTempRenderTextures;
    PlayerLoopCallback expireTextGenerators;
    PlayerLoopCallback processInput;
    PlayerLoopCallback deliverHostEvents;
    // Audio (set while the audio module is present).
    PlayerLoopCallback audioFixedUpdate;
    PlayerLoopCallback audioUpdate;
    PlayerLoopCallback updateVideoTextures;
    // GUI input and the scripts' mouse events (sent when the build settings ask for them).
    PlayerLoopCallback dispatchGUIInput;
    PlayerLoopQuery usesOnMouseEvents;
    PlayerLoopCallback sendMouseEvents;
    // Particles, renderers and skinning.
    PlayerLoopCallback beginParticleUpdate;
    PlayerLoopCallback updateLegacyParticles;
    PlayerLoopCallback endParticleUpdate;
    PlayerLoopCallback updateRenderers;
    PlayerLoopCallback updateSkinnedMeshes;
    PlayerLoopCallback dispatchNativeMessages;
    // Rendering.
    PlayerLoopCallback renderTextureCameras;
    PlayerLoopCallback renderCameras;
    PlayerLoopCallback repaintGUI;
    // End of the frame.
    PlayerLoopCallback dropIntermediateRenderers;
    PlayerLoopCallback applyScreenChanges;
    PlayerLoopCallback inputEndOfFrame;
    PlayerLoopCallback unloadPendingShaders;
    PlayerLoopCallback deliverGameCenterCallback;
};

// The tables themselves: modules and subsystems store their pointers into them.
PlayerLoopHooks& GetPlayerLoopHooks();
PlayerLoopSlots& GetPlayerLoopSlots();
