#pragma once
// The engine started once for the 2D physics tests; each test gets 2D settings in slot 16, a time manager
// on a fake clock in slot 7 and a log recorder, and leaves an empty world behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace physics2dtest
{
// Written, read into a fresh object and written again: the two writes are byte-equal.
template <class T>
void ExpectWriteReadWriteEqual(T& source, T& copy)
{
    std::vector<UInt8> first, second;
    WriteObjectToMemory(source, first, 0);
    ReadObjectFromMemory(copy, first, 0);
    WriteObjectToMemory(copy, second, 0);
    EXPECT_EQ(first, second);
}

class Physics2DTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Orvel::GameObject* NewObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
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
    // Fixed steps of the 2D manager, the way the player loop runs them.
    void Step(int count);
    bool Logged(const std::string& text) const;

    Physics2DSettings* settings = nullptr;
    TimeManager* time = nullptr;
    std::vector<std::string> messages;
};
} // namespace physics2dtest
