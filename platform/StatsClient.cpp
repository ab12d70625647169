/*
 * Keeps one client object that holds the player's values in memory between an owned store and the
 * game. Requests touch the store at once but queue their answers as closures;
 * StatsClientRunCallbacks takes the queue and runs each closure, which hands its record to the
 * receivers registered under that record's id. Values can be read or set only after a successful
 * answer to RequestCurrentStats has been delivered. Registrations live apart from the client and
 * survive its shutdown, while a generation number tells one run from the next.
 */
#include "platform/StatsClient.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace
{
// Our own application id; nothing outside this program gives it meaning.
constexpr uint32_t kTavrokAppID = 0x7A4B01;

uint64_t GameID()
{
	return kTavrokAppID & 0xFFFFFFu;
}

// The static inside the function is built on first use, so the switches can be set before the
// client starts.
StatsClientFaults& Faults()
{
	static StatsClientFaults s_faults;
	return s_faults;
}

class CMemoryStatsStore : public IStatsStore
{
public:
	bool Load(StatsRecord& record) override
	{
		record = m_record;
		return true;
	}
	bool Save(const StatsRecord& record) override
	{
		m_record = record;
		return true;
	}
	bool Flush(bool) override { return true; }

private:
	StatsRecord m_record;
};

struct RegisteredCallback
{
	IStatsCallback* m_pCallback = nullptr;
	uint32_t m_uiCallbackId = 0;
};

// A record waiting for the next StatsClientRunCallbacks; it delivers itself.
using PendingDelivery = std::function<void()>;

// Built on first use, so a callback object constructed during static initialisation can already
// register.
std::vector<RegisteredCallback>& Registrations()
{
	static std::vector<RegisteredCallback> s_vecRegistrations;
	return s_vecRegistrations;
}

// All receivers of a record get a pointer to the same local copy, so a change made by one is seen
// by the next. A receiver registered during the delivery does not get this record.
template <class TRecord>
void Deliver(TRecord record)
{
	// A receiver may unregister itself or others from inside its call, so
	// the list is looked at afresh for each receiver.
	std::vector<IStatsCallback*> receivers;
	for (const RegisteredCallback& registration : Registrations())
	{
		if (registration.m_uiCallbackId == TRecord::kCallbackId)
			receivers.push_back(registration.m_pCallback);
	}
	for (IStatsCallback* pReceiver : receivers)
	{
		const auto& list = Registrations();
		// Only the pointer is compared, never followed, so a receiver destroyed by an earlier one
		// is skipped as long as it unregistered, as CStatsCallback does in its destructor.
		const bool bStillRegistered = std::any_of(list.begin(), list.end(), [&](const RegisteredCallback& r) {
			return r.m_pCallback == pReceiver && r.m_uiCallbackId == TRecord::kCallbackId;
		});
		if (bStillRegistered)
			pReceiver->Run(&record);
	}
}

class CStatsClient : public IStatsUserStats
{
public:
	explicit CStatsClient(std::unique_ptr<IStatsStore> spStore)
		: m_spStore(std::move(spStore))
	{
	}

	bool RequestCurrentStats() override
	{
		if (Faults().m_bRefuseRequest)
			return false;
		StatsRecord loaded;
		// The store is read now, but the result stays in the closure until delivery. Values set in
		// between are replaced when a successful answer arrives.
		const bool bLoaded = !Faults().m_bFailReceive && m_spStore->Load(loaded);
		m_lstPending.push_back([this, bLoaded, loaded]() {
			UserStatsReceived record;
			record.m_ullGameID = GameID();
			record.m_eResult = bLoaded ? eStatsResultOK : eStatsResultFail;
			if (bLoaded)
			{
				m_record = loaded;
				m_bReceived = true;
			}
			// This must stay the last step: a receiver may shut the client down, which destroys
			// the object behind the captured this.
			Deliver(record);
		});
		return true;
	}

	bool GetStat(const char* szName, int32_t* pValue) override
	{
		if (!m_bReceived || !IsValidStatName(szName) || !pValue)
			return false;
		const auto found = m_record.m_mapStats.find(szName);
		*pValue = found == m_record.m_mapStats.end() ? 0 : found->second;
		return true;
	}

	bool SetStat(const char* szName, int32_t value) override
	{
		if (!m_bReceived || !IsValidStatName(szName))
			return false;
		// Changes memory only; the store sees the value with the next StoreStats.
		m_record.m_mapStats[szName] = value;
		return true;
	}

	bool GetAchievement(const char* szName, bool* pAchieved) override
	{
		if (!m_bReceived || !IsValidStatName(szName) || !pAchieved)
			return false;
		const auto found = m_record.m_mapAchievements.find(szName);
		*pAchieved = found != m_record.m_mapAchievements.end() && found->second;
		return true;
	}

	bool StoreStats() override
	{
		if (!m_bReceived || Faults().m_bRefuseStore)
			return false;
		// A fault result other than OK skips the Save. A failed Save still lets the call return
		// true, and the failure reaches the caller only through the UserStatsStored record.
		EStatsResult eResult = Faults().m_eStoreResult;
		if (eResult == eStatsResultOK && !m_spStore->Save(m_record))
			eResult = eStatsResultFail;
		m_lstPending.push_back([eResult]() {
			UserStatsStored record;
			record.m_ullGameID = GameID();
			record.m_eResult = eResult;
			Deliver(record);
		});
		return true;
	}

	void FlushStore(bool bNow) { m_spStore->Flush(bNow); }

	// The records due now; those a receiver causes go out on the next call.
	std::deque<PendingDelivery> TakePending()
	{
		// Emptying the member queue first lets receivers add new records while the caller walks
		// this one.
		std::deque<PendingDelivery> due;
		due.swap(m_lstPending);
		return due;
	}

private:
	std::unique_ptr<IStatsStore> m_spStore;
	StatsRecord m_record;
	bool m_bReceived = false;
	std::deque<PendingDelivery> m_lstPending;
};

std::unique_ptr<CStatsClient>& Client()
{
	static std::unique_ptr<CStatsClient> s_spClient;
	return s_spClient;
}

// Counts the starts of the client, so that a delivery loop notices a client
// shut down (and perhaps started again) by one of its receivers.
uint64_t s_uiClientGeneration = 0;
}

