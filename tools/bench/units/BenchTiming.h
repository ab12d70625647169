/*
 * Collects raw samples so that quantiles can be taken exactly at the end, and measures elapsed
 * time from a counter reading taken at construction.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A series of timings in microseconds.
class CTimingSeries
{
public:
	// Nothing is converted here, so the results come back in the unit the caller added.
	void Add(double microseconds) { m_vecSamples.push_back(microseconds); }
	size_t GetCount() const { return m_vecSamples.size(); }
	double GetMedian() const { return GetQuantile(0.5); }
	double GetP99() const { return GetQuantile(0.99); }
	double GetMax() const;
	double GetTotal() const;

private:
	double GetQuantile(double q) const;

	std::vector<double> m_vecSamples;
};

// A stopwatch on the performance counter.
class CStopwatch
{
public:
	CStopwatch();
	double GetMicroseconds() const;
	double GetSeconds() const { return GetMicroseconds() / 1e6; }

private:
	int64_t m_iStart;
};
