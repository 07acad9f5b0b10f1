#pragma once
// Mesh fixtures from text: a mesh described line by line is built with the engine's own mesh operations,
// written with the mesh's own writer and put in a serialized file as its one object (local ID 1).
//
//   name NAME                 the mesh's name
//   compression LEVEL         0 (raw) to 3
//   usage FLAGS               the collision data cooked on load: 4 a triangle mesh, 2 a convex mesh
//   v X Y Z / n X Y Z / uv U V / color R G B A (bytes)    one vertex attribute per line, in vertex order
//   tri A B C                 a triangle of the first submesh
//   tri2 A B C                a triangle of the second submesh
//   skin W0 W1 W2 W3 B0 B1 B2 B3                           one bone influence per vertex
//   bind E00 E01 ... E33      a bind pose, row by row
//   bonename PATH             the next bone's path below its Animator (bones in bind-pose order), for skinning
//                             from an Animator's skeleton
//   delta INDEX DX DY DZ      a blend-shape delta of the one frame of the one channel (full weight 100)
//   channel NAME              that channel's name ("shape" when not given)
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

class Mesh;

// Fills a new mesh from the text; false with the line's problem.
bool BuildMeshFromText(const std::string& text, Mesh& mesh, std::string& error);
// The mesh built from the text as its writer stores it, at the level given (-1: the text's own).
bool MeshFixtureBody(const std::string& text, int compression, std::vector<uint8_t>& body, std::string& error);
// The body of the mesh built from the text file at path; empty, with a message naming the file, when it cannot be
// read or built. Lines of extraLines follow the file's.
std::vector<uint8_t> MeshFixtureBodyFromFile(const char* path, int compression, const std::string& extraLines = "");
// The serialized file of the mesh built from the text, at the level given (-1: the text's own).
bool MeshFixtureFile(const std::string& text, int compression, std::vector<uint8_t>& file, std::string& error);
