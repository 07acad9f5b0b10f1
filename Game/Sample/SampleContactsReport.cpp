#include "Game/Sample/SampleContactsReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleContactsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleContactsReport") {}

namespace
{
void ContactsLog(const char* line)
{
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}

std::string ContactsNameOf(Object* object)
{
    if (!Object::op_Implicit(object))
        return "nothing";
    Ref<System::String> name = object->get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}

float BalloonHeight()
{
    Ref<GameObject> balloon = GameObject::Find(System::String::New("Balloon").Borrow());
    return balloon != nullptr ? balloon->get_transform()->get_position().y : 0.0f;
}
} // namespace

void SampleContactsReport::Start()
{
    if (m_ReportsBalloon != 0)
        m_BalloonStart = BalloonHeight();
}

void SampleContactsReport::Update()
{
    if (m_ReportsBalloon == 0 || m_Reported || Time::get_time() < m_ReportAfter)
        return;
    m_Reported = true;
    char line[96];
    std::snprintf(line, sizeof line, "Balloon: risen %.2f above its start", double(BalloonHeight() - m_BalloonStart));
    ContactsLog(line);
}

void SampleContactsReport::OnTriggerEnter(Collider* other)
{
    if (m_ReportsBalloon == 0)
        return;
    ContactsLog(("Trigger: the crate entered " + ContactsNameOf(other)).c_str());
}

void SampleContactsReport::OnTriggerExit(Collider* other)
{
    if (m_ReportsBalloon == 0)
        return;
    ContactsLog(("Trigger: the crate left " + ContactsNameOf(other)).c_str());
}

void SampleContactsReport::OnCollisionEnter(Collision* collision)
{
    Ref<GameObject> other = collision != nullptr ? collision->get_gameObject() : nullptr;
    if (m_ReportsBalloon == 0 || m_HitFloor || ContactsNameOf(other.Get()) != "Floor")
        return;
    m_HitFloor = true;
    char line[96];
    std::snprintf(line, sizeof line, "Collision: the crate hit the Floor at %.2f",
                  double(collision->get_relativeVelocity().get_magnitude()));
    ContactsLog(line);
}

void SampleContactsReport::OnJointBreak(float force)
{
    char line[96];
    std::snprintf(line, sizeof line, "OnJointBreak: the held box broke free (%.0f N)", double(force));
    ContactsLog(line);
}
