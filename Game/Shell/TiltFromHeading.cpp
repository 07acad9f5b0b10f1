#include "Game/Shell/SmallSceneScripts.h"
#include "ScriptAPI/Debug.h"

using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(TiltFromHeading, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TiltFromHeading") {}

float TiltFromHeading::RollFor(float heading)
{
    float h = heading;
    if (h > 180.0f)
        h -= 360.0f;
    else if (h < -180.0f)
        h += 360.0f;
    if (h >= -90.0f && h <= 90.0f)
        return h * 0.5f;
    if (h > 90.0f && h <= 180.0f)
        return 90.0f - h * 0.5f;
    return -90.0f - h * 0.5f;
}

void TiltFromHeading::Update()
{
    Vector3 angles = get_transform()->get_eulerAngles();
    angles.z = RollFor(angles.y);
    get_transform()->set_eulerAngles(angles);
    OrvelEngine::Debug::Log(System::String::New("TiltFromHeading: roll set from the heading").Get());
}
