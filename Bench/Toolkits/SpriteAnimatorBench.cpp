// 500 sprite animators switching frames every update, each step with the sprite switch it causes and the upload
// of the sprites' meshes to the OpenGL ES 2.0 device on Mesa, against 500 bare glBufferSubData uploads of the
// same 4 vertices (the floor).
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mesh.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using namespace Skrimkit;

constexpr int32_t kAnimatorBenchCount = 500;
// Position, texture coordinate and colour of one sprite vertex, as the sprites' meshes carry them.
constexpr size_t kAnimatorBenchVertexBytes = sizeof(float) * 5 + 4;
constexpr uint32_t kAnimatorBenchChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelColor);

Ref<skrimSpriteInfo> AnimatorBenchQuad(const char* name, float side)
{
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->name = System::String::New(name);
    sprite->positions = Array<Vector3>::New(4);
    sprite->uvs = Array<Vector2>::New(4);
    sprite->indices = Array<int32_t>::New(6);
    for (int32_t k = 0; k < 4; ++k)
    {
        (*sprite->positions)[k] = Vector3(static_cast<float>(k & 1) * side, static_cast<float>(k >> 1) * side, 0.0f);
        (*sprite->uvs)[k] = Vector2(static_cast<float>(k & 1) * 0.5f, static_cast<float>(k >> 1) * 0.5f);
    }
    const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
    for (int32_t k = 0; k < 6; ++k)
        (*sprite->indices)[k] = quad[k];
    (*sprite->boundsData)[1] = Vector3(side, side, 0.0f);
    (*sprite->untrimmedBoundsData)[1] = Vector3(side, side, 0.0f);
    return sprite;
}

struct AnimatorBenchScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    std::vector<Ref<skrimSpriteAnimator>> animators;
    std::vector<Mesh*> meshes;
    bool ready = false;
};

// 500 sprites of a two-sprite collection, each with an animator looping a two-frame clip at one frame a second,
// started half a frame in: every one-second update shows the other sprite. Built once for the program.
AnimatorBenchScene& AnimatorScene()
{
    static pexabench::Engine engine("sprite-animator-bench");
    // Kept to the end of the program: its objects outlive the benchmarks, never the engine.
    static AnimatorBenchScene& scene = *new AnimatorBenchScene();
    if (scene.device != nullptr || scene.ready)
        return scene;
    // The toolkit's classes live in the first-pass assembly.
    SetConsolePrintHook(&pexabench::Silent);  // the table fill names the engine classes the script API lacks
    GetMonoManager()->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    GetMonoManager()->FinishLoad(0);
    SetConsolePrintHook(nullptr);
    scene.device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
    if (scene.device == nullptr)
        return scene;
    SetGfxDevice(scene.device.get());

    Ref<OrvelEngine::GameObject> library = managed::New<OrvelEngine::GameObject>(System::String::New("Library"));
    Ref<skrimSpriteCollectionData> collection = library->AddComponent<skrimSpriteCollectionData>();
    collection->collectionName = System::String::New("Fish");
    collection->sprites = Array<skrimSpriteInfo>::New(2);
    (*collection->sprites)[0] = AnimatorBenchQuad("swim0", 1.0f);
    (*collection->sprites)[1] = AnimatorBenchQuad("swim1", 1.25f);
    Ref<skrimAnimationClip> clip = managed::New<skrimAnimationClip>();
    clip->name = System::String::New("swim");
    clip->fps = 1.0f;
    clip->wrapMode = skrimClipWrapMode::Loop;
    clip->frames = Array<skrimAnimationFrame>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<skrimAnimationFrame> frame = managed::New<skrimAnimationFrame>();
        frame->collection = collection;
        frame->spriteId = i;
        (*clip->frames)[i] = frame;
    }
    Ref<skrimSpriteAnimation> animation = library->AddComponent<skrimSpriteAnimation>();
    animation->clips = Array<skrimAnimationClip>::New(1);
    (*animation->clips)[0] = clip;

    for (int32_t i = 0; i < kAnimatorBenchCount; ++i)
    {
        Ref<OrvelEngine::GameObject> fish = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
        fish->AddComponent(System::String::New("MeshFilter").Borrow());
        fish->AddComponent(System::String::New("MeshRenderer").Borrow());
        Ref<skrimSprite> sprite = fish->AddComponent<skrimSprite>();
        sprite->spriteId = -1;
        sprite->SetSprite(collection.Get(), 0);
        sprite->Build();
        Ref<skrimSpriteAnimator> animator = fish->AddComponent<skrimSpriteAnimator>();
        animator->library = animation;
        animator->Play(clip.Get(), 0.5f, 1.0f);
        scene.animators.push_back(animator);
        Ref<OrvelEngine::Mesh> mesh = sprite->mesh;
        scene.meshes.push_back(ScriptingObjectToNative<Mesh>(reinterpret_cast<ScriptingObjectPtr>(mesh.Get())));
    }
    engine.Frame();  // the components start
    scene.ready = true;
    for (Mesh* mesh : scene.meshes)
        scene.ready = scene.ready && mesh != nullptr && mesh->GetSharedVBO(kAnimatorBenchChannels) != nullptr;
    return scene;
}

