// orvel-player as a subprocess: the sample bundle runs its frames and leaves a PNG of the clear colour with the
// sample cube in front; a bundle without scripts, without player data or without a working device ends with its
// text and code 1; the screen takes the size asked for, and a script of touches reaches the engine frame by frame.
#include <gtest/gtest.h>
#include <png.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Game/Sample/SampleCubeColor.h"
#include "Tests/Classes/Player/PlayerProcess.h"
#include "Game/Sample/SampleSpriteSwapLook.h"
#include "Game/Sample/SampleTweenPlaces.h"
#include "Game/Sample/SampleBadgePictures.h"
#include "Tools/SampleBundle/SampleLegacyNet.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleAnimatedSprite.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleMotion.h"
#include "Tools/SampleBundle/SampleSegmentWalker.h"
#include "Tools/SampleBundle/SampleLegacyParticles.h"
#include "Tools/SampleBundle/SampleSceneEffects.h"
#include "Tools/SampleBundle/SampleShadows.h"
#include "Tools/SampleBundle/SampleSkinnedArm.h"
#include "Tools/SampleBundle/SampleSkyCamera.h"
#include "Tools/SampleBundle/SampleTintedGlass.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SamplePathTween.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"
#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleEngineSprites.h"
#include "Tools/SampleBundle/SampleSpriteRenderers.h"
#include "Tools/SampleBundle/SampleStripRenderers.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Tests/Support/LoopbackHttpPeer.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/WebFileWriter/WebFileWriter.h"
#include "Tools/SampleBundle/SampleTextObjects.h"
#include "Tools/SampleBundle/SampleToolkitText.h"
#include "Tools/SampleBundle/SampleUIBars.h"
#include "Tools/SampleBundle/SampleTouchPad.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SampleBundle/SampleUITaps.h"
#include "Tools/SampleBundle/SampleDetailRooms.h"
#include "Tools/SampleBundle/SampleHalfResolution.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUILists.h"
#include "Tools/SampleBundle/SampleUIVolume.h"

namespace
{
using RunResult = PlayerProcessResult;

std::string s_Root;

RunResult RunCommand(const std::string& command) { return RunCapturingOutput(command, s_Root + "/run.log"); }

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

std::string PlayerCommand(const std::string& bundle, const std::string& extra)
{
    return std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + bundle + "' --home '" + s_Root + "/home' " + extra;
}

// A run whose checks read only its log draws on half the default phone screen, of the same shape, so its cameras see
// what they see there: the scripts' reports do not depend on the pixels, and filling them is a large part of a run.
const std::string kLogOnlyScreen = "--size 375x667 ";

using Image = PlayerScreenshot;

bool ReadPNG(const std::string& path, Image& image) { return ReadPlayerScreenshot(path, image); }

class OrvelPlayerRun : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_Root = pattern;
        const RunResult made = RunCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_Root + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunCommand("rm -rf '" + s_Root + "'"); }
};

// Pixels more than 2 / 255 away (in some channel) from both colours of the sample's picture: the main camera's
// background (0.9, 0.55, 0.1) and the unlit cube in front of it.
bool PlayerRunPixelIs(const uint8_t* pixel, const int rgb[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - rgb[c]) > 2)
            return false;
    return true;
}

const int kPlayerRunClearColor[3] = {230, 140, 26};
// The sample script recolours the cube's own material on its first update, before the first picture; the
// cube is lit through "Diffuse" by the level's ambient colour and its sun. Faces turned away from the sun show
// the colour times the ambient alone.
const int kPlayerRunCubeInShade[3] = {int(std::lround(samplegame::kScriptedCubeColor[0] * samplelights::kAmbient[0] * 255)),
                                      int(std::lround(samplegame::kScriptedCubeColor[1] * samplelights::kAmbient[1] * 255)),
                                      int(std::lround(samplegame::kScriptedCubeColor[2] * samplelights::kAmbient[2] * 255))};

// Whether a pixel is a lit shade of the cube's colour: the nearly white sun and the grey ambient scale red
// and green alike, so they keep the colour's proportion.
bool PlayerRunPixelIsCubeShade(const uint8_t* pixel)
{
    if (pixel[1] < 8)
        return false;
    const double expected = samplegame::kScriptedCubeColor[0] / samplegame::kScriptedCubeColor[1];
    const double ratio = pixel[0] / double(pixel[1]);
    return ratio > expected * 0.85 && ratio < expected * 1.15;
}

// The rows of the sample's text sign: its centre kSignHeight above the cube's in a 60-degree view, with room
// for the line's height (0.7 units) either side.
bool PlayerRunRowInSign(const Image& image, png_uint_32 y)
{
    const double pixelsPerUnit = image.height * 0.5 / (sampletext::kSignDistance * std::tan(30.0 * M_PI / 180.0));
    const double centre = image.height * 0.5 - sampletext::kSignHeight * pixelsPerUnit;
    return std::abs(double(y) - centre) < 0.7 * pixelsPerUnit;
}

// The sample sprite's square projected in a 60-degree view, grown by a margin of pixels (negative shrinks it).
struct PlayerRunRect
{
    double left, top, right, bottom;
    bool Contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A rectangle of half sizes (in units) about a point of the level at a distance, projected in a 60-degree view.
PlayerRunRect PlayerRunProjectedRect(const Image& image, double x, double y, double distance, double halfWidth,
                                     double halfHeight, double margin)
{
    const double pixelsPerUnit = image.height * 0.5 / (distance * std::tan(30.0 * M_PI / 180.0));
    const double px = image.width * 0.5 + x * pixelsPerUnit;
    const double py = image.height * 0.5 - y * pixelsPerUnit;
    const double hw = halfWidth * pixelsPerUnit + margin, hh = halfHeight * pixelsPerUnit + margin;
    return {px - hw, py - hh, px + hw, py + hh};
}

PlayerRunRect PlayerRunSpriteRect(const Image& image, double margin)
{
    const double half = samplesprites::kSpriteSide * 0.5;
    return PlayerRunProjectedRect(image, samplesprites::kSpriteX, samplesprites::kSpriteY, samplesprites::kSpriteDistance,
                                  half, half, margin);
}

// The animated sprite's square, beside the plain one.
PlayerRunRect PlayerRunAnimatedSpriteRect(const Image& image, double margin)
{
    const double half = samplesprites::kSpriteSide * 0.5;
    return PlayerRunProjectedRect(image, sampleanimatedsprite::kAnimatedSpriteX, sampleanimatedsprite::kAnimatedSpriteY,
                                  sampleanimatedsprite::kAnimatedSpriteDistance, half, half, margin);
}

// The rows the two moving squares sweep: the mover's along its waypoints, the tweened one's between its ends.
PlayerRunRect PlayerRunMoverRow(const Image& image, double margin)
{
    const double half = samplemotion::kMovingSide * 0.5;
    const double left = samplemotion::kWaypointX[0], right = samplemotion::kWaypointX[3];
    return PlayerRunProjectedRect(image, (left + right) / 2, samplemotion::kWaypointY, samplemotion::kWaypointDistance,
                                  (right - left) / 2 + half, half, margin);
}

// The segment walker's row: the path's waypoints lowered by its height offset.
PlayerRunRect PlayerRunWalkerRow(const Image& image, double margin)
{
    const double half = samplemotion::kMovingSide * 0.5;
    const double left = samplemotion::kWaypointX[0], right = samplemotion::kWaypointX[3];
    return PlayerRunProjectedRect(image, (left + right) / 2, samplesegmentwalker::kWalkerY, samplemotion::kWaypointDistance,
                                  (right - left) / 2 + half, half, margin);
}

// Where the path-tweened square and its chaser go, left of the cube: the path's points (the curve bulges little
// past them), the chaser below, swollen by its punch at start.
PlayerRunRect PlayerRunPathTweenRect(const Image& image, double margin)
{
    namespace path = samplepathtween;
    const double half = samplemotion::kMovingSide * 0.5;
    const double left = path::kPathPoints[0][0] - half - 0.35, right = path::kPathPoints[1][0] + half + 0.1;
    const double top = path::kPathPoints[0][1] + half + 0.05;
    const double bottom = path::kPathPoints[2][1] + path::kChaseOffsetY - half * (1.0 + path::kPunchAmount);
    return PlayerRunProjectedRect(image, (left + right) / 2, (top + bottom) / 2, samplemotion::kWaypointDistance,
                                  (right - left) / 2, (top - bottom) / 2, margin);
}

PlayerRunRect PlayerRunTweenRow(const Image& image, double margin)
{
    const double half = samplemotion::kMovingSide * 0.5;
    const samplegame::TweenPlaces& tween = samplegame::kSampleTweenPlaces;
    return PlayerRunProjectedRect(image, (tween.startX + tween.endX) / 2, tween.y, tween.distance,
                                  (tween.endX - tween.startX) / 2 + half, half, margin);
}

// Where the toolkit digits may show: a line of the font's pixel size, a little over half a line wide per digit,
// about a line advance (1.2 lines) below the text mesh's place.
PlayerRunRect PlayerRunDigitsRect(const Image& image)
{
    const double line = sampletoolkittext::kFontPixelSize * sampletoolkittext::kUnitsPerFontPixel;
    const double halfWidth = std::strlen(sampletoolkittext::kDigits) * line * 0.35;
    return PlayerRunProjectedRect(image, sampletoolkittext::kDigitsX, sampletoolkittext::kDigitsY,
                                  sampletoolkittext::kDigitsDistance, halfWidth, line * 0.6, 2.0);
}

// The UI screen's button (one unit a screen pixel; a screen shot may be larger than the screen), grown by a margin
// of the picture's pixels (negative shrinks it).
PlayerRunRect PlayerRunButtonRect(const Image& image, double margin)
{
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    const double left = sampleuiscene::kButtonMargin * scale, top = sampleuiscene::kButtonMargin * scale;
    return {left - margin, top - margin, left + sampleuiscene::kButtonWidth * scale + margin,
            top + sampleuiscene::kButtonHeight * scale + margin};
}

// One of the UI screen's labels (its box, grown by a margin of the picture's pixels), or with -1 the whole column.
PlayerRunRect PlayerRunLabelRect(const Image& image, int label, double margin)
{
    namespace labels = sampleuilabels;
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    const int first = label < 0 ? 0 : label, last = label < 0 ? labels::kLabelCount - 1 : label;
    const int width = label == labels::kShrinkingLabel ? labels::kShrinkWidth : labels::kLabelWidth;
    const double top = (labels::kColumnTop + labels::kLabelStep * first) * scale;
    const double bottom = (labels::kColumnTop + labels::kLabelStep * last + labels::kLabelHeight) * scale;
    const double right = (labels::kColumnLeft + (label < 0 ? labels::kLabelWidth : width)) * scale;
    return {labels::kColumnLeft * scale - margin, top - margin, right + margin, bottom + margin};
}

// A stretch of one of the UI screen's bars (row 0 the progress bar, 1 the slider, 2 the scroll bar) between two
// fractions of its length, a band of the half height about its middle line.
PlayerRunRect PlayerRunBarBand(const Image& image, int32_t row, double from, double to)
{
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    const double left = sampleuibars::kBarMargin * scale, width = sampleuibars::kBarWidth * scale;
    const double middle = (sampleuibars::kBarsTop + row * sampleuibars::kBarGap) * scale;
    const double half = sampleuibars::kBarHeight * scale * 0.25;
    return {left + width * from, middle - half, left + width * to, middle + half};
}

// All three bars, grown by a margin of the picture's pixels.
PlayerRunRect PlayerRunBarsRect(const Image& image, double margin)
{
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    // The slider's knob stands out of its bar.
    const double half = std::max(sampleuibars::kBarHeight, sampleuilists::kKnobHeight) * 0.5;
    const double top = (sampleuibars::kBarsTop - half) * scale;
    const double bottom = (sampleuibars::kBarsTop + 2 * sampleuibars::kBarGap + half) * scale;
    return {sampleuibars::kBarMargin * scale - margin, top - margin,
            (sampleuibars::kBarMargin + sampleuibars::kBarWidth) * scale + margin, bottom + margin};
}

// The UI screen's tinted button and the smile that pulses beside it (at its largest), grown by a margin.
PlayerRunRect PlayerRunTintedRowRect(const Image& image, double margin)
{
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    const double pulseHalf = sampleuibutton::kPulseSize * sampleuibutton::kPulseScale * 0.5;
    return {sampleuibutton::kTintedLeft * scale - margin, sampleuibutton::kTintedTop * scale - margin,
            (sampleuibutton::kPulseCentreX + pulseHalf) * scale + margin,
            (sampleuibutton::kTintedTop + sampleuibutton::kTintedHeight) * scale + margin};
}

// The UI screen's scroll list with its bar, and the text list below, grown by a margin.
PlayerRunRect PlayerRunListsRect(const Image& image, double margin)
{
    namespace lists = sampleuilists;
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    return {std::min(lists::kListLeft, lists::kTextListLeft) * scale - margin, lists::kListTop * scale - margin,
            std::max(lists::kBarLeft + lists::kBarWidth, lists::kTextListLeft + lists::kTextListWidth) * scale + margin,
            (lists::kTextListTop + lists::kTextListHeight) * scale + margin};
}

// The UI screen's bottom rows: the sound volume slider and the money label below it, grown by a margin.
PlayerRunRect PlayerRunVolumeRowRect(const Image& image, double margin)
{
    namespace row = sampleuivolume;
    const double scale = image.height / double(sampleuiscene::kScreenHeight);
    const double middle = sampleuibars::kBarsTop + row::kSliderRow * sampleuibars::kBarGap;
    return {std::min(sampleuibars::kBarMargin, row::kMoneyLeft) * scale - margin,
            (middle - sampleuibars::kBarHeight * 0.5) * scale - margin,
            std::max(sampleuibars::kBarMargin + sampleuibars::kBarWidth, row::kMoneyLeft + row::kMoneyWidth) * scale + margin,
            (row::kMoneyTop + row::kMoneyHeight) * scale + margin};
}

// Both ring sprites of the sprite renderers, grown by a margin of pixels.
PlayerRunRect PlayerRunRingSpritesRect(const Image& image, double margin)
{
    using namespace samplespriterenderers;
    const double half = kRingHalfSide;
    const double x = (kBackRing[0] + kFrontRing[0]) * 0.5, y = (kBackRing[1] + kFrontRing[1]) * 0.5;
    const double halfWidth = std::abs(kBackRing[0] - kFrontRing[0]) * 0.5 + half;
    const double halfHeight = std::abs(kBackRing[1] - kFrontRing[1]) * 0.5 + half;
    return PlayerRunProjectedRect(image, x, y, kBackRing[2], halfWidth, halfHeight, margin);
}

// The physics corner camera's viewport at the screen's lower left, with a pixel of margin.
PlayerRunRect PlayerRunPhysicsCornerRect(const Image& image)
{
    const float* viewport = samplephysics::kCornerViewport;
    const double width = image.width, height = image.height;
    return {viewport[0] * width - 1.0, height * (1.0 - viewport[1] - viewport[3]) - 1.0,
            (viewport[0] + viewport[2]) * width + 1.0, height * (1.0 - viewport[1]) + 1.0};
}

// The demo level's line, grown by a margin of pixels.
PlayerRunRect PlayerRunLineRect(const Image& image, double margin)
{
    using namespace samplestriprenderers;
    const double half = kLineStartWidth * 0.5;
    const double left = kLinePoints[0][0] - half, right = kLinePoints[2][0] + half;
    const double top = std::max(kLinePoints[0][1], kLinePoints[2][1]) + half;
    const double bottom = kLinePoints[1][1] - half;
    return PlayerRunProjectedRect(image, (left + right) / 2, (top + bottom) / 2, kLinePoints[0][2], (right - left) / 2,
                                  (top - bottom) / 2, margin);
}

// The places of the demo's particle systems: the sheet's, the cube stream's and the fountain's reach, and the
// sparkles about the cube, with the sparks left of its top.
enum PlayerRunParticleArea
{
    kPlayerRunSheetArea,
    kPlayerRunCubeStreamArea,
    kPlayerRunFountainArea,
    kPlayerRunSparkleArea
};
PlayerRunRect PlayerRunParticleRect(const Image& image, PlayerRunParticleArea area, double margin)
{
    using namespace sampleparticles;
    switch (area)
    {
    case kPlayerRunSheetArea:
    {
        const double reach = kSheetRadius + kSheetSpeed * kSheetLifetime + kSheetSize * 0.5;
        return PlayerRunProjectedRect(image, kSheetPosition[0], kSheetPosition[1], kSheetPosition[2], reach, reach, margin);
    }
    case kPlayerRunCubeStreamArea:
    {
        const double reach = kCubeStreamRadius + kCubeStreamSpeed * kCubeStreamLifetime + kCubeStreamSize * 1.8;
        return PlayerRunProjectedRect(image, kCubeStreamPosition[0], kCubeStreamPosition[1], kCubeStreamPosition[2],
                                      reach, reach, margin);
    }
    case kPlayerRunFountainArea:
        // Its streaks reach up to 1.3 above its base and 0.7 to either side; below the base is off the screen.
        return PlayerRunProjectedRect(image, kFountainPosition[0], kFountainPosition[1] + 0.65, kFountainPosition[2], 0.7,
                                      0.65, margin);
    default:
        // Off the turned cube's faces (corners up to 1.73 from its centre) by a quarter unit, seen at its front.
        return PlayerRunProjectedRect(image, 0.0, 0.0, samplemesh::kCubeDistance - 1.7, 1.9, 1.9, margin);
    }
}

// Inside one of the particle areas (with a margin of 3 pixels).
bool PlayerRunInParticles(const Image& image, double x, double y)
{
    for (int area = 0; area < 4; ++area)
        if (PlayerRunParticleRect(image, PlayerRunParticleArea(area), 3.0).Contains(x, y))
            return true;
    return false;
}

// A camera's normalized viewport (x, y from the bottom, width, height) on the picture, grown by a margin of pixels.
PlayerRunRect PlayerRunViewportRect(const Image& image, const float* viewport, double margin)
{
    return PlayerRunRect{viewport[0] * double(image.width) - margin,
                         (1.0 - viewport[1] - viewport[3]) * double(image.height) - margin,
                         (viewport[0] + viewport[2]) * double(image.width) + margin,
                         (1.0 - viewport[1]) * double(image.height) + margin};
}

// The contacts camera's viewport in the lower right, grown by a margin of pixels.
PlayerRunRect PlayerRunContactsViewRect(const Image& image, double margin)
{
    return PlayerRunViewportRect(image, samplephysics::kContactsViewport, margin);
}

// The 2D physics view at the upper right, grown by a margin of pixels.
PlayerRunRect PlayerRunView2DRect(const Image& image, double margin)
{
    return PlayerRunViewportRect(image, samplestack2d::kViewport, margin);
}

// The quad showing the sky camera's texture below the cube, grown by a margin of pixels.
PlayerRunRect PlayerRunSkyQuadRect(const Image& image, double margin)
{
    using namespace sampleskycamera;
    return PlayerRunProjectedRect(image, kSkyQuadPosition[0], kSkyQuadPosition[1], kSkyQuadPosition[2],
                                  kSkyQuadHalfSize, kSkyQuadHalfSize, margin);
}

// The vertex-lit view of the cube at the left, grown by a margin of pixels.
PlayerRunRect PlayerRunVertexLitViewRect(const Image& image, double margin)
{
    return PlayerRunViewportRect(image, sampleskycamera::kVertexLitViewport, margin);
}

// The glass pane and the bar standing out past its right edge, grown by a margin of pixels.
PlayerRunRect PlayerRunGlassRect(const Image& image, double margin)
{
    using namespace sampletintedglass;
    const PlayerRunRect pane = PlayerRunProjectedRect(image, kPanePosition[0], kPanePosition[1], kPanePosition[2],
                                                      kPaneHalfWidth, kPaneHalfHeight, margin);
    const PlayerRunRect bar = PlayerRunProjectedRect(image, kBarPosition[0], kBarPosition[1], kBarPosition[2],
                                                     kBarHalfWidth, kBarHalfHeight, margin);
    return {std::min(pane.left, bar.left), std::min(pane.top, bar.top), std::max(pane.right, bar.right),
            std::max(pane.bottom, bar.bottom)};
}

// Pixels off both colours outside the sign's rows, the sprites and the rows of the moving ones, the toolkit
// digits, the UI buttons, labels and bars, the line, the particles, the glass pane and the physics, contacts and
// 2D views.
size_t PlayerRunPixelsOffTheSampleColors(const Image& image)
{
    const PlayerRunRect sprite = PlayerRunSpriteRect(image, 3.0);
    const PlayerRunRect animated = PlayerRunAnimatedSpriteRect(image, 3.0);
    const PlayerRunRect moverRow = PlayerRunMoverRow(image, 3.0);
    const PlayerRunRect tweenRow = PlayerRunTweenRow(image, 3.0);
    const PlayerRunRect walkerRow = PlayerRunWalkerRow(image, 3.0);
    const PlayerRunRect digits = PlayerRunDigitsRect(image);
    const PlayerRunRect button = PlayerRunButtonRect(image, 3.0);
    const PlayerRunRect labels = PlayerRunLabelRect(image, -1, 4.0);
    const PlayerRunRect bars = PlayerRunBarsRect(image, 3.0);
    const PlayerRunRect tinted = PlayerRunTintedRowRect(image, 3.0);
    const PlayerRunRect lists = PlayerRunListsRect(image, 3.0);
    const PlayerRunRect volumeRow = PlayerRunVolumeRowRect(image, 3.0);
    const PlayerRunRect pathTween = PlayerRunPathTweenRect(image, 3.0);
    const PlayerRunRect rings = PlayerRunRingSpritesRect(image, 3.0);
    const PlayerRunRect corner = PlayerRunPhysicsCornerRect(image);
    const PlayerRunRect line = PlayerRunLineRect(image, 3.0);
    const PlayerRunRect contactsView = PlayerRunContactsViewRect(image, 1.0);
    const PlayerRunRect view2D = PlayerRunView2DRect(image, 1.0);
    const PlayerRunRect skyQuad = PlayerRunSkyQuadRect(image, 2.0);
    const PlayerRunRect vertexLitView = PlayerRunVertexLitViewRect(image, 1.0);
    const PlayerRunRect glass = PlayerRunGlassRect(image, 2.0);
    size_t far = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (!PlayerRunRowInSign(image, png_uint_32(i / 4 / image.width)) &&
            !sprite.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !animated.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !moverRow.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !tweenRow.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !walkerRow.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !digits.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !button.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !labels.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !bars.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !tinted.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !lists.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !volumeRow.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !pathTween.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !rings.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !corner.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !line.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !PlayerRunInParticles(image, double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !contactsView.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !view2D.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !skyQuad.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !vertexLitView.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !glass.Contains(double(i / 4 % image.width), double(i / 4 / image.width)) &&
            !PlayerRunPixelIs(&image.rgba[i], kPlayerRunClearColor) &&
            !PlayerRunPixelIsCubeShade(&image.rgba[i]))
            far++;
    return far;
}

const uint8_t* PlayerRunPixelAt(const Image& image, png_uint_32 x, png_uint_32 y)
{
    return &image.rgba[(size_t(y) * image.width + x) * 4];
}

// Counts the pixels of a rectangle and those of them off a colour.
void PlayerRunCountOffColour(const Image& image, const PlayerRunRect& rect, const int rgb[3], size_t& inside,
                             size_t& wrong)
{
    inside = wrong = 0;
    for (png_uint_32 y = png_uint_32(rect.top); y <= png_uint_32(rect.bottom); ++y)
        for (png_uint_32 x = png_uint_32(rect.left); x <= png_uint_32(rect.right); ++x)
        {
            inside++;
            wrong += !PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), rgb);
        }
}

// The middles of a rectangle's four sides show the clear colour.
void PlayerRunExpectClearAround(const Image& image, const PlayerRunRect& outer)
{
    const double middleX = (outer.left + outer.right) / 2, middleY = (outer.top + outer.bottom) / 2;
    for (const auto& [x, y] : {std::pair{outer.left, middleY}, std::pair{outer.right, middleY},
                               std::pair{middleX, outer.top}, std::pair{middleX, outer.bottom}})
        EXPECT_TRUE(PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(x), png_uint_32(y)), kPlayerRunClearColor))
            << x << "," << y;
}
} // namespace

