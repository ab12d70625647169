/*
 * Stores the game's sound samples and music tracks in a GameResources, asking the loader for each
 * by name; samples go to single members, music to a day list and a night list.
 */
#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"
#include "view/resources/GameResources.h"

// The prefixes block_, entity_, env_ and ui_ belong to the sample names only; the members drop or
// change them, so look up both when renaming.
void LoadSounds(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiSoundBlockPlace = loader.Sample("block_place");
	r.m_uiSoundBlockRemove = loader.Sample("block_remove");
	r.m_uiSoundMine = loader.Sample("entity_mine");
	r.m_uiSoundMineHit = loader.Sample("entity_minehit");
	r.m_uiSoundBuild = loader.Sample("entity_build");
	r.m_uiSoundLoot = loader.Sample("entity_loot");
	r.m_uiSoundLevelUp = loader.Sample("entity_levelup");
	r.m_uiSoundDeathAlienWorker = loader.Sample("entity_death_alien_worker");
	r.m_uiSoundDeathAlienWarrior = loader.Sample("entity_death_alien_warrior");
	r.m_uiSoundDeathAlienScout = loader.Sample("entity_death_alien_scout");
	r.m_uiSoundDeathAlienEngineer = loader.Sample("entity_death_alien_engineer");
	r.m_uiSoundDeathHumanSoldier = loader.Sample("entity_death_human_soldier");
	r.m_uiSoundDeathHumanEngineer = loader.Sample("entity_death_human_engineer");
	r.m_uiSoundDeathHumanHeavy = loader.Sample("entity_death_human_heavy");
	r.m_uiSoundExplosion = loader.Sample("env_explosion");
	r.m_uiSoundTeleporter = loader.Sample("env_teleporter");
	r.m_uiSoundHumanAlarm = loader.Sample("env_humanalarm");
	r.m_uiSoundUIAlert = loader.Sample("ui_alert");
	r.m_uiSoundUIClick = loader.Sample("ui_click");
	r.m_uiSoundUINegative = loader.Sample("ui_negative");
}

// Tracks are appended in the order written, three for day and two for night. A second call on the
// same GameResources would therefore list each track twice.
void LoadMusic(GameResources& r, CGameResourceLoader& loader)
{
	// A track is only opened when it plays, so a missing file shows no error
	// here.
	for (const char* szTrack : {"track01", "track02", "track03"})
		r.m_vecDayMusic.push_back(loader.Music(szTrack));
	for (const char* szTrack : {"track04", "track05"})
		r.m_vecNightMusic.push_back(loader.Music(szTrack));
}
