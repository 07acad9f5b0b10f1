// libFuzzer target over what script components read from outside: the first byte picks a script asset or
// a script behaviour; the rest is its body as stored. A script asset is finished (its class looked up and
// its method cache built); a behaviour is read into a component of a live game object (its script chosen
// by what it read, the script's fields read into the new instance), joined, updated, written back and
// destroyed, and a frame's canvas update runs before and after the destruction (it rebuilds the layouts the
// input queued, then drops the destroyed ones from its queues). With SCRIPT_COMPONENT_FUZZ_SEEDS set to a
// folder, the start writes the seed bodies there.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Game/Sample/SampleLogger.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/UI/UiCanvasScaler.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiEventTrigger.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiGridLayoutGroup.h"
#include "ScriptAPI/UI/UiButton.h"
#include "ScriptAPI/UI/UiScrollRect.h"
#include "ScriptAPI/UI/UiScrollbar.h"
#include "ScriptAPI/UI/UiSlider.h"
#include "ScriptAPI/UI/UiToggle.h"
#include "ScriptAPI/UI/UiToggleGroup.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiRawImage.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "ScriptAPI/UI/UiText.h"
#include "ScriptAPI/UI/UiLayoutFitters.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"
#include "ScriptAPI/UI/UiPhysics2DRaycaster.h"
#include "ScriptAPI/UI/UiMask.h"
#include "ScriptAPI/UI/UiPhysicsRaycaster.h"
#include "ScriptAPI/UI/UiStandaloneInputModule.h"
#include "ScriptAPI/UI/UiTouchInputModule.h"
#include "ScriptAPI/UI/UiVertexEffects.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

MonoScript* s_Script = nullptr;
// The game objects alive once the start is done: any other one left after an input was made by its scripts.
std::vector<int32_t> s_StartGameObjects;
// The canvas UI's raycasters, whose serialized event mask is read from outside too.
MonoScript* s_RaycasterScript = nullptr;
MonoScript* s_Raycaster2DScript = nullptr;
// The GUI skin, whose twenty styles and custom style array go through the style reader.
MonoScript* s_SkinScript = nullptr;

