#include "Runtime/Player/PlayerSettings.h"

#include <algorithm>

#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/SettingsClasses.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Utilities/Log.h"

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSettingsClasses);

namespace
{
LinearColorSpaceSupportFunction s_LinearColorSpaceSupport = nullptr;

// Values written by older builds, converted right after the field in every transfer.
void UpgradeTargetIOSGraphics(SInt32& value)
{
    if (value == 9000)
        value = 4;
}

void UpgradeTargetResolution(SInt32& value)
{
    if (value == 2)
        value = 0;
    else if (value == 1)
        value = 6;
}
} // namespace

template <class TransferFunction>
void PlayerSettingsVector2::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
}

template <class TransferFunction>
void AspectRatios::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      AndroidProfiler(false),
      defaultScreenOrientation(4),
      targetDevice(2),
      targetGlesGraphics(1),
      targetIOSGraphics(-1),
      targetResolution(0),
      accelerometerFrequency(60),
      defaultScreenWidth(1024),
      defaultScreenHeight(768),
      defaultScreenWidthWeb(960),
      defaultScreenHeightWeb(600),
      m_RenderingPath(1),
      m_MobileRenderingPath(1),
      m_ActiveColorSpace(0),
      m_MTRendering(true),
      m_MobileMTRendering(false),
      m_UseDX11(true),
      m_Stereoscopic3D(false),
      iosShowActivityIndicatorOnLoading(-1),
      androidShowActivityIndicatorOnLoading(-1),
      displayResolutionDialog(1),
      allowedAutorotateToPortrait(true),
      allowedAutorotateToPortraitUpsideDown(true),
      allowedAutorotateToLandscapeRight(true),
      allowedAutorotateToLandscapeLeft(true),
      useOSAutorotation(true),
      use32BitDisplayBuffer(true),
      use24BitDepthBuffer(true),
      defaultIsFullScreen(true),
      defaultIsNativeResolution(true),
      runInBackground(false),
      captureSingleScreen(false),
      overrideIPodMusic(false),
      prepareIOSForRecording(false),
      enableHWStatistics(true),
      usePlayerLog(true),
      stripPhysics(false),
      forceSingleInstance(false),
      resizableWindow(false),
      useMacAppStoreValidation(false),
      gpuSkinning(false),
      xboxPIXTextureCapture(false),
      xboxEnableAvatar(false),
      xboxEnableKinect(false),
      xboxEnableKinectAutoTracking(false),
      xboxEnableFitness(false),
      visibleInBackground(false),
      macFullscreenMode(2),
      d3d9FullscreenMode(1),
      d3d11ForceExclusiveMode(false),
      xboxSpeechDB(0),
      xboxEnableHeadOrientation(false),
      xboxEnableGuest(false),
      videoMemoryForVertexBuffers(0),
      iPhoneBundleIdentifier("com.Company.ProductName"),
      metroEnableIndependentInputSource(false),
      metroEnableLowLatencyPresentationAPI(false)
{
}

