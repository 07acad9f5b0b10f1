// The native bodies behind the script-side WWW: one engine request per script object, held in the
// object's first field (no instance ID: these objects are not wrappers). Every call but InitWWW and
// DestroyWWW raises "WWW class has already been disposed." once the request is gone.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Runtime/Streaming/AssetBundleCreateOperation.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr char kWWWCachedDataError[] = "WWWCached data can only be accessed using the assetBundle property!";
constexpr int32_t kWWWPlainRequest = 1;
constexpr int32_t kWWWCachedRequest = 2;
constexpr int32_t kWWWTextureLoadMode = 4;

// The script object's first field: the request.
WWW** WWWRequestField(ScriptingObjectPtr self)
{
    return reinterpret_cast<WWW**>(ScriptingRecordSlot(self));
}

WWW* WWWRequestOrRaise(ScriptingObjectPtr self)
{
    WWW** field = WWWRequestField(self);
    if (field == nullptr || *field == nullptr)
        RaiseNullReferenceException("WWW class has already been disposed.");
    return *field;
}

// The body's size as a count scripts can hold; -1 (with an error logged) when the request reports
// none that fits.
int32_t WWWReadableSize(WWW& request)
{
    const int32_t size = request.GetSize();
    if (size < 0)
    {
        ErrorString("The downloaded data is too large to be read.");
        return -1;
    }
    return request.GetData() != nullptr ? size : 0;
}

// Stores the new request in the script object, releasing the one it had.
void StoreRequest(ScriptingObjectPtr self, WWW* request)
{
    WWW** field = WWWRequestField(self);
    if (field == nullptr)
    {
        if (request != nullptr)
            request->Release();
        RaiseNullReferenceException("WWW class has already been disposed.");
    }
    // A second start on one object lets the first request go rather than leak it.
    WWW* previous = *field;
    *field = request;
    if (previous != nullptr)
        previous->Release();
}

void WWW_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData, ScriptingArrayPtr headers)
{
    const std::string urlText = ScriptingStringToCpp(url);
    WWW::WWWHeaders headerMap;
    const int32_t count = static_cast<int32_t>(ScriptingArrayLength(headers));
    // Pairs of name and value; a later pair of the same name replaces an earlier one, a lone name is dropped.
    for (int32_t i = 0; i < count - 1; i += 2)
    {
        std::string name = ScriptingStringToCpp(reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElementRef(headers, i)));
        headerMap[name] = ScriptingStringToCpp(reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElementRef(headers, i + 1)));
    }
    const char* data = nullptr;
    int32_t length = -1;
    if (postData != nullptr)
    {
        length = static_cast<int32_t>(ScriptingArrayLength(postData));
        data = length > 0 ? static_cast<const char*>(ScriptingArrayElementPtr(postData, 0, 1)) : nullptr;
    }
    StoreRequest(self, WWW::Create(urlText.c_str(), data, length, headerMap, false, 0, 0));
}

// A cached request: the container's content goes into the download cache under the URL and version.
void WWW_InitCachedWWW(ScriptingObjectPtr self, ScriptingStringPtr url, int32_t version, uint32_t crc)
{
    const std::string urlText = ScriptingStringToCpp(url);
    StoreRequest(self, WWW::Create(urlText.c_str(), nullptr, 0, WWW::WWWHeaders(), true, version, crc));
}

// The bundle made from the finished download's container; the bundle keeps the content through the loader.
ScriptingObjectPtr WWW_Get_AssetBundle(ScriptingObjectPtr self)
{
    WWW* request = WWWRequestOrRaise(self);
    if (!request->IsDone())
    {
        ErrorString("The asset bundle can't be made before the download is done.");
        return nullptr;
    }
    if (request->GetWebFileLoader() == nullptr)
    {
        const std::string error = request->GetError();
        ErrorString(("The download of '" + request->GetUrl() + "' holds no asset bundle" +
                     (error.empty() ? std::string(".") : ": " + error))
                        .c_str());
        return nullptr;
    }
    AssetBundleCreateOperation* operation = new AssetBundleCreateOperation(request->GetWebFileLoader());
    AssetBundle* bundle = operation->IsDone() ? operation->GetAssetBundle() : nullptr;
    if (bundle == nullptr)
        ErrorString(("No asset bundle could be made from '" + request->GetUrl() + "': " + operation->GetError()).c_str());
    operation->Release();
    return ScriptingWrapperFor(bundle);
}

