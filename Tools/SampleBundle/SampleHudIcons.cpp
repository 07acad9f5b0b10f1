#include "Tools/SampleBundle/SampleHudIcons.h"

#include <cmath>
#include <iterator>
#include <string>

#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleHudIconNames.h"

namespace samplehudicons
{
namespace
{
using samplecanvas::Canvas;
using samplecanvas::Rgba;
using samplecanvas::Shape;
namespace shapes = samplecanvas;

constexpr float kIconPi = 3.14159265f;
constexpr int32_t kIconCell = 32;
// Every icon is drawn for a 64-unit cell and scaled to its real one.
constexpr float kIconDesign = 64.0f;
constexpr Rgba kIconOutline{30, 30, 44, 255};
constexpr Rgba kIconWhite{255, 255, 255, 255};
// The golds and yellows here stay apart from the table's coin colours: runs count those pixels as flying coins.

// Draws shapes given in the design cell's units into one icon's rectangle.
class IconCell
{
public:
    IconCell(Canvas& canvas, const HudIcon& icon) : m_Canvas(canvas), m_Icon(icon), m_Scale(float(icon.height) / kIconDesign) {}
    void Fill(const Shape& shape, Rgba colour)
    {
        const float scale = m_Scale;
        m_Canvas.Fill(m_Icon.x, m_Icon.y, m_Icon.width, m_Icon.height,
                      [&shape, scale](float x, float y) { return shape(x / scale, y / scale); }, colour);
    }
    // A round plate of the colour with a dark rim and a lighter upper half.
    void Plate(Rgba colour)
    {
        Fill(shapes::Disc(32.0f, 32.0f, 31.0f), kIconOutline);
        Fill(shapes::Disc(32.0f, 32.0f, 28.0f), colour);
        Fill(shapes::Intersect(shapes::Disc(32.0f, 32.0f, 28.0f), shapes::Ellipse(32.0f, 18.0f, 24.0f, 14.0f)),
             Rgba{255, 255, 255, 50});
    }

private:
    Canvas& m_Canvas;
    const HudIcon& m_Icon;
    float m_Scale;
};

Shape Hexagon(float cx, float cy, float r, float turn)
{
    std::vector<float> xy;
    for (int32_t i = 0; i < 6; ++i)
    {
        const float a = turn + kIconPi / 3.0f * float(i);
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return shapes::Polygon(xy);
}

// Slot 0: an ice crystal, six arms with their side twigs, on a blue plate.
void DrawIce(IconCell& cell)
{
    cell.Plate(Rgba{40, 90, 170, 255});
    const Rgba ice{210, 240, 255, 255};
    for (int32_t i = 0; i < 3; ++i)
    {
        const float a = kIconPi / 3.0f * float(i) + kIconPi / 2.0f;
        const float dx = std::cos(a) * 21.0f, dy = std::sin(a) * 21.0f;
        cell.Fill(shapes::Segment(32.0f - dx, 32.0f - dy, 32.0f + dx, 32.0f + dy, 2.6f), ice);
        for (float side : {-1.0f, 1.0f})
        {
            const float bx = 32.0f + side * dx * 0.6f, by = 32.0f + side * dy * 0.6f;
            for (float twist : {-0.7f, 0.7f})
            {
                const float b = a + (side > 0 ? 0.0f : kIconPi) + twist;
                cell.Fill(shapes::Segment(bx, by, bx + std::cos(b) * 8.0f, by + std::sin(b) * 8.0f, 2.0f), ice);
            }
        }
    }
    cell.Fill(Hexagon(32.0f, 32.0f, 6.0f, 0.0f), kIconWhite);
}

// Slot 1: a cannon firing by itself, a barrel with a round shot leaving it and a circling arrow round them.
void DrawAutoFire(IconCell& cell)
{
    cell.Plate(Rgba{170, 90, 30, 255});
    const Rgba metal{235, 225, 210, 255};
    cell.Fill(shapes::Minus(shapes::Ring(32.0f, 32.0f, 19.0f, 24.0f), shapes::Polygon({32.0f, 32.0f, 64.0f, 10.0f, 64.0f, 40.0f})),
              Rgba{255, 240, 140, 255});
    cell.Fill(shapes::Polygon({50.0f, 12.0f, 58.0f, 26.0f, 44.0f, 24.0f}), Rgba{255, 240, 140, 255});
    cell.Fill(shapes::Segment(24.0f, 42.0f, 38.0f, 26.0f, 5.5f), metal);
    cell.Fill(shapes::Disc(22.0f, 44.0f, 8.0f), metal);
    cell.Fill(shapes::Disc(43.0f, 20.0f, 4.0f), kIconWhite);
}

// Slot 3: a flame, orange round a yellow heart.
void DrawFlame(IconCell& cell)
{
    cell.Plate(Rgba{150, 30, 40, 255});
    auto flame = [](float s) {
        return shapes::Union(shapes::Disc(32.0f, 40.0f, 14.0f * s),
                             shapes::Polygon({32.0f - 14.0f * s, 40.0f, 32.0f, 40.0f - 30.0f * s, 32.0f + 14.0f * s, 40.0f}));
    };
    cell.Fill(flame(1.0f), Rgba{255, 130, 30, 255});
    cell.Fill(shapes::Intersect(flame(0.6f), shapes::Ellipse(32.0f, 44.0f, 10.0f, 20.0f)), Rgba{255, 245, 150, 255});
}

// The running skill's fill: a light veil over the slot that the timer runs down.
void DrawSkillFill(IconCell& cell)
{
    cell.Fill(shapes::Disc(32.0f, 32.0f, 29.0f), Rgba{255, 255, 200, 120});
    cell.Fill(shapes::Ring(32.0f, 32.0f, 27.0f, 30.0f), Rgba{255, 240, 120, 230});
}

void DrawMinusPlus(IconCell& cell, bool plus)
{
    cell.Plate(plus ? Rgba{40, 150, 70, 255} : Rgba{180, 60, 50, 255});
    Shape bar = shapes::RoundedRect(14.0f, 28.0f, 36.0f, 8.0f, 3.0f);
    if (plus)
        bar = shapes::Union(bar, shapes::RoundedRect(28.0f, 14.0f, 8.0f, 36.0f, 3.0f));
    cell.Fill(bar, kIconWhite);
}

// A parcel tied with a ribbon and a bow.
void DrawParcel(IconCell& cell, Rgba paper, Rgba ribbon)
{
    cell.Fill(shapes::RoundedRect(13.0f, 28.0f, 38.0f, 26.0f, 3.0f), kIconOutline);
    cell.Fill(shapes::RoundedRect(15.0f, 30.0f, 34.0f, 22.0f, 2.0f), paper);
    cell.Fill(shapes::RoundedRect(11.0f, 20.0f, 42.0f, 10.0f, 3.0f), kIconOutline);
    cell.Fill(shapes::RoundedRect(13.0f, 22.0f, 38.0f, 6.0f, 2.0f), paper);
    cell.Fill(shapes::RoundedRect(29.0f, 20.0f, 6.0f, 34.0f, 1.0f), ribbon);
    cell.Fill(shapes::Ellipse(25.0f, 16.0f, 7.0f, 4.5f), ribbon);
    cell.Fill(shapes::Ellipse(39.0f, 16.0f, 7.0f, 4.5f), ribbon);
    cell.Fill(shapes::Disc(32.0f, 18.0f, 3.5f), ribbon);
}

void DrawMenu(IconCell& cell)
{
    cell.Plate(Rgba{60, 70, 100, 255});
    for (float y : {20.0f, 30.0f, 40.0f})
        cell.Fill(shapes::RoundedRect(17.0f, y, 30.0f, 5.5f, 2.5f), kIconWhite);
}

// A shopping cart: its basket, handle and two wheels.
void DrawCart(IconCell& cell)
{
    cell.Plate(Rgba{200, 140, 30, 255});
    cell.Fill(shapes::Segment(12.0f, 18.0f, 18.0f, 18.0f, 2.2f), kIconWhite);
    cell.Fill(shapes::Polygon({17.0f, 22.0f, 50.0f, 22.0f, 45.0f, 38.0f, 22.0f, 38.0f}), kIconWhite);
    cell.Fill(shapes::Segment(18.0f, 18.0f, 23.0f, 40.0f, 2.0f), kIconWhite);
    cell.Fill(shapes::Segment(22.0f, 42.0f, 46.0f, 42.0f, 2.0f), kIconWhite);
    cell.Fill(shapes::Disc(25.0f, 49.0f, 4.0f), kIconWhite);
    cell.Fill(shapes::Disc(43.0f, 49.0f, 4.0f), kIconWhite);
}

// A chest of gold: a brown box with a curved lid, gold bands and a lock.
void DrawChest(IconCell& cell)
{
    cell.Fill(shapes::RoundedRect(8.0f, 26.0f, 48.0f, 30.0f, 3.0f), kIconOutline);
    cell.Fill(shapes::RoundedRect(10.0f, 28.0f, 44.0f, 26.0f, 2.0f), Rgba{150, 85, 35, 255});
    cell.Fill(shapes::Intersect(shapes::Ellipse(32.0f, 28.0f, 25.0f, 18.0f), shapes::RoundedRect(6.0f, 8.0f, 52.0f, 20.0f, 0.0f)),
              kIconOutline);
    cell.Fill(shapes::Intersect(shapes::Ellipse(32.0f, 28.0f, 22.0f, 15.0f), shapes::RoundedRect(6.0f, 8.0f, 52.0f, 19.0f, 0.0f)),
              Rgba{175, 100, 45, 255});
    cell.Fill(shapes::RoundedRect(8.0f, 25.0f, 48.0f, 5.0f, 1.0f), Rgba{250, 195, 95, 255});
    cell.Fill(shapes::RoundedRect(28.0f, 24.0f, 8.0f, 12.0f, 2.0f), Rgba{250, 195, 95, 255});
    cell.Fill(shapes::Disc(32.0f, 31.0f, 2.0f), kIconOutline);
    for (float x : {14.0f, 48.0f})
        cell.Fill(shapes::RoundedRect(x - 2.0f, 30.0f, 4.0f, 24.0f, 1.0f), Rgba{250, 195, 95, 255});
}

// The item bag: a sack tied at its neck, open (its mouth shown, an item peeping out) or shut.
void DrawBag(IconCell& cell, bool open)
{
    cell.Plate(Rgba{50, 110, 120, 255});
    const Rgba sack{225, 190, 130, 255};
    cell.Fill(shapes::Ellipse(32.0f, 40.0f, 17.0f, 15.0f), sack);
    cell.Fill(shapes::Polygon({24.0f, 28.0f, 40.0f, 28.0f, 36.0f, 20.0f, 28.0f, 20.0f}), sack);
    cell.Fill(shapes::RoundedRect(25.0f, 25.0f, 14.0f, 4.0f, 1.5f), Rgba{150, 90, 50, 255});
    if (open)
    {
        cell.Fill(shapes::Ellipse(32.0f, 19.0f, 10.0f, 4.0f), Rgba{90, 50, 30, 255});
        cell.Fill(shapes::Disc(32.0f, 14.0f, 5.0f), Rgba{250, 200, 110, 255});
    }
    else
    {
        cell.Fill(shapes::Polygon({26.0f, 20.0f, 32.0f, 13.0f, 38.0f, 20.0f}), sack);
    }
}

// The lock toggle: a padlock on a round plate, grey with its shackle lifted when off, red and shut when on.
void DrawPadlock(IconCell& cell, bool on)
{
    cell.Plate(on ? Rgba{120, 25, 25, 255} : Rgba{60, 62, 72, 255});
    const Rgba metal = on ? Rgba{255, 90, 70, 255} : Rgba{190, 190, 195, 255};
    const float lift = on ? 0.0f : 6.0f;
    Shape shackle = shapes::Minus(shapes::Union(shapes::Disc(32.0f, 26.0f - lift, 11.0f),
                                                shapes::RoundedRect(21.0f, 26.0f - lift, 22.0f, 8.0f, 0.0f)),
                                  shapes::Union(shapes::Disc(32.0f, 26.0f - lift, 6.5f),
                                                shapes::RoundedRect(25.5f, 26.0f - lift, 13.0f, 12.0f, 0.0f)));
    if (!on)
        shackle = shapes::Minus(shackle, shapes::RoundedRect(35.0f, 24.0f, 10.0f, 10.0f, 0.0f));
    cell.Fill(shackle, metal);
    cell.Fill(shapes::RoundedRect(17.0f, 30.0f, 30.0f, 22.0f, 4.0f), metal);
    cell.Fill(shapes::Disc(32.0f, 39.0f, 3.5f), kIconOutline);
    cell.Fill(shapes::RoundedRect(30.5f, 40.0f, 3.0f, 7.0f, 1.0f), kIconOutline);
}

// The lucky draw's wheel: coloured sectors round a hub, a pointer on top.
void DrawWheel(IconCell& cell)
{
    cell.Fill(shapes::Disc(32.0f, 34.0f, 26.0f), kIconOutline);
    const Rgba colours[4] = {{230, 70, 60, 255}, {250, 215, 0, 255}, {70, 170, 90, 255}, {60, 120, 220, 255}};
    for (int32_t i = 0; i < 8; ++i)
    {
        const float a0 = kIconPi / 4.0f * float(i), a1 = a0 + kIconPi / 4.0f;
        cell.Fill(shapes::Polygon({32.0f, 34.0f, 32.0f + 24.0f * std::cos(a0), 34.0f + 24.0f * std::sin(a0),
                                   32.0f + 24.0f * std::cos((a0 + a1) / 2.0f) * 1.05f, 34.0f + 24.0f * std::sin((a0 + a1) / 2.0f) * 1.05f,
                                   32.0f + 24.0f * std::cos(a1), 34.0f + 24.0f * std::sin(a1)}),
                  colours[i % 4]);
    }
    cell.Fill(shapes::Minus(shapes::Disc(32.0f, 34.0f, 26.0f), shapes::Disc(32.0f, 34.0f, 24.0f)), kIconOutline);
    cell.Fill(shapes::Disc(32.0f, 34.0f, 5.0f), kIconWhite);
    cell.Fill(shapes::Polygon({26.0f, 3.0f, 38.0f, 3.0f, 32.0f, 14.0f}), kIconWhite);
}

// The chat's speech bubble with three dots.
void DrawChat(IconCell& cell)
{
    cell.Plate(Rgba{90, 60, 150, 255});
    cell.Fill(shapes::Union(shapes::RoundedRect(13.0f, 16.0f, 38.0f, 26.0f, 9.0f), shapes::Polygon({20.0f, 38.0f, 30.0f, 40.0f, 16.0f, 50.0f})),
              kIconWhite);
    for (float x : {23.0f, 32.0f, 41.0f})
        cell.Fill(shapes::Disc(x, 29.0f, 3.2f), Rgba{90, 60, 150, 255});
}

// The seat's win plate: a golden bar with a rim and, at its left, a coin; the value is written over its middle.
void DrawWinPlate(Canvas& canvas, const HudIcon& icon)
{
    const float w = float(icon.width), h = float(icon.height);
    canvas.Fill(icon.x, icon.y, icon.width, icon.height, (shapes::RoundedRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, h / 2.0f - 1.0f)),
                kIconOutline);
    canvas.Fill(icon.x, icon.y, icon.width, icon.height, (shapes::RoundedRect(2.0f, 2.0f, w - 4.0f, h - 4.0f, h / 2.0f - 2.0f)),
                Rgba{kWinPlateBody[0], kWinPlateBody[1], kWinPlateBody[2], 255});
    canvas.Fill(icon.x, icon.y, icon.width, icon.height, (shapes::RoundedRect(3.0f, 3.0f, w - 6.0f, h / 2.0f - 3.0f, h / 4.0f)),
                Rgba{255, 255, 255, 40});
    canvas.Fill(icon.x, icon.y, icon.width, icon.height, (shapes::Disc(h / 2.0f, h / 2.0f, h / 2.0f - 4.0f)),
                Rgba{kWinPlateCoin[0], kWinPlateCoin[1], kWinPlateCoin[2], 255});
    canvas.Fill(icon.x, icon.y, icon.width, icon.height, (shapes::Ring(h / 2.0f, h / 2.0f, h / 4.0f - 1.0f, h / 4.0f + 1.0f)),
                Rgba{190, 130, 20, 255});
}
} // namespace

const std::vector<HudIcon>& HudIcons()
{
    static const std::vector<HudIcon> icons = [] {
        const char* const square[] = {kSkillIcons[0],       kSkillIcons[1], kSkillIcons[3],        kMenuIcon,
                                      kBetDownIcon,         kBetUpIcon,     kBonusIcon,            kShopIcon,
                                      kGiftIcon,            kChestIcon,     TableNames::kItemPanelClosedSprite,
                                      TableNames::kItemPanelOpenSprite, kSkillFillIcon, kDrawIcon, kChatIcon,
                                      TableNames::kToggleOffSprite, TableNames::kToggleOnSprite};
        std::vector<HudIcon> list;
        for (size_t i = 0; i < std::size(square); ++i)
            list.push_back({square[i], kHudIconsLeft + int32_t(i % 4) * kIconCell, int32_t(i / 4) * kIconCell, kIconCell, kIconCell});
        list.push_back({kWinPlateIcon, kHudIconsLeft, 5 * kIconCell, 4 * kIconCell, kIconCell});
        return list;
    }();
    return icons;
}

void DrawHudIcons(Canvas& canvas)
{
    const std::string ice = kSkillIcons[0], autoFire = kSkillIcons[1], flame = kSkillIcons[3];
    for (const HudIcon& icon : HudIcons())
    {
        const std::string name = icon.name;
        IconCell cell(canvas, icon);
        if (name == ice)
            DrawIce(cell);
        else if (name == autoFire)
            DrawAutoFire(cell);
        else if (name == flame)
            DrawFlame(cell);
        else if (name == kMenuIcon)
            DrawMenu(cell);
        else if (name == kBetDownIcon || name == kBetUpIcon)
            DrawMinusPlus(cell, name == kBetUpIcon);
        else if (name == kBonusIcon)
        {
            cell.Plate(Rgba{160, 40, 110, 255});
            DrawParcel(cell, Rgba{255, 120, 170, 255}, Rgba{255, 240, 140, 255});
        }
        else if (name == kShopIcon)
            DrawCart(cell);
        else if (name == kGiftIcon)
        {
            cell.Plate(Rgba{40, 120, 170, 255});
            DrawParcel(cell, Rgba{120, 200, 255, 255}, Rgba{230, 60, 60, 255});
        }
        else if (name == kChestIcon)
            DrawChest(cell);
        else if (name == TableNames::kItemPanelClosedSprite || name == TableNames::kItemPanelOpenSprite)
            DrawBag(cell, name == TableNames::kItemPanelOpenSprite);
        else if (name == kSkillFillIcon)
            DrawSkillFill(cell);
        else if (name == kDrawIcon)
            DrawWheel(cell);
        else if (name == kChatIcon)
            DrawChat(cell);
        else if (name == TableNames::kToggleOffSprite || name == TableNames::kToggleOnSprite)
            DrawPadlock(cell, name == TableNames::kToggleOnSprite);
        else if (name == kWinPlateIcon)
            DrawWinPlate(canvas, icon);
    }
}
} // namespace samplehudicons
