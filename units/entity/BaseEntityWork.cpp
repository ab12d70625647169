// The two kinds of work a unit does on the world: breaking blocks for their
// yield, and paying for and placing blocks and objects.
#include <string>

#include "engine/KelvraLog.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"
#include "world/BlockTypes.h"
#include "world/BuildItems.h"
#include "world/GridGeometry.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
constexpr uint32_t kMiningEnergyCost = 10;
constexpr uint32_t kMiningHitDelay = 10; // thinks between two hits
constexpr uint32_t kBuildEnergyCost = 20;
constexpr uint32_t kWorkExperience = 5;

constexpr uint32_t kFloatingTextGain = 0;
constexpr uint32_t kFloatingTextNotice = 1;
constexpr uint32_t kMessageWarning = 2;

// The result codes of the entity manager's placement.
constexpr uint32_t kBuildPlaced = 0;
constexpr uint32_t kBuildWait = 2;
constexpr uint32_t kBuildRefused = 3;

struct GainText
{
	EResourceType eResource;
	const char* pszSuffix;
};

// The order in which a gain is shown, which is not the resource order.
constexpr GainText kGainTexts[kResourceTypeCount] = {
	{eResourceBiomass, " Biomass"},    {eResourceDirt, " Dirt"},
	{eResourceIce, " Ice"},            {eResourceMinerals, " Minerals"},
	{eResourceRareMinerals, " Rare Minerals"}, {eResourceSand, " Sand"},
	{eResourceStone, " Stone"},
};

void RaisePlayerStat(CTeam* pTeam, EPlayerStat stat)
{
	if (pTeam == nullptr)
		return;
	if (PlayerStats* pStats = pTeam->GetStats())
		++(*pStats)[stat];
}
}

// ---- abilities and orders --------------------------------------------------------

bool CBaseEntity::HasMiningAbility() const
{
	return m_Stats.m_uiLevelMining > 0;
}

bool CBaseEntity::HasBuildingAbility() const
{
	return m_Stats.m_uiLevelBuilding > 0;
}

void CBaseEntity::AddMiningTargets(const std::vector<EntityPos>& positions)
{
	// A new order ends a paid build that still waits; its payment comes back.
	CancelTasks();
	if (!HasMiningAbility())
	{
		AddFloatingTextMessage(m_lstFloatingTexts, "No mining ability!", kFloatingTextNotice);
		return;
	}
	m_lstMiningTargets.clear();
	const CWorldMap* pWorldMap = m_pEntityManager != nullptr ? m_pEntityManager->GetWorldMap() : nullptr;
	if (pWorldMap == nullptr)
	{
		CKelvraLog::GetInstance()->Error("AddMiningTargets called on a unit without a world");
		return;
	}
	// The player's own power core is never a target of the player's units:
	// breaking it ends the game, and one careless drag over it must not.
	// The humans mine it on purpose.
	const bool bSparePowerCore = IsPlayerControlled();
	for (const EntityPos& pos : positions)
	{
		const CWorldBlock* pBlock = pWorldMap->GetBlock(pos);
		if (pBlock == nullptr || pBlock->IsEmpty())
			continue;
		if (bSparePowerCore && pBlock->GetType() == eBlockPowerCore)
			continue;
		m_lstMiningTargets.push_back(pos);
	}
}

void CBaseEntity::AddBuildingTargets(const std::vector<EntityPos>& positions, EStructureType structure)
{
	// A new order ends a paid build that still waits; its payment comes back.
	CancelTasks();
	if (!HasBuildingAbility())
	{
		AddFloatingTextMessage(m_lstFloatingTexts, "No building ability!", kFloatingTextNotice);
		return;
	}
	m_lstBuildingTargets.clear();
	const CWorldMap* pWorldMap = m_pEntityManager != nullptr ? m_pEntityManager->GetWorldMap() : nullptr;
	if (pWorldMap == nullptr)
	{
		CKelvraLog::GetInstance()->Error("AddBuildingTargets called on a unit without a world");
		return;
	}
	for (const EntityPos& pos : positions)
	{
		// A cell outside the world has nothing to build on.
		const CWorldBlock* pBlock = pWorldMap->GetBlock(pos);
		if (pBlock == nullptr || HasBlockingSprite(*pBlock))
			continue;
		const CWorldBlock* pAbove = pWorldMap->GetBlockAt(pos.z + 1, pos.x, pos.y);
		if (pAbove != nullptr && !pAbove->IsEmpty() && !pAbove->IsWater())
			continue;
		m_lstBuildingTargets.push_back({pos, structure});
	}
}

