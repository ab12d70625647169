/*
 * Fills the projectile, weapon and unit graphics records of GameResources with the handles the
 * loader returns for images, animations and sounds. Most file names are not stored whole: constant
 * tables or literal kind names supply a stem, and helpers add the prefixes and facing suffixes.
 * The three functions outside the unnamed namespace are the way in; each writes its own array, and
 * none reads a record another has filled. A table row's position is its record index, so moving a
 * row changes which record gets which files.
 */
#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"
#include "view/resources/GameResources.h"

#include <string>

namespace
{
// The hit animations come in three families of four frames.
std::vector<AnimationFrame> HitFrames(const char* szFamily)
{
	// The leading std::string makes each + join text instead of adding pointers. The family
	// "human" gives the stem "sprite_weapon_human_hit" with frames 1 to 4.
	return NumberedFrames(std::string("sprite_weapon_") + szFamily + "_hit", {1, 2, 3, 4});
}

// The names for one projectile: its image in full, but only the middle part of its hit animation's
// name.
struct ProjectileFiles
{
	const char* szImage;
	const char* szHitFamily;
};

// Row i fills m_arrProjectiles[i]. Too many rows fail to compile, but a missing row would be
// zero-filled and hand HitFrames a null family, so extend the table together with the count. Rows
// 4 and 5 are equal on purpose of indexing: each record needs its own row.
const ProjectileFiles kProjectileFiles[GameResources::kProjectileCount] = {
	{"sprite_weapon_human_north", "human"},
	{"sprite_weapon_alien_north", "alien"},
	{"sprite_weapon_humanheavy_north", "human"},
	{"sprite_weapon_alienheavy_north", "alien"},
	{"sprite_weapon_lancer", "lancer"},
	{"sprite_weapon_lancer", "lancer"},
	{"sprite_weapon_alien_lancersniper_north", "lancer"},
	{"sprite_weapon_human_autocannon_north", "human"},
	{"sprite_weapon_alien_autocannon_north", "alien"},
	{"sprite_weapon_human_blastersniper_north", "human"},
};

// One weapon record: the stem of its eight facing images (north shows the
// unarmed image for some), its icon and its firing sound, in storage order.
struct WeaponFiles
{
	// Holds neither the "weapon_" prefix nor the facing suffix; several weapons share one stem.
	const char* szStem;
	bool bNorthUnarmed;
	// Only the part after "sprite_weapontype_"; it can't be derived from the stem, because weapons
	// with the same stem have different icons.
	const char* szIcon;
	const char* szFiringSound;
};

// One row short of the record count, because the last record is the unarmed one, which LoadWeapons
// fills by hand. The north flag belongs to the weapon and not to the stem:
// alien_blaster_heavyrifle appears once with false and once with true.
const WeaponFiles kWeaponFiles[GameResources::kWeaponCount - 1] = {
	{"alien_blaster_pistol", false, "alienblasterpistol", "weapon_alien_blaster_pistol"},
	{"alien_blaster_pistol", false, "alienblasterscatterpistol", "weapon_alien_blaster_scatterpistol"},
	{"alien_blaster_rifle", false, "alienblasterrifle", "weapon_alien_blaster_rifle"},
	{"alien_blaster_rifle", false, "alienblasterscatterrifle", "weapon_alien_blaster_scatterrifle"},
	{"alien_blaster_heavyrifle", false, "alienheavyblasterrifle", "weapon_alien_blaster_heavyrifle"},
	{"alien_blaster_autocannon", true, "alienblasterblasterautocannon", "weapon_alien_blaster_autocannon"},
	{"alien_blaster_heavyrifle", true, "alienblasterheavycannon", "weapon_alien_blaster_heavycannon"},
	{"alien_lancer_rifle", true, "alienlancerrifle", "weapon_alien_lancer_rifle"},
	{"alien_lancer_rifle", true, "alienheavylancerrifle", "weapon_alien_lancer_heavyrifle"},
	{"alien_lancer_rifle", true, "alienlancersniper", "weapon_alien_lancer_sniperrifle"},
	{"human_blaster_pistol", false, "humanblasterpistol", "weapon_human_blaster_pistol"},
	{"human_blaster_pistol", false, "humanblasterautopistol", "weapon_human_blaster_autopistol"},
	{"human_blaster_rifle", false, "humanblasterrifle", "weapon_human_blaster_rifle"},
	{"human_blaster_scatterrifle", true, "humanblasterscatterrifle", "weapon_human_blaster_scatterrifle"},
	{"human_blaster_rifle", false, "humanautocannon", "weapon_human_blaster_autocannon"},
	{"human_blaster_rifle", false, "humanblastersniperrifle", "weapon_human_blaster_sniperrifle"},
};

// The part is appended as it stands, so it must bring its own underscore if the file name has one.
uint32_t LoadPart(CGameResourceLoader& loader, const std::string& stem, const char* szPart)
{
	return loader.Image(stem + szPart);
}

void LoadWeapon(WeaponResource& weapon, const WeaponFiles& files, CGameResourceLoader& loader)
{
	const std::string stem = std::string("weapon_") + files.szStem;
	// With the flag set, the stem's own north image is never requested: alien_lancer_rifle asks
	// for "weapon_unarmed" here and for "weapon_alien_lancer_rifle_south" on the next line.
	weapon.m_uiNorth = files.bNorthUnarmed ? loader.Image("weapon_unarmed") : LoadPart(loader, stem, "_north");
	weapon.m_uiSouth = LoadPart(loader, stem, "_south");
	weapon.m_uiWest = LoadPart(loader, stem, "_west");
	weapon.m_uiEast = LoadPart(loader, stem, "_east");
	weapon.m_uiNorthWest = LoadPart(loader, stem, "_northwest");
	weapon.m_uiNorthEast = LoadPart(loader, stem, "_northeast");
	weapon.m_uiSouthWest = LoadPart(loader, stem, "_southwest");
	weapon.m_uiSouthEast = LoadPart(loader, stem, "_southeast");
	weapon.m_uiIcon = loader.Image(std::string("sprite_weapontype_") + files.szIcon);
	weapon.m_uiFiringSound = loader.Sample(files.szFiringSound);
}

// Builds every name from szKind, which must match the spelling in the file names exactly. For
// "humansoldier" the first request is "entity_humansoldier_body_west".
void LoadEntity(EntityGraphics& graphics, const char* szKind, bool bHasArms, CGameResourceLoader& loader)
{
	const std::string body = std::string("entity_") + szKind + "_body";
	graphics.m_uiBodyWest = LoadPart(loader, body, "_west");
	graphics.m_uiBodyEast = LoadPart(loader, body, "_east");
	graphics.m_uiBodyNorth = LoadPart(loader, body, "_north");
	graphics.m_uiBodySouth = LoadPart(loader, body, "_south");
	graphics.m_uiBodyNorthWest = LoadPart(loader, body, "_northwest");
	graphics.m_uiBodyNorthEast = LoadPart(loader, body, "_northeast");
	graphics.m_uiBodySouthWest = LoadPart(loader, body, "_southwest");
	graphics.m_uiBodySouthEast = LoadPart(loader, body, "_southeast");

	// A kind without arms shows an empty arm image for every facing.
	const std::string arm = std::string("entity_") + szKind + "_arm";
	// For alien_support, the kind loaded with bHasArms false, all eight calls ask for
	// "entity_alien_support_arm_none", so no arm field is left unset.
	auto armImage = [&](const char* szFacing) {
		return bHasArms ? LoadPart(loader, arm, szFacing) : LoadPart(loader, arm, "_none");
	};
	graphics.m_uiArmWest = armImage("_west");
	graphics.m_uiArmEast = armImage("_east");
	graphics.m_uiArmNorth = armImage("_north");
	graphics.m_uiArmSouth = armImage("_south");
	graphics.m_uiArmNorthWest = armImage("_northwest");
	graphics.m_uiArmNorthEast = armImage("_northeast");
	graphics.m_uiArmSouthWest = armImage("_southwest");
	graphics.m_uiArmSouthEast = armImage("_southeast");

	// This stem meets "left" and "right" without an underscore, giving names such as
	// "entity_humansoldier_deadleft".
	const std::string dead = std::string("entity_") + szKind + "_dead";
	graphics.m_uiDeadLeft = LoadPart(loader, dead, "left");
	graphics.m_uiDeadRight = LoadPart(loader, dead, "right");
}
}

