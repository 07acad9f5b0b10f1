#pragma once
// The lightning effect: LightningEmitter starts a new jagged bolt between its two points every frame from a
// fixed stock, LightningBolt lays one bolt's path and fades it, BoltSegment draws one straight piece with three
// sprites (a start cap, a stretched middle, an end cap). Bolts are drawn in the emitter's flat x-y plane and
// then laid onto the table's x-z plane; nothing is made or destroyed once the emitter has started.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

class BoltSegment : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BoltSegment)
public:
    ORVEL_DECLARE_FIELD(PointA, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(PointB, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(Thickness, float);
    ORVEL_DECLARE_FIELD(StartCap, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(Middle, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(EndCap, managed::Ref<OrvelEngine::GameObject>);

    void Ctor() { Thickness = 1.0f; }
    ORVEL_DECLARE_METHOD(SetColour, void(OrvelEngine::Color colour));
    ORVEL_DECLARE_METHOD(Draw, void());
};

class LightningBolt : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LightningBolt)
public:
    using Objects = System::Collections::Generic::List<OrvelEngine::GameObject>;

    ORVEL_DECLARE_FIELD_WITH(ActiveSegments, (.NotSerialized()), managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD_WITH(FreeSegments, (.NotSerialized()), managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD(SegmentPrefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(Alpha, float);
    ORVEL_DECLARE_FIELD(FadeRate, float);
    ORVEL_DECLARE_FIELD(Colour, OrvelEngine::Color);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Init, void(int32_t segmentCount));
    ORVEL_DECLARE_METHOD(Activate, void(OrvelEngine::Vector2 source, OrvelEngine::Vector2 target, OrvelEngine::Color colour,
                                        float thickness));
    ORVEL_DECLARE_METHOD(AddSegment, void(OrvelEngine::Vector2 a, OrvelEngine::Vector2 b, float thickness));
    ORVEL_DECLARE_METHOD(Deactivate, void());
    ORVEL_DECLARE_METHOD(Draw, void());
    bool IsComplete() { return Alpha <= 0.0f; }
    ORVEL_EXPOSE(IsComplete);
    void Fade() { Alpha -= FadeRate; }
    ORVEL_EXPOSE(Fade);
    float get_Alpha() { return Alpha; }
    ORVEL_EXPOSE(get_Alpha);
    void set_Alpha(float value) { Alpha = value; }
    ORVEL_EXPOSE(set_Alpha);
    float get_FadeRate() { return FadeRate; }
    ORVEL_EXPOSE(get_FadeRate);
    void set_FadeRate(float value) { FadeRate = value; }
    ORVEL_EXPOSE(set_FadeRate);
    OrvelEngine::Color get_Colour() { return Colour; }
    ORVEL_EXPOSE(get_Colour);
    void set_Colour(OrvelEngine::Color value) { Colour = value; }
    ORVEL_EXPOSE(set_Colour);
    ORVEL_DECLARE_METHOD(StartPoint, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(EndPoint, OrvelEngine::Vector2());
};

class LightningEmitter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LightningEmitter)
public:
    using Objects = System::Collections::Generic::List<OrvelEngine::GameObject>;
    // The child that holds the bolts.
    static constexpr char kBoltContainer[] = "Bolts";
    static constexpr int32_t kSegmentsPerBolt = 10;

    ORVEL_DECLARE_FIELD(BoltPrefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(ActiveBolts, (.NotSerialized()), managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD_WITH(FreeBolts, (.NotSerialized()), managed::Ref<Objects>);
    ORVEL_DECLARE_FIELD(PoolSize, int32_t);
    ORVEL_DECLARE_FIELD_WITH(FlatRotation, (.NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD_WITH(TableRotation, (.NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD(Source, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(Target, OrvelEngine::Vector2);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(SetPoints, void(OrvelEngine::Vector2 source, OrvelEngine::Vector2 target));
    ORVEL_DECLARE_METHOD(SpawnBolt, void(OrvelEngine::Vector2 source, OrvelEngine::Vector2 target, OrvelEngine::Color colour,
                                         float thickness));
};