// The layout components and the canvas scaler, each seeded with hostile stored values: counts below 1, sizes that
// are not numbers, paddings and resolutions that overflow or divide by zero.
struct LayoutSeed
{
    const char* name;
    const managed::ClassRecord* (*klass)();
    std::function<void(System::Object* instance)> hostile;
    MonoScript* script = nullptr;
};
std::vector<LayoutSeed>& LayoutSeeds()
{
    using namespace OrvelEngine::UI;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kHuge = std::numeric_limits<float>::max();
    static std::vector<LayoutSeed> seeds{
        {"horizontal-group", &UiHorizontalLayoutGroup::Class,
         [](System::Object* o) {
             auto* group = reinterpret_cast<UiHorizontalLayoutGroup*>(o);
             group->m_Padding->set_left(std::numeric_limits<int32_t>::max());
             group->m_Padding->set_right(std::numeric_limits<int32_t>::max());
             group->m_Spacing = kNaN;
             group->m_ChildAlignment = static_cast<OrvelEngine::TextAnchor>(-7);
         }},
        {"vertical-group", &UiVerticalLayoutGroup::Class,
         [](System::Object* o) {
             auto* group = reinterpret_cast<UiVerticalLayoutGroup*>(o);
             group->m_Padding->set_top(std::numeric_limits<int32_t>::min());
             group->m_Spacing = -kHuge;
         }},
        {"grid-group", &UiGridLayoutGroup::Class,
         [](System::Object* o) {
             auto* grid = reinterpret_cast<UiGridLayoutGroup*>(o);
             grid->m_FixedCount = -3;
             grid->m_CellSize = OrvelEngine::Vector2(kNaN, -kHuge);
             grid->m_CountConstraint = UiGridConstraint::FixedRows;
             grid->m_FirstCorner = static_cast<UiGridCorner>(9);
         }},
        {"content-size-fitter", &UiContentSizeFitter::Class,
         [](System::Object* o) { reinterpret_cast<UiContentSizeFitter*>(o)->m_WidthFit = static_cast<UiFitMode>(-2); }},
        {"aspect-ratio-fitter", &UiAspectRatioFitter::Class,
         [](System::Object* o) {
             auto* fitter = reinterpret_cast<UiAspectRatioFitter*>(o);
             fitter->m_AspectRule = UiAspectMode::FitInsideParent;
             fitter->m_AspectRatio = 0.0f;
         }},
        {"layout-element", &UiLayoutElement::Class,
         [](System::Object* o) {
             auto* element = reinterpret_cast<UiLayoutElement*>(o);
             element->m_PreferredWidth = kNaN;
             element->m_MinHeight = kHuge;
         }},
        {"canvas-scaler", &UiCanvasScaler::Class,
         [](System::Object* o) {
             auto* scaler = reinterpret_cast<UiCanvasScaler*>(o);
             scaler->m_ScaleMode = UiScaleMode::ScaleWithScreen;
             scaler->m_DesignResolution = OrvelEngine::Vector2(0.0f, kNaN);
             scaler->m_SpriteDpi = 0.0f;
         }},
        // The drawable elements: fill values out of their ranges, offsets and colours that are not numbers.
        {"image-radial", &UiImage::Class,
         [](System::Object* o) {
             auto* image = reinterpret_cast<UiImage*>(o);
             image->kind = UiImageKind::Filled;
             image->fillShape = UiFillShape::RadialHalf;
             image->fillStart = -7;
             image->fillFraction = kNaN;
         }},
        {"image-tiled", &UiImage::Class,
         [](System::Object* o) {
             auto* image = reinterpret_cast<UiImage*>(o);
             image->kind = static_cast<UiImageKind>(2);
             image->fillShape = static_cast<UiFillShape>(11);
             image->fillStart = 1 << 30;
             image->fillFraction = kHuge;
         }},
        {"shadow", &UiShadow::Class,
         [](System::Object* o) {
             auto* shadow = reinterpret_cast<UiShadow*>(o);
             shadow->shadowOffset = OrvelEngine::Vector2(kHuge, kNaN);
             shadow->shadowColor = OrvelEngine::Color(kNaN, -kHuge, kHuge, 2.0f);
         }},
        {"outline", &UiOutline::Class,
         [](System::Object* o) { reinterpret_cast<UiOutline*>(o)->shadowOffset = OrvelEngine::Vector2(-kHuge, kHuge); }},
        {"mask", &UiMask::Class, [](System::Object* o) { reinterpret_cast<UiMask*>(o)->drawMaskGraphic = false; }},
        {"graphic-raycaster", &UiGraphicRaycaster::Class,
         [](System::Object* o) {
             auto* raycaster = reinterpret_cast<UiGraphicRaycaster*>(o);
             raycaster->blockingObjects = static_cast<UiRaycastBlockers>(-5);
             raycaster->blockingMask = OrvelEngine::LayerMask::FromInt(0);
         }},
        {"event-system", &UiEventSystem::Class,
         [](System::Object* o) {
             auto* system = reinterpret_cast<UiEventSystem*>(o);
             system->set_dragThreshold(-7);
             system->set_navigationEventsEnabled(false);
         }},
        {"touch-input-module", &UiTouchInputModule::Class,
         [](System::Object* o) { reinterpret_cast<UiTouchInputModule*>(o)->set_activateOnDesktop(true); }},
        {"standalone-input-module", &UiStandaloneInputModule::Class,
         [](System::Object* o) {
             auto* module = reinterpret_cast<UiStandaloneInputModule*>(o);
             module->set_horizontalAxis(nullptr);
             module->set_submitButton(System::String::New("no such button"));
             module->set_movesPerSecond(kNaN);
             module->set_activateOnDevice(true);
         }},
        {"event-trigger", &UiEventTrigger::Class,
         [](System::Object* o) {
             auto* trigger = reinterpret_cast<UiEventTrigger*>(o);
             managed::Ref<UiEventTrigger::EntryList> entries = managed::New<UiEventTrigger::EntryList>();
             managed::Ref<UiEventTriggerEntry> outOfRange = managed::New<UiEventTriggerEntry>();
             outOfRange->kind = static_cast<UiEventKind>(99);
             entries->Add(outOfRange);
             managed::Ref<UiEventTriggerEntry> silent = managed::New<UiEventTriggerEntry>();
             silent->callback = nullptr;
             entries->Add(silent);
             trigger->set_entries(entries.Get());
         }},
        // Texts, raw images and controls: sizes past the load clamp, enumerations outside their ranges, windows
        // and colours that are not numbers, and a selectable whose trigger names are none.
        {"text", &UiText::Class,
         [](System::Object* o) {
             auto* text = reinterpret_cast<UiText*>(o);
             text->fontData.fontSize = 500;
             text->fontData.autoSizeMin = -3;
             text->fontData.autoSizeMax = std::numeric_limits<int32_t>::max();
             text->fontData.alignment = static_cast<OrvelEngine::TextAnchor>(42);
             text->fontData.horizontalMode = -9;
             text->fontData.verticalMode = 1 << 20;
             text->fontData.lineHeightScale = kNaN;
             text->text = System::String::New(std::string(300, 'W').c_str());
         }},
        {"raw-image", &UiRawImage::Class,
         [](System::Object* o) {
             reinterpret_cast<UiRawImage*>(o)->uvWindow = OrvelEngine::Rect(kNaN, -kHuge, kHuge, kNaN);
         }},
        {"selectable", &UiSelectable::Class,
         [](System::Object* o) {
             auto* selectable = reinterpret_cast<UiSelectable*>(o);
             selectable->transition = static_cast<UiTransitionKind>(9);
             selectable->navigation.mode = static_cast<UiNavigationMode>(77);
             selectable->colors.pressedColor = OrvelEngine::Color(kNaN, kHuge, -kHuge, kNaN);
             selectable->colors.tintMultiplier = kNaN;
             selectable->colors.fadeDuration = -kHuge;
             selectable->animationTriggers = nullptr;
         }},
        {"button", &UiButton::Class,
         [](System::Object* o) {
             auto* button = reinterpret_cast<UiButton*>(o);
             button->transition = UiTransitionKind::Animate;
             button->interactable = false;
             button->colors.fadeDuration = kNaN;
         }},
        {"toggle", &UiToggle::Class,
         [](System::Object* o) {
             auto* toggle = reinterpret_cast<UiToggle*>(o);
             toggle->checkTransition = static_cast<UiToggleTransition>(5);
             toggle->toggledOn = true;
         }},
        {"toggle-group", &UiToggleGroup::Class,
         [](System::Object* o) { reinterpret_cast<UiToggleGroup*>(o)->allowNone = true; }},
        {"scrollbar", &UiScrollbar::Class,
         [](System::Object* o) {
             auto* bar = reinterpret_cast<UiScrollbar*>(o);
             bar->rawValue = kNaN;
             bar->size = kHuge;
             bar->stepCount = std::numeric_limits<int32_t>::min();
             bar->direction = static_cast<UiScrollbarDirection>(9);
         }},
        {"slider", &UiSlider::Class,
         [](System::Object* o) {
             auto* slider = reinterpret_cast<UiSlider*>(o);
             slider->minimum = kNaN;
             slider->maximum = -kHuge;
             slider->rawValue = kHuge;
             slider->direction = static_cast<UiSliderDirection>(-3);
         }},
        {"scroll-rect", &UiScrollRect::Class,
         [](System::Object* o) {
             auto* scroll = reinterpret_cast<UiScrollRect*>(o);
             scroll->springTime = kNaN;
             scroll->retainPerSecond = kHuge;
             scroll->wheelScale = -kHuge;
             scroll->edgeMode = static_cast<UiScrollMovementType>(12);
         }},
    };
    return seeds;
}

