#pragma once
#include "platform/StatsClient.h"

// A statistics store the test can look into and make fail. The values live
// in a record the test owns, so they outlive the client that owns the store.
class CFakeStatsStore : public IStatsStore
{
public:
	struct Shared
	{
		StatsRecord m_record;
		bool m_bFailLoad = false;
		bool m_bFailSave = false;
		int m_iLoads = 0;
		int m_iSaves = 0;
		int m_iFlushes = 0;
		int m_iFinalFlushes = 0;
	};

	explicit CFakeStatsStore(Shared& shared)
		: m_shared(shared)
	{
	}
	bool Load(StatsRecord& record) override
	{
		++m_shared.m_iLoads;
		if (m_shared.m_bFailLoad)
			return false;
		record = m_shared.m_record;
		return true;
	}
	bool Save(const StatsRecord& record) override
	{
		++m_shared.m_iSaves;
		if (m_shared.m_bFailSave)
			return false;
		m_shared.m_record = record;
		return true;
	}
	bool Flush(bool bNow) override
	{
		++(bNow ? m_shared.m_iFinalFlushes : m_shared.m_iFlushes);
		return true;
	}

private:
	Shared& m_shared;
};