// ---- the work steps ------------------------------------------------------------------

bool CBaseEntity::GetWorkCell(uint32_t direction, bool bUp, bool bDown, EntityPos& cell) const
{
	cell = *m_spPosition;
	if (!StepInDirection(cell, direction))
		return false;
	if (bUp)
		++cell.z;
	else if (bDown)
	{
		if (cell.z == 0)
			return false;
		--cell.z;
	}
	const CWorldMap* pWorldMap = m_pEntityManager != nullptr ? m_pEntityManager->GetWorldMap() : nullptr;
	return pWorldMap != nullptr && pWorldMap->IsInside(cell.z, cell.x, cell.y);
}

ETaskResult CBaseEntity::MineBlock(uint32_t direction, bool bUp, bool bDown)
{
	EntityPos cell;
	if (!GetWorkCell(direction, bUp, bDown, cell))
		return eTaskFailed;
	CWorldMap* pWorldMap = m_pEntityManager->GetWorldMap();
	CGameLogic* pGameLogic = m_pEntityManager->GetGameLogic();
	ISFXInterface* pSFX = m_pEntityManager->GetSFXInterface();

	// Inline rather than ConsumeEnergy: a hit with 10 or less left empties
	// the unit.
	uint32_t& energy = m_Stats.m_uiCurrentEnergy;
	energy = energy <= kMiningEnergyCost ? 0 : energy - kMiningEnergyCost;
	if (energy > m_Stats.m_uiLevelEnergy)
		energy = m_Stats.m_uiLevelEnergy;
	SetActionDelay(kMiningHitDelay);

	const CWorldBlock* pBlock = pWorldMap->GetBlock(cell);
	if (pBlock == nullptr || pBlock->IsEmpty())
		return eTaskFailed;
	const EBlockType type = pBlock->GetType();
	const bool bPlayerUnit = IsPlayerControlled();
	if (!bPlayerUnit && type == eBlockMiniPowerCore && pGameLogic != nullptr)
		pGameLogic->OnPortablePowerCoreAttacked(cell);

	if (!pWorldMap->MineBlock(cell.z, cell.x, cell.y, m_Stats.m_uiLevelMining))
		return eTaskInProgress;

	const ResourceAmounts yield = RollBlockYield(type);
	if (pGameLogic != nullptr)
		pGameLogic->AddResources(yield);
	else
		CKelvraLog::GetInstance()->Error("MineBlock has no rules object to store the yield in");
	const EntityPos& pos = *m_spPosition;
	if (pSFX != nullptr)
		pSFX->CreateYieldParticles(EntityPos(pos.x, pos.y, pos.z + 1), yield);
	if (bPlayerUnit)
		ShowResourceGains(yield, *this);
	AddExperience(kWorkExperience);
	++m_Stats.m_uiBlocksMined;
	// The view has opened: enemy cores may show behind the block.
	if (bPlayerUnit)
		DetectEnemyCoresAround(true);
	if (pSFX != nullptr)
	{
		pSFX->PlaySoundEffect(eGameSoundMine, cell);
		pSFX->PlayBlockRemoveEffectAt(cell);
	}
	if (bPlayerUnit)
	{
		RaisePlayerStat(m_pTeam, ePlayerStatBlocksMined);
		AddToPlayStatistic(PlayStatistic::kBlocksMined, 1);
	}
	return eTaskDone;
}

uint32_t CBaseEntity::GetBuildEffort(EStructureType structure)
{
	switch (structure)
	{
	case eStructureStructureBlock:
	case eStructureHumanBlock:
	case eStructureHumanBrickBlock:
	case eStructureMiniPowerCore:
	case eStructureStructureBlock2:
	case eStructureMineralBlock:
	case eStructureRareMineralBlock: return 8;
	case eStructureLiftPad:
	case eStructureTransporterPad:
	case eStructureMutationPad:
	case eStructureHealingTotem:
	case eStructureSensorPlatform:
	case eStructureBiomassSeedPlant: return 6;
	case eStructureFence1:
	case eStructureFence2: return 3;
	default: return 4;
	}
}

