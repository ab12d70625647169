#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/StatsClient.h"
#include "world/PlayStatistics.h"

// One achievement as the statistics client keeps it. The game reads them and
// never sets one.
struct SteamAchievement
{
	std::string m_strApiName;
	bool m_bAchieved = false;
};

// One play statistic: the value the game writes back, and what was raised
// since the client last took the values, so that values that arrive later
// (or arrive again from a new run of the client) are added to rather than
// lost.
struct SteamStatistic
{
	const char* m_szApiName = nullptr;
	int32_t m_iValue = 0;
	int32_t m_iUnsent = 0;
	// Set (not added to) since the client last took the values: the value
	// then wins over the stored one.
	bool m_bSetUnsent = false;
};

// The game's reporter of the player's 29 play statistics to our statistics
// client: it asks for the stored values once the game screen runs, takes the
// raises of the rules, the units and the game screen as they happen, and
// hands all values back whenever one has changed. It also reads the 30
// achievements.
//
// The game uses one process-wide instance (GetInstance), never freed, so its
// callbacks stay registered until the process ends; it installs it as the
// play-statistics sink. The game screen's tick is the only caller of Update
// and of StatsClientRunCallbacks, so values are asked for, stored and
// answered only while a game is on screen; raised elsewhere they wait. Tests
// make instances of their own. Main thread only.
class CSteamAchievements : public IPlayStatisticsSink
{
public:
	static CSteamAchievements* GetInstance();

	CSteamAchievements();
	~CSteamAchievements() override = default;
	CSteamAchievements(const CSteamAchievements&) = delete;
	CSteamAchievements& operator=(const CSteamAchievements&) = delete;

	static constexpr size_t kStatisticCount = 29;
	static constexpr size_t kAchievementCount = 30;
	// After a failed answer, the ticks until the next try (five seconds).
	static constexpr uint32_t kRetryDelayTicks = 75;

	// ---- the exchange with the client ------------------------------------------
	// One step, early in each tick of the game screen, followed by
	// StatsClientRunCallbacks: asks for the stored values until they have
	// been asked for, and while they are known and a statistic has changed,
	// sets all 29 and stores them. Nothing while the client does not run.
	void Update();
	// Hands over what changed since the last tick, before the program shuts
	// the client down.
	void StoreBeforeShutdown();

	// The client's answers, delivered inside StatsClientRunCallbacks.
	void OnUserStatsReceived(UserStatsReceived* pData);
	void OnUserStatsStored(UserStatsStored* pData);
	void OnAchievementStored(UserAchievementStored* pData);

	// ---- raising (IPlayStatisticsSink) ----------------------------------------------
	// Adds to the statistic (saturating at the 32-bit limits) or sets it,
	// and marks the values for storing. An unknown name is an Error entry.
	void AddToStatistic(const char* szName, int32_t iAmount) override;
	void SetStatistic(const char* szName, int32_t iValue) override;

	// ---- queries ------------------------------------------------------------------
	// False, value untouched, for a name that is not one of the 29.
	bool GetStatistic(const char* szName, int32_t& iValue) const;
	const std::vector<SteamStatistic>& GetStatistics() const { return m_vecStatistics; }
	const std::vector<SteamAchievement>& GetAchievements() const { return m_vecAchievements; }
	bool AreStatsRequested() const { return m_bStatsRequested; }
	bool AreStatsValid() const { return m_bStatsValid; }
	bool AreStatsDirty() const { return m_bStatsDirty; }
	uint64_t GetGameID() const { return m_ullGameID; }

private:
	// Takes the client's interface afresh; a new run of the client is asked
	// for its values anew.
	IStatsUserStats* RefreshClient();
	SteamStatistic* FindStatistic(const char* szName, const char* szCaller);
	void StoreAll(IStatsUserStats* pStats);

	CStatsCallback<CSteamAchievements, UserStatsReceived> m_CallbackUserStatsReceived;
	CStatsCallback<CSteamAchievements, UserStatsStored> m_CallbackUserStatsStored;
	CStatsCallback<CSteamAchievements, UserAchievementStored> m_CallbackAchievementStored;
	// Valid for the client's run m_ullClientSession only.
	IStatsUserStats* m_pSteamUserStats = nullptr;
	uint64_t m_ullClientSession = 0;
	uint64_t m_ullGameID = 0;
	bool m_bStatsRequested = false;
	bool m_bStatsValid = false;
	bool m_bStatsDirty = false;
	uint32_t m_uiRequestDelayTicks = 0;
	uint32_t m_uiStoreDelayTicks = 0;
	// A refused request is tried again every tick, a failed answer every
	// kRetryDelayTicks; each is logged once a run of failures.
	bool m_bRequestRefusalLogged = false;
	bool m_bReceiveFailureLogged = false;
	std::vector<SteamStatistic> m_vecStatistics;
	std::vector<SteamAchievement> m_vecAchievements;
};
