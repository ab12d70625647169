/*
 * Gathers tick and frame durations in two independent queues and, whenever one outgrows its rate,
 * reduces it to a single overlay figure and empties it.
 */
#include "engine/KelvraFrameStatistics.h"

#include <algorithm>

void CKelvraFrameStatistics::AddTickDuration(double seconds, uint32_t ticksPerSecond)
{
	m_dqTickTimes.push_back(seconds * 1000.0);
	if (m_dqTickTimes.size() <= ticksPerSecond)
		return;
	double longest = 0.0;
	for (const double sample : m_dqTickTimes)
		longest = std::max(longest, sample);
	// The cap keeps the cast defined, since a double beyond the uint32_t range has no valid
	// conversion.
	m_uiMaxTickTime = static_cast<uint32_t>(std::min(longest, 4.0e9));
	m_dqTickTimes.clear();
}

void CKelvraFrameStatistics::AddFrameDuration(double seconds, uint32_t framesPerSecond)
{
	// The very first frame has no previous duration and counts as 0.
	m_dqFrameRates.push_back(seconds > 0.0 ? std::min(1.0 / seconds, 1.0e7) : 0.0);
	if (m_dqFrameRates.size() <= framesPerSecond)
		return;
	uint64_t sum = 0;
	for (const double sample : m_dqFrameRates)
		sum += static_cast<uint64_t>(sample);
	m_uiAverageFrameRate = static_cast<uint32_t>(sum / m_dqFrameRates.size());
	m_dqFrameRates.clear();
}