TEST_F(OrvelPlayerRun, SampleBundleRunsItsFramesAndLeavesThePictureOfTheClearColours)
{
    const std::string shot = s_Root + "/shot.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 4 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Every object of the sample data reads back whole.
    EXPECT_EQ(run.output.find("is corrupted!"), std::string::npos) << run.output;
    // The main camera's toolkit camera finds its engine camera.
    EXPECT_EQ(run.output.find("has no camera to drive"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("The referenced script on this Behaviour is missing"), std::string::npos) << run.output;
    // Launch, then activation, then the second stage (graphics) on a later turn, then termination.
    const size_t launch = run.output.find("-> applicationDidFinishLaunching()");
    const size_t active = run.output.find("-> applicationDidBecomeActive()");
    const size_t graphics = run.output.find("Initialize engine version");
    const size_t terminate = run.output.find("-> applicationWillTerminate()");
    ASSERT_NE(terminate, std::string::npos) << run.output;
    EXPECT_LT(launch, active);
    EXPECT_LT(active, graphics);
    EXPECT_LT(graphics, terminate);
    // The splash shows the default phone's launch picture from launch until the game's first frame.
    const size_t picture = run.output.find("Launch picture LaunchImage-800-667h@2x.png (750x1334)");
    const size_t released = run.output.find("Launch picture LaunchImage-800-667h@2x.png released before game frame 1");
    ASSERT_NE(picture, std::string::npos) << run.output;
    ASSERT_NE(released, std::string::npos) << run.output;
    EXPECT_LT(launch, picture);
    EXPECT_LT(picture, active);
    EXPECT_LT(graphics, released);
    EXPECT_LT(released, terminate);
    // The container's Documents folder is made (the engine's configuration home), nothing in the user's home.
    struct stat info;
    EXPECT_EQ(stat((s_Root + "/home/Documents").c_str(), &info), 0);

    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    EXPECT_EQ(image.width, 750u); // the default phone's native rendering size
    EXPECT_EQ(image.height, 1334u);
    // The sample camera's clear colour and the cube: the player clears nothing of its own.
    EXPECT_EQ(PlayerRunPixelsOffTheSampleColors(image), 0u);
}

// The sky camera draws its faced sky into its texture, which the quad below the cube shows: the +z face's colour
// on the left, the +x face's right of the edge; the vertex-lit view shows the cube lit in fixed function on its
// own clear colour.
TEST_F(OrvelPlayerRun, TheSkyQuadShowsTheFacedSkyAndTheVertexLitViewTheLitCube)
{
    using namespace sampleskycamera;
    const std::string shot = s_Root + "/sky.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 4 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("can't use image filters"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const PlayerRunRect quad = PlayerRunSkyQuadRect(image, -3.0);
    const double middleY = (quad.top + quad.bottom) * 0.5, width = quad.right - quad.left;
    const auto expectFace = [&](double across, const int (&rgb)[3]) {
        const uint8_t* pixel = PlayerRunPixelAt(image, png_uint_32(quad.left + across * width), png_uint_32(middleY));
        EXPECT_TRUE(PlayerRunPixelIs(pixel, rgb))
            << across << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    };
    expectFace(kFaceEdgeAcross * 0.5, kFaceColors[0]);
    expectFace((kFaceEdgeAcross + 1.0) * 0.5, kFaceColors[2]);

    const PlayerRunRect view = PlayerRunVertexLitViewRect(image, -2.0);
    const uint8_t* corner = PlayerRunPixelAt(image, png_uint_32(view.left + 1), png_uint_32(view.top + 1));
    EXPECT_TRUE(PlayerRunPixelIs(corner, kVertexLitClearColor))
        << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
    size_t shades = 0;
    for (png_uint_32 y = png_uint_32(view.top); y < png_uint_32(view.bottom); ++y)
        for (png_uint_32 x = png_uint_32(view.left); x < png_uint_32(view.right); ++x)
            shades += PlayerRunPixelIsCubeShade(PlayerRunPixelAt(image, x, y));
    // The cube's lit faces fill a good part of the narrow view (its dark side is too dark to tell its hue).
    EXPECT_GT(shades, size_t((view.right - view.left) * (view.bottom - view.top) * 0.1));
}

// The tight ring (sorting order 1) is drawn over the quad ring (order 0) with its tint times the ring's texels,
// where their bands cross; the quad's own band shows the texels alone, its transparent corner the clear colour.
TEST_F(OrvelPlayerRun, TheSpriteRenderersDrawTheTintedRingOverTheOther)
{
    using namespace samplespriterenderers;
    const std::string shot = s_Root + "/rings.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const auto pixelAt = [&](double x, double y) {
        const PlayerRunRect point = PlayerRunProjectedRect(image, x, y, kFrontRing[2], 0.0, 0.0, 0.0);
        return PlayerRunPixelAt(image, png_uint_32(point.left), png_uint_32(point.top));
    };
    const auto text = [](const uint8_t* p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    const int ring[3] = {sampleenginesprites::kRingColor[0], sampleenginesprites::kRingColor[1],
                         sampleenginesprites::kRingColor[2]};
    int tinted[3];
    for (int c = 0; c < 3; ++c)
        tinted[c] = int(std::lround(ring[c] * std::lround(kFrontTint[c] * 255.0f) / 255.0));
    // Halfway between the centres both bands cross.
    const uint8_t* crossing = pixelAt((kBackRing[0] + kFrontRing[0]) * 0.5, (kBackRing[1] + kFrontRing[1]) * 0.5);
    EXPECT_TRUE(PlayerRunPixelIs(crossing, tinted)) << text(crossing);
    const double band = (sampleenginesprites::kRingOuterRadius + sampleenginesprites::kRingInnerRadius) * 0.5 / 100.0;
    const uint8_t* back = pixelAt(kBackRing[0], kBackRing[1] + band);
    EXPECT_TRUE(PlayerRunPixelIs(back, ring)) << text(back);
    const uint8_t* corner = pixelAt(kBackRing[0] - kRingHalfSide + 0.03, kBackRing[1] + kRingHalfSide - 0.03);
    EXPECT_TRUE(PlayerRunPixelIs(corner, kPlayerRunClearColor)) << text(corner);
}

// At frame 30 "SampleSpriteSwap" trades the rings' sprites and tints the front one orange: its log line reads the
// quad sprite's rectangle, scale and border, its outer texture coordinates and the demo line's bounds; where the
// bands cross the front ring now shows the ring's texels times the new tint.
TEST_F(OrvelPlayerRun, TheSpriteSwapScriptTradesTheRingsSpritesAndTintsTheFrontOne)
{
    using namespace samplespriterenderers;
    const std::string shot = s_Root + "/rings-swapped.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 33 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleSpriteSwap: frame 30 rect (0, 0, 64, 64) pixelsPerUnit 100 border (0, 0, 0, 0) "
                              "outerUV (0.000, 0.000, 1.000, 1.000) line bounds centre ("),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("SampleSpriteSwap: the rings"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const PlayerRunRect point = PlayerRunProjectedRect(image, (kBackRing[0] + kFrontRing[0]) * 0.5,
                                                       (kBackRing[1] + kFrontRing[1]) * 0.5, kFrontRing[2], 0.0, 0.0, 0.0);
    const uint8_t* crossing = PlayerRunPixelAt(image, png_uint_32(point.left), png_uint_32(point.top));
    int tinted[3];
    for (int c = 0; c < 3; ++c)
        tinted[c] = int(std::lround(sampleenginesprites::kRingColor[c] *
                                    std::lround(samplegame::kSpriteSwapTint[c] * 255.0f) / 255.0));
    EXPECT_TRUE(PlayerRunPixelIs(crossing, tinted))
        << int(crossing[0]) << "," << int(crossing[1]) << "," << int(crossing[2]);
}

TEST_F(OrvelPlayerRun, TheSampleSignShowsItsMarkupColoursAboveTheCube)
{
    const std::string shot = s_Root + "/sign.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_GT(image.width, 1u);
    // White glyphs ("Orvel" in bold, "big" at size 24) and red ones ("red") in the sign's rows, centred across
    // (the particles' sparkles and streaks aside).
    // The glyphs are magnified with filtering: their cores are near white and near red.
    auto isWhite = [](const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    auto isRed = [](const uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 70; };
    size_t whites = 0, reds = 0;
    double whiteX = 0;
    // The corners' views (the red pendulum bob, the red ball, the 2D shapes) are no part of the sign.
    const PlayerRunRect contactsView = PlayerRunContactsViewRect(image, 1.0);
    const PlayerRunRect view2D = PlayerRunView2DRect(image, 1.0);
    for (png_uint_32 y = 0; y < image.height; ++y)
        for (png_uint_32 x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = PlayerRunPixelAt(image, x, y);
            if (contactsView.Contains(double(x), double(y)) || view2D.Contains(double(x), double(y)) ||
                PlayerRunPhysicsCornerRect(image).Contains(double(x), double(y)))
                continue;
            if ((isWhite(pixel) || isRed(pixel)) && !PlayerRunRowInSign(image, y) &&
                !PlayerRunInParticles(image, double(x), double(y)))
                ADD_FAILURE() << "a text colour outside the sign's rows at " << x << "," << y;
            const bool sign = PlayerRunRowInSign(image, y);
            whites += sign && isWhite(pixel);
            reds += sign && isRed(pixel);
            whiteX += sign && isWhite(pixel) ? double(x) : 0.0;
        }
    EXPECT_GT(whites, 500u);
    EXPECT_GT(reds, 100u);
    EXPECT_NEAR(whiteX / double(whites), image.width * 0.5, image.width * 0.1);
}

TEST_F(OrvelPlayerRun, TheSampleSpriteShowsItsAtlasSquareBelowTheCube)
{
    const std::string shot = s_Root + "/sprite.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is corrupted!"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_GT(image.width, 1u);
    // Inside the square (away from its filtered edges) only the atlas's first square; just outside, the clear colour.
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    const PlayerRunRect inner = PlayerRunSpriteRect(image, -3.0);
    size_t inside = 0, wrong = 0;
    PlayerRunCountOffColour(image, inner, green, inside, wrong);
    EXPECT_GT(inside, 1000u);
    EXPECT_EQ(wrong, 0u) << "centre pixel " << int(PlayerRunPixelAt(image, png_uint_32((inner.left + inner.right) / 2),
                                                                    png_uint_32((inner.top + inner.bottom) / 2))[0]);
    PlayerRunExpectClearAround(image, PlayerRunSpriteRect(image, 4.0));
}

// The clip (4 frames at 20 a second, played once from start) is over long before 120 frames: the sprite rests on
// its last frame, the atlas's blue, where it began green.
TEST_F(OrvelPlayerRun, TheAnimatedSpriteEndsOnTheBlueOfItsLastFrame)
{
    const std::string shot = s_Root + "/animated.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 120 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("The sprite animator has no sprite"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_GT(image.width, 1u);
    const int blue[3] = {samplesprites::kBlueSquareColor[0], samplesprites::kBlueSquareColor[1],
                         samplesprites::kBlueSquareColor[2]};
    const PlayerRunRect inner = PlayerRunAnimatedSpriteRect(image, -3.0);
    size_t inside = 0, wrong = 0;
    PlayerRunCountOffColour(image, inner, blue, inside, wrong);
    EXPECT_GT(inside, 1000u);
    const uint8_t* centre = PlayerRunPixelAt(image, png_uint_32((inner.left + inner.right) / 2),
                                             png_uint_32((inner.top + inner.bottom) / 2));
    EXPECT_EQ(wrong, 0u) << "centre pixel " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
    PlayerRunExpectClearAround(image, PlayerRunAnimatedSpriteRect(image, 4.0));
}

// The mean x of the pixels of a colour inside a rectangle, and how many there are.
double PlayerRunMeanXOfColour(const Image& image, const PlayerRunRect& rect, const int rgb[3], size_t& count)
{
    double sumX = 0;
    count = 0;
    for (png_uint_32 y = png_uint_32(std::max(0.0, rect.top)); y <= png_uint_32(rect.bottom); ++y)
        for (png_uint_32 x = png_uint_32(std::max(0.0, rect.left)); x <= png_uint_32(rect.right); ++x)
            if (PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), rgb))
            {
                sumX += double(x);
                count++;
            }
    return count > 0 ? sumX / double(count) : 0.0;
}

// Both squares start at the left of their rows and take 12 s a pass: a later picture shows each further right,
// still in its row (the tween and the path mover run in the player from the level's start; a fixed 0.02 s a frame
// keeps both pictures on the first pass on a loaded machine).
TEST_F(OrvelPlayerRun, TheTweenedSquareAndThePathMoverMoveRightAlongTheirRows)
{
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    const int blue[3] = {samplesprites::kBlueSquareColor[0], samplesprites::kBlueSquareColor[1],
                         samplesprites::kBlueSquareColor[2]};
    double tweenX[2] = {}, moverX[2] = {};
    const int frames[2] = {30, 90};
    for (int run = 0; run < 2; ++run)
    {
        const std::string shot = s_Root + "/motion" + std::to_string(frames[run]) + ".png";
        const RunResult result = RunCommand(PlayerCommand(
            s_Root + "/bundle", "--frames " + std::to_string(frames[run]) + " --frame-time 0.02 --screenshot '" + shot + "'"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("SampleTween finds no"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("has no path to walk"), std::string::npos) << result.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_GT(image.width, 1u);
        size_t greens = 0, blues = 0;
        tweenX[run] = PlayerRunMeanXOfColour(image, PlayerRunTweenRow(image, 2.0), green, greens);
        moverX[run] = PlayerRunMeanXOfColour(image, PlayerRunMoverRow(image, 2.0), blue, blues);
        EXPECT_GT(greens, 1000u) << frames[run];
        EXPECT_GT(blues, 1000u) << frames[run];
        const PlayerRunRect start = PlayerRunProjectedRect(image, samplemotion::kWaypointX[0], samplemotion::kWaypointY,
                                                           samplemotion::kWaypointDistance, 0, 0, 0);
        EXPECT_GE(moverX[run], start.left - 1.0) << frames[run];
    }
    EXPECT_GT(tweenX[1], tweenX[0] + 2.0);
    EXPECT_GT(moverX[1], moverX[0] + 2.0);
}

// The segment walker starts at the left of its own row below the cube and walks the sample path one tween per
// segment: a later picture shows it further right, whole and still in its row. The clock steps a fixed 0.02 s a
// frame, so both pictures fall on the way out (0.6 s and 1.8 s of a 6 s leg) however loaded the machine is.
TEST_F(OrvelPlayerRun, TheSegmentWalkerWalksRightAlongItsOwnRow)
{
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    double walkerX[2] = {};
    const int frames[2] = {30, 90};
    for (int run = 0; run < 2; ++run)
    {
        const std::string shot = s_Root + "/walker" + std::to_string(frames[run]) + ".png";
        const RunResult result = RunCommand(PlayerCommand(
            s_Root + "/bundle", "--frames " + std::to_string(frames[run]) + " --frame-time 0.02 --screenshot '" + shot + "'"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("has no path to walk"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("fewer than two waypoints"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("is corrupted!"), std::string::npos) << result.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_GT(image.width, 1u);
        size_t greens = 0;
        walkerX[run] = PlayerRunMeanXOfColour(image, PlayerRunWalkerRow(image, 2.0), green, greens);
        const double side = samplemotion::kMovingSide * image.height * 0.5 /
                            (samplemotion::kWaypointDistance * std::tan(30.0 * M_PI / 180.0));
        EXPECT_GT(double(greens), side * side * 0.7) << frames[run];  // squashed to 0.8 at most by its walk
        const PlayerRunRect start = PlayerRunProjectedRect(image, samplemotion::kWaypointX[0], samplesegmentwalker::kWalkerY,
                                                           samplemotion::kWaypointDistance, 0, 0, 0);
        EXPECT_GE(walkerX[run], start.left - 1.0) << frames[run];
    }
    EXPECT_GT(walkerX[1], walkerX[0] + 2.0);
}

// The bounding box of a colour's pixels inside a rectangle (all 0 without any).
PlayerRunRect PlayerRunBoxOfColour(const Image& image, const PlayerRunRect& rect, const int rgb[3])
{
    PlayerRunRect box{1e9, 1e9, -1e9, -1e9};
    for (png_uint_32 y = png_uint_32(std::max(0.0, rect.top)); y <= png_uint_32(rect.bottom); ++y)
        for (png_uint_32 x = png_uint_32(std::max(0.0, rect.left)); x <= png_uint_32(rect.right); ++x)
            if (PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), rgb))
                box = {std::min(box.left, double(x)), std::min(box.top, double(y)), std::max(box.right, double(x)),
                       std::max(box.bottom, double(y))};
    return box.right < box.left ? PlayerRunRect{0, 0, 0, 0} : box;
}

// The walk clip's height at a time of its half-second loop: keys 1, 0.8, 1 at 0, 0.25 and 0.5 with flat
// tangents, so each half is a smoothstep between its keys.
double PlayerRunWalkHeight(double time)
{
    const double t = std::fmod(time, 0.5);
    const double s = t < 0.25 ? t / 0.25 : (t - 0.25) / 0.25;
    const double smooth = s * s * (3.0 - 2.0 * s);
    return t < 0.25 ? 1.0 - 0.2 * smooth : 0.8 + 0.2 * smooth;
}

// The segment walker's Animation component plays its clips: while it walks, the walk squashes its height and
// its event logs a step once a stride (every 25 frames of 0.02 s), none while it rests at the far end; its
// height at frames 40 and 52 is the walk curve's at the clip time the first step gives; resting, the idle
// pulse scales it evenly beyond its own size.
TEST_F(OrvelPlayerRun, TheSegmentWalkersClipsSquashItAsItStepsAndPulseItAtRest)
{
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    std::vector<int> steps;
    PlayerRunRect boxes[3] = {};
    double side = 0;
    const int frames[3] = {40, 52, 318};
    for (int run = 0; run < 3; ++run)
    {
        const std::string shot = s_Root + "/steps" + std::to_string(frames[run]) + ".png";
        const RunResult result = RunCommand(PlayerCommand(
            s_Root + "/bundle", "--frames " + std::to_string(run == 2 ? 400 : frames[run]) +
                                    " --frame-time 0.02 --screenshot-after-log 'SampleWalkerSteps: Step frame 14' " +
                                    std::to_string(frames[run] - 14) + " --screenshot '" + shot + "'"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        if (run == 2)
        {
            std::istringstream lines(result.output);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("SampleWalkerSteps: Step frame ", 0) == 0)
                    steps.push_back(std::stoi(line.substr(std::strlen("SampleWalkerSteps: Step frame "))));
        }
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_GT(image.width, 1u);
        side = samplemotion::kMovingSide * image.height * 0.5 /
               (samplemotion::kWaypointDistance * std::tan(30.0 * M_PI / 180.0));
        // The walker's row, no taller than its largest pose (the sky camera's view sits just below it).
        PlayerRunRect row = PlayerRunWalkerRow(image, 2.0);
        const double middle = (row.top + row.bottom) / 2;
        row.top = middle - side * 0.58;
        row.bottom = middle + side * 0.58;
        boxes[run] = PlayerRunBoxOfColour(image, row, green);
    }
    // Out along the path, a stride every 25 frames from the first at frame 14; the rest at the far end holds
    // the steps back; then the way back strides on.
    ASSERT_GT(steps.size(), 13u);
    EXPECT_EQ(steps[0], 14);
    size_t rest = 0;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i] - steps[i - 1] != 25)
        {
            EXPECT_EQ(rest, 0u) << "one rest only, at " << steps[i - 1];
            rest = i;
            EXPECT_GT(steps[i] - steps[i - 1], 25 + 20) << "the rest lasts half a second";
        }
    EXPECT_GT(rest, 10u);
    EXPECT_LT(steps[rest - 1], 318);
    EXPECT_GT(steps[rest], 318);
    // The first step falls at clip time 0.26 (the first frame past 0.25), 0.02 s a frame from there.
    for (int run = 0; run < 2; ++run)
    {
        const double expected = side * PlayerRunWalkHeight(0.26 + 0.02 * (frames[run] - 14));
        EXPECT_NEAR(boxes[run].bottom - boxes[run].top + 1, expected, 2.0) << frames[run];
        EXPECT_NEAR(boxes[run].right - boxes[run].left + 1, side, 2.0) << frames[run];
    }
    const double restWidth = boxes[2].right - boxes[2].left + 1, restHeight = boxes[2].bottom - boxes[2].top + 1;
    EXPECT_GT(restWidth, side * 1.02);
    EXPECT_LT(restWidth, side * 1.1 + 2.0);
    EXPECT_NEAR(restHeight, restWidth, 2.0);
}

// The centre of the pixels of a colour inside a rectangle, and how many there are.
std::pair<double, double> PlayerRunCentreOfColour(const Image& image, const PlayerRunRect& rect, const int rgb[3],
                                                  size_t& count)
{
    double sumX = 0, sumY = 0;
    count = 0;
    for (png_uint_32 y = png_uint_32(std::max(0.0, rect.top)); y <= png_uint_32(rect.bottom); ++y)
        for (png_uint_32 x = png_uint_32(std::max(0.0, rect.left)); x <= png_uint_32(rect.right); ++x)
            if (PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), rgb))
            {
                sumX += double(x);
                sumY += double(y);
                count++;
            }
    return count > 0 ? std::pair{sumX / double(count), sumY / double(count)} : std::pair{0.0, 0.0};
}

// The curve through the path's points at a parameter in [0, 1]: uniform Catmull-Rom over the points with a
// mirrored phantom at each end, one section between each two points.
std::pair<double, double> PlayerRunPathCurve(double t)
{
    const auto& p = samplepathtween::kPathPoints;
    const double c[5][2] = {{2.0 * p[0][0] - p[1][0], 2.0 * p[0][1] - p[1][1]}, {p[0][0], p[0][1]}, {p[1][0], p[1][1]},
                            {p[2][0], p[2][1]}, {2.0 * p[2][0] - p[1][0], 2.0 * p[2][1] - p[1][1]}};
    const int section = std::min(int(std::floor(t * 2.0)), 1);
    const double u = t * 2.0 - section;
    double out[2];
    for (int axis = 0; axis < 2; ++axis)
    {
        const double a = c[section][axis], b = c[section + 1][axis], d = c[section + 2][axis], e = c[section + 3][axis];
        out[axis] = 0.5 * (2 * b + (-a + d) * u + (2 * a - 5 * b + 4 * d - e) * u * u + (-a + 3 * b - 3 * d + e) * u * u * u);
    }
    return {out[0], out[1]};
}

// On stepped frames of 0.05 s the green square runs its curve from the first point, a pass in kPathSeconds: at
// two frames its centre lies on the curve near the parameter the frame's time gives (within the few frames the
// start takes), far apart; the blue chaser keeps to its place below it, and the script logs each part reached.
TEST_F(OrvelPlayerRun, ThePathTweenedSquareRunsItsCurveAndTheChaserKeepsBelowIt)
{
    namespace path = samplepathtween;
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    const int blue[3] = {samplesprites::kBlueSquareColor[0], samplesprites::kBlueSquareColor[1],
                         samplesprites::kBlueSquareColor[2]};
    const double frameTime = 0.05;
    const int frames[2] = {12, 40};
    std::pair<double, double> seen[2];
    for (int run = 0; run < 2; ++run)
    {
        const std::string shot = s_Root + "/path" + std::to_string(frames[run]) + ".png";
        const RunResult result = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames " + std::to_string(frames[run]) +
                                                                                 " --frame-time 0.05 --screenshot '" +
                                                                                 shot + "'"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::string& lines = result.output;
        std::smatch length;
        ASSERT_TRUE(std::regex_search(lines, length, std::regex("SamplePathTween: the path's 3 points run ([0-9.]+) units\n")))
            << result.output;
        // Longer than the straight lines through the points, a little.
        const double straight = std::hypot(path::kPathPoints[1][0] - path::kPathPoints[0][0],
                                           path::kPathPoints[1][1] - path::kPathPoints[0][1]) * 2.0;
        EXPECT_GT(std::stod(length[1].str()), straight) << lines;
        EXPECT_LT(std::stod(length[1].str()), straight * 1.2) << lines;
        char middle[96];
        std::snprintf(middle, sizeof middle, "SamplePathTween: half way along is (%.3f, %.3f, %.3f)\n",
                      double(path::kPathPoints[1][0]), double(path::kPathPoints[1][1]),
                      double(samplemotion::kWaypointDistance));
        char end[112];
        std::snprintf(end, sizeof end, "SamplePathTween: the chaser starts on the path's end at (%.3f, %.3f, %.3f)\n",
                      double(path::kPathPoints[2][0]), double(path::kPathPoints[2][1]),
                      double(samplemotion::kWaypointDistance));
        for (const char* line : {static_cast<const char*>(middle), static_cast<const char*>(end),
                                 "SamplePathTween: moving along the path there and back\n",
                                 "SamplePathTween: left the path's first point\n",
                                 "SamplePathTween: the chaser has closed in on its place below the square\n"})
            EXPECT_NE(lines.find(line), std::string::npos) << line << lines;
        // The punch lasts a second: over by the later run, having swollen the chaser to about 1.6 wide.
        std::smatch punch;
        const bool punched = std::regex_search(
            lines, punch, std::regex("SamplePathTween: the chaser's punch swelled it to ([0-9.]+) wide and settled\n"));
        EXPECT_EQ(punched, frames[run] * frameTime > path::kPunchSeconds) << lines;
        if (punched)
        {
            EXPECT_GT(std::stod(punch[1].str()), 1.0 + 0.5 * path::kPunchAmount) << lines;
            EXPECT_LT(std::stod(punch[1].str()), 1.0 + 0.7 * path::kPunchAmount) << lines;
        }

        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_GT(image.width, 1u);
        const PlayerRunRect area = PlayerRunPathTweenRect(image, 2.0);
        size_t greens = 0, blues = 0;
        seen[run] = PlayerRunCentreOfColour(image, area, green, greens);
        const std::pair<double, double> chaser = PlayerRunCentreOfColour(image, area, blue, blues);
        const double pixelsPerUnit = image.height * 0.5 / (samplemotion::kWaypointDistance * std::tan(30.0 * M_PI / 180.0));
        const double side = samplemotion::kMovingSide * pixelsPerUnit;
        ASSERT_GT(double(greens), side * side * 0.8) << frames[run];
        ASSERT_GT(double(blues), side * side * 0.8) << frames[run];
        // Back from pixels to the level's x and y at the squares' distance.
        const double x = (seen[run].first - image.width * 0.5) / pixelsPerUnit;
        const double y = (image.height * 0.5 - seen[run].second) / pixelsPerUnit;
        double nearest = 1e9, nearestT = -1;
        for (int step = -4; step <= 1; ++step)
            for (int fine = 0; fine < 10; ++fine)
            {
                const double t = std::clamp((frames[run] + step + fine / 10.0) * frameTime / path::kPathSeconds, 0.0, 1.0);
                const auto [cx, cy] = PlayerRunPathCurve(t);
                const double distance = std::hypot(x - cx, y - cy);
                if (distance < nearest)
                    nearest = distance, nearestT = t;
            }
        EXPECT_LT(nearest * pixelsPerUnit, 3.0) << frames[run] << ": at (" << x << ", " << y << "), nearest t " << nearestT;
        // The chaser trails its place below the square by a little.
        EXPECT_NEAR(chaser.first, seen[run].first, 0.1 * pixelsPerUnit) << frames[run];
        EXPECT_NEAR(chaser.second, seen[run].second - path::kChaseOffsetY * pixelsPerUnit, 0.1 * pixelsPerUnit)
            << frames[run];
    }
    EXPECT_GT(std::hypot(seen[1].first - seen[0].first, seen[1].second - seen[0].second), 50.0);
}

TEST_F(OrvelPlayerRun, TheUIPanelShowsTheAtlasButtonAtTheTopLeftOverTheLevel)
{
    const std::string shot = s_Root + "/button.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.width, png_uint_32(sampleuiscene::kScreenWidth));
    ASSERT_EQ(image.height, png_uint_32(sampleuiscene::kScreenHeight));
    // Inside the button, away from its rounded outline, only the sprite's fill; just outside, the clear colour.
    const int blue[3] = {sampleuiscene::kButtonColor[0], sampleuiscene::kButtonColor[1], sampleuiscene::kButtonColor[2]};
    const PlayerRunRect inner = PlayerRunButtonRect(image, -8.0);
    size_t inside = 0, wrong = 0;
    PlayerRunCountOffColour(image, inner, blue, inside, wrong);
    EXPECT_GT(inside, 2000u);
    const uint8_t* centre = PlayerRunPixelAt(image, png_uint_32((inner.left + inner.right) / 2),
                                             png_uint_32((inner.top + inner.bottom) / 2));
    EXPECT_EQ(wrong, 0u) << "centre pixel " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]) << "\n"
                         << run.output;
    PlayerRunExpectClearAround(image, PlayerRunButtonRect(image, 2.0));
    // Beside it, the tinted button: the same fill under the warm tint, away from its outline.
    int tinted[3];
    for (int c = 0; c < 3; ++c)
        tinted[c] = int(std::lround(sampleuiscene::kButtonColor[c] * sampleuibutton::kTint[c]));
    const PlayerRunRect tintedInner = {sampleuibutton::kTintedLeft + 8.0, sampleuibutton::kTintedTop + 8.0,
                                       sampleuibutton::kTintedLeft + sampleuibutton::kTintedWidth - 8.0,
                                       sampleuibutton::kTintedTop + sampleuibutton::kTintedHeight - 8.0};
    PlayerRunCountOffColour(image, tintedInner, tinted, inside, wrong);
    EXPECT_GT(inside, 1500u);
    EXPECT_EQ(wrong, 0u) << run.output;
    // The smile's yellow disc at its centre, whatever its scale; clear colour beyond its largest size.
    const uint8_t* smile = PlayerRunPixelAt(image, png_uint_32(sampleuibutton::kPulseCentreX),
                                            png_uint_32(sampleuibutton::kPulseCentreY));
    EXPECT_GT(smile[0], 200) << int(smile[0]) << "," << int(smile[1]) << "," << int(smile[2]);
    EXPECT_GT(smile[1], 160);
    EXPECT_LT(smile[2], 100);
    const double reach = sampleuibutton::kPulseSize * sampleuibutton::kPulseScale * 0.5 + 2.0;
    EXPECT_TRUE(PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(sampleuibutton::kPulseCentreX + reach),
                                                  png_uint_32(sampleuibutton::kPulseCentreY)),
                                 kPlayerRunClearColor));
}

TEST_F(OrvelPlayerRun, TheUILabelsPrintTheirTextInTheirBoxesWithTheirEffects)
{
    const std::string shot = s_Root + "/labels.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    namespace labels = sampleuilabels;
    // Magnified glyphs are filtered: their cores come near the colours, their edges blend with what lies behind.
    auto near = [](const uint8_t* p, const uint8_t (&rgb)[3]) {
        return std::abs(p[0] - rgb[0]) <= 40 && std::abs(p[1] - rgb[1]) <= 40 && std::abs(p[2] - rgb[2]) <= 40;
    };
    const char* names[labels::kLabelCount] = {"plain", "shadow", "outline", "shrinking", "symbol", "engine font"};
    for (int i = 0; i < labels::kLabelCount; ++i)
    {
        const PlayerRunRect box = PlayerRunLabelRect(image, i, 4.0);
        size_t inside = 0, textPixels = 0, effectPixels = 0;
        for (png_uint_32 y = png_uint_32(box.top); y <= png_uint_32(box.bottom); ++y)
            for (png_uint_32 x = png_uint_32(box.left); x <= png_uint_32(box.right); ++x)
            {
                inside++;
                textPixels += near(PlayerRunPixelAt(image, x, y), labels::kTextColor);
                effectPixels += near(PlayerRunPixelAt(image, x, y), labels::kEffectColor);
            }
        EXPECT_GT(textPixels, 40u) << names[i] << "\n" << run.output;
        if (i == labels::kShadowLabel || i == labels::kOutlineLabel)
            EXPECT_GT(effectPixels, 20u) << names[i];
        else
            EXPECT_EQ(effectPixels, 0u) << names[i];
    }
    // The text colour shows nowhere outside the column (but in the pulsing smile, of a near yellow, and the money
    // label's gold).
    const PlayerRunRect column = PlayerRunLabelRect(image, -1, 4.0);
    const PlayerRunRect tinted = PlayerRunTintedRowRect(image, 3.0);
    const PlayerRunRect volumeRow = PlayerRunVolumeRowRect(image, 3.0);
    size_t stray = 0;
    for (png_uint_32 y = 0; y < image.height; ++y)
        for (png_uint_32 x = 0; x < image.width; ++x)
            stray += !column.Contains(x, y) && !tinted.Contains(x, y) && !volumeRow.Contains(x, y) &&
                     near(PlayerRunPixelAt(image, x, y), labels::kTextColor);
    EXPECT_EQ(stray, 0u);
}

