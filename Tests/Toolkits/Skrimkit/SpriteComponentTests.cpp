// Sprites on game objects: switching by id and by name, the collection switch, scale, flips, colour,
// sorting order, pixel-perfect scale and the factories, as the game and the animation drive them.
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Material;
using OrvelEngine::Vector3;
using Skrimkit::skrimBaseSprite;
using Skrimkit::skrimSprite;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using skrimtest::Text;

int g_SpriteChanges = 0;
void CountSpriteChange(skrimBaseSprite*)
{
    ++g_SpriteChanges;
}

class SpriteComponentTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SkrimkitTest::SetUp();
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse("Shader \"Test/SpriteComponent\" { SubShader { Pass { } } }");
        g_SpriteChanges = 0;
    }
    void TearDown() override
    {
        for (Orvel::GameObject* gameObject : objects)
            Orvel::DestroyObjectFully(gameObject, false);
        DeleteObjectImmediately(shader);
        SkrimkitTest::TearDown();
        SetGfxDevice(nullptr);
    }
    Ref<Material> NewMaterial()
    {
        Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
        return managed::New<Material>(script.Get());
    }
    // Quads "s0" .. "s<count-1>", sprite i being (i + 1) units wide, one material.
    Ref<skrimSpriteCollectionData> Collection(const char* name, int count)
    {
        Ref<skrimSpriteCollectionData> collection = NewCollection(name);
        collection->collectionName = Text(name);
        collection->materials = Array<Material>::New(1);
        (*collection->materials)[0] = NewMaterial();
        collection->sprites = Array<skrimSpriteInfo>::New(count);
        for (int i = 0; i < count; ++i)
        {
            const std::string spriteName = "s" + std::to_string(i);
            Ref<skrimSpriteInfo> sprite = skrimtest::QuadSprite(spriteName.c_str(), static_cast<float>(i + 1), 1.0f);
            sprite->indices = Array<int32_t>::New(6);
            const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
            for (int32_t k = 0; k < 6; ++k)
                (*sprite->indices)[k] = quad[k];
            sprite->material = (*collection->materials)[0];
            (*collection->sprites)[i] = sprite;
        }
        return collection;
    }
    Orvel::GameObject* NativeSpriteObject()
    {
        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Sprite", components);
        objects.push_back(gameObject);
        return gameObject;
    }
    Ref<OrvelEngine::GameObject> SpriteObject()
    {
        Orvel::GameObject* gameObject = NativeSpriteObject();
        return Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(gameObject)));
    }
    // The sprite added as the factory adds it (id field -1, switch, build).
    Ref<skrimSprite> NewSprite(skrimSpriteCollectionData* collection, int32_t id)
    {
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*NativeSpriteObject(), skrimSprite::Class());
        Ref<skrimSprite> sprite(static_cast<skrimSprite*>(behaviour->GetInstance()));
        sprite->spriteId = -1;
        sprite->SetSprite(collection, id);
        sprite->Build();
        sprite->onSpriteChanged += managed::Delegate<void(skrimBaseSprite*)>::Create<&CountSpriteChange>();
        return sprite;
    }
    static Ref<Material> SharedMaterial(skrimSprite* sprite)
    {
        Ref<OrvelEngine::Component> component = sprite->get_renderer();
        Ref<OrvelEngine::Renderer> renderer = managed::Cast<OrvelEngine::Renderer>(component);
        return renderer->get_sharedMaterial();
    }
    // Half the width of the shown quad, read from the mesh positions the sprite wrote.
    static float HalfWidth(skrimSprite* sprite) { return (*sprite->meshPositions)[1].x; }

    RecordingGfxDevice device;
    Shader* shader = nullptr;
    std::vector<Orvel::GameObject*> objects;
};

