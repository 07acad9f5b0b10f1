#include "Game/Data/ColorPalette.h"

#include "Game/Data/FixedTable.h"

ORVEL_DEFINE_CLASS(ColorPalette, System::Object, "Assembly-CSharp.dll", "", "ColorPalette")
{
    c.Abstract();
}

namespace
{
using OrvelEngine::Color32;

constexpr Color32 kColorPaletteValues[ColorPalette::kCount] = {
    {255, 122, 25, 255}, {16, 80, 0, 255},    {36, 139, 219, 255}, {86, 38, 0, 255},    {0, 0, 0, 0},
    {6, 75, 109, 255},   {255, 255, 255, 255}, {200, 200, 200, 255}, {100, 100, 100, 255}, {196, 196, 196, 255},
    {204, 255, 0, 255},  {0, 255, 0, 255},    {246, 255, 0, 255},  {227, 157, 5, 225},  {255, 139, 237, 255},
    {255, 0, 216, 255},  {0, 76, 152, 255},   {86, 37, 0, 255},    {255, 210, 0, 255},  {86, 37, 0, 255},
    {255, 255, 255, 255}, {86, 37, 0, 255},   {255, 216, 0, 255},
};
} // namespace

managed::Array<Color32>* ColorPalette::get_Values()
{
    static std::atomic<managed::Array<Color32>*> s_Values{nullptr};
    return FixedTable(s_Values, kColorPaletteValues);
}
