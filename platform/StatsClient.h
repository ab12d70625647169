#pragma once
#include <cstddef>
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

	bool operator==(const StatsRecord&) const = default;
};

// Where the values live between runs.
class IStatsStore
{
public:
	virtual ~IStatsStore() = default;
	// False when the stored values cannot be read; the record is then left
	// as it was.
	virtual bool Load(StatsRecord& record) = 0;
	// Takes the values to keep. A store may hold them back for a while and
	// write them with a later Save or Flush; false when a write that was due
	// failed (the values are then still held).
	virtual bool Save(const StatsRecord& record) = 0;
	// Writes values held back once their time has come, or at once when
	// bNow; false when that write failed. The client calls it from every
	// StatsClientRunCallbacks and, with bNow, when it shuts down.
	virtual bool Flush(bool bNow) = 0;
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
	// untouched); so does a null output or a name IsValidStatName refuses.
	virtual bool GetStat(const char* szName, int32_t* pValue) = 0;
	virtual bool SetStat(const char* szName, int32_t value) = 0;
	virtual bool GetAchievement(const char* szName, bool* pAchieved) = 0;
	// Writes the values to the store; answered by UserStatsStored. False
	// before the stored values have arrived.
	virtual bool StoreStats() = 0;

protected:
	~IStatsUserStats() = default;
};

// A name the client keeps: 1 to kMaxStatNameLength letters, digits and '_'.
// Other names are refused by every call that takes one.
constexpr size_t kMaxStatNameLength = 128;
bool IsValidStatName(const char* szName);

// ---- fault switches ---------------------------------------------------------
// For tests of the client's users: each switch holds until it is changed or
// the client shuts down.
struct StatsClientFaults
{
	// RequestCurrentStats returns false and nothing is asked.
	bool m_bRefuseRequest = false;
	// The stored values cannot be read: UserStatsReceived carries
	// eStatsResultFail and the client keeps what it had.
	bool m_bFailReceive = false;
	// StoreStats returns false and nothing is stored.
	bool m_bRefuseStore = false;
	// Anything but eStatsResultOK: StoreStats is accepted, nothing reaches the
	// store, and UserStatsStored carries this result.
	EStatsResult m_eStoreResult = eStatsResultOK;
};
void StatsClientSetFaults(const StatsClientFaults& faults);

// ---- lifetime ---------------------------------------------------------------
// Starts the client with its store (one for this run only when none is
// given). True when the client runs afterwards; a second call while it runs
// keeps the first store.
bool StatsClientInit(std::unique_ptr<IStatsStore> spStore = nullptr);
// Delivers every callback record that is due, in the order they were made,
// and then lets the store write what it held back once its time has come.
void StatsClientRunCallbacks();
// Ends the use of the client: the store writes what it still holds, records
// not yet delivered are dropped, values never passed to StoreStats are lost,
// and the fault switches are turned off.
void StatsClientShutdown();
bool StatsClientIsRunning();
// Which run of the client this is: a new number for every StatsClientInit
// that starts it, 0 while it does not run. A user that outlives one run
// asks the next one afresh.
uint64_t StatsClientGetSession();

// The user-statistics calls; null while the client does not run.
IStatsUserStats* StatsClientUserStats();
// The game's application id; the game id in the callback records is the
// low 24 bits of it.
uint32_t StatsClientGetAppID();
