#include "Toolkits/UI/PexaViewportCamera.h"

#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Screen.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaViewportCamera, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaViewportCamera") {}

void PexaViewportCamera::Start()
{
    ownCamera = GetComponent<Camera>();
    if (!Object::op_Implicit(sourceCamera.Get()))
        sourceCamera = Camera::get_main();
}

void PexaViewportCamera::LateUpdate()
{
    Ref<Transform> first = topLeft;
    Ref<Transform> second = bottomRight;
    Ref<Camera> source = sourceCamera;
    Ref<Camera> camera = ownCamera;
    if (!Object::op_Implicit(first.Get()) || !Object::op_Implicit(second.Get()) || !Object::op_Implicit(source.Get()) ||
        !Object::op_Implicit(camera.Get()))
        return;
    const float width = static_cast<float>(Screen::get_width());
    const float height = static_cast<float>(Screen::get_height());
    // A screen with no size has no share to fit.
    if (width <= 0.0f || height <= 0.0f)
        return;
    const Vector3 a = source->WorldToScreenPoint(first->get_position());
    const Vector3 b = source->WorldToScreenPoint(second->get_position());
    const Rect rect(a.x / width, b.y / height, (b.x - a.x) / width, (a.y - b.y) / height);
    if (camera->get_rect() != rect)
        camera->set_rect(rect);
    const float size = fullSize * rect.height;
    if (camera->get_orthographicSize() != size)
        camera->set_orthographicSize(size);
}
