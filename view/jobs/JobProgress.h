#pragma once
#include <cstdint>
#include <mutex>

#include "world/SerialisationObserver.h"

// The busy flag and the progress of a running load or save, shared by the
// main thread and the job's thread behind one lock that is held only around
// one read or one write. The job's thread raises nothing but its progress and,
// as its very last access, lowers the flag; the main thread takes the job as
// finished only when it reads the flag lowered.
//
// The save and load sequences report to this object rather than to the game
// screen itself: a member stays whole while the screen's destructor waits
// for the job's thread, whereas calls through the screen's own interfaces
// would race with its destruction.
class CJobProgress : public ISerialisationObserver
{
public:
	void SetSerialisationProgress(uint32_t percentage) override
	{
		std::lock_guard<std::mutex> lock(m_csJobLock);
		m_uiJobProgress = percentage;
	}
	void SetBusy(bool bBusy)
	{
		std::lock_guard<std::mutex> lock(m_csJobLock);
		m_bJobBusy = bBusy;
	}
	bool IsBusy() const
	{
		std::lock_guard<std::mutex> lock(m_csJobLock);
		return m_bJobBusy;
	}
	uint32_t GetProgress() const
	{
		std::lock_guard<std::mutex> lock(m_csJobLock);
		return m_uiJobProgress;
	}

private:
	mutable std::mutex m_csJobLock;
	bool m_bJobBusy = false;
	uint32_t m_uiJobProgress = 0;
};
