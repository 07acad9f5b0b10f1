// The scenes' small behaviours on the real scene and a stepped clock: the screen shaker's jolts, the hit
// flash's colours over time, sprite-sheet frames, the cookie ping-pong, the indicator registry, the sound
// switches, the background's screen factor, the scroller, the overhead bar, the render-queue setter, a beam
// from its pool to a hit effect and back (and one without particles) and a drifting decoration's relaunch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Game/Data/ParticleScaler.h"
#include "Game/Shell/BeamEffect.h"
#include "Game/Shell/DriftingDecoration.h"
#include "Game/Shell/HitFlash.h"
#include "Game/Shell/IndicatorRegistry.h"
#include "Game/Shell/LightCookieAnimator.h"
#include "Game/Shell/OverheadBar.h"
#include "Game/Shell/RenderQueueSetter.h"
#include "Game/Shell/RoomBackground.h"
#include "Game/Shell/ScreenShaker.h"
#include "Game/Shell/SoundSwitches.h"
#include "Game/Shell/TextureScroller.h"
#include "Game/Shell/TextureSheetAnimator.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Time.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/UI/PexaDebugLog.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;

std::string BehaviourRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName;
    }
    return "";
}

std::string BehaviourColor(Color c)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
    return text;
}

class SceneBehaviourTest : public pexatexttest::PexaTextTest
{
protected:
    void TearDown() override
    {
        ScreenShaker::s_Instance = nullptr;
        SoundSwitches::Instance = nullptr;
        IndicatorRegistry::get_Instance()->Clear();
        IndicatorRegistry::get_Instance()->LastShown = false;
        // The shader goes while its device is still there: its pass hands its combiner back to that device.
        if (tinted != nullptr)
            DeleteObjectImmediately(tinted);
        tinted = nullptr;
        pexatexttest::PexaTextTest::TearDown();
    }
    static Ref<GameObject> Object(const char* name)
    {
        return managed::New<GameObject>(String::New(name));
    }
    // A material whose shader has a tint, in the given colour.
    Ref<OrvelEngine::Material> TintedMaterial(Color tint)
    {
        if (tinted == nullptr)  // one shader for every material of a test, destroyed with the fixture
        {
            tinted = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            tinted->SetScriptAndReparse("Shader \"Test/Tinted\" { Properties { _Color (\"Tint\", Color) = (1,1,1,1) "
                                        "_MainTex (\"Base\", 2D) = \"white\" {} } "
                                        "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        }
        Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(tinted)));
        Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
        material->SetColor(String::New(HitFlash::kColorProperty).Get(), tint);
        return material;
    }
    // A pool registered under the given name, as the scene data names it.
    static Ref<PoolKit::SpawnPool> NamedPool(const char* name)
    {
        Ref<GameObject> holder = Object(name);
        holder->SetActive(false);
        Ref<PoolKit::SpawnPool> pool = holder->AddComponent<PoolKit::SpawnPool>();
        pool->Name = String::New(name);
        holder->SetActive(true);
        return pool;
    }
    Shader* tinted = nullptr;
};

TEST_F(SceneBehaviourTest, TheShakerJoltsTwentyTimesAndComesBackToItsOrigin)
{
    Ref<GameObject> holder = Object("Shaken");
    holder->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    Ref<ScreenShaker> shaker = holder->AddComponent<ScreenShaker>();
    EXPECT_TRUE(OrvelEngine::Object::op_Equality(ScreenShaker::get_Instance().Get(), shaker.Get()));
    RunFrame(0.001);
    shaker->set_Shaking(true);
    std::vector<float> moveTimes;
    std::vector<Vector3> places;
    for (int frame = 0; frame < 200 && shaker->get_Shaking(); ++frame)
    {
        const int32_t before = shaker->joltsLeft;
        RunFrame(0.001);
        if (shaker->joltsLeft != before)
        {
            moveTimes.push_back(OrvelEngine::Time::get_time());
            places.push_back(holder->get_transform()->get_position());
        }
        if (moveTimes.size() == 5)
            shaker->set_Shaking(true);  // raised again mid-shake: no restart
    }
    ASSERT_EQ(moveTimes.size(), 20u);
    for (size_t i = 1; i < moveTimes.size(); ++i)
        EXPECT_GE(moveTimes[i] - moveTimes[i - 1], 0.002f - 1e-5f) << "move " << i;
    for (size_t i : {18u, 19u})
        EXPECT_EQ(places[i], Vector3(1.0f, 2.0f, 3.0f)) << "move " << i + 1;
    EXPECT_FALSE(shaker->get_Shaking());
    EXPECT_EQ(shaker->joltsLeft, ScreenShaker::kJolts);
}

