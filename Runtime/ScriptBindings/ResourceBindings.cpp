// The native bodies behind the script-side layer masks, device facts and text assets. Layer names are
// table keys only; text assets are read within their stored length.
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/DeviceUniqueIdentifier.h"

namespace
{
ScriptingStringRef LayerMask_LayerToName(int32_t layer)
{
    // Negative layers are out of bounds as well: they become large unsigned numbers.
    return ScriptingStringFromCpp(Orvel::TagManager::LayerToName(static_cast<uint32_t>(layer)));
}

int32_t LayerMask_NameToLayer(ScriptingStringPtr name) { return Orvel::TagManager::NameToLayer(ScriptingStringToCpp(name)); }

int32_t SystemInfo_Get_GraphicsShaderLevel() { return GetGraphicsShaderLevel(); }

ScriptingStringRef SystemInfo_Get_DeviceUniqueIdentifier()
{
    return ScriptingStringFromCpp(GetDeviceUniqueIdentifier());
}

// Text up to the first NUL, never past the stored length.
ScriptingStringRef TextAsset_Get_Text(ScriptingObjectPtr self)
{
    const std::string& script = GetNativeOrThrow<TextAsset>(self)->GetScript();
    const void* nul = std::memchr(script.data(), '\0', script.size());
    const size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - script.data()) : script.size();
    return ScriptingStringNewLength(script.data(), length);
}

// Every byte, NULs included.
ScriptingArrayRef TextAsset_Get_Bytes(ScriptingObjectPtr self)
{
    const std::string& script = GetNativeOrThrow<TextAsset>(self)->GetScript();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr byteClass = manager != nullptr ? manager->GetCommonClasses().byte : nullptr;
    return ValuesToScriptingArray(byteClass, reinterpret_cast<const uint8_t*>(script.data()),
                                  static_cast<int32_t>(script.size()));
}

void RegisterResourceBindings()
{
    RegisterInternalCall("OrvelEngine.LayerMask::LayerToName", &LayerMask_LayerToName);
    RegisterInternalCall("OrvelEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
    RegisterInternalCall("OrvelEngine.SystemInfo::get_graphicsShaderLevel", &SystemInfo_Get_GraphicsShaderLevel);
    RegisterInternalCall("OrvelEngine.SystemInfo::get_deviceUniqueIdentifier", &SystemInfo_Get_DeviceUniqueIdentifier);
    RegisterInternalCall("OrvelEngine.TextAsset::get_text", &TextAsset_Get_Text);
    RegisterInternalCall("OrvelEngine.TextAsset::get_bytes", &TextAsset_Get_Bytes);
}

const bool s_ResourceBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterResourceBindings);
    return true;
}();
} // namespace
