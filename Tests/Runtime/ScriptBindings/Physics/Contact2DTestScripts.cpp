#include "Tests/Runtime/ScriptBindings/Physics/Contact2DTestScripts.h"

#include "ScriptAPI/GameObject.h"

namespace contact2dtest
{
namespace engine = OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(Contact2DScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Contact2DScript") {}

namespace
{
std::string s_ActOn;
Act s_Act = Act::kNothing;

std::string NameOf(engine::Object* object)
{
    if (engine::Object::op_Equality(object, nullptr))
        return "null";
    Ref<System::String> name = object->get_name();
    return name != nullptr ? name->ToUtf8() : "";
}
} // namespace

std::vector<Seen>& SeenMessages()
{
    static std::vector<Seen> seen;
    return seen;
}

void ActOn(const std::string& message, Act act)
{
    s_ActOn = message;
    s_Act = act;
}

void Contact2DScript::Perform(const char* message, engine::GameObject* other)
{
    if (s_ActOn != message)
        return;
    switch (s_Act)
    {
    case Act::kDeactivateOther:
        if (other != nullptr)
            other->SetActive(false);
        break;
    case Act::kDestroyOther:
        engine::Object::Destroy(other);
        break;
    case Act::kDestroySelf:
        engine::Object::Destroy(get_gameObject().Get());
        break;
    case Act::kNothing:
        break;
    }
}

void Contact2DScript::Collision(const char* message, engine::Collision2D* collision)
{
    Seen seen;
    engine::Collider2D* other = collision != nullptr ? collision->get_collider() : nullptr;
    Ref<engine::GameObject> otherObject = engine::Object::op_Inequality(other, nullptr) ? other->get_gameObject() : nullptr;
    seen.line = NameOf(get_gameObject().Get()) + " " + message + " " + NameOf(otherObject.Get());
    if (collision != nullptr)
    {
        managed::Array<engine::ContactPoint2D>* contacts = collision->get_contacts();
        seen.points = contacts != nullptr ? contacts->get_Length() : -1;
        if (seen.points > 0)
        {
            const engine::ContactPoint2D& first = (*contacts)[0];
            seen.normalX = first.get_normal().x;
            seen.normalY = first.get_normal().y;
            Ref<engine::GameObject> a = first.get_collider() != nullptr ? first.get_collider()->get_gameObject() : nullptr;
            Ref<engine::GameObject> b =
                first.get_otherCollider() != nullptr ? first.get_otherCollider()->get_gameObject() : nullptr;
            seen.pointCollider = NameOf(a.Get());
            seen.pointOtherCollider = NameOf(b.Get());
        }
        seen.velocityX = collision->get_relativeVelocity().x;
        seen.velocityY = collision->get_relativeVelocity().y;
        seen.otherRigidbody = engine::Object::op_Inequality(collision->get_rigidbody(), nullptr);
    }
    SeenMessages().push_back(seen);
    Perform(message, otherObject.Get());
}

void Contact2DScript::Trigger(const char* message, engine::Collider2D* other)
{
    Seen seen;
    Ref<engine::GameObject> otherObject = engine::Object::op_Inequality(other, nullptr) ? other->get_gameObject() : nullptr;
    seen.line = NameOf(get_gameObject().Get()) + " " + message + " " + NameOf(otherObject.Get());
    SeenMessages().push_back(seen);
    Perform(message, otherObject.Get());
}

void Contact2DScript::OnCollisionEnter2D(engine::Collision2D* collision) { Collision("OnCollisionEnter2D", collision); }
void Contact2DScript::OnCollisionStay2D(engine::Collision2D* collision) { Collision("OnCollisionStay2D", collision); }
void Contact2DScript::OnCollisionExit2D(engine::Collision2D* collision) { Collision("OnCollisionExit2D", collision); }
void Contact2DScript::OnTriggerEnter2D(engine::Collider2D* other) { Trigger("OnTriggerEnter2D", other); }
void Contact2DScript::OnTriggerStay2D(engine::Collider2D* other) { Trigger("OnTriggerStay2D", other); }
void Contact2DScript::OnTriggerExit2D(engine::Collider2D* other) { Trigger("OnTriggerExit2D", other); }
} // namespace contact2dtest
