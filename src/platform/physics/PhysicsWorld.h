#pragma once
// PhysicsWorld: the scene's Bullet world, one per scene (a SceneSystem, added by the first
// Collider or Rigidbody that is enabled).
//
// One fixed step (FixedStep, after every component's FixedUpdate):
//   1. Sync: builds the shapes of colliders and bodies enabled or refreshed since the last step,
//      and takes poses that code wrote into transforms (teleports; kinematic bodies follow).
//   2. Steps Bullet `substeps` times; before each internal step the step listeners run (vehicle
//      drivetrains), after each the contact impulses are gathered.
//   3. Writes the moving bodies' poses back into their transforms and carries body triggers.
//   4. Reports trigger overlaps that began or ended (see Collider.h), after the world is
//      consistent again, so a callback may move, enable or disable objects.
// The 1/60 s step with the default 10 solver iterations holds a 20 t trailer's kingpin to a
// fraction of a millimetre; more substeps only cost time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btCollisionObject;
class btRigidBody;
class btDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

class PhysicsWorld : public SceneSystem {
public:
    // Work that runs around each internal Bullet step (a vehicle's drivetrain and joints).
    class StepListener {
    public:
        virtual ~StepListener() = default;
        virtual void PrePhysicsStep(float dt) = 0;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Scene& scene) { return scene.GetOrAddSystem<PhysicsWorld>(); }

    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    int substeps() const { return substepCount; }
    void SetSubsteps(int count) { substepCount = count < 1 ? 1 : count; }
    void SetSolverIterations(int count);

    void FixedStep(float dt) override;
    void OnComponentRemoved(Component& component) override;

    // The closest solid collider along the ray (triggers are passed through).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr);

    // Builds whatever is pending now, so that a body exists before the first step.
    void Sync();
    btRigidBody* Build(Rigidbody& rigidbody);
    btDiscreteDynamicsWorld& bulletWorld() { return *world; }
    void AddStepListener(StepListener* listener);
    void RemoveStepListener(StepListener* listener);
    // The collider a Bullet object (or one child of a body's compound) stands for.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    int stepCount() const { return steps; }
    // Grows whenever a static collider is added, removed, rebuilt or moved: a reader that
    // gathered static colliders (the wheel rays' ground) knows when to gather again. Null for a
    // Bullet world no PhysicsWorld owns.
    static const std::uint64_t* StaticsStampOf(const btDynamicsWorld& bulletWorld);

private:
    friend class Collider;
    friend class Rigidbody;

    struct Pair {
        Collider* a;  // a < b
        Collider* b;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    void AssignColliders();
    void BuildBody(Rigidbody& rigidbody);
    void PlaceStatic(Collider& collider, bool force);
    static void Watch(Collider& collider, bool on);
    void PlaceBodyTriggers(Rigidbody& rigidbody);
    void TakeTransforms();
    void WriteTransforms();
    void GatherImpulses();
    void FindOverlaps();
    void Deliver(Collider& self, Collider& other, bool enter);
    void DropPairs(const Collider& collider);
    static void PreTick(btDynamicsWorld* world, float timeStep);
    static void PostTick(btDynamicsWorld* world, float timeStep);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<StepListener*> listeners;
    bool assignmentDirty = false;
    int substepCount = 1;
    int steps = 0;
    std::uint64_t staticsStamp = 1;
    std::uint64_t placedWatchedStamp = 0;  // Transform::WatchedStamp() when statics were last placed

    // Overlaps of this step and the last, each sorted; events to deliver. Reused every step.
    std::vector<Pair> overlaps, previousOverlaps;
    std::vector<Event> events;
};

}  // namespace engine