// The scene when it is usable and its animators switch on the next update; otherwise the benchmark is skipped.
AnimatorBenchScene* SwitchingScene(benchmark::State& state)
{
    AnimatorBenchScene& scene = AnimatorScene();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL ES device or sprite meshes");
        return nullptr;
    }
    const int32_t before = scene.animators[0]->get_CurrentFrame();
    scene.animators[0]->UpdateAnimation(1.0f);
    if (scene.animators[0]->get_CurrentFrame() == before)
    {
        state.SkipWithError("the animators do not switch frames every update");
        return nullptr;
    }
    return &scene;
}

void BM_AnimatorsSwitchFramesAndUpload(benchmark::State& state)
{
    AnimatorBenchScene* scene = SwitchingScene(state);
    if (scene == nullptr)
        return;
    for (auto _ : state)
    {
        for (const Ref<skrimSpriteAnimator>& animator : scene->animators)
            animator->UpdateAnimation(1.0f);
        for (Mesh* mesh : scene->meshes)
            benchmark::DoNotOptimize(mesh->GetSharedVBO(kAnimatorBenchChannels));
    }
    glFinish();
    state.SetItemsProcessed(state.iterations() * kAnimatorBenchCount);
}
BENCHMARK(BM_AnimatorsSwitchFramesAndUpload);

// The share of the above before the device: the animation steps and the sprite switches alone.
void BM_AnimatorsSwitchFramesOnly(benchmark::State& state)
{
    AnimatorBenchScene* scene = SwitchingScene(state);
    if (scene == nullptr)
        return;
    for (auto _ : state)
    {
        for (const Ref<skrimSpriteAnimator>& animator : scene->animators)
            animator->UpdateAnimation(1.0f);
    }
    for (Mesh* mesh : scene->meshes)
        mesh->GetSharedVBO(kAnimatorBenchChannels);
    state.SetItemsProcessed(state.iterations() * kAnimatorBenchCount);
}
BENCHMARK(BM_AnimatorsSwitchFramesOnly);

void BM_BareBufferSubDataFloor(benchmark::State& state)
{
    AnimatorBenchScene& scene = AnimatorScene();  // the same device and context
    if (scene.device == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    std::vector<GLuint> buffers(kAnimatorBenchCount);
    glGenBuffers(kAnimatorBenchCount, buffers.data());
    std::vector<unsigned char> vertices(4 * kAnimatorBenchVertexBytes, 1);
    for (GLuint buffer : buffers)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_DYNAMIC_DRAW);
    }
    unsigned char shade = 0;
    for (auto _ : state)
    {
        vertices[0] = ++shade;
        for (GLuint buffer : buffers)
        {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size()), vertices.data());
        }
    }
    glFinish();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(kAnimatorBenchCount, buffers.data());
    state.SetItemsProcessed(state.iterations() * kAnimatorBenchCount);
}
BENCHMARK(BM_BareBufferSubDataFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
