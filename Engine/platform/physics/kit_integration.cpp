// Moving bodies that do not turn keep their rotation.
//
// Bullet integrates every moving body's rotation through a quaternion: the basis goes to a
// quaternion, is multiplied by the step's turn and comes back. Without angular velocity the turn
// is none, but the round trip still rewrites the basis's last bits, and an object whose body had
// not turned read its angles back re-derived from them (90 degrees came back as 89.918968 after
// one step of a body falling straight down). Such a body gets back the basis it had.
#include "platform/physics/kit_internal.h"

void kitcore::KitDynamicsWorld::integrateTransforms(btScalar timeStep)
{
    unturned.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
        btRigidBody *rb = m_nonStaticRigidBodies[i];
        if (rb->isActive() && !rb->isStaticOrKinematicObject() && rb->getAngularVelocity().isZero())
            unturned.emplace_back(rb, rb->getWorldTransform().getBasis());
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const auto &body : unturned) {
        // What Bullet's integration ends with, proceedToTransform, at the basis the body had.
        const btTransform moved(body.second, body.first->getWorldTransform().getOrigin());
        body.first->proceedToTransform(moved);
    }
}
