#include "Game/Shell/OverheadBar.h"

#include "Game/Data/GameState.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(OverheadBar, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "OverheadBar") {}

namespace
{
void OverheadBarPut(OrvelEngine::GameObject* layer, float x, float y, float z)
{
    Ref<OrvelEngine::GameObject> held(layer);
    held->get_transform()->set_position(Vector3(x, y, z));
}
} // namespace

void OverheadBar::Ctor()
{
    fill = 1.0f;
    fullWidth = 120;
}

void OverheadBar::Awake()
{
    Ref<OrvelEngine::GameObject> middle = middleLayer;
    fillTexture = middle->GetComponent<OrvelEngine::GUITexture>();
}

void OverheadBar::Start()
{
    Place();
}

void OverheadBar::Update()
{
    Place();
    Refresh();
}

void OverheadBar::Place()
{
    Ref<OrvelEngine::Component> followed = target;
    Ref<OrvelEngine::Collider> collider = followed->GetComponent<OrvelEngine::Collider>();
    const OrvelEngine::Bounds bounds = collider->get_bounds();
    Vector3 anchor = followed->get_transform()->get_position();
    // Seats 0 and 1 look at the table from -z, seats 2 and 3 from +z: the bar goes on the far side.
    Ref<SeatPlayer> seat = GameState::get_Instance()->get_MySeat();
    const float half = bounds.get_size().z * 0.5f;
    anchor.z += seat->SeatIndex <= 1 ? half : -half;
    Ref<OrvelEngine::Camera> view = camera;
    const Vector3 screen = view->WorldToScreenPoint(anchor);
    const float x = screen.x / static_cast<float>(OrvelEngine::Screen::get_width());
    const float y = screen.y / static_cast<float>(OrvelEngine::Screen::get_height());
    OverheadBarPut(middleLayer.Get(), x, y, 1.0f);
    OverheadBarPut(backLayer.Get(), x, y, 0.0f);
    OverheadBarPut(frontLayer.Get(), x, y, 2.0f);
}

void OverheadBar::SetFill(float value)
{
    fill = value;
    Refresh();
}

void OverheadBar::Refresh()
{
    if (!(fill >= 0.0f && fill <= 1.0f))
        return;
    Ref<OrvelEngine::GUITexture> texture = fillTexture;
    OrvelEngine::Rect inset = texture->get_pixelInset();
    inset.width = fill * static_cast<float>(fullWidth);
    texture->set_pixelInset(inset);
}