TEST_F(SpriteComponentTest, TheGameSwitchesSpritesByNameAndScalesThem)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Fish", 10);
    Ref<skrimSprite> sprite = NewSprite(collection.Get(), 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), 0.5f);
    EXPECT_EQ(SharedMaterial(sprite.Get()), (*collection->materials)[0]);

    EXPECT_TRUE(sprite->SetSprite(Text("s2").Get()));
    EXPECT_EQ(sprite->get_spriteId(), 2);
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), 1.5f);
    EXPECT_EQ(g_SpriteChanges, 1);

    EXPECT_FALSE(sprite->SetSprite(Text("shark").Get()));
    EXPECT_EQ(log.Count("shark"), 1u);
    EXPECT_EQ(sprite->get_spriteId(), 2);
    EXPECT_EQ(g_SpriteChanges, 1);

    sprite->set_scale(Vector3(2, 1, 1));
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), 3.0f);
    EXPECT_EQ(g_SpriteChanges, 2);
    sprite->set_scale(Vector3(2.000001f, 1, 1));  // nearly equal: nothing
    EXPECT_EQ(sprite->get_scale(), Vector3(2, 1, 1));
    EXPECT_EQ(sprite->get_scale().x, 2.0f);
    EXPECT_EQ(g_SpriteChanges, 2);

    sprite->set_color(Color(1, 0, 0, 0.5f));
    EXPECT_EQ((*sprite->meshColors)[0].r, 255);
    EXPECT_EQ((*sprite->meshColors)[0].g, 0);
    EXPECT_EQ((*sprite->meshColors)[0].a, 127);
    EXPECT_EQ(g_SpriteChanges, 2);
}

TEST_F(SpriteComponentTest, SpriteIdsAreClampedAndARepeatedIdDoesNothing)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Coins", 10);
    Ref<skrimSprite> sprite = NewSprite(collection.Get(), 4);
    struct IdCase
    {
        int32_t asked, shown;
    };
    const IdCase cases[] = {{1000, 9}, {-5, 0}, {7, 7}};
    int changes = 0;
    for (const IdCase& c : cases)
    {
        sprite->set_spriteId(c.asked);
        EXPECT_EQ(sprite->get_spriteId(), c.shown) << c.asked;
        EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), (c.shown + 1) * 0.5f) << c.asked;
        EXPECT_EQ(g_SpriteChanges, ++changes);
    }
    // The id it holds, even out of range, is taken as unchanged.
    sprite->spriteId = 50;
    sprite->set_spriteId(50);
    EXPECT_EQ(sprite->spriteId, 50);
    EXPECT_EQ(g_SpriteChanges, changes);
}

TEST_F(SpriteComponentTest, AnotherCollectionWithTheSameIdRebuildsWithItsMaterial)
{
    Ref<skrimSpriteCollectionData> first = Collection("First", 3);
    Ref<skrimSpriteCollectionData> second = Collection("Second", 3);
    (*second->sprites)[1]->positions = Array<Vector3>::New(4);  // a record of its own shape
    Ref<skrimSprite> sprite = NewSprite(first.Get(), 1);
    sprite->SetSprite(second.Get(), 1);
    EXPECT_TRUE(sprite->UsesCollection(second.Get()));
    EXPECT_EQ(sprite->get_spriteId(), 1);
    EXPECT_EQ(g_SpriteChanges, 1);
    EXPECT_EQ(SharedMaterial(sprite.Get()), (*second->materials)[0]);
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), 0.0f);

    EXPECT_FALSE(sprite->SetSprite(first.Get(), Text("s9").Get()));
    EXPECT_TRUE(sprite->UsesCollection(second.Get()));
    EXPECT_TRUE(sprite->SetSprite(first.Get(), Text("s2").Get()));
    EXPECT_EQ(SharedMaterial(sprite.Get()), (*first->materials)[0]);
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), 1.5f);
}

