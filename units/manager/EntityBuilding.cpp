// The placement of a unit's build: the spot test, the rule on core and what
// each build item puts into the world.
#include "units/manager/EntityManager.h"

#include "world/SFXInterface.h"
#include "world/SpecialBlockRegistration.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// BuildAtPosition returns these to its caller. JudgeUnitOnBlock borrows them, and there
// kBuildPlaced only means that no unit is in the way.
constexpr uint32_t kBuildPlaced = 0;
constexpr uint32_t kBuildWait = 2;
constexpr uint32_t kBuildRefused = 3;

// Kinds passed to AddEventMessageAt. The first line of a refusal uses kMessageWarning, while the
// second takes its kind from the item's row.
constexpr uint32_t kMessageWarning = 2;
constexpr uint32_t kMessageQuietWarning = 3;

using RegisterFunction = void (ISpecialBlockRegistration::*)(const EntityPos&);

// What an object item puts on its block. Some objects only stand on a mini
// power core; some are registered with the rules before their sprite is set,
// some after.
struct ObjectPlacement
{
	EWorldSprites eSprite;
	// Makes the build call UpdateBlockAndAbove once the sprite is set.
	bool bLight;
	const char* pszCoreRefusal;  // null: no rule on core
	uint32_t uCoreRefusalKind;   // kind of the second line of a refusal
	RegisterFunction fnRegister; // null: not registered
	// Has no effect when fnRegister is null, because Register then does nothing.
	bool bRegisterFirst;
};

constexpr const char* kSiloRefusal = "Unit unable to build silo here, must be placed";

// Indexed by item - eStructureTimedExplosive.
constexpr ObjectPlacement kObjectPlacements[] = {
	{eSpriteTimedExplosive, false, nullptr, 0, &ISpecialBlockRegistration::RegisterExplosive, true},
	{eSpriteProximityExplosive, false, nullptr, 0, nullptr, false},
	{eSpriteAlienLight, true, nullptr, 0, nullptr, false},
	{eSpriteOrbOfTime1, true, "Unit unable to build Time Orb here, must be placed", kMessageWarning, nullptr, false},
	{eSpriteLift, true, nullptr, 0, nullptr, false},
	{eSpriteTransportPad, true, "Unit unable to build long range transport pad here, must be placed", kMessageWarning,
	 &ISpecialBlockRegistration::RegisterLongRangeTransportPad, false},
	{eSpriteMutationPad, true, "Unit unable to build mutation pad here, must be placed", kMessageQuietWarning, nullptr,
	 false},
	{eSpriteHealingTotem, true, "Unit unable to build healing totem here, must be placed", kMessageQuietWarning,
	 &ISpecialBlockRegistration::RegisterHealingTotem, true},
	{eSpriteSensorPlatform, true, "Unit unable to build sensor platform here, must be placed", kMessageWarning,
	 &ISpecialBlockRegistration::RegisterSensorPlatform, false},
	{eSpriteBiomassSilo, true, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterBiomassVat, false},
	{eSpriteDirtSilo, true, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterDirtVat, false},
	{eSpriteSandSilo, false, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterSandVat, false},
	{eSpriteStoneSilo, true, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterStoneVat, false},
	{eSpriteSnowSilo, true, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterSnowVat, false},
	{eSpriteMineralsSilo, true, kSiloRefusal, kMessageQuietWarning, &ISpecialBlockRegistration::RegisterMineralsVat,
	 false},
	{eSpriteRareMineralsSilo, true, kSiloRefusal, kMessageQuietWarning,
	 &ISpecialBlockRegistration::RegisterRareMineralsVat, false},
	{eSpriteBiomassTree, false, nullptr, 0, &ISpecialBlockRegistration::RegisterBiomassTree, false},
	{eSpriteRailing1, false, nullptr, 0, nullptr, false},
	{eSpriteRailing2, false, nullptr, 0, nullptr, false},
	{eSpriteControlTower4, true, nullptr, 0, nullptr, false},
	{eSpriteControlTower5, true, nullptr, 0, nullptr, false},
	{eSpriteControlTower6, true, nullptr, 0, nullptr, false},
	{eSpriteControlTower1, true, nullptr, 0, nullptr, false},
	{eSpriteControlTower2, true, nullptr, 0, nullptr, false},
	{eSpriteControlTower3, true, nullptr, 0, nullptr, false},
	{eSpriteControlConsole1, true, nullptr, 0, nullptr, false},
	{eSpriteControlConsole2, true, nullptr, 0, nullptr, false},
	{eSpriteControlConsole3, true, nullptr, 0, nullptr, false},
};
// Only the number of rows is checked here, not their order. Items 13 to 40 need 28 rows, and a new
// item needs its row at the matching place or the later items take their neighbour's sprite and
// rules.
static_assert(sizeof(kObjectPlacements) / sizeof(kObjectPlacements[0]) ==
              eStructureLast - eStructureTimedExplosive + 1, "one placement per object item");

