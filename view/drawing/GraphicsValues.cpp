/*
 * Resolves the single number that stands for a drawable thing into an image handle. Values 1 to
 * 236 are world sprites, a separate band holds the shots, and what remains is split into a unit
 * type and an offset below 100. World sprites go through a table of member pointers into the
 * resources, except the silos, whose store and fill level are computed from the value. Smaller
 * lookups serve callers that already hold a shot kind, a unit type or a weapon record. The
 * resources are passed in on each call, and a failed lookup comes back as 0, null or a status.
 */
#include "view/drawing/GraphicsValues.h"

#include <array>

#include "units/EntityType.h"
#include "view/resources/GameResourceLookups.h"

namespace
{
using Handle = uint32_t GameResourceHandles::*;
using H = GameResourceHandles;

// One more than the highest sprite value, 236, because index 0 is kept as a slot without a
// picture.
constexpr uint32_t kWorldSpriteTableSize = 237;
constexpr uint32_t kFirstSiloSprite = 171;
constexpr uint32_t kLastSiloSprite = 205;
// Seven stores of five pictures fill the 35 values from 171 to 205 exactly; another store or fill
// level would run into the sprites that start at 206.
constexpr uint32_t kSiloSpritesPerResource = 5;

// The world sprites by value; the silos (171 to 205) are looked up apart.
const std::array<Handle, kWorldSpriteTableSize>& WorldSpriteTable()
{
	// Built once, on the first call, and shared by later ones. It holds member pointers and no
	// handles, so it does not depend on which resources are loaded.
	static const std::array<Handle, kWorldSpriteTableSize> s_Table = [] {
		// The braces set each slot to null, and a slot that no run fills is read as having no
		// picture.
		std::array<Handle, kWorldSpriteTableSize> t{};
		uint32_t next = 0;
		// Writes a list of handles to consecutive values from first on. A handle's place in its
		// list is therefore its sprite value: adding or removing one in the middle shifts the
		// pictures of all that follow in that run. A run must end by index 236.
		const auto run = [&t, &next](uint32_t first, std::initializer_list<Handle> handles) {
			next = first;
			for (const Handle handle : handles)
				t[next++] = handle;
		};
		// Values 1 to 21. The crates are not in numerical order: the destroyed crate 4 is value 1,
		// while the destroyed crate 3 is value 12.
		run(1, {&H::m_uiSpriteCrate4Destroyed, &H::m_uiSpriteGrass1, &H::m_uiSpriteGrass2, &H::m_uiSpriteGrass3,
		        &H::m_uiSpriteCrate1Destroyed, &H::m_uiSpriteCrate2Destroyed, &H::m_uiSpriteCrate1,
		        &H::m_uiSpriteCrate2, &H::m_uiSpriteCrate3, &H::m_uiSpriteCrate4, &H::m_uiSpriteSpawnpadAnim,
		        &H::m_uiSpriteCrate3Destroyed, &H::m_uiSpriteOreStone, &H::m_uiSpriteOreMineralsAnim,
		        &H::m_uiSpriteOreRaremineralsAnim, &H::m_uiSpriteLightHuman, &H::m_uiSpriteLightAlienAnim,
		        &H::m_uiSpriteControlbank1RightAnim, &H::m_uiSpriteControlbank2RightAnim,
		        &H::m_uiSpriteControlbank3RightAnim, &H::m_uiSpriteLiftpadAnim});
		// Values 22 to 66, ending right before the next run.
		run(22, {&H::m_uiSpriteTree1, &H::m_uiSpriteTree2, &H::m_uiSpriteTree3, &H::m_uiSpriteTreestump1,
		         &H::m_uiSpriteTreestump2, &H::m_uiSpriteTreestump3, &H::m_uiSpriteRockLarge1,
		         &H::m_uiSpriteRockLarge2, &H::m_uiSpriteRockLarge3, &H::m_uiSpriteRockSmall1,
		         &H::m_uiSpriteRockSmall2, &H::m_uiSpriteRockSmall3, &H::m_uiSpriteTreesnow1,
		         &H::m_uiSpriteTreesnow2, &H::m_uiSpriteTreesnow3, &H::m_uiSpriteTreestumpsnow1,
		         &H::m_uiSpriteTreestumpsnow2, &H::m_uiSpriteTreestumpsnow3, &H::m_uiSpriteRocksnowLarge1,
		         &H::m_uiSpriteRocksnowLarge2, &H::m_uiSpriteRocksnowLarge3, &H::m_uiSpriteRocksnowSmall1,
		         &H::m_uiSpriteRocksnowSmall2, &H::m_uiSpriteRocksnowSmall3, &H::m_uiSpriteCactus1,
		         &H::m_uiSpriteCactus2, &H::m_uiSpriteCactus3, &H::m_uiSpriteCaverocks1, &H::m_uiSpriteCaverocks2,
		         &H::m_uiSpriteCaverocks3, &H::m_uiSpriteSkull1, &H::m_uiSpriteRailing1, &H::m_uiSpriteRailing2,
		         &H::m_uiSpriteRailingfence1, &H::m_uiSpriteRailingfence2, &H::m_uiSpriteSpawnpadDisabled,
		         &H::m_uiSpriteLootAnim, &H::m_uiSpriteSpawnpadFriendlyAnim, &H::m_uiSpriteExplosiveAlienAnim,
		         &H::m_uiSpriteExplosiveAlienproximityAnim, &H::m_uiSpriteAlienplantSourceAnim,
		         &H::m_uiSpriteAlienplantStage1, &H::m_uiSpriteAlienplantStage2, &H::m_uiSpriteAlienplantStage3,
		         &H::m_uiSpriteAlienplantStage4});
		// Values 67 to 113. Intact and destroyed forms are not paired by a fixed distance: base
		// column 1 is 87 and its destroyed form 109, while explosive barrel 1 is 97 and its
		// destroyed form 98.
		run(67, {&H::m_uiSpriteControlbank1LeftAnim, &H::m_uiSpriteControlbank2LeftAnim,
		         &H::m_uiSpriteControlbank3LeftAnim, &H::m_uiSpriteSmallconsole1LeftAnim,
		         &H::m_uiSpriteSmallconsole2LeftAnim, &H::m_uiSpriteSmallconsole1RightAnim,
		         &H::m_uiSpriteSmallconsole2RightAnim, &H::m_uiSpriteControlbankdestroyedLeft1,
		         &H::m_uiSpriteControlbankdestroyedLeft2, &H::m_uiSpriteControlbankdestroyedLeft3,
		         &H::m_uiSpriteControlbankdestroyedRight1, &H::m_uiSpriteControlbankdestroyedRight2,
		         &H::m_uiSpriteControlbankdestroyedRight3, &H::m_uiSpriteLightAlienDestroyed,
		         &H::m_uiSpriteLightHumanDestroyed, &H::m_uiSpriteCactusDestroyed1, &H::m_uiSpriteCactusDestroyed2,
		         &H::m_uiSpriteCactusDestroyed3, &H::m_uiSpriteHealingtotemAnim, &H::m_uiSpriteHealingtotemDestroyed,
		         &H::m_uiSpriteBasecolumn1, &H::m_uiSpriteBasecolumnlight1, &H::m_uiSpriteBasecolumn2,
		         &H::m_uiSpriteBasecolumnlight2, &H::m_uiSpriteFloorwarningoverlay1,
		         &H::m_uiSpriteFloorwarningoverlay2, &H::m_uiSpriteFloorwarningoverlay3,
		         &H::m_uiSpriteFloorwarningoverlay4, &H::m_uiSpriteFloorwarningoverlay5,
		         &H::m_uiSpriteFloorwarningoverlay6, &H::m_uiSpriteExplosivebarrel1,
		         &H::m_uiSpriteExplosivebarrel1Destroyed, &H::m_uiSpriteExplosivebarrel2,
		         &H::m_uiSpriteExplosivebarrel2Destroyed, &H::m_uiSpriteHumanvats1Anim, &H::m_uiSpriteHumanvats2Anim,
		         &H::m_uiSpriteHumanvats3Anim, &H::m_uiSpriteHumanvats4Anim, &H::m_uiSpriteHumanvatempty,
		         &H::m_uiSpriteHumanvatsDestroyed, &H::m_uiSpriteBasecolumn3, &H::m_uiSpriteBasecolumn4,
		         &H::m_uiSpriteBasecolumn1Destroyed, &H::m_uiSpriteBasecolumn2Destroyed,
		         &H::m_uiSpriteBasecolumn3Destroyed, &H::m_uiSpriteBasecolumn4Destroyed,
		         &H::m_uiSpriteAlienplantSourceDestroyed});
		// Values 114 to 170, up to the first silo. Slots 171 to 205 stay null, since the silos
		// never reach this table.
		run(114, {&H::m_uiSpriteHumancontrolbank1LeftAnim, &H::m_uiSpriteHumancontrolbank2LeftAnim,
		          &H::m_uiSpriteHumancontrolbank3LeftAnim, &H::m_uiSpriteHumancontrolbank4LeftAnim,
		          &H::m_uiSpriteHumancontrolbank1LeftDestroyed, &H::m_uiSpriteHumancontrolbank2LeftDestroyed,
		          &H::m_uiSpriteHumancontrolbank1RightAnim, &H::m_uiSpriteHumancontrolbank2RightAnim,
		          &H::m_uiSpriteHumancontrolbank3RightAnim, &H::m_uiSpriteHumancontrolbank4RightAnim,
		          &H::m_uiSpriteHumancontrolbank1RightDestroyed, &H::m_uiSpriteHumancontrolbank2RightDestroyed,
		          &H::m_uiSpriteHumanbannerRedLeft, &H::m_uiSpriteHumanbannerRedRight,
		          &H::m_uiSpriteHumanbannerBlueLeft, &H::m_uiSpriteHumanbannerBlueRight,
		          &H::m_uiSpriteHumanbannerDestroyed, &H::m_uiSpriteTransporterpadAnim,
		          &H::m_uiSpriteMutationpadAnim, &H::m_uiSpriteJunglePlant1, &H::m_uiSpriteJunglePlant2,
		          &H::m_uiSpriteJunglePlant3, &H::m_uiSpriteJunglePlant1Destroyed,
		          &H::m_uiSpriteJunglePlant2Destroyed, &H::m_uiSpriteJunglePlant3Destroyed,
		          &H::m_uiSpriteJungleTree1, &H::m_uiSpriteJungleTree2, &H::m_uiSpriteJungleTree3,
		          &H::m_uiSpriteJungleTree4, &H::m_uiSpriteJungleTree5, &H::m_uiSpriteJungleTree1Destroyed,
		          &H::m_uiSpriteJungleTree2Destroyed, &H::m_uiSpriteJungleTree3Destroyed,
		          &H::m_uiSpriteJungleTree4Destroyed, &H::m_uiSpriteJungleTree5Destroyed,
		          &H::m_uiSpriteJungleRock1, &H::m_uiSpriteJungleRock2, &H::m_uiSpriteJungleRock3,
		          &H::m_uiSpriteJungleBoulder1, &H::m_uiSpriteJungleBoulder2, &H::m_uiSpriteJungleBoulder3,
		          &H::m_uiSpriteJungleBoulderRubble, &H::m_uiSpriteJungleFloor1, &H::m_uiSpriteJungleFloor2,
		          &H::m_uiSpriteJungleFloor3, &H::m_uiSpriteJungleFloor4, &H::m_uiSpriteJungleFloor5,
		          &H::m_uiSpriteBoulder1, &H::m_uiSpriteBoulder2, &H::m_uiSpriteBoulder3,
		          &H::m_uiSpriteBoulderRubble, &H::m_uiSpriteRockSmall4, &H::m_uiSpriteRockSmall5,
		          &H::m_uiSpriteRockSmall6, &H::m_uiSpriteSensorplatformAnim, &H::m_uiSpriteSensorplatformDestroyed,
		          &H::m_uiSpriteAlienstoreDestroyed});
		// Values 206 to 236, the end of the table. The time orb pictures begin with 9 to 16 at
		// values 210 to 217 and go on with 1 to 8 at 218 to 225, so sorting them by name would
		// show the wrong ones.
		run(206, {&H::m_uiSpriteControldoublebank1Anim, &H::m_uiSpriteControldoublebank2Anim,
		          &H::m_uiSpriteControldoublebank3Anim, &H::m_uiSpriteControldoublebankDestroyed,
		          &H::m_uiSpriteAlienTimeorb9, &H::m_uiSpriteAlienTimeorb10, &H::m_uiSpriteAlienTimeorb11,
		          &H::m_uiSpriteAlienTimeorb12, &H::m_uiSpriteAlienTimeorb13, &H::m_uiSpriteAlienTimeorb14,
		          &H::m_uiSpriteAlienTimeorb15, &H::m_uiSpriteAlienTimeorb16, &H::m_uiSpriteAlienTimeorb1,
		          &H::m_uiSpriteAlienTimeorb2, &H::m_uiSpriteAlienTimeorb3, &H::m_uiSpriteAlienTimeorb4,
		          &H::m_uiSpriteAlienTimeorb5, &H::m_uiSpriteAlienTimeorb6, &H::m_uiSpriteAlienTimeorb7,
		          &H::m_uiSpriteAlienTimeorb8, &H::m_uiSpriteAlienTimeorbDestroyed, &H::m_uiSpriteSensorPadAnim,
		          &H::m_uiSpriteSensorPadAnim2, &H::m_uiSpriteSensorPadAlarmAnim, &H::m_uiSpriteSensorPadAlarmAnim2,
		          &H::m_uiSpriteAlarmlight01, &H::m_uiSpriteAlarmlight06, &H::m_uiSpriteAlarmlightAnim,
		          &H::m_uiSpriteAlarmlightAnim2, &H::m_uiSpriteSensorPadDisabled1,
		          &H::m_uiSpriteSensorPadDisabled2});
		return t;
	}();
	return s_Table;
}

// The silos in the order of their base sprites 171, 176, ... 201.
const StoreGraphics& SiloStore(const GameResources& resources, uint32_t index)
{
	// The index must be 0 to 6. The caller's range check ensures this, as (205 - 171) / 5 is 6.
	const StoreGraphics* const stores[] = {&resources.m_storeBiomass,  &resources.m_storeDirt,
	                                       &resources.m_storeSand,     &resources.m_storeStone,
	                                       &resources.m_storeSnow,     &resources.m_storeMinerals,
	                                       &resources.m_storeRareMinerals};
	return *stores[index];
}

// Fill runs from 0, empty, to 4, full, in quarters. The full picture is the default case, so a
// fill of 4 lands there.
uint32_t SiloImage(const StoreGraphics& store, uint32_t fill)
{
	switch (fill)
	{
	case 0: return store.m_uiEmpty;
	case 1: return store.m_uiQuarter;
	case 2: return store.m_uiHalf;
	case 3: return store.m_uiThreeQuarters;
	default: return store.m_uiFullAnim;
	}
}

// Each shot value's record: 600 alien, 602 human, 604 alien heavy, 606 human
// heavy, 608 and 610 the two lancers, 612 the alien lancer sniper, 614 the
// human autocannon, 616 the alien autocannon, 618 the human blaster sniper.
constexpr uint32_t kShotValueRecords[] = {1, 0, 3, 2, 4, 5, 6, 7, 8, 9};

// Each shot picture kind's record, kinds 0 to 10.
constexpr uint32_t kShotKindRecords[] = {1, 1, 3, 0, 2, 4, 5, 8, 7, 6, 9};

// The unit types whose pictures leave the offsets 8, 9 and 18 to 97 out in
// their own way.
bool HasOwnInvalidOffsets(uint32_t entityType)
{
	// This affects only how a failure is reported: a bad offset of these types gets a status of
	// its own, while for other types the lookup keeps its initial status.
	return entityType == eEntityHumanTrooper || entityType == eEntityAlienWarrior ||
	       entityType == eEntityHumanEngineer;
}

// A unit has body pictures at offsets 0 to 7, one for each facing, arm pictures at the arm offset
// plus 0 to 7, and two pictures for a dead unit.
bool IsUnitPictureOffset(uint32_t offset)
{
	return offset <= 7 || (offset >= kUnitGraphicArmOffset && offset <= kUnitGraphicArmOffset + 7) ||
	       offset == kUnitGraphicDeadLeft || offset == kUnitGraphicDeadRight;
}

// A unit type's index in GameResources::m_arrEntityGraphics.
bool FindEntityGraphicsIndex(uint32_t entityType, uint32_t& index)
{
	// The indexes skip 3, so they cannot be derived by counting the types. The index is written
	// only when the result is true.
	switch (entityType)
	{
	case eEntityHumanTrooper: index = 0; return true;
	case eEntityHumanEngineer: index = 1; return true;
	case eEntityHumanHeavy: index = 2; return true;
	case eEntityAlienWorker: index = 4; return true;
	case eEntityAlienScout: index = 5; return true;
	case eEntityAlienWarrior: index = 6; return true;
	case eEntityAlienSupport: index = 7; return true;
	default: return false;
	}
}
}

