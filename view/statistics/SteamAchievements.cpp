/*
 * Keeps running totals of the play statistics and merges them with what the statistics client has
 * stored. A raise changes m_iValue and marks the values with m_bStatsDirty; Update asks the client
 * for its stored values, OnUserStatsReceived adds the unsent part to them, and a later Update
 * passes the totals back through StoreAll. Storing waits for m_bStatsValid, because until the
 * answer comes the totals lack what earlier games stored. The paths that use the client's
 * interface start with RefreshClient, which drops the request state when the client has been
 * restarted.
 */
#include "view/statistics/SteamAchievements.h"

#include "engine/KelvraLog.h"

#include <array>
#include <cstring>
#include <limits>

namespace
{
// The order in which the statistics are read and written.
constexpr std::array<const char*, CSteamAchievements::kStatisticCount> kStatisticNames = {
    PlayStatistic::kBlocksMined,
    PlayStatistic::kObjectsBuilt,
    PlayStatistic::kAlarmsTripped,
    PlayStatistic::kMutations,
    PlayStatistic::kHumanEngineersKilled,
    PlayStatistic::kHumanHeaviesKilled,
    PlayStatistic::kEnemySoldiersKilled,
    PlayStatistic::kEnemyBasesDisabled,
    PlayStatistic::kFriendlyUnitsDrowned,
    PlayStatistic::kBiomassTreesBuilt,
    PlayStatistic::kBiomassLootedFromTrees,
    PlayStatistic::kCorpsesLooted,
    PlayStatistic::kWeaponsLooted,
    PlayStatistic::kEnemyUnitsPickingUpAlienWeapons,
    PlayStatistic::kRareMineralsCollected,
    PlayStatistic::kLootCratesInBasesFound,
    PlayStatistic::kResourceStashLootCrates,
    PlayStatistic::kRevealWorldCrates,
    PlayStatistic::kPromotionCrates,
    PlayStatistic::kTrappedCrates,
    PlayStatistic::kSecondaryExplosions,
    PlayStatistic::kProximityMinesPlanted,
    PlayStatistic::kEnemyUnitsKilledByProximityMines,
    PlayStatistic::kReachedBottomOfTheWorld,
    PlayStatistic::kPlayerUnitsReachedTopRank,
    PlayStatistic::kTimeChangedWeapon,
    PlayStatistic::kTimeEquippedHumanWeapons,
    PlayStatistic::kCloseCalls,
    // Nothing raises it; it is read and written back as stored.
    "stat_numberOfEnemyAlarmsDisabled",
};

// A list shorter than kAchievementCount would still compile and leave null names at its end, which
// the constructor would then turn into a std::string; change the count together with the list.
constexpr std::array<const char*, CSteamAchievements::kAchievementCount> kAchievementNames = {
    "ach_notsotough", "ach_terraforming", "ach_harvester", "ach_watchstep", "ach_lightsout",
    "ach_humanEngineerKills", "ach_rareMinCollection", "ach_glug", "ach_grimBusiness", "ach_weaponsLooted",
    "ach_didYouSeeThat", "ach_whatsAllThisThen", "ach_recession", "ach_alliedTechCenter", "ach_ding",
    "ach_nuts", "ach_pyromaniac", "ach_warCrimes", "ach_puttingTheBootIn", "ach_splunking",
    "ach_5star", "ach_knify", "ach_aimAwayFromFace", "ach_redShirts", "ach_notsotough_2",
    "ach_redShirts_2", "ach_humanEngineerKills_2", "ach_goingCritical", "ach_lackingInSubtlety", "ach_disableAlarms",
};

int32_t SaturatingAdd(int32_t a, int32_t b)
{
	// Added in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives 2147483648
	// here and is then cut to 2147483647 instead of wrapping to a negative total.
	const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
	if (sum > std::numeric_limits<int32_t>::max())
		return std::numeric_limits<int32_t>::max();
	if (sum < std::numeric_limits<int32_t>::min())
		return std::numeric_limits<int32_t>::min();
	return static_cast<int32_t>(sum);
}
}

CSteamAchievements* CSteamAchievements::GetInstance()
{
	// Never freed: the callbacks stay registered until the process ends.
	static CSteamAchievements* s_pInstance = new CSteamAchievements();
	return s_pInstance;
}