// The block type each block item places; an unknown item places dirt.
constexpr EBlockType kBlockPlacements[] = {
	eBlockDirt, eBlockSand, eBlockSandStone, eBlockSnow, eBlockStone, eBlockBase, eBlockHumanBase,
	eBlockHumanBrick, eBlockGlass, eBlockMiniPowerCore, eBlockBase2, eBlockPureMinerals, eBlockPureRareMinerals,
};
// The item number is the index, so the 13 entries serve items 0 to 12. As above, a swapped pair
// would pass this check and place the wrong blocks.
static_assert(sizeof(kBlockPlacements) / sizeof(kBlockPlacements[0]) == eStructureTimedExplosive,
              "one placement per block item");

// Whether a unit standing on the block lets the build go on: a busy player
// unit will move away, anyone else stays in the way.
uint32_t JudgeUnitOnBlock(const CEntityManager& manager, const EntityPos& pos)
{
	// A unit in the middle of a step is also stored under the cell it reserved, so a cell about to
	// be entered counts as occupied too.
	const ICharacterEntity* pEntity = manager.GetEntityPointer(pos);
	if (pEntity == nullptr)
		return kBuildPlaced;
	if (!pEntity->IsPlayerControlled())
		return kBuildRefused;
	return pEntity->HasTasks() ? kBuildWait : kBuildRefused;
}

// Calls the row's member function through the registration interface of the rules object. Without
// a rules object or a function it does nothing, so callers need no check of their own.
void Register(CGameLogic* pGameLogic, RegisterFunction fnRegister, const EntityPos& pos)
{
	if (pGameLogic != nullptr && fnRegister != nullptr)
		(static_cast<ISpecialBlockRegistration*>(pGameLogic)->*fnRegister)(pos);
}
}

// Splits into two paths, one for objects standing on the block at pos and one for blocks filling
// the cell at pos. On both, every test comes before the first change, so any result but
// kBuildPlaced leaves the world as it was and the caller can try again later.
uint32_t CEntityManager::BuildAtPosition(const EntityPos& pos, EStructureType structure)
{
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock == nullptr)
		return kBuildRefused;

	if (IsObjectBuildItem(structure))
	{
		// The object takes up the space over its block, so that cell must be empty. No block there
		// at all, as over the top level, counts as open.
		const CWorldBlock* pAbove = GetBlockAt(pos.x, pos.y, pos.z + 1);
		if (pAbove != nullptr && !pAbove->IsEmpty())
			return kBuildRefused;
		const uint32_t spot = JudgeUnitOnBlock(*this, pos);
		if (spot != kBuildPlaced)
			return spot;

		// The table starts at the first object item, hence the subtraction: item 15 reads row 2,
		// the alien light.
		const ObjectPlacement& placement = kObjectPlacements[structure - eStructureTimedExplosive];
		// The core has to be the very block the object will stand on. Rows without a refusal text
		// skip this test.
		if (placement.pszCoreRefusal != nullptr && !IsPortablePowerCoreAt(pos))
		{
			if (m_pSFXInterface != nullptr)
			{
				m_pSFXInterface->AddEventMessageAt(placement.pszCoreRefusal, pos, kMessageWarning);
				m_pSFXInterface->AddEventMessageAt("on portable power core block!", pos, placement.uCoreRefusalKind);
			}
			// The refusal stands even without a game screen to show the messages.
			return kBuildRefused;
		}

		if (placement.bRegisterFirst)
			Register(m_pGameLogic, placement.fnRegister, pos);
		// Whatever stood on the block leaves the registry before it is
		// replaced.
		if (pBlock->HasSprite())
			m_pWorldMap->DeregisterSpecialBlock(pBlock, pos, false);
		pBlock->SetSprite(placement.eSprite);
		if (placement.bLight)
			m_pWorldMap->UpdateBlockAndAbove(pos, true, placement.eSprite);
		// These rows are registered only now, when the block already carries its new sprite.
		if (!placement.bRegisterFirst)
			Register(m_pGameLogic, placement.fnRegister, pos);
		return kBuildPlaced;
	}

	// Water may be built over like air; any other block already fills the cell.
	if (!pBlock->IsEmpty() && !pBlock->IsWater())
		return kBuildRefused;
	// At level 0 nothing lies below, and z - 1 would wrap around to a huge level.
	if (pos.z > 0)
	{
		// Objects and units belong to the block they stand on. Whatever would be buried by a block
		// at level 5 is therefore found at level 4.
		const EntityPos below(pos.x, pos.y, pos.z - 1);
		const CWorldBlock* pBelow = GetBlock(below);
		if (pBelow != nullptr && pBelow->HasSprite())
			return kBuildRefused;
		const uint32_t spot = JudgeUnitOnBlock(*this, below);
		if (spot != kBuildPlaced)
			return spot;
	}
	// Numbers past the last object item also get here, since IsObjectBuildItem turns them down,
	// and the comparison keeps them from reading beyond the table.
	const EBlockType type = structure < eStructureTimedExplosive ? kBlockPlacements[structure] : eBlockDirt;
	// The map takes the level first, then x and y.
	m_pWorldMap->PlaceBlock(type, pos.z, pos.x, pos.y);
	// The power core is the one block item the rules object is told about.
	if (structure == eStructureMiniPowerCore)
		Register(m_pGameLogic, &ISpecialBlockRegistration::RegisterPortablePowerCore, pos);
	return kBuildPlaced;
}
