#pragma once
#include <map>
#include <string>

#include "world/PlayStatistics.h"

// Keeps every raised statistic by name and installs itself as the sink for
// its lifetime.
class CRecordingStatistics : public IPlayStatisticsSink
{
public:
	CRecordingStatistics() { SetPlayStatisticsSink(this); }
	~CRecordingStatistics() override { SetPlayStatisticsSink(nullptr); }

	void AddToStatistic(const char* szName, int32_t iAmount) override { m_mapValues[szName] += iAmount; }
	void SetStatistic(const char* szName, int32_t iValue) override { m_mapValues[szName] = iValue; }

	int32_t Get(const std::string& name) const
	{
		auto it = m_mapValues.find(name);
		return it == m_mapValues.end() ? 0 : it->second;
	}

	std::map<std::string, int32_t> m_mapValues;
};
