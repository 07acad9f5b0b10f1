#include "Game/Sample/SampleContacts2DReport.h"

#include <cmath>
#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleContacts2DReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleContacts2DReport") {}

namespace
{
Ref<System::String> Contacts2DNameOf(Collider2D* collider)
{
    if (Object::op_Equality(collider, nullptr))
        return System::String::New("nothing");
    return collider->get_gameObject()->get_name();
}

void LogJoined(const char* first, System::String* name, const char* last)
{
    Ref<System::String> text = System::String::Concat(System::String::New(first).Get(), name);
    Debug::Log(System::String::Concat(text.Get(), System::String::New(last).Get()).Get());
}
} // namespace

void SampleContacts2DReport::OnCollisionEnter2D(Collision2D* collision)
{
    if (m_Touched || collision == nullptr)
        return;
    m_Touched = true;
    LogJoined("Contacts 2D: the top box first touched ", Contacts2DNameOf(collision->get_collider()).Get(), "");
}

void SampleContacts2DReport::OnTriggerEnter2D(Collider2D* other)
{
    if (m_Entered)
        return;
    m_Entered = true;
    LogJoined("Contacts 2D: ", Contacts2DNameOf(other).Get(), " entered the trigger strip");
}

void SampleContacts2DReport::OnTriggerExit2D(Collider2D* other)
{
    if (m_Left)
        return;
    m_Left = true;
    LogJoined("Contacts 2D: ", Contacts2DNameOf(other).Get(), " left the trigger strip");
}

void SampleContacts2DReport::Update()
{
    if (m_JointsReportAfter <= 0.0f || m_Reported || Time::get_time() < m_JointsReportAfter)
        return;
    m_Reported = true;
    char line[112];
    Ref<GameObject> pendulum = GameObject::Find(System::String::New("Pendulum 2D").Borrow());
    if (pendulum != nullptr)
    {
        // The turn from the start pose, in (-180, 180].
        float turned = std::fmod(pendulum->get_transform()->get_eulerAngles().z - m_PendulumStartAngle, 360.0f);
        if (turned > 180.0f)
            turned -= 360.0f;
        if (turned <= -180.0f)
            turned += 360.0f;
        std::snprintf(line, sizeof line, "Joints 2D: the pendulum turned %.1f degrees on its hinge",
                      static_cast<double>(turned));
        Debug::Log(System::String::New(line).Get());
    }
    Ref<GameObject> bob = GameObject::Find(System::String::New("Bob 2D").Borrow());
    if (bob != nullptr)
    {
        const Vector3 at = bob->get_transform()->get_position();
        const float dx = at.x - m_RopeTopX;
        const float dy = at.y - m_RopeTopY;
        std::snprintf(line, sizeof line, "Joints 2D: the rope holds its bob %.3f from its top",
                      static_cast<double>(std::sqrt(dx * dx + dy * dy)));
        Debug::Log(System::String::New(line).Get());
    }
}
