/*
 * Works out the figures of a timing series on demand from its raw samples, and turns counter ticks
 * into microseconds.
 */
#include "BenchTiming.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/Clock.h"

double CTimingSeries::GetMax() const
{
	return m_vecSamples.empty() ? 0.0 : *std::max_element(m_vecSamples.begin(), m_vecSamples.end());
}

double CTimingSeries::GetTotal() const
{
	return std::accumulate(m_vecSamples.begin(), m_vecSamples.end(), 0.0);
}

double CTimingSeries::GetQuantile(double q) const
{
	if (m_vecSamples.empty())
		return 0.0;
	std::vector<double> sorted = m_vecSamples;
	std::sort(sorted.begin(), sorted.end());
	// Nearest rank, no interpolation: with 5 samples, q 0.5 gives ceil(2.5) - 1 = 2, the middle
	// one; with 4 it gives 1, the lower of the middle two.
	const size_t index = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
	return sorted[std::min(index, sorted.size() - 1)];
}

CStopwatch::CStopwatch() : m_iStart(QueryPerformanceCounterTicks()) {}

double CStopwatch::GetMicroseconds() const
{
	return static_cast<double>(QueryPerformanceCounterTicks() - m_iStart) * 1e6 /
	       static_cast<double>(QueryPerformanceFrequencyTicks());
}
