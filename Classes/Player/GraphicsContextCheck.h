#pragma once
// One line, once the device draws, saying whether it draws in the main display's own context and
// whether the context hooks release that context and take it back.
void ReportGraphicsContext();
