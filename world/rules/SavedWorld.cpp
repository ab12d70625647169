#include "world/rules/SavedWorld.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "units/manager/EntityManager.h"
#include "world/MapFile.h"
#include "world/SerialisationObserver.h"
#include "world/WorldMap.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"

namespace
{
// Reports done / total as a whole percentage, once per change.
class CProgressReporter
{
public:
	CProgressReporter(ISerialisationObserver* pObserver, uint64_t total) : m_pObserver(pObserver), m_uTotal(total) {}

	void Report(uint64_t done)
	{
		if (!m_pObserver || m_uTotal == 0)
			return;
		const uint32_t percent = static_cast<uint32_t>(static_cast<double>(done) / static_cast<double>(m_uTotal) * 100.0);
		if (percent == m_uLast)
			return;
		m_uLast = percent;
		m_pObserver->SetSerialisationProgress(percent);
	}

private:
	ISerialisationObserver* m_pObserver;
	uint64_t m_uTotal;
	uint32_t m_uLast = 0xFFFFFFFFu;
};

bool HasPlayableSpecialBlocks(const CWorldMap& world)
{
	bool bPowerCore = false;
	bool bSpawnPoint = false;
	const CWorldBlock* pCells = world.GetCells();
	for (uint64_t i = 0, count = world.GetCellCount(); i < count && !(bPowerCore && bSpawnPoint); ++i)
	{
		bPowerCore = bPowerCore || pCells[i].GetType() == eBlockPowerCore;
		bSpawnPoint = bSpawnPoint || pCells[i].GetSprite() == eSpriteSpawnPoint;
	}
	return bPowerCore && bSpawnPoint;
}
}

bool SaveWorld(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam, uint32_t slot,
               const SavedCamera& camera, ISerialisationObserver* pObserver, const CEntityManager& entityManager,
               const CGameLogic& gameLogic)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (slot == 0)
		return false;
	// Everything is checked before the slot is touched.
	std::string options;
	if (!WriteOptionsText(world, playerTeam, enemyTeam, gameLogic, camera, options))
	{
		pLog->Error(FormatString("Save of slot %u refused: the player team has no statistics", slot));
		return false;
	}

	const uint64_t cells = world.IsAllocated() ? world.GetCellCount() : 0;
	CProgressReporter progress(pObserver, cells + entityManager.GetEntities().size());
	const std::string map = WriteMapText(world, [&progress](uint64_t visited) { progress.Report(visited); });
	const std::string entities =
		WriteEntitiesText(entityManager, [&progress, cells](uint64_t units) { progress.Report(cells + units); });

	const std::string folder = GetSaveSlotStagingFolder(slot);
	const bool bWritten = WriteFileDurably(folder + SaveOptionsFileName, options) &&
	                      WriteFileDurably(folder + SaveMapFileName, map) &&
	                      WriteFileDurably(folder + SaveEntitiesFileName, entities);
	if (!bWritten || !CommitSaveSlotStaging(slot))
	{
		pLog->Error(FormatString("Unable to save the game to slot %u; the slot keeps its previous game", slot));
		DeletePathRecursively(folder);
		return false;
	}
	return true;
}

bool LoadWorld(CWorldMap& world, CEntityManager& entityManager, CTeam& enemyTeam, uint32_t slot,
               SavedCamera& camera, ISerialisationObserver* pObserver, CGameLogic& gameLogic, CTeam& playerTeam)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	const std::string folder = GetSaveSlotFolder(slot);
	CPartitionedEntityContainer& container = entityManager.GetEntityContainer();
	const bool bMap = ReadMapFile(world, folder + SaveMapFileName,
	                              [&container](uint32_t columns, uint32_t rows) { container.Initialise(columns, rows); },
	                              pObserver);
	if (!bMap || !HasPlayableSpecialBlocks(world))
	{
		if (bMap)
			pLog->Error("The saved map holds no player power core or no friendly spawn point");
		pLog->Error("Problem loading saved game map file.");
		return false;
	}
	if (!ReadOptionsFile(gameLogic, playerTeam, world, enemyTeam, folder + SaveOptionsFileName, camera))
	{
		pLog->Error("Problem loading saved game options file.");
		return false;
	}
	if (!ReadEntitiesFile(entityManager, folder + SaveEntitiesFileName, gameLogic))
	{
		pLog->Error("Problem loading saved game entities file.");
		return false;
	}
	return true;
}
