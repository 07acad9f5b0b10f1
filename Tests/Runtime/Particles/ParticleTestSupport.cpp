#include "Tests/Runtime/Particles/ParticleTestSupport.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace particletest
{
namespace
{
ParticleTest* s_Current = nullptr;

void ParticleTestRecord(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                        uint32_t, int32_t)
{
    if (s_Current != nullptr)
        s_Current->messages.push_back(message);
}

int ParticleTestConsole(int, const char* format, va_list arguments)
{
    char line[512];
    std::vsnprintf(line, sizeof(line), format, arguments);
    if (s_Current != nullptr)
        s_Current->consoleLines.push_back(line);
    return 0;
}

class ParticleEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The active-list trace is read once, before the first system joins.
        setenv("ORVEL_TRACE_PARTICLES", "on", 1);
        StartEngineForTests();
    }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_ParticleEnvironment =
    testing::AddGlobalTestEnvironment(new ParticleEnvironment);

void ParticleTestDeleteAllOfClass(int32_t classID)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace

void ParticleTest::SetUp()
{
    s_Current = this;
    SetLogPreprocessHook(&ParticleTestRecord);
    SetConsolePrintHook(&ParticleTestConsole);
}

void ParticleTest::TearDown()
{
    ParticleTestDeleteAllOfClass(Component::kClassID);
    ParticleTestDeleteAllOfClass(GameObject::kClassID);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Current = nullptr;
}

GameObject* ParticleTest::NewObject(const char* name, bool active)
{
    GameObject* gameObject = NewDetached<GameObject>();
    gameObject->SetName(name);
    gameObject->SetActive(active);
    Add<Transform>(*gameObject);
    return gameObject;
}

Component* ParticleTest::Add(GameObject& gameObject, int32_t classID)
{
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

ParticleSystem* ParticleTest::ReadSystem(const ParticleSystemFixture& fixture)
{
    ParticleSystem* system = NewDetached<ParticleSystem>();
    ReadObjectFromMemory(*system, ParticleSystemBody(0, fixture), kNoTransferInstructionFlags);
    return system;
}

ParticleSystemRenderer* ParticleTest::ReadRenderer(const ParticleRendererFixture& fixture)
{
    ParticleSystemRenderer* renderer = NewDetached<ParticleSystemRenderer>();
    ReadObjectFromMemory(*renderer, ParticleSystemRendererBody(0, fixture), kNoTransferInstructionFlags);
    renderer->CheckConsistency();
    return renderer;
}

ParticleSystem* ParticleTest::LoadSystem(const ParticleSystemFixture& fixture, const char* name, bool active)
{
    ParticleSystem* system = ReadSystem(fixture);
    NewObject(name, active)->AttachComponent(*system);
    return system;
}

bool ParticleTest::Logged(const std::string& text) const
{
    for (const std::string& message : messages)
        if (message.find(text) != std::string::npos)
            return true;
    for (const std::string& line : consoleLines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace particletest
