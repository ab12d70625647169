/*
 * Cuts a range into bands and has them worked on, either by the calling thread or by a crew of
 * workers. A run hands its bands and function to the crew under one mutex; workers take bands by
 * raising a shared index, and the caller sleeps until bands end, reporting progress in between.
 * Run and RunAlternating both go through RunBands, which picks the calling thread, the stage crew
 * or a crew made for that run.
 */
#include "world/generation/ColumnBandPool.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{

constexpr uint32_t kBandsPerThread = 4;
// Any seed does; a worker's first two draws after its work must be the two
// this seed gives, or the work drew.
constexpr uint32_t kWorkerSeed = 0x5EED;

struct DrawCheck
{
	int iFirst = 0;
	int iSecond = 0;
};

DrawCheck TakeTwoDraws()
{
	DrawCheck check;
	check.iFirst = Rand();
	check.iSecond = Rand();
	return check;
}

// True when this thread drew since it was seeded with kWorkerSeed.
bool HasDrawnSinceSeeding()
{
	// The check itself draws and reseeds, so it belongs at the very end of a thread.
	const DrawCheck seen = TakeTwoDraws();
	SRand(kWorkerSeed);
	const DrawCheck expected = TakeTwoDraws();
	return seen.iFirst != expected.iFirst || seen.iSecond != expected.iSecond;
}

} // namespace

// A set of worker threads that take the bands of one run after the other.
// Workers draw no random numbers; each is checked for it when it ends.
class CColumnBandPool::CCrew
{
public:
	CCrew(uint32_t threads, std::atomic<uint32_t>& workersThatDrew) : m_uiWorkersThatDrew(workersThatDrew)
	{
		m_vecThreads.reserve(threads);
		for (uint32_t i = 0; i < threads; ++i)
		{
			try
			{
				m_vecThreads.emplace_back([this] { Work(); });
			}
			catch (const std::system_error&)
			{
				break; // the system has no thread to give: the others take its bands
			}
		}
	}

	~CCrew()
	{
		{
			// Set under the mutex so that a worker about to sleep cannot miss the stop.
			std::lock_guard<std::mutex> lock(m_mutex);
			m_bStop = true;
		}
		m_cvJob.notify_all();
		for (std::thread& thread : m_vecThreads)
			thread.join();
	}

	CCrew(const CCrew&) = delete;
	CCrew& operator=(const CCrew&) = delete;

	bool HasWorkers() const { return !m_vecThreads.empty(); }

	// columnsDone comes in as the count of earlier runs and goes out raised by this one, so
	// RunAlternating's progress counts on.
	void Run(const std::vector<Band>& bands, const BandFunction& fnBand, const ProgressFunction& fnProgress,
	         uint64_t& columnsDone)
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		m_pBands = &bands;
		m_pfnBand = &fnBand;
		m_uNextBand = 0;
		m_uBandsEnded = 0;
		m_uiColumnsEnded = columnsDone;
		// A new number lets each worker join this run at most once; one that has finished it
		// sleeps until the number changes.
		++m_uiJob;
		m_cvJob.notify_all();

		uint64_t reported = columnsDone;
		for (;;)
		{
			m_cvEnded.wait(lock, [&] { return m_uiColumnsEnded != reported || m_uBandsEnded == bands.size(); });
			if (m_uiColumnsEnded != reported)
			{
				reported = m_uiColumnsEnded;
				if (fnProgress)
				{
					// Workers must be able to book their bands during the callback. If two bands
					// of 10 end, the second during the report of 10, the next wait returns at once
					// and 20 is reported before the loop ends.
					lock.unlock();
					fnProgress(reported);
					lock.lock();
				}
			}
			if (m_uBandsEnded == bands.size() && m_uiColumnsEnded == reported)
				break;
		}
		// No worker may take this run any more, and none may still hold it.
		m_pBands = nullptr;
		m_pfnBand = nullptr;
		// A worker that found no band left still refers to the caller's vector and function until
		// it lowers m_uiBusy, so returning earlier could leave it with dangling references.
		m_cvEnded.wait(lock, [&] { return m_uiBusy == 0; });
		columnsDone = reported;
	}

private:
	void Work()
	{
		SRand(kWorkerSeed);
		std::unique_lock<std::mutex> lock(m_mutex);
		uint64_t seen = 0;
		for (;;)
		{
			m_cvJob.wait(lock, [&] { return m_bStop || (m_pBands != nullptr && m_uiJob != seen); });
			if (m_bStop)
				break;
			seen = m_uiJob;
			const std::vector<Band>& bands = *m_pBands;
			const BandFunction& fnBand = *m_pfnBand;
			++m_uiBusy;
			while (m_uNextBand < bands.size())
			{
				const Band band = bands[m_uNextBand++];
				// The work runs outside the lock, or bands would go one at a time. fnBand must not
				// throw here: nothing on the worker catches it.
				lock.unlock();
				fnBand(band);
				lock.lock();
				m_uiColumnsEnded += band.uiEnd - band.uiFirst;
				++m_uBandsEnded;
				m_cvEnded.notify_one();
			}
			--m_uiBusy;
			m_cvEnded.notify_one();
		}
		lock.unlock();
		if (HasDrawnSinceSeeding())
		{
			++m_uiWorkersThatDrew;
			CKelvraLog::GetInstance()->Error("CColumnBandPool::Run: a worker drew random numbers");
			assert(!"a generation worker drew random numbers");
		}
	}

	std::atomic<uint32_t>& m_uiWorkersThatDrew;
	std::mutex m_mutex;
	std::condition_variable m_cvJob;   // a run to take, or the end
	std::condition_variable m_cvEnded; // a band ended, or a worker let go of the run
	// The run being worked on (none: null) and its state, behind the mutex.
	const std::vector<Band>* m_pBands = nullptr;
	const BandFunction* m_pfnBand = nullptr;
	uint64_t m_uiJob = 0;
	size_t m_uNextBand = 0;
	size_t m_uBandsEnded = 0;
	uint64_t m_uiColumnsEnded = 0;
	uint32_t m_uiBusy = 0;
	bool m_bStop = false;
	std::vector<std::thread> m_vecThreads;
};

