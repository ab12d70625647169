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
	const DrawCheck seen = TakeTwoDraws();
	SRand(kWorkerSeed);
	const DrawCheck expected = TakeTwoDraws();
	return seen.iFirst != expected.iFirst || seen.iSecond != expected.iSecond;
}

} // namespace

CColumnBandPool::CColumnBandPool(uint32_t threads)
{
	SetThreadCount(threads);
}

void CColumnBandPool::SetThreadCount(uint32_t threads)
{
	m_uiThreads = threads == 0 ? GetCoreCount() : threads;
}

uint32_t CColumnBandPool::GetCoreCount()
{
	return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<CColumnBandPool::Band> CColumnBandPool::MakeBands(uint32_t columns, uint32_t minColumns) const
{
	std::vector<Band> bands;
	if (columns == 0)
		return bands;
	minColumns = std::max(1u, minColumns);
	const uint64_t wanted = m_uiThreads < 2 ? 1 : static_cast<uint64_t>(m_uiThreads) * kBandsPerThread;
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
	if (m_uiThreads < 2 || bands.size() < 2)
		RunOnCallingThread(bands, fnBand, fnProgress, columnsDone);
	else
		RunOnWorkers(bands, fnBand, fnProgress, columnsDone);
}

void CColumnBandPool::RunAlternating(const std::vector<Band>& bands, const BandFunction& fnBand,
                                     const ProgressFunction& fnProgress)
{
	std::vector<Band> halves[2];
	for (const Band& band : bands)
		halves[band.uiIndex % 2].push_back(band);
	uint64_t columnsDone = 0;
	for (const std::vector<Band>& half : halves)
	{
		if (m_uiThreads < 2 || half.size() < 2)
			RunOnCallingThread(half, fnBand, fnProgress, columnsDone);
		else
			RunOnWorkers(half, fnBand, fnProgress, columnsDone);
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

void CColumnBandPool::RunOnWorkers(const std::vector<Band>& bands, const BandFunction& fnBand,
                                   const ProgressFunction& fnProgress, uint64_t& columnsDone)
{
	std::atomic<size_t> nextBand{0};
	std::mutex mutex;
	std::condition_variable bandEnded;
	uint64_t columnsEnded = columnsDone; // behind mutex
	size_t bandsEnded = 0;               // behind mutex

	const auto work = [&]() {
		SRand(kWorkerSeed);
		for (size_t i = nextBand++; i < bands.size(); i = nextBand++)
		{
			fnBand(bands[i]);
			{
				std::lock_guard<std::mutex> lock(mutex);
				columnsEnded += bands[i].uiEnd - bands[i].uiFirst;
				++bandsEnded;
			}
			bandEnded.notify_one();
		}
		if (HasDrawnSinceSeeding())
		{
			++m_uiWorkersThatDrew;
			CKelvraLog::GetInstance()->Error("CColumnBandPool::Run: a worker drew random numbers");
			assert(!"a generation worker drew random numbers");
		}
	};

	const size_t workerCount = std::min<size_t>(m_uiThreads, bands.size());
	std::vector<std::thread> workers;
	workers.reserve(workerCount);
	for (size_t i = 0; i < workerCount; ++i)
	{
		try
		{
			workers.emplace_back(work);
		}
		catch (const std::system_error&)
		{
			break; // the system has no thread to give: the others take its bands
		}
	}
	if (workers.empty())
	{
		RunOnCallingThread(bands, fnBand, fnProgress, columnsDone);
		return;
	}

	{
		std::unique_lock<std::mutex> lock(mutex);
		uint64_t reported = columnsDone;
		for (;;)
		{
			bandEnded.wait(lock, [&] { return columnsEnded != reported || bandsEnded == bands.size(); });
			if (columnsEnded != reported)
			{
				reported = columnsEnded;
				if (fnProgress)
				{
					lock.unlock();
					fnProgress(reported);
					lock.lock();
				}
			}
			if (bandsEnded == bands.size() && columnsEnded == reported)
				break;
		}
		columnsDone = reported;
	}
	for (std::thread& worker : workers)
		worker.join();
}
