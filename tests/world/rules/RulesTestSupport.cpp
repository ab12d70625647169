/*
 * Helpers shared by the rules tests: they send the log to a scratch folder before main runs, bring
 * a team's resources to exact settled amounts, and seed the random generator so that the next draw
 * is known.
 */
#include "RulesTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "platform/Random.h"
#include "tests/world/generation/GenerationTestSupport.h"

namespace
{
	// The log of every run, death-test children included, goes to a scratch
	// folder of the run instead of next to the test program.
	const bool s_bLogFolderSet = [] {
		const char* pszTemp = std::getenv("TMPDIR");
		const std::filesystem::path folder = std::filesystem::path(pszTemp != nullptr ? pszTemp : "/tmp") /
		                                     ("tavrok-rules-tests-" + std::to_string(getpid()));
		// With an error code create_directories reports a failure instead of throwing, which
		// during static initialisation would end the program.
		std::error_code error;
		std::filesystem::create_directories(folder, error);
		CKelvraLog::GetInstance()->SetLogFolder(folder.string());
		CKelvraLog::GetInstance()->SetApplicationName("rules-tests");
		return true;
	}();
}

uint32_t SettleTeam(CTeam& team)
{
	// The bound keeps a counter that never settles from hanging the test run; such a team returns
	// 100000. A team with nothing pending returns 0 without an update.
	for (uint32_t tick = 0; tick < 100000; ++tick)
	{
		bool bPending = false;
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			bPending = bPending || team.GetPendingDelta(static_cast<EResourceType>(resource)) != 0;
		if (!bPending)
			return tick;
		team.UpdateResourceCounters();
	}
	return 100000;
}

void SetSettledAmounts(CTeam& team, const ResourceAmounts& settled)
{
	// Amounts are added to what the team holds, so it is emptied first. The statistics are cleared
	// last because adding and settling may change them.
	team.Reset();
	team.AddResources(settled);
	SettleTeam(team);
	if (PlayerStats* pStats = team.GetStats())
		pStats->Clear();
}

ResourceAmounts AmountsOf(EResourceType resource, uint32_t amount)
{
	ResourceAmounts amounts;
	amounts[resource] = amount;
	return amounts;
}

ResourceAmounts AllAmounts(uint32_t amount)
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = amount;
	return amounts;
}

void PrintTo(const EntityPos& pos, std::ostream* os)
{
	*os << "(" << pos.x << "," << pos.y << "," << pos.z << ")";
}

void SeedSoNextDrawGives(uint32_t modulus, uint32_t remainder)
{
	// Any remainder below the modulus turns up within a few thousand seeds.
	for (uint32_t seed = 1; seed < 1000000; ++seed)
	{
		SRand(seed);
		if (static_cast<uint32_t>(Rand()) % modulus == remainder)
		{
			// The trial draw has used up the wanted number, so the same seed is set again to make
			// it the next one. The remainder must be below the modulus, or no seed can match.
			SRand(seed);
			return;
		}
	}
}
