#include "Tools/SampleBundle/LaunchPictures.h"

#include <cstdio>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"

namespace
{
struct LaunchPicture
{
    const char* name;
    int width, height; // pixels
};

const LaunchPicture kLaunchPictures[] = {
    // A screen of one pixel a point (--size) that is none of the phones' heights.
    {"LaunchImage-700", 320, 480},
    {"LaunchImage-700@2x", 640, 960},
    {"LaunchImage-700-568h@2x", 640, 1136},
    {"LaunchImage-800-667h@2x", 750, 1334},
    {"LaunchImage-800-Portrait-736h@3x", 1242, 2208},
    {"LaunchImage-800-Landscape-736h@3x", 2208, 1242},
};

// A dark field with a light band across the middle third, so a person sees which way up it is shown.
bool WritePicture(const LaunchPicture& picture, const std::string& path)
{
    Image image(picture.width, picture.height, kTexFormatRGBA32);
    if (image.IsEmpty())
        return false;
    image.ClearImage(ColorRGBA32(24, 32, 48, 255));
    const int bandTop = picture.height / 3, bandHeight = picture.height / 3;
    PixelImage band = image.GetSubImage(0, bandTop, picture.width, bandHeight);
    band.ClearImage(ColorRGBA32(240, 160, 32, 255));
    return EncodeImageToPNGFile(image, path);
}
} // namespace

bool WriteLaunchPictures(const std::string& bundle)
{
    for (const LaunchPicture& picture : kLaunchPictures)
    {
        const std::string path = bundle + "/" + picture.name + ".png";
        if (!WritePicture(picture, path))
        {
            fprintf(stderr, "orvel-sample-bundle: cannot write the launch picture '%s'\n", path.c_str());
            return false;
        }
    }
    return true;
}