uint32_t GetWorldSpriteImage(const GameResources& resources, uint32_t sprite)
{
	// Value 0 means no sprite, and values past the table have no slot to read; both give handle 0.
	if (sprite == 0 || sprite >= kWorldSpriteTableSize)
		return 0;
	// The silos must be caught before the table is read, because their slots there are null and
	// would give 0.
	if (sprite >= kFirstSiloSprite && sprite <= kLastSiloSprite)
	{
		// Sprite 188 has offset 17: 17 / 5 is store 3, stone, and 17 % 5 is fill 2, half full.
		const uint32_t offset = sprite - kFirstSiloSprite;
		return SiloImage(SiloStore(resources, offset / kSiloSpritesPerResource), offset % kSiloSpritesPerResource);
	}
	const Handle handle = WorldSpriteTable()[sprite];
	// The member pointer is applied to the resources passed in, which lets one static table serve
	// any GameResources object.
	return handle != nullptr ? resources.*handle : 0;
}

// Takes a shot picture kind, which is numbered differently from the shot graphics values: kind 2
// leads to record 3, and kinds 0 and 1 share record 1. The result points into the resources and is
// valid only as long as they are.
const ProjectileGraphics* FindProjectileGraphics(const GameResources& resources, uint32_t spriteKind)
{
	if (spriteKind >= std::size(kShotKindRecords))
		return nullptr;
	return &resources.m_arrProjectiles[kShotKindRecords[spriteKind]];
}

