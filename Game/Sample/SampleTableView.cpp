#include "Game/Sample/SampleTableView.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(SampleTableView, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleTableView") {}

void SampleTableView::Start()
{
    m_Camera = GetComponent<OrvelEngine::Camera>();
    m_Root = Object::FindObjectOfType<PexaRoot>();
    LateUpdate();
}

void SampleTableView::LateUpdate()
{
    Ref<OrvelEngine::Camera> camera = m_Camera;
    Ref<PexaRoot> root = m_Root;
    if (!Object::op_Implicit(camera.Get()) || !Object::op_Implicit(root.Get()) || designHeight <= 0)
        return;
    const float size = halfDepth * static_cast<float>(root->get_effectiveHeight()) / static_cast<float>(designHeight);
    if (camera->get_orthographicSize() != size)
        camera->set_orthographicSize(size);
}
