#pragma once
// The class callbacks of the scene's classes, handed to RegisterAllClasses through the library list.
void RegisterSceneClasses();
