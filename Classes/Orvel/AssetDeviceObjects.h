#pragma once
// Shaders, meshes, skinned and cloth renderers and terrains outlive the graphics device at shut-down (they go with
// the scene, after it): their device objects are given back while the device still exists.
void ReleaseAssetDeviceObjects();
