#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Our statistics client: keeps the player's play statistics and achievements
// between runs in a store behind it. It is shaped like a platform
// statistics service: the game starts and shuts it down, asks for the stored
// values and stores them back, and each request is answered later by a
// callback record that is delivered only inside StatsClientRunCallbacks, on
// the thread that calls it. Main thread only.

// ---- callback records -------------------------------------------------------
enum EStatsResult : uint32_t
{
	eStatsResultOK = 1,
	eStatsResultFail = 2,
	eStatsResultInvalidParam = 8,
};

// The stored values have arrived (or could not be read).
struct UserStatsReceived
{
	static constexpr uint32_t kCallbackId = 1101;
	uint64_t m_ullGameID = 0;
	EStatsResult m_eResult = eStatsResultFail;
};

// A StoreStats has been written (or could not be).
struct UserStatsStored
{
	static constexpr uint32_t kCallbackId = 1102;
	uint64_t m_ullGameID = 0;
	EStatsResult m_eResult = eStatsResultFail;
};

// An achievement has been stored.
struct UserAchievementStored
{
	static constexpr uint32_t kCallbackId = 1103;
	uint64_t m_ullGameID = 0;
	std::string m_strAchievementName;
};

// ---- callbacks --------------------------------------------------------------
// A receiver of one kind of callback record, registered under its id.
class IStatsCallback
{
public:
	virtual ~IStatsCallback() = default;
	// pRecord points at a record of the kind registered for, valid for the
	// call only.
	virtual void Run(void* pRecord) = 0;
};

// Registering works whether or not the client runs; a receiver registered
// twice is moved to the new id. Unregistering an unknown receiver does
// nothing.
void StatsClientRegisterCallback(IStatsCallback* pCallback, uint32_t callbackId);
void StatsClientUnregisterCallback(IStatsCallback* pCallback);

// Binds a member function of a receiver to one kind of record for the
// callback object's lifetime.
template <class TReceiver, class TRecord>
class CStatsCallback : public IStatsCallback
{
public:
	using Handler = void (TReceiver::*)(TRecord*);

	CStatsCallback(TReceiver* pReceiver, Handler fnHandler)
		: m_pReceiver(pReceiver)
		, m_fnHandler(fnHandler)
	{
		StatsClientRegisterCallback(this, TRecord::kCallbackId);
	}
	~CStatsCallback() override { StatsClientUnregisterCallback(this); }
	CStatsCallback(const CStatsCallback&) = delete;
	CStatsCallback& operator=(const CStatsCallback&) = delete;

	void Run(void* pRecord) override { (m_pReceiver->*m_fnHandler)(static_cast<TRecord*>(pRecord)); }

private:
	TReceiver* m_pReceiver;
	Handler m_fnHandler;
};

// ---- the store behind the client --------------------------------------------
// The values kept for the player, by API name. Names never seen read as 0
// and not achieved.
struct StatsRecord
{
	std::map<std::string, int32_t> m_mapStats;
	std::map<std::string, bool> m_mapAchievements;
};

// Where the values live between runs.
class IStatsStore
{
public:
	virtual ~IStatsStore() = default;
	// False when the stored values cannot be read; the record is then left
	// as it was.
	virtual bool Load(StatsRecord& record) = 0;
	virtual bool Save(const StatsRecord& record) = 0;
};

// A store that keeps the values for this run only.
std::unique_ptr<IStatsStore> CreateMemoryStatsStore();

// ---- the user-statistics calls ----------------------------------------------
class IStatsUserStats
{
public:
	// Asks for the stored values; answered by UserStatsReceived. False when
	// the request cannot be made.
	virtual bool RequestCurrentStats() = 0;
	// Until the stored values have arrived these fail (false, value left
	// untouched); so does a null name or output.
	virtual bool GetStat(const char* szName, int32_t* pValue) = 0;
	virtual bool SetStat(const char* szName, int32_t value) = 0;
	virtual bool GetAchievement(const char* szName, bool* pAchieved) = 0;
	// Writes the values to the store; answered by UserStatsStored. False
	// before the stored values have arrived.
	virtual bool StoreStats() = 0;

protected:
	~IStatsUserStats() = default;
};

// ---- lifetime ---------------------------------------------------------------
// Starts the client with its store (one for this run only when none is
// given). True when the client runs afterwards; a second call while it runs
// keeps the first store.
bool StatsClientInit(std::unique_ptr<IStatsStore> spStore = nullptr);
// Delivers every callback record that is due, in the order they were made.
void StatsClientRunCallbacks();
// Ends the use of the client: records not yet delivered are dropped, and
// values not stored are lost.
void StatsClientShutdown();
bool StatsClientIsRunning();

// The user-statistics calls; null while the client does not run.
IStatsUserStats* StatsClientUserStats();
// The game's application id; the game id in the callback records is the
// low 24 bits of it.
uint32_t StatsClientGetAppID();