void PlayerSettings::CheckConsistency()
{
    m_RenderingPath = std::clamp<SInt32>(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp<SInt32>(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::RegisterOldFieldNames()
{
    RegisterFieldRename("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRename("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

bool PlayerSettings::IsOrientationAllowed(uint32_t orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

int32_t PlayerSettings::GetDesiredColorSpace() const
{
    const bool linearSupported = s_LinearColorSpaceSupport != nullptr && s_LinearColorSpaceSupport();
    return linearSupported ? m_ActiveColorSpace : 0;
}

int32_t GetActiveColorSpace()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->GetDesiredColorSpace() : -1;
}

void SetLinearColorSpaceSupportFunction(LinearColorSpaceSupportFunction function) { s_LinearColorSpaceSupport = function; }
LinearColorSpaceSupportFunction GetLinearColorSpaceSupportFunction() { return s_LinearColorSpaceSupport; }

template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kTypeVersion);

    TRANSFER(AndroidProfiler);
    transfer.Align();
    TRANSFER(defaultScreenOrientation);
    TRANSFER(targetDevice);
    TRANSFER(targetGlesGraphics);
    TRANSFER(targetIOSGraphics);
    UpgradeTargetIOSGraphics(targetIOSGraphics);
    TRANSFER(targetResolution);
    UpgradeTargetResolution(targetResolution);
    TRANSFER(accelerometerFrequency);
    transfer.Align();

    TRANSFER(companyName);
    TRANSFER(productName);
    transfer.TransferWithTypeString(defaultCursor, "defaultCursor", "PPtr<Texture2D>");
    TRANSFER(cursorHotspot);

    TRANSFER(defaultScreenWidth);
    TRANSFER(defaultScreenHeight);
    TRANSFER(defaultScreenWidthWeb);
    TRANSFER(defaultScreenHeightWeb);
    TRANSFER(m_RenderingPath);
    TRANSFER(m_MobileRenderingPath);
    TRANSFER(m_ActiveColorSpace);
    TRANSFER(m_MTRendering);
    TRANSFER(m_MobileMTRendering);
    TRANSFER(m_UseDX11);
    TRANSFER(m_Stereoscopic3D);
    transfer.Align();
    TRANSFER(iosShowActivityIndicatorOnLoading);
    TRANSFER(androidShowActivityIndicatorOnLoading);
    TRANSFER(displayResolutionDialog);

    TRANSFER(allowedAutorotateToPortrait);
    TRANSFER(allowedAutorotateToPortraitUpsideDown);
    TRANSFER(allowedAutorotateToLandscapeRight);
    TRANSFER(allowedAutorotateToLandscapeLeft);
    TRANSFER(useOSAutorotation);
    TRANSFER(use32BitDisplayBuffer);
    TRANSFER(use24BitDepthBuffer);
    transfer.Align();

    TRANSFER(defaultIsFullScreen);
    TRANSFER(defaultIsNativeResolution);
    TRANSFER(runInBackground);
    TRANSFER(captureSingleScreen);
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    TRANSFER(enableHWStatistics);
    TRANSFER(usePlayerLog);
    TRANSFER(stripPhysics);
    TRANSFER(forceSingleInstance);
    TRANSFER(resizableWindow);
    TRANSFER(useMacAppStoreValidation);
    TRANSFER(gpuSkinning);
    TRANSFER(xboxPIXTextureCapture);
    TRANSFER(xboxEnableAvatar);
    TRANSFER(xboxEnableKinect);
    TRANSFER(xboxEnableKinectAutoTracking);
    TRANSFER(xboxEnableFitness);
    TRANSFER(visibleInBackground);
    transfer.Align();
    TRANSFER(macFullscreenMode);
    TRANSFER(d3d9FullscreenMode);
    TRANSFER(d3d11ForceExclusiveMode);
    transfer.Align();
    TRANSFER(xboxSpeechDB);
    TRANSFER(xboxEnableHeadOrientation);
    TRANSFER(xboxEnableGuest);
    transfer.Align();
    TRANSFER(videoMemoryForVertexBuffers);
    TRANSFER(m_SupportedAspectRatios);
    TRANSFER(iPhoneBundleIdentifier);
    TRANSFER(metroEnableIndependentInputSource);
    TRANSFER(metroEnableLowLatencyPresentationAPI);
    transfer.Align();
}

PlayerSettings& GetPlayerSettings() { return *FindPlayerSettings(); }

PlayerSettings* FindPlayerSettings()
{
    Object* manager = GetGlobalManager(kPlayerSettings);
    return manager != nullptr && manager->GetClassID() == PlayerSettings::kClassID
               ? static_cast<PlayerSettings*>(manager)
               : nullptr;
}

IMPLEMENT_OBJECT_CLASS(PlayerSettings)
IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)