TEST_F(OrvelPlayerRun, TheUIBarsShowTheirValues)
{
    const std::string shot = s_Root + "/bars.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_GT(image.width, 1u);
    const int blue[3] = {sampleuiscene::kButtonColor[0], sampleuiscene::kButtonColor[1], sampleuiscene::kButtonColor[2]};
    int grey[3];
    for (int c = 0; c < 3; ++c)
        grey[c] = int(std::lround(sampleuiscene::kButtonColor[c] * sampleuibars::kBackTint));
    struct Stretch
    {
        const char* what;
        int32_t row;
        double from, to;
        const int* colour;
        bool shown;  // false: no pixel of the stretch has the colour
    };
    // Away from the sprite's outline and a few pixels from every cut.
    const Stretch stretches[] = {
        {"progress bar: the filled quarter", 0, 0.04, 0.23, blue, true},
        {"progress bar: the rest is empty", 0, 0.27, 0.96, blue, false},
        {"slider: the fill up to the knob at the half", 1, 0.04, 0.43, blue, true},
        {"slider: the grey back beyond it", 1, 0.57, 0.96, grey, true},
        {"scroll bar: the handle in the middle", 2, 0.41, 0.59, blue, true},
        {"scroll bar: nothing left of the handle", 2, 0.04, 0.35, blue, false},
        {"scroll bar: nothing right of the handle", 2, 0.65, 0.96, blue, false},
    };
    for (const Stretch& s : stretches)
    {
        const PlayerRunRect band = PlayerRunBarBand(image, s.row, s.from, s.to);
        size_t inside = 0, wrong = 0;
        PlayerRunCountOffColour(image, band, s.colour, inside, wrong);
        EXPECT_GT(inside, 100u) << s.what;
        EXPECT_EQ(wrong, s.shown ? 0u : inside) << s.what << "\n" << run.output;
    }
}

// The sound volume slider, written empty, starts full at the stored volume (none stored: the full one); the
// money label shows the sample amount through the game's helper; the text list is the scrolling one; the
// level's unseen object is shaken off its place, within the shake's amount.
TEST_F(OrvelPlayerRun, TheSoundSliderTakesTheStoredVolumeTheMoneyLabelAndListsFillAndTheShakerMoves)
{
    const std::string shot = s_Root + "/volume.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const int blue[3] = {sampleuiscene::kButtonColor[0], sampleuiscene::kButtonColor[1], sampleuiscene::kButtonColor[2]};
    size_t inside = 0, wrong = 0;
    PlayerRunCountOffColour(image, PlayerRunBarBand(image, sampleuivolume::kSliderRow, 0.04, 0.96), blue, inside, wrong);
    EXPECT_GT(inside, 100u);
    EXPECT_EQ(wrong, 0u) << "the fill covers the whole slider\n" << run.output;
    EXPECT_NE(run.output.find("SampleMoneyLabel: 1234567\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleUILists: the scrolling text list holds 4 lines"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleShaker: shaken off its place\n"), std::string::npos) << run.output;
}

// The physics corner over 0.02 s frames: the sample script reports the ball resting its radius above the floor,
// the box its kinematic pusher carried on more than a unit, the leg body standing its leg's length up, then a ray
// onto the ramp's mesh collider naming the slope's first triangle and the second ball, rolled down the ramp, between
// its foot and the stop past it.
TEST_F(OrvelPlayerRun, ThePhysicsCornerReportsTheBallThePushedBoxAndTheLegBodyAtRest)
{
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", kLogOnlyScreen + "--frame-time 0.02 --frames 400 --stop-after-log 'Ramp: the ball rests' 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch ball, push, leg;
    ASSERT_TRUE(std::regex_search(run.output, ball, std::regex("Ball: rests ([0-9.]+) above the floor\n")))
        << run.output;
    ASSERT_TRUE(std::regex_search(run.output, push, std::regex("Push: the box moved ([0-9.]+)\n"))) << run.output;
    ASSERT_TRUE(std::regex_search(run.output, leg, std::regex("Leg: stands ([0-9.]+) above the floor\n")))
        << run.output;
    EXPECT_LT(ball.position(0), push.position(0));
    EXPECT_LT(push.position(0), leg.position(0));
    EXPECT_NEAR(std::stof(ball[1]), samplephysics::kBallRadius, 0.02f);
    EXPECT_GT(std::stof(push[1]), 1.0f);
    EXPECT_NEAR(std::stof(leg[1]), samplephysics::kLegLength, 0.05f);
    std::smatch ray, rolled;
    ASSERT_TRUE(std::regex_search(run.output, ray, std::regex("Ramp: the ray hit triangle ([0-9]+)\n"))) << run.output;
    ASSERT_TRUE(std::regex_search(run.output, rolled, std::regex("Ramp: the ball rests at x (-?[0-9.]+), past")))
        << run.output;
    EXPECT_LT(leg.position(0), ray.position(0));
    EXPECT_LT(ray.position(0), rolled.position(0));
    EXPECT_EQ(ray[1], "0");
    EXPECT_GT(std::stof(rolled[1]), samplephysics::kRampFootX + samplephysics::kBallRadius);
    EXPECT_LT(std::stof(rolled[1]), samplephysics::kRampStopX - 0.5f - samplephysics::kBallRadius + 0.02f);
}

static void PlayerRunExpectLinesInOrder(const std::string& output, const std::vector<std::string>& lines);

// The walker in the physics corner over 0.02 s frames: after the ray onto the ramp and the ball at its foot, its
// script's moves carry the character controller onto the step, which reports the hit, and its foot comes to stand
// on the step's top.
TEST_F(OrvelPlayerRun, ThePhysicsCornersWalkerClimbsTheStepAfterTheRampIsReported)
{
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", kLogOnlyScreen + "--frame-time 0.02 --frames 500 --stop-after-log 'Walker: stands' 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"Ramp: the ray hit triangle 0\n", "Ramp: the ball rests",
                                             "Walker: the controller hit the Step\n", "Walker: stands at y"});
    std::smatch stands;
    ASSERT_TRUE(std::regex_search(run.output, stands, std::regex("Walker: stands at y (-?[0-9.]+) on the step"))) << run.output;
    EXPECT_NEAR(std::stof(stands[1]), samplephysics::kStepTop, 0.05f);
}

// The hammock in the physics corner over 0.02 s frames: after 3 s its script reports the box it caught held above
// the floor, below where it was dropped from, its underside clear of the floor: it rests on the cloth; then the cart on
// its wheel colliders at its suspension height, and the body on the spring joint beside it hanging at its band's far
// limit. The corner camera's strip shows the cloth's two stripe
// colours in its right half, where the hammock hangs, the purple cape of skinned cloth below its top bone, and the
// cart on its wheels.
TEST_F(OrvelPlayerRun, ThePhysicsCornersHammockHoldsItsBoxAboveTheFloor)
{
    namespace physics = samplephysics;
    const std::string shot = s_Root + "/hammock.png";
    const int kWidth = 800, kHeight = 600;
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", "--size 800x600 --frame-time 0.02 --frames 400 --screenshot '" + shot +
                                "' --screenshot-after-log 'Hammock: the box rests' 1 --stop-after-log 'Hammock: the box rests' 2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output,
                                {"Hammock: the box rests", "Cart: rests", "Spring: the body hangs", "Screen shot saved"});
    // The cart on its four wheel colliders: at rest where its suspensions carry its weight.
    std::smatch cart;
    ASSERT_TRUE(std::regex_search(run.output, cart, std::regex("Cart: rests ([0-9.]+) above the floor"))) << run.output;
    EXPECT_NEAR(std::stof(cart[1]), physics::kCartRestHeight, 0.02f);
    // The body on the spring joint beside it: past the band's far limit by no more than its weight stretches it.
    std::smatch hangs;
    ASSERT_TRUE(std::regex_search(run.output, hangs, std::regex("Spring: the body hangs ([0-9.]+) from its hook"))) << run.output;
    EXPECT_GE(std::stof(hangs[1]), physics::kSpringMax - 0.01f);
    EXPECT_LE(std::stof(hangs[1]), physics::kSpringMax + 9.81f / physics::kSpringStiffness + 0.02f);
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(int(image.width), kWidth);
    const int left = int(physics::kCornerViewport[0] * kWidth), width = int(physics::kCornerViewport[2] * kWidth);
    const int height = int(physics::kCornerViewport[3] * kHeight), top = kHeight - int(physics::kCornerViewport[1] * kHeight) - height;
    int stripes[2] = {0, 0}, leftHalf = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            for (int k = 0; k < 2; ++k)
            {
                const uint8_t* p = &image.rgba[(size_t(y) * kWidth + x) * 4];
                const uint8_t* c = physics::kHammockStripes[k];
                if (std::abs(p[0] - c[0]) <= 4 && std::abs(p[1] - c[1]) <= 4 && std::abs(p[2] - c[2]) <= 4)
                {
                    ++stripes[k];
                    leftHalf += x < left + width / 2 ? 1 : 0;
                }
            }
    EXPECT_GT(stripes[0], 30) << "blue stripes";
    EXPECT_GT(stripes[1], 30) << "cream stripes";
    EXPECT_EQ(leftHalf, 0) << "the hammock hangs right of the ball";
    // The cape of skinned cloth hangs below its top bone, where the corner camera projects that bone (pitched down
    // about x, the field of view tall): its purple starts there (within 2 px) and fills the rows below.
    const double pitch = physics::kCameraPitchDegrees * M_PI / 180.0;
    const double d[3] = {physics::kCapeX - physics::kCameraPosition[0], physics::kCapeTopY - physics::kCameraPosition[1],
                         physics::kCapeZ - physics::kCameraPosition[2]};
    const double up = d[1] * std::cos(pitch) + d[2] * std::sin(pitch), ahead = -d[1] * std::sin(pitch) + d[2] * std::cos(pitch);
    const double halfHeight = std::tan(physics::kCameraFieldOfView * M_PI / 360.0);
    const int topX = int(std::lround(left + (d[0] / (ahead * halfHeight * width / height) + 1.0) / 2.0 * width));
    const int topY = int(std::lround(top + (1.0 - (up / (ahead * halfHeight) + 1.0) / 2.0) * height));
    int cape = 0, highest = kHeight, capeBelow = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            const uint8_t* p = &image.rgba[(size_t(y) * kWidth + x) * 4];
            const uint8_t* c = physics::kCapeColor;
            if (std::abs(p[0] - c[0]) > 4 || std::abs(p[1] - c[1]) > 4 || std::abs(p[2] - c[2]) > 4)
                continue;
            ++cape;
            highest = std::min(highest, y);
            capeBelow += y > topY + 8 && std::abs(x - topX) < 20 ? 1 : 0;
        }
    EXPECT_GT(cape, 200) << "the cape";
    EXPECT_NEAR(highest, topY, 2) << "its top edge at its top bone";
    EXPECT_GT(capeBelow, 100) << "it hangs below the bone";
    // The cart side on where its resting centre projects: its brown body's faces around that point and its dark
    // wheels in the rows below it, none of it in the hammock's half.
    const double cd[3] = {physics::kCartX - physics::kCameraPosition[0],
                          physics::kFloorTop + physics::kCartRestHeight - physics::kCameraPosition[1],
                          physics::kCartZ - physics::kCameraPosition[2]};
    const double cartUp = cd[1] * std::cos(pitch) + cd[2] * std::sin(pitch);
    const double cartAhead = -cd[1] * std::sin(pitch) + cd[2] * std::cos(pitch);
    const int cartX = int(std::lround(left + (cd[0] / (cartAhead * halfHeight * width / height) + 1.0) / 2.0 * width));
    const int cartY = int(std::lround(top + (1.0 - (cartUp / (cartAhead * halfHeight) + 1.0) / 2.0) * height));
    const auto shaded = [](const uint8_t* p, const uint8_t* c, float shade) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(p[k] - int(std::lround(c[k] * shade))) > 4)
                return false;
        return true;
    };
    int cartBody = 0, cartWheels = 0, cartAside = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            const uint8_t* p = &image.rgba[(size_t(y) * kWidth + x) * 4];
            const bool body = shaded(p, physics::kCartBodyColor, 1.0f) || shaded(p, physics::kCartBodyColor, 0.8f) ||
                              shaded(p, physics::kCartBodyColor, 0.7f);
            const bool tyre = shaded(p, physics::kCartTyreColor, 1.0f);
            const bool close = std::abs(x - cartX) <= 20 && std::abs(y - cartY) <= 12;
            cartBody += body && close ? 1 : 0;
            cartWheels += tyre && close && y > cartY ? 1 : 0;
            cartAside += (body || tyre) && x >= left + width / 2 ? 1 : 0;
        }
    EXPECT_GT(cartBody, 40) << "the cart's body near (" << cartX << ", " << cartY << ")";
    EXPECT_GT(cartWheels, 10) << "its wheels below it";
    EXPECT_EQ(cartAside, 0) << "the cart stands left of the hammock";
    std::smatch rests;
    ASSERT_TRUE(std::regex_search(run.output, rests, std::regex("Hammock: the box rests ([0-9.]+) above the floor\n")))
        << run.output;
    const float held = std::stof(rests[1]);
    EXPECT_GE(held, 0.3f);
    EXPECT_GT(held - physics::kHammockBoxSize * 0.5f, 0.1f) << "its underside is off the floor";
    EXPECT_LT(held, physics::kHammockBoxStartHeight - 0.1f) << "it fell into the hammock";
    EXPECT_EQ(run.output.find("Failed cooking cloth"), std::string::npos);
}

// The physics corner's own camera in the screen's lower left, once the ball has come to rest: the red ball where a
// projection of its resting place through that camera puts it (within 2 px), standing on the floor's chequer (the
// rows just below it are floor), the camera's clear colour above the floor's far edge, and the main view around
// the viewport left as it was.
TEST_F(OrvelPlayerRun, ThePhysicsCameraShowsTheBallRestingOnTheFloorInItsCorner)
{
    namespace physics = samplephysics;
    const std::string shot = s_Root + "/physics-corner.png";
    const int kWidth = 800, kHeight = 600;
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", "--size 800x600 --frame-time 0.02 --frames 400 --screenshot '" + shot +
                                "' --screenshot-after-log 'Leg: stands' 1 --stop-after-log 'Leg: stands' 2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"Ball: rests", "Leg: stands", "Screen shot saved"});
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(int(image.width), kWidth);
    const auto pixel = [&](int x, int y) { return &image.rgba[(size_t(y) * kWidth + x) * 4]; };
    const auto near = [](const uint8_t* p, const uint8_t* colour) {
        return std::abs(p[0] - colour[0]) <= 4 && std::abs(p[1] - colour[1]) <= 4 && std::abs(p[2] - colour[2]) <= 4;
    };
    const auto floor = [&](const uint8_t* p) { return near(p, physics::kFloorColors[0]) || near(p, physics::kFloorColors[1]); };
    // The ball is shaded from its full red down to a little over half of it.
    const auto ball = [](const uint8_t* p) { return p[0] >= 110 && p[0] > 3 * p[1] && p[0] > 3 * p[2]; };
    const int left = int(physics::kCornerViewport[0] * kWidth), width = int(physics::kCornerViewport[2] * kWidth);
    const int height = int(physics::kCornerViewport[3] * kHeight), top = kHeight - int(physics::kCornerViewport[1] * kHeight) - height;

    // Where the camera puts the ball's centre: pitched down about x, 60 degrees tall.
    const double pitch = physics::kCameraPitchDegrees * M_PI / 180.0;
    const double d[3] = {physics::kBallStartX - physics::kCameraPosition[0],
                         physics::kFloorTop + physics::kBallRadius - physics::kCameraPosition[1],
                         physics::kBallStartZ - physics::kCameraPosition[2]};
    const double up = d[1] * std::cos(pitch) + d[2] * std::sin(pitch), ahead = -d[1] * std::sin(pitch) + d[2] * std::cos(pitch);
    const double halfHeight = std::tan(physics::kCameraFieldOfView * M_PI / 360.0);
    const double expectedX = left + (d[0] / (ahead * halfHeight * width / height) + 1.0) / 2.0 * width;
    const double expectedY = top + (1.0 - (up / (ahead * halfHeight) + 1.0) / 2.0) * height;

    double sumX = 0, sumY = 0;
    int count = 0, lowest = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (ball(pixel(x, y)))
            {
                sumX += x, sumY += y, ++count;
                lowest = std::max(lowest, y);
            }
    ASSERT_GT(count, 150) << "the ball's pixels in the corner";
    EXPECT_NEAR(sumX / count, expectedX, 2.0);
    EXPECT_NEAR(sumY / count, expectedY, 2.0);
    // The floor just below the ball, under its middle.
    const int middle = int(std::lround(sumX / count));
    int rows = 0, floorRows = 0;
    for (int y = lowest + 3; y < std::min(lowest + 13, top + height); ++y, ++rows)
        floorRows += floor(pixel(middle, y)) ? 1 : 0;
    EXPECT_GE(rows, 4);
    EXPECT_EQ(floorRows, rows) << "the ball stands on the floor";
    // The far edge of the floor with the clear colour above it; the main view's colour just left of the corner.
    EXPECT_TRUE(near(pixel(left + width / 2, top + 2), physics::kCornerClearColor));
    EXPECT_TRUE(floor(pixel(left + width / 2, top + height - 3)));
    EXPECT_FALSE(near(pixel(left + width + 3, top + height / 2), physics::kCornerClearColor));
}

// The contact corner over 0.02 s frames: the crate's script logs entering and leaving the trigger zone, then
// hitting the floor; the held box's joint breaks under the weight; the balloon has risen. The contacts camera's
// lower-right view shows the pendulum's red bob below its pivot, within its swing.
TEST_F(OrvelPlayerRun, TheContactCornerLogsTriggerFloorJointBreakAndBalloonAndShowsThePendulum)
{
    const std::string shot = s_Root + "/contacts.png";
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle",
        "--frame-time 0.02 --frames 400 --stop-after-log 'Balloon: risen' 1 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t entered = run.output.find("Trigger: the crate entered Trigger Zone\n");
    const size_t left = run.output.find("Trigger: the crate left Trigger Zone\n");
    std::smatch hit, broke, risen;
    ASSERT_TRUE(std::regex_search(run.output, hit, std::regex("Collision: the crate hit the Floor at ([0-9.]+)\n")))
        << run.output;
    ASSERT_TRUE(std::regex_search(run.output, broke, std::regex("OnJointBreak: the held box broke free \\(([0-9]+) N\\)")))
        << run.output;
    ASSERT_TRUE(std::regex_search(run.output, risen, std::regex("Balloon: risen ([0-9.]+) above its start\n")))
        << run.output;
    ASSERT_NE(entered, std::string::npos) << run.output;
    ASSERT_NE(left, std::string::npos) << run.output;
    EXPECT_LT(entered, left);
    EXPECT_LT(left, size_t(hit.position(0)));
    EXPECT_LT(size_t(hit.position(0)), size_t(broke.position(0)));
    EXPECT_LT(size_t(broke.position(0)), size_t(risen.position(0)));
    // Measured after the step that found the contact (the solver has already slowed the crate): at most the
    // speed of the fall from 4 onto the floor.
    EXPECT_LT(std::stof(hit[1]), 8.0f);
    EXPECT_GT(std::stof(broke[1]), samplephysics::kHeldBreakForce);
    EXPECT_GT(std::stof(risen[1]), 1.0f);

    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const PlayerRunRect view = PlayerRunContactsViewRect(image, 0.0);
    // Red pixels of the bob: their middle is in the view, below the pivot's row, within a length either side.
    double sumX = 0.0, sumY = 0.0;
    size_t red = 0;
    for (png_uint_32 y = png_uint_32(view.top); y < png_uint_32(view.bottom) && y < image.height; ++y)
        for (png_uint_32 x = png_uint_32(view.left); x < png_uint_32(view.right) && x < image.width; ++x)
        {
            const uint8_t* p = PlayerRunPixelAt(image, x, y);
            if (p[0] > 80 && p[0] > 2 * p[1] && p[0] > 2 * p[2])
            {
                red++;
                sumX += x;
                sumY += y;
            }
        }
    ASSERT_GT(red, 4u) << "the bob is drawn in the physics view";
    // The camera looks at the pivot's x from half a length below it: the pivot's row is above the view's middle.
    const double viewHeight = view.bottom - view.top, middleY = (view.top + view.bottom) * 0.5;
    const double pixelsPerUnit = viewHeight * 0.5 / (samplephysics::kContactsCameraDistance * std::tan(30.0 * M_PI / 180.0));
    const double pivotRow = middleY - samplephysics::kPendulumLength * 0.5 * pixelsPerUnit;
    const double middleX = (view.left + view.right) * 0.5;
    EXPECT_GT(sumY / double(red), pivotRow) << "below the pivot";
    EXPECT_LT(std::abs(sumX / double(red) - middleX), (samplephysics::kPendulumLength + 0.5) * pixelsPerUnit);
}

// The 2D stack over 0.02 s frames: its top box rests five boxes up on the 2D edge ground, and a point overlap
// just inside it, from the script side, finds that box.
TEST_F(OrvelPlayerRun, TheTwoDimensionalStackRestsAndAPointOverlapFindsItsTopBox)
{
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle",
        kLogOnlyScreen + "--frame-time 0.02 --frames 400 --stop-after-log 'Stack 2D: the point overlap' 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch top;
    ASSERT_TRUE(std::regex_search(run.output, top, std::regex("Stack 2D: the top box rests at ([-0-9.]+)\n")))
        << run.output;
    EXPECT_NEAR(std::stof(top[1]), samplestack2d::kTopRestY, 0.02f);
    const size_t found = run.output.find("Stack 2D: the point overlap finds Stack Box 5\n");
    EXPECT_NE(found, std::string::npos) << run.output;
    EXPECT_LT(static_cast<size_t>(top.position(0)), found);
}

// The 2D stack's messages and joints over 0.02 s frames, in the order they happen: the top box's one first
// touch (of the box below it), the ball entering and then leaving the trigger strip, then after 3 s the hinge
// pendulum resting within its ±30° and the rope bob no further from its top than the rope is long.
TEST_F(OrvelPlayerRun, TheTwoDimensionalMessagesArriveInOrderAndTheJointsHoldTheirBodies)
{
    namespace contacts = samplecontacts2d;
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", kLogOnlyScreen + "--frame-time 0.02 --frames 400 --stop-after-log 'Joints 2D: the rope' 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    const size_t touched = out.find("Contacts 2D: the top box first touched Stack Box 4\n");
    const size_t entered = out.find("Contacts 2D: Ball 2D entered the trigger strip\n");
    const size_t left = out.find("Contacts 2D: Ball 2D left the trigger strip\n");
    ASSERT_NE(touched, std::string::npos) << out;
    ASSERT_NE(entered, std::string::npos) << out;
    ASSERT_NE(left, std::string::npos) << out;
    EXPECT_EQ(out.find("Contacts 2D: the top box first touched", touched + 1), std::string::npos);
    EXPECT_LT(touched, entered);
    EXPECT_LT(entered, left);
    std::smatch angle, rope;
    ASSERT_TRUE(std::regex_search(out, angle, std::regex("Joints 2D: the pendulum turned ([-0-9.]+) degrees")))
        << out;
    ASSERT_TRUE(std::regex_search(out, rope, std::regex("Joints 2D: the rope holds its bob ([0-9.]+) from its top")))
        << out;
    EXPECT_LT(left, static_cast<size_t>(angle.position(0)));
    EXPECT_LT(angle.position(0), rope.position(0));
    // Falling back towards hanging straight, the pendulum stops at its limit, 30° short of it.
    EXPECT_NEAR(std::stof(angle[1]), -contacts::kHingeLimit, 1.0f);
    EXPECT_LE(std::stof(rope[1]), contacts::kRopeLength + 0.01f);
    EXPECT_GT(std::stof(rope[1]), contacts::kRopeLength - 0.5f);
}

// The scroll list's rows in a picture of the default phone's screen with its items `moved` px above their start:
// each row is an item's inside (the items' blue), a gap between items, or outside the window (cut); rows near an
// edge are left out. Counts the rows' checked pixels of each kind.
struct PlayerRunListRows
{
    size_t items = 0, gaps = 0, outside = 0;
};

PlayerRunListRows PlayerRunCheckListRows(const Image& image, int moved, const std::string& output)
{
    namespace lists = sampleuilists;
    const int x = lists::kListLeft + lists::kListWidth / 2;
    const int blue[3] = {sampleuiscene::kButtonColor[0], sampleuiscene::kButtonColor[1], sampleuiscene::kButtonColor[2]};
    PlayerRunListRows rows;
    for (int y = lists::kListTop - 30; y < lists::kListTop + lists::kListHeight + 30; ++y)
    {
        const int window = y < lists::kListTop - 2 || y > lists::kListTop + lists::kListHeight + 2 ? -1
                           : y < lists::kListTop + 3 || y > lists::kListTop + lists::kListHeight - 3 ? 0 : 1;
        int kind = 0;  // 1 inside an item, -1 in a gap
        for (int i = 0; i < lists::kItemCount; ++i)
        {
            const int top = lists::kListTop + lists::kItemStep * i - moved, bottom = top + lists::kItemHeight;
            if (y >= top + 8 && y <= bottom - 8)
                kind = 1;
            else if (y >= bottom + 2 && y <= top + lists::kItemStep - 2)
                kind = -1;
        }
        if (window == 0 || (window == 1 && kind == 0))
            continue;
        for (int column : {x - lists::kItemWidth / 2 + 12, x, x + lists::kItemWidth / 2 - 12})
        {
            const bool isBlue = PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(column), png_uint_32(y)), blue);
            if (window < 0)
            {
                rows.outside++;
                EXPECT_FALSE(isBlue) << "cut by the window at " << column << "," << y << "\n" << output;
            }
            else if (kind > 0)
            {
                rows.items++;
                EXPECT_TRUE(isBlue) << "item at " << column << "," << y;
            }
            else
            {
                rows.gaps++;
                EXPECT_FALSE(isBlue) << "gap at " << column << "," << y;
            }
        }
    }
    return rows;
}

// A finger held on an item of the scroll list and moved 110 px up, 10 px a frame: the list starts following once
// the finger has passed the touch drag distance (at 50 px, without a jump) and then follows it, so the items
// sit 60 px higher, cut at the window's edges; the text list shows its first lines.
TEST_F(OrvelPlayerRun, DraggingTheScrollListMovesItsItemsUnderItsClipWindow)
{
    namespace lists = sampleuilists;
    const std::string shot = s_Root + "/list.png";
    const std::string script = s_Root + "/list-drag.txt";
    const int x = lists::kListLeft + lists::kListWidth / 2;
    const int pressY = lists::kListTop + lists::kItemStep + lists::kItemHeight - 10;  // low on the second item
    std::string lines = "frame 2 down " + std::to_string(x) + " " + std::to_string(pressY) + "\n";
    for (int i = 1; i <= 11; ++i)
        lines += "frame " + std::to_string(2 + i) + " move " + std::to_string(x) + " " + std::to_string(pressY - 10 * i) + "\n";
    WriteFile(script, lines);
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 16 --size 750x1334 --touch-script '" + script +
                                                                           "' --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.height, png_uint_32(sampleuiscene::kScreenHeight));
    const PlayerRunListRows rows = PlayerRunCheckListRows(image, 110 - 50, run.output);
    EXPECT_GT(rows.items, 500u);
    EXPECT_GT(rows.gaps, 20u);
    EXPECT_GT(rows.outside, 100u);
    // The text list's label shows its colour in its box.
    size_t text = 0;
    for (int y = lists::kTextListTop; y < lists::kTextListTop + lists::kTextListHeight; ++y)
        for (int column = lists::kTextListLeft; column < lists::kTextListLeft + lists::kTextListWidth; ++column)
        {
            const uint8_t* p = PlayerRunPixelAt(image, png_uint_32(column), png_uint_32(y));
            text += std::abs(p[0] - lists::kTextListColor[0]) <= 40 && std::abs(p[1] - lists::kTextListColor[1]) <= 40 &&
                    std::abs(p[2] - lists::kTextListColor[2]) <= 40;
        }
    EXPECT_GT(text, 200u);
}

