#pragma once
// Start-up registration of the canvas module's classes: the canvas renderer, the canvas group, the rect
// transform and the canvas, whose initialisation makes the canvas manager and installs its frame hooks.
void RegisterModule_UI();
