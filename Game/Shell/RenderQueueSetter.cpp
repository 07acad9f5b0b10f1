#include "Game/Shell/RenderQueueSetter.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Renderer.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(RenderQueueSetter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RenderQueueSetter") {}

void RenderQueueSetter::Ctor()
{
    renderQueue = 3100;
    disableAfterApply = false;
}

void RenderQueueSetter::Start()
{
    Apply();
}

void RenderQueueSetter::Apply()
{
    Ref<OrvelEngine::Renderer> renderer = GetComponent<OrvelEngine::Renderer>();
    if (OrvelEngine::Object::op_Implicit(renderer.Get()))
    {
        Ref<OrvelEngine::Material> shared = renderer->get_sharedMaterial();
        if (OrvelEngine::Object::op_Implicit(shared.Get()))
            shared->set_renderQueue(renderQueue);
    }
    if (disableAfterApply && OrvelEngine::Application::get_isPlaying())
        set_enabled(false);
}
