#pragma once
// Shared by the sprite toolkit's tests: the script component fixture with the toolkit's class-wide state
// reset around each test, a resources manager the toolkit's loaders read, and small sprite records.
#include <string>

#include <gtest/gtest.h>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/Skrimkit/Settings/skrimSettings.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

class ResourceManager;

namespace skrimtest
{
class SkrimkitTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // A fresh resources manager in its slot (once per test).
    ResourceManager& Resources();
    // Puts the object under the path (kept in lower case, as the engine keeps resource paths).
    void AddResource(const std::string& path, OrvelEngine::Object* object);
    void RemoveResource(const std::string& path);

    // A holder asset whose target is the object, kept under the toolkit's resource folder at the name.
    managed::Ref<Skrimkit::skrimResourceHolder> AddHolder(const std::string& name, OrvelEngine::Object* target);
    // A collection component on a new game object.
    managed::Ref<Skrimkit::skrimSpriteCollectionData> NewCollection(const char* name);

private:
    ResourceManager* m_Resources = nullptr;
};

// A quad sprite of the size in units centred on the origin, texture corners (u0, v0) to (u1, v1), untrimmed.
managed::Ref<Skrimkit::skrimSpriteInfo> QuadSprite(const char* name, float width, float height, float u0 = 0.0f,
                                                   float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
// A sprites array of the records.
managed::Ref<managed::Array<Skrimkit::skrimSpriteInfo>> SpriteArray(
    std::initializer_list<managed::Ref<Skrimkit::skrimSpriteInfo>> sprites);
managed::Ref<System::String> Text(const char* text);
::testing::AssertionResult VectorNear(OrvelEngine::Vector3 actual, OrvelEngine::Vector3 expected, float tolerance = 1e-4f);
::testing::AssertionResult VectorNear(OrvelEngine::Vector2 actual, OrvelEngine::Vector2 expected, float tolerance = 1e-4f);
} // namespace skrimtest
