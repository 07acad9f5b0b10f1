#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Player/ResourceManager.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"

namespace skrimtest
{
using managed::Ref;
using namespace Skrimkit;

namespace
{
void ResetToolkitState()
{
    skrimSettings::instance = nullptr;
    skrimSettings::currentPlatform = nullptr;
    skrimCamera::instance = nullptr;
    skrimCamera::allCameras = nullptr;
    skrimCamera::platformSeamSet = false;
    skrimCamera::platformSeam = 0;
    skrimUpdateManager::instance = nullptr;
    skrimSpriteAnimator::globalState = 0;
}
} // namespace

void SkrimkitTest::SetUp()
{
    ScriptComponentTest::SetUp();
    ResetToolkitState();
}

void SkrimkitTest::TearDown()
{
    ResetToolkitState();
    if (m_Resources != nullptr)
    {
        SetGlobalManager(kResourceManager, nullptr);
        DeleteObjectImmediately(m_Resources);
        m_Resources = nullptr;
    }
    ScriptComponentTest::TearDown();
}

ResourceManager& SkrimkitTest::Resources()
{
    if (m_Resources == nullptr)
    {
        m_Resources = static_cast<ResourceManager*>(
            Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kResourceManager, m_Resources);
    }
    return *m_Resources;
}

namespace
{
std::string ResourceKey(std::string path)
{
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}
} // namespace

void SkrimkitTest::AddResource(const std::string& path, OrvelEngine::Object* object)
{
    Resources().GetContainer().insert({ResourceKey(path), PPtr<Object>(object->instanceID)});
}

void SkrimkitTest::RemoveResource(const std::string& path)
{
    Resources().GetContainer().erase(ResourceKey(path));
}

Ref<skrimResourceHolder> SkrimkitTest::AddHolder(const std::string& name, OrvelEngine::Object* target)
{
    Ref<skrimResourceHolder> holder = OrvelEngine::ScriptableObject::CreateInstance<skrimResourceHolder>();
    holder->target = target;
    AddResource(skrimSettings::ToolkitResourceFolderPrefix()->ToUtf8() + name, holder.Get());
    return holder;
}

Ref<skrimSpriteCollectionData> SkrimkitTest::NewCollection(const char* name)
{
    Orvel::MonoBehaviour* behaviour = AddScript(skrimSpriteCollectionData::Class(), name);
    return Ref<skrimSpriteCollectionData>(static_cast<skrimSpriteCollectionData*>(behaviour->GetInstance()));
}

Ref<skrimSpriteInfo> QuadSprite(const char* name, float width, float height, float u0, float v0, float u1, float v1)
{
    using OrvelEngine::Vector2;
    using OrvelEngine::Vector3;
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->name = System::String::New(name);
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    sprite->positions = managed::Array<Vector3>::New(4);
    (*sprite->positions)[0] = Vector3(-x, -y, 0.0f);
    (*sprite->positions)[1] = Vector3(x, -y, 0.0f);
    (*sprite->positions)[2] = Vector3(-x, y, 0.0f);
    (*sprite->positions)[3] = Vector3(x, y, 0.0f);
    sprite->uvs = managed::Array<Vector2>::New(4);
    (*sprite->uvs)[0] = Vector2(u0, v0);
    (*sprite->uvs)[1] = Vector2(u1, v0);
    (*sprite->uvs)[2] = Vector2(u0, v1);
    (*sprite->uvs)[3] = Vector2(u1, v1);
    (*sprite->boundsData)[1] = Vector3(width, height, 0.0f);
    (*sprite->untrimmedBoundsData)[1] = Vector3(width, height, 0.0f);
    sprite->texelSize = Vector2(1.0f, 1.0f);
    return sprite;
}

Ref<managed::Array<skrimSpriteInfo>> SpriteArray(std::initializer_list<Ref<skrimSpriteInfo>> sprites)
{
    Ref<managed::Array<skrimSpriteInfo>> array = managed::Array<skrimSpriteInfo>::New(static_cast<int32_t>(sprites.size()));
    int32_t i = 0;
    for (const Ref<skrimSpriteInfo>& sprite : sprites)
        (*array)[i++] = sprite;
    return array;
}

::testing::AssertionResult VectorNear(OrvelEngine::Vector3 actual, OrvelEngine::Vector3 expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult VectorNear(OrvelEngine::Vector2 actual, OrvelEngine::Vector2 expected, float tolerance)
{
    return VectorNear(OrvelEngine::Vector3(actual.x, actual.y, 0.0f), OrvelEngine::Vector3(expected.x, expected.y, 0.0f),
                      tolerance);
}

Ref<System::String> Text(const char* text)
{
    return System::String::New(text);
}
} // namespace skrimtest
