// The scene's small effect scripts on the real scene and frame: lightning bolts with their stock, segments and
// fade, the shake tweener's end, the effect render queue's reach, the roll from the heading and the fixed label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Fishing/EffectRenderQueue.h"
#include "Game/Fishing/ShakeTweener.h"
#include "Game/Data/GameUtil.h"
#include "Game/Shell/Lightning.h"
#include "Game/Shell/SmallSceneScripts.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/SampleTables.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

class PeripheryScriptTest : public pexatexttest::PexaTextTest
{
protected:
    void TearDown() override
    {
        if (shader != nullptr)
            DeleteObjectImmediately(shader);
        shader = nullptr;
        pexatexttest::PexaTextTest::TearDown();
    }
    static Ref<GameObject> Object(const char* name, GameObject* parent = nullptr)
    {
        Ref<GameObject> object = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
            object->get_transform()->set_parent(parent->get_transform().Get());
        return object;
    }
    // A sprite renderer showing a sprite of the pixel width.
    static Ref<GameObject> SpritePart(const char* name, GameObject* parent, int32_t width)
    {
        Ref<GameObject> part = Object(name, parent);
        Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(width, 8);
        Ref<OrvelEngine::SpriteRenderer> renderer = part->AddComponent<OrvelEngine::SpriteRenderer>();
        renderer->set_sprite(OrvelEngine::Sprite::Create(texture.Get(), OrvelEngine::Rect(0.0f, 0.0f, float(width), 8.0f)).Get());
        return part;
    }
    // A segment prefab: a 10-pixel start cap, a 50-pixel middle and a 10-pixel end cap.
    static Ref<GameObject> SegmentPrefab()
    {
        Ref<GameObject> prefab = Object("Segment");
        Ref<BoltSegment> segment = prefab->AddComponent<BoltSegment>();
        segment->StartCap = SpritePart("StartCap", prefab.Get(), 10);
        segment->Middle = SpritePart("Middle", prefab.Get(), 50);
        segment->EndCap = SpritePart("EndCap", prefab.Get(), 10);
        prefab->SetActive(false);
        return prefab;
    }
    static Ref<GameObject> BoltPrefab(GameObject* segmentPrefab)
    {
        Ref<GameObject> prefab = Object("Bolt");
        prefab->AddComponent<LightningBolt>()->SegmentPrefab = segmentPrefab;
        prefab->SetActive(false);
        return prefab;
    }
    static Color ColourOf(GameObject* part)
    {
        Ref<OrvelEngine::SpriteRenderer> renderer = part->GetComponent<OrvelEngine::SpriteRenderer>();
        const auto* native = ScriptingObjectToNative<::SpriteRenderer>(reinterpret_cast<ScriptingObjectPtr>(renderer.Get()));
        const auto& c = native->GetColor();
        return Color(c.r, c.g, c.b, c.a);
    }
    Ref<OrvelEngine::Material> NewMaterial()
    {
        if (shader == nullptr)
        {
            shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            shader->SetScriptAndReparse("Shader \"Test/Plain\" { SubShader { Pass { } } }");
        }
        Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
        return managed::New<OrvelEngine::Material>(script.Get());
    }
    Shader* shader = nullptr;
};