void WWW_DestroyWWW(ScriptingObjectPtr self, bool cancel)
{
    WWW** field = WWWRequestField(self);
    if (field == nullptr || *field == nullptr)
        return;
    WWW* request = *field;
    *field = nullptr;
    if (cancel)
        request->Cancel();
    request->Release();
}

bool WWW_Get_IsDone(ScriptingObjectPtr self)
{
    return WWWRequestOrRaise(self)->IsDone();
}

ScriptingStringRef WWW_Get_Error(ScriptingObjectPtr self)
{
    const std::string error = WWWRequestOrRaise(self)->GetError();
    if (error.empty())
        return nullptr;
    return ScriptingStringFromCpp(error);
}

ScriptingArrayRef WWW_Get_Bytes(ScriptingObjectPtr self)
{
    WWW* request = WWWRequestOrRaise(self);
    if (request->GetRequestKind() == kWWWCachedRequest)
    {
        ErrorString(kWWWCachedDataError);
        return nullptr;
    }
    if (request->GetSecurityPolicy() != kWWWPlainRequest)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr byteClass = manager != nullptr ? manager->GetCommonClasses().byte : nullptr;
    if (!request->IsDownloadingDone())
        return NewScriptingArray(byteClass, 0);
    const int32_t size = WWWReadableSize(*request);
    if (size <= 0)
        return NewScriptingArray(byteClass, 0);
    return ValuesToScriptingArray(byteClass, request->GetData(), size);
}

ScriptingStringRef WWW_Get_ResponseHeadersString(ScriptingObjectPtr self)
{
    return ScriptingStringFromCpp(WWWRequestOrRaise(self)->GetResponseHeaders());
}

ScriptingObjectPtr WWW_GetTexture(ScriptingObjectPtr self, bool markNonReadable)
{
    WWW* request = WWWRequestOrRaise(self);
    if (request->GetRequestKind() == kWWWCachedRequest)
    {
        ErrorString(kWWWCachedDataError);
        return nullptr;
    }
    Texture2D* texture = CreateRuntimeTexture2D(kWWWTextureLoadMode, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    const int32_t size = request->IsDownloadingDone() ? WWWReadableSize(*request) : -1;
    if (size < 0)
        LoadMemoryImageIntoTexture(*texture, nullptr, 0, false, false);
    else
    {
        LoadMemoryImageIntoTexture(*texture, request->GetData(), static_cast<size_t>(size), false, markNonReadable);
        if (request->GetSecurityPolicy() != kWWWPlainRequest)
            texture->SetIsReadable(false);
    }
    return ScriptingWrapperFor(texture);
}

void RegisterWWWBindings()
{
    RegisterInternalCall("OrvelEngine.WWW::InitWWW", &WWW_InitWWW);
    RegisterInternalCall("OrvelEngine.WWW::DestroyWWW", &WWW_DestroyWWW);
    RegisterInternalCall("OrvelEngine.WWW::get_isDone", &WWW_Get_IsDone);
    RegisterInternalCall("OrvelEngine.WWW::get_error", &WWW_Get_Error);
    RegisterInternalCall("OrvelEngine.WWW::get_bytes", &WWW_Get_Bytes);
    RegisterInternalCall("OrvelEngine.WWW::get_responseHeadersString", &WWW_Get_ResponseHeadersString);
    RegisterInternalCall("OrvelEngine.WWW::GetTexture", &WWW_GetTexture);
    RegisterInternalCall("OrvelEngine.WWW::InitCachedWWW", &WWW_InitCachedWWW);
    RegisterInternalCall("OrvelEngine.WWW::get_assetBundle", &WWW_Get_AssetBundle);
}

const bool s_WWWBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterWWWBindings);
    return true;
}();
} // namespace
