#include "Game/Sample/SampleSpriteKindsReport.h"

#include <cstdio>
#include <string>

#include "Game/Sample/SampleSpriteKindsLayout.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

ORVEL_DEFINE_CLASS(SampleSpriteKindsReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSpriteKindsReport")
{
}

namespace
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
namespace kinds = samplespritekinds;

void KindsLine(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SampleSpriteKindsReport: " + line).Get());
}

Color KindsColor(const uint8_t (&c)[3])
{
    return Color(float(c[0]) / 255.0f, float(c[1]) / 255.0f, float(c[2]) / 255.0f, 1.0f);
}

// A point-filtered texture of w x h pixels, its left half one colour and its right half another.
Ref<OrvelEngine::Texture2D> KindsTexture(const char* name, int32_t w, int32_t h, const uint8_t (&left)[3],
                                         const uint8_t (&right)[3])
{
    Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(w, h);
    texture->set_name(System::String::New(name).Get());
    texture->set_filterMode(OrvelEngine::FilterMode::Point);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            texture->SetPixel(x, y, KindsColor(x < w / 2 ? left : right));
    texture->Apply();
    return texture;
}

void KindsPlace(OrvelEngine::GameObject* object, const char* name, float x, float y)
{
    object->set_name(System::String::New(name).Get());
    Ref<OrvelEngine::Transform> place = object->get_transform();
    place->set_position(Vector3(x, y, 0));
}

std::string KindsVector(Vector3 v)
{
    char text[80];
    snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}
} // namespace

void SampleSpriteKindsReport::Start()
{
    MakeRunTimeSprites();
}

void SampleSpriteKindsReport::Update()
{
    if (++framesSeen == 2)
        QueryColliders();
    if (framesSeen >= 2)
        LogFishFrame();
}

void SampleSpriteKindsReport::MakeRunTimeSprites()
{
    Ref<Skrimkit::skrimCollectionSize> size = Skrimkit::skrimCollectionSize::ForPixelsPerMeter(32.0f);
    Ref<OrvelEngine::Texture2D> generated =
        KindsTexture("Generated", 64, 32, kinds::kGeneratedLeftColor, kinds::kGeneratedRightColor);
    Ref<OrvelEngine::GameObject> made =
        Skrimkit::skrimSprite::CreateFromTexture(generated.Get(), size.Get(), OrvelEngine::Rect(0, 0, 64, 32), Vector2(32, 16));
    if (made != nullptr)
    {
        KindsPlace(made.Get(), "Generated Sprite", kinds::kGeneratedX, kinds::kGeneratedY);
        KindsLine("made Generated Sprite from a 64 x 32 texture");
    }
    if (OrvelEngine::Object::op_Implicit(textureSprite.Get()))
    {
        Ref<OrvelEngine::Texture2D> yellow =
            KindsTexture("Yellow", 32, 32, kinds::kTextureSpriteColor, kinds::kTextureSpriteColor);
        textureSprite->Create(size.Get(), yellow.Get(), Skrimkit::skrimSpriteAnchor::Center);
        KindsLine(std::string("Texture Sprite has ") + (textureSprite->get_HasCollection() ? "its" : "no") + " collection");
    }
    if (!OrvelEngine::Object::op_Implicit(packerText.Get()) || !OrvelEngine::Object::op_Implicit(packerSheet.Get()))
        return;
    Ref<OrvelEngine::Texture2D> sheet = managed::New<OrvelEngine::Texture2D>(2, 2);
    Ref<managed::Array<uint8_t>> png = packerSheet->get_bytes();
    sheet->LoadImage(png.Get());
    sheet->set_filterMode(OrvelEngine::FilterMode::Point);
    Ref<System::String> text = packerText->get_text();
    Ref<Skrimkit::skrimCollectionSize> sheetSize = Skrimkit::skrimCollectionSize::ForPixelsPerMeter(16.0f);
    Ref<Skrimkit::skrimSpriteCollectionData> collection =
        Skrimkit::skrimSpriteCollectionData::CreateFromPackerData(sheetSize.Get(), text.Get(), sheet.Get());
    if (collection == nullptr)
        return;
    KindsLine("the packer text gave " + std::to_string(collection->get_Count()) + " sprites");
    Ref<OrvelEngine::GameObject> star = managed::New<OrvelEngine::GameObject>("Packer Star"_s);
    star->AddComponent("MeshFilter"_s);
    star->AddComponent("MeshRenderer"_s);
    KindsPlace(star.Get(), "Packer Star", kinds::kPackerStarX, kinds::kPackerStarY);
    Skrimkit::skrimSprite::AddComponent(star.Get(), collection.Get(), "star"_s);
}

void SampleSpriteKindsReport::QueryColliders()
{
    const Vector3 aim(kinds::kPanelX + kinds::kPanelWidth / 2, kinds::kPanelY + kinds::kPanelHeight / 2, -10.0f);
    OrvelEngine::RaycastHit hit;
    if (OrvelEngine::Physics::Raycast(OrvelEngine::Ray(aim, Vector3(0, 0, 1)), hit, 100.0f,
                                      OrvelEngine::Physics::DefaultRaycastLayers))
    {
        Ref<OrvelEngine::GameObject> owner = hit.get_collider()->get_gameObject();
        KindsLine("the ray hits " + owner->get_name()->ToUtf8() + "'s box at " + KindsVector(hit.get_point()));
    }
    else
    {
        KindsLine("the ray hits nothing");
    }
    const Vector2 point(kinds::kFloorX + kinds::kFloorWidth / 2, kinds::kFloorY + kinds::kFloorHeight / 2);
    Ref<OrvelEngine::Collider2D> found = OrvelEngine::Physics2D::OverlapPoint(point, OrvelEngine::Physics2D::DefaultRaycastLayers);
    char where[60];
    snprintf(where, sizeof(where), "(%.2f, %.2f)", double(point.x), double(point.y));
    if (found != nullptr)
    {
        Ref<OrvelEngine::GameObject> owner = found->get_gameObject();
        KindsLine(std::string("the point ") + where + " lies in " + owner->get_name()->ToUtf8() + "'s 2D box");
    }
    else
    {
        KindsLine(std::string("the point ") + where + " lies in no 2D collider");
    }
}

// Each new frame of the fish, for its first two: where the marker under its fin point went.
void SampleSpriteKindsReport::LogFishFrame()
{
    if (fishFramesLogged >= 2 || !OrvelEngine::Object::op_Implicit(fish.Get()) ||
        !OrvelEngine::Object::op_Implicit(finMarker.Get()))
        return;
    const int32_t shown = fish->get_spriteId();
    if (shown == lastFishSprite)
        return;
    lastFishSprite = shown;
    ++fishFramesLogged;
    Ref<Skrimkit::skrimSpriteInfo> record = fish->get_CurrentSprite();
    const Vector3 at = finMarker->get_position();
    char line[160];
    snprintf(line, sizeof(line), "frame %s puts Fin Marker at (%.2f, %.2f)",
             record != nullptr ? record->name->ToUtf8().c_str() : "?", double(at.x), double(at.y));
    KindsLine(line);
}