TEST_F(SceneBehaviourTest, AHitFlashesRedTwiceInFourTenthsOfASecond)
{
    const Color base(0.25f, 0.5f, 0.75f, 1.0f);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    Ref<GameObject> fish = Object("Fish");
    Ref<HitFlash> flash = fish->AddComponent<HitFlash>();
    Ref<OrvelEngine::Material> material = TintedMaterial(base);
    flash->Material = material;
    RunFrame(0.01);
    EXPECT_FLOAT_EQ(flash->BaseGreen, 0.5f);
    Ref<String> tint = String::New(HitFlash::kColorProperty);
    struct Sample
    {
        double step;
        float at;
        Color expected;
    };
    const std::vector<Sample> samples = {{0.05, 0.05f, red}, {0.1, 0.15f, base}, {0.1, 0.25f, red}, {0.1, 0.35f, red},
                                         {0.06, 0.41f, base}};
    flash->Flash();
    for (const Sample& sample : samples)
    {
        RunFrame(sample.step);
        const Color shown = material->GetColor(tint.Get());
        EXPECT_EQ(BehaviourColor(shown), BehaviourColor(sample.expected)) << "at " << sample.at << " s";
    }
    flash->Flash();
    RunFrame(0.05);
    RunFrame(0.1);
    flash->Flash();  // during a flash: the 0.4 s start over
    RunFrame(0.05);
    EXPECT_EQ(BehaviourColor(material->GetColor(tint.Get())), BehaviourColor(red));
    EXPECT_NEAR(flash->Timer, 0.35f, 1e-4f);

    // A hit reaction adds the component and flashes at once, before its Start: the renderer's material flashes.
    Ref<GameObject> hit = Object("FirstHit");
    Ref<OrvelEngine::Material> own = TintedMaterial(base);
    hit->AddComponent<OrvelEngine::MeshRenderer>()->set_material(own.Get());
    const int32_t linesBefore = PexaDebugLog::lines == nullptr ? 0 : PexaDebugLog::lines->get_Count();
    Ref<HitFlash> fresh = hit->AddComponent<HitFlash>();
    fresh->Flash();
    EXPECT_FLOAT_EQ(fresh->Timer, HitFlash::kFlashSeconds);
    EXPECT_FLOAT_EQ(fresh->BaseBlue, 0.75f);
    RunFrame(0.05);
    EXPECT_EQ(BehaviourColor(fresh->Material->GetColor(tint.Get())), BehaviourColor(red));
    EXPECT_EQ(PexaDebugLog::lines == nullptr ? 0 : PexaDebugLog::lines->get_Count(), linesBefore) << "no message";

    Ref<HitFlash> bare = Object("Bare")->AddComponent<HitFlash>();
    RunFrame(0.01);
    bare->Flash();
    EXPECT_EQ(bare->Timer, 0.0f);
    Ref<String> last = PexaDebugLog::lines->get_Item(PexaDebugLog::lines->get_Count() - 1);
    EXPECT_EQ(last->ToUtf8(), HitFlash::kNoMaterialText);
}

TEST_F(SceneBehaviourTest, SheetsAndCookiesStepThroughTheirFrames)
{
    Ref<TextureSheetAnimator> sheet = Object("Sheet")->AddComponent<TextureSheetAnimator>();
    EXPECT_EQ(sheet->FrameAt(2.35f), 23);
    EXPECT_EQ(sheet->FrameAt(2.4f), 0);
    sheet->Columns = 0.5f;
    EXPECT_EQ(BehaviourRaised([&] { sheet->FrameAt(1.0f); }), "System.DivideByZeroException");

    Ref<GameObject> lamp = Object("Lamp");
    lamp->AddComponent<OrvelEngine::Light>();
    Ref<LightCookieAnimator> cookies = lamp->AddComponent<LightCookieAnimator>();
    for (int i = 0; i < 4; ++i)
        cookies->Frames->Add(managed::New<OrvelEngine::Texture2D>(4, 4));
    cookies->Interval = 0.5f;
    RunFrame(0.01);
    RunFrame(0.3);
    RunFrame(0.3);
    EXPECT_EQ(cookies->Index, 0) << "the first step comes by name after one interval";
    std::vector<int32_t> shown = {cookies->Index};
    for (int i = 0; i < 8; ++i)
    {
        cookies->NextFrame();
        shown.push_back(cookies->Index);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0, 1, 2}));

    Ref<LightCookieAnimator> single = Object("Single")->AddComponent<LightCookieAnimator>();
    single->Light = lamp->GetComponent<OrvelEngine::Light>();
    single->Frames->Add(managed::New<OrvelEngine::Texture2D>(4, 4));
    single->NextFrame();
    EXPECT_EQ(BehaviourRaised([&] { single->NextFrame(); }), "System.ArgumentOutOfRangeException");
}