CColumnBandPool::CColumnBandPool(uint32_t threads)
{
	SetThreadCount(threads);
}

// Defined here because destroying m_pCrew needs the complete CCrew.
CColumnBandPool::~CColumnBandPool() = default;

void CColumnBandPool::SetThreadCount(uint32_t threads)
{
	m_uiThreads = threads == 0 ? GetCoreCount() : threads;
}

uint32_t CColumnBandPool::GetCoreCount()
{
	// hardware_concurrency may return 0 when the count is unknown.
	return std::max(1u, std::thread::hardware_concurrency());
}

void CColumnBandPool::StartCrew()
{
	if (m_uiThreads >= 2 && !m_pCrew)
		m_pCrew = std::make_unique<CCrew>(m_uiThreads, m_uiWorkersThatDrew);
}

void CColumnBandPool::StopCrew()
{
	m_pCrew.reset();
}

std::vector<CColumnBandPool::Band> CColumnBandPool::MakeBands(uint32_t columns, uint32_t minColumns) const
{
	std::vector<Band> bands;
	if (columns == 0)
		return bands;
	minColumns = std::max(1u, minColumns);
	const uint64_t wanted = m_uiThreads < 2 ? 1 : static_cast<uint64_t>(m_uiThreads) * kBandsPerThread;
	// For 100 columns and 3 threads, 12 bands are wanted; a minColumns of 30 allows 3: 0-33, 33-66
	// and 66-100, ends excluded. Fewer columns than minColumns still give one band, narrower than
	// asked.
	const uint32_t count = static_cast<uint32_t>(std::max<uint64_t>(1, std::min<uint64_t>(wanted, columns / minColumns)));
	bands.reserve(count);
	for (uint32_t i = 0; i < count; ++i)
	{
		Band band;
		band.uiFirst = static_cast<uint32_t>(static_cast<uint64_t>(columns) * i / count);
		band.uiEnd = static_cast<uint32_t>(static_cast<uint64_t>(columns) * (i + 1) / count);
		band.uiIndex = i;
		bands.push_back(band);
	}
	return bands;
}

void CColumnBandPool::Run(const std::vector<Band>& bands, const BandFunction& fnBand,
                          const ProgressFunction& fnProgress)
{
	uint64_t columnsDone = 0;
	RunBands(bands, fnBand, fnProgress, columnsDone);
}

void CColumnBandPool::RunAlternating(const std::vector<Band>& bands, const BandFunction& fnBand,
                                     const ProgressFunction& fnProgress)
{
	// Split by uiIndex, not by place in the vector; the even bands have all ended before an odd
	// one starts.
	std::vector<Band> halves[2];
	for (const Band& band : bands)
		halves[band.uiIndex % 2].push_back(band);
	uint64_t columnsDone = 0;
	for (const std::vector<Band>& half : halves)
		RunBands(half, fnBand, fnProgress, columnsDone);
}

void CColumnBandPool::RunBands(const std::vector<Band>& bands, const BandFunction& fnBand,
                               const ProgressFunction& fnProgress, uint64_t& columnsDone)
{
	// A single band gains nothing from a worker, so it runs here even while a stage crew lives.
	if (m_uiThreads < 2 || bands.size() < 2)
		RunOnCallingThread(bands, fnBand, fnProgress, columnsDone);
	else if (m_pCrew && m_pCrew->HasWorkers())
		m_pCrew->Run(bands, fnBand, fnProgress, columnsDone);
	else
	{
		// No more workers than bands; they are joined at the end of this block.
		CCrew crew(std::min<uint32_t>(m_uiThreads, static_cast<uint32_t>(bands.size())), m_uiWorkersThatDrew);
		if (crew.HasWorkers())
			crew.Run(bands, fnBand, fnProgress, columnsDone);
		else
			RunOnCallingThread(bands, fnBand, fnProgress, columnsDone);
	}
}

void CColumnBandPool::RunOnCallingThread(const std::vector<Band>& bands, const BandFunction& fnBand,
                                         const ProgressFunction& fnProgress, uint64_t& columnsDone)
{
	for (const Band& band : bands)
	{
		fnBand(band);
		columnsDone += band.uiEnd - band.uiFirst;
		if (fnProgress)
			fnProgress(columnsDone);
	}
}
