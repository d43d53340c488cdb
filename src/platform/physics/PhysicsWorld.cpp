/*
 * Keeps a Bullet world in step with the scene's transforms. Registering a component only sets
 * dirty flags; Sync later assigns colliders to bodies and builds the shapes, before a fixed step,
 * a raycast or a Build needs them. FixedStep then takes poses set from outside, runs the substeps,
 * writes simulated poses back and turns contact manifolds into trigger events. Bullet objects lead
 * back to their Collider or Rigidbody through the user pointer, with the user index telling which,
 * and the pair filter, contact gathering and ray queries depend on the two agreeing.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// What a Bullet object's user pointer holds.
enum ObjectKind : int { KindNone = -1, KindCollider = 1, KindBody = 2 };

// Broadphase groups. Static colliders never pair with each other or with static triggers;
// triggers on bodies meet everything.
constexpr int BodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int StaticTriggerGroup = 1 << 6;
constexpr int BodyTriggerGroup = 1 << 7;
constexpr int AllGroups = btBroadphaseProxy::AllFilter;
// AllFilter has every bit set, so each XOR clears one: static colliders still meet bodies and
// triggers on bodies, but neither each other nor static triggers.
constexpr int StaticMask = AllGroups ^ StaticGroup ^ StaticTriggerGroup;
constexpr int StaticTriggerMask = BodyGroup | BodyTriggerGroup;

// Null means the object belongs to no body, as for a static collider or a trigger standing in the
// world.
Rigidbody* OwnerOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
        case KindBody:
            return static_cast<Rigidbody*>(object->getUserPointer());
        case KindCollider:
            return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
        default:
            return nullptr;
    }
}

bool IsTriggerObject(const btCollisionObject* object) {
    return object->getUserIndex() == KindCollider && static_cast<Collider*>(object->getUserPointer())->isTrigger;
}

// Drops pairs of two parts of one body (a body's trigger and its own shape) before any
// narrowphase work is spent on them.
struct SameBodyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A filter callback replaces Bullet's own group and mask test, so that test is repeated
        // here; without it the groups above would have no effect.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Rigidbody* a = OwnerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Rigidbody* b = OwnerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !(a && a == b);
    }
};

// Pose of the collider's shape: the object's pose with `center` (scaled) applied.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBullet(t.TransformPoint(c.center), t.rotation());
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter(std::make_unique<SameBodyFilter>()) {
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    world->getSolverInfo().m_numIterations = 10;
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static objects are re-boxed only when they move (PlaceStatic), not every step.
    world->setForceUpdateAllAabbs(false);
    // Both calls also store this as the world's user info, from which the static callbacks get
    // back to the PhysicsWorld. The last argument chooses before (true) or after (false) the tick.
    world->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    world->setInternalTickCallback(&PhysicsWorld::PostTick, this, false);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (OnDisable runs before a scene's systems go).
    for (Collider* c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        // With world cleared, a collider that outlives this world skips Remove in its OnDisable
        // and destructor instead of calling into a destroyed object.
        c->world = nullptr;
        c->body = nullptr;
    }
    for (Rigidbody* rb : bodies) {
        if (rb->inWorld) world->removeRigidBody(rb->body.get());
        rb->inWorld = false;
        rb->world = nullptr;
    }
    // Bullet's world still uses the dispatcher and broadphase while it is torn down, so it goes
    // before the members it points to.
    world.reset();
}

Vector3 PhysicsWorld::gravity() const { return FromBullet(world->getGravity()); }

void PhysicsWorld::SetGravity(Vector3 value) {
    world->setGravity(ToBullet(value));
    // Bullet's setGravity writes the new value into its active bodies, so every Rigidbody applies
    // its own flags again afterwards.
    for (Rigidbody* rb : bodies) rb->ApplyFlags();
}

// A count of 0 or less becomes 1, so the solver makes at least one pass.
void PhysicsWorld::SetSolverIterations(int count) { world->getSolverInfo().m_numIterations = std::max(1, count); }

// ---- registration ----

void PhysicsWorld::Add(Collider& collider) {
    // Nothing is built yet. The next Sync does that, so components enabled together can register
    // in any order, collider before body or after.
    colliders.push_back(&collider);
    collider.world = this;
    collider.shapeDirty = true;
    assignmentDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    auto it = std::find(colliders.begin(), colliders.end(), &collider);
    if (it == colliders.end()) return;
    colliders.erase(it);
    Watch(collider, false);
    ++staticsStamp;
    // Bullet keeps raw pointers to the object and its shape, so both are taken out of the world
    // and the compound before the resets below free them.
    if (collider.object) world->removeCollisionObject(collider.object.get());
    if (Rigidbody* rb = collider.body) {
        // The compound points at this collider's shape: take it out now, rebuild at the next sync.
        if (collider.childIndex >= 0) rb->compound->removeChildShape(collider.shape.get());
        std::erase(rb->children, &collider);
        std::erase(rb->triggers, &collider);
        // Taking a child out of a compound moves its last child into the gap, while the erase
        // above shifts the list, so compound indices and children match again only after a
        // rebuild.
        rb->shapeDirty = true;
    }
    DropPairs(collider);
    collider.object.reset();
    collider.shape.reset();
    collider.body = nullptr;
    collider.childIndex = -1;
    collider.world = nullptr;
    assignmentDirty = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    bodies.push_back(&rigidbody);
    rigidbody.world = this;
    rigidbody.shapeDirty = true;
    assignmentDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    auto it = std::find(bodies.begin(), bodies.end(), &rigidbody);
    if (it == bodies.end()) return;
    bodies.erase(it);
    if (rigidbody.inWorld) world->removeRigidBody(rigidbody.body.get());
    rigidbody.inWorld = false;
    // Its colliders become static (or join a body further up) at the next sync.
    for (Collider* c : colliders) {
        if (c->body != &rigidbody) continue;
        // Only a body's triggers have an object of their own here; its solid colliders exist in
        // Bullet just as children of the compound.
        if (c->object) world->removeCollisionObject(c->object.get());
        c->object.reset();
        DropPairs(*c);
        c->body = nullptr;
        c->childIndex = -1;
        c->shapeDirty = true;
    }
    // The compound only points at the shapes, which stay owned by their colliders. Taking them
    // from the end means no other child has to move.
    while (rigidbody.compound->getNumChildShapes() > 0)
        rigidbody.compound->removeChildShapeByIndex(rigidbody.compound->getNumChildShapes() - 1);
    rigidbody.children.clear();
    rigidbody.triggers.clear();
    rigidbody.world = nullptr;
    assignmentDirty = true;
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
    // The three checks are independent, since one component can be a body or collider and a step
    // listener too. The world test skips components registered elsewhere or already removed.
    if (auto* c = dynamic_cast<Collider*>(&component); c && c->world == this) Remove(*c);
    if (auto* rb = dynamic_cast<Rigidbody*>(&component); rb && rb->world == this) Remove(*rb);
    if (auto* l = dynamic_cast<StepListener*>(&component)) RemoveStepListener(l);
}

void PhysicsWorld::AddStepListener(StepListener* listener) {
    // A listener added twice is kept once, so it runs once per substep.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void PhysicsWorld::RemoveStepListener(StepListener* listener) { std::erase(listeners, listener); }

void PhysicsWorld::DropPairs(const Collider& collider) {
    // Forgetting the pairs means no exit is sent for this collider, and if it is found overlapping
    // again later, that counts as a new enter.
    std::erase_if(previousOverlaps, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

// ---- building ----

void PhysicsWorld::Sync() {
    // Assignment comes first because it marks each body that gained or lost a collider as dirty,
    // and the loop below rebuilds those in the same call.
    if (assignmentDirty) AssignColliders();
    for (Rigidbody* rb : bodies)
        if (rb->shapeDirty) BuildBody(*rb);
}

btRigidBody* PhysicsWorld::Build(Rigidbody& rigidbody) {
    if (rigidbody.world != this) return nullptr;
    // Syncing first means the returned body already has its current shape and mass, even before
    // the first fixed step.
    Sync();
    return rigidbody.body.get();
}

void PhysicsWorld::AssignColliders() {
    assignmentDirty = false;
    // Raised on every pass, whether or not a static collider changed: a reader of the stamp may
    // look once too often, but does not miss a change.
    ++staticsStamp;
    for (Collider* c : colliders) {
        // The nearest enabled Rigidbody of this world on the object or above it.
        Rigidbody* target = nullptr;
        // Planes, heightfields and meshes answer false, keep a null target and so stay static even
        // beneath a Rigidbody.
        if (c->CanMove()) {
            // Straight over the component list: no vector per collider per level.
            for (const Transform* t = &c->transform(); t && !target; t = t->parent())
                for (const auto& component : t->gameObject().Components())
                    if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world == this) {
                        // The break ends only the search through this object's components; the
                        // !target condition stops the climb, so the nearest body wins over one
                        // further up.
                        target = rb;
                        break;
                    }
        }
        // Same owner, clean settings and something already built: the collider keeps its Bullet
        // object and its current overlaps.
        if (target == c->body && !c->shapeDirty && (c->body || c->object)) continue;
        Watch(*c, false);
        if (c->object) world->removeCollisionObject(c->object.get());
        c->object.reset();
        if (Rigidbody* old = c->body) {
            // The old body's compound still points at this shape, so it must leave before the
            // reset below frees it.
            if (c->childIndex >= 0 && c->shape) old->compound->removeChildShape(c->shape.get());
            std::erase(old->children, c);
            std::erase(old->triggers, c);
            old->shapeDirty = true;
        }
        // A rebuilt collider starts over: after Refresh() inside a volume it gets a second enter
        // with no exit between.
        DropPairs(*c);
        c->childIndex = -1;
        c->shape.reset();
        c->shapeDirty = false;
        c->body = target;
        if (target) {
            target->shapeDirty = true;  // the body builds the shape
            continue;
        }
        // A static collider, or a trigger standing in the world.
        c->shape = c->CreateShape(c->transform().lossyScale());
        c->object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c->object;
        o.setCollisionShape(c->shape.get());
        o.setUserPointer(c);
        o.setUserIndex(KindCollider);
        o.setFriction(c->friction);
        o.setRestitution(c->restitution);
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o.setWorldTransform(ColliderPose(*c));
        // Bullet skips the box update for sleeping objects and skips pairs in which neither side
        // is active, so resting bodies on static ground cost little.
        o.forceActivationState(ISLAND_SLEEPING);
        // PlaceStatic compares against this pose, so a changed stamp alone does not place the
        // object again.
        c->placedPosition = c->transform().position();
        c->placedRotation = c->transform().rotation();
        // Planes, heightfields and meshes are not watched: moving one takes effect only when it is
        // rebuilt, for example after Refresh().
        if (c->CanMove()) Watch(*c, true);
        if (c->isTrigger)
            world->addCollisionObject(&o, StaticTriggerGroup, StaticTriggerMask);
        else
            world->addCollisionObject(&o, StaticGroup, StaticMask);
    }
}

void PhysicsWorld::BuildBody(Rigidbody& rb) {
    rb.shapeDirty = false;
    if (rb.inWorld) world->removeRigidBody(rb.body.get());  // also drops its contact manifolds
    rb.inWorld = false;
    // Emptied before the loop over colliders replaces their shapes, because the compound would
    // otherwise be left pointing at freed ones.
    while (rb.compound->getNumChildShapes() > 0)
        rb.compound->removeChildShapeByIndex(rb.compound->getNumChildShapes() - 1);
    // The overlap pairs are kept on purpose of continuity: when a sibling causes the rebuild, an
    // overlap that lasts through it yields neither exit nor enter.
    for (Collider* c : rb.triggers) {
        if (c->object) world->removeCollisionObject(c->object.get());
        c->object.reset();
    }
    rb.children.clear();
    rb.triggers.clear();

    const Transform& bodyTransform = rb.transform();
    const Vector3 bodyPosition = bodyTransform.position();
    const Quaternion bodyRotation = bodyTransform.rotation();
    const Quaternion toBody = Quaternion::Inverse(bodyRotation);

    // First pass: shapes and their poses in the body object's (unscaled) frame.
    Vector3 weighted;
    float volume = 0;
    for (Collider* c : colliders) {
        if (c->body != &rb) continue;
        const Vector3 scale = c->transform().lossyScale();
        c->shape = c->CreateShape(scale);
        // The difference is taken in world units and only the rotation is undone, so scale stays
        // baked in: a body's own collider with center (0, 1, 0) under scale 2 gets the offset (0,
        // 2, 0).
        c->offsetInBody = toBody * (c->transform().TransformPoint(c->center) - bodyPosition);
        c->rotationInBody = (toBody * c->transform().rotation()).normalized();
        if (c->isTrigger) {
            rb.triggers.push_back(c);
        } else {
            rb.children.push_back(c);
            // The floor gives a collider without volume a tiny weight, so the sum is above zero as
            // soon as there is one solid collider. Volumes 1 at x = 0 and 3 at x = 4 put the
            // centre at 12 / 4 = 3.
            const float v = std::max(1e-6f, c->Volume() * std::fabs(scale.x * scale.y * scale.z));
            weighted += c->offsetInBody * v;
            volume += v;
        }
    }
    // A pinned centre is left as set. A body with triggers only, or no colliders, gets its
    // object's origin.
    if (!rb.comPinned) rb.com = volume > 0 ? weighted / volume : Vector3{};

    // Second pass: the compound, relative to the centre of mass.
    for (std::size_t i = 0; i < rb.children.size(); ++i) {
        Collider* c = rb.children[i];
        // A Bullet body's origin is its centre of mass, so children are shifted by -com: with
        // offset 4 and com 3 along x, the child sits at 1.
        rb.compound->addChildShape(ToBullet(c->offsetInBody - rb.com, c->rotationInBody), c->shape.get());
        // This must equal the child's position in the compound, as ColliderOf uses Bullet's child
        // index to look up the collider in children.
        c->childIndex = static_cast<int>(i);
    }
    rb.compound->recalculateLocalAabb();
    // Contact friction of a body: its first solid collider's (Bullet has one per object).
    if (!rb.children.empty()) {
        rb.body->setFriction(rb.children.front()->friction);
        rb.body->setRestitution(rb.children.front()->restitution);
    }
    rb.body->setCollisionShape(rb.compound.get());
    rb.body->setUserPointer(&rb);
    rb.body->setUserIndex(KindBody);
    const btTransform pose = ToBullet(bodyPosition + bodyRotation * rb.com, bodyRotation);
    rb.body->setWorldTransform(pose);
    rb.body->setInterpolationWorldTransform(pose);
    rb.body->setCenterOfMassTransform(pose);
    rb.ApplyMassProperties();
    // With no solid colliders the compound is empty; mask 0 lets the body move without pairing
    // with anything.
    world->addRigidBody(rb.body.get(), BodyGroup, rb.children.empty() ? 0 : AllGroups);
    rb.inWorld = true;
    // Adding a body makes Bullet give it the world's gravity, so the body's own flags have to come
    // after.
    rb.ApplyFlags();
    // Storing the pose just used keeps TakeTransforms from reading it as a teleport.
    rb.placedPosition = bodyPosition;
    rb.placedRotation = bodyRotation;

    for (Collider* c : rb.triggers) {
        c->object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c->object;
        o.setCollisionShape(c->shape.get());
        o.setUserPointer(c);
        o.setUserIndex(KindCollider);
        // Kinematic because PlaceBodyTriggers moves it, not the solver. It never falls asleep, so
        // its pairs are tested even when everything it touches is at rest.
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.forceActivationState(DISABLE_DEACTIVATION);
        world->addCollisionObject(&o, BodyTriggerGroup, AllGroups);
    }
    PlaceBodyTriggers(rb);
}

void PhysicsWorld::Watch(Collider& c, bool on) {
    // Watch and Unwatch on the transform are counted, so repeated requests for the same state must
    // not reach it or the count would drift.
    if (c.watched == on) return;
    c.watched = on;
    if (on)
        c.transform().Watch();
    else
        c.transform().Unwatch();
}

void PhysicsWorld::PlaceStatic(Collider& c, bool force) {
    // Most statics never move: a stamp check spares recomputing their world pose every step.
    const std::uint64_t stamp = c.transform().ChangeStamp();
    if (!force && stamp == c.placedStamp) return;
    c.placedStamp = stamp;
    const Vector3 p = c.transform().position();
    const Quaternion q = c.transform().rotation();
    // The stamp can change while the pose ends up the same; stopping here spares the box update
    // and leaves staticsStamp alone.
    if (!force && p == c.placedPosition && q == c.placedRotation) return;
    c.placedPosition = p;
    c.placedRotation = q;
    ++staticsStamp;
    c.object->setWorldTransform(ColliderPose(c));
    // Bullet does not refresh the box of a sleeping object by itself in this setup, so without
    // this call the broadphase would keep finding it at its old place.
    world->updateSingleAabb(c.object.get());
}

void PhysicsWorld::PlaceBodyTriggers(Rigidbody& rb) {
    if (rb.triggers.empty()) return;
    const btTransform& com = rb.body->getWorldTransform();
    // Steps back from the centre of mass to the object's origin, the frame offsetInBody is given
    // in. Unrotated, with com y = 1 and the centre at y = 5, the object is at 4, and a trigger
    // offset by 2 lands at 6.
    const btTransform objectPose = com * btTransform(btQuaternion::getIdentity(), ToBullet(-rb.com));
    for (Collider* c : rb.triggers) {
        c->object->setWorldTransform(objectPose * ToBullet(c->offsetInBody, c->rotationInBody));
        world->updateSingleAabb(c->object.get());
    }
}

// ---- stepping ----

void PhysicsWorld::TakeTransforms() {
    for (Rigidbody* rb : bodies) {
        if (!rb->inWorld) continue;
        const Transform& t = rb->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // WriteTransforms and BuildBody store the pose they leave behind, so a difference here
        // means something else has set the transform since.
        if (p == rb->placedPosition && q == rb->placedRotation) continue;
        rb->placedPosition = p;
        rb->placedRotation = q;
        const btTransform pose = ToBullet(p + q * rb->com, q);
        if (rb->kinematic) {
            // Bullet derives the kinematic body's velocity from its last pose to this one.
            rb->body->setWorldTransform(pose);
        } else {
            // A teleport: no interpolated sweep from the old pose, and wake it.
            const btTransform& was = rb->body->getWorldTransform();
            // Records the pose the object is leaving. Bullet holds the centre of mass, so the
            // rotated com is subtracted to get the object's own position.
            rb->fromRotation = FromBullet(was.getRotation()).normalized();
            rb->fromPosition = FromBullet(was.getOrigin()) - rb->fromRotation * rb->com;
            rb->body->setWorldTransform(pose);
            rb->body->setInterpolationWorldTransform(pose);
            rb->body->setCenterOfMassTransform(pose);
            rb->body->activate(true);
            ++rb->teleports;
        }
        PlaceBodyTriggers(*rb);
    }
    // Static colliders are looked at only when one of them (or a parent) was set since the last
    // look: a map of a few hundred never moves, and the step need not visit each to know it.
    if (Transform::WatchedStamp() != placedWatchedStamp) {
        placedWatchedStamp = Transform::WatchedStamp();
        for (Collider* c : colliders)
            if (c->watched) PlaceStatic(*c, false);
    }
}

void PhysicsWorld::WriteTransforms() {
    for (Rigidbody* rb : bodies) {
        // A kinematic body takes its pose from the transform, and a sleeping one has not moved, so
        // neither is written back.
        if (!rb->inWorld || rb->kinematic || !rb->body->isActive()) continue;
        const btTransform& pose = rb->body->getWorldTransform();
        const Quaternion q = FromBullet(pose.getRotation()).normalized();
        // Undoes the shift made when the pose was handed to Bullet: with com (0, 1, 0), a quarter
        // turn about +z and the centre at (0, 5, 0), the rotated com is (-1, 0, 0) and the object
        // is at (1, 5, 0).
        const Vector3 p = FromBullet(pose.getOrigin()) - q * rb->com;
        Transform& t = rb->transform();
        t.SetPositionAndRotation(p, q);
        // Compare against what the transform reads back, so the next step sees no teleport.
        rb->placedPosition = t.position();
        rb->placedRotation = t.rotation();
        PlaceBodyTriggers(*rb);
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    TakeTransforms();
    for (Rigidbody* rb : bodies) {
        // Cleared once per fixed step rather than per substep, so that GatherImpulses can keep the
        // strongest hit over all of them.
        rb->collisionImpulse = 0;
        rb->collisionCollider = nullptr;
    }
    // Whole internal steps, one Bullet call each: no time is carried between calls, so every
    // fixed step advances exactly dt.
    const float h = dt / static_cast<float>(substepCount);
    // Passing 0 for the maximum substeps makes Bullet run a single tick of h per call: dt 0.02
    // with 4 substeps gives four ticks of 0.005.
    for (int i = 0; i < substepCount; ++i) world->stepSimulation(h, 0, h);
    for (Rigidbody* rb : bodies) {
        rb->pendingForce = {};
        rb->pendingTorque = {};
    }
    ++steps;
    WriteTransforms();
    // Runs after the write-back, so trigger callbacks see the transforms of this step.
    FindOverlaps();
}

void PhysicsWorld::PreTick(btDynamicsWorld* dynamicsWorld, float timeStep) {
    auto* self = static_cast<PhysicsWorld*>(dynamicsWorld->getWorldUserInfo());
    for (Rigidbody* rb : self->bodies) {
        if (!rb->inWorld || rb->kinematic) continue;
        // Bullet clears applied forces after each stepSimulation call, so the pending force is
        // applied again in every substep; FixedStep drops it only after the last.
        if (rb->pendingForce != Vector3{}) rb->body->applyCentralForce(ToBullet(rb->pendingForce));
        if (rb->pendingTorque != Vector3{}) rb->body->applyTorque(ToBullet(rb->pendingTorque));
    }
    // Indexed with the size read each time, because a listener may register another while it runs,
    // which could invalidate iterators.
    for (std::size_t i = 0; i < self->listeners.size(); ++i) self->listeners[i]->PrePhysicsStep(timeStep);
}

void PhysicsWorld::PostTick(btDynamicsWorld* dynamicsWorld, float) {
    static_cast<PhysicsWorld*>(dynamicsWorld->getWorldUserInfo())->GatherImpulses();
}

const std::uint64_t* PhysicsWorld::StaticsStampOf(const btDynamicsWorld& bulletWorld) {
    // The world's user info is the PhysicsWorld that owns it (set with the tick callbacks).
    auto* self = static_cast<const PhysicsWorld*>(bulletWorld.getWorldUserInfo());
    // Gives the address, not a copy, so a holder can read it again later to notice changes; it is
    // valid only while this PhysicsWorld lives. A Bullet world without user info gives null.
    return self && self->world.get() == &bulletWorld ? &self->staticsStamp : nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    switch (object->getUserIndex()) {
        case KindCollider:
            return static_cast<Collider*>(object->getUserPointer());
        case KindBody: {
            auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
            // An index outside the list, such as -1 for no child, falls back to the body's first
            // solid collider, or to null when it has none.
            if (childIndex >= 0 && childIndex < static_cast<int>(rb->children.size()))
                return rb->children[static_cast<std::size_t>(childIndex)];
            return rb->children.empty() ? nullptr : rb->children.front();
        }
        default:
            return nullptr;
    }
}

void PhysicsWorld::GatherImpulses() {
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Triggers have no contact response and push nothing, so their manifolds are left to
        // FindOverlaps.
        if (!o0->hasContactResponse() || !o1->hasContactResponse() || m->getNumContacts() == 0) continue;
        float impulse = 0;
        for (int k = 0; k < m->getNumContacts(); ++k) impulse += m->getContactPoint(k).getAppliedImpulse();
        if (impulse <= 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        if (o0->getUserIndex() == KindBody) {
            auto* rb = static_cast<Rigidbody*>(o0->getUserPointer());
            // The strongest single manifold wins, not the sum: impulses of 3, 8 and 5 over the
            // substeps leave 8, with the collider that caused it.
            if (impulse > rb->collisionImpulse) {
                rb->collisionImpulse = impulse;
                rb->collisionCollider = ColliderOf(o1, first.m_index1);
            }
        }
        if (o1->getUserIndex() == KindBody) {
            auto* rb = static_cast<Rigidbody*>(o1->getUserPointer());
            if (impulse > rb->collisionImpulse) {
                rb->collisionImpulse = impulse;
                rb->collisionCollider = ColliderOf(o0, first.m_index0);
            }
        }
    }
}

// ---- triggers ----

void PhysicsWorld::FindOverlaps() {
    overlaps.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > 0) continue;  // kept by the manifold, but apart
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!c0->body && !c1->body) continue;
            // Parts of one body do not trigger each other, the same rule SameBodyFilter applies
            // earlier.
            if (c0->body && c0->body == c1->body) continue;
            // Ordered by address, so a pair has one form whichever side Bullet lists first.
            overlaps.push_back(c0 < c1 ? Pair{c0, c1} : Pair{c1, c0});
        }
    }
    // Several contact points can give the same pair. Sorting brings duplicates together for unique
    // and provides the order the merge below relies on.
    std::sort(overlaps.begin(), overlaps.end());
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());

    events.clear();
    std::size_t i = 0, j = 0;
    // Walks two sorted lists together: a pair only in the new one is an enter, only in the old one
    // an exit, in both nothing. Old {P, Q} and new {Q, R} give an exit for P and an enter for R.
    while (i < overlaps.size() || j < previousOverlaps.size()) {
        if (j == previousOverlaps.size() || (i < overlaps.size() && overlaps[i] < previousOverlaps[j])) {
            events.push_back({Ref<Collider>(overlaps[i].a), Ref<Collider>(overlaps[i].b), true});
            ++i;
        } else if (i == overlaps.size() || previousOverlaps[j] < overlaps[i]) {
            events.push_back({Ref<Collider>(previousOverlaps[j].a), Ref<Collider>(previousOverlaps[j].b), false});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before any callback runs, so a collider disabled inside one drops its pairs from the
    // list the next step compares with.
    previousOverlaps.swap(overlaps);

    // Callbacks may enable, disable or move things; each event re-checks its colliders.
    for (std::size_t e = 0; e < events.size(); ++e) {
        Collider* a = events[e].a.get();
        Collider* b = events[e].b.get();
        if (!a || !b) continue;
        Deliver(*a, *b, events[e].enter);
        Deliver(*b, *a, events[e].enter);
    }
    events.clear();
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool enter) {
    auto send = [&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        const auto& components = go.Components();
        // Indexed with the size read each time, as a callback may add components to the same
        // object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        }
    };
    GameObject& own = self.gameObject();
    send(own);
    // The body is read only after the first send, since those callbacks may have taken the
    // Rigidbody out of the world.
    if (Rigidbody* rb = self.body; rb && &rb->gameObject() != &own) send(rb->gameObject());
}

// ---- queries ----

namespace {
struct SolidClosestRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int childIndex = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Triggers carry the no-contact-response flag, so rays pass through them and hit only
        // solid colliders.
        return ClosestRayResultCallback::needsCollision(proxy) &&
               static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex. Farther hits are not
        // reported once a nearer one is known, so the last index stored belongs to the closest
        // hit.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) {
    // Builds what is pending, so a collider enabled just now can be hit; transforms moved since
    // the last fixed step are not taken until the next.
    Sync();
    const Vector3 d = direction.normalized();
    // A direction that normalizes to zero or a range of 0 or less counts as a miss, and hit is
    // left untouched.
    if (d == Vector3{} || maxDistance <= 0) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + d * maxDistance);
    SolidClosestRay ray(from, to);
    world->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    if (hit) {
        hit->point = FromBullet(ray.m_hitPointWorld);
        hit->normal = FromBullet(ray.m_hitNormalWorld.normalized());
        // The direction has unit length, so the fraction scales straight to a distance: 0.25 of a
        // 40 metre ray is 10 metres.
        hit->distance = ray.m_closestHitFraction * maxDistance;
        hit->collider = ColliderOf(ray.m_collisionObject, ray.childIndex);
    }
    return true;
}

}  // namespace engine
