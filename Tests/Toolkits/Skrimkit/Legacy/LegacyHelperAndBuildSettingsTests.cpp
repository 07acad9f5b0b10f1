// The sprite toolkit's components kept for stored content: the pixel-perfect helper's factors under
// orthographic and perspective cameras and its scene-wide instance; the build settings' records (island
// validity, deep copies, equality, display names) and the format upgrade.
#include <cmath>
#include <limits>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Legacy/skrimPixelPerfectHelper.h"
#include "Toolkits/Skrimkit/Legacy/skrimSpriteCollection.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using namespace Skrimkit;

// The component's game object as a plain object reference.
Ref<OrvelEngine::Object> ObjectOf(OrvelEngine::Component* component)
{
    Ref<OrvelEngine::GameObject> gameObject = component->get_gameObject();
    return Ref<OrvelEngine::Object>(gameObject.Get());
}

class LegacyComponentTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SkrimkitTest::SetUp();
        skrimPixelPerfectHelper::instance = nullptr;
    }
    void TearDown() override
    {
        skrimPixelPerfectHelper::instance = nullptr;
        SkrimkitTest::TearDown();
    }
    // A game object with an engine camera, placed at z.
    static Orvel::GameObject* CameraObject(const char* name, float z)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        auto* camera = static_cast<::Camera*>(
            Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        gameObject->AttachComponent(*camera);
        gameObject->QueryComponent<Orvel::Transform>()->SetPosition(Vector3f(0, 0, z));
        return gameObject;
    }
    Ref<skrimPixelPerfectHelper> HelperOn(Orvel::GameObject& gameObject)
    {
        Orvel::MonoBehaviour* behaviour = AddScriptTo(gameObject, skrimPixelPerfectHelper::Class());
        return Ref<skrimPixelPerfectHelper>(static_cast<skrimPixelPerfectHelper*>(behaviour->GetInstance()));
    }
    Ref<skrimSpriteCollection> NewBuildSettings(const char* name)
    {
        Orvel::MonoBehaviour* behaviour = AddScript(skrimSpriteCollection::Class(), name);
        return Ref<skrimSpriteCollection>(static_cast<skrimSpriteCollection*>(behaviour->GetInstance()));
    }
    static Ref<skrimColliderIsland> Island(bool connected, int32_t points)
    {
        Ref<skrimColliderIsland> island = managed::New<skrimColliderIsland>();
        island->connected = connected;
        island->points = Array<Vector2>::New(points);
        for (int32_t i = 0; i < points; ++i)
            (*island->points)[i] = Vector2(float(i), float(i * i));
        return island;
    }
};

TEST_F(LegacyComponentTest, TheHelpersFactorsFollowAnOrthographicOrAPerspectiveCamera)
{
    Orvel::GameObject* orthographic = CameraObject("Ortho", -10.0f);
    Ref<skrimPixelPerfectHelper> helper = HelperOn(*orthographic);
    Ref<OrvelEngine::Camera> camera = helper->cachedCamera;
    ASSERT_NE(camera, nullptr);
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    helper->UpdateParameters();
    EXPECT_TRUE(helper->CameraIsOrthographic());
    EXPECT_FLOAT_EQ(helper->constantScale, 5.0f);
    EXPECT_FLOAT_EQ(helper->depthFactor, 0.0f);

    camera->set_orthographic(false);
    camera->set_fieldOfView(60.0f);
    helper->UpdateParameters();
    EXPECT_FALSE(helper->CameraIsOrthographic());
    EXPECT_NEAR(helper->depthFactor, 0.57735f, 1e-4f);
    EXPECT_NEAR(helper->constantScale, 5.7735f, 1e-3f);
    EXPECT_NEAR(skrimPixelPerfectHelper::PerspectiveScale(60.0f, -10.0f), 5.7735f, 1e-3f);

    // A zero target height is float arithmetic: infinite factors, no trap.
    helper->targetHeight = 0.0f;
    helper->UpdateParameters();
    EXPECT_TRUE(std::isinf(helper->depthFactor));
}

