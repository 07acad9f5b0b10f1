#include "Classes/Player/BundleDownloadScript.h"

#include <cstdio>
#include <deque>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/Type.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/WWW.h"

namespace
{
using OrvelEngine::WWW;

// The request in flight (held across frames, so a reference) and the URLs waiting for it: one download at a
// time, so the lines keep the script's order.
managed::Ref<WWW> s_Request;
std::string s_URL;
std::deque<std::string> s_Waiting;

void Release()
{
    if (s_Request != nullptr)
        s_Request->Dispose();
    s_Request = nullptr;
}

// Makes the bundle of the finished request and loads its cube, as a game script does after its yield.
void Finish(long long frame)
{
    managed::Ref<System::String> error = s_Request->get_error();
    if (error != nullptr)
    {
        LogToConsole("Bundle download at frame %lld: \"%s\" failed: %s\n", frame, s_URL.c_str(), error->ToUtf8().c_str());
        return;
    }
    managed::Ref<OrvelEngine::AssetBundle> bundle = s_Request->get_assetBundle();
    if (bundle == nullptr)
    {
        LogToConsole("Bundle download at frame %lld: \"%s\" is done but made no bundle\n", frame, s_URL.c_str());
        return;
    }
    managed::Ref<OrvelEngine::Object> cube =
        bundle->Load(System::String::New("cube").Borrow(), managed::TypeOfClass<OrvelEngine::GameObject>());
    LogToConsole("Bundle download at frame %lld: \"%s\" is done, its bundle made, %s\n", frame, s_URL.c_str(),
           cube != nullptr ? ("\"" + cube->get_name()->ToUtf8() + "\" loaded from it").c_str() : "no cube in it");
}
} // namespace

void BundleDownloadScriptStart(long long frame, const std::string& url)
{
    if (!managed::IsRuntimeInitialized())
    {
        LogToConsole("Bundle download at frame %lld: the scripts are not running yet\n", frame);
        return;
    }
    s_Waiting.push_back(url);
    BundleDownloadScriptStep(frame);
}

void BundleDownloadScriptStep(long long frame)
{
    if (s_Request != nullptr)
    {
        if (!s_Request->get_isDone())
            return;
        try
        {
            Finish(frame);
        }
        catch (const managed::ManagedException& e)
        {
            LogToConsole("Bundle download at frame %lld: raised %s\n", frame, e.Object()->m_Class->fullName.c_str());
        }
        Release();
    }
    if (s_Waiting.empty())
        return;
    s_URL = s_Waiting.front();
    s_Waiting.pop_front();
    try
    {
        s_Request = WWW::LoadFromCacheOrDownload(System::String::New(s_URL).Borrow(), 1, 0);
        LogToConsole("Bundle download at frame %lld: the game asks for \"%s\" through the download cache\n", frame,
               s_URL.c_str());
    }
    catch (const managed::ManagedException& e)
    {
        LogToConsole("Bundle download at frame %lld: raised %s\n", frame, e.Object()->m_Class->fullName.c_str());
    }
}

void BundleDownloadScriptStop()
{
    s_Waiting.clear();
    if (managed::IsRuntimeInitialized())
        Release();
    else
        s_Request.Detach(); // the runtime took its objects with it
}
