#pragma once
// A bitmap font of plain figures for layout tests: size 10, line spacing 12, ascent 10; letters and digits advance
// 10 with a quad (1, -1, 8, -10) (1 to 11 below the line's top); 'W' advances 30 and 'i' 5; the space 5; the
// kerning pair (A, V) is -2. The caller deletes it.
class Font;

Font* NewBlockFont();
