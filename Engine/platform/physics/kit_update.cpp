// The kit's update.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

/*
==============================================================================
The update: whole steps of at most the longest sub-step, at most eight of them (a stalled clock
drops time rather than stalling the game). Force callbacks run per sub-step for awake bodies in
creation order; transform callbacks once per update for bodies that were awake in it. After each
sub-step no moving body is left behind a level face it crossed (kit_level_guard.cpp), nor beyond
what the world integrates (kit_limits.cpp).
==============================================================================
*/

static void applyForces(NewtonWorld *w)
{
    for (Body *b : w->bodies) {
        if (!isDynamic(b) || !isAwake(b))
            continue;
        b->force.setZero();
        b->torque.setZero();
        if (b->forceCallback)
            b->forceCallback(bodyHandle(b));
        b->rb->clearForces();
        b->rb->applyCentralForce(b->force);
        b->rb->applyTorque(b->torque);
        b->wasAwake = true;
    }
}

static void finishUpdate(NewtonWorld *w)
{
    for (Body *b : w->bodies) {
        const bool awake = isDynamic(b) && isAwake(b);
        if ((b->wasAwake || awake) && b->transformCallback)
            b->transformCallback(bodyHandle(b));
        b->wasAwake = false;
        if (!awake)
            continue;
        if (!b->autoFreeze && b->rb->getActivationState() != DISABLE_DEACTIVATION) {
            b->rb->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
}

void NewtonUpdate(NewtonWorld *w, float seconds)
{
    if (!w || w->inUpdate || !std::isfinite(seconds) || !(seconds > kShortestStep))
        return;
    settleBoxes(w);
    // Counted in double: a stalled clock can ask for more sub-steps than an int holds.
    const double wanted = std::ceil((double)seconds / w->maxSubStep - 1e-4);
    int steps = kMaxSubSteps;
    double h = w->maxSubStep;
    if (wanted <= kMaxSubSteps) {
        steps = std::max(1, (int)wanted);
        h = (double)seconds / steps;
    }
    w->inUpdate = true;
    for (int i = 0; i < steps; i++) {
        applyForces(w);
        driveVehicles(w, (btScalar)h);
        noteStepStart(w);
        w->dynamics.stepSimulation((btScalar)h, 0);
        stopFaceCrossings(w);
        stopRunaways(w);
    }
    refreshWheels(w);
    finishUpdate(w);
    w->inUpdate = false;
    reportStoppedBodies(w);
}