// With a rect transform, so that canvas elements read their rectangle.
GameObject* NewActiveGameObject()
{
    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<RectTransform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    return gameObject;
}

// An image read from outside builds its geometry once its stored fill values are repaired: never a raised
// error, and no more vertices than the tile cap allows.
void BuildImageGeometry(MonoBehaviour* behaviour)
{
    auto* instance = reinterpret_cast<System::Object*>(behaviour->GetInstance());
    auto* image = instance != nullptr ? managed::As<OrvelEngine::UI::UiImage>(instance) : nullptr;
    if (image == nullptr)
        return;
    managed::Ref<OrvelEngine::UI::UiImage> keep(image);
    image->OnAfterDeserialize();
    managed::Ref<OrvelEngine::UI::UiVertexList> vertices = managed::New<OrvelEngine::UI::UiVertexList>();
    image->FillVertices(vertices.Get());
    if (vertices->get_Count() > 4 * (101 * 101 + 4 * 101 + 4))
        std::abort();
}

// A raw image read from outside draws one quad at most, whatever its window.
void BuildRawImageGeometry(MonoBehaviour* behaviour)
{
    auto* instance = reinterpret_cast<System::Object*>(behaviour->GetInstance());
    auto* raw = instance != nullptr ? managed::As<OrvelEngine::UI::UiRawImage>(instance) : nullptr;
    if (raw == nullptr)
        return;
    managed::Ref<OrvelEngine::UI::UiRawImage> keep(raw);
    managed::Ref<OrvelEngine::UI::UiVertexList> vertices = managed::New<OrvelEngine::UI::UiVertexList>();
    raw->FillVertices(vertices.Get());
    if (vertices->get_Count() > 4)
        std::abort();
}

// A script's start may make objects of its own that outlive its component (the sample logger's message pump is
// kept across levels): they go with the input, or every input would keep one and its memory.
void DestroyGameObjectsTheInputMade()
{
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(GameObject::kClassID, &ids, true);
    for (int32_t id : ids)
    {
        if (std::binary_search(s_StartGameObjects.begin(), s_StartGameObjects.end(), id))
            continue;
        auto* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id));
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (gameObject != nullptr && (transform == nullptr || transform->GetParent() == nullptr))
            DestroyObjectFully(gameObject, false);
    }
}

