#pragma once
#include <cstdint>
#include <memory>

#include "world/EntityPos.h"

// What one entry of a unit's task queue does.
enum EEntityAction : int32_t
{
	eActionNOTSET = -1,
	eActionMove = 0,            // one step towards direction, maybe a level up or down
	eActionMoveVertically = 1,  // a lift move two levels up or down
	eActionMoveTransporter = 2, // a jump to target through a transport pad
	eActionMine = 3,            // mine the block in direction
	eActionBuild = 4,           // build at the front building target
	eActionTurnLeft = 5,
	eActionTurnRight = 6,
	eActionHealAlly = 7,
	eActionScan = 8,            // engage the attack target
	eActionForceFire = 9,       // fire at the front force-fire target
};

// What carrying out a task gave.
enum ETaskResult : uint32_t
{
	eTaskDone = 0,
	eTaskInProgress = 1, // try again at the next think
	eTaskFailed = 2,     // plan again
	eTaskBlocked = 3,    // give the current work target up
};

struct EntityTask
{
	EEntityAction action = eActionNOTSET;
	uint32_t direction = 0; // 0..7, the step's direction or the facing the action needs
	bool moveUp = false;    // a step that climbs one level; a lift move up
	bool moveDown = false;  // a step that descends one level; a lift move down
	std::shared_ptr<EntityPos> target; // a transport pad's destination
};
