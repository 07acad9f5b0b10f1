#pragma once
// The engine started once for the particle tests; each test gets helpers for active game objects with
// components, systems read from fixture bodies, and a log recorder, and leaves no object behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Tools/SerializedFileWriter/ParticleSystemBodies.h"

namespace particletest
{
class ParticleTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active (or inactive) game object with a transform.
    Orvel::GameObject* NewObject(const char* name, bool active = true);
    Orvel::Component* Add(Orvel::GameObject& gameObject, int32_t classID);
    template <class T>
    T* Add(Orvel::GameObject& gameObject)
    {
        return static_cast<T*>(Add(gameObject, T::kClassID));
    }
    // A detached system read from the fixture body (its game object link is left out).
    ParticleSystem* ReadSystem(const ParticleSystemFixture& fixture);
    ParticleSystemRenderer* ReadRenderer(const ParticleRendererFixture& fixture);
    // The read system attached to a new game object, which the attachment finishes (mode 8 when active).
    ParticleSystem* LoadSystem(const ParticleSystemFixture& fixture, const char* name = "Sparks", bool active = true);
    bool Logged(const std::string& text) const;

public:
    std::vector<std::string> messages;
    std::vector<std::string> consoleLines;
};

template <class T>
T* NewDetached()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}
} // namespace particletest
