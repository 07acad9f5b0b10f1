// The player with --graphics-api metal draws through the Metal device, whose layer renders on OpenGL ES: the run
// ends normally, the device is made at the screen's size, every committed command buffer completes, and the
// screen shot, read back through the device, shows the frame where the default device draws it, and never
// the layer's poison.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleTintedGlass.h"

namespace
{
std::string s_MetalRoot;

PlayerProcessResult RunMetalCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_MetalRoot + "/run.log");
}

class OrvelPlayerMetal : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-metal-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_MetalRoot = pattern;
        const PlayerProcessResult made =
            RunMetalCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_MetalRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunMetalCommand("rm -rf '" + s_MetalRoot + "'"); }

    static PlayerProcessResult Run(const std::string& options)
    {
        return RunMetalCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_MetalRoot + "/bundle' --home '" +
                               s_MetalRoot + "/home' --frame-time 0.0166667 " + options);
    }
    // The screen shots of a Metal run and a default run with the same options, of equal sizes.
    static void ShotsOfBothDevices(const std::string& name, const std::string& options, PlayerScreenshot& metal,
                                   PlayerScreenshot& es, std::string& metalOutput)
    {
        const std::string metalShot = s_MetalRoot + "/" + name + "-metal.png", esShot = s_MetalRoot + "/" + name + "-es.png";
        const PlayerProcessResult metalRun = Run(options + " --graphics-api metal --screenshot '" + metalShot + "'");
        metalOutput = metalRun.output;
        ASSERT_EQ(metalRun.exitCode, 0) << metalRun.output;
        const PlayerProcessResult esRun = Run(options + " --screenshot '" + esShot + "'");
        ASSERT_EQ(esRun.exitCode, 0) << esRun.output;
        ASSERT_TRUE(ReadPlayerScreenshot(metalShot, metal));
        ASSERT_TRUE(ReadPlayerScreenshot(esShot, es));
        ASSERT_EQ(metal.width, es.width);
        ASSERT_EQ(metal.height, es.height);
    }
};

} // namespace

