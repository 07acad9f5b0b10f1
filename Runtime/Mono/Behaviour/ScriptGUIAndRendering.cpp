// What a script behaviour does for other modules' passes: the OnGUI pass per GUI event, the camera's
// OnRenderImage filter, and the audio filter that runs OnAudioFilterRead.
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"

#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"

namespace Orvel
{
namespace
{
constexpr int32_t kCameraClassID = 20;
constexpr int32_t kEventTypeUsed = 12;


bool EventWasUsed(const ScriptGUISlots* gui)
{
    return gui != nullptr && gui->currentEventType != nullptr && gui->currentEventType() == kEventTypeUsed;
}

void RenderImageThroughBehaviour(Behaviour& behaviour, Object* source, Object* destination)
{
    static_cast<MonoBehaviour&>(behaviour).RenderImageFilter(source, destination);
}

Object* FindCamera(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentExact(kCameraClassID) : nullptr;
}
} // namespace

void* MonoBehaviour::GetGUIObjectState()
{
    const ScriptGUISlots* gui = GetScriptGUISlots();
    if (m_GUIObjectState == nullptr && gui != nullptr && gui->createObjectState != nullptr)
        m_GUIObjectState = gui->createObjectState();
    return m_GUIObjectState;
}

bool MonoBehaviour::DoGUI(int32_t layoutMode, int32_t skinMode)
{
    ScriptingObjectRef instance(GetInstance());
    const CommonScriptingClasses* common = CommonScriptClasses();
    if (!instance || !HasMethod(kScriptMethodGUI) || common == nullptr)
        return false;
    RunDeferredStart();
    if (!IsBoundScriptInstance(instance))
        return false;
    const ScriptGUISlots* gui = GetScriptGUISlots();
    void* state = GetGUIObjectState();
    if (gui != nullptr)
    {
        gui->beginClip();
        gui->beginObjectState(state);
    }
    ScriptingInvocation begin(common->startGUIPass);
    begin.Arguments().AddInt(skinMode);
    begin.Arguments().AddInt(GetInstanceID());
    begin.Arguments().AddInt(layoutMode);
    begin.objectInstanceIDContextForException = GetInstanceID();
    if (begin.method)  // the script API's GUI helper may be missing: OnGUI runs all the same
        begin.Invoke();

    ScriptingInvocationNoArgs onGUI(m_Methods[kScriptMethodGUI]);
    onGUI.object = instance;
    onGUI.objectInstanceIDContextForException = GetInstanceID();
    onGUI.logException = false;
    ScriptingObjectRef exception;
    onGUI.Invoke(&exception);
    if (!exception)
    {
        ScriptingInvocation end(common->endGUI);
        end.Arguments().AddInt(layoutMode);
        end.objectInstanceIDContextForException = GetInstanceID();
        if (end.method)
            end.Invoke();
        if (gui != nullptr)
        {
            gui->endObjectState();
            gui->endClip();
        }
        return EventWasUsed(gui);
    }
    // A GUI exit thrown on purpose ends the pass quietly; anything else is logged.
    ScriptingInvocation fromException("OrvelEngine.dll", "OrvelEngine", "GUIUtility", "EndGUIFromException");
    fromException.Arguments().AddObject(exception);
    fromException.logException = false;
    const bool normalExit = fromException.method && fromException.InvokeBool();
    if (gui != nullptr)
    {
        gui->resetClip();
        gui->endObjectState();
    }
    if (normalExit)
        return EventWasUsed(gui);
    LogScriptingException(exception, GetInstanceID(), "");
    return false;
}

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    ScriptingObjectRef instance(GetInstance());
    if (!instance)
        return;
    RunDeferredStart();
    if (!IsBoundScriptInstance(instance) || !HasMethod(kScriptMethodRenderImage))
        return;
    ScriptingObjectRef sourceWrapper(GetOrCreateScriptWrapper(source));
    ScriptingObjectRef destinationWrapper(GetOrCreateScriptWrapper(destination));
    ScriptingInvocation invocation(m_Methods[kScriptMethodRenderImage]);
    invocation.object = instance;
    invocation.Arguments().AddObject(sourceWrapper);
    invocation.Arguments().AddObject(destinationWrapper);
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}

void MonoBehaviour::AttachImageEffect()
{
    const ScriptImageFilterSlots* filters = GetScriptImageFilterSlots();
    if (!HasMethod(kScriptMethodRenderImage) || filters == nullptr || filters->addFilter == nullptr)
        return;
    Object* camera = FindCamera(*this);
    if (camera == nullptr)
        return;
    const CommonScriptingClasses* common = CommonScriptClasses();
    ScriptingMethodPtr method = m_Methods[kScriptMethodRenderImage].method;
    const bool toLDR = common != nullptr && common->imageEffectTransformsToLDR != nullptr &&
                       ScriptingMethodHasAttribute(method, common->imageEffectTransformsToLDR);
    const bool opaque = common != nullptr && common->imageEffectOpaque != nullptr &&
                        ScriptingMethodHasAttribute(method, common->imageEffectOpaque);
    filters->addFilter(*camera, *this, &RenderImageThroughBehaviour, toLDR, opaque);
}

void MonoBehaviour::DetachImageEffect()
{
    const ScriptImageFilterSlots* filters = GetScriptImageFilterSlots();
    if (!HasMethod(kScriptMethodRenderImage) || filters == nullptr || filters->removeFilter == nullptr)
        return;
    if (Object* camera = FindCamera(*this))
        filters->removeFilter(*camera, *this);
}

audio::Unit* MonoBehaviour::GetAudioCustomFilter()
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioFilter == nullptr)
    {
        if (!HasMethod(kScriptMethodAudioFilterRead) || !IsGameObjectActive())
            return nullptr;
        m_AudioFilter = audio->CreateScriptFilter(this);
        if (m_AudioFilter == nullptr)
            return nullptr;
    }
    return audio->GetScriptFilterUnit(m_AudioFilter);
}

audio::Unit* MonoBehaviour::GetAudioCustomFilterDSP()
{
    IAudio* audio = GetIAudio();
    return audio != nullptr && m_AudioFilter != nullptr ? audio->FindScriptFilterUnit(m_AudioFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return;
    // Disabling never makes a filter; enabling makes it when the script has one to run.
    if (audio::Unit* unit = bypass ? GetAudioCustomFilterDSP() : GetAudioCustomFilter())
        audio->SetUnitBypass(unit, bypass);
}

void MonoBehaviour::DeleteAudioFilter()
{
    if (m_AudioFilter == nullptr)
        return;
    if (IAudio* audio = GetIAudio())
        audio->DestroyScriptFilter(m_AudioFilter);
    m_AudioFilter = nullptr;
}
} // namespace Orvel
