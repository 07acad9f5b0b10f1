#pragma once
// The options chosen for the built player: names, screen size and orientation, the orientations the
// device may rotate to, colour space and rendering paths, the host's graphics API and resolution
// targets, and options of other platforms that the serialized form carries along. Slot 0.
#include <string>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

struct PlayerSettingsVector2
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    float x = 0.0f;
    float y = 0.0f;
};

struct AspectRatios
{
    static const char* GetTypeString() { return "AspectRatios"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
    bool others = true;
};

class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager, 129)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kTypeVersion = 3,
        kOrientationCount = 4,
    };

    PlayerSettings(MemLabelId label, ObjectCreationMode mode);

    // Clamps the rendering path into 0..2 and the colour space into 0..1.
    void CheckConsistency() override;

    // Initialise callback: data written under the old web screen size names fills the new fields.
    static void RegisterOldFieldNames();

    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; another index logs
    // "orientation out of range" and answers false.
    bool IsOrientationAllowed(uint32_t orientation) const;
    // The chosen colour space when the device supports linear colour, else 0 (gamma).
    int32_t GetDesiredColorSpace() const;
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }

    // Device and start-up.
    bool AndroidProfiler;
    SInt32 defaultScreenOrientation;
    SInt32 targetDevice;
    SInt32 targetGlesGraphics;
    SInt32 targetIOSGraphics;
    SInt32 targetResolution;
    SInt32 accelerometerFrequency;
    // Names and cursor.
    std::string companyName;
    std::string productName;
    PPtr<Object> defaultCursor;
    PlayerSettingsVector2 cursorHotspot;
    // Screen.
    SInt32 defaultScreenWidth;
    SInt32 defaultScreenHeight;
    SInt32 defaultScreenWidthWeb;
    SInt32 defaultScreenHeightWeb;
    SInt32 m_RenderingPath;
    SInt32 m_MobileRenderingPath;
    SInt32 m_ActiveColorSpace;
    bool m_MTRendering;
    bool m_MobileMTRendering;
    bool m_UseDX11;
    bool m_Stereoscopic3D;
    SInt32 iosShowActivityIndicatorOnLoading;
    SInt32 androidShowActivityIndicatorOnLoading;
    SInt32 displayResolutionDialog;
    // Orientation and display buffers.
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool use24BitDepthBuffer;
    // Player behaviour.
    bool defaultIsFullScreen;
    bool defaultIsNativeResolution;
    bool runInBackground;
    bool captureSingleScreen;
    bool overrideIPodMusic;
    bool prepareIOSForRecording;
    bool enableHWStatistics;
    bool usePlayerLog;
    bool stripPhysics;
    bool forceSingleInstance;
    bool resizableWindow;
    bool useMacAppStoreValidation;
    bool gpuSkinning;
    bool xboxPIXTextureCapture;
    bool xboxEnableAvatar;
    bool xboxEnableKinect;
    bool xboxEnableKinectAutoTracking;
    bool xboxEnableFitness;
    bool visibleInBackground;
    SInt32 macFullscreenMode;
    SInt32 d3d9FullscreenMode;
    bool d3d11ForceExclusiveMode;
    UInt32 xboxSpeechDB;
    bool xboxEnableHeadOrientation;
    bool xboxEnableGuest;
    SInt32 videoMemoryForVertexBuffers;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier;
    bool metroEnableIndependentInputSource;
    bool metroEnableLowLatencyPresentationAPI;
};

// The manager in slot 0 (expected to exist), or none.
PlayerSettings& GetPlayerSettings();
PlayerSettings* FindPlayerSettings();

// The engine-wide colour-space query: -1 without player settings, else their desired colour space.
int32_t GetActiveColorSpace();
// Whether rendering is in linear colour space (the active colour space is 1).
inline bool IsLinearColorSpace() { return GetActiveColorSpace() == 1; }

// Whether the device supports linear colour; filled by the graphics layer (false until then).
typedef bool (*LinearColorSpaceSupportFunction)();
void SetLinearColorSpaceSupportFunction(LinearColorSpaceSupportFunction function);
LinearColorSpaceSupportFunction GetLinearColorSpaceSupportFunction();