TEST_F(LegacyComponentTest, TheInstanceIsTheScenesHelperWhenNoneIsRegisteredAndNoneWithoutOne)
{
    EXPECT_EQ(skrimPixelPerfectHelper::get_Instance(), nullptr);
    Orvel::GameObject* orthographic = CameraObject("Ortho", -10.0f);
    Ref<skrimPixelPerfectHelper> helper = HelperOn(*orthographic);
    EXPECT_EQ(skrimPixelPerfectHelper::instance, helper); // registered on awake
    skrimPixelPerfectHelper::instance = nullptr;
    helper->constantScale = -1.0f;
    EXPECT_EQ(skrimPixelPerfectHelper::get_Instance(), helper);
    EXPECT_NE(helper->constantScale, -1.0f); // found, and its parameters updated
}

TEST_F(LegacyComponentTest, IslandsAreValidWithThreePointsClosedOrTwoOpenAndCopiesShareNothing)
{
    struct Case
    {
        bool connected;
        int32_t points;
        bool valid;
    };
    for (const Case& c : {Case{true, 2, false}, Case{true, 3, true}, Case{false, 2, true}, Case{false, 1, false}})
        EXPECT_EQ(Island(c.connected, c.points)->IsValid(), c.valid) << c.connected << " " << c.points;

    Ref<skrimSourceSprite> sprite = managed::New<skrimSourceSprite>();
    sprite->name = skrimtest::Text("fish");
    sprite->scale = Vector3(2, 2, 1);
    sprite->islands = Array<skrimColliderIsland>::New(1);
    (*sprite->islands)[0] = Island(true, 4);
    Ref<skrimSourceSpriteItem> item = managed::New<skrimSourceSpriteItem>();
    item->name = skrimtest::Text("fin");
    sprite->items->Add(item);
    Ref<skrimAttachPointInfo> point = managed::New<skrimAttachPointInfo>();
    point->name = skrimtest::Text("mouth");
    sprite->attachPoints->Add(point);

    Ref<skrimSourceSprite> copy = sprite->Clone();
    EXPECT_TRUE(copy->CompareTo(sprite.Get()));
    EXPECT_NE(copy->islands, sprite->islands);
    EXPECT_NE((*copy->islands)[0], (*sprite->islands)[0]);
    EXPECT_NE((*copy->islands)[0]->points, (*sprite->islands)[0]->points);
    EXPECT_NE(copy->items, sprite->items);
    EXPECT_NE(copy->items->get_Item(0), item);
    EXPECT_NE(copy->attachPoints->get_Item(0), point);
    (*(*copy->islands)[0]->points)[2] = Vector2(9, 9);
    EXPECT_FALSE(copy->CompareTo(sprite.Get()));
    // The preview reference is neither copied nor compared.
    Ref<skrimSourceSprite> other = sprite->Clone();
    Ref<skrimSpriteCollection> holder = NewBuildSettings("Preview");
    other->previewReference = ObjectOf(holder.Get());
    EXPECT_TRUE(other->CompareTo(sprite.Get()));
}

TEST_F(LegacyComponentTest, RecordsTellTheirValidityAndDisplayNames)
{
    Ref<skrimSpriteCollection> named = NewBuildSettings("Reef Sprites");
    Ref<skrimSourceObjectSettings> settings = managed::New<skrimSourceObjectSettings>();
    EXPECT_EQ(settings->get_DisplayName()->ToUtf8(), "(no source object)");
    settings->source = ObjectOf(named.Get());
    EXPECT_EQ(settings->get_DisplayName()->ToUtf8(), "Reef Sprites");
    Ref<skrimSourceObjectSettings> copied = managed::New<skrimSourceObjectSettings>();
    copied->CopyFrom(settings.Get());
    EXPECT_TRUE(copied->CompareTo(settings.Get()));
    EXPECT_EQ(copied->padding, 4);

    Ref<skrimSourceAssetSet> set = managed::New<skrimSourceAssetSet>();
    EXPECT_EQ(set->get_DisplayName()->ToUtf8(), "(missing source)");
    set->texture = ObjectOf(named.Get());
    set->data = ObjectOf(named.Get());
    EXPECT_EQ(set->get_DisplayName()->ToUtf8(), "Reef Sprites (no material)");
    set->material = ObjectOf(named.Get());
    EXPECT_EQ(set->get_DisplayName()->ToUtf8(), "Reef Sprites");
    EXPECT_FALSE(set->IsValid());
    set->output = ObjectOf(named.Get());
    set->active = true;
    EXPECT_TRUE(set->IsValid());

    Ref<skrimLinkedItem> linked = managed::New<skrimLinkedItem>();
    linked->target = ObjectOf(named.Get());
    EXPECT_FALSE(linked->IsValid());
    linked->name = skrimtest::Text("link");
    EXPECT_TRUE(linked->IsValid());
    Ref<skrimIndexedItem> indexed = managed::New<skrimIndexedItem>();
    EXPECT_EQ(indexed->index, -1);
    Ref<skrimIndexedItem> indexedCopy = managed::New<skrimIndexedItem>();
    indexed->index = 3;
    indexedCopy->CopyFrom(indexed.Get());
    EXPECT_TRUE(indexedCopy->CompareTo(indexed.Get()));
    named->entryList->Add(indexed);
    EXPECT_FALSE(named->get_HasMultipleEntries());
    named->entryList->Add(indexedCopy);
    EXPECT_TRUE(named->get_HasMultipleEntries());
}