// Whether the log holds the texts in this order; the first one missing is reported.
::testing::AssertionResult PlayerRunLogsInOrder(const std::string& output, std::initializer_list<const char*> texts)
{
    size_t from = 0;
    for (const char* text : texts)
    {
        const size_t at = output.find(text, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << text << "\" missing (in this order)\n" << output;
        from = at + 1;
    }
    return ::testing::AssertionSuccess();
}

// The demo level's badge (engine-sprite widget, three screen pixels a texture pixel): it snaps from 100 x 40 to
// 34 x 20 and draws 33 texture columns, leaving the widget's last column empty; its frames step backward from the
// last one at ten a second; a tap plays its clip forward through the animation player, the next one back. The
// engine's clock steps 0.02 s a frame, so the 0.4 s clip ends well between the taps.
TEST_F(OrvelPlayerRun, TheBadgeStepsItsPicturesBackwardAndTwoTapsPlayItsClipThereAndBack)
{
    namespace taps = sampleuitaps;
    namespace badge = samplebadge;
    const std::string shot = s_Root + "/badge.png";
    const std::string script = s_Root + "/badge-taps.txt";
    const std::string at = std::to_string(taps::kBadgeCentreX) + " " + std::to_string(taps::kBadgeCentreY);
    WriteFile(script, "frame 30 down " + at + "\nframe 31 up " + at + "\nframe 90 down " + at + "\nframe 91 up " + at + "\n");
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 150 --frame-time 0.02 --size 750x1334 "
                                                                       "--touch-script '" + script + "' --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(PlayerRunLogsInOrder(run.output, {"SampleBadge: drawn box -50.00 -20.00 46.97 20.00 on 100x40, snapped to 34x20",
                                                  "SampleBadge: clip BadgeNod of 0.40 s", "SampleBadge: frame 0",
                                                  "SampleBadge: frame 3", "SampleBadge: frame 2", "SampleBadge: frame 1"}));
    EXPECT_TRUE(PlayerRunLogsInOrder(run.output, {"SampleBadge: tapped, the clip plays forward",
                                                  "SampleBadge: the clip ended forward at 0.40 s",
                                                  "SampleBadge: tapped, the clip plays in reverse",
                                                  "SampleBadge: the clip ended in reverse at 0.00 s"}));
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.height, png_uint_32(sampleuiscene::kScreenHeight));
    // Texture pixel (column, row from the bottom) at its centre on the screen.
    const double scale = badge::kScale, left = taps::kBadgeCentreX - (badge::kFrameWidth + 1) * 0.5 * scale;
    const double bottom = taps::kBadgeCentreY + badge::kFrameHeight * 0.5 * scale;
    const auto texel = [&](double column, double row) {
        return PlayerRunPixelAt(image, png_uint_32(left + (column + 0.5) * scale), png_uint_32(bottom - (row + 0.5) * scale));
    };
    const auto near = [](const uint8_t* p, const uint8_t* rgb, int tolerance) {
        return std::abs(p[0] - rgb[0]) <= tolerance && std::abs(p[1] - rgb[1]) <= tolerance && std::abs(p[2] - rgb[2]) <= tolerance;
    };
    // The picture shown: the frame whose fill it has, with that frame's number of dots plus one.
    int frame = -1;
    for (int i = 0; i < badge::kFrameCount; ++i)
        if (near(texel(4, 3), badge::kFillColors[i], 12))
            frame = i;
    ASSERT_GE(frame, 0) << "no frame's fill at the badge's lower left: " << int(texel(4, 3)[0]) << " " << int(texel(4, 3)[1]) << " "
                        << int(texel(4, 3)[2]);
    int dots = 0;
    bool inDot = false;
    for (int column = 1; column < badge::kFrameWidth - 1; ++column)
    {
        const bool now = near(texel(column, badge::kDotsBottom + badge::kDotHeight / 2), badge::kDotColor, 12);
        dots += now && !inDot;
        inDot = now;
    }
    EXPECT_EQ(dots, frame + 1) << "frame " << frame;
    // Both rims are drawn, the odd texture width's last column too; the widget's 34th column shows what is behind.
    EXPECT_TRUE(near(texel(0, 10), badge::kRimColor, 12));
    EXPECT_TRUE(near(texel(badge::kFrameWidth - 1, 10), badge::kRimColor, 12));
    EXPECT_TRUE(near(texel(badge::kFrameWidth - 2, 3), badge::kFillColors[frame], 12));
    EXPECT_FALSE(near(texel(badge::kFrameWidth, 10), badge::kRimColor, 40));
    EXPECT_FALSE(near(texel(-1, 10), badge::kRimColor, 40));
}

// The scroll list dragged 60 px up (as above), held still and let go (it coasts a little further); a tap on its
// title springs it back to its top: the clip shift is nothing again and the items sit where they started, cut by
// the same window.
TEST_F(OrvelPlayerRun, ATapOnTheListTitleSpringsTheDraggedListBackToItsTop)
{
    namespace lists = sampleuilists;
    namespace taps = sampleuitaps;
    const std::string shot = s_Root + "/list-top.png";
    const std::string script = s_Root + "/list-spring.txt";
    const int x = lists::kListLeft + lists::kListWidth / 2;
    const int pressY = lists::kListTop + lists::kItemStep + lists::kItemHeight - 10;
    std::string lines = "frame 2 down " + std::to_string(x) + " " + std::to_string(pressY) + "\n";
    for (int i = 1; i <= 20; ++i)
        lines += "frame " + std::to_string(2 + i) + " move " + std::to_string(x) + " " + std::to_string(pressY - 10 * std::min(i, 11)) + "\n";
    const std::string title = std::to_string(taps::kTitleCentreX) + " " + std::to_string(taps::kTitleCentreY);
    lines += "frame 23 up " + std::to_string(x) + " " + std::to_string(pressY - 110) + "\nframe 40 down " + title +
             "\nframe 41 up " + title + "\n";
    WriteFile(script, lines);
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 150 --frame-time 0.02 --size 750x1334 "
                                                                       "--touch-script '" + script + "' --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(PlayerRunLogsInOrder(run.output, {"SampleListTitle: tapped, the list springs back ",
                                                  "SampleListTitle: the list is back at its top, its clip shift 0 0"}));
    // The drag's 60 px and what the list coasted after the finger left it.
    const size_t sprung = run.output.find("SampleListTitle: tapped, the list springs back ");
    ASSERT_NE(sprung, std::string::npos);
    int back = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + sprung, "SampleListTitle: tapped, the list springs back %d units", &back), 1);
    EXPECT_GE(back, 60);
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.height, png_uint_32(sampleuiscene::kScreenHeight));
    const PlayerRunListRows rows = PlayerRunCheckListRows(image, 0, run.output);
    EXPECT_GT(rows.items, 500u);
    EXPECT_GT(rows.gaps, 20u);
    EXPECT_GT(rows.outside, 100u);
}

// On the default phone's screen (one pixel a point): a tap at 75 % of the slider's back sets 0.75 and reports it
// once; then a press 5 px right of the knob's centre and a 30 px drag in three steps move the value by 30 px of
// the bar (the grab offset kept), each step reporting once.
TEST_F(OrvelPlayerRun, TouchesOnTheSliderSetItsValueAndItsKnobKeepsTheGrab)
{
    namespace bars = sampleuibars;
    const int y = bars::kBarsTop + bars::kBarGap;
    const int at75 = bars::kBarMargin + bars::kBarWidth * 3 / 4;
    const std::string script = s_Root + "/slider.txt";
    std::string lines = "frame 2 down " + std::to_string(at75) + " " + std::to_string(y) + "\nframe 3 up\n";
    lines += "frame 5 down " + std::to_string(at75 + 5) + " " + std::to_string(y) + "\n";
    for (int i = 1; i <= 3; ++i)
        lines += "frame " + std::to_string(5 + i) + " move " + std::to_string(at75 + 5 + 10 * i) + " " + std::to_string(y) + "\n";
    lines += "frame 9 up\n";
    WriteFile(script, lines);
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 11 --size 750x1334 --touch-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleSliderReport: Slider at 0.750 (1)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleSliderReport: Slider at 0.792 (2)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleSliderReport: Slider at 0.875 (4)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SampleSliderReport: Slider at 0.750 (2)"), std::string::npos) << "the release is no change";
    EXPECT_EQ(run.output.find(" (5)"), std::string::npos) << run.output;
}

TEST_F(OrvelPlayerRun, TheToolkitDigitsShowInTheirColourBelowTheSpriteAndNowhereElse)
{
    const std::string shot = s_Root + "/digits.png";
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_GT(image.width, 1u);
    // The glyph cores are the text colour exactly (white texels times the vertex colour); their edges blend.
    const int colour[3] = {sampletoolkittext::kDigitsColor[0], sampletoolkittext::kDigitsColor[1],
                           sampletoolkittext::kDigitsColor[2]};
    const PlayerRunRect digits = PlayerRunDigitsRect(image);
    size_t inside = 0, outside = 0;
    double sumX = 0, top = image.height, bottom = 0;
    for (png_uint_32 y = 0; y < image.height; ++y)
        for (png_uint_32 x = 0; x < image.width; ++x)
        {
            if (!PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), colour))
                continue;
            const bool in = digits.Contains(x, y);
            inside += in;
            outside += !in;
            sumX += in ? double(x) : 0.0;
            top = std::min(top, double(y));
            bottom = std::max(bottom, double(y));
        }
    EXPECT_GT(inside, 400u) << run.output;
    EXPECT_EQ(outside, 0u);
    if (inside > 0)
    {
        EXPECT_NEAR(sumX / double(inside), (digits.left + digits.right) / 2, image.width * 0.05);
        // Anchored middle centre, the digits' line is centred on the mesh's place: the digits (about three quarters
        // of the face's size tall, their base line a little below the middle) lie within the line's box, their middle
        // within a sixth of a line of the place, not a line and more below it.
        const double middle = (digits.top + digits.bottom) / 2, line = (digits.bottom - digits.top) / 1.2;
        EXPECT_NEAR((top + bottom) / 2, middle, line / 6) << top << " " << bottom;
        EXPECT_GT(bottom - top, line * 0.5);
    }
}

TEST_F(OrvelPlayerRun, TheSampleCubeIsDrawnInFrontOfTheMainCameraOnBothDevices)
{
    for (const char* api : {"gles3", "gles2"})
    {
        const std::string shot = s_Root + "/cube-" + api + ".png";
        const RunResult run = RunCommand(
            PlayerCommand(s_Root + "/bundle", std::string("--frames 3 --graphics-api ") + api + " --screenshot '" + shot + "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_GT(image.width, 1u);
        // The centre shows a face turned away from the sun; the top face, above it, is lit brighter.
        const uint8_t* centre = PlayerRunPixelAt(image, image.width / 2, image.height / 2);
        EXPECT_TRUE(PlayerRunPixelIs(centre, kPlayerRunCubeInShade)) << api;
        const png_uint_32 topFace = png_uint_32(image.height * 0.39);
        const uint8_t* top = PlayerRunPixelAt(image, image.width / 2, topFace);
        EXPECT_TRUE(PlayerRunPixelIsCubeShade(top)) << api;
        EXPECT_GT(top[0], centre[0] + 100) << api;
        // The screen's corners show the clear colour, but the lower left, where the physics corner's camera draws.
        for (png_uint_32 y : {0u, image.height - 1})
            for (png_uint_32 x : {0u, image.width - 1})
                if (!PlayerRunPhysicsCornerRect(image).Contains(double(x), double(y)))
                    EXPECT_TRUE(PlayerRunPixelIs(PlayerRunPixelAt(image, x, y), kPlayerRunClearColor)) << api;
    }
}

// The demo's particles where the bundle puts them, on both devices: the sheet's frames in their colours, the
// fountain's additive streaks brightening the clear colour, and the teal cubes right of the sample cube.
TEST_F(OrvelPlayerRun, TheDemoParticlesShowTheSheetFramesTheFountainAndTheCubesOnBothDevices)
{
    for (const char* api : {"gles3", "gles2"})
    {
        const std::string shot = s_Root + "/particles-" + api + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", std::string("--frames 30 --frame-time 0.02 --graphics-api ") + api + " --screenshot '" + shot + "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        const auto near = [](const uint8_t* p, const uint8_t rgb[3], int tolerance) {
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(rgb[c])) > tolerance)
                    return false;
            return true;
        };
        // Pixels of the area matching the test.
        const auto count = [&](PlayerRunParticleArea area, const auto& test) {
            const PlayerRunRect r = PlayerRunParticleRect(image, area, 0.0);
            size_t n = 0;
            for (png_uint_32 y = png_uint_32(std::max(0.0, r.top)); y < png_uint_32(std::min(double(image.height), r.bottom)); ++y)
                for (png_uint_32 x = png_uint_32(std::max(0.0, r.left)); x < png_uint_32(std::min(double(image.width), r.right)); ++x)
                    n += test(PlayerRunPixelAt(image, x, y)) ? 1 : 0;
            return n;
        };
        // The frames' dots, alpha-blended: their centres keep their own colours; three frames show at least.
        int framesSeen = 0;
        for (const uint8_t(&rgb)[3] : sampleparticles::kSheetFrameColors)
            framesSeen += count(kPlayerRunSheetArea, [&](const uint8_t* p) { return near(p, rgb, 30); }) > 4 ? 1 : 0;
        EXPECT_GE(framesSeen, 3) << api;
        // The streaks add pale blue to the orange: bright blue channels where the clear colour has little.
        EXPECT_GT(count(kPlayerRunFountainArea, [](const uint8_t* p) { return p[2] > 150; }), 50u) << api;
        const uint8_t teal[3] = {0x1E, 0xC8, 0xAA};
        EXPECT_GT(count(kPlayerRunCubeStreamArea, [&](const uint8_t* p) { return near(p, teal, 12); }), 50u) << api;
        EXPECT_EQ(PlayerRunPixelsOffTheSampleColors(image), 0u) << api;
    }
}

// Without a camera nothing clears or draws: the picture is the black the device's frame start leaves.
TEST_F(OrvelPlayerRun, ALevelWithoutACameraLeavesTheBlackOfTheFrameStart)
{
    const std::string bundle = s_Root + "/empty-level";
    const RunResult made = RunCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --empty-level '" + bundle + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = s_Root + "/empty-level.png";
    const RunResult run = RunCommand(PlayerCommand(bundle, "--frames 3 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    size_t lit = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            lit += image.rgba[i + c] > 2 ? 1 : 0;
    EXPECT_EQ(lit, 0u);
}

TEST_F(OrvelPlayerRun, DefaultStartTakesOpenGLES3AndTheGles2ChoiceGivesTheSamePicture)
{
    struct Run
    {
        const char* option;
        const char* creationLine;
    };
    const Run runs[] = {{"", "Creating OpenGL ES 3.0 graphics device"},
                        {"--graphics-api gles2", "Creating OpenGLES2.0 graphics device"}};
    Image pictures[2];
    for (int i = 0; i < 2; ++i)
    {
        const std::string shot = s_Root + "/api" + std::to_string(i) + ".png";
        // Stepped frames keep the moving sample objects in the same places on both runs, whatever the load.
        const RunResult run = RunCommand(
            PlayerCommand(s_Root + "/bundle",
                          std::string("--frames 4 --frame-time 0.05 --screenshot '") + shot + "' " + runs[i].option));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(runs[i].creationLine), std::string::npos) << run.output;
        // Every draw call of the sample's scenes is one the driver takes: the frame's error check stays quiet.
        EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
        // Every pass of the sample's shaders (the built-in font's and the sprites' among them) runs on either device.
        EXPECT_EQ(run.output.find("Unsupported:"), std::string::npos) << run.output;
        // Either device draws in the main display's own context, which the context hooks release and take back.
        EXPECT_NE(run.output.find("Graphics context: the main display's own yes, released yes, taken back yes, "
                                  "valid yes, lost no, goes on yes\n"),
                  std::string::npos)
            << run.output;
        ASSERT_TRUE(ReadPNG(shot, pictures[i]));
    }
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    size_t different = 0;
    for (size_t i = 0; i < pictures[0].rgba.size(); ++i)
        if (std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])) > 2)
            different++;
    EXPECT_LE(different, pictures[0].rgba.size() / 100); // within a tolerance of 1 % of the channels
    const struct
    {
        const char* options;
        const char* message;
    } badOptions[] = {{"--frames 1 --graphics-api gles9", "--graphics-api wants gles2, gles3 or metal"},
                      {"--frames 1 --frame-time 0", "--frame-time wants seconds above 0 and up to 1, not '0'"},
                      {"--frames 1 --frame-time 2", "--frame-time wants seconds above 0 and up to 1, not '2'"},
                      {"--frames 1 --frame-time fast", "--frame-time wants seconds above 0 and up to 1, not 'fast'"},
                      {"--frames 1 --random-seed -1", "--random-seed wants a number from 0 to 4294967295, not '-1'"},
                      {"--frames 1 --random-seed 4294967296",
                       "--random-seed wants a number from 0 to 4294967295, not '4294967296'"}};
    for (const auto& badOption : badOptions)
    {
        const RunResult bad = RunCommand(PlayerCommand(s_Root + "/bundle", badOption.options));
        EXPECT_EQ(bad.exitCode, 2) << badOption.options;
        EXPECT_NE(bad.output.find(badOption.message), std::string::npos) << bad.output;
    }
}

TEST_F(OrvelPlayerRun, TheSampleNetworkTakesItsServerFromTheDocumentTheGameServerServes)
{
    PeerTest::RunningPeer peer(PeerTest::MakePlayerRunSettings());
    ASSERT_EQ(peer.StartError(), "");
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.DocumentPort()) + "/servers";
    const RunResult run =
        RunCommand("ORVEL_GAME_SERVER_DOCUMENT_URL='" + url + "' " + PlayerCommand(s_Root + "/bundle", "--frames 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleNetwork pump ready: 10 messages a frame, server 127.0.0.1:" +
                              std::to_string(peer.MainPort())),
              std::string::npos)
        << run.output;
    peer.Stop();
    peer.Wait();
    EXPECT_NE(peer.Status().find(R"("listener":"document","request":"GET /servers HTTP/1.1"})"), std::string::npos)
        << peer.Status();
}

// Each line appears in the output, in the given order (other lines may come between).
static void PlayerRunExpectLinesInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << output;
        at = found;
    }
}

