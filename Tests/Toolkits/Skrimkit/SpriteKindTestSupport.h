#pragma once
// Shared by the tests of the sprite kinds, the runtime builder, the batcher and the attach points: sprite objects
// with a mesh filter and renderer, quad collections over a parsed test shader, and generated textures.
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"

namespace skrimtest
{
class SpriteKindTest : public SkrimkitTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SkrimkitTest::SetUp();
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse("Shader \"Skrimkit/Blend Vertex Color\" { SubShader { Pass { } } }");
        // The runtime builder finds its shader by name.
        mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, mapper);
        mapper->AddShader(shader, "Skrimkit/Blend Vertex Color");
    }
    void TearDown() override
    {
        for (Orvel::GameObject* gameObject : objects)
            Orvel::DestroyObjectFully(gameObject, false);
        SetGlobalManager(kScriptMapper, nullptr);
        DeleteObjectImmediately(mapper);
        DeleteObjectImmediately(shader);
        SkrimkitTest::TearDown();
        SetGfxDevice(nullptr);
        // The colliders the sprites and batches added leave nothing behind for the next test's 2D world.
        Physics2DManager::RecreateEmptyWorld();
    }
    managed::Ref<OrvelEngine::Material> NewMaterial(int32_t renderQueue = -1)
    {
        managed::Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
        managed::Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
        if (renderQueue >= 0)
            material->set_renderQueue(renderQueue);
        return material;
    }
    // One quad record of size w x h centred on the origin, with the quad's six indices and a texel size.
    static managed::Ref<Skrimkit::skrimSpriteInfo> Quad(const char* name, float w, float h, float texel,
                                                         OrvelEngine::Material* material)
    {
        managed::Ref<Skrimkit::skrimSpriteInfo> sprite = QuadSprite(name, w, h);
        sprite->indices = managed::Array<int32_t>::New(6);
        const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
        for (int32_t k = 0; k < 6; ++k)
            (*sprite->indices)[k] = quad[k];
        sprite->texelSize = OrvelEngine::Vector2(texel, texel);
        sprite->material = managed::Ref<OrvelEngine::Material>(material);
        sprite->materialInst = managed::Ref<OrvelEngine::Material>(material);
        return sprite;
    }
    // A collection of the records.
    managed::Ref<Skrimkit::skrimSpriteCollectionData> CollectionOf(
        const char* name, std::initializer_list<managed::Ref<Skrimkit::skrimSpriteInfo>> records)
    {
        managed::Ref<Skrimkit::skrimSpriteCollectionData> collection = NewCollection(name);
        collection->collectionName = Text(name);
        collection->sprites = SpriteArray(records);
        return collection;
    }
    Orvel::GameObject* NativeObject(const char* name = "Sprite")
    {
        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, components);
        objects.push_back(gameObject);
        return gameObject;
    }
    template <typename T>
    managed::Ref<T> AddKind(Orvel::GameObject* gameObject)
    {
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*gameObject, T::Class());
        return managed::Ref<T>(static_cast<T*>(behaviour->GetInstance()));
    }
    // A sprite of kind T (woken without a collection) given the record and built.
    template <typename T>
    managed::Ref<T> NewKind(Skrimkit::skrimSpriteCollectionData* collection, int32_t id = 0)
    {
        managed::Ref<T> sprite = AddKind<T>(NativeObject());
        sprite->set_collection(collection);
        sprite->spriteId = id;
        sprite->Build();
        return sprite;
    }
    static managed::Ref<OrvelEngine::GameObject> Wrapper(Orvel::GameObject* gameObject)
    {
        return managed::Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(gameObject)));
    }

    RecordingGfxDevice device;
    Shader* shader = nullptr;
    ScriptMapper* mapper = nullptr;
    std::vector<Orvel::GameObject*> objects;
};
} // namespace skrimtest