ETaskResult CBaseEntity::BuildStructure(uint32_t direction, bool bUp, bool bDown)
{
	EntityPos cell;
	if (!GetWorkCell(direction, bUp, bDown, cell))
		return eTaskFailed;
	if (m_lstBuildingTargets.empty())
	{
		CKelvraLog::GetInstance()->Error("Attempting to build without valid build orders in queue");
		return eTaskFailed;
	}
	const EStructureType structure = m_lstBuildingTargets.front().structure;
	// A block goes on top of the block at the work cell; an object stands on it.
	EntityPos place = cell;
	if (!CEntityManager::IsObjectBuildItem(structure))
		++place.z;

	if (!m_bBuildStarted)
	{
		if (m_pTeam == nullptr)
		{
			CKelvraLog::GetInstance()->Error("BuildStructure called on a unit without a team");
			return eTaskFailed;
		}
		const ResourceAmounts cost = GetStructureBuildCost(structure);
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			if (cost[resource] > m_pTeam->GetAvailableAmount(static_cast<EResourceType>(resource)))
			{
				if (ISFXInterface* pSFX = m_pEntityManager->GetSFXInterface())
					pSFX->AddEventMessageAt("Insufficient resources to build!", *m_spPosition, kMessageWarning);
				return eTaskBlocked;
			}
		// The team takes less than the cost while part of its stock is still
		// pending, so the payment keeps what the stock actually lost; a refund
		// gives back that and no more.
		m_BuildPayment = m_pTeam->Pay(cost);

		ConsumeEnergy(kBuildEnergyCost);
		const uint32_t building = m_Stats.m_uiLevelBuilding < 100 ? m_Stats.m_uiLevelBuilding : 100;
		SetActionDelay(GetBuildEffort(structure) * (100 - building) / 100);
		++m_uActionDelay;
		m_bBuildStarted = true;
		return eTaskInProgress;
	}

	const uint32_t answer = m_pEntityManager->BuildAtPosition(place, structure);
	if (answer == kBuildWait)
		return eTaskInProgress; // still paid: the next run only places
	if (answer == kBuildPlaced)
	{
		m_bBuildStarted = false;
		m_BuildPayment.Clear();
		AddExperience(kWorkExperience);
		++m_Stats.m_uiBlocksBuilt;
		if (IsPlayerControlled())
		{
			RaisePlayerStat(m_pTeam, ePlayerStatObjectsBuilt);
			AddToPlayStatistic(PlayStatistic::kObjectsBuilt, 1);
			if (structure == eStructureBiomassSeedPlant)
				AddToPlayStatistic(PlayStatistic::kBiomassTreesBuilt, 1);
			else if (structure == eStructureProximityExplosive)
				AddToPlayStatistic(PlayStatistic::kProximityMinesPlanted, 1);
		}
		if (ISFXInterface* pSFX = m_pEntityManager->GetSFXInterface())
			pSFX->PlaySoundEffect(eGameSoundBuild, *m_spPosition);
		return eTaskDone;
	}
	if (answer != kBuildRefused)
		CKelvraLog::GetInstance()->Warning("Unexpected build tast return code encountered!");
	RefundStartedBuild();
	return eTaskBlocked;
}

void CBaseEntity::RefundStartedBuild()
{
	if (!m_bBuildStarted)
		return;
	m_bBuildStarted = false;
	const TeamPayment payment = m_BuildPayment;
	m_BuildPayment.Clear();
	if (payment.IsEmpty())
		return;
	// Straight back to the team that paid, past the rules object's silo cap:
	// undoing a payment is no gain, and the cap could refuse the team its
	// own stock.
	if (m_pTeam == nullptr)
	{
		CKelvraLog::GetInstance()->Error("RefundStartedBuild called on a unit without a team");
		return;
	}
	m_pTeam->ReturnPayment(payment);
}

// ---- gain texts ------------------------------------------------------------------------

void CBaseEntity::ShowResourceGains(const ResourceAmounts& amounts, ICharacterEntity& unit)
{
	for (const GainText& gain : kGainTexts)
	{
		const uint32_t amount = amounts[gain.eResource];
		if (amount > 0)
			AddFloatingTextMessage(unit.GetFloatingTextList(), "+" + std::to_string(amount) + gain.pszSuffix,
			                       kFloatingTextGain);
	}
}
