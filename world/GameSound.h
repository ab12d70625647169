#pragma once
#include <cstdint>

// The sound effects that the rules, the world and the units ask the game
// screen to play. 0 plays nothing; the values are stored in unit templates
// and weapon definitions, so they never change.
enum EGameSound : uint32_t
{
	eGameSoundNone = 0,

	// Asked for by the game screen itself.
	eGameSoundUIAlert = 1,
	eGameSoundUIClick = 2,
	eGameSoundUINegative = 3,
	eGameSoundExplosion = 4,

	eGameSoundTeleporter = 5,
	eGameSoundHumanAlarm = 6,
	eGameSoundLoot = 7,
	eGameSoundMine = 8,
	eGameSoundMineHit = 9,
	eGameSoundBuild = 10,
	eGameSoundLevelUp = 11,
	eGameSoundAlienScoutDeath = 12,
	eGameSoundAlienWarriorDeath = 13,
	eGameSoundAlienEngineerDeath = 14, // the support unit
	eGameSoundAlienWorkerDeath = 15,
	eGameSoundHumanEngineerDeath = 16,
	eGameSoundHumanSoldierDeath = 17,
	eGameSoundHumanHeavyDeath = 18,

	// Human weapons firing.
	eGameSoundHumanPistol = 19,
	eGameSoundHumanAutoPistol = 20,
	eGameSoundHumanRifle = 21,
	eGameSoundHumanScatterRifle = 22,
	eGameSoundHumanAutoCannon = 23,
	eGameSoundHumanSniper = 24,

	// Alien weapons firing.
	eGameSoundAlienBlasterPistol = 25,
	eGameSoundAlienScatterPistol = 26,
	eGameSoundAlienRifle = 27,
	eGameSoundAlienScatterRifle = 28,
	eGameSoundAlienHeavyRifle = 29,
	eGameSoundAlienAutoCannon = 30,
	eGameSoundAlienHeavyCannon = 31,
	eGameSoundAlienLancerRifle = 32,
	eGameSoundAlienHeavyLancerRifle = 33,
	eGameSoundAlienLancerSniperRifle = 34,

	eGameSoundLast = eGameSoundAlienLancerSniperRifle,
};