TEST_F(OrvelPlayerRun, TheSamplePoolPreloadsItsSparksAndTheSampleScriptReusesThem)
{
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 8"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Start-up, the preload at once, registration (the script finds the pool by name), then spawns and
    // despawns that only ever reuse the three preloaded sparks.
    const std::vector<std::string> lines = {
        "SpawnPool SampleSparks: starting.",
        "SpawnPool SampleSparks: added a stock of Spark, preloading 3.",
        "SamplePoolCycler: the table holds [SampleSparks]; spawning Spark from SampleSparks.",
        "SpawnPool SampleSparks (Spark): reusing Spark(Clone)001.",
        "SamplePoolCycler frame 1: spawned Spark(Clone)001 (out 1).",
        "SamplePoolCycler frame 2: spawned Spark(Clone)002 (out 2).",
        "SpawnPool SampleSparks (Spark): despawned Spark(Clone)001.",
        "SamplePoolCycler frame 3: despawned Spark(Clone)001 (out 1).",
        "SamplePoolCycler frame 4: spawned Spark(Clone)003 (out 2).",
    };
    PlayerRunExpectLinesInOrder(run.output, lines);
    EXPECT_EQ(run.output.find("Spark(Clone)004"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SpawnPool SampleSparks (Spark): created"), std::string::npos) << run.output;
}

TEST_F(OrvelPlayerRun, TheSampleParticleSystemPlaysFromTheStartWithoutALoadMessage)
{
    const RunResult run = RunCommand("ORVEL_TRACE_PARTICLES=on " +
                                     PlayerCommand(s_Root + "/bundle", "--frames 2000 --stop-after-log 'particles: ' 2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Played on awake as the level loads; it leaves the active list only as the run ends.
    const size_t playing = run.output.find("particles: 'SampleSparks' playing");
    ASSERT_NE(playing, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("particles: 'SampleSparks' stopped", playing), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ParticleSystem"), std::string::npos) << run.output;
}

namespace
{
// The particle counts of the trace's once-a-second lines for one system, in order.
std::vector<int> PlayerRunParticleCounts(const std::string& output, const std::string& name)
{
    std::vector<int> counts;
    const std::string prefix = "particles: '" + name + "' ";
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
    {
        const char* text = output.c_str() + at + prefix.size();
        if (*text >= '0' && *text <= '9' && std::strstr(text, " particles") != nullptr)
            counts.push_back(std::atoi(text));
    }
    return counts;
}
} // namespace

TEST_F(OrvelPlayerRun, TheSampleSparksCountSettlesAtRateTimesLifetimeAndTheirDeathsFeedTheChild)
{
    const RunResult run = RunCommand(
        "ORVEL_TRACE_PARTICLES=on " +
        PlayerCommand(s_Root + "/bundle", kLogOnlyScreen + "--frame-time 0.02 --frames 3000 "
                                                           "--stop-after-log \"'SampleSparksChild' playing\" 160"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 20 a second living about 1 s; every dying spark bursts 3 particles living 0.5 s into the child.
    const std::vector<int> sparks = PlayerRunParticleCounts(run.output, "SampleSparks");
    ASSERT_GE(sparks.size(), 3u) << run.output;
    EXPECT_EQ(sparks.front(), 0) << run.output;
    for (size_t i = 1; i < sparks.size(); ++i)
        EXPECT_NEAR(sparks[i], 20, 4) << i << run.output;
    const size_t childPlays = run.output.find("particles: 'SampleSparksChild' playing");
    ASSERT_NE(childPlays, std::string::npos) << run.output;
    const std::vector<int> child = PlayerRunParticleCounts(run.output, "SampleSparksChild");
    ASSERT_FALSE(child.empty()) << run.output;
    EXPECT_NEAR(child.front(), 30, 12) << run.output;
    // The cube's sparkles leave its faces at 15 a second, living 0.6 s.
    const std::vector<int> sparkles = PlayerRunParticleCounts(run.output, "SampleCubeSparkle");
    ASSERT_GE(sparkles.size(), 2u) << run.output;
    EXPECT_NEAR(sparkles.back(), 9, 2) << run.output;
}

TEST_F(OrvelPlayerRun, TheSceneBehavioursPoolBubblesMakeTheSoundChannelsAndShakeBackToTheOrigin)
{
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 40"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The pool's second stock, the sound manager's four channels, then a whole shake of the screen shaker.
    const std::vector<std::string> lines = {
        "SpawnPool SampleSparks: starting.",
        "SpawnPool SampleSparks: added a stock of Bubble, preloading 2.",
        "SampleSceneDecor: sound channels EffectChannel, VoiceChannel, HitChannel, FireChannel under ",
        "SampleSceneDecor: the screen shaker starts 20 jolts",
        "SampleSceneDecor: the screen shaker is back at its origin",
    };
    PlayerRunExpectLinesInOrder(run.output, lines);
}

TEST_F(OrvelPlayerRun, RelativeBundleHomeAndScreenShotPathsAreTakenFromTheWorkingFolder)
{
    const RunResult run = RunCommand("cd '" + s_Root + "' && " + std::string(ORVEL_PLAYER_PROGRAM) +
                                     " --bundle bundle --home relative-home --frames 2 --screenshot relative.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    struct stat info;
    EXPECT_EQ(stat((s_Root + "/relative-home/Documents").c_str(), &info), 0);
    Image image;
    EXPECT_TRUE(ReadPNG(s_Root + "/relative.png", image)) << run.output;
}

TEST_F(OrvelPlayerRun, TheScreenShotIsA24BitPictureAtTheRequestedFactor)
{
    for (int factor : {1, 2})
    {
        const std::string shot = s_Root + "/factor" + std::to_string(factor) + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", "--frames 4 --screenshot '" + shot + "' --screenshot-factor " + std::to_string(factor)));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Screen shot saved to " + shot), std::string::npos) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        EXPECT_EQ(image.fileFormat, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "24-bit RGB, no alpha";
        EXPECT_EQ(image.width, 750u * factor);
        EXPECT_EQ(image.height, 1334u * factor);
        EXPECT_EQ(PlayerRunPixelsOffTheSampleColors(image), 0u);
    }
}

TEST_F(OrvelPlayerRun, StartFailuresPrintTheirTextAndExitWithOne)
{
    // No "Managed" folder: the script runtime does not start.
    const std::string noScripts = s_Root + "/no-scripts";
    ASSERT_EQ(RunCommand("mkdir -p '" + noScripts + "/Data' && cp '" + s_Root + "/bundle/Data/mainData' '" + noScripts + "/Data/'").exitCode, 0);
    RunResult run = RunCommand(PlayerCommand(noScripts, "--frames 1"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("   VELMAR intialization failed\n"), std::string::npos) << run.output;

    // No "mainData": the engine does not start.
    const std::string noData = s_Root + "/no-data";
    ASSERT_EQ(RunCommand("mkdir -p '" + noData + "/Data' && cp -r '" + s_Root + "/bundle/Data/Managed' '" + noData + "/Data/'").exitCode, 0);
    run = RunCommand(PlayerCommand(noData, "--frames 1"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("   engine intialization failed\n"), std::string::npos) << run.output;

    // No OpenGL ES driver: no rendering API, no device.
    run = RunCommand("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json " + PlayerCommand(s_Root + "/bundle", "--frames 1"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("   gfx device intialization failed\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("applicationWillTerminate"), std::string::npos);
}

TEST_F(OrvelPlayerRun, ScreenShotAndEngineScreenTakeTheSizeAskedFor)
{
    for (const char* size : {"640x960", "960x640"})
    {
        SCOPED_TRACE(size);
        const std::string shot = s_Root + "/size-" + size + ".png";
        const RunResult run =
            RunCommand(PlayerCommand(s_Root + "/bundle", std::string("--frames 3 --size ") + size + " --screenshot '" + shot + "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string wanted = std::string("the engine's screen is ") + size;
        EXPECT_NE(run.output.find(wanted), std::string::npos) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
        // The camera's clear colour at both edges (the bottom one right of the physics corner's viewport): the
        // window followed the size.
        EXPECT_NEAR(image.rgba[1], 140, 2);
        EXPECT_NEAR(image.rgba[image.rgba.size() - 3], 140, 2);
    }
}

TEST_F(OrvelPlayerRun, TouchScriptReachesTheEngineInScreenPixelsFrameByFrame)
{
    // A 320 x 480 point screen at one pixel per point: y turns over (480 - y).
    const std::string script = s_Root + "/touches.txt";
    WriteFile(script, "# one finger\nframe 2 down 10 20\nframe 3 move 30 60\n\nframe 3 move 40 80\nframe 5 up\n");
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 7 --verbose --size 320x480 --touch-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string expected = "Touches at frame 2: 1\n"
                                 "  finger 0 phase 0 at (10.0, 460.0)\n"
                                 "Touches at frame 3: 1\n"
                                 "  finger 0 phase 1 at (40.0, 400.0)\n"
                                 "Touches at frame 4: 1\n"
                                 "  finger 0 phase 2 at (40.0, 400.0)\n"
                                 "Touches at frame 5: 1\n"
                                 "  finger 0 phase 3 at (40.0, 400.0)\n"
                                 "Touches at frame 6: 0\n";
    // The touch report's lines only: the sample script logs its updates in between.
    std::string touches;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Touches at frame", 0) == 0 || line.rfind("  finger ", 0) == 0)
            touches += line + "\n";
    ASSERT_NE(touches.find("Touches at frame"), std::string::npos) << run.output;
    EXPECT_EQ(touches.substr(0, expected.size()), expected);
    EXPECT_EQ(run.output.find("Touches at frame 7"), std::string::npos) << "nothing to say once the count stays 0";
}

// The UI screen's event camera turns host taps into clicks on the touch pad's event sink: a tap within a frame
// and one held over two frames each count once; a tap 2 px above the pad counts nothing.
TEST_F(OrvelPlayerRun, TapsOnTheTouchPadReachItsClickHandlerOnce)
{
    // A 320 x 480 point screen at one pixel per point, one root unit a pixel: the pad's centre is at the screen's
    // centre moved down by the pad's offset; touch-script points count from the top.
    const int x = 160;
    const int onPad = 240 - static_cast<int>(sampletouchpad::kPadOffsetY);
    const int above = onPad - static_cast<int>(sampletouchpad::kPadSide / 2) - 2;
    const std::string script = s_Root + "/pad-taps.txt";
    WriteFile(script, "frame 2 down " + std::to_string(x) + " " + std::to_string(onPad) + "\nframe 2 up\n" +
                          "frame 5 down " + std::to_string(x) + " " + std::to_string(above) + "\nframe 6 up\n" +
                          "frame 8 down " + std::to_string(x) + " " + std::to_string(onPad) + "\nframe 10 up\n");
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 13 --size 320x480 --touch-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is corrupted!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleTouchPad: Touch Pad tapped (1)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleTouchPad: Touch Pad tapped (2)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SampleTouchPad: Touch Pad tapped (3)"), std::string::npos) << run.output;
}

TEST_F(OrvelPlayerRun, ATapOnTheTintedButtonOpensTheMessageBoxOverTheScreen)
{
    // The tinted button's centre in screen pixels (one root unit a pixel, one pixel a point at this size).
    const int x = sampleuibutton::kTintedLeft + sampleuibutton::kTintedWidth / 2;
    const int y = sampleuibutton::kTintedTop + sampleuibutton::kTintedHeight / 2;
    const std::string script = s_Root + "/box-tap.txt";
    WriteFile(script, "frame 2 down " + std::to_string(x) + " " + std::to_string(y) + "\nframe 3 up\n");
    const std::string shot = s_Root + "/box.png";
    const RunResult run = RunCommand(
        PlayerCommand(s_Root + "/bundle", "--frames 6 --size 750x1334 --touch-script '" + script + "' --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is corrupted!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SamplePanels shows the message box"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.height, png_uint_32(sampleuiscene::kScreenHeight));
    namespace panels = samplepanels;
    const double cx = sampleuiscene::kScreenWidth / 2.0, cy = sampleuiscene::kScreenHeight / 2.0;
    // The box's darkened backdrop above its text, and the confirm button centred below it in the sprite's fill;
    // the quit button is hidden, so the backdrop shows where it would be.
    int backdrop[3];
    for (int c = 0; c < 3; ++c)
        backdrop[c] = int(std::lround(sampleuiscene::kButtonColor[c] * panels::kBoxColor[c]));
    const PlayerRunRect top = {cx - panels::kBoxWidth / 2.0 + 10.0, cy - panels::kBoxHeight / 2.0 + 10.0,
                               cx + panels::kBoxWidth / 2.0 - 10.0, cy - panels::kBoxHeight / 2.0 + 40.0};
    size_t inside = 0, wrong = 0;
    PlayerRunCountOffColour(image, top, backdrop, inside, wrong);
    EXPECT_GT(inside, 10000u);
    EXPECT_EQ(wrong, 0u);
    const int fill[3] = {sampleuiscene::kButtonColor[0], sampleuiscene::kButtonColor[1], sampleuiscene::kButtonColor[2]};
    const double okY = cy - panels::kButtonY;
    const PlayerRunRect ok = {cx - panels::kButtonWidth / 2.0 + 8.0, okY - panels::kButtonHeight / 2.0 + 8.0,
                              cx - 20.0, okY - 14.0};  // left of and above the "OK" text
    PlayerRunCountOffColour(image, ok, fill, inside, wrong);
    EXPECT_GT(inside, 400u);
    EXPECT_EQ(wrong, 0u);
    // Within a pixel of its place: the button's fill ends at its edge, where the backdrop takes over.
    const double okRight = cx + panels::kButtonWidth / 2.0;
    EXPECT_FALSE(PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(okRight - 8.0), png_uint_32(okY + 10.0)), backdrop));
    EXPECT_TRUE(PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(okRight + 2.0), png_uint_32(okY + 10.0)), backdrop));
    const double quitX = cx + panels::kQuitX;
    EXPECT_TRUE(PlayerRunPixelIs(PlayerRunPixelAt(image, png_uint_32(quitX + 40.0), png_uint_32(okY)), backdrop));
}

TEST_F(OrvelPlayerRun, BadTouchScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error; // after "FILE:LINE: "
        int line;
    };
    const Case cases[] = {
        {"frame 1 down 10 10\nframe 2 tap 10 10\n", "unknown verb \"tap\"", 2},
        {"frame 1 down 400 10\n", "position (400, 10) lies outside the 320 x 480 view", 1},
        {"frame 1 down 10 -1\n", "lies outside", 1},
        {"frame 3 down 10 10\nframe 2 up\n", "frame 2 is out of order: it follows frame 3", 2},
        {"frame 1 move 10 10\n", "while the finger is not down", 1},
        {"frame 1 down 10 10\nframe 1 down 20 20\n", "already down", 2},
        {"frame x down 10 10\n", "the frame must be a number", 1},
        {"frame 1 down ten 10\n", "wants a position", 1},
        {"tap 1 2\n", "expected \"frame N", 1},
    };
    const std::string script = s_Root + "/bad.txt";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteFile(script, c.text);
        const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 2 --size 320x480 --touch-script '" + script + "'"));
        EXPECT_EQ(run.exitCode, 2);
        const std::string where = script + ":" + std::to_string(c.line) + ": ";
        EXPECT_NE(run.output.find(where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("applicationDidFinishLaunching"), std::string::npos) << "the player ran";
    }
    const RunResult missing = RunCommand(PlayerCommand(s_Root + "/bundle", "--touch-script '" + s_Root + "/none.txt'"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("none.txt: cannot read the touch script"), std::string::npos) << missing.output;
}

namespace
{
// The lines of the output that begin with one of the prefixes, in order.
std::string LinesStartingWith(const std::string& output, std::initializer_list<const char*> prefixes)
{
    std::string kept;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const char* prefix : prefixes)
            if (line.rfind(prefix, 0) == 0)
            {
                kept += line + "\n";
                break;
            }
    return kept;
}
} // namespace

TEST_F(OrvelPlayerRun, SensorScriptFeedsTheAccelerometerQueueAndTheJoysticksFrameByFrame)
{
    const std::string script = s_Root + "/sensors.txt";
    WriteFile(script, "# two samples in one frame, one later\n"
                      "frame 2 accel 0.5 -0.25 -1\nframe 2 accel 0.5 -0.5 -1\n"
                      "frame 2 connect extended\n"
                      "frame 3 stick 1 left 0 1\nframe 3 press 1 a\n"
                      "frame 4 pause 1\n"
                      "frame 5 accel 0 0 -1\nframe 5 release 1 a\nframe 5 connect basic\n"
                      "frame 6 stick 2 dpad -1 0.5\n");
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 7 --size 320x480 --sensor-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The first sample after the start has no time before it; a new frame's first sample empties the queue.
    EXPECT_EQ(LinesStartingWith(run.output, {"Acceleration at frame", "  sample "}),
              "Acceleration at frame 2: 2 samples, last (0.50, -0.50, -1.00)\n"
              "  sample (0.50, -0.25, -1.00) after 0.000 s\n"
              "  sample (0.50, -0.50, -1.00) after 0.001 s\n"
              "Acceleration at frame 5: 1 samples, last (0.00, 0.00, -1.00)\n"
              "  sample (0.00, 0.00, -1.00) after 0.049 s\n")
        << run.output;
    // Stick up is axis 1 at -1; the pause press holds button 0 of joystick 1 (and of every joystick) for one
    // frame; a basic controller's d-pad gives its axes 0 and 1.
    EXPECT_EQ(LinesStartingWith(run.output, {"Joystick"}),
              "Joystick keys at frame 3: joystick button 14, joystick 1 button 14\n"
              "Joystick 1 axes at frame 3: 0.00 -1.00 0.00 0.00\n"
              "Joystick keys at frame 4: joystick button 0, joystick button 14, joystick 1 button 0, joystick 1 button 14\n"
              "Joystick keys at frame 5: none\n"
              "Joystick 2 axes at frame 6: -1.00 -0.50 0.00 0.00\n")
        << run.output;
}

namespace
{
// A bad script stops the player before it launches, with the file, the line and the reason.
void ExpectScriptRefused(const char* option, const std::string& script, const std::string& text, const char* error,
                         int line)
{
    SCOPED_TRACE(text);
    WriteFile(script, text);
    const RunResult run =
        RunCommand(PlayerCommand(s_Root + "/bundle", std::string("--frames 2 ") + option + " '" + script + "'"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(script + ":" + std::to_string(line) + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(error), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("applicationDidFinishLaunching"), std::string::npos) << "the player ran";
}
} // namespace

TEST_F(OrvelPlayerRun, BadSensorScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* error; // after "FILE:LINE: "
        int line;
    } cases[] = {
        {"frame 1 accel 1 2\n", "\"accel\" wants X Y Z", 1},
        {"frame 1 accel 1 nan 0\n", "\"nan\" is not a number", 1},
        {"frame 1 press 1 a\n", "wants the number of a connected controller (0 connected so far)", 1},
        {"frame 1 connect basic\nframe 1 press 1 lefttrigger\n", "has the basic profile: it has no lefttrigger", 2},
        {"frame 1 connect basic\nframe 2 stick 1 left 0 1\n", "has the basic profile: it has no thumbsticks", 2},
        {"frame 1 connect extended\nframe 2 stick 1 left 0 2\n", "\"2\" is not a stick value from -1 to 1", 2},
        {"frame 1 connect extended\nframe 1 press 1 start\n", "wants the controller and a button", 2},
        {"frame 3 connect wireless\n", "wants the profile", 1},
        {"frame 3 accel 0 0 1\nframe 2 accel 0 0 1\n", "frame 2 is out of order: it follows frame 3", 2},
        {"frame 1 shake\n", "unknown command \"shake\"", 1},
    };
    for (const auto& c : cases)
        ExpectScriptRefused("--sensor-script", s_Root + "/bad-sensors.txt", c.text, c.error, c.line);
}

TEST_F(OrvelPlayerRun, NotificationScriptReachesThePluginPostsAndTheEngineIntake)
{
    const std::string script = s_Root + "/notifications.txt";
    WriteFile(script, "frame 1 launch local Welcome back\n"
                      "frame 1 launch remote {\"aps\": {\"alert\": \"Launch push\", \"badge\": 2}}\n"
                      "frame 2 local Daily  bonus\n"
                      "# a hostile push: a badge as text, a sound as a number, an alert dictionary without \"body\"\n"
                      "frame 2 remote {\"aps\": {\"alert\": {\"show-view\": false}, \"badge\": \"12\", \"sound\": 5}, "
                      "\"room\": [3, true]}\n"
                      "frame 3 token 0a0bFF\nframe 3 fail\n"
                      "frame 4 fail Network down\n"
                      "frame 4 openurl orvel://room/3\nframe 4 openurl https://example.com/a?b=1 com.example.mail\n");
    const RunResult run =
        RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 5 --size 320x480 --notification-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The launch's notifications reach the intake without a post; later ones are posted for plug-ins first.
    EXPECT_EQ(LinesStartingWith(run.output, {"Posted ", "Notification intake", "  local ", "  remote ", "Opening "}),
              "Notification intake at frame 1: 1 local, 1 remote, token none, error \"\"\n"
              "  local \"Welcome back\"\n"
              "  remote body \"Launch push\", show view yes, badge 2, sound \"\", user info none\n"
              "Posted kOrvelDidReceiveLocalNotification at frame 2: local notification \"Daily  bonus\"\n"
              "Posted kOrvelDidReceiveRemoteNotification at frame 2: {\"aps\": {\"alert\": {\"show-view\": false}, "
              "\"badge\": \"12\", \"sound\": 5}, \"room\": [3, true]}\n"
              "Notification intake at frame 2: 2 local, 2 remote, token none, error \"\"\n"
              "  local \"Daily  bonus\"\n"
              "  remote body \"\", show view no, badge 12, sound \"\", user info {\"room\": [3, true]}\n"
              "Posted kOrvelDidRegisterForRemoteNotificationsWithDeviceToken at frame 3: <0a0bff>\n"
              "Posted kOrvelDidFailToRegisterForRemoteNotificationsWithError at frame 3: error without a description\n"
              "Notification intake at frame 3: 2 local, 2 remote, token 0a0bff, error \"unknown error\"\n"
              "Posted kOrvelDidFailToRegisterForRemoteNotificationsWithError at frame 4: error \"Network down\"\n"
              "Posted kOrvelOnOpenURL at frame 4: {\"url\": \"orvel://room/3\"}\n"
              "Opening \"orvel://room/3\" answered YES\n"
              "Posted kOrvelOnOpenURL at frame 4: {\"url\": \"https://example.com/a?b=1\", "
              "\"sourceApplication\": \"com.example.mail\"}\n"
              "Opening \"https://example.com/a?b=1\" answered YES\n"
              "Notification intake at frame 4: 2 local, 2 remote, token 0a0bff, error \"Network down\"\n")
        << run.output;
}

TEST_F(OrvelPlayerRun, BadNotificationScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    std::string deep;
    for (int i = 0; i < 40; i++)
        deep += "{\"a\": ";
    deep += "1" + std::string(40, '}');
    const struct
    {
        std::string text;
        const char* error; // after "FILE:LINE: "
        int line;
    } cases[] = {
        {"frame 2 launch local hello\n", "launch options come with the launch: only in frame 1", 1},
        {"frame 1 launch local a\nframe 1 launch local b\n", "the launch options hold one local notification", 2},
        {"frame 1 launch push x\n", "\"launch\" wants local BODY or remote PAYLOAD", 1},
        {"frame 1 remote {\"aps\": \n", "the payload is no JSON", 1},
        {"frame 1 remote {} {}\n", "the payload is no JSON", 1},
        {"frame 1 remote [1]\n", "the payload must be a JSON object", 1},
        {"frame 1 remote " + deep + "\n", "the payload nests deeper than 32 levels", 1},
        {"frame 1 token abc\n", "\"token\" wants the token's bytes as pairs of hex digits", 1},
        {"frame 1 token\n", "\"token\" wants the token's bytes", 1},
        {"frame 1 openurl\n", "\"openurl\" wants the URL", 1},
        {"frame 1 ring\n", "unknown command \"ring\"", 1},
    };
    for (const auto& c : cases)
        ExpectScriptRefused("--notification-script", s_Root + "/bad-notifications.txt", c.text, c.error, c.line);
}

TEST_F(OrvelPlayerRun, WebPageScriptShowsTheViewerInTheWindowItsEscapedErrorPageAndItsClose)
{
    const std::string script = s_Root + "/web-page.txt";
    WriteFile(script, "frame 2 open https://example.com/news?id=1\n"
                      "frame 3 fail <script>alert('x')</script> & \"more\"\n"
                      "frame 5 open https://example.com/other\n"
                      "frame 5 finish\n"
                      "frame 6 close\n"
                      "frame 7 open not a url\n");
    const RunResult run =
        RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 8 --size 320x480 --web-page-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The viewer fills the window between the status bar and its close button; a failure shows the escaped
    // error page from the next refresh, and a new load shows the page again.
    EXPECT_EQ(LinesStartingWith(run.output, {"Web page"}),
              "Web page opened at frame 2: view (0, 16, 320, 432), close button (0, 448, 320, 32), on the key window, "
              "status bar shown, loading \"https://example.com/news?id=1\"\n"
              "Web page load failed at frame 3: \"<script>alert('x')</script> & \"more\"\"\n"
              "Web page at frame 4 shows HTML text: <html><center><font size=+5 color='red'>An error occurred:<br>"
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;</font></center></html>\n"
              "Web page opened at frame 5: view (0, 16, 320, 432), close button (0, 448, 320, 32), on the key window, "
              "status bar shown, loading \"https://example.com/other\"\n"
              "Web page load finished at frame 5\n"
              "Web page at frame 5 shows the page \"https://example.com/other\"\n"
              "Web page closed at frame 6: views removed, status bar hidden, player pause 0\n"
              "Web page opened at frame 7: view (0, 16, 320, 432), close button (0, 448, 320, 32), on the key window, "
              "status bar shown, loading nothing (no URL)\n")
        << run.output;
}

TEST_F(OrvelPlayerRun, BadWebPageScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* error; // after "FILE:LINE: "
        int line;
    } cases[] = {
        {"frame 1 fail timeout\n", "\"fail\" wants a page opened on an earlier line", 1},
        {"frame 1 open\n", "\"open\" wants the URL", 1},
        {"frame 1 open https://example.com/\nframe 2 close now\n", "\"close\" takes nothing more", 2},
        {"frame 1 scroll\n", "unknown command \"scroll\"", 1},
    };
    for (const auto& c : cases)
        ExpectScriptRefused("--web-page-script", s_Root + "/bad-web-page.txt", c.text, c.error, c.line);
}

TEST_F(OrvelPlayerRun, MediaScriptPlaysAMovieShowsAdsAndRunsTheCamera)
{
    const std::string script = s_Root + "/media.txt";
    WriteFile(script, "frame 3 movie file:///intro.mp4\n"
                      "frame 6 movie-end\n"
                      "frame 7 movie-end\n"
                      "frame 8 banner 1\n"
                      "frame 9 banner-load\n"
                      "frame 10 interstitial\n"
                      "frame 11 interstitial-load\n"
                      "frame 12 camera 640 480 30\n"
                      "frame 13 camera-frame 4 2\n"
                      "frame 14 camera-stop\n");
    // The script's report lines are log lines: the run stops on the last one.
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 2000 --size 320x480 --media-script '" +
                                                                           script + "' --stop-after-log 'Camera stopped at frame' 2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t presented = run.output.find("Frames: ");
    ASSERT_NE(presented, std::string::npos) << run.output;
    EXPECT_LT(std::stol(run.output.substr(presented + 8)), 30) << "the run ends 2 frames after the camera's stop";
    // The movie pauses the player until its end; the banner sits at the bottom of the 320 x 480 view; the
    // camera's frame arrives rotated and flipped, as the back camera's do.
    EXPECT_EQ(LinesStartingWith(run.output, {"Movie", "Banner", "Interstitial", "Camera"}),
              "Movie at frame 3: \"file:///intro.mp4\" plays over the game view, player pause 2\n"
              "Movie end at frame 6: finished, player pause 0\n"
              "Movie end at frame 7: no movie plays, player pause 0\n"
              "Banner at frame 8: layout 1, hidden until its ad arrives\n"
              "Banner ad loaded at frame 9: visible, centre (160, 455)\n"
              "Interstitial at frame 10: made, state 0\n"
              "Interstitial ad loaded at frame 11: presented 1 time(s), state 1, player pause 0\n"
              "Camera at frame 12: \"Back Camera\" started at 640x480, 30 frames a second\n"
              "Camera frame at frame 13: delivered, the camera's frame size 4x2, rotation 90, flipped\n"
              "Camera stopped at frame 14\n")
        << run.output;
}

TEST_F(OrvelPlayerRun, MediaScriptSignsInAndReportsAScoreThroughTheScriptGameCentre)
{
    const std::string script = s_Root + "/game-centre.txt";
    WriteFile(script, "frame 20 gamecenter-score fish 10\n"
                      "frame 21 gamecenter Captain Finn\n"
                      "frame 22 gamecenter-authenticate\n"
                      "frame 60 gamecenter-score fish 4294967298\n");
    const RunResult run =
        RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 70 --size 320x480 --media-script '" + script + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Before the sign-in the score is answered at once (the script logs why), without asking the framework; the
    // sign-in's answer
    // waits for the player's photo and the end of a frame, and fills the script's local user (its picture is
    // the photo); the score above 32 bits reaches the framework whole.
    EXPECT_EQ(LinesStartingWith(run.output, {"Game Center"}),
              "Game Center score at frame 20: the game reports 10 on \"fish\"\n"
              "Game Center: the local user is not signed in; the request is answered without asking\n"
              "Game Center answer: score reported no; the framework holds none\n"
              "Game Center at frame 21: the framework is there, local player \"Captain Finn\" (id \"G:0\")\n"
              "Game Center sign-in at frame 22: the game signs in its local user, id \"0\" until then\n"
              "Game Center answer: signed in yes, local user \"Captain Finn\" id \"G:0\", picture 16x8; the framework "
              "was asked: setAuthenticateHandler\n"
              "Game Center score at frame 60: the game reports 4294967298 on \"fish\"\n"
              "Game Center answer: score reported yes; the framework holds 4294967298 on \"fish\"\n")
        << run.output;
}

// The game downloads a bundle container over loopback HTTP through the download cache, makes a bundle of it
// and loads its cube; the content stays in the cache's folder under the player's home. A download that is no
// container makes no bundle and the run goes on. One download runs at a time: the second waits for the first.
TEST_F(OrvelPlayerRun, MediaScriptDownloadsABundleThroughTheCacheAndLoadsFromIt)
{
    const std::vector<uint8_t> container =
        WriteWebFile({{kSampleBundleFileName, BuildSampleBundleFile()}}, WebFileWriteOptions());
    LoopbackHttpPeer peer([&](const HttpPeerRequest& request) {
        HttpPeerResponse response;
        if (request.target == "/bundles/sample.pack")
            response.body.assign(container.begin(), container.end());
        else
            response.body = "plain text, no container";
        return response;
    });
    const std::string script = s_Root + "/bundle.txt";
    const std::string good = peer.URL("/bundles/sample.pack"), bad = peer.URL("/notes.txt");
    WriteFile(script, "frame 5 bundle " + bad + "\nframe 10 bundle " + good + "\n");
    // The download lines are the host's own, which --stop-after-log does not see: the shell waits for the last one
    // and then stops the player (at its next frame), rather than a frame budget that a slow download could outlast.
    const std::string log = s_Root + "/download.log";
    const RunResult run = RunCommand(
        "(" + PlayerCommand(s_Root + "/bundle", "--size 320x480 --media-script '" + script + "'") + " > '" + log +
        "' 2>&1 & player=$!; for i in $(seq 2400); do grep -q 'loaded from it' '" + log +
        "' && break; kill -0 $player 2>/dev/null || break; sleep 0.1; done; kill -TERM $player 2>/dev/null; wait $player; "
        "status=$?; cat '" + log + "'; exit $status)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lines = LinesStartingWith(run.output, {"Bundle download"});
    const auto literal = [](const std::string& text) { return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"); };
    const std::regex expected("Bundle download at frame 5: the game asks for \"" + literal(bad) +
                              "\" through the download cache\n"
                              "Bundle download at frame \\d+: \"" + literal(bad) + "\" is done but made no bundle\n"
                              "Bundle download at frame \\d+: the game asks for \"" + literal(good) +
                              "\" through the download cache\n"
                              "Bundle download at frame \\d+: \"" + literal(good) +
                              "\" is done, its bundle made, \"Cube\" loaded from it\n");
    EXPECT_TRUE(std::regex_match(lines, expected)) << lines;
    const std::string entry = GetEntryFolderName("/bundles/sample.pack", 1);
    bool kept = false;
    for (const auto& found : std::filesystem::recursive_directory_iterator(s_Root + "/home"))
        kept |= found.is_directory() && found.path().filename() == entry;
    EXPECT_TRUE(kept) << entry;
}

TEST_F(OrvelPlayerRun, BadMediaScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* error; // after "FILE:LINE: "
        int line;
    } cases[] = {
        {"frame 1 movie\n", "\"movie\" wants the URL", 1},
        {"frame 1 banner-load\n", "\"banner-load\" wants a banner made on an earlier line", 1},
        {"frame 1 banner 16\n", "\"16\" is no whole number from -1 to 15", 1},
        {"frame 1 camera 640 480\n", "\"camera\" wants WIDTH HEIGHT FPS", 1},
        {"frame 1 camera 640 480 30\nframe 2 camera-frame 100000 2\n", "\"100000\" is no whole number from 1 to 4096", 2},
        {"frame 1 camera-stop\n", "\"camera-stop\" wants a camera made on an earlier line", 1},
        {"frame 1 movie-end now\n", "\"movie-end\" wants nothing more", 1},
        {"frame 1 rewind\n", "unknown command \"rewind\"", 1},
        {"frame 1 gamecenter\n", "\"gamecenter\" wants the local player's name", 1},
        {"frame 1 gamecenter-score fish 1.5\n", "\"1.5\" is no whole score", 1},
        {"frame 1 gamecenter-score fish\n", "\"gamecenter-score\" wants BOARD VALUE", 1},
        {"frame 1 bundle\n", "\"bundle\" wants the URL", 1},
    };
    for (const auto& c : cases)
        ExpectScriptRefused("--media-script", s_Root + "/bad-media.txt", c.text, c.error, c.line);
}

TEST_F(OrvelPlayerRun, BadCameraScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* error; // after "FILE:LINE: "
        int line;
    } cases[] = {
        {"camera Back\n", "expected \"camera NAME front|back\"", 1},
        {"camera Back sideways\n", "expected \"camera NAME front|back\"", 1},
        {"frame 1 colour FF8020\ncamera Late back\n", "\"camera\" lines come before the first frame line", 2},
        {"frame 1 colour orange\n", "the colour \"orange\" is not six hexadecimal digits", 1},
        {"frame 0 colour FF8020\n", "the frame \"0\" is not a whole number from 1", 1},
        {"frame 5 colour FF8020\nframe 2 colour 000000\n", "frame 2 comes before the frame of an earlier line", 2},
        {"# cameras\nframe 1 flash\n", "expected \"camera NAME front|back\" or \"frame N colour RRGGBB\"", 2},
    };
    for (const auto& c : cases)
        ExpectScriptRefused("--camera-script", s_Root + "/bad-cameras.txt", c.text, c.error, c.line);
}

TEST_F(OrvelPlayerRun, RenderPluginHearsTheSurfaceTheOrientationEachResolvedFrameAndTheEnd)
{
    // The plug-in sits in an array delegate; the first presented frame is the one after the first game frame.
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 5 --size 320x480 --render-plugin"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string calls = LinesStartingWith(run.output, {"Render plug-in: "});
    EXPECT_EQ(calls.rfind("Render plug-in: the main display's surface is there\n"
                          "Render plug-in: the surface is about to be rebuilt\n"
                          "Render plug-in: the surface was rebuilt: 320x480, 0 samples\n"
                          "Render plug-in: orientation 1\n",
                          0),
              0u)
        << calls;
    const size_t firstFrame = calls.find("Render plug-in: frame 1 resolved\n");
    ASSERT_NE(firstFrame, std::string::npos) << calls;
    EXPECT_EQ(calls.substr(firstFrame), "Render plug-in: frame 1 resolved\n"
                                        "Render plug-in: frame 2 resolved\n"
                                        "Render plug-in: frame 3 resolved\n"
                                        "Render plug-in: frame 4 resolved\n"
                                        "Render plug-in: the application will terminate\n")
        << calls;

    // The sample count the plug-in asks for builds the surface.
    const RunResult samples = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 2 --size 320x480 --render-plugin 2"));
    ASSERT_EQ(samples.exitCode, 0) << samples.output;
    EXPECT_NE(samples.output.find("Render plug-in: the surface is about to be rebuilt; asking for 2 samples\n"
                                  "Render plug-in: the surface was rebuilt: 320x480, 2 samples\n"),
              std::string::npos)
        << samples.output;
    const RunResult tooMany = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 2 --render-plugin 9"));
    EXPECT_EQ(tooMany.exitCode, 2);
    EXPECT_NE(tooMany.output.find("--render-plugin wants a sample count up to 8, not '9'"), std::string::npos)
        << tooMany.output;
}

namespace
{
// The log entries of a run printed with --verbose: above each "(Filename: ...)" line (blank lines skipped), the lines of the
// script stack trace ("Type:Method(Parameters)", a location after it), and above them the message.
struct PlayerLogEntry
{
    std::string message;
    std::vector<std::string> trace;
};

std::vector<PlayerLogEntry> PlayerLogEntries(const std::string& output)
{
    static const std::regex traceLine(R"(^[^ ]+:[^ ]+\([^ ]*\)( \(at [^)]*\))?$)");
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<PlayerLogEntry> entries;
    for (size_t i = 0; i < lines.size(); i++)
    {
        if (lines[i].rfind("(Filename:", 0) != 0)
            continue;
        size_t k = i;
        while (k > 0 && lines[k - 1].find_first_not_of(' ') == std::string::npos)
            k--;
        PlayerLogEntry entry;
        while (k > 0 && std::regex_match(lines[k - 1], traceLine))
            entry.trace.insert(entry.trace.begin(), lines[--k]);
        if (k == 0)
            continue;
        entry.message = lines[k - 1];
        entries.push_back(entry);
    }
    return entries;
}
} // namespace

// With the animation trace on, the sample clip logs its line as it finishes loading: a legacy clip of one
// rotation curve whose compressed key times come back in hundredths.
TEST_F(OrvelPlayerRun, TheAnimationTraceShowsTheSampleClipWithItsKeyTimesInHundredths)
{
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--trace-animation --frames 3"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = "animation: clip CubeTurn type 1 length 1.00 rotation 1 position 0 scale 0 float 0 pptr 0 "
                              "events 0 key times 0.00 0.33 0.66 1.00";
    // Every load of the clip traces it (the main data's objects at start, the script's load after the unused
    // assets went); the script's line comes after a trace.
    const size_t traced = run.output.find(trace);
    ASSERT_NE(traced, std::string::npos) << run.output;
    EXPECT_LT(traced, run.output.find("SampleLogger Clip CubeTurn: 1.00 s")) << run.output;
    // The humanoid figure: a root and 21 bones, each a human bone, no hands, no root-motion bone.
    EXPECT_NE(run.output.find("animation: avatar Sample/Figure human nodes 22 bones 21 hands 00 root motion -1"),
              std::string::npos)
        << run.output;
    // Without the option the line is not there.
    const RunResult quiet = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3"));
    EXPECT_EQ(quiet.output.find("animation: "), std::string::npos) << quiet.output;
}

// A bundle whose clip's muscle clip is damaged: loading it logs one error naming the clip, and the run goes on
// with the clip (without its muscle clip) to its last frame.
TEST_F(OrvelPlayerRun, ARefusedClipLogsOneErrorNamingItAndTheRunGoesOn)
{
    const RunResult made = RunCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --refused-clip '" + s_Root + "/refused'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/refused", "--frames 3 --verbose"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t refusals = 0;
    for (const PlayerLogEntry& entry : PlayerLogEntries(run.output))
        if (entry.message.rfind("AnimationClip 'CubeTurn': its muscle clip is refused: its streamed words end inside", 0) == 0)
            ++refusals;
    EXPECT_EQ(refusals, 1u) << run.output;
    EXPECT_NE(run.output.find("SampleLogger Clip CubeTurn: 1.00 s"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleLogger Update 3"), std::string::npos) << run.output;
}

// A bundle whose figure has a node hung below a later node: loading it logs one error naming the avatar and
// the field, the trace tells the refusal, and the run goes on with the other assets to its last frame.
TEST_F(OrvelPlayerRun, ARefusedAvatarLogsOneErrorNamingItAndTheRunGoesOn)
{
    const RunResult made = RunCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --refused-avatar '" + s_Root + "/refused-avatar'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/refused-avatar", "--trace-animation --frames 3 --verbose"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t refusals = 0;
    for (const PlayerLogEntry& entry : PlayerLogEntries(run.output))
        if (entry.message.rfind("Avatar 'Sample/Figure': its avatar constant is refused: m_AvatarSkeleton node 4 has "
                                "m_ParentId 9", 0) == 0)
            ++refusals;
    EXPECT_EQ(refusals, 1u) << run.output;
    EXPECT_NE(run.output.find("animation: avatar Sample/Figure refused"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("animation: avatar Sample/Figure generic nodes 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleLogger Clip CubeTurn: 1.00 s"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleLogger Update 3"), std::string::npos) << run.output;
}

TEST_F(OrvelPlayerRun, SampleScriptStartsOnceWithTheBundleValuesAndUpdatesEveryFrame)
{
    // The engine's full form of each entry (its file and line, its script stack trace), which verbose prints.
    const RunResult run = RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 3 --verbose"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> script;
    std::vector<std::string> moved;
    std::vector<std::string> notes;
    std::vector<std::string> meshes;
    std::vector<std::string> musicAndRay;
    std::vector<std::string> cameras;
    std::vector<std::string> texts;
    std::vector<std::string> warningTrace;
    std::vector<std::string> network;
    std::vector<std::string> displays;
    std::vector<std::string> toolkitCamera;
    for (const PlayerLogEntry& entry : PlayerLogEntries(run.output))
    {
        if (entry.message.rfind("SampleNetwork ", 0) == 0 || entry.message.rfind("SampleConfig ", 0) == 0)
            network.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Displays", 0) == 0)
            displays.push_back(entry.message);
        else if (entry.message.rfind("skrimCamera ", 0) == 0)
            toolkitCamera.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Moved ", 0) == 0)
            moved.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Notes", 0) == 0)
            notes.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Mesh", 0) == 0 || entry.message.rfind("SampleLogger Clip", 0) == 0)
            meshes.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Music", 0) == 0 || entry.message.rfind("SampleLogger Ray", 0) == 0)
            musicAndRay.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Camera", 0) == 0)
            cameras.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger Text", 0) == 0)
            texts.push_back(entry.message);
        else if (entry.message.rfind("SampleLogger ", 0) == 0)
            script.push_back(entry.message);
        else if (entry.message.rfind("SpawnPool SampleSparks", 0) == 0 || entry.message.rfind("SamplePoolCycler", 0) == 0)
            continue;  // the sample pool's lines have a test of their own
        else if (entry.message.rfind("SampleUILists: ", 0) == 0 || entry.message.rfind("SampleMoneyLabel: ", 0) == 0 ||
                 entry.message.rfind("SampleShaker: shaken off", 0) == 0 ||
                 entry.message.rfind("SamplePathTween: ", 0) == 0 ||
                 entry.message.rfind("SampleSceneDecor: ", 0) == 0 || entry.message.rfind("SampleBadge: ", 0) == 0 ||
                 entry.message.rfind("SampleWebcam: ", 0) == 0 || entry.message.rfind("SampleReverb: ", 0) == 0)
            continue;  // so have the UI screen's start lines, the shakers', the path tween's, the sound channels',
                       // the webcam's and the reverb zone's
        else
            // Classes the script API does not have yet are the only complaints allowed, beside the notice of
            // a machine without a sound device.
            EXPECT_TRUE(entry.message.rfind("Unable to find type ", 0) == 0 ||
                        entry.message.rfind("Unable to find method ", 0) == 0 ||
                        entry.message.rfind("No audio output device could be opened", 0) == 0)
                << entry.message;
        if (entry.message == "SampleLogger warns once from its first update")
            warningTrace = entry.trace;
    }
    const std::vector<std::string> expected = {"SampleLogger Start: hello from the bundle x3", "SampleLogger Update 1",
                                               "SampleLogger warns once from its first update",
                                               "SampleLogger Update 2", "SampleLogger Update 3"};
    EXPECT_EQ(script, expected) << run.output;
    // The main camera's toolkit camera was read and woke once, upgrading the layout the sample stores.
    EXPECT_EQ(toolkitCamera, std::vector<std::string>{"skrimCamera on 'Main Camera' upgraded from layout 0"}) << run.output;
    // A frame later, the Start coroutine loaded the text asset the resources list under "sample/notes".
    EXPECT_EQ(notes, std::vector<std::string>{"SampleLogger Notes: notes from the sample resources"}) << run.output;
    // Then the mesh listed under "sample/cube", stored compressed: it unpacked without a complaint (any
    // error would be an unexpected entry above), and its device buffer went back before the device at exit.
    // Then the compressed clip listed under "sample/cubeturn", decoded into keys when read.
    EXPECT_EQ(meshes, (std::vector<std::string>{"SampleLogger Mesh: Cube", "SampleLogger Clip CubeTurn: 1.00 s"}))
        << run.output;
    // Then, through the audio and physics calls: the music source's clip with its length, and a ray cast
    // straight down from above the crate hitting it first.
    const std::vector<std::string> expectedMusicAndRay = {"SampleLogger Music: Tone440Ogg 1.000 s",
                                                          "SampleLogger Ray: hit Crate"};
    EXPECT_EQ(musicAndRay, expectedMusicAndRay) << run.output;
    // At its start the script found the camera tagged "MainCamera", covering the whole screen, and the ray through
    // the middle of the screen leaves the near plane (0.3 in front of the camera at the origin) straight ahead.
    EXPECT_EQ(cameras, std::vector<std::string>{"SampleLogger Camera: Main Camera pixel rect (0, 0, 750, 1334) centre ray "
                                                "from (0.000, 0.000, 0.300) along (0.000, 0.000, 1.000)"})
        << run.output;
    // It laid a word out in the built-in font through a script text generator: a few glyphs' width.
    ASSERT_EQ(texts.size(), 1u) << run.output;
    std::smatch width;
    ASSERT_TRUE(std::regex_match(texts[0], width,
                                 std::regex("SampleLogger Text: \"Orvel\" is ([0-9]+\\.[0-9]) pixels wide in Arial\\.ttf")))
        << texts[0];
    EXPECT_GT(std::stof(width[1].str()), 25.0f) << texts[0];
    EXPECT_LT(std::stof(width[1].str()), 60.0f) << texts[0];
    // The host handed its one display to the scripts at start; a frame later they heard of it, once, and the
    // main display answers with its surface's size.
    EXPECT_EQ(displays, std::vector<std::string>{"SampleLogger Displays: 1, main 750 x 1334"}) << run.output;
    // The game's message pump runs; the bundle's run names no game server.
    // Then the config tables are built from the bundle's text assets.
    const std::vector<std::string> expectedNetwork = {
        "SampleNetwork pump ready: 10 messages a frame, server none",
        "SampleConfig tables loaded: 16 items, 5 ordinary guns, text 1504 'The network is weak. Reconnecting...', sound 1001 'sound/clip_1001', nickname lines 8 and 6"};
    EXPECT_EQ(network, expectedNetwork) << run.output;
    // The warning's script stack trace names the method that logged it.
    ASSERT_FALSE(warningTrace.empty()) << run.output;
    EXPECT_EQ(warningTrace[0], "SampleLogger:Update()") << run.output;

    // Each update turned the board 30 degrees about its up axis and lifted its child "Fish" (local
    // (-1, 0, 0)) half a unit in world space.
    ASSERT_EQ(moved.size(), 3u) << run.output;
    for (int frame = 1; frame <= 3; ++frame)
    {
        int logged = 0;
        float values[6] = {};
        ASSERT_EQ(sscanf(moved[frame - 1].c_str(),
                         "SampleLogger Moved %d: board forward (%f, %f, %f) fish (%f, %f, %f)", &logged, &values[0],
                         &values[1], &values[2], &values[3], &values[4], &values[5]),
                  7)
            << moved[frame - 1];
        EXPECT_EQ(logged, frame);
        const double angle = frame * 30.0 * 3.14159265358979 / 180.0;
        const double expected[6] = {std::sin(angle), 0.0, std::cos(angle), -std::cos(angle), 0.5 * frame, std::sin(angle)};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-5) << moved[frame - 1] << " value " << i;
    }
}

namespace
{
struct PlayerRunBox
{
    double center[3], extents[3];
};

// The box of the first "SampleSkinnedArm: bounds WHEN: center (x, y, z) extents (x, y, z)" line.
bool PlayerRunArmBounds(const std::string& output, const std::string& when, PlayerRunBox& box)
{
    const std::regex line("SampleSkinnedArm: bounds " + when +
                          R"(: center \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) extents \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");
    std::smatch match;
    if (!std::regex_search(output, match, line))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        box.center[i] = std::stod(match[1 + i]);
        box.extents[i] = std::stod(match[4 + i]);
    }
    return true;
}

void PlayerRunExpectBox(const PlayerRunBox& box, const double (&min)[3], const double (&max)[3])
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(box.center[i], (min[i] + max[i]) * 0.5, 0.01) << i;
        EXPECT_NEAR(box.extents[i], (max[i] - min[i]) * 0.5, 0.01) << i;
    }
}
} // namespace

TEST_F(OrvelPlayerRun, TheSkinnedArmsBoundsGrowToTheBentArmAsTheBonesGiveThem)
{
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", "--level 'Skinned Arm' --frame-time 0.0166667 --stop-after-log 'SampleSkinnedArm: bounds after' 600"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"SampleSkinnedArm: bounds before", "SampleSkinnedArm: elbow turned 45 degrees",
                                             "SampleSkinnedArm: bounds after"});
    using namespace sampleskinnedarm;
    const double place[3] = {kArmX, kArmY, kArmZ};
    // Straight: both bones' boxes along x from 0 to 4; the "Bulge" deltas widen the upper arm to 0.25 + 0.15.
    PlayerRunBox before{}, after{};
    ASSERT_TRUE(PlayerRunArmBounds(run.output, "before", before)) << run.output;
    const double straightMin[3] = {place[0], place[1] - 0.4, place[2] - 0.4};
    const double straightMax[3] = {place[0] + 4, place[1] + 0.4, place[2] + 0.4};
    PlayerRunExpectBox(before, straightMin, straightMax);
    // Bent: the forearm's box (x 0..2, y and z within 0.25 of its axis) turned about the elbow at x = 2 reaches
    // 2 + 2 cos a + 0.25 sin a along x and 2 sin a + 0.25 cos a up; the upper arm's box stays.
    ASSERT_TRUE(PlayerRunArmBounds(run.output, "after", after)) << run.output;
    const double a = kElbowDegrees * M_PI / 180.0;
    const double bentMin[3] = {place[0], place[1] - 0.4, place[2] - 0.4};
    const double bentMax[3] = {place[0] + 2 + 2 * std::cos(a) + 0.25 * std::sin(a),
                               place[1] + 2 * std::sin(a) + 0.25 * std::cos(a), place[2] + 0.4};
    PlayerRunExpectBox(after, bentMin, bentMax);
}

namespace
{
// What the "Shadows" level shows through pixel (x, y) of a w x h picture (top row first): 0 the background, 1 a
// cube, else 4 x (2 the floor in the sun, 3 the floor in a cube's sun shadow) + what the spot lamp does there
// (a ShadowsLightKind), and, in lampKind, what the point lamp does there. Rays are traced from the level's numbers.
enum ShadowsLightKind
{
    kSpotDark,      // behind it or beyond its range
    kSpotShadowed,  // a cube stands between it and the floor
    kSpotBright,    // well inside its cone (or, for the lamp, its range), in its light
    kSpotSomewhat,  // in between
};

// The distance along the ray to the first of the level's two cubes, or -1.
double ShadowsLevelHitCubes(const double* from, const double* along)
{
    using namespace sampleshadows;
    struct Box
    {
        double centre[3], half, yaw;
    };
    const Box boxes[2] = {{{0, 0, 0}, 1.0, kCubeYawDegrees * M_PI / 180.0},
                          {{kSmallCubePosition[0], kSmallCubePosition[1], kSmallCubePosition[2]}, kSmallCubeHalf, 0}};
    double best = -1.0;
    for (const Box& box : boxes)
    {
        // A slab test in the box's own frame.
        const double c = std::cos(box.yaw), s = std::sin(box.yaw);
        const double r[3] = {from[0] - box.centre[0], from[1] - box.centre[1], from[2] - box.centre[2]};
        const double o[3] = {r[0] * c - r[2] * s, r[1], r[0] * s + r[2] * c};
        const double d[3] = {along[0] * c - along[2] * s, along[1], along[0] * s + along[2] * c};
        double near = -1e30, far = 1e30;
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i)
        {
            if (std::fabs(d[i]) < 1e-12)
            {
                miss = std::fabs(o[i]) > box.half;
                continue;
            }
            double t0 = (-box.half - o[i]) / d[i], t1 = (box.half - o[i]) / d[i];
            if (t0 > t1)
                std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
        }
        if (miss || near > far || far <= 1e-6)
            continue;
        const double t = std::max(near, 0.0);
        if (best < 0 || t < best)
            best = t;
    }
    return best;
}

int ShadowsLevelPixelKind(double x, double y, int w, int h, int* lampKind = nullptr)
{
    using namespace sampleshadows;
    const double pitch = kCameraPitchDegrees * M_PI / 180.0, half = std::tan(M_PI / 6.0);
    const double forward[3] = {0, -std::sin(pitch), std::cos(pitch)}, up[3] = {0, std::cos(pitch), std::sin(pitch)};
    const double nx = (x / w) * 2 - 1, ny = 1 - (y / h) * 2;
    const double origin[3] = {0, kCameraY, kCameraZ};
    double ray[3];
    for (int i = 0; i < 3; ++i)
        ray[i] = forward[i] + up[i] * ny * half + (i == 0 ? nx * half * double(w) / h : 0.0);
    const double toFloor = (kFloorTop - origin[1]) / ray[1];
    const double cube = ShadowsLevelHitCubes(origin, ray);
    if (cube >= 0 && (toFloor <= 0 || cube < toFloor))
        return 1;
    if (toFloor <= 0)
        return 0;
    const double point[3] = {origin[0] + ray[0] * toFloor, kFloorTop, origin[2] + ray[2] * toFloor};
    if (std::fabs(point[0]) > kFloorHalf || std::fabs(point[2]) > kFloorHalf)
        return 0;
    const double p = kSunPitchDegrees * M_PI / 180.0, a = kSunYawDegrees * M_PI / 180.0;
    const double toSun[3] = {-std::sin(a) * std::cos(p), std::sin(p), -std::cos(a) * std::cos(p)};
    const int sun = ShadowsLevelHitCubes(point, toSun) >= 0 ? 3 : 2;

    const double sp = kSpotPitchDegrees * M_PI / 180.0, sa = kSpotYawDegrees * M_PI / 180.0;
    const double spotForward[3] = {std::sin(sa) * std::cos(sp), -std::sin(sp), std::cos(sa) * std::cos(sp)};
    const double toSpot[3] = {kSpotPosition[0] - point[0], kSpotPosition[1] - point[1], kSpotPosition[2] - point[2]};
    const double distance = std::sqrt(toSpot[0] * toSpot[0] + toSpot[1] * toSpot[1] + toSpot[2] * toSpot[2]);
    const double along = -(toSpot[0] * spotForward[0] + toSpot[1] * spotForward[1] + toSpot[2] * spotForward[2]);
    const double angle = std::acos(std::clamp(along / distance, -1.0, 1.0)) * 180.0 / M_PI;
    const double halfAngle = kSpotAngleDegrees * 0.5;
    int spot = kSpotSomewhat;
    // Only what lies behind the lamp or beyond its range is surely unlit: its cookie decides the cone's edge.
    if (distance > kSpotRange || along <= 0)
        spot = kSpotDark;
    else
    {
        const double hit = ShadowsLevelHitCubes(point, toSpot);
        if (hit >= 0 && hit < 1)
            spot = kSpotShadowed;
        else if (angle < 0.5 * halfAngle && distance < 0.7 * kSpotRange)
            spot = kSpotBright;
    }
    if (lampKind != nullptr)
    {
        const double toLamp[3] = {kLampPosition[0] - point[0], kLampPosition[1] - point[1],
                                  kLampPosition[2] - point[2]};
        const double lampDistance =
            std::sqrt(toLamp[0] * toLamp[0] + toLamp[1] * toLamp[1] + toLamp[2] * toLamp[2]);
        const double hit = ShadowsLevelHitCubes(point, toLamp);
        // Round the smaller cube's foot the lamp's distance bias lets a sliver of light under the cube.
        const double outX = std::max(std::fabs(point[0] - kSmallCubePosition[0]) - kSmallCubeHalf, 0.0);
        const double outZ = std::max(std::fabs(point[2] - kSmallCubePosition[2]) - kSmallCubeHalf, 0.0);
        const bool atFoot = outX * outX + outZ * outZ < 0.15 * 0.15;
        if (lampDistance > kLampRange)
            *lampKind = kSpotDark;
        else if (hit >= 0 && hit < 1 && !atFoot)
            *lampKind = kSpotShadowed;
        else if (hit >= 0 && hit < 1)
            *lampKind = kSpotSomewhat;
        else if (lampDistance < 0.35 * kLampRange)
            *lampKind = kSpotBright;
        else
            *lampKind = kSpotSomewhat;
    }
    return sun * 4 + spot;
}
} // namespace

// The "Shadows" level on both devices: every floor pixel clear of an edge shows the floor colour lit by the ambient
// and the sun (2 x its colour x n . l), or by the ambient alone where a cube stands between it and the sun; the
// spot lamp and the point lamp add nothing where a cube shadows them or they do not reach, and brighten the floor
// well inside their cone or range.
TEST_F(OrvelPlayerRun, TheShadowsLevelShowsTheCubesShadowsOnTheFloorWhereTheSunTheSpotAndTheLampPutThem)
{
    using namespace sampleshadows;
    constexpr int kWidth = 320, kHeight = 240;
    const double facing = std::sin(kSunPitchDegrees * M_PI / 180.0);
    int lit[3], shadowed[3];
    for (int c = 0; c < 3; ++c)
    {
        lit[c] = int(std::lround(kFloorColor[c] * (kAmbient + 2 * kSunIntensity * kSunColor[c] * facing) * 255));
        shadowed[c] = int(std::lround(kFloorColor[c] * kAmbient * 255));
    }
    for (const char* api : {"gles3", "gles2", "metal"})
    {
        SCOPED_TRACE(api);
        // The Metal device has no cube shadow maps yet: its point lamp lights the floor through the cubes.
        const bool lampShadows = std::string(api) != "metal";
        const std::string shot = s_Root + "/shadows-" + api + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", std::string("--level Shadows --frames 3 --size ") + std::to_string(kWidth) + "x" +
                                    std::to_string(kHeight) + " --graphics-api " + api + " --screenshot '" + shot +
                                    "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_EQ(int(image.width), kWidth);
        ASSERT_EQ(int(image.height), kHeight);
        size_t inShadow = 0, inSun = 0, wrong = 0, inSpotShadow = 0, spotBright = 0, notBrighter = 0;
        size_t inLampShadow = 0, lampBright = 0;
        double shadowX = 0, shadowY = 0, spotShadowX = 0, lampShadowX = 0;
        std::ostringstream firstWrong, firstDim;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                int lamp = kSpotDark;
                const int kind = ShadowsLevelPixelKind(x + 0.5, y + 0.5, kWidth, kHeight, &lamp);
                bool clear = kind >= 8;
                for (const auto& d : {std::pair{-1.5, 0.0}, {1.5, 0.0}, {0.0, -1.5}, {0.0, 1.5}})
                {
                    int nearLamp = kSpotDark;
                    clear = clear &&
                            ShadowsLevelPixelKind(x + 0.5 + d.first, y + 0.5 + d.second, kWidth, kHeight,
                                                  &nearLamp) == kind &&
                            nearLamp == lamp;
                }
                if (!clear)
                    continue;
                const int sun = kind / 4, spot = kind % 4;
                const uint8_t* pixel = &image.rgba[(size_t(y) * kWidth + x) * 4];
                const int* expected = sun == 3 ? shadowed : lit;
                bool near = true, above = true;
                for (int c = 0; c < 3; ++c)
                {
                    near = near && std::abs(int(pixel[c]) - expected[c]) <= 3;
                    above = above && int(pixel[c]) >= expected[c] - 3;
                }
                const bool unlit = [](int k) { return k == kSpotDark || k == kSpotShadowed; }(spot) &&
                                   (lamp == kSpotDark || (lamp == kSpotShadowed && lampShadows));
                const bool right = unlit ? near : above;
                if (!right && wrong++ < 8)
                    firstWrong << " (" << x << ", " << y << ") kind " << kind << " lamp " << lamp << ": "
                               << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]) << " for "
                               << expected[0] << " " << expected[1] << " " << expected[2] << ";";
                if (spot == kSpotBright || (lamp == kSpotBright && spot != kSpotSomewhat))
                {
                    // The lamp is green: its light shows in the green channel.
                    const int channel = spot == kSpotBright ? 0 : 1;
                    ++(spot == kSpotBright ? spotBright : lampBright);
                    if (int(pixel[channel]) < std::min(255, expected[channel] + 8) && notBrighter++ < 4)
                        firstDim << " (" << x << ", " << y << ") kind " << kind << " lamp " << lamp << ": "
                                 << int(pixel[channel]) << " for " << expected[channel] << ";";
                }
                if (spot == kSpotShadowed)
                {
                    ++inSpotShadow;
                    spotShadowX += x;
                }
                if (lamp == kSpotShadowed)
                {
                    ++inLampShadow;
                    lampShadowX += x;
                }
                if (sun == 3)
                {
                    ++inShadow;
                    shadowX += x;
                    shadowY += y;
                }
                else
                    ++inSun;
            }
        EXPECT_EQ(wrong, 0u) << "floor pixels off the traced shadows:" << firstWrong.str();
        // The sun's shadow is a sizeable patch to the right of the cube and nearer the camera than its centre.
        ASSERT_GT(inShadow, 1000u);
        EXPECT_GT(inSun, inShadow);
        EXPECT_GT(shadowX / double(inShadow), kWidth / 2.0);
        EXPECT_GT(shadowY / double(inShadow), kHeight / 2.0);
        // The spot's shadow lies to the left, and the floor it lights is brighter than the sun leaves it.
        ASSERT_GT(inSpotShadow, 500u);
        EXPECT_LT(spotShadowX / double(inSpotShadow), kWidth / 2.0);
        ASSERT_GT(spotBright, 40u);
        // The lamp's shadow of the smaller cube lies in the left half too, and the lamp lights the floor round it.
        ASSERT_GT(inLampShadow, 200u);
        EXPECT_LT(lampShadowX / double(inLampShadow), kWidth / 2.0);
        ASSERT_GT(lampBright, 40u);
        EXPECT_EQ(notBrighter, 0u) << "floor pixels the spot or the lamp should light:" << firstDim.str();
    }
}

// Which of the legacy sparks' sheet colours a pixel shows: 0 to 3, or -1 for none of them.
int LegacySheetColorOf(const uint8_t* pixel)
{
    const int r = pixel[0], g = pixel[1], b = pixel[2];
    if (r > 170 && g < 110 && b < 110)
        return 0;
    if (r > 170 && g > 150 && b < 110)
        return 1;
    if (g > 140 && r < 130 && b < 150)
        return 2;
    if (b > 170 && r < 130 && g < 170)
        return 3;
    return -1;
}

// The "Legacy Particles" level at frames 30 and 90 (0.02 s a frame): the sparks stay within their reach of the
// emitter and above the floor, show all four sheet colours with the younger ones nearer the emitter, and the
// burst shows at frame 30 and is gone at frame 90.
TEST_F(OrvelPlayerRun, TheLegacyParticlesLevelShowsSparksAgeingThroughTheSheetAndABurstThatEnds)
{
    using namespace samplelegacyparticles;
    constexpr int kWidth = 640, kHeight = 480;
    const double focal = (kHeight / 2.0) / std::tan(30.0 * M_PI / 180.0);
    auto screenX = [&](double x, double z) { return kWidth / 2.0 + x / (z - kCameraZ) * focal; };
    auto screenY = [&](double y, double z) { return kHeight / 2.0 - (y - kCameraY) / (z - kCameraZ) * focal; };
    const double emitterX = screenX(kSparksPosition[0], 0), emitterY = screenY(kSparksPosition[1], 0);
    const double floorEdgeY = screenY(0.0, -kFloorHalfZ);
    const double middle = (screenX(kSparksPosition[0], 0) + screenX(kBurstPosition[0], 0)) / 2.0;
    for (int frames : {30, 90})
    {
        SCOPED_TRACE(frames);
        const std::string shot = s_Root + "/legacy-particles-" + std::to_string(frames) + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", "--level 'Legacy Particles' --frame-time 0.02 --frames " + std::to_string(frames) +
                                    " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                    " --screenshot '" + shot + "'"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_EQ(int(image.width), kWidth);
        size_t count[4] = {}, burst = 0, outOfReach = 0, belowFloor = 0;
        double distance[4] = {};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const int kind = LegacySheetColorOf(&image.rgba[(size_t(y) * kWidth + x) * 4]);
                if (kind < 0)
                    continue;
                if (x > middle)
                {
                    ++burst;
                    continue;
                }
                ++count[kind];
                distance[kind] += std::hypot(x - emitterX, y - emitterY);
                outOfReach += std::fabs(x - emitterX) > kSparksReach / (-kCameraZ - 1.5) * focal ? 1 : 0;
                belowFloor += y > floorEdgeY ? 1 : 0;
            }
        EXPECT_EQ(outOfReach, 0u);
        EXPECT_EQ(belowFloor, 0u);
        if (frames == 30)
        {
            EXPECT_GT(burst, 200u) << "the burst at frame 30";
            // At 0.6 s no spark has lived past its third quarter yet; red and yellow lead.
            EXPECT_GT(count[0], 20u);
            EXPECT_GT(count[1], 20u);
        }
        else
        {
            EXPECT_EQ(burst, 0u) << "the burst's object is gone at frame 90";
            // Every colour shows; the newest (red) sparks are small and partly behind older ones.
            for (int kind = 0; kind < 4; ++kind)
                EXPECT_GT(count[kind], 10u) << "sheet colour " << kind;
            // Younger colours nearer the emitter.
            EXPECT_LT(distance[0] / double(count[0]), distance[3] / double(count[3]));
        }
    }
}

// From frame 100 the level's script has the sparks' emission off: its log counts the live sparks every ten frames,
// never more than before, down to none.
TEST_F(OrvelPlayerRun, TheLegacySparksCountDownToNoneOnceTheirEmissionIsOff)
{
    const RunResult run = RunCommand(
        PlayerCommand(s_Root + "/bundle", "--level 'Legacy Particles' --frame-time 0.02 --frames 220 --size 320x240"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string prefix = "SampleSparksFade: ";
    std::vector<int> counts;
    for (size_t at = run.output.find(prefix); at != std::string::npos; at = run.output.find(prefix, at + 1))
    {
        int count = -1, frames = -1;
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "%d sparks %d frames after emit off", &count,
                              &frames),
                  2)
            << run.output.substr(at, 80);
        // Every tenth frame, and the frame the last spark went.
        EXPECT_TRUE(count == 0 || frames == int(counts.size()) * 10) << run.output.substr(at, 80);
        counts.push_back(count);
    }
    ASSERT_GE(counts.size(), 3u) << run.output;
    EXPECT_GT(counts.front(), 20) << "sparks alive when the emission stopped";
    EXPECT_EQ(counts.back(), 0);
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i], counts[i - 1]) << i;
}

namespace
{
// Where a world point of the "Scene Effects" level lands in a w x h picture (top row first), from the level's camera.
std::pair<int, int> SceneEffectsPixel(const float point[3], int w, int h)
{
    using namespace samplesceneeffects;
    const double pitch = kCameraPitchDegrees * M_PI / 180.0, half = std::tan(M_PI / 6.0);
    const double forward[3] = {0, -std::sin(pitch), std::cos(pitch)}, up[3] = {0, std::cos(pitch), std::sin(pitch)};
    double d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = point[i] - kCameraPosition[i];
    const double z = d[0] * forward[0] + d[1] * forward[1] + d[2] * forward[2];
    const double y = d[0] * up[0] + d[1] * up[1] + d[2] * up[2];
    const double nx = d[0] / z / (half * double(w) / h), ny = y / z / half;
    return {int(std::lround((nx + 1) * 0.5 * w - 0.5)), int(std::lround((1 - ny) * 0.5 * h - 0.5))};
}

const uint8_t* SceneEffectsAt(const Image& image, const std::pair<int, int>& at)
{
    return &image.rgba[(size_t(at.second) * image.width + size_t(at.first)) * 4];
}
} // namespace

// The projector's red ring lies on the grey floor around the decal's centre, the warm halo glows on the left and the
// lamp's cool one on the right, and the flare's element sits at the screen centre; once the box's script has put the
// box between the camera and the flare source, the flare has faded out and the centre shows the bare floor.
TEST_F(OrvelPlayerRun, TheSceneEffectsLevelShowsTheRingTheHalosAndTheFlareUntilTheBoxHidesItsSource)
{
    using namespace samplesceneeffects;
    constexpr int kWidth = 320, kHeight = 240;
    const int floorGrey = int(std::lround(kFloorColor[0] * 255));
    const std::string before = s_Root + "/effects-before.png", after = s_Root + "/effects-after.png";
    const RunResult first = RunCommand(PlayerCommand(
        s_Root + "/bundle", std::string("--level 'Scene Effects' --frame-time 0.0166667 --frames 60 --size 320x240") +
                                " --screenshot '" + before + "'"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    Image shot;
    ASSERT_TRUE(ReadPNG(before, shot));
    ASSERT_EQ(int(shot.width), kWidth);
    ASSERT_EQ(int(shot.height), kHeight);
    // The decal's hole shows the floor; half way across the ring it is red.
    const uint8_t* hole = SceneEffectsAt(shot, SceneEffectsPixel(kDecalCentre, kWidth, kHeight));
    EXPECT_NEAR(hole[0], floorGrey, 6);
    EXPECT_NEAR(hole[1], floorGrey, 6);
    const float ringRadius = 0.5f * (kRingInner + kRingOuter) * kProjectorSize;
    for (const float dx : {-ringRadius, ringRadius})
    {
        const float onRing[3] = {kDecalCentre[0] + dx, 0.0f, kDecalCentre[2]};
        const uint8_t* ring = SceneEffectsAt(shot, SceneEffectsPixel(onRing, kWidth, kHeight));
        // The decal fades by its depth below the projector over the projector's depth range.
        const float fade = 1.0f - (kProjectorHeight - kProjectorNear) / (kProjectorFar - kProjectorNear);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(ring[c], std::lround(kFloorColor[c] * (1.0f - fade * (1.0f - kRingColor[c])) * 255), 8)
                << dx << " channel " << c;
    }
    // The halos add their colours over the floor: warm on the left, cool on the right.
    const uint8_t* glow = SceneEffectsAt(shot, SceneEffectsPixel(kGlowPosition, kWidth, kHeight));
    EXPECT_GT(int(glow[0]), floorGrey + 40);
    EXPECT_GT(int(glow[0]), int(glow[2]) + 10);
    const uint8_t* lamp = SceneEffectsAt(shot, SceneEffectsPixel(kLampPosition, kWidth, kHeight));
    EXPECT_GT(int(lamp[2]), floorGrey + 40);
    EXPECT_GT(int(lamp[2]), int(lamp[0]) + 10);
    // The disc at the screen centre (position 1) brightens the floor.
    const uint8_t* centre = SceneEffectsAt(shot, {kWidth / 2, kHeight / 2});
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(int(centre[c]), floorGrey + 30) << c;

    const RunResult second = RunCommand(PlayerCommand(
        s_Root + "/bundle", std::string("--level 'Scene Effects' --frame-time 0.0166667 --size 320x240") +
                                " --screenshot '" + after + "' --screenshot-after-log 'SampleSceneEffects: the box' 60" +
                                " --stop-after-log 'SampleSceneEffects: the box' 61"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    PlayerRunExpectLinesInOrder(second.output, {"SampleSceneEffects: the box moves between the camera and the flare at frame 90",
                                                "Screen shot saved"});
    ASSERT_TRUE(ReadPNG(after, shot));
    const uint8_t* bare = SceneEffectsAt(shot, {kWidth / 2, kHeight / 2});
    EXPECT_NEAR(bare[0], floorGrey, 6);
    EXPECT_NEAR(bare[1], floorGrey, 6);
    EXPECT_NEAR(bare[2], floorGrey, 6);
}

// The terrain demo level: its asset loads with its heightmap, patches, height field, trees and the detail atlas
// packed from its preload list on the loading thread, and the trees' prefabs, materials and shaders all resolve.
TEST_F(OrvelPlayerRun, TheTerrainLevelLoadsItsAssetWithHeightFieldAndTreesQuietly)
{
    const RunResult run = RunCommand("ORVEL_TRACE_TERRAIN=on " +
                                     PlayerCommand(s_Root + "/bundle", "--level Terrain --frames 5"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("terrain: 'Sample Terrain' 129 \xC3\x97 129, 3 levels, 85 patches, size (256, 40, 256), "
                              "61 trees of 2 prototypes, height field made, detail atlas packed while loading"),
              std::string::npos)
        << run.output;
    for (const char* problem : {"A tree couldn't be loaded", "couldn't be instanced", "must use the Nature",
                                "Tree removed", "Terrain data '", "not found", "TerrainData"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;
}

// The demo level's ring sprites load with the level: a copy of the bundle whose full-rectangle sprite stores
// 0 pixels per unit is mended at load (one warning naming it) and the run goes on; the tight sprite loads quietly.
TEST_F(OrvelPlayerRun, TheDemoLevelsSpritesLoadAndAScaleOfNothingFromTheFileIsMended)
{
    const std::string bundle = s_Root + "/sprite-bundle";
    ASSERT_EQ(RunCommand("cp -r '" + s_Root + "/bundle' '" + bundle + "'").exitCode, 0);
    const std::string path = bundle + "/Data/mainData";
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The name's count and characters, then the rectangle, pivot offset and border come before the scale.
    const size_t name = bytes.find("RingQuad");
    ASSERT_NE(name, std::string::npos);
    const size_t scale = name + 8 + 16 + 8 + 16;
    float stored = 0;
    std::memcpy(&stored, &bytes[scale], sizeof(stored));
    ASSERT_EQ(stored, 100.0f);
    std::memset(&bytes[scale], 0, sizeof(float));
    std::ofstream(path, std::ios::binary) << bytes;

    const RunResult run = RunCommand(PlayerCommand(bundle, "--frames 3"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Sprite 'RingQuad' has 0 pixels per unit; using 100."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Sprite 'RingTight'"), std::string::npos) << run.output;
    RunCommand("rm -rf '" + bundle + "'");
}

namespace
{
// The arm's mesh as its text source gives it: positions, the first two influences and the triangles.
struct PlayerRunArmMesh
{
    std::vector<std::array<double, 3>> positions;
    std::vector<std::array<double, 2>> weights; // of bone 0 (upper arm) and bone 1 (forearm)
    std::vector<std::array<int, 3>> triangles;
};

bool PlayerRunReadArmMesh(PlayerRunArmMesh& mesh)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/SampleBundle/SkinnedArm.mesh");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "v")
        {
            std::array<double, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            mesh.positions.push_back(p);
        }
        else if (word == "skin")
        {
            double w[4];
            int bones[4];
            words >> w[0] >> w[1] >> w[2] >> w[3] >> bones[0] >> bones[1] >> bones[2] >> bones[3];
            std::array<double, 2> weight{};
            for (int i = 0; i < 4; ++i)
                if (bones[i] == 0 || bones[i] == 1)
                    weight[size_t(bones[i])] += w[i];
            mesh.weights.push_back(weight);
        }
        else if (word == "tri")
        {
            std::array<int, 3> t{};
            words >> t[0] >> t[1] >> t[2];
            mesh.triangles.push_back(t);
        }
    }
    return !mesh.positions.empty() && mesh.weights.size() == mesh.positions.size() && !mesh.triangles.empty();
}

// Which pixels the arm covers with its elbow turned by the angle: the mesh skinned on the CPU (the forearm's
// vertices turned about the elbow at x = 2, the elbow ring half and half), placed, and projected by the level's
// camera (at the origin looking along +z, 60 degrees high); a pixel is covered when its centre is inside a
// projected triangle.
std::vector<uint8_t> PlayerRunArmCoverage(const PlayerRunArmMesh& mesh, double degrees, int width, int height)
{
    using namespace sampleskinnedarm;
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const double focal = (height * 0.5) / std::tan(30.0 * M_PI / 180.0);
    std::vector<std::array<double, 2>> screen;
    for (size_t v = 0; v < mesh.positions.size(); ++v)
    {
        const auto& p = mesh.positions[v];
        const double tx = p[0] - 2, ty = p[1];
        const double turned[3] = {2 + c * tx - s * ty, s * tx + c * ty, p[2]};
        double world[3];
        for (int i = 0; i < 3; ++i)
            world[i] = mesh.weights[v][0] * p[size_t(i)] + mesh.weights[v][1] * turned[i];
        world[0] += kArmX, world[1] += kArmY, world[2] += kArmZ;
        screen.push_back({width * 0.5 + world[0] / world[2] * focal, height * 0.5 - world[1] / world[2] * focal});
    }
    std::vector<uint8_t> covered(size_t(width) * height, 0);
    for (const auto& t : mesh.triangles)
    {
        const auto &p0 = screen[size_t(t[0])], &p1 = screen[size_t(t[1])], &p2 = screen[size_t(t[2])];
        const auto edge = [](const std::array<double, 2>& a0, const std::array<double, 2>& a1, double x, double y) {
            return (a1[0] - a0[0]) * (y - a0[1]) - (a1[1] - a0[1]) * (x - a0[0]);
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const double px = x + 0.5, py = y + 0.5;
                const double e0 = edge(p0, p1, px, py), e1 = edge(p1, p2, px, py), e2 = edge(p2, p0, px, py);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    covered[size_t(y) * width + x] = 1;
            }
    }
    return covered;
}

// True where the pixel has a neighbour (within one pixel) of the other coverage: the edge band.
bool PlayerRunOnCoverageEdge(const std::vector<uint8_t>& covered, int width, int height, int x, int y)
{
    const uint8_t own = covered[size_t(y) * width + x];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && covered[size_t(ny) * width + nx] != own)
                return true;
        }
    return false;
}
} // namespace

// The arm bent by 45 degrees at the elbow, drawn from its skin buffer: on OpenGL ES 3.0 the GPU skins it through
// transform feedback, on OpenGL ES 2.0 the skinning jobs do. Either picture shows the arm's outline where a CPU
// projection of the bent mesh puts it (one pixel of edge either way), and the two pictures agree.
TEST_F(OrvelPlayerRun, TheSkinnedArmIsDrawnBentWhereItsBonesPutItOnBothDevices)
{
    PlayerRunArmMesh mesh;
    ASSERT_TRUE(PlayerRunReadArmMesh(mesh));
    const int kWidth = 200, kHeight = 150;
    const std::vector<uint8_t> expected =
        PlayerRunArmCoverage(mesh, sampleskinnedarm::kElbowDegrees, kWidth, kHeight);
    const std::vector<uint8_t> straight = PlayerRunArmCoverage(mesh, 0.0, kWidth, kHeight);
    size_t moved = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        moved += expected[i] != straight[i] ? 1 : 0;
    ASSERT_GT(moved, 100u) << "the bend moves the forearm's pixels";

    const struct
    {
        const char* api;
        const char* skinning;
    } kDevices[] = {{"gles3", "a skin buffer for GPU skinning"}, {"gles2", "a skin buffer for CPU skinning jobs"}};
    Image pictures[2];
    for (int d = 0; d < 2; ++d)
    {
        SCOPED_TRACE(kDevices[d].api);
        const std::string shot = s_Root + "/arm-" + kDevices[d].api + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", std::string("--level 'Skinned Arm' --frame-time 0.0166667 --verbose --size ") +
                                    std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --graphics-api " +
                                    kDevices[d].api + " --screenshot '" + shot +
                                    "' --screenshot-after-log 'SampleSkinnedArm: elbow turned' 1"
                                    " --stop-after-log 'SampleSkinnedArm: elbow turned' 2"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        PlayerRunExpectLinesInOrder(run.output, {std::string("SkinnedMeshRenderer 'Arm': ") + kDevices[d].skinning,
                                                 "SampleSkinnedArm: elbow turned 45 degrees", "Screen shot saved"});
        EXPECT_EQ(run.output.find("Skinned mesh stream should contain only"), std::string::npos);
        if (std::string(kDevices[d].api) == "gles2")
            EXPECT_EQ(run.output.find("GPU skinning"), std::string::npos) << "OpenGL ES 2.0 skins on the CPU";
        Image& image = pictures[d];
        ASSERT_TRUE(ReadPNG(shot, image));
        ASSERT_EQ(int(image.width), kWidth);
        ASSERT_EQ(int(image.height), kHeight);
        // The camera's pale blue is the background; any other colour is the arm. The skeleton arm below it never
        // reaches above its bent forearm's tip: the rows from there down are left out.
        const uint8_t* background = image.rgba.data();
        const double skeletonTop = sampleskinnedarm::kSkeletonArmY +
                                   2.0 * std::sin(sampleskinnedarm::kSkeletonElbowDegrees * 0.017453292) + 0.25;
        const int rows = std::min(kHeight, int(kHeight / 2.0 - skeletonTop * (kHeight / 2.0) /
                                                                   (sampleskinnedarm::kArmZ * std::tan(0.5235988))) -
                                               1);
        ASSERT_GT(rows, 0);
        size_t wrong = 0, arm = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const uint8_t* p = &image.rgba[(size_t(y) * kWidth + x) * 4];
                bool drawn = false;
                for (int i = 0; i < 3; ++i)
                    drawn = drawn || std::abs(int(p[i]) - int(background[i])) > 8;
                arm += drawn ? 1 : 0;
                if (!PlayerRunOnCoverageEdge(expected, kWidth, kHeight, x, y) &&
                    drawn != (expected[size_t(y) * kWidth + x] != 0))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0u) << "pixels off the projected bent arm";
        EXPECT_GT(arm, 300u);
    }
    size_t differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            if (PlayerRunOnCoverageEdge(expected, kWidth, kHeight, x, y))
                continue;
            for (int i = 0; i < 3; ++i)
            {
                const size_t at = (size_t(y) * kWidth + x) * 4 + size_t(i);
                differing += std::abs(int(pictures[0].rgba[at]) - int(pictures[1].rgba[at])) > 2 ? 1 : 0;
            }
        }
    EXPECT_EQ(differing, 0u) << "the GPU-skinned and the CPU-skinned pictures differ";
}

// The arm's bulge clip drives the mesh's "Bulge" blend shape: at the clip's full weight its event is logged and the
// upper arm's middle ring (x = 1 along the arm, half-size 0.25 + 0.15) stands taller on the screen than it did at
// the start, while its shoulder end (x = 0, no delta) keeps its height; on both skinning paths.
TEST_F(OrvelPlayerRun, TheArmsBulgeClipSwellsItsUpperArmThroughTheBlendShape)
{
    using namespace sampleskinnedarm;
    const int kWidth = 600, kHeight = 400;
    // Screen rows a world height covers at the arm's depth: 60 degrees high.
    const double rowsPerUnit = kHeight / (2.0 * kArmZ * std::tan(M_PI / 6.0));
    const auto column = [&](double alongArm) {
        return int((0.5 + (kArmX + alongArm) * rowsPerUnit / kWidth) * kWidth);
    };
    for (const char* api : {"gles2", "gles3"})
    {
        SCOPED_TRACE(api);
        const std::string start = s_Root + "/bulge-start-" + api + ".png", full = s_Root + "/bulge-" + api + ".png";
        const RunResult run = RunCommand(PlayerCommand(
            s_Root + "/bundle", std::string("--level 'Skinned Arm' --frame-time 0.0166667 --size ") +
                                    std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --graphics-api " + api +
                                    " --early-screenshot '" + start + "' 'SampleSkinnedArm: elbow turned' 1" +
                                    " --screenshot '" + full + "' --screenshot-after-log 'SampleSkinnedArm: the Bulge' 1" +
                                    " --stop-after-log 'SampleSkinnedArm: the Bulge' 1"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The event sits at 1.25 s of the clip, frame 75 or the next at 60 frames a second.
        const std::regex logged(R"(SampleSkinnedArm: the Bulge blend shape swells the upper arm at weight 100, frame (7[56]))");
        EXPECT_TRUE(std::regex_search(run.output, logged)) << run.output;
        Image before, after;
        ASSERT_TRUE(ReadPNG(start, before));
        ASSERT_TRUE(ReadPNG(full, after));
        // The arm's skin colours are red over blue; the pale blue background is the other way round. The skeleton
        // arm below it is left out: only the rows above the line half way between the two arms count.
        const int between = int(kHeight / 2.0 - (kArmY + kSkeletonArmY) / 2.0 * rowsPerUnit);
        const auto height = [&](const Image& image, int x) {
            int rows = 0;
            for (int y = 0; y < between; ++y)
            {
                const uint8_t* p = &image.rgba[(size_t(y) * kWidth + size_t(x)) * 4];
                rows += p[0] > p[2] + 40 ? 1 : 0;
            }
            return rows;
        };
        // The silhouette of a ring of half-size h below the view's centre: from its far top edge to its near
        // bottom edge.
        const auto rows = [&](double h) {
            return ((kArmY + h) / (kArmZ + h) - (kArmY - h) / (kArmZ - h)) * kArmZ * rowsPerUnit;
        };
        const double plain = rows(0.25), swollen = rows(0.4);
        EXPECT_NEAR(height(before, column(1.0)), plain, 2.0);
        EXPECT_NEAR(height(after, column(1.0)), swollen, 2.0);
        EXPECT_NEAR(height(after, column(0.05)), height(before, column(0.05)), 1.0);
    }
}

// The line below the rings shows its ramp from the start colour to the middle point's blend; the trail of the
// path-tweened square lies along the path behind the square (above it, as it runs down) and nowhere ahead.
TEST_F(OrvelPlayerRun, TheLineShowsItsRampAndTheTrailLiesBehindThePathTweenedSquare)
{
    using namespace samplestriprenderers;
    const std::string shot = s_Root + "/ribbons.png";
    const RunResult run =
        RunCommand(PlayerCommand(s_Root + "/bundle", "--frames 24 --frame-time 0.05 --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const auto text = [](const uint8_t* p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    const auto lineAt = [&](int segment, double along) {
        const double x = kLinePoints[segment][0] + (kLinePoints[segment + 1][0] - kLinePoints[segment][0]) * along;
        const double y = kLinePoints[segment][1] + (kLinePoints[segment + 1][1] - kLinePoints[segment][1]) * along;
        const PlayerRunRect point = PlayerRunProjectedRect(image, x, y, kLinePoints[0][2], 0.0, 0.0, 0.0);
        return PlayerRunPixelAt(image, png_uint_32(point.left), png_uint_32(point.top));
    };
    // Colours run by point index: a tenth into the first segment t is 0.05, at the middle point 0.5.
    for (const auto& [segment, along, t] : {std::tuple{0, 0.1, 0.05}, std::tuple{1, 0.0, 0.5}})
    {
        const uint8_t* pixel = lineAt(segment, along);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], (1.0 - t) * kLineStartColor[c] + t * kLineEndColor[c], 12.0)
                << "t " << t << ": " << text(pixel);
    }

    // The trail: magenta pixels above the green square within the path's area, none below it.
    const int green[3] = {samplesprites::kSpriteColor[0], samplesprites::kSpriteColor[1], samplesprites::kSpriteColor[2]};
    const PlayerRunRect area = PlayerRunPathTweenRect(image, 2.0);
    size_t greens = 0;
    const std::pair<double, double> square = PlayerRunCentreOfColour(image, area, green, greens);
    ASSERT_GT(greens, 100u);
    const double pixelsPerUnit = image.height * 0.5 / (samplemotion::kWaypointDistance * std::tan(30.0 * M_PI / 180.0));
    const double half = samplemotion::kMovingSide * 0.5 * pixelsPerUnit;
    size_t behind = 0, ahead = 0;
    for (png_uint_32 y = png_uint_32(std::max(0.0, area.top)); y <= png_uint_32(area.bottom); ++y)
        for (png_uint_32 x = png_uint_32(std::max(0.0, area.left)); x <= png_uint_32(area.right); ++x)
        {
            const uint8_t* p = PlayerRunPixelAt(image, x, y);
            const bool magenta = p[0] > 150 && p[1] < 120 && p[2] > 120;
            if (magenta && y + half < square.second)
                behind++;
            if (magenta && y > square.second + half)
                ahead++;
        }
    // The ribbon is at least 0.04 wide over the path run so far (over a unit): hundreds of pixels.
    EXPECT_GT(behind, 500u) << "square at " << square.first << "," << square.second;
    EXPECT_EQ(ahead, 0u);
}

TEST_F(OrvelPlayerRun, TheCanvasLevelLaysOutItsCanvasesAndTellsTheirElementsInOrder)
{
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", "--level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 5"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The joining canvases tell the root's hierarchy; the panel's new size reaches it before the root's; at frame 3
    // the root covers the screen and the camera canvas stands 5 units in front of the camera at the origin.
    PlayerRunExpectLinesInOrder(run.output,
                                {"SampleCanvasReport: OnCanvasHierarchyChanged on Overlay Root",
                                 "SampleCanvasReport: OnRectTransformDimensionsChange on Panel",
                                 "SampleCanvasReport: OnRectTransformDimensionsChange on Overlay Root",
                                 "SampleCanvasReport: Overlay Root at (512.000, 384.000, 0.000) scale (1.00000, 1.00000, 1.00000)",
                                 "SampleCanvasReport: Camera Canvas at (0.000, 0.000, 5.000)"});
    EXPECT_EQ(run.output.find("SampleCanvasReport: Overlay Root is missing"), std::string::npos);
    // Through the script API: the panel's quad follows its final size; the nested canvas's render order is the
    // number of root canvases; the panel's world corners are its 20-pixel inset from the screen's edges.
    PlayerRunExpectLinesInOrder(run.output,
                                {"SampleCanvasReport: quad (-492.0, -364.0, 984.0, 728.0) given to Panel",
                                 "SampleCanvasReport: Overlay Root renderOrder 0 root yes scaleFactor 1.000",
                                 "SampleCanvasReport: Nested Canvas renderOrder 7 root no scaleFactor 1.000",
                                 "SampleCanvasReport: Camera Canvas renderOrder 1 root yes",
                                 "SampleCanvasReport: Panel rect (-492.0, -364.0, 984.0, 728.0) world corners (20.0, "
                                 "20.0) to (1004.0, 748.0)"});
}

// The canvas UI's script side in the same level: the queued element is rebuilt once in each of the five passes,
// in order, when the canvases are about to be batched; the camera's physics raycaster names the cube under the
// screen's centre as its first hit and finds nothing under a corner; half-way through the half-second fade (the
// first step already advanced by one frame's time, so 14 frames after the start) the panel is purple.
TEST_F(OrvelPlayerRun, TheCanvasLevelRebuildsAQueuedElementRaycastsTheCubeAndFadesThePanel)
{
    const std::string shot = s_Root + "/canvas-fade.png";
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", "--level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 60 --screenshot '" +
                                shot + "' --screenshot-after-log 'SampleCanvasFoundation: fade from red to blue started' 14"
                                       " --stop-after-log 'Screen shot saved' 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"SampleCanvasFoundation: element queued for layout and graphic rebuild",
                                             "SampleCanvasFoundation: raycast over the cube at (512, 384): 1 hit, first "
                                             "Cube index 0",
                                             "SampleCanvasFoundation: raycast over the background at (40, 40): no hit",
                                             "SampleCanvasFoundation: element rebuilt in PreLayout at frame 3",
                                             "SampleCanvasFoundation: element rebuilt in Layout at frame 3",
                                             "SampleCanvasFoundation: element rebuilt in PostLayout at frame 3",
                                             "SampleCanvasFoundation: element rebuilt in PreRender at frame 3",
                                             "SampleCanvasFoundation: element rebuilt in LatePreRender at frame 3",
                                             "SampleCanvasFoundation: fade from red to blue started at frame 5",
                                             "Screen shot saved"});
    for (const char* phase : {"PreLayout", "Layout", "PostLayout", "PreRender", "LatePreRender"})
    {
        const std::string line = std::string("SampleCanvasFoundation: element rebuilt in ") + phase + " ";
        const size_t first = run.output.find(line);
        EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << phase << " more than once";
    }
    EXPECT_EQ(run.output.find("the camera has no physics raycaster"), std::string::npos);
    EXPECT_EQ(run.output.find("The referenced script on this Behaviour is missing"), std::string::npos);
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    for (const auto& [x, y] : {std::pair{100u, 100u}, std::pair{512u, 384u}, std::pair{900u, 650u}})
    {
        const uint8_t* pixel = PlayerRunPixelAt(image, x, y);
        EXPECT_NEAR(pixel[0], 128, 4) << x << "," << y;
        EXPECT_NEAR(pixel[1], 0, 4) << x << "," << y;
        EXPECT_NEAR(pixel[2], 128, 4) << x << "," << y;
    }
}

namespace playerrunnetport
{
// The net levels' server listens on the one port 25000: runs of them (other cases, other trees on this machine)
// take turns through a lock file.
class NetDemoPortLock
{
public:
    NetDemoPortLock() : m_Fd(open("/tmp/orvel-net-demo-25000.lock", O_RDWR | O_CREAT, 0666))
    {
        if (m_Fd >= 0)
            flock(m_Fd, LOCK_EX);
    }
    ~NetDemoPortLock()
    {
        if (m_Fd >= 0)
            close(m_Fd);
    }
    NetDemoPortLock(const NetDemoPortLock&) = delete;
    NetDemoPortLock& operator=(const NetDemoPortLock&) = delete;

private:
    int m_Fd;
};

// The net players get no frame budget, which a loaded machine spends before the other player is there: each
// stops on its own log line, and only a wall-clock guard ends one that waits in vain (timeout's status 124).
std::string Guarded(const std::string& player) { return "timeout -s TERM 240 " + player; }

// Once the client is done the server has a minute to see it leave; then it is told to stop, which it does at its
// next frame, so that its log tells what it missed.
const char* const kAwaitServer = "for i in $(seq 600); do kill -0 $server 2>/dev/null || break; sleep 0.1; done; "
                                 "kill -TERM $server 2>/dev/null; wait $server; server=$?; ";
} // namespace playerrunnetport

// Two players on loopback: "Net Server" listens on 127.0.0.1:25000 and "Net Client" connects to it, both tracing
// the packets their network managers take. The server sees the client arrive (17), admits it as player 1 on its
// 131, greets it with an RPC and moves the "Mover", whose network view sends its Transform to the client; the
// client answers the greeting by instantiating the "Marker" prefab over the network, which both players log. The server sees the client
// leave when it quits (19), then reports its own disconnection at its quit. The client's last frame shows the
// Mover on the server's circle, away from the centre where the level stores it.
TEST_F(OrvelPlayerRun, ServerAndClientPlayersShakeHandsSynchroniseTheMoverAndCallEachOther)
{
    const playerrunnetport::NetDemoPortLock portLock;
    const std::string player = std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --frame-time 0.0166667 ";
    const std::string serverLog = s_Root + "/net-server.log", clientLog = s_Root + "/net-client.log";
    const std::string shot = s_Root + "/net-client.png";
    const std::string command =
        "export ORVEL_TRACE_NETWORK=on; " + playerrunnetport::Guarded(player) + "--home '" + s_Root + "/net-server-home' --level 'Net Server'" +
        " --stop-after-log 'net: packet 19' 5 > '" + serverLog + "' 2>&1 & server=$!; " +
        // The client starts once the server listens (at most a minute on a loaded machine).
        "for i in $(seq 600); do grep -q 'server up on port' '" + serverLog + "' && break; sleep 0.1; done; " +
        playerrunnetport::Guarded(player) + "--home '" + s_Root +
        "/net-client-home' --level 'Net Client' --stop-after-log 'OnNetworkInstantiate Marker' 150 --screenshot '" + shot +
        "' > '" + clientLog + "' 2>&1; client=$?; " + playerrunnetport::kAwaitServer + "exit $(( (client != 0) * 2 + (server != 0) ))";
    const RunResult run = RunCommand(command);
    std::string server, client;
    {
        std::ifstream in(serverLog);
        server.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ifstream inClient(clientLog);
        client.assign(std::istreambuf_iterator<char>(inClient), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(run.exitCode, 0) << "server:\n" << server << "\nclient:\n" << client;
    const std::string port = std::to_string(samplelegacynet::kPort);
    PlayerRunExpectLinesInOrder(server, {"server up on port " + port + ", peer type 1, player 0",
                                         "net: packet 17 (1 bytes) from 127.0.0.1:", "net: packet 131 (5 bytes) from 127.0.0.1:",
                                         "OnPlayerConnected 1", "OnNetworkInstantiate Marker from player 1",
                                         "net: packet 19 (1 bytes) from 127.0.0.1:", "OnPlayerDisconnected 1",
                                         "OnDisconnectedFromServer 19, 0 connections left"});
    EXPECT_NE(server.find("Mover at ("), std::string::npos);
    PlayerRunExpectLinesInOrder(client, {"client connecting to 127.0.0.1:" + port + ": error 0",
                                         "net: packet 14 (1 bytes) from 127.0.0.1:" + port,
                                         "net: packet 129 (29 bytes) from 127.0.0.1:" + port, "OnConnectedToServer",
                                         "Greet hello 42 from player 0", "OnNetworkInstantiate Marker from player 1",
                                         "OnDisconnectedFromServer 19"});
    // Without the outside services' settings nothing is looked up: the demo says why and connects directly.
    EXPECT_NE(server.find("Cannot resolve master server address"), std::string::npos);
    PlayerRunExpectLinesInOrder(client, {"Cannot resolve master server address", "no master server set: connecting directly",
                                         "client connecting to 127.0.0.1:" + port});
    EXPECT_NE(client.find("Cannot resolve connection tester address"), std::string::npos);
    EXPECT_NE(client.find("connection test status -2"), std::string::npos);

    // The Mover's pixels (all that is not the clear colour) sit on the projected circle: the cube's near face
    // (the cube spans -1 to 1, so that face is one unit nearer than its centre) shows the circle's radius over
    // that face's distance, through the camera's 60-degree vertical field, in half screen heights.
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    const uint8_t* clear = PlayerRunPixelAt(image, image.width - 1, 0);
    const uint8_t background[3] = {clear[0], clear[1], clear[2]};
    double sumX = 0, sumY = 0, count = 0;
    for (png_uint_32 y = 0; y < image.height; ++y)
        for (png_uint_32 x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = PlayerRunPixelAt(image, x, y);
            if (std::abs(pixel[0] - background[0]) + std::abs(pixel[1] - background[1]) + std::abs(pixel[2] - background[2]) > 60)
            {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    ASSERT_GT(count, 500.0) << "the Mover is drawn";
    const double dx = sumX / count - image.width / 2.0, dy = sumY / count - image.height / 2.0;
    const double nearFace = samplelegacynet::kMoverDistance - 1.0;
    const double expected = samplelegacynet::kMoverRadius / nearFace / std::tan(30.0 * M_PI / 180.0) * (image.height / 2.0);
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), expected, expected * 0.15) << "centroid offset " << dx << ", " << dy;
}

namespace playerrunlegacynet
{
// Whether this process may open ICMP ping sockets (net.ipv4.ping_group_range decides).
bool PingSocketsAllowed()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct NetPairRun
{
    int exitCode = -1;
    std::string server, client, peer;
    std::string Dump() const { return "server:\n" + server + "\nclient:\n" + client + "\npeer:\n" + peer; }
};

// The loopback peer on the script, with a setting pointing at each service it reports listening; then "Net
// Server" (until serverStop, then 120 frames) and, once the server's log holds serverReady, "Net Client" (until
// its Marker, then 60 frames).
NetPairRun RunNetPairThroughPeer(const std::string& root, const std::string& name, const std::string& script,
                                 const std::string& serverReady, const std::string& serverStop)
{
    const std::string player = std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --frame-time 0.0166667 ";
    const std::string peerLog = root + "/" + name + "-peer.log", scriptPath = root + "/" + name + "-peer.script";
    const std::string serverLog = root + "/" + name + "-server.log", clientLog = root + "/" + name + "-client.log";
    {
        std::ofstream out(scriptPath);
        out << script;
    }
    const std::string exportSettings =
        "for s in master:MASTER_SERVER tester:CONNECTION_TESTER facilitator:FACILITATOR proxy:PROXY; do "
        "p=$(awk -v s=${s%%:*} '$1==\"listening\" && $2==s {print $4}' '" + peerLog + "'); "
        "[ -n \"$p\" ] && export ORVEL_NET_${s#*:}=127.0.0.1:$p; done; ";
    const std::string command =
        std::string(ORVEL_LEGACY_NET_PEER_PROGRAM) + " --script '" + scriptPath + "' > '" + peerLog + "' 2>&1 & peer=$!; " +
        "for i in $(seq 300); do grep -q 'listening' '" + peerLog + "' && break; sleep 0.1; done; sleep 0.3; " + exportSettings +
        playerrunnetport::Guarded(player) + "--home '" + root + "/" + name + "-server-home' --level 'Net Server' --stop-after-log '" +
        serverStop + "' 120 > '" + serverLog + "' 2>&1 & server=$!; " +
        "for i in $(seq 600); do grep -q '" + serverReady + "' '" + serverLog + "' && break; sleep 0.1; done; " +
        playerrunnetport::Guarded(player) + "--home '" + root + "/" + name +
        "-client-home' --level 'Net Client' --stop-after-log 'OnNetworkInstantiate Marker' 60 > '" + clientLog + "' 2>&1; client=$?; " +
        playerrunnetport::kAwaitServer + "kill $peer; exit $(( (client != 0) * 2 + (server != 0) ))";
    NetPairRun result;
    result.exitCode = RunCapturingOutput(command, root + "/" + name + "-run.log").exitCode;
    result.server = ReadWholeFile(serverLog);
    result.client = ReadWholeFile(clientLog);
    result.peer = ReadWholeFile(peerLog);
    return result;
}
} // namespace playerrunlegacynet

// The master server lists the server at the address it sees both players from: the client takes it for a host
// behind its own NAT, pings the addresses listed for it and connects to the first that answers, without the
// facilitator.
TEST_F(OrvelPlayerRun, NetClientBehindTheServersNatConnectsWhereItsPingIsAnswered)
{
    const playerrunnetport::NetDemoPortLock portLock;
    const playerrunlegacynet::NetPairRun run = playerrunlegacynet::RunNetPairThroughPeer(
        s_Root, "nat-internal", "master 0\nfacilitator 0\ntester 0\nrun-for 300\n", "OnMasterServerEvent 3",
        "OnNetworkInstantiate Marker");
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const std::string port = std::to_string(samplelegacynet::kPort);
    PlayerRunExpectLinesInOrder(run.client, {"OnMasterServerEvent 4", "host \"" + std::string(samplelegacynet::kGameName) + "\" at 127.0.0.1:" + port,
                                             "NAT target is behind our own external address 127.0.0.1, connecting internally",
                                             "Pinging NAT target's internal address 127.0.0.1:" + port,
                                             "client connecting to 127.0.0.1:" + port + ": error 0", "NAT target answered at ",
                                             "Running as client. No player ID set yet.", "OnConnectedToServer",
                                             "OnNetworkInstantiate Marker from player 1"});
    EXPECT_EQ(run.client.find("Doing NAT punch through"), std::string::npos) << run.client;
    PlayerRunExpectLinesInOrder(run.server, {"server up on port " + port, "OnMasterServerEvent 3", "OnPlayerConnected 1",
                                             "OnNetworkInstantiate Marker from player 1"});
}

// With the proxy setting both players go through the loopback peer's proxy: the server asks it for a relay port
// ("OnServerInitialized -2"), the client's connect goes to the proxy, which relays its handshake, and the two
// meet as in a direct run.
TEST_F(OrvelPlayerRun, NetPlayersMeetThroughTheProxy)
{
    const playerrunnetport::NetDemoPortLock portLock;
    const playerrunlegacynet::NetPairRun run = playerrunlegacynet::RunNetPairThroughPeer(
        s_Root, "proxy", "proxy 0\nrun-for 300\n", "OnServerInitialized", "OnNetworkInstantiate Marker");
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const std::string port = std::to_string(samplelegacynet::kPort);
    PlayerRunExpectLinesInOrder(run.server, {"using the proxy at 127.0.0.1:", "Connecting to proxy server at 127.0.0.1:",
                                             "server up on port " + port, "Sending init req. to proxy server at 127.0.0.1:",
                                             "OnServerInitialized -2", "OnPlayerConnected 1", "OnNetworkInstantiate Marker from player 1"});
    PlayerRunExpectLinesInOrder(run.client, {"using the proxy at 127.0.0.1:", "Sent connect request to proxy at 127.0.0.1:",
                                             "client connecting to 127.0.0.1:" + port + ": error 0",
                                             "Sending init req. to 127.0.0.1:" + port + ", relayed through proxy", "OnConnectedToServer",
                                             "OnNetworkInstantiate Marker from player 1"});
    PlayerRunExpectLinesInOrder(run.peer, {"proxy: relay port 40123 for "});
}

// The loopback peer plays the master server, the facilitator and the connection tester; both "Net" levels have
// the settings pointing at it. The server (NAT in use) stays connected to the facilitator and registers
// ("OnMasterServerEvent 3" after the identifier); the client asks for the host list ("OnMasterServerEvent 4"),
// finds the server under its name listed behind another NAT (the master shows it at 198.51.100.7), reaches it
// through the facilitator's punch-through, pings 127.0.0.1 and gets the tester's answer (254: status 3).
TEST_F(OrvelPlayerRun, NetPlayersMeetThroughTheMasterServerPingAndTestTheirConnection)
{
    const playerrunnetport::NetDemoPortLock portLock;
    const std::string player = std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --frame-time 0.0166667 ";
    const std::string peerLog = s_Root + "/legacy-peer.log", script = s_Root + "/legacy-peer.script";
    const std::string serverLog = s_Root + "/master-server.log", clientLog = s_Root + "/master-client.log";
    const std::string shot = s_Root + "/master-client.png";
    {
        std::ofstream out(script);
        out << "# master server, facilitator and connection tester for the two Net levels\nmaster 0\nfacilitator 0\ntester 0\n"
               "master-message hello from the master\nmaster-seen-address 198.51.100.7\nrun-for 300\n";
    }
    const std::string command =
        std::string(ORVEL_LEGACY_NET_PEER_PROGRAM) + " --script '" + script + "' > '" + peerLog + "' 2>&1 & peer=$!; " +
        "for i in $(seq 300); do grep -q 'listening tester' '" + peerLog + "' && break; sleep 0.1; done; " +
        "export ORVEL_NET_MASTER_SERVER=127.0.0.1:$(awk '/listening master/{print $4}' '" + peerLog + "'); " +
        "export ORVEL_NET_CONNECTION_TESTER=127.0.0.1:$(awk '/listening tester/{print $4}' '" + peerLog + "'); " +
        "export ORVEL_NET_FACILITATOR=127.0.0.1:$(awk '/listening facilitator/{print $4}' '" + peerLog + "'); " +
        "export ORVEL_TRACE_NETWORK=on; " + playerrunnetport::Guarded(player) + "--home '" + s_Root + "/master-server-home' --level 'Net Server'" +
        " --stop-after-log 'net: packet 19' 5 > '" + serverLog + "' 2>&1 & server=$!; " +
        // The client starts once the server is registered (at most a minute on a loaded machine).
        "for i in $(seq 600); do grep -q 'OnMasterServerEvent 3' '" + serverLog + "' && break; sleep 0.1; done; " +
        playerrunnetport::Guarded(player) + "--home '" + s_Root +
        "/master-client-home' --level 'Net Client' --stop-after-log 'OnNetworkInstantiate Marker' 60 --screenshot '" + shot + "' > '" +
        clientLog + "' 2>&1; client=$?; " + playerrunnetport::kAwaitServer + "kill $peer; exit $(( (client != 0) * 2 + (server != 0) ))";
    const RunResult run = RunCommand(command);
    const std::string server = playerrunlegacynet::ReadWholeFile(serverLog), client = playerrunlegacynet::ReadWholeFile(clientLog);
    const std::string peer = playerrunlegacynet::ReadWholeFile(peerLog);
    ASSERT_EQ(run.exitCode, 0) << "server:\n" << server << "\nclient:\n" << client << "\npeer:\n" << peer;
    const std::string port = std::to_string(samplelegacynet::kPort);
    PlayerRunExpectLinesInOrder(server, {"server up on port " + port, "Attempting to connect to master server at 127.0.0.1:",
                                         "Connected to master server at 127.0.0.1:", "Message from master server: hello from the master",
                                         "Received identifier 1 from master server", "OnMasterServerEvent 3", "OnPlayerConnected 1"});
    // The facilitator tells both sides at once: the client may be admitted before the server reads its own answer.
    EXPECT_NE(server.find("Connected to facilitator at 127.0.0.1:"), std::string::npos);
    EXPECT_NE(server.find("Successfully accepted NAT punchthrough connection from 127.0.0.1:"), std::string::npos);
    PlayerRunExpectLinesInOrder(client, {"asking the master server at 127.0.0.1:", "Connected to master server at 127.0.0.1:",
                                         "Incoming host list query response from master server.", "OnMasterServerEvent 4",
                                         "host list: 1 hosts", "host \"" + std::string(samplelegacynet::kGameName) + "\" at 198.51.100.7:" + port,
                                         "client connecting to 198.51.100.7:" + port + ": error 0", "Connected to facilitator at 127.0.0.1:",
                                         "Doing NAT punch through to ",
                                         "Successfully performed NAT punchthrough to 127.0.0.1:" + port, "OnConnectedToServer",
                                         "OnNetworkInstantiate Marker from player 1"});
    EXPECT_NE(client.find("connection test status 3"), std::string::npos) << client;
    if (playerrunlegacynet::PingSocketsAllowed())
        EXPECT_NE(client.find(" ms"), std::string::npos) << "ping 127.0.0.1 answers";
    else
        EXPECT_NE(client.find("ping 127.0.0.1 done, time -1 (no answer: ICMP ping sockets may be refused by net.ipv4.ping_group_range)"),
                  std::string::npos);
    PlayerRunExpectLinesInOrder(peer, {"master: registered row 1 of \"" + std::string(samplelegacynet::kGameType) + "\"",
                                       "master: sent 1 rows of", "facilitator: way from 127.0.0.1:"});
    EXPECT_NE(peer.find("tester: test requested for port"), std::string::npos);
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    EXPECT_GT(image.width, 0u);
}

namespace
{
// A pixel on the middle row of a "Detail and Rooms" shot (640 x 480) within 4/255 of the colour in every channel.
bool DetailRoomsPixelIs(const Image& image, int column, const float colour[3])
{
    const uint8_t* pixel = &image.rgba[(size_t(240) * image.width + size_t(column)) * 4];
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255))) > 4)
            return false;
    return true;
}

// "Detail and Rooms" for 70 frames at 640 x 480: one shot 2 frames after the tower moved (the doorway still
// closed), one at the last frame (open since frame 60); the log must show both.
RunResult RunDetailRoomsThroughTheDoorway(const std::string& bundle, const std::string& closedShot,
                                          const std::string& openShot)
{
    const RunResult run = RunCommand(PlayerCommand(
        bundle, std::string("--level 'Detail and Rooms' --frame-time 0.0166667 --frames 70 --size 640x480") +
                    " --early-screenshot '" + closedShot + "' 'Tower moved' 2 --screenshot '" + openShot + "'"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"SampleDetailRooms: Tower moved from 6 to 30 units away in frame 30",
                                             "SampleDetailRooms: Doorway opened in frame 60"});
    return run;
}
} // namespace

