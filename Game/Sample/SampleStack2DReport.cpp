#include "Game/Sample/SampleStack2DReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleStack2DReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleStack2DReport") {}

void SampleStack2DReport::Update()
{
    if (m_Reported || Time::get_time() < m_ReportAfter)
        return;
    m_Reported = true;
    Ref<GameObject> top = GameObject::Find(System::String::New("Stack Box 5").Borrow());
    const Vector3 at = top != nullptr ? top->get_transform()->get_position() : Vector3(0.0f, -1000.0f, 0.0f);
    char line[96];
    std::snprintf(line, sizeof line, "Stack 2D: the top box rests at %.2f", static_cast<double>(at.y));
    Debug::Log(System::String::New(line).Get());
    // Just below the top box's upper face.
    Ref<Collider2D> found = Physics2D::OverlapPoint(Vector2(at.x, at.y + 0.4f), -1);
    Ref<System::String> name = found != nullptr ? found->get_gameObject()->get_name() : System::String::New("nothing");
    Ref<System::String> text = System::String::Concat(System::String::New("Stack 2D: the point overlap finds ").Get(),
                                                      name.Get());
    Debug::Log(text.Get());

    // From above the stack (below the button over it), straight down: the top box's upper face.
    const RaycastHit2D hit = Physics2D::Raycast(Vector2(at.x, at.y + 1.0f), Vector2(0.0f, -1.0f), 3.0f,
                                                Physics2D::DefaultRaycastLayers);
    Ref<System::String> hitName =
        Object::op_Inequality(hit.get_collider(), nullptr) ? hit.get_collider()->get_gameObject()->get_name()
                                                           : System::String::New("nothing");
    std::snprintf(line, sizeof line, " at %.2f", static_cast<double>(hit.get_point().y));
    Ref<System::String> ray = System::String::Concat(System::String::New("Stack 2D: the ray down hits ").Get(),
                                                     hitName.Get());
    Debug::Log(System::String::Concat(ray.Get(), System::String::New(line).Get()).Get());
}

void SampleStack2DReport::OnButtonClicked()
{
    Debug::Log(System::String::New("Stack 2D: the 2D button was clicked").Get());
}
