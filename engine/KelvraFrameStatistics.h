#pragma once
#include <cstdint>
#include <deque>

// The numbers of the frame-rate overlay, gathered in batches: one batch is
// one more sample than the rate, and a finished batch's result stays shown
// until the next batch completes.
class CKelvraFrameStatistics
{
public:
	// A tick's Update duration in seconds, at the given tick rate.
	void AddTickDuration(double seconds, uint32_t ticksPerSecond);

	// The previous frame's duration in seconds (0 before the first frame gives
	// a sample of 0), at the given frame rate.
	void AddFrameDuration(double seconds, uint32_t framesPerSecond);

	uint32_t GetAverageFrameRate() const { return m_uiAverageFrameRate; }
	uint32_t GetMaxTickTime() const { return m_uiMaxTickTime; }

private:
	std::deque<double> m_dqFrameRates;
	uint32_t m_uiAverageFrameRate = 0;
	std::deque<double> m_dqTickTimes;
	uint32_t m_uiMaxTickTime = 0;
};