// The tower's LOD group draws its red level 0 while the tower stands near and only its blue stand-in (half a unit
// to the right) once the script has moved it far away: each shot shows one level, nothing of the other.
TEST_F(OrvelPlayerRun, TheTowerShowsItsNearLevelCloseByAndOnlyItsStandInFarAway)
{
    using namespace sampledetailrooms;
    const std::string nearShot = s_Root + "/detail-near.png", farShot = s_Root + "/detail-far.png";
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", std::string("--level 'Detail and Rooms' --frame-time 0.0166667 --frames 40 --size 640x480") +
                                " --early-screenshot '" + nearShot + "' 'Tower stands' 2 --screenshot '" + farShot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"SampleDetailRooms: Tower stands 6 units away in frame 1",
                                             "SampleDetailRooms: Tower moved from 6 to 30 units away in frame 30"});
    // A point x units right of the tower's centre on the blocks' front face (1 unit before the centre), in pixels
    // right of the view's centre: 240 pixels span the view's half height, tan 30 degrees per unit of depth.
    const auto column = [](float x, float depth) {
        return int(std::lround(320.0 + x / ((depth - 1.0) * std::tan(M_PI / 6.0)) * 240.0));
    };
    const auto near = [&](const float* colour, const Image& image, float x, float depth) {
        return DetailRoomsPixelIs(image, column(x, depth), colour);
    };
    Image image;
    ASSERT_TRUE(ReadPNG(nearShot, image));
    EXPECT_TRUE(near(kNearColor, image, -0.75f, kNearDistance)) << "the red level's left part";
    EXPECT_TRUE(near(kClearColor, image, kFarOffset + 0.75f, kNearDistance)) << "no stand-in right of it";
    ASSERT_TRUE(ReadPNG(farShot, image));
    EXPECT_TRUE(near(kFarColor, image, kFarOffset + 0.75f, kFarDistance)) << "the stand-in's right part";
    EXPECT_TRUE(near(kClearColor, image, -0.75f, kFarDistance)) << "no red level left of it";
}

