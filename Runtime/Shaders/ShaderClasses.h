#pragma once
// The class callbacks of the shader system's classes, handed to RegisterAllClasses through the library list
// (the shader unit adds them, so every program that uses shaders or materials has them).
void RegisterShaderClasses();