// Only the low 24 bits of the app ID are kept as the game ID, and the callbacks compare their
// records with that. Both lists get their full length here and never grow later, so pointers from
// FindStatistic stay valid.
CSteamAchievements::CSteamAchievements()
	: m_CallbackUserStatsReceived(this, &CSteamAchievements::OnUserStatsReceived)
	, m_CallbackUserStatsStored(this, &CSteamAchievements::OnUserStatsStored)
	, m_CallbackAchievementStored(this, &CSteamAchievements::OnAchievementStored)
	, m_ullGameID(StatsClientGetAppID() & 0xFFFFFFu)
{
	m_vecStatistics.reserve(kStatisticCount);
	for (const char* szName : kStatisticNames)
	{
		SteamStatistic statistic;
		statistic.m_szApiName = szName;
		m_vecStatistics.push_back(statistic);
	}
	m_vecAchievements.reserve(kAchievementCount);
	for (const char* szName : kAchievementNames)
		m_vecAchievements.push_back({szName, false});
}

// m_bStatsDirty is left as it is on a new session, so raises from before the restart are stored
// once the new run has answered. The interface is fetched on each call, even within one session,
// and may be null.
IStatsUserStats* CSteamAchievements::RefreshClient()
{
	const uint64_t session = StatsClientGetSession();
	if (session != m_ullClientSession)
	{
		// What this run of the client stores is not known yet; the values
		// raised and not handed over stay in m_iUnsent for when it is.
		m_ullClientSession = session;
		m_bStatsRequested = false;
		m_bStatsValid = false;
		m_uiRequestDelayTicks = 0;
		m_uiStoreDelayTicks = 0;
		m_bRequestRefusalLogged = false;
		m_bReceiveFailureLogged = false;
	}
	m_pSteamUserStats = StatsClientUserStats();
	return m_pSteamUserStats;
}

void CSteamAchievements::Update()
{
	IStatsUserStats* pStats = RefreshClient();
	if (pStats == nullptr)
		return;

	if (!m_bStatsRequested)
	{
		// A tick that counts down does not ask. After a failed answer sets 75, the next 75 updates
		// only count and the 76th sends the request.
		if (m_uiRequestDelayTicks > 0)
		{
			--m_uiRequestDelayTicks;
		}
		else
		{
			m_bStatsRequested = pStats->RequestCurrentStats();
			if (!m_bStatsRequested && !m_bRequestRefusalLogged)
				CKelvraLog::GetInstance()->Warning("Stats request for current user from Steam failed.. trying again.");
			// Cleared again by an accepted request, so a later run of refusals gets its own log
			// entry.
			m_bRequestRefusalLogged = !m_bStatsRequested;
		}
	}

	// Without the m_bStatsValid check, a stored 100 with 3 raised before the answer would be
	// overwritten by 3.
	if (m_uiStoreDelayTicks > 0)
		--m_uiStoreDelayTicks;
	else if (m_bStatsValid && m_bStatsDirty)
		StoreAll(pStats);
}

// Ignores m_uiStoreDelayTicks, since no later tick may come to finish the wait. It makes one
// attempt, and if the client was restarted and has not answered yet, RefreshClient has cleared
// m_bStatsValid and nothing is handed over.
void CSteamAchievements::StoreBeforeShutdown()
{
	IStatsUserStats* pStats = RefreshClient();
	if (pStats != nullptr && m_bStatsValid && m_bStatsDirty)
		StoreAll(pStats);
}

void CSteamAchievements::StoreAll(IStatsUserStats* pStats)
{
	for (const SteamStatistic& statistic : m_vecStatistics)
		pStats->SetStat(statistic.m_szApiName, statistic.m_iValue);
	// A refused store keeps the values marked and is tried again next tick.
	if (!pStats->StoreStats())
		return;
	m_bStatsDirty = false;
	// The marks are cleared as soon as the client accepts the store, before its result is known.
	// If OnUserStatsStored then reports a failure, m_iValue still holds the full totals to send
	// again.
	for (SteamStatistic& statistic : m_vecStatistics)
	{
		statistic.m_iUnsent = 0;
		statistic.m_bSetUnsent = false;
	}
}

void CSteamAchievements::OnUserStatsReceived(UserStatsReceived* pData)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	IStatsUserStats* pStats = RefreshClient();
	if (pStats == nullptr)
	{
		pLog->Warning("OnUserStatsReceived but the m_pSteamUserStats is not valid");
		return;
	}
	if (pData == nullptr)
	{
		pLog->Error("UserStatsReceived_t was invalid in OnUserStatsReceived.");
		return;
	}
	// An answer for another game must not touch the totals or the request state, so it is dropped
	// before its result is looked at.
	if (pData->m_ullGameID != m_ullGameID)
	{
		pLog->Warning("Received user stats for a different game ID from Steam. Ignoring");
		return;
	}
	if (pData->m_eResult != eStatsResultOK)
	{
		// Asked again every few seconds for as long as the store cannot
		// answer (a file that cannot be read stays so): one entry a run.
		if (!m_bReceiveFailureLogged)
			pLog->Error("Requesting user stats from Steam failed!");
		m_bReceiveFailureLogged = true;
		// Asked again a little later; until then raises wait.
		m_bStatsRequested = false;
		m_uiRequestDelayTicks = kRetryDelayTicks;
		return;
	}

	m_bStatsValid = true;
	m_bReceiveFailureLogged = false;
	for (SteamAchievement& achievement : m_vecAchievements)
		pStats->GetAchievement(achievement.m_strApiName.c_str(), &achievement.m_bAchieved);
	// The total is rebuilt from the stored value and m_iUnsent, not added to m_iValue, so a
	// repeated answer does not count twice: stored 100 with 3 unsent gives 103 each time. A
	// statistic that was set, or that the client cannot supply, keeps its value.
	for (SteamStatistic& statistic : m_vecStatistics)
	{
		int32_t stored = 0;
		if (!statistic.m_bSetUnsent && pStats->GetStat(statistic.m_szApiName, &stored))
			statistic.m_iValue = SaturatingAdd(stored, statistic.m_iUnsent);
	}
}