TEST_F(SpriteComponentTest, FlipsMirrorTheScaleAndTheSortingOrderMovesTheBounds)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Flip", 2);
    Ref<skrimSprite> sprite = NewSprite(collection.Get(), 0);
    sprite->set_scale(Vector3(2, 1, 1));
    sprite->set_flipX(true);
    EXPECT_EQ(sprite->get_scale(), Vector3(-2, 1, 1));
    EXPECT_TRUE(sprite->get_flipX());
    sprite->set_flipX(true);
    EXPECT_EQ(sprite->get_scale(), Vector3(-2, 1, 1));
    EXPECT_FLOAT_EQ(HalfWidth(sprite.Get()), -1.0f);
    sprite->set_flipX(false);
    EXPECT_EQ(sprite->get_scale(), Vector3(2, 1, 1));
    sprite->set_flipY(true);
    EXPECT_EQ(sprite->get_scale(), Vector3(2, -1, 1));
    // Bounds keep a positive size when mirrored.
    EXPECT_TRUE(skrimtest::VectorNear(sprite->GetBounds().get_size(), Vector3(2, 1, 0)));

    sprite->set_sortingOrder(3);
    EXPECT_EQ(sprite->get_sortingOrder(), 3);
    sprite->Build();
    EXPECT_NEAR(sprite->mesh->get_bounds().get_center().z, -0.03f, 1e-6f);
}

// Bundles set a sprite's id, tint, scale and sorting order: they travel with its stored form and the copy
// builds from them.
TEST_F(SpriteComponentTest, AStoredSpriteKeepsItsIdColourScaleAndOrder)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Stored", 3);
    Orvel::MonoBehaviour* source = AddScriptTo(*NativeSpriteObject(), skrimSprite::Class());
    Ref<skrimSprite> sprite(static_cast<skrimSprite*>(source->GetInstance()));
    sprite->collection = collection;
    sprite->spriteId = 2;
    sprite->color = Color(0.25f, 0.5f, 1.0f, 1.0f);
    sprite->scale = Vector3(2, -1, 1);
    sprite->sortingOrder = 4;

    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, kNoTransferInstructionFlags);
    Orvel::MonoBehaviour* target = AddScriptTo(*NativeSpriteObject(), skrimSprite::Class());
    ReadObjectFromMemory(*target, bytes, kNoTransferInstructionFlags);
    Ref<skrimSprite> copy(static_cast<skrimSprite*>(target->GetInstance()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->collection, collection);
    EXPECT_EQ(copy->get_spriteId(), 2);
    EXPECT_EQ(copy->get_color(), Color(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(copy->get_scale(), Vector3(2, -1, 1));
    EXPECT_EQ(copy->sortingOrder, 4);  // the renderer takes it when the sprite wakes

    copy->Awake();
    copy->Build();
    EXPECT_FLOAT_EQ(HalfWidth(copy.Get()), 3.0f);  // sprite 2 is 3 units wide, scaled by 2
    EXPECT_EQ((*copy->meshColors)[0].b, 255);
    EXPECT_EQ((*copy->meshColors)[0].r, 63);
    EXPECT_EQ(copy->get_sortingOrder(), 4);  // its renderer's, set when it woke
}

TEST_F(SpriteComponentTest, PixelPerfectKeepsSignsAndWithoutACameraUsesScaleOne)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Pixel", 1);
    Ref<skrimSprite> sprite = NewSprite(collection.Get(), 0);
    sprite->set_scale(Vector3(-3, 0, 2));
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->get_scale(), Vector3(-1, 1, 1));
    EXPECT_EQ(log.Count("No camera to make the sprite pixel perfect"), 1u);
}

TEST_F(SpriteComponentTest, TheFactoryByAnAbsentNameAddsNothing)
{
    Ref<skrimSpriteCollectionData> collection = Collection("Effects", 2);
    Ref<OrvelEngine::GameObject> owner = SpriteObject();
    EXPECT_EQ(skrimSprite::AddComponent(owner.Get(), collection.Get(), Text("splash").Get()), nullptr);
    EXPECT_EQ(log.Count("Sprite 'splash' is not in the collection 'Effects'"), 1u);
    EXPECT_EQ(owner->GetComponent<skrimSprite>(), nullptr);
}
} // namespace
