/*
 * Holds the storage of the current map's node registries and its collision image, and empties the
 * registries. They are static, so they outlive the loading scene that fills their battle with data
 * and must be cleared explicitly between battles.
 */
#include "battle/FightLoading.h"

#include "battle/NodeAiAction.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeGuideAction.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodePhysBox.h"
#include "battle/NodePickup.h"
#include "battle/NodeSpawn.h"
#include "battle/NodeWaypoint.h"

FightLoading::Registry<NodeSpawn> FightLoading::spawns;
FightLoading::Registry<NodeSpawn> FightLoading::spawnsT1;
FightLoading::Registry<NodeSpawn> FightLoading::spawnsT2;
FightLoading::Registry<NodeWaypoint> FightLoading::waypoints;
FightLoading::Registry<NodeAiAction> FightLoading::aiactions;
FightLoading::Registry<NodePhysBox> FightLoading::physboxes;
FightLoading::Registry<NodePickup> FightLoading::pickups;
FightLoading::Registry<NodeHoldpoint> FightLoading::holdpoints;
FightLoading::Registry<NodeCtfFlag> FightLoading::ctfflags;
FightLoading::Registry<NodeGuideAction> FightLoading::guideActions;
engine::RefPtr<engine::Image> FightLoading::pGuideImage1;

// Each clear drops one reference per entry, so a node that something else still holds lives on.
// The collision image is left alone here; freeBattle() resets it.
void FightLoading::clearRegistries() {
    spawns.clear();
    spawnsT1.clear();
    spawnsT2.clear();
    waypoints.clear();
    aiactions.clear();
    physboxes.clear();
    pickups.clear();
    holdpoints.clear();
    ctfflags.clear();
    guideActions.clear();
}
