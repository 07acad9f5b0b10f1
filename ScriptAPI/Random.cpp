#include "ScriptAPI/Random.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Random, System::Object, "OrvelEngine.dll", "OrvelEngine", "Random")
{
    c.Sealed();
}

float Random::Range(float min, float max)
{
    return ORVEL_ICALL(float (*)(float, float), "OrvelEngine.Random::Range(System.Single,System.Single)")(min, max);
}

int32_t Random::Range(int32_t min, int32_t max)
{
    return RandomRangeInt(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return ORVEL_ICALL(int32_t (*)(int32_t, int32_t),
                       "OrvelEngine.Random::RandomRangeInt(System.Int32,System.Int32)")(min, max);
}

Vector3 Random::get_insideUnitSphere()
{
    Vector3 value{};
    INTERNAL_get_insideUnitSphere(&value);
    return value;
}

void Random::INTERNAL_get_insideUnitSphere(Vector3* value)
{
    ORVEL_ICALL(void (*)(Vector3*), "OrvelEngine.Random::INTERNAL_get_insideUnitSphere(OrvelEngine.Vector3&)")(value);
}

Vector2 Random::get_PointInUnitCircle()
{
    Vector2 value{};
    GetRandomUnitCircle(&value);
    return value;
}

void Random::GetRandomUnitCircle(Vector2* value)
{
    ORVEL_ICALL(void (*)(Vector2*), "OrvelEngine.Random::GetRandomUnitCircle(OrvelEngine.Vector2&)")(value);
}

Vector3 Random::get_onUnitSphere()
{
    Vector3 value{};
    INTERNAL_get_onUnitSphere(&value);
    return value;
}

void Random::INTERNAL_get_onUnitSphere(Vector3* value)
{
    ORVEL_ICALL(void (*)(Vector3*), "OrvelEngine.Random::INTERNAL_get_onUnitSphere(OrvelEngine.Vector3&)")(value);
}
} // namespace OrvelEngine