TEST_F(SceneBehaviourTest, IndicatorsAndSwitchesActOnlyOnChanges)
{
    Ref<GameObject> owner = Object("ShopPage");
    Ref<GameObject> indicator = Object(IndicatorRegistry::kIndicatorChild);
    indicator->get_transform()->set_parent(owner->get_transform().Get());
    indicator->SetActive(false);
    Ref<IndicatorRegistry> registry = IndicatorRegistry::get_Instance();
    registry->Register(1, owner.Get());
    registry->SetShown(1, true);
    EXPECT_TRUE(indicator->get_activeSelf());
    indicator->SetActive(false);
    registry->SetShown(1, true);
    EXPECT_FALSE(indicator->get_activeSelf()) << "a second show of the same state does nothing";
    registry->SetShown(1, false);
    registry->SetShown(1, true);
    EXPECT_TRUE(indicator->get_activeSelf());
    registry->SetShown(2, false);
    EXPECT_TRUE(registry->LastShown) << "an unknown key changes nothing";

    Ref<GameObject> panel = Object("Switches");
    Ref<OrvelEngine::AudioSource> music = panel->AddComponent<OrvelEngine::AudioSource>();
    Ref<SoundSwitches> switches = panel->AddComponent<SoundSwitches>();
    Ref<GameObject> bubbles = Object("Bubbles");
    switches->EffectObjects->Add(bubbles);
    switches->MusicSource = music;
    switches->MusicVolume = 0.6f;
    EXPECT_TRUE(switches->AllOn());
    switches->SetAll(false);
    EXPECT_FALSE(bubbles->get_activeSelf());
    EXPECT_EQ(music->get_volume(), 0.0f);
    EXPECT_FALSE(switches->AllOn());
    switches->SetMusic(true);
    EXPECT_FLOAT_EQ(music->get_volume(), 0.6f);
}

TEST_F(SceneBehaviourTest, SmallBehavioursKeepStillOnTheirEdgeCases)
{
    for (auto [height, factor] : std::vector<std::pair<int32_t, float>>{{512, 1.0f}, {513, 513.0f / 512.0f}, {768, 1.5f}, {769, 1.0f}})
        EXPECT_FLOAT_EQ(RoomBackground::ScreenFactor(height), factor) << height;

    Ref<GameObject> water = Object("Water");
    Ref<PexaTextureWidget> widget = water->AddComponent<PexaTextureWidget>();
    Ref<TextureScroller> scroller = water->AddComponent<TextureScroller>();
    scroller->speedU = 0.0f;
    RunFrame(0.3);
    EXPECT_EQ(widget->get_uvRect(), OrvelEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    scroller->speedU = 0.5f;
    RunFrame(0.3);
    EXPECT_NEAR(widget->get_uvRect().x, std::fmod(OrvelEngine::Time::get_time() * 0.5f, 1.0f), 1e-5f);

    Ref<GameObject> barObject = Object("Bar");
    barObject->SetActive(false);
    Ref<GameObject> middle = Object("Middle");
    Ref<OrvelEngine::GUITexture> fill = middle->AddComponent<OrvelEngine::GUITexture>();
    fill->set_pixelInset(OrvelEngine::Rect(4.0f, 5.0f, 120.0f, 10.0f));
    Ref<OverheadBar> bar = barObject->AddComponent<OverheadBar>();
    bar->middleLayer = middle;
    barObject->SetActive(true);
    bar->SetFill(0.5f);
    EXPECT_EQ(fill->get_pixelInset(), OrvelEngine::Rect(4.0f, 5.0f, 60.0f, 10.0f));
    bar->SetFill(1.5f);
    EXPECT_EQ(fill->get_pixelInset(), OrvelEngine::Rect(4.0f, 5.0f, 60.0f, 10.0f));
    OrvelEngine::Object::DestroyImmediate(barObject.Get());  // it follows no target

    Ref<RenderQueueSetter> queue = Object("Queue")->AddComponent<RenderQueueSetter>();
    queue->disableAfterApply = true;
    queue->Apply();
    EXPECT_FALSE(queue->get_enabled()) << "no renderer, still switched off";

    Ref<BeamEffect> beam = Object("Beam")->AddComponent<BeamEffect>();
    beam->Fire(nullptr, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(beam->AimPoint, nullptr) << "no particles, nothing";

    Ref<GameObject> shell = Object("Shell");
    Ref<DriftingDecoration> drift = shell->AddComponent<DriftingDecoration>();
    RunFrame(0.01);
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(shell->GetComponent<HashTweenKit::HashTween>().Get()));
    drift->Relaunch();
    const Vector3 start = shell->get_transform()->get_position();
    const Vector3 scale = shell->get_transform()->get_localScale();
    EXPECT_EQ(start.z, -30.0f);
    EXPECT_EQ(start.y, -10.0f);
    EXPECT_GE(start.x, -45.0f);
    EXPECT_LE(start.x, 44.0f);
    EXPECT_GE(scale.x, 0.5f);
    EXPECT_LE(scale.x, 2.0f);
}
TEST_F(SceneBehaviourTest, ABeamStretchesToItsTargetAndGoesBackToItsPoolWithItsHitEffect)
{
    Ref<PoolKit::SpawnPool> beams = NamedPool(BeamEffect::kBeamPoolName);
    Ref<PoolKit::SpawnPool> effects = NamedPool(BeamEffect::kEffectPoolName);
    Ref<GameObject> beamPrefab = Object("BeamTemplate");
    beamPrefab->AddComponent<OrvelEngine::ParticleSystem>();
    beamPrefab->AddComponent<OrvelEngine::ParticleSystemRenderer>();
    beamPrefab->AddComponent<BeamEffect>();
    Ref<GameObject> hitPrefab = Object("SparkTemplate");
    hitPrefab->AddComponent<OrvelEngine::ParticleSystem>();

    Ref<OrvelEngine::Transform> beam = beams->Spawn(beamPrefab->get_transform().Get());
    Ref<BeamEffect> effect = beam->GetComponent<BeamEffect>();
    effect->Duration = 0.5f;
    effect->Width = 2.0f;
    const Vector3 from(1.0f, 0.0f, 2.0f);
    const Vector3 to(11.0f, 0.0f, 2.0f);
    effect->Fire(hitPrefab->get_transform().Get(), from, to);
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(effect->AimPoint.Get()));
    EXPECT_EQ(effect->AimPoint->get_transform()->get_position(), to);
    EXPECT_FALSE(effect->AimPoint->get_activeSelf());
    EXPECT_FLOAT_EQ(effect->Particles->get_startSize(), 2.0f);
    const ::ParticleSystemRenderer* nativeRenderer = ScriptingObjectToNative<::ParticleSystemRenderer>(
        reinterpret_cast<ScriptingObjectPtr>(effect->ParticleRenderer.Get()));
    ASSERT_NE(nativeRenderer, nullptr);
    EXPECT_FLOAT_EQ(nativeRenderer->GetLengthScale(), 5.0f) << "distance over width";
    EXPECT_EQ(beam->get_position(), from);
    const Vector3 facing = beam->get_forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f) << "it looks at the target";
    Ref<OrvelEngine::Transform> hit = effect->HitEffect;
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(effects->IsLive(hit.Get()));
    EXPECT_EQ(hit->get_position(), to);
    EXPECT_TRUE(hit->GetComponent<OrvelEngine::ParticleSystem>()->get_isPlaying());

    RunFrame(0.3);
    EXPECT_TRUE(beams->IsLive(beam.Get())) << "not before its duration";
    RunFrame(0.3);
    EXPECT_FALSE(beams->IsLive(beam.Get()));
    EXPECT_FALSE(effects->IsLive(hit.Get()));
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(effect->AimPoint.Get())) << "the aim point is destroyed";
    OrvelEngine::Object::DestroyImmediate(beams->get_gameObject().Get());
    OrvelEngine::Object::DestroyImmediate(effects->get_gameObject().Get());
}
} // namespace

