#pragma once
// The sample level's physics: the physics manager's settings, a static floor box, a box on a Rigidbody
// that falls onto it, and a capsule standing beside it; then the physics corner: a ball dropped beside the crate,
// a kinematic pusher its script carries into a loose box, a body standing on a raycast-collider leg, and a wedge
// mesh on a mesh collider with a ball rolling down it.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplephysics
{
// Where the sample puts things; tests read the same numbers.
constexpr float kFloorTop = 0.5f;     // the floor box is 20 x 1 x 20, centred at the origin
constexpr float kCrateStartY = 4.0f;  // the crate is a unit box
constexpr float kCrateRestY = kFloorTop + 0.5f;

// The physics corner (local IDs 1700 to 1729 of the main data, after everything else: the pusher's script asset
// first).
constexpr int32_t kCornerScriptLocalID = 1700;
constexpr int32_t kCornerFirstLocalID = 1701;
constexpr float kBallRadius = 0.5f;
constexpr float kBallStartX = 0.0f;
constexpr float kBallStartY = 5.0f;
constexpr float kBallStartZ = -2.0f; // beside the crate, off the pusher's line
constexpr float kPusherStartX = -7.0f;
constexpr float kLooseBoxStartX = -5.5f;
constexpr float kPushSpeed = 1.5f;    // units a second, along X
constexpr float kPushSeconds = 2.0f;  // then the pusher stops
constexpr float kReportAfter = 3.0f;  // seconds of game time before the corner is reported
constexpr float kLegLength = 1.0f;
constexpr float kLegBodyStartX = 6.0f;
constexpr float kLegBodyStartY = 3.0f;
// The ramp: a wedge mesh on a mesh collider, falling along +X from 1.5 above the floor to the floor at its foot,
// 3 long and 2 deep, with a static stop box past the foot. A second ball rolls down it and rests against the stop.
constexpr int32_t kRampMeshLocalID = 1718;
constexpr float kRampFootX = 0.0f;
constexpr float kRampZ = 4.0f;
constexpr float kRampLength = 3.0f;
constexpr float kRampHeight = 1.5f;
constexpr float kRampStopX = 2.0f;  // a unit box: its face towards the ramp at 1.5
constexpr float kRampBallStartX = -2.5f;
constexpr float kRampBallStartY = 3.5f;
constexpr float kRampRayX = -1.5f;  // straight down onto the ramp's first triangle
constexpr float kRampRayZ = 4.5f;

// What the corner looks like, seen by its own camera "Physics Camera" in a low strip at the screen's lower
// left, below what the picture tests look at (local IDs 1773 to 1785, after the 2D stack): the ball a shaded red
// sphere, the floor a chequer of two greens. The looks are on a layer of their own, which the main camera leaves out.
// The walker: a character controller its script moves along +X onto a 0.25 step once the corner has been
// reported, from local ID 2400.
constexpr int32_t kWalkerScriptLocalID = 2400;
constexpr float kWalkZ = -6.0f;
constexpr float kStepX = 0.0f;        // the step spans x -1..1
constexpr float kStepWidth = 2.0f;
constexpr float kStepHeight = 0.25f;
constexpr float kStepTop = kFloorTop + kStepHeight;
constexpr float kWalkerStartX = -3.0f;
constexpr float kWalkerHeight = 2.0f;
constexpr float kWalkerRadius = 0.3f;
constexpr float kWalkerSkin = 0.02f;  // a thin skin: the walker stands within 0.05 of what it stands on
constexpr float kWalkAfter = 3.2f;    // seconds: after the corner's report
constexpr float kWalkSpeed = 1.0f;
constexpr float kWalkSeconds = 2.5f;  // ends at x -0.5, on the step
constexpr int32_t kCornerLayer = 9;
constexpr char kCornerLayerName[] = "Physics Corner";
constexpr int32_t kCameraFirstLocalID = 1773;
constexpr float kCornerViewport[4] = {0.0f, 0.0f, 0.35f, 0.105f}; // x, y (from the bottom), width, height
constexpr float kCameraPosition[3] = {-1.0f, 4.0f, -7.0f}; // a little left: the ball shows right of the middle
constexpr float kCameraPitchDegrees = 25.0f; // looking down towards the corner's middle
constexpr float kCameraFieldOfView = 30.0f; // the strip is low: a narrow view keeps the ball large
constexpr uint8_t kBallColor[3] = {220, 60, 50};                         // lit full on; shaded darker away
constexpr uint8_t kFloorColors[2][3] = {{70, 150, 80}, {55, 125, 65}};   // the chequer's two greens
constexpr uint8_t kCornerClearColor[3] = {40, 46, 56};
// The contact corner (local IDs 2250 to 2299, after the 2D stack): a trigger zone the crate falls through, a hinge
// pendulum, a box held by a weak fixed joint that a falling weight breaks, and a balloon a constant force lifts.
// The crate carries the script that logs its trigger and floor messages and the balloon's rise; the held box
// carries one that logs the joint breaking.
constexpr int32_t kContactsScriptLocalID = 2250;
constexpr int32_t kCrateScriptLocalID = 2251;
constexpr int32_t kContactsFirstLocalID = 2252;
// A 1 x 0.5 x 2 trigger box the crate's +X side falls through; rays down the crate's middle pass beside it.
constexpr float kTriggerZoneX = 0.7f;
constexpr float kTriggerZoneY = 2.5f;
constexpr float kPendulumPivotX = -8.0f;
constexpr float kPendulumPivotY = 5.0f;
constexpr float kPendulumZ = -6.0f;
constexpr float kPendulumLength = 2.0f; // the bob starts level with the pivot, on the +X side
constexpr float kBobRadius = 0.4f;      // drawn as the resources' cube (2 across) scaled to the bob's size
// "Contacts Camera": a small viewport near the lower right, looking along -Z at the pendulum from in front of it.
constexpr float kContactsViewport[4] = {0.80f, 0.02f, 0.17f, 0.085f}; // x, y, width, height: below the sprites, clear of the corner
constexpr float kContactsCameraDistance = 6.0f;
constexpr float kBobColor[3] = {0.9f, 0.1f, 0.1f};
constexpr float kHeldBoxX = 8.0f;
constexpr float kHeldBoxY = 2.5f;
constexpr float kHeldBoxZ = -6.0f;
constexpr float kHeldBreakForce = 15.0f; // the box's own weight (9.81 N) stays below it
constexpr float kWeightY = 10.0f; // it lands after the crate
constexpr float kWeightMass = 5.0f;
constexpr float kBalloonX = 4.0f;
constexpr float kBalloonY = 1.5f;
constexpr float kBalloonZ = -6.0f;
constexpr float kBalloonLift = 12.0f; // newtons up on a unit mass: more than its weight

// The hammock (local IDs 10000 to 10017): a cloth of a 12 x 12 grid, 2 across, hung between two post boxes 2 apart
// with collision response 0.5, and a 1 kg box dropped into it; the box's script logs its height above the floor.
// The cloth, striped blue and cream across its length, is drawn by its cloth renderer on the corner's layer, in the
// right part of the corner camera's strip.
constexpr int32_t kHammockScriptLocalID = 10000;
constexpr int32_t kHammockMeshLocalID = 10001;
constexpr int32_t kHammockFirstLocalID = 10002;
constexpr float kHammockX = 3.0f;
constexpr float kHammockZ = -2.0f;
constexpr int kHammockGrid = 12;
constexpr float kHammockWidth = 2.0f;          // the posts stand at its two edges along X
constexpr float kHammockHeight = 1.9f;         // above the floor
constexpr float kHammockPostHeight = 2.0f;
constexpr float kHammockBoxSize = 0.3f;
constexpr float kHammockBoxStartHeight = 2.6f; // above the floor
constexpr float kHammockResponse = 0.5f;

std::vector<uint8_t> PhysicsManagerBody();
// Beside it a 1 kg box hangs from a spring joint to the world (local IDs 10018 to 10022): its hook where it starts,
// the band 0.5 to 1, a stiff spring that carries its weight 0.025 past the band.
constexpr int32_t kSpringFirstLocalID = 10018;
constexpr float kSpringX = 6.0f;
constexpr float kSpringZ = -3.0f;
constexpr float kSpringHookY = 4.0f;
constexpr float kSpringMin = 0.5f;
constexpr float kSpringMax = 1.0f;
constexpr float kSpringStiffness = 400.0f;
constexpr float kSpringDamper = 20.0f;
constexpr uint8_t kHammockStripes[2][3] = {{40, 80, 190}, {235, 225, 200}};
// A cape (local IDs 10200 to 10209): a strip of 3 x 7 vertices, 0.8 wide and 1.2 long, hanging from its top bone at
// its bind pose, skinned to two bones (the top row to the first), with a skinned cloth whose top row is pinned and
// whose lower rows may swing out kCapeReachPerRow more each row down. Purple, on the corner's layer.
constexpr int32_t kCapeFirstLocalID = 10200;
constexpr float kCapeX = -3.0f;
constexpr float kCapeTopY = 3.0f;
constexpr float kCapeZ = -4.0f;
constexpr float kCapeWidth = 0.8f;
constexpr float kCapeLength = 1.2f;
constexpr int kCapeColumns = 3;
constexpr int kCapeRows = 7;
constexpr float kCapeReachPerRow = 0.05f;
constexpr uint8_t kCapeColor[3] = {150, 60, 170};
void AddCape(SerializedFileWriter& file, int32_t vertexColorShader);
// A cart (local IDs 10210 to 10217): a 1 kg box body 0.8 x 0.4 x 1.2 dropped onto the floor on four wheel colliders
// at its lower corners, each of radius kCartWheelRadius with kCartTravel of suspension resting half compressed
// without load. It stands turned a quarter about Y, rolling along X, so the corner camera sees it side on. The
// hammock's script logs how high above the floor the cart comes to rest. Its looks (10218 to 10239): a brown box
// and four dark wheels with pale hubs, drawn through the vertex-colour shader.
constexpr int32_t kCartFirstLocalID = 10210;
constexpr int32_t kCartLooksFirstLocalID = 10218;
// Its script (10240, 10241): the looks follow the wheels' poses, down the suspension and turned as they rolled.
constexpr int32_t kCartWheelsScriptLocalID = 10240;
constexpr float kCartX = -1.8f;
constexpr float kCartZ = -1.5f;
constexpr float kCartStartHeight = 1.0f; // its centre above the floor
constexpr float kCartSize[3] = {0.8f, 0.4f, 1.2f};
constexpr float kCartWheelRadius = 0.25f;
constexpr float kCartWheelWidth = 0.1f;
constexpr float kCartTravel = 0.2f;
constexpr float kCartSpring = 200.0f;
constexpr float kCartDamper = 20.0f;
constexpr float kCartTarget = 0.5f;
constexpr float kCartMass = 1.0f;
constexpr uint8_t kCartBodyColor[3] = {170, 100, 40};
constexpr uint8_t kCartTyreColor[3] = {32, 30, 30};
constexpr uint8_t kCartHubColor[3] = {200, 200, 190};
// Where the cart's centre rests above the floor: each wheel carries a quarter of its weight.
constexpr float kCartRestHeight = kCartSize[1] * 0.5f + kCartTravel + kCartWheelRadius -
                                  (kCartTarget * kCartTravel + kCartMass * 9.81f / (4.0f * kCartSpring));
void AddCart(SerializedFileWriter& file, int32_t vertexColorShader);
// The hammock, its mesh, its looks (drawn through the vertex-colour shader of that local ID) and the box with its
// script.
void AddHammock(SerializedFileWriter& file, int32_t vertexColorShader);
// Adds the three game objects with their components from the local ID on (12 IDs).
void AddPhysicsObjects(SerializedFileWriter& file, int32_t firstID);
void AddPhysicsCorner(SerializedFileWriter& file);
// The corner's camera and looks, drawn through the vertex-colour shader of that local ID.
// A step box and the walker with its controller and script.
void AddControllerWalk(SerializedFileWriter& file);
void AddPhysicsCornerCamera(SerializedFileWriter& file, int32_t vertexColorShader);
// crate: the crate's game object (AddPhysicsObjects' first ID + 3); the bob is drawn with the cube mesh and the
// lit shader of those local IDs.
void AddContactsCorner(SerializedFileWriter& file, int32_t crate, int32_t cubeMesh, int32_t shader);
} // namespace samplephysics
