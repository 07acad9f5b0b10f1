#pragma once
// Readable RGBA32 textures drawn from a function of the pixel, and sprites on them, on the recording device.
#include <functional>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Sprites/Sprite.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"

class SpriteFixture : public Texture2DFixture
{
public:
    typedef std::function<bool(int x, int y)> OpaqueAt;
    // An opaque square [from, to] with a transparent hole [holeFrom, holeTo] (pixel indices, inclusive).
    static OpaqueAt SquareWithHole(int from, int to, int holeFrom, int holeTo)
    {
        return [=](int x, int y) {
            const bool square = x >= from && x <= to && y >= from && y <= to;
            const bool hole = x >= holeFrom && x <= holeTo && y >= holeFrom && y <= holeTo;
            return square && !hole;
        };
    }

protected:

    // A width x height texture, row 0 at the bottom: alpha 255 where opaque says so, else 0.
    Texture2D* MakeTexture(int width, int height, const OpaqueAt& opaque, TextureFormat format = kTexFormatRGBA32)
    {
        Texture2D* texture = Make<Texture2D>();
        texture->InitTexture(width, height, format);
        std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] =
                    opaque(x, y) ? ColorRGBA32(200, 60, 20, 255) : ColorRGBA32(0, 0, 0, 0);
        if (format == kTexFormatRGBA32)
            std::memcpy(texture->GetRawImageData(), pixels.data(), pixels.size() * sizeof(ColorRGBA32));
        return texture;
    }
    Sprite* MakeSprite(Texture2D* texture, const Rectf& rect)
    {
        Sprite* sprite = Make<Sprite>();
        sprite->GetRenderData().texture = texture;
        sprite->SetRect(rect);
        return sprite;
    }
    static OpaqueAt Everywhere()
    {
        return [](int, int) { return true; };
    }
};

// Twice the signed area of a closed path (positive counter-clockwise, y upward).
inline float SignedArea2(const std::vector<Vector2f>& path)
{
    float sum = 0.0f;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const Vector2f& a = path[i];
        const Vector2f& b = path[(i + 1) % path.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}