// The side room's cube stands behind the doorway whose portal is stored closed: the baked rooms cull it until the
// script deactivates the doorway, after which it shows through the opening left of the hall; the grey wall
// before the second cube is drawn in both pictures.
TEST_F(OrvelPlayerRun, TheSideRoomIsCulledBehindItsClosedDoorwayAndShowsOnceTheDoorwayOpens)
{
    using namespace sampledetailrooms;
    const std::string closedShot = s_Root + "/rooms-closed.png", openShot = s_Root + "/rooms-open.png";
    const RunResult run = RunDetailRoomsThroughTheDoorway(s_Root + "/bundle", closedShot, openShot);
    ASSERT_EQ(run.exitCode, 0);
    PlayerRunExpectLinesInOrder(run.output, {"SampleDetailRooms: Doorway opened in frame 60",
                                             "SampleDetailRooms: Side Room Cube came into view in frame 60"});
    EXPECT_LT(run.output.find("Doorway opened"), run.output.find("Side Room Cube came into view")) << run.output;
    // A direction x / z left of the view's centre, in pixels (240 pixels span tan 30 degrees).
    const auto column = [](float slope) { return int(std::lround(320.0 + slope / std::tan(M_PI / 6.0) * 240.0)); };
    // The cube's front face through the doorway, and the wall 20 units away.
    const int cube = column(kSideCubeCenter[0] / (kSideCubeCenter[2] - 1.0f)), wall = column(-0.2f);
    Image image;
    ASSERT_TRUE(ReadPNG(closedShot, image));
    EXPECT_TRUE(DetailRoomsPixelIs(image, cube, kClearColor)) << "the side room is culled behind the closed doorway";
    EXPECT_TRUE(DetailRoomsPixelIs(image, wall, kWallColor)) << "the wall";
    ASSERT_TRUE(ReadPNG(openShot, image));
    EXPECT_TRUE(DetailRoomsPixelIs(image, cube, kSideRoomColor)) << "the side room's cube through the doorway";
    EXPECT_TRUE(DetailRoomsPixelIs(image, wall, kWallColor)) << "the wall";
}

