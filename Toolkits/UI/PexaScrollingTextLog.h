#pragma once
// The game's text list: adding a line also reveals the list's scroll bar once the text no longer fits.
#include "Toolkits/UI/PexaTextLog.h"

class PexaScrollingTextLog : public PexaTextLog
{
    ORVEL_CLASS(PexaScrollingTextLog)
public:
    void Ctor() { PexaTextLog::Ctor(); }
    ORVEL_DECLARE_METHOD(AppendAndScroll, void(System::String* text));
    // Clear, then AppendAndScroll of every text in order, with the paragraphs broken once.
    void RefillAndScroll(System::Collections::Generic::List<System::String>* texts);

private:
    void ShowScrollBarWhenOverfull();
};
