#pragma once
// Byte-string comparison, number parsing and formatting, and concatenation. Texts are byte strings:
// UTF-8 passes through untouched.
#include <string>

bool BeginsWith(const char* text, const char* prefix);
bool BeginsWith(const std::string& text, const std::string& prefix);

// Difference of the first unequal bytes (as signed characters); 0 when equal.
int CompareStrings(const char* a, const char* b);
int CompareStrings(const std::string& a, const std::string& b);
// As CompareStrings, with A-Z folded to a-z.
int StrICmp(const char* a, const char* b);
int StrICmp(const std::string& a, const std::string& b);

// Leading blanks, an optional sign and decimal digits; 0 when there are none.
int StringToInt(const char* text);
int StringToInt(const std::string& text);
std::string IntToString(int value);

// Sign, digits and an optional fraction (no exponent); consumed gets the characters read.
float ParseSimpleFloat(const char* text, int* consumed);

std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStringAndCString(const std::string& text, const char* b);
std::string ConcatCharString(const char* a, const std::string& b);
std::string ConcatStrings(const std::string& a, const std::string& b);