// The hall is lit by a sun shining from the side room. While the doorway is closed the side room is culled, yet
// its pillar's shadow still falls through the opening onto the hall's floor (the shadow casters keep what shades
// the cells the camera sees); once the doorway opens, the lamp inside the side room lights its pale cube orange
// (the lights keep what reaches those cells).
TEST_F(OrvelPlayerRun, TheSideRoomsPillarShadowsTheHallWhileTheRoomIsCulledAndItsLampLightsItOnceOpen)
{
    using namespace sampledetailrooms;
    const std::string closedShot = s_Root + "/lit-closed.png", openShot = s_Root + "/lit-open.png";
    ASSERT_EQ(RunDetailRoomsThroughTheDoorway(s_Root + "/bundle", closedShot, openShot).exitCode, 0);
    // Where a point (x, y, z) before the camera lands in the 640 x 480 shot (240 pixels span tan 30 degrees).
    const auto pixel = [](const Image& image, float x, float y, float z) {
        const double scale = 240.0 / std::tan(M_PI / 6.0);
        const size_t column = size_t(std::lround(320.0 + x / z * scale)), row = size_t(std::lround(240.0 - y / z * scale));
        const uint8_t* p = &image.rgba[(row * image.width + column) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // On the floor in the pillar's shadow, and a little further on where the sun falls freely.
    const float shaded[3] = {-2.5f, kFloorTop, kPillarCenter[2]}, sunlit[3] = {-2.5f, kFloorTop, kPillarCenter[2] + 2.0f};
    const float face[3] = {kLitCubeCenter[0], kLitCubeCenter[1], kLitCubeCenter[2] - 1.0f};
    for (const std::string& shot : {closedShot, openShot})
    {
        Image image;
        ASSERT_TRUE(ReadPNG(shot, image));
        const std::array<int, 3> dark = pixel(image, shaded[0], shaded[1], shaded[2]),
                                 lit = pixel(image, sunlit[0], sunlit[1], sunlit[2]);
        for (int c = 0; c < 3; ++c)
            EXPECT_LT(dark[c] * 10, lit[c] * 6) << shot << ": the pillar's shadow on the floor, channel " << c << ": "
                                                << dark[c] << " against " << lit[c];
        const std::array<int, 3> cube = pixel(image, face[0], face[1], face[2]);
        if (shot == closedShot)
            EXPECT_TRUE(DetailRoomsPixelIs(image, int(std::lround(320.0 + face[0] / face[2] * 240.0 / std::tan(M_PI / 6.0))),
                                           kClearColor))
                << "the side room, lamp and cube, is culled behind the closed doorway";
        else
            EXPECT_GT(cube[0], cube[2] + 40) << "the lamp lights the pale cube orange: " << cube[0] << ", " << cube[1]
                                             << ", " << cube[2];
    }
}

// The level's script asks for half the screen: from then on each frame is rendered at 200 x 100 (the screenshot is
// taken of that frame, before the host stretches it over the 400 x 200 screen), the green block filling its left
// half, and the copy onto the screen raises no OpenGL ES error.
TEST_F(OrvelPlayerRun, TheHalfResolutionLevelRendersAtHalfTheSizeItsScriptAsksFor)
{
    using namespace samplehalfresolution;
    const std::string shot = s_Root + "/half-resolution.png";
    const RunResult run = RunCommand(PlayerCommand(
        s_Root + "/bundle", std::string("--level 'Half Resolution' --frame-time 0.0166667 --frames 30 --size 400x200") +
                                " --screenshot '" + shot + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerRunExpectLinesInOrder(run.output, {"SampleHalfResolution: asks for 200 x 100",
                                             "SampleHalfResolution: the screen renders at 200 x 100 from frame "});
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(ReadPNG(shot, image));
    ASSERT_EQ(image.width, 200u);
    ASSERT_EQ(image.height, 100u);
    const auto at = [&](int x, int y) { return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4]; };
    for (int y : {10, 50, 90})
    {
        for (int x : {5, 60, 97})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(at(x, y)[c], std::lround(kBlockColor[c] * 255), 3) << x << "," << y << " channel " << c;
        for (int x : {103, 140, 195})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(at(x, y)[c], std::lround(kClearColor[c] * 255), 3) << x << "," << y << " channel " << c;
    }
}