TEST_F(LegacyComponentTest, TheUpgradeMovesReferencesOnlyForEqualLengthsRewritesTheSizingAndLogsOnce)
{
    Ref<skrimSpriteCollection> settings = NewBuildSettings("Old Sprites");
    EXPECT_EQ(settings->maxTextureWidth, 2048);
    EXPECT_EQ(settings->invertedLegacyFlag, 1);
    EXPECT_EQ(settings->sizeSettings->pixelsPerMeter, 100.0f);
    auto sprites = [](int32_t count) {
        Ref<Array<skrimSourceSprite>> array = Array<skrimSourceSprite>::New(count);
        for (int32_t i = 0; i < count; ++i)
            (*array)[i] = managed::New<skrimSourceSprite>();
        return array;
    };
    auto references = [&](int32_t count) {
        Ref<Array<OrvelEngine::Object>> array = Array<OrvelEngine::Object>::New(count);
        for (int32_t i = 0; i < count; ++i)
            (*array)[i] = ObjectOf(settings.Get());
        return array;
    };

    // Format 1, three sprites, two references: both arrays stay, the sizing is rewritten.
    settings->formatVersion = 1;
    settings->sourceSprites = sprites(3);
    settings->legacyReferences = references(2);
    settings->legacyTargetOrthoSize = 3.2f;
    settings->legacyTargetHeight = 480;
    settings->Upgrade();
    EXPECT_EQ(settings->legacyReferences->get_Length(), 2);
    EXPECT_EQ((*settings->sourceSprites)[0]->sourceReference, nullptr);
    EXPECT_EQ(settings->sizeSettings->mode, int32_t(skrimCollectionSizeMode::Explicit));
    EXPECT_FLOAT_EQ(settings->sizeSettings->orthoSize, 3.2f);
    EXPECT_FLOAT_EQ(settings->sizeSettings->height, 480.0f);
    EXPECT_EQ(settings->formatVersion, 4);
    EXPECT_EQ(log.Count("skrimSpriteCollection: upgrading the build settings of \"Old Sprites\" from format 1"), 1u);
    EXPECT_FALSE(settings->upgradedFlag);

    // At format 4 nothing changes and nothing is logged.
    settings->legacyUseCamera = true;
    settings->Upgrade();
    EXPECT_EQ(settings->sizeSettings->mode, int32_t(skrimCollectionSizeMode::Explicit));
    EXPECT_EQ(log.Count("skrimSpriteCollection: upgrading"), 1u);

    // Format 0, equal lengths, the camera flag: references move, the legacy array goes, one pixel a metre.
    settings->formatVersion = 0;
    settings->sourceSprites = sprites(2);
    settings->legacyReferences = references(2);
    settings->legacyFlag = true;
    settings->Upgrade();
    EXPECT_EQ(settings->legacyReferences, nullptr);
    EXPECT_EQ((*settings->sourceSprites)[1]->sourceReference, ObjectOf(settings.Get()));
    EXPECT_EQ(settings->invertedLegacyFlag, 0);
    EXPECT_TRUE(settings->upgradedFlag);
    EXPECT_EQ(settings->sizeSettings->mode, int32_t(skrimCollectionSizeMode::PixelsPerMeter));
    EXPECT_FLOAT_EQ(settings->sizeSettings->pixelsPerMeter, 1.0f);
}
} // namespace
