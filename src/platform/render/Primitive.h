#pragma once
// The ready-made shapes: an object with a MeshFilter holding a shared primitive mesh and a
// MeshRenderer with the default material. (No collider: add one from platform/physics.)
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Mesh;
class Scene;
class Transform;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The editor's sizes: a unit cube, sphere and quad, a cylinder and capsule 2 high by 1 across,
// a 10 x 10 plane. Each mesh is made once and shared by every primitive of its kind.
const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type);
GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

}  // namespace engine
