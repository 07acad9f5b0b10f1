#include "Runtime/Shaders/ShaderParserState.h"

#include "Runtime/GfxDevice/CurrentShaderName.h"

#include <cstring>
#include <deque>
#include <string>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Shaders/ParsedShader.h"

namespace Vitrail
{
namespace
{
typedef std::deque<ParserPassState*, StlAllocator<ParserPassState*, kMemShader>> StateStack;

StateStack*& StackStorage()
{
    static StateStack* stack = nullptr;
    return stack;
}
StateStack& Stack()
{
    StateStack*& stack = StackStorage();
    if (stack == nullptr)
        stack = ORVEL_NEW(StateStack, kMemShader)();
    return *stack;
}

StackAllocator* s_TokenStrings = nullptr;
// Handed out when a token string cannot be allocated, so that actions never meet a null text.
char s_EmptyTokenString[1] = {0};
} // namespace

ShaderParserGlobals& ParserGlobals()
{
    static ShaderParserGlobals globals;
    return globals;
}

char* AllocTokenString(const char* text, size_t length)
{
    char* copy = s_TokenStrings != nullptr ? static_cast<char*>(s_TokenStrings->Allocate(length + 1, 1))
                                           : static_cast<char*>(ORVEL_MALLOC(kMemShader, length + 1));
    if (copy == nullptr)
        return s_EmptyTokenString;
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void FreeTokenString(char* text)
{
    if (text == nullptr || text == s_EmptyTokenString)
        return;
    if (s_TokenStrings != nullptr)
        s_TokenStrings->Deallocate(text);
    else
        ORVEL_FREE(kMemShader, text);
}

void SetTokenStringAllocator(bool present)
{
    if (present && s_TokenStrings == nullptr)
        s_TokenStrings = ORVEL_NEW(StackAllocator, kMemShader)(0x8000, "ALLOC_TEMP_STRINGS");
    else if (!present && s_TokenStrings != nullptr)
    {
        ORVEL_DELETE(s_TokenStrings, kMemShader);
        s_TokenStrings = nullptr;
    }
}

void ReportParseError(const char* text)
{
    ShaderParserGlobals& globals = ParserGlobals();
    if (globals.errors == nullptr)
        return;
    std::string message("Parse error: ");
    message += text;
    globals.errors->AddError(message, globals.line, false);
}

ParserPassState& CurrentParserState() { return *Stack().back(); }

ParserPassState& ParentParserState()
{
    StateStack& stack = Stack();
    return *stack[stack.size() - 2];
}

void PushParserState()
{
    StateStack& stack = Stack();
    ParserPassState* copy = ORVEL_NEW(ParserPassState, kMemShader)(*stack.back());
    stack.push_back(copy);
}

void PopParserState()
{
    StateStack& stack = Stack();
    ORVEL_DELETE(stack.back(), kMemShader);
    stack.pop_back();
}

void PushRootParserState(ParserPassState* root) { Stack().push_back(root); }

void ClearParserStateStack()
{
    StateStack*& stack = StackStorage();
    if (stack == nullptr)
        return;
    // The bottom entry is the root state, which the parse entry owns.
    while (stack->size() > 1)
        PopParserState();
    ORVEL_DELETE(stack, kMemShader);
    stack = nullptr;
}

void ClearProgramSlots()
{
    ShaderParserGlobals& globals = ParserGlobals();
    for (ParserProgram*& program : globals.programSlots)
    {
        DestroyParserProgram(program);
        program = nullptr;
    }
}

void SetParsedShaderName(const char* name) { CurrentShaderName() = name != nullptr ? name : ""; }

const std::string& GetParsedShaderName() { return CurrentShaderName(); }
void ClearParsedShaderName()
{
    CurrentShaderName().clear();
    CurrentShaderName().reserve(99);
}
void ShrinkParsedShaderName() { CurrentShaderName().shrink_to_fit(); }
} // namespace Vitrail
