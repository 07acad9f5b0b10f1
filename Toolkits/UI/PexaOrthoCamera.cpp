#include "Toolkits/UI/PexaOrthoCamera.h"

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Screen.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaOrthoCamera, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaOrthoCamera") {}

void PexaOrthoCamera::Start()
{
    ownCamera = GetComponent<Camera>();
    cachedTransform = get_transform();
    if (Ref<Camera> camera = ownCamera; Object::op_Implicit(camera.Get()))
        camera->set_orthographic(true);
}

void PexaOrthoCamera::Update()
{
    Ref<Camera> camera = ownCamera;
    Ref<Transform> own = cachedTransform;
    if (!Object::op_Implicit(camera.Get()) || !Object::op_Implicit(own.Get()))
        return;
    const Rect r = camera->get_rect();
    const float height = static_cast<float>(Screen::get_height());
    const float size = (r.get_yMax() * height - r.get_yMin() * height) * 0.5f * own->get_lossyScale().y;
    if (!Mathf::Approximately(camera->get_orthographicSize(), size))
        camera->set_orthographicSize(size);
}
