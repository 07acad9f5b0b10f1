#include "ScriptAPI/IMGUI/GUIStyleState.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine
{
using managed::Ref;

// Releasing a record is engine work: the finalizers run on the main thread.
ORVEL_DEFINE_CLASS(GUIStyleState, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIStyleState")
{
    c.Serializable();
    c.Finalizer<&GUIStyleState::Finalize>(true);
}

void GUIStyleState::Ctor()
{
    Init();
}

void GUIStyleState::Ctor(GUIStyle* sourceStyle, void* source)
{
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
    m_Background = GetBackgroundInternal();
}

void GUIStyleState::Init()
{
    ORVEL_ICALL(void (*)(GUIStyleState*), "OrvelEngine.GUIStyleState::Init()")(this);
}

void GUIStyleState::Cleanup()
{
    ORVEL_ICALL(void (*)(GUIStyleState*), "OrvelEngine.GUIStyleState::Cleanup()")(this);
}

Ref<Texture2D> GUIStyleState::GetBackgroundInternal()
{
    return Ref<Texture2D>(ORVEL_ICALL(Texture2D* (*)(GUIStyleState*),
                                      "OrvelEngine.GUIStyleState::GetBackgroundInternal()")(this));
}

void GUIStyleState::SetBackgroundInternal(Texture2D* value)
{
    ORVEL_ICALL(void (*)(GUIStyleState*, Texture2D*),
                "OrvelEngine.GUIStyleState::SetBackgroundInternal(OrvelEngine.Texture2D)")(this, value);
}

Ref<Texture2D> GUIStyleState::get_background()
{
    m_Background = GetBackgroundInternal();
    return m_Background;
}

void GUIStyleState::set_background(Texture2D* value)
{
    SetBackgroundInternal(value);
    m_Background = value;
}

void GUIStyleState::set_textColor(Color value)
{
    ORVEL_ICALL(void (*)(GUIStyleState*, Color*), "OrvelEngine.GUIStyleState::INTERNAL_set_textColor(OrvelEngine.Color&)")(
        this, &value);
}

// A state inside a style frees nothing; the release's error is raised again once the object is done with.
void GUIStyleState::Finalize()
{
    if (m_SourceStyle == nullptr)
        Cleanup();
}
} // namespace OrvelEngine
