// prefabgen: turns a readable prefab layout into the game's prefab file.
//
//   prefabgen SOURCE OUTPUT          writes OUTPUT
//   prefabgen --check SOURCE OUTPUT  fails when OUTPUT differs from SOURCE
//
// Both print the cells that the game's rules look for (cores, spawn points,
// alarm sensors, pads), with a warning for a spawn point whose cell above is
// not empty, so a layout can be checked before it goes into the game.
#include "tools/prefabgen/PrefabLayout.h"
#include "world/BlockTypes.h"
#include "world/WorldSprites.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace
{

bool IsSpawnPoint(const PrefabKey& key)
{
	return key.uiSprite == eSpriteEnemySpawnPoint || key.uiSprite == eSpriteSpawnPoint;
}

const char* DescribeSpecial(const PrefabKey& key)
{
	switch (key.uiType)
	{
	case eBlockEnemyControlCore: return "enemy control core";
	case eBlockPowerCore: return "power core";
	case eBlockEnemyAlarmCore: return "enemy alarm core";
	default: break;
	}
	switch (key.uiSprite)
	{
	case eSpriteEnemySpawnPoint: return "hostile spawn point";
	case eSpriteSpawnPoint: return "friendly spawn point";
	case eSpriteHumanAlarmSensor1:
	case eSpriteHumanAlarmSensor2: return "alarm sensor";
	case eSpriteTransportPad: return "transport pad";
	case eSpriteMutationPad: return "mutation pad";
	default: return nullptr;
	}
}

void PrintReport(const std::string& strSource, const PrefabGrid& grid)
{
	std::set<std::tuple<uint32_t, uint32_t, uint32_t>> setFilled;
	for (const PrefabCell& cell : grid.vecCells)
		setFilled.emplace(cell.uiColumn, cell.uiRow, cell.uiLevel);
	std::printf("%s: %u columns x %u rows x %u levels, %zu blocks\n", strSource.c_str(), grid.uiColumns,
	            grid.uiRows, grid.uiLevels, grid.vecCells.size());
	for (const PrefabCell& cell : grid.vecCells)
	{
		const char* pszWhat = DescribeSpecial(cell.key);
		if (!pszWhat)
			continue;
		std::printf("  %-20s column %u row %u level %u\n", pszWhat, cell.uiColumn, cell.uiRow, cell.uiLevel);
		if (IsSpawnPoint(cell.key) && (cell.uiLevel + 1 >= grid.uiLevels || setFilled.count({cell.uiColumn, cell.uiRow, cell.uiLevel + 1})))
			std::printf("  warning: nothing keeps the cell above this spawn point empty\n");
	}
}

} // namespace

int main(int argc, char** argv)
{
	const bool bCheck = argc == 4 && std::string(argv[1]) == "--check";
	if (argc != 3 && !bCheck)
	{
		std::fprintf(stderr, "usage: prefabgen [--check] SOURCE OUTPUT\n");
		return 2;
	}
	const std::string strSource = argv[bCheck ? 2 : 1];
	const std::string strOutput = argv[bCheck ? 3 : 2];

	CPrefabLayout layout;
	PrefabGrid grid;
	std::string strError;
	if (!layout.Load(strSource, strError) || !layout.Build(grid, strError))
	{
		std::fprintf(stderr, "prefabgen: %s\n", strError.c_str());
		return 1;
	}
	PrintReport(strSource, grid);
	const std::string strText = FormatPrefabFile(grid);

	if (bCheck)
	{
		std::string strExisting;
		if (!ReadTextFile(strOutput, strExisting) || strExisting != strText)
		{
			std::fprintf(stderr, "prefabgen: %s is not the output of %s; run prefabgen again\n", strOutput.c_str(),
			             strSource.c_str());
			return 1;
		}
		return 0;
	}
	std::ofstream file(strOutput, std::ios::binary | std::ios::trunc);
	file << strText;
	if (!file.good())
	{
		std::fprintf(stderr, "prefabgen: cannot write %s\n", strOutput.c_str());
		return 1;
	}
	return 0;
}