// Gives null for a type without pictures, which callers have to check. Otherwise the result points
// into the resources passed in.
const EntityGraphics* FindEntityGraphics(const GameResources& resources, uint32_t entityType)
{
	uint32_t index = 0;
	return FindEntityGraphicsIndex(entityType, index) ? &resources.m_arrEntityGraphics[index] : nullptr;
}

// The facing numbers follow the same order as a unit's body pictures: up, down, right, left, then
// the four diagonals. A facing above 7 gives handle 0.
uint32_t GetWeaponFacingImage(const WeaponResource& weapon, uint32_t facing)
{
	switch (facing)
	{
	case 0: return weapon.m_uiNorth;
	case 1: return weapon.m_uiSouth;
	case 2: return weapon.m_uiEast;
	case 3: return weapon.m_uiWest;
	case 4: return weapon.m_uiNorthWest;
	case 5: return weapon.m_uiNorthEast;
	case 6: return weapon.m_uiSouthWest;
	case 7: return weapon.m_uiSouthEast;
	default: return 0;
	}
}

// Tries the ranges in turn: world sprites, shots, then units. The order matters because the unit
// step splits any number that gets that far, without asking whether it belongs to another range.
GraphicsPicture FindGraphicsPicture(const GameResources& resources, uint32_t graphicsValue)
{
	GraphicsPicture picture;
	if (graphicsValue >= 1 && graphicsValue < kWorldSpriteTableSize)
	{
		// Being in the range is enough to count as found; the handle is whatever the resources
		// hold for that sprite.
		picture.eLookup = EGraphicsLookup::eFound;
		picture.uiHandle = GetWorldSpriteImage(resources, graphicsValue);
		return picture;
	}
	if (graphicsValue >= kFirstShotGraphic && graphicsValue <= kLastShotGraphic)
	{
		// Each shot has two neighbouring values, the even offset for the shot and the odd one for
		// its hit. Counting from 600, value 605 has offset 5: 5 / 2 is entry 2, which names record
		// 3, and the odd remainder picks the hit animation.
		const uint32_t offset = graphicsValue - kFirstShotGraphic;
		const ProjectileGraphics& shot = resources.m_arrProjectiles[kShotValueRecords[offset / 2]];
		picture.eLookup = EGraphicsLookup::eFound;
		picture.uiHandle = (offset % 2) == 0 ? shot.m_uiImage : shot.m_uiHitAnimation;
		return picture;
	}
	// Unit types have to be multiples of 100 for this split to find them. A value ending in 03
	// yields offset 3, the body facing left, and the type is the value less 3.
	const uint32_t offset = graphicsValue % 100;
	const uint32_t entityType = graphicsValue - offset;
	const EntityGraphics* pGraphics = FindEntityGraphics(resources, entityType);
	// An unknown type returns the picture as it was constructed, without marking it found.
	if (pGraphics == nullptr)
		return picture;
	// The offset is checked before the handle is fetched, so GetEntityGraphicsHandle is asked only
	// for offsets that stand for a picture.
	if (!IsUnitPictureOffset(offset))
	{
		if (HasOwnInvalidOffsets(entityType))
			picture.eLookup = EGraphicsLookup::eInvalidUnitOffset;
		return picture;
	}
	picture.eLookup = EGraphicsLookup::eFound;
	picture.uiHandle = GetEntityGraphicsHandle(offset, *pGraphics);
	return picture;
}
