#pragma once
// The class callbacks of the build and player settings, handed to RegisterAllClasses through the
// library list.
void RegisterSettingsClasses();
