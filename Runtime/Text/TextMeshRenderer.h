#pragma once
// The text mesh's link to the mesh renderer (exact class 23) of its game object.
class Mesh;
namespace Orvel
{
class GameObject;
}

bool HasTextMeshRenderer(Orvel::GameObject& gameObject);
// Gives the game object's mesh renderer the mesh; nothing without one.
void SetTextMeshOnRenderer(Orvel::GameObject& gameObject, Mesh* mesh);