namespace metalrun
{
// Lines that must appear in this order; answers the first missing one.
std::string FirstMissingInOrder(const std::string& output, std::initializer_list<const char*> lines)
{
    size_t at = 0;
    for (const char* line : lines)
    {
        const size_t found = output.find(line, at);
        if (found == std::string::npos)
            return line;
        at = found + 1;
    }
    return std::string();
}

uint32_t PixelAt(const PlayerScreenshot& shot, size_t x, size_t y)
{
    const uint8_t* p = &shot.rgba[(y * shot.width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// Pixels of two shots of equal sizes that differ by more than the tolerance the device comparisons allow.
size_t DifferingPixels(const PlayerScreenshot& a, const PlayerScreenshot& b)
{
    size_t different = 0;
    for (size_t y = 0; y < b.height; ++y)
        for (size_t x = 0; x < b.width; ++x)
            different += Near(PixelAt(a, x, y), PixelAt(b, x, y), 4) ? 0 : 1;
    return different;
}
} // namespace metalrun

TEST_F(OrvelPlayerMetal, SixtyFramesCompleteEveryCommandBuffer)
{
    const PlayerProcessResult run = Run("--frames 60 --graphics-api metal");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(metalrun::FirstMissingInOrder(run.output, {"Init: screen size 750x1334", "Initializing Metal device caps",
                                               "released before game frame 1",
                                               // The launch repaint is drawn but not presented.
                                               "Metal: 60 command buffers committed, 60 completed, 59 drawables presented"}),
              "")
        << run.output;
    EXPECT_EQ(run.output.find("Creating OpenGL ES"), std::string::npos) << run.output;
    // The one Metal error a run may hold is the one for draws that need fixed-function programs.
    size_t at = 0, metalLines = 0;
    while ((at = run.output.find("Metal: ", at)) != std::string::npos)
    {
        const size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end - at);
        if (line.find("command buffers committed") == std::string::npos && line.find("fixed-function") == std::string::npos)
            ADD_FAILURE() << line;
        ++metalLines;
        at = end;
    }
    EXPECT_GE(metalLines, 1u);
}

// The frame as the default device draws it: the clear colour around, the UI toolkit's widgets (buttons, the
// list, the slider, the panel) and the lit meshes, drawn by their own shaders' Metal programs, in the default
// run's colours.
TEST_F(OrvelPlayerMetal, TheScreenshotShowsTheClearAndTheWidgetsWhereTheDefaultRunDraws)
{
    const std::string metalShot = s_MetalRoot + "/metal.png", esShot = s_MetalRoot + "/es.png";
    const PlayerProcessResult metal = Run("--frames 3 --graphics-api metal --screenshot '" + metalShot + "'");
    ASSERT_EQ(metal.exitCode, 0) << metal.output;
    EXPECT_EQ(metal.output.find("Unsupported: 'Pexa/"), std::string::npos) << metal.output;
    const PlayerProcessResult es = Run("--frames 3 --screenshot '" + esShot + "'");
    ASSERT_EQ(es.exitCode, 0) << es.output;
    PlayerScreenshot metalImage, esImage;
    ASSERT_TRUE(ReadPlayerScreenshot(metalShot, metalImage));
    ASSERT_TRUE(ReadPlayerScreenshot(esShot, esImage));
    ASSERT_EQ(metalImage.width, 750u);
    ASSERT_EQ(metalImage.height, 1334u);
    ASSERT_EQ(esImage.width, metalImage.width);
    ASSERT_EQ(esImage.height, metalImage.height);
    const uint32_t clear = metalrun::PixelAt(esImage, 2, 2);
    // The corners show the clear: the frame was neither left unloaded (poison) nor black.
    for (const auto& corner : {std::pair<size_t, size_t>{2, 2}, {747, 2}, {747, 1100}, {747, 700}})
        EXPECT_TRUE(metalrun::Near(metalrun::PixelAt(metalImage, corner.first, corner.second), clear, 4))
            << corner.first << "," << corner.second << ": " << std::hex << metalrun::PixelAt(metalImage, corner.first, corner.second);
    // The first button, a list item, the list's "Top" button, the slider's fill and track, a panel's face; the
    // lit cube's top and side, the floor of the lower-left inset and the lit block of the lower-right one, drawn
    // by the default shader's own Metal programs at the default run's brightness.
    const std::pair<size_t, size_t> widgets[] = {{72, 48},   {655, 420}, {655, 350}, {60, 1100},  {200, 1100},
                                                 {567, 48},  {400, 520}, {350, 700}, {100, 1300}, {680, 1260}};
    for (const auto& point : widgets)
    {
        const uint32_t expected = metalrun::PixelAt(esImage, point.first, point.second);
        EXPECT_FALSE(metalrun::Near(expected, clear, 4)) << point.first << "," << point.second;
        EXPECT_TRUE(metalrun::Near(metalrun::PixelAt(metalImage, point.first, point.second), expected, 4))
            << point.first << "," << point.second << ": " << std::hex << metalrun::PixelAt(metalImage, point.first, point.second)
            << " default " << expected;
    }
}

// A level drawn with the unlit colour shader: its Metal programs draw the wall and the tower's block in the
// colours the default device gives them.
TEST_F(OrvelPlayerMetal, TheUnlitColourShaderDrawsAsOnTheDefaultDevice)
{
    const std::string metalShot = s_MetalRoot + "/rooms-metal.png", esShot = s_MetalRoot + "/rooms-es.png";
    const std::string level = "--frames 40 --level 'Detail and Rooms' --screenshot ";
    const PlayerProcessResult metal = Run(level + "'" + metalShot + "' --graphics-api metal");
    ASSERT_EQ(metal.exitCode, 0) << metal.output;
    EXPECT_EQ(metal.output.find("Unsupported: 'Sample/UnlitColor'"), std::string::npos) << metal.output;
    const PlayerProcessResult es = Run(level + "'" + esShot + "'");
    ASSERT_EQ(es.exitCode, 0) << es.output;
    PlayerScreenshot metalImage, esImage;
    ASSERT_TRUE(ReadPlayerScreenshot(metalShot, metalImage));
    ASSERT_TRUE(ReadPlayerScreenshot(esShot, esImage));
    ASSERT_EQ(metalImage.width, esImage.width);
    ASSERT_EQ(metalImage.height, esImage.height);
    // The grey wall on the left, the blue block in the middle, the dark background above them, and the floor the
    // default shader lights through its own Metal programs.
    for (const auto& point : {std::pair<size_t, size_t>{100, 400}, {395, 665}, {700, 200}, {400, 1100}})
    {
        const uint32_t expected = metalrun::PixelAt(esImage, point.first, point.second);
        EXPECT_TRUE(metalrun::Near(metalrun::PixelAt(metalImage, point.first, point.second), expected, 4))
            << point.first << "," << point.second << " default " << std::hex << expected;
    }
    EXPECT_NE(metalrun::PixelAt(esImage, 100, 400), metalrun::PixelAt(esImage, 700, 200));
    EXPECT_NE(metalrun::PixelAt(esImage, 395, 665), metalrun::PixelAt(esImage, 700, 200));
}

// The engine font's texts (glyphs written into their texture by rectangle updates) and the two textured quads
// (one showing a render texture through its id) draw as on the default device.
TEST_F(OrvelPlayerMetal, TheEngineFontTextsAndTheTexturedQuadsDrawAsOnTheDefaultDevice)
{
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("text", "--frames 3", metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(metalOutput.find("Unsupported: 'Sample/Unlit Texture'"), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("UploadTextureRect is not supported"), std::string::npos) << metalOutput;
    const uint32_t clear = metalrun::PixelAt(esImage, 2, 2);
    struct Area
    {
        const char* name;
        size_t x0, y0, x1, y1;
    };
    const Area areas[] = {
        {"\"Orvel red big\"", 150, 250, 600, 340},
        {"\"Engine font\"", 20, 370, 220, 415},
        {"the render texture's quad", 347, 954, 403, 1010},
        {"the white quad", 212, 1248, 250, 1278},
    };
    for (const Area& area : areas)
    {
        size_t drawn = 0, different = 0, pixels = 0;
        for (size_t y = area.y0; y < area.y1; ++y)
            for (size_t x = area.x0; x < area.x1; ++x, ++pixels)
            {
                const uint32_t expected = metalrun::PixelAt(esImage, x, y);
                drawn += metalrun::Near(expected, clear, 4) ? 0 : 1;
                different += metalrun::Near(metalrun::PixelAt(metalImage, x, y), expected, 4) ? 0 : 1;
            }
        EXPECT_GT(drawn, pixels / 10) << area.name;
        // Glyph edges may round differently; nothing else may differ.
        EXPECT_LT(different, pixels / 100 + 1) << area.name << ": " << different << " of " << pixels << " differ";
    }
}

// The "Shadows" level: Diffuse's shadow caster and shadowed programs draw the sun's and the spot's shadows of the
// cube where the default device draws them, in its colours; the log holds no Metal error and no unsupported Diffuse
// pass. (Shadow edges are left out: the Metal device's smaller video memory gives the sun a map of half the size.)
TEST_F(OrvelPlayerMetal, TheShadowsLevelsSunAndSpotShadowsDrawAsOnTheDefaultDevice)
{
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("shadows", "--level Shadows --frames 60", metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(metalOutput.find("Unsupported: 'Diffuse'"), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("Metal: a draw samples"), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("Compilation failed"), std::string::npos) << metalOutput;
    struct Point
    {
        const char* what;
        size_t x, y;
    };
    const Point points[] = {
        {"the sun's shadow", 650, 1000}, {"the sun's shadow", 700, 1050}, {"the sun's shadow", 420, 1000},
        {"the spot's shadow", 100, 800}, {"the spot's shadow", 200, 900}, {"sun and spot", 300, 1150},
        {"sun and spot", 700, 1250},     {"the cube's front", 350, 750},  {"the cube's top", 520, 600},
    };
    for (const Point& point : points)
    {
        const uint32_t expected = metalrun::PixelAt(esImage, point.x, point.y);
        EXPECT_TRUE(metalrun::Near(metalrun::PixelAt(metalImage, point.x, point.y), expected, 4))
            << point.what << " at " << point.x << "," << point.y << ": " << std::hex
            << metalrun::PixelAt(metalImage, point.x, point.y) << " default " << expected;
    }
    // The points show shadows: the sun's is darker than the spot's, which is darker than the floor both light.
    const auto red = [&](size_t x, size_t y) { return metalrun::PixelAt(metalImage, x, y) >> 24; };
    EXPECT_LT(red(650, 1000) + 60, red(100, 800));
    EXPECT_LT(red(100, 800) + 20, red(300, 1150));
}

// The "Shadows" level's point lamp renders its cube map face by face: the small cube's shadow behind it and the
// floor the lamp lights in front of it show as on the default device.
TEST_F(OrvelPlayerMetal, ThePointLampsCubeMapShadowFallsAsOnTheDefaultDevice)
{
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("lamp", "--level Shadows --frames 3 --size 320x240", metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(metalOutput.find("Pass 'SHADOWCASTER' shader state not supported"), std::string::npos) << metalOutput;
    struct Area
    {
        const char* name;
        size_t x0, y0, x1, y1;
        bool lampLit;
    };
    const Area areas[] = {
        {"the lamp's shadow of the small cube", 2, 182, 28, 202, false},
        {"the floor the lamp lights", 96, 182, 120, 236, true},
    };
    double green[2] = {0, 0};
    for (const Area& area : areas)
    {
        size_t different = 0, pixels = 0;
        for (size_t y = area.y0; y < area.y1; ++y)
            for (size_t x = area.x0; x < area.x1; ++x, ++pixels)
            {
                const uint32_t drawn = metalrun::PixelAt(metalImage, x, y);
                different += metalrun::Near(drawn, metalrun::PixelAt(esImage, x, y), 4) ? 0 : 1;
                green[area.lampLit ? 1 : 0] += double(drawn >> 16 & 0xFF);
            }
        green[area.lampLit ? 1 : 0] /= double(pixels);
        EXPECT_EQ(different, 0u) << area.name << ": " << different << " of " << pixels << " differ";
    }
    // The green lamp's light is missing in its shadow.
    EXPECT_LT(green[0], green[1] - 30.0);
}

// The demo level's webcam quad: the camera's frames come as Metal textures, which the device takes under the
// webcam texture's id (a placeholder stands in before the first), so the quad shows the camera's colour.
TEST_F(OrvelPlayerMetal, TheWebcamQuadShowsTheCamerasFramesAsOnTheDefaultDevice)
{
    {
        std::ofstream cameras(s_MetalRoot + "/cameras.script");
        cameras << "camera Sample Cam back\nframe 5 colour FF8020\n";
    }
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("webcam", "--frames 30 --size 750x1334 --camera-script '" + s_MetalRoot + "/cameras.script'",
                       metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(metalrun::FirstMissingInOrder(metalOutput, {"SampleWebcam: playing yes at 320 x 240"}), "") << metalOutput;
    // The quad's middle in the physics corner's strip.
    for (size_t y = 1260; y < 1268; ++y)
        for (size_t x = 230; x < 238; ++x)
        {
            const uint32_t drawn = metalrun::PixelAt(metalImage, x, y);
            EXPECT_TRUE(metalrun::Near(drawn, metalrun::PixelAt(esImage, x, y), 4)) << x << "," << y << ": " << std::hex << drawn;
            EXPECT_TRUE(metalrun::Near(drawn, 0xFF8020FFu, 4)) << x << "," << y << ": " << std::hex << drawn;
        }
}

// The pre-pass level ("Baked Lighting") as on OpenGL ES 3.0, the picture the right way up: the lightmapped floor drawn
// forward, the ball (its base and final passes, the probes, the lamp's and the sun's light drawn into the light
// buffer through the copied depth), the sun's shadow of the ball on the tile at its right (collected on screen), the
// spot's pool on the tile at its left with the hanging square's shadow in it, and the background; no pre-pass shader
// is unsupported. Shadow edges are left out (the Metal device's smaller video memory gives the sun a smaller map).
TEST_F(OrvelPlayerMetal, ThePrePassLevelLightsAsOnOpenGLES3)
{
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("prepass", "--frames 60 --level 'Baked Lighting' --graphics-api gles3", metalImage, esImage,
                       metalOutput);
    ASSERT_FALSE(HasFailure());
    for (const char* shader : {"Hidden/Internal-PrePassLighting", "Hidden/Internal-PrePassCollectShadows",
                               "Hidden/BlitCopy", "Sample/Lightmapped", "Diffuse'"})
        EXPECT_EQ(metalOutput.find(std::string("Unsupported: '") + shader), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("Compilation failed"), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("Metal: a draw samples"), std::string::npos) << metalOutput;
    struct Point
    {
        const char* name;
        size_t x, y;
    };
    const Point points[] = {{"the floor's warm left", 100, 1200},   {"the floor's cool right", 650, 1200},
                            {"the background", 375, 200},           {"the ball's sunlit left", 300, 520},
                            {"the ball's top", 375, 470},           {"the ball's middle", 375, 600},
                            {"the ball's lower right", 400, 700},   {"the ball's right", 440, 690},
                            {"the tile in the ball's shadow", 600, 680}, {"the sunlit tile", 650, 640},
                            {"the square's shadow in the pool", 150, 680}, {"the spot's pool", 30, 700},
                            {"the hanging square", 130, 490}};
    for (const Point& point : points)
    {
        const uint32_t expected = metalrun::PixelAt(esImage, point.x, point.y);
        EXPECT_TRUE(metalrun::Near(metalrun::PixelAt(metalImage, point.x, point.y), expected, 4))
            << point.name << ": " << std::hex << metalrun::PixelAt(metalImage, point.x, point.y) << " OpenGL ES 3.0 "
            << expected;
    }
    // The points show the lights: the sun's tile is brighter than its shadow, the spot's pool than the square's
    // shadow in it, and the floor at the bottom is not the background (a picture upside down would show it there).
    const auto red = [&](size_t x, size_t y) { return metalrun::PixelAt(metalImage, x, y) >> 24; };
    EXPECT_GT(red(650, 640), red(600, 680) + 80);
    EXPECT_GT(red(30, 700), red(150, 680) + 60);
    EXPECT_GT(red(100, 1200), red(375, 200) + 80);
}

// The "Terrain" level as OpenGL ES 3.0 draws it: the splat passes' sand, grass and rock with the hill's snow, the
// trees (bark and leaves near, imposters far) and the waving grass in front, each drawn by its own Metal programs.
// Grass blades a pixel wide may round differently at their edges; nothing else may differ.
TEST_F(OrvelPlayerMetal, TheTerrainLevelsSplatTreesAndGrassDrawAsOnOpenGLES3)
{
    PlayerScreenshot metalImage, esImage;
    std::string metalOutput;
    ShotsOfBothDevices("terrain", "--frames 60 --level Terrain --graphics-api gles3", metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    for (const char* line : {"Unsupported: '", "Compilation failed", "Metal: a draw samples"})
        EXPECT_EQ(metalOutput.find(line), std::string::npos) << line << "\n" << metalOutput;
    struct Area
    {
        const char* name;
        size_t x0, y0, x1, y1, allowedPerMille;
    };
    const Area areas[] = {
        {"the trees on the plain", 180, 560, 600, 720, 1},
        {"the hill's splat and its trees", 120, 380, 700, 640, 1},
        {"the sand on the left", 0, 660, 150, 840, 1},
        {"the grass in front", 0, 800, 750, 1040, 10},
        {"the whole picture", 0, 0, metalImage.width, metalImage.height, 2},
    };
    for (const Area& area : areas)
    {
        size_t different = 0, pixels = 0;
        for (size_t y = area.y0; y < area.y1; ++y)
            for (size_t x = area.x0; x < area.x1; ++x, ++pixels)
            {
                const uint32_t expected = metalrun::PixelAt(esImage, x, y);
                different += metalrun::Near(metalrun::PixelAt(metalImage, x, y), expected, 4) ? 0 : 1;
            }
        EXPECT_LE(different, pixels * area.allowedPerMille / 1000)
            << area.name << ": " << different << " of " << pixels << " differ";
    }
}

// The immediate-mode GUI's textures, clipped to their areas ("GUI Demo"), and the projector's ring, the lens
// flares and the light halos ("Scene Effects"), drawn by their own Metal programs as OpenGL ES 3.0 draws them.
TEST_F(OrvelPlayerMetal, TheGUITexturesProjectorFlaresAndHalosDrawAsOnOpenGLES3)
{
    struct Level
    {
        const char* name;
        std::vector<const char*> shaders;
    };
    const Level levels[] = {
        {"GUI Demo", {"Hidden/Internal-GUITexture", "Hidden/Internal-GUITextureClip", "Hidden/Internal-GUITextureClipText"}},
        {"Scene Effects", {"Sample/Projector Multiply", "Hidden/Internal-Flare", "Hidden/Internal-Halo"}},
    };
    for (const Level& level : levels)
    {
        SCOPED_TRACE(level.name);
        PlayerScreenshot metalImage, esImage;
        std::string metalOutput;
        ShotsOfBothDevices(std::string("effects-") + level.name[0],
                           std::string("--frames 30 --level '") + level.name + "' --graphics-api gles3", metalImage, esImage,
                           metalOutput);
        ASSERT_FALSE(HasFailure());
        for (const char* shader : level.shaders)
            EXPECT_EQ(metalOutput.find(std::string("Unsupported: '") + shader), std::string::npos) << metalOutput;
        const size_t different = metalrun::DifferingPixels(metalImage, esImage);
        EXPECT_LE(different, esImage.width * esImage.height / 1000) << different << " pixels differ";
    }
}

// The sample's default level (the font's texts, the additive sparks, the alpha-blended puffs and the sprites'
// vertex-colour blend) and "Canvas UI" (the canvas's images and texts), drawn by their shaders' own Metal programs
// as OpenGL ES 3.0 draws them: the log names no unsupported pass, so none fell back to fixed function.
TEST_F(OrvelPlayerMetal, TheFontParticleSpriteAndCanvasShadersDrawAsOnOpenGLES3)
{
    // Each level's shot name and options.
    const std::pair<const char*, const char*> levels[] = {
        {"default-level", "--frames 30 --graphics-api gles3"},
        {"canvas-ui", "--frames 30 --level 'Canvas UI' --graphics-api gles3"},
    };
    for (const auto& [shotName, options] : levels)
    {
        SCOPED_TRACE(shotName);
        PlayerScreenshot metalImage, esImage;
        std::string metalOutput;
        ShotsOfBothDevices(shotName, options, metalImage, esImage, metalOutput);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(metalOutput.find("Unsupported: '"), std::string::npos) << metalOutput;
        const size_t different = metalrun::DifferingPixels(metalImage, esImage);
        EXPECT_LE(different, esImage.width * esImage.height / 1000) << different << " pixels differ";
    }
}

namespace metalrun
{
// A rectangle of the level (centre, half sizes in units) on a shot of the main camera's 60-degree view:
// left, top, right, bottom in pixels.
std::array<long, 4> ProjectedPixels(const PlayerScreenshot& shot, const float centre[3], double halfWidth, double halfHeight)
{
    const double perUnit = shot.height * 0.5 / (centre[2] * std::tan(M_PI / 6.0));
    const double x = shot.width * 0.5 + centre[0] * perUnit, y = shot.height * 0.5 - centre[1] * perUnit;
    return {std::lround(x - halfWidth * perUnit), std::lround(y - halfHeight * perUnit),
            std::lround(x + halfWidth * perUnit), std::lround(y + halfHeight * perUnit)};
}

// A colour (RGBA, alpha kept) multiplied by the glass's tint.
uint32_t Tinted(uint32_t colour)
{
    uint32_t tinted = colour & 0xFF;
    for (int channel = 0; channel < 3; ++channel)
    {
        const int shift = 24 - 8 * channel;
        tinted |= uint32_t(std::lround(double(colour >> shift & 0xFF) * sampletintedglass::kTint[channel])) << shift;
    }
    return tinted;
}
} // namespace metalrun

// The demo level's glass pane grabs the screen behind it into a render texture and shows it tinted and shifted
// right: through the glass the blue bar shows left of its place, over the clear colour that lies there, and the
// pane's right edge shows the tinted pixels beside it; pixels a blend over the scene cannot give. The Metal device
// (its grab copies by a blit) and OpenGL ES 2.0 give what the default device gives.
TEST_F(OrvelPlayerMetal, TheGlassPaneShowsTheGrabbedSceneTintedAndShiftedOnEveryDevice)
{
    PlayerScreenshot metalImage, esImage, gles2Image;
    std::string metalOutput;
    ShotsOfBothDevices("glass", "--frames 3", metalImage, esImage, metalOutput);
    ASSERT_FALSE(HasFailure());
    const std::string gles2Shot = s_MetalRoot + "/glass-gles2.png";
    const PlayerProcessResult gles2 = Run("--frames 3 --graphics-api gles2 --screenshot '" + gles2Shot + "'");
    ASSERT_EQ(gles2.exitCode, 0) << gles2.output;
    ASSERT_TRUE(ReadPlayerScreenshot(gles2Shot, gles2Image));
    ASSERT_EQ(gles2Image.width, esImage.width);
    EXPECT_EQ(metalOutput.find("Metal: grab"), std::string::npos) << metalOutput;
    EXPECT_EQ(metalOutput.find("Unsupported: 'Sample/Tinted Glass'"), std::string::npos) << metalOutput;

    using namespace sampletintedglass;
    const std::array<long, 4> pane = metalrun::ProjectedPixels(esImage, kPanePosition, kPaneHalfWidth, kPaneHalfHeight);
    const std::array<long, 4> bar = metalrun::ProjectedPixels(esImage, kBarPosition, kBarHalfWidth, kBarHalfHeight);
    const long shift = std::lround(kShiftAcross * double(esImage.width));
    // The layout the checks rely on: the bar starts inside the pane, far enough in that its shifted image has clear
    // colour behind it, and stands out past the pane's right edge.
    ASSERT_LT(pane[0], bar[0] - shift - 4);
    ASSERT_LT(bar[0], pane[2] - 4);
    ASSERT_LT(pane[2] + 4, bar[2]);
    const long barMiddle = (bar[1] + bar[3]) / 2;
    const uint32_t barColour = uint32_t(kBarColor[0]) << 24 | uint32_t(kBarColor[1]) << 16 | uint32_t(kBarColor[2]) << 8 | 0xFF;
    const uint32_t clear = metalrun::PixelAt(esImage, 2, 2);
    struct Shot
    {
        const char* device;
        const PlayerScreenshot& image;
    };
    for (const Shot& shot : {Shot{"Metal", metalImage}, Shot{"OpenGL ES 3.0", esImage}, Shot{"OpenGL ES 2.0", gles2Image}})
    {
        const auto at = [&](long x, long y) { return metalrun::PixelAt(shot.image, size_t(x), size_t(y)); };
        // Left of the bar's place, where the clear colour lies behind the glass: the bar, tinted.
        for (long x = bar[0] - shift + 2; x < bar[0] - 2; x += 4)
            EXPECT_TRUE(metalrun::Near(at(x, barMiddle), metalrun::Tinted(barColour), 3))
                << shot.device << " " << x << "," << barMiddle << ": " << std::hex << at(x, barMiddle);
        // The pane's right edge: what lies a shift to its right, outside the pane, tinted (the bar and the clear
        // colour above and below it). A grab turned upside down or not taken shows other colours here.
        for (long y = pane[1] + 3; y < pane[3] - 2; y += 6)
            for (long x = pane[2] - shift + 3; x < pane[2] - 2; x += 6)
                EXPECT_TRUE(metalrun::Near(at(x, y), metalrun::Tinted(at(x + shift, y)), 3))
                    << shot.device << " " << x << "," << y << ": " << std::hex << at(x, y) << " beside "
                    << at(x + shift, y);
        EXPECT_TRUE(metalrun::Near(at(pane[0] + 3, pane[1] + 3), metalrun::Tinted(clear), 3)) << shot.device;
    }
    // Every pixel of the pane as the default device draws it.
    size_t different = 0, pixels = 0;
    for (long y = pane[1] + 1; y < pane[3] - 1; ++y)
        for (long x = pane[0] + 1; x < pane[2] - 1; ++x, ++pixels)
        {
            const uint32_t expected = metalrun::PixelAt(esImage, size_t(x), size_t(y));
            different += metalrun::Near(metalrun::PixelAt(metalImage, size_t(x), size_t(y)), expected, 4) ? 0 : 1;
            different += metalrun::Near(metalrun::PixelAt(gles2Image, size_t(x), size_t(y)), expected, 4) ? 0 : 1;
        }
    EXPECT_EQ(different, 0u) << different << " of " << pixels << " pixels differ";
}
