#include "Game/Shell/SmallSceneScripts.h"
#include "ScriptAPI/Screen.h"

using managed::Ref;
using OrvelEngine::Camera;
using OrvelEngine::Rect;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(ViewportFitCamera, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ViewportFitCamera") {}

void ViewportFitCamera::Start()
{
    ownCamera = GetComponent<Camera>();
    if (!OrvelEngine::Object::op_Implicit(referenceCamera.Get()))
        referenceCamera = Camera::get_main();
}

void ViewportFitCamera::Update()
{
    if (!OrvelEngine::Object::op_Implicit(topLeftMarker.Get()) || !OrvelEngine::Object::op_Implicit(bottomRightMarker.Get()))
        return;
    Ref<Camera> reference = referenceCamera;
    Ref<Camera> own = ownCamera;
    const Vector3 a = managed::NullCheck(reference.Get())->WorldToScreenPoint(topLeftMarker->get_position());
    const Vector3 b = reference->WorldToScreenPoint(bottomRightMarker->get_position());
    const float width = static_cast<float>(OrvelEngine::Screen::get_width());
    const float height = static_cast<float>(OrvelEngine::Screen::get_height());
    const Rect wanted(a.x / width, b.y / height, (b.x - a.x) / width, (a.y - b.y) / height);
    const Rect current = managed::NullCheck(own.Get())->get_rect();
    if (current.x != wanted.x || current.y != wanted.y || current.width != wanted.width || current.height != wanted.height)
        own->set_rect(wanted);
    const float size = sizeFactor * wanted.height;
    if (own->get_orthographicSize() != size)
        own->set_orthographicSize(size);
}