TEST_F(SceneBehaviourTest, AParticleScalerScalesEveryDepthOnceAndApplySwitchesThem)
{
    // Root > a (system) > b > c (system, three levels down).
    Ref<GameObject> root = Object("Effect");
    Ref<GameObject> a = Object("A");
    Ref<GameObject> b = Object("B");
    Ref<GameObject> c = Object("C");
    a->get_transform()->set_parent(root->get_transform().Get());
    b->get_transform()->set_parent(a->get_transform().Get());
    c->get_transform()->set_parent(b->get_transform().Get());
    Ref<OrvelEngine::ParticleSystem> near = a->AddComponent<OrvelEngine::ParticleSystem>();
    Ref<OrvelEngine::ParticleSystem> deep = c->AddComponent<OrvelEngine::ParticleSystem>();
    near->set_startSize(1.5f);
    deep->set_startSize(0.5f);
    Ref<ParticleScaler> scaler = root->AddComponent<ParticleScaler>();
    scaler->Root = root->get_transform();
    scaler->Scale = 2.0f;
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(near->get_startSize(), 3.0f);
    EXPECT_FLOAT_EQ(deep->get_startSize(), 1.0f);
    EXPECT_FALSE(a->get_activeSelf());
    EXPECT_FALSE(c->get_activeSelf());
    EXPECT_TRUE(b->get_activeSelf()) << "an object without a system is only walked through";
    scaler->Apply(true);
    EXPECT_TRUE(a->get_activeSelf());
    EXPECT_TRUE(c->get_activeSelf());
    EXPECT_FLOAT_EQ(deep->get_startSize(), 1.0f) << "scaled once";
    scaler->Apply(false);
    EXPECT_FALSE(c->get_activeSelf());
}
