#pragma once
// The class callbacks of the frame's managers (time, delayed calls), handed to RegisterAllClasses
// through the library list.
void RegisterFrameClasses();
