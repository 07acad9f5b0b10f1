#pragma once
// A test script that records every 2D collision and trigger message it receives, and can act on one of them
// (deactivate or destroy the other object, or destroy its own) the way game scripts do.
#include <string>
#include <vector>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collision2D.h"

namespace contact2dtest
{
// What one delivery showed the script, from the receiver's side.
struct Seen
{
    std::string line; // "<receiver> <message> <other object>"
    int32_t points = 0;
    float normalX = 0.0f, normalY = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;
    bool otherRigidbody = false;
    std::string pointCollider, pointOtherCollider;
};

enum class Act
{
    kNothing,
    kDeactivateOther,
    kDestroyOther,
    kDestroySelf,
};

std::vector<Seen>& SeenMessages();
// The message name on which the scripts act, and what they do then.
void ActOn(const std::string& message, Act act);

class Contact2DScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Contact2DScript)
public:
    ORVEL_DECLARE_METHOD(OnCollisionEnter2D, void(OrvelEngine::Collision2D*));
    ORVEL_DECLARE_METHOD(OnCollisionStay2D, void(OrvelEngine::Collision2D*));
    ORVEL_DECLARE_METHOD(OnCollisionExit2D, void(OrvelEngine::Collision2D*));
    ORVEL_DECLARE_METHOD(OnTriggerEnter2D, void(OrvelEngine::Collider2D*));
    ORVEL_DECLARE_METHOD(OnTriggerStay2D, void(OrvelEngine::Collider2D*));
    ORVEL_DECLARE_METHOD(OnTriggerExit2D, void(OrvelEngine::Collider2D*));

private:
    void Collision(const char* message, OrvelEngine::Collision2D* collision);
    void Trigger(const char* message, OrvelEngine::Collider2D* other);
    void Perform(const char* message, OrvelEngine::GameObject* other);
};
} // namespace contact2dtest