TEST_F(PeripheryScriptTest, ASegmentStretchesItsMiddleFromItsStartToItsEnd)
{
    Ref<GameObject> object = SegmentPrefab();
    object->SetActive(true);
    Ref<BoltSegment> segment = object->GetComponent<BoltSegment>();
    segment->PointA = Vector2(0.0f, 0.0f);
    segment->PointB = Vector2(0.0f, 2.0f);
    segment->Thickness = 1.5f;
    segment->Draw();
    Ref<OrvelEngine::Transform> middle = segment->Middle->get_transform();
    EXPECT_FLOAT_EQ(middle->get_localScale().x, 4.0f);
    EXPECT_FLOAT_EQ(middle->get_localScale().y, 1.5f);
    EXPECT_NEAR(middle->get_localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(middle->get_localPosition().y, 1.0f, 1e-5f) << "its centre halfway";
    EXPECT_NEAR(segment->EndCap->get_transform()->get_localPosition().y, 2.05f, 1e-5f) << "just beyond the end";
    EXPECT_NEAR(segment->StartCap->get_transform()->get_localPosition().y, -0.05f, 1e-5f) << "just before the start";
    EXPECT_NEAR(segment->EndCap->get_transform()->get_localEulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(PeripheryScriptTest, ABoltTakesASegmentPerTenUnitsUpToItsStockAndEndsOnItsTarget)
{
    Ref<GameObject> segmentPrefab = SegmentPrefab();
    Ref<GameObject> object = BoltPrefab(segmentPrefab.Get());
    object->SetActive(true);
    Ref<LightningBolt> bolt = object->GetComponent<LightningBolt>();
    bolt->Init(10);
    const Color purple(0.6f, 0.3f, 1.0f, 1.0f);
    const std::pair<float, int32_t> lengths[] = {{25.0f, 4}, {200.0f, 10}, {5.0f, 2}};
    for (const auto& [length, segments] : lengths)
    {
        bolt->Activate(Vector2(0.0f, 0.0f), Vector2(length, 0.0f), purple, 1.0f);
        EXPECT_EQ(bolt->ActiveSegments->get_Count(), segments) << length;
        if (segments < 10)
            EXPECT_EQ(bolt->EndPoint(), Vector2(length, 0.0f)) << length;
        EXPECT_EQ(bolt->StartPoint(), Vector2(0.0f, 0.0f)) << length;
        bolt->Deactivate();
        EXPECT_EQ(bolt->FreeSegments->get_Count(), 10);
    }
    for (int i = 0; i < 20; ++i)
    {
        bolt->Activate(Vector2(3.0f, 4.0f), Vector2(3.0f, 4.0f), purple, 1.0f);
        EXPECT_LE(Vector2::Distance(bolt->EndPoint(), Vector2(3.0f, 4.0f)), 1.0f + 1e-5f);
        EXPECT_GT(Vector2::Distance(bolt->EndPoint(), Vector2(3.0f, 4.0f)), 0.0f);
        bolt->Deactivate();
    }
}

TEST_F(PeripheryScriptTest, TheEmitterStartsABoltEachFrameFromItsStockAndFreesItAboutFiftyFramesLater)
{
    Ref<GameObject> segmentPrefab = SegmentPrefab();
    Ref<GameObject> boltPrefab = BoltPrefab(segmentPrefab.Get());
    Ref<GameObject> holder = Object("Lightning");
    Object(LightningEmitter::kBoltContainer, holder.Get());
    Ref<LightningEmitter> emitter = holder->AddComponent<LightningEmitter>();
    emitter->BoltPrefab = boltPrefab;
    emitter->SetPoints(Vector2(0.0f, 0.0f), Vector2(25.0f, 0.0f));
    RunFrame();
    ASSERT_EQ(emitter->ActiveBolts->get_Count(), 1);
    EXPECT_EQ(emitter->ActiveBolts->get_Count() + emitter->FreeBolts->get_Count(), 30);
    Ref<LightningBolt> first = emitter->ActiveBolts->get_Item(0)->GetComponent<LightningBolt>();
    EXPECT_FLOAT_EQ(first->get_Alpha(), 1.47f);
    Ref<GameObject> piece = first->ActiveSegments->get_Item(0);
    const Color shown = ColourOf(piece->GetComponent<BoltSegment>()->Middle.Get());
    EXPECT_NEAR(shown.r, 0.6f * 1.47f * 0.6f, 1e-5f);
    EXPECT_NEAR(shown.b, 1.0f * 1.47f * 0.6f, 1e-5f);
    EXPECT_NEAR(first->get_transform()->get_eulerAngles().x, 90.0f, 1e-3f) << "laid onto the table";
    int frames = 1;
    // Freed, it goes to the end of the free list and is the next bolt taken: it leaves the head of the active list.
    while (emitter->ActiveBolts->get_Item(0)->GetComponent<LightningBolt>() == first && frames < 80)
    {
        RunFrame();
        ++frames;
        EXPECT_LE(emitter->ActiveBolts->get_Count(), 30);
    }
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 52);
    EXPECT_EQ(emitter->ActiveBolts->get_Count() + emitter->FreeBolts->get_Count(), 30) << "nothing made or lost";
    emitter->SetPoints(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f));
    for (int i = 0; i < 60; ++i)
        RunFrame();
    EXPECT_EQ(emitter->ActiveBolts->get_Count(), 0) << "equal points start no bolt";
}

TEST_F(PeripheryScriptTest, TheShakeEndsAtItsRestingPlaceAndTheQueueReachesOnlyDirectChildren)
{
    Ref<GameObject> shaken = Object("Shaken");
    shaken->get_transform()->set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    Ref<ShakeTweener> shake = shaken->AddComponent<ShakeTweener>();
    shake->Amplitude = 0.5f;
    RunFrame();
    EXPECT_FALSE(shake->get_enabled()) << "waits to be played";
    shake->ApplyProgress(0.3f, false);
    const Vector3 jolted = shaken->get_transform()->get_localPosition();
    EXPECT_GE(jolted.x, 1.0f);
    EXPECT_LE(jolted.x, 1.5f);
    EXPECT_GE(jolted.y, 2.0f);
    EXPECT_LE(jolted.y, 2.5f);
    EXPECT_EQ(jolted.z, 3.0f);
    shake->ApplyProgress(1.0f, true);
    EXPECT_EQ(shaken->get_transform()->get_localPosition(), Vector3(1.0f, 2.0f, 3.0f));

    Ref<GameObject> effect = Object("Effect");
    Ref<GameObject> child = SpritePart("Child", effect.Get(), 4);
    Ref<GameObject> grandchild = SpritePart("Grandchild", child.Get(), 4);
    Ref<OrvelEngine::Material> childMaterial = NewMaterial();
    Ref<OrvelEngine::Material> deepMaterial = NewMaterial();
    const auto useOnly = [](GameObject* part, OrvelEngine::Material* material) {
        Ref<managed::Array<OrvelEngine::Material>> list = managed::Array<OrvelEngine::Material>::New(1);
        (*list)[0] = material;
        part->GetComponent<OrvelEngine::SpriteRenderer>()->set_sharedMaterials(list.Get());
    };
    useOnly(child.Get(), childMaterial.Get());
    useOnly(grandchild.Get(), deepMaterial.Get());
    const int32_t deepBefore = deepMaterial->get_renderQueue();
    effect->AddComponent<EffectRenderQueue>();
    RunFrame();
    EXPECT_EQ(childMaterial->get_renderQueue(), 3500) << "no renderer of its own, its child's still";
    EXPECT_EQ(deepMaterial->get_renderQueue(), deepBefore) << "grandchildren are not visited";
}

TEST_F(PeripheryScriptTest, TheRollFollowsTheHeadingAndAnEmptyFixedTextShowsItsStandIn)
{
    const std::pair<float, float> headings[] = {{0.0f, 0.0f},    {60.0f, 30.0f},    {90.0f, 45.0f}, {120.0f, 30.0f},
                                                {180.0f, 0.0f},  {-120.0f, -30.0f}, {270.0f, -45.0f}};
    for (const auto& [heading, roll] : headings)
        EXPECT_FLOAT_EQ(TiltFromHeading::RollFor(heading), roll) << heading;
    Ref<GameObject> turned = Object("Turned");
    turned->get_transform()->set_eulerAngles(Vector3(0.0f, 60.0f, 0.0f));
    turned->AddComponent<TiltFromHeading>();
    RunFrame();
    EXPECT_NEAR(turned->get_transform()->get_eulerAngles().z, 30.0f, 1e-3f);

    sampletables::Load();
    Ref<GameObject> holder = Object("Fixed");
    Ref<GameObject> labelObject = Object(FixedTextLabel::kLabelChild, holder.Get());
    Ref<UILabel> label = labelObject->AddComponent<UILabel>();
    Ref<FixedTextLabel> fixed = holder->AddComponent<FixedTextLabel>();
    RunFrame();
    EXPECT_EQ(label->get_text()->ToUtf8(), FixedTextLabel::kFixedText);
    fixed->SetText(String::Empty());
    EXPECT_EQ(label->get_text()->ToUtf8(), GameUtil::GetText(2071)->ToUtf8());
    sampletables::Unload();
}
} // namespace