void CSteamAchievements::OnUserStatsStored(UserStatsStored* pData)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (pData == nullptr)
	{
		pLog->Error("CSteamAchievements::OnUserStatsStored: no record");
		return;
	}
	if (pData->m_ullGameID != m_ullGameID)
	{
		pLog->Warning("Received OnUserStatsStored for a different game ID from Steam. Ignoring");
		return;
	}
	// Nothing to do on success: StoreAll has already cleared the marks, and raises made since then
	// have set them again.
	if (pData->m_eResult == eStatsResultOK)
		return;
	if (pData->m_eResult == eStatsResultInvalidParam)
		pLog->Error("Unable to update user stats with Steam. Validation problem!");
	else
		pLog->Error("Unknown error occured storing user stats with Steam!");
	// The values did not reach the store: hand them over again a little later.
	m_bStatsDirty = true;
	// Holds back only the store in Update; raises made meanwhile go into the same totals and are
	// sent with them.
	m_uiStoreDelayTicks = kRetryDelayTicks;
}

void CSteamAchievements::OnAchievementStored(UserAchievementStored* pData)
{
	if (pData == nullptr)
	{
		CKelvraLog::GetInstance()->Error("CSteamAchievements::OnAchievementStored: no record");
		return;
	}
	if (pData->m_ullGameID != m_ullGameID)
		CKelvraLog::GetInstance()->Warning("Received OnAchievementStored for a different game ID from Steam. Ignoring");
}

SteamStatistic* CSteamAchievements::FindStatistic(const char* szName, const char* szCaller)
{
	if (szName != nullptr)
	{
		for (SteamStatistic& statistic : m_vecStatistics)
		{
			if (std::strcmp(statistic.m_szApiName, szName) == 0)
				return &statistic;
		}
	}
	CKelvraLog::GetInstance()->Error(std::string(szCaller) + ": unknown statistic " + (szName ? szName : "(none)"));
	return nullptr;
}

// Before the first answer m_iValue holds only this run's raises. An amount added after
// SetStatistic goes on top of the set value and stays protected by m_bSetUnsent: set 10, add 2,
// and 12 wins over the stored value.
void CSteamAchievements::AddToStatistic(const char* szName, int32_t iAmount)
{
	SteamStatistic* pStatistic = FindStatistic(szName, "CSteamAchievements::AddToStatistic");
	if (pStatistic == nullptr || iAmount == 0)
		return;
	pStatistic->m_iValue = SaturatingAdd(pStatistic->m_iValue, iAmount);
	pStatistic->m_iUnsent = SaturatingAdd(pStatistic->m_iUnsent, iAmount);
	m_bStatsDirty = true;
}

void CSteamAchievements::SetStatistic(const char* szName, int32_t iValue)
{
	SteamStatistic* pStatistic = FindStatistic(szName, "CSteamAchievements::SetStatistic");
	if (pStatistic == nullptr)
		return;
	// Once the stored value is known (or already overridden), setting the
	// same value again changes nothing.
	if (pStatistic->m_iValue == iValue && (m_bStatsValid || pStatistic->m_bSetUnsent))
		return;
	pStatistic->m_iValue = iValue;
	// Earlier raises are replaced by the set value, so they must not be added to a stored one
	// later.
	pStatistic->m_iUnsent = 0;
	pStatistic->m_bSetUnsent = true;
	m_bStatsDirty = true;
}

// Unlike FindStatistic it logs nothing for an unknown name.
bool CSteamAchievements::GetStatistic(const char* szName, int32_t& iValue) const
{
	if (szName == nullptr)
		return false;
	for (const SteamStatistic& statistic : m_vecStatistics)
	{
		if (std::strcmp(statistic.m_szApiName, szName) == 0)
		{
			iValue = statistic.m_iValue;
			return true;
		}
	}
	return false;
}