void WriteSeed(const std::string& folder, const char* name, uint8_t kind, const std::vector<UInt8>& body)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file.put(static_cast<char>(kind));
    file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

void WriteBehaviourSeed(const std::string& folder, const char* name, MonoScript& script,
                        const std::function<void(System::Object*)>& hostile = nullptr)
{
    GameObject* gameObject = NewActiveGameObject();
    MonoBehaviour* behaviour = Create<MonoBehaviour>();
    behaviour->SetScript(script.GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    if (hostile != nullptr && behaviour->GetInstance() != nullptr)
        hostile(reinterpret_cast<System::Object*>(behaviour->GetInstance()));
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    WriteSeed(folder, name, 1, bytes);
    DestroyObjectFully(gameObject, false);
}

// A skin whose custom style array holds one named style with a margin: the style array's reader too.
void WriteCustomStyleSeed(const std::string& folder)
{
    GameObject* gameObject = NewActiveGameObject();
    MonoBehaviour* behaviour = Create<MonoBehaviour>();
    behaviour->SetScript(s_SkinScript->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    if (auto* skin = static_cast<OrvelEngine::GUISkin*>(behaviour->GetInstance()))
    {
        managed::Ref<OrvelEngine::GUIStyle> style = managed::New<OrvelEngine::GUIStyle>();
        style->set_name(System::String::New("fancy").Borrow());
        managed::Ref<OrvelEngine::RectOffset> margin = style->Margin();
        margin->set_left(3);
        managed::Ref<OrvelEngine::GUISkin::StyleArray> customs = OrvelEngine::GUISkin::StyleArray::New(1);
        (*customs)[0] = style;
        skin->set_customStyles(customs);
    }
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    WriteSeed(folder, "skin-custom-style", 1, bytes);
    DestroyObjectFully(gameObject, false);
}

void WriteSeeds(const std::string& folder)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*s_Script, bytes, kNoTransferInstructionFlags);
    WriteSeed(folder, "script", 0, bytes);
    WriteBehaviourSeed(folder, "behaviour", *s_Script);
    WriteBehaviourSeed(folder, "physics-raycaster", *s_RaycasterScript);
    WriteBehaviourSeed(folder, "physics-2d-raycaster", *s_Raycaster2DScript);
    for (const LayoutSeed& seed : LayoutSeeds())
        WriteBehaviourSeed(folder, seed.name, *seed.script, seed.hostile);
    WriteBehaviourSeed(folder, "skin-styles", *s_SkinScript);
    WriteCustomStyleSeed(folder);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder =
        (fs::temp_directory_path() / ("script-component-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = Create<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_Script = CreateMonoScriptForClass(SampleLogger::Class());
    s_RaycasterScript = CreateMonoScriptForClass(OrvelEngine::UI::UiPhysicsRaycaster::Class());
    s_Raycaster2DScript = CreateMonoScriptForClass(OrvelEngine::UI::UiPhysics2DRaycaster::Class());
    s_SkinScript = CreateMonoScriptForClass(OrvelEngine::GUISkin::Class());
    if (s_Script == nullptr || s_RaycasterScript == nullptr || s_Raycaster2DScript == nullptr || s_SkinScript == nullptr)
        std::abort();
    for (LayoutSeed& seed : LayoutSeeds())
        if ((seed.script = CreateMonoScriptForClass(seed.klass())) == nullptr)
            std::abort();
    if (const char* seeds = std::getenv("SCRIPT_COMPONENT_FUZZ_SEEDS"))
        WriteSeeds(seeds);
    Object::ListObjectIDsOfClass(GameObject::kClassID, &s_StartGameObjects, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    std::vector<UInt8> written;
    if ((data[0] & 1) == 0)
    {
        MonoScript* script = Create<MonoScript>();
        ReadObjectFromMemory(*script, body, kNoTransferInstructionFlags);
        script->FinishLoad(0);
        WriteObjectToMemory(*script, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(script);
        EndScriptFuzzInput();
        return 0;
    }
    GameObject* gameObject = NewActiveGameObject();
    MonoBehaviour* behaviour = Create<MonoBehaviour>();
    ReadObjectFromMemory(*behaviour, body, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    behaviour->FinishLoad(0);
    GetBehaviourManager().Update();
    BuildImageGeometry(behaviour);
    BuildRawImageGeometry(behaviour);
    OrvelEngine::Canvas::SendWillRenderCanvases();
    WriteObjectToMemory(*behaviour, written, kNoTransferInstructionFlags);
    DestroyObjectFully(gameObject, false);
    DestroyGameObjectsTheInputMade();
    OrvelEngine::Canvas::SendWillRenderCanvases();
    EndScriptFuzzInput();
    return 0;
}
