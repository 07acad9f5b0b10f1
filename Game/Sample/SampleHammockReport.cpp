#include "Game/Sample/SampleHammockReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleHammockReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleHammockReport") {}

void SampleHammockReport::Update()
{
    if (m_Reported || Time::get_time() < m_ReportAfter)
        return;
    m_Reported = true;
    char line[128];
    const float height = get_transform()->get_position().y - m_FloorTop;
    std::snprintf(line, sizeof line, "Hammock: the box rests %.2f above the floor", static_cast<double>(height));
    Debug::Log(System::String::New(line).Get());
    Ref<GameObject> cart = GameObject::Find(System::String::New("Cart").Borrow());
    if (cart != nullptr)
    {
        const float rests = cart->get_transform()->get_position().y - m_FloorTop;
        std::snprintf(line, sizeof line, "Cart: rests %.3f above the floor on its four wheels", static_cast<double>(rests));
        Debug::Log(System::String::New(line).Get());
    }
    Ref<GameObject> spring = GameObject::Find(System::String::New("Spring Body").Borrow());
    if (spring == nullptr)
        return;
    const float length = (spring->get_transform()->get_position() - m_SpringHook).get_magnitude();
    std::snprintf(line, sizeof line, "Spring: the body hangs %.2f from its hook, its band %.2f to %.2f",
                  static_cast<double>(length), static_cast<double>(m_SpringMin), static_cast<double>(m_SpringMax));
    Debug::Log(System::String::New(line).Get());
}