std::unique_ptr<IStatsStore> CreateMemoryStatsStore()
{
	return std::make_unique<CMemoryStatsStore>();
}

void StatsClientRegisterCallback(IStatsCallback* pCallback, uint32_t callbackId)
{
	if (!pCallback)
		return;
	// Removing the old entry first keeps each receiver in the list at most once, under one id.
	StatsClientUnregisterCallback(pCallback);
	Registrations().push_back({pCallback, callbackId});
}

void StatsClientUnregisterCallback(IStatsCallback* pCallback)
{
	auto& list = Registrations();
	list.erase(std::remove_if(list.begin(), list.end(),
	                          [&](const RegisteredCallback& r) { return r.m_pCallback == pCallback; }),
	           list.end());
}

bool StatsClientInit(std::unique_ptr<IStatsStore> spStore)
{
	// The store passed to a second call is destroyed unused.
	if (Client())
		return true;
	Client() = std::make_unique<CStatsClient>(spStore ? std::move(spStore) : CreateMemoryStatsStore());
	// The first run gets number 1, which leaves 0 free to mean that no client runs.
	++s_uiClientGeneration;
	return true;
}

void StatsClientRunCallbacks()
{
	if (!Client())
		return;
	const uint64_t generation = s_uiClientGeneration;
	for (PendingDelivery& deliver : Client()->TakePending())
	{
		// A receiver may shut the client down from inside its call; what
		// the old client still owed is then dropped.
		if (!Client() || s_uiClientGeneration != generation)
			return;
		deliver();
	}
	// Checked again because the last receiver may have shut the client down after the check in the
	// loop.
	if (Client() && s_uiClientGeneration == generation)
		Client()->FlushStore(false);
}

void StatsClientShutdown()
{
	// The flush comes before the reset because the client owns the store and destroys it.
	if (Client())
		Client()->FlushStore(true);
	Client().reset();
	Faults() = StatsClientFaults();
}

uint64_t StatsClientGetSession()
{
	return Client() ? s_uiClientGeneration : 0;
}

bool IsValidStatName(const char* szName)
{
	if (!szName || !*szName)
		return false;
	size_t length = 0;
	for (const char* p = szName; *p; ++p)
	{
		// As an unsigned value, a byte above 127 falls outside all the ranges below, so accented
		// letters in UTF-8 are refused.
		const unsigned char c = static_cast<unsigned char>(*p);
		const bool bNameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
		// Counting happens before the comparison: the 128th character is accepted and the 129th
		// refused.
		if (!bNameCharacter || ++length > kMaxStatNameLength)
			return false;
	}
	return true;
}

void StatsClientSetFaults(const StatsClientFaults& faults)
{
	Faults() = faults;
}

bool StatsClientIsRunning()
{
	return Client() != nullptr;
}

// The pointer is borrowed and dangles after StatsClientShutdown, so fetch it again for each run.
IStatsUserStats* StatsClientUserStats()
{
	return Client().get();
}

uint32_t StatsClientGetAppID()
{
	return kTavrokAppID;
}