void LoadProjectiles(GameResources& r, CGameResourceLoader& loader)
{
	for (uint32_t i = 0; i < GameResources::kProjectileCount; ++i)
	{
		r.m_arrProjectiles[i].m_uiImage = loader.Image(kProjectileFiles[i].szImage);
		// Projectiles of the same family, such as records 0 and 2, each make their own Animation
		// call here.
		r.m_arrProjectiles[i].m_uiHitAnimation = loader.Animation(1, false, HitFrames(kProjectileFiles[i].szHitFamily));
	}
}

void LoadWeapons(GameResources& r, CGameResourceLoader& loader)
{
	// Comparing i + 1 stops the loop at the last row of kWeaponFiles and leaves the final record
	// for the unarmed case below.
	for (uint32_t i = 0; i + 1 < GameResources::kWeaponCount; ++i)
		LoadWeapon(r.m_arrWeapons[i], kWeaponFiles[i], loader);

	// Unarmed: one image for every facing, and no firing sound.
	WeaponResource& unarmed = r.m_arrWeapons[GameResources::kWeaponCount - 1];
	// Requested once, and the one handle is then copied into all eight facings.
	const uint32_t image = loader.Image("weapon_unarmed");
	unarmed.m_uiNorth = unarmed.m_uiSouth = unarmed.m_uiWest = unarmed.m_uiEast = image;
	unarmed.m_uiNorthWest = unarmed.m_uiNorthEast = unarmed.m_uiSouthWest = unarmed.m_uiSouthEast = image;
	unarmed.m_uiIcon = loader.Image("sprite_weapontype_unarmed");
	unarmed.m_uiFiringSound = 0;
}

void LoadEntityGraphics(GameResources& r, CGameResourceLoader& loader)
{
	// The indexes are written out because record 3 is skipped. Human kinds are spelled without an
	// underscore and alien kinds with one, as the file names need.
	LoadEntity(r.m_arrEntityGraphics[0], "humansoldier", true, loader);
	LoadEntity(r.m_arrEntityGraphics[1], "humanengineer", true, loader);
	LoadEntity(r.m_arrEntityGraphics[2], "humanheavy", true, loader);
	// Record 3 stands for no unit kind and stays empty.
	LoadEntity(r.m_arrEntityGraphics[4], "alien_worker", true, loader);
	LoadEntity(r.m_arrEntityGraphics[5], "alien_scout", true, loader);
	LoadEntity(r.m_arrEntityGraphics[6], "alien_warrior", true, loader);
	LoadEntity(r.m_arrEntityGraphics[7], "alien_support", false, loader);
}
