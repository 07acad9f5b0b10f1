#pragma once
// The class callbacks of the shader system's classes, handed to RegisterAllClasses through the library list
// (the device library adds them, so every program that makes a device has them).
void RegisterShaderClasses();
