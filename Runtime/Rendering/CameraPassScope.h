#pragma once
// One camera's pass, from its cull to the end of its render: destroying a renderer, a light, a material, a texture, the camera
// itself or a game object holding one of them waits until the pass ends, since the culling output holds their
// pointers. Modules above add the classes whose objects their renderers draw from (meshes).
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

// Objects deriving from the class wait for the pass too (at most a few classes).
void AddPassDeferredClass(int32_t classID);
void RemovePassDeferredClass(int32_t classID);
