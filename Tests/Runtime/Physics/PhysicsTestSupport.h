#pragma once
// The engine started once for the physics tests; each test gets a physics manager in slot 9, a time
// manager on a fake clock in slot 7 and a log recorder, and leaves an empty world behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace physicstest
{
class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a transform at the position, optionally under a parent.
    Orvel::GameObject* NewObject(const char* name, const Vector3f& position = Vector3f::zero,
                                 Orvel::Transform* parent = nullptr);
    Orvel::Component* Add(Orvel::GameObject& gameObject, int32_t classID);
    template <class T>
    T* Add(Orvel::GameObject& gameObject)
    {
        return static_cast<T*>(Add(gameObject, T::kClassID));
    }
    template <class T>
    T* NewAsset()
    {
        T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        return object;
    }
    // Fixed steps of the manager, the way the player loop runs them.
    void Step(int count);
    bool Logged(const std::string& text) const;

    PhysicsManager* manager = nullptr;
    TimeManager* time = nullptr;
    std::vector<std::string> messages;
};

double& FakeNow();
} // namespace physicstest
