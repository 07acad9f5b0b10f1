#pragma once
// One camera's pass, from its cull to the end of its render: destroying a renderer, a light, a material, the camera
// itself or a game object holding one of them waits until the pass ends, since the culling output holds
// their pointers.
#include <cstdint>

class CameraPassScope
{
public:
    explicit CameraPassScope(int32_t cameraID);
    ~CameraPassScope();
    CameraPassScope(const CameraPassScope&) = delete;
    CameraPassScope& operator=(const CameraPassScope&) = delete;

private:
    int32_t m_CameraID;
};
