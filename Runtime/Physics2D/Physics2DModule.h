#pragma once
// Start-up registration of the 2D physics module's classes.
void RegisterModule_Physics2D();
