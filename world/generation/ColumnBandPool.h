#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Runs the parts of generation whose work per column is a pure function of
// the seed and of what earlier stages wrote: the columns are cut into bands,
// and worker threads take the bands one after the other. The calling thread
// (the generation thread, which owns the map) does no band work: it waits,
// and as bands complete it is handed the number of columns done so that it
// alone publishes progress. Workers live for one run, or for the life of a
// stage crew, and are joined when that ends.
//
// Workers must not draw random numbers: generation's draws follow one fixed
// order on the generation thread. Each worker's generator is seeded with a
// known value and checked when the worker ends; a worker that drew is
// counted (and asserted on in debug builds).
class CColumnBandPool
{
public:
	// A band of columns (or, for work that cuts the world the other way, of
	// rows).
	struct Band
	{
		uint32_t uiFirst = 0; // first column
		uint32_t uiEnd = 0;   // one past the last column
		uint32_t uiIndex = 0; // position among the bands, left to right
	};

	using BandFunction = std::function<void(const Band& band)>;
	using ProgressFunction = std::function<void(uint64_t columnsDone)>;

	// threads 0: one per core. Fewer than 2 threads: bands run one after the
	// other on the calling thread.
	explicit CColumnBandPool(uint32_t threads);
	~CColumnBandPool();
	CColumnBandPool(const CColumnBandPool&) = delete;
	CColumnBandPool& operator=(const CColumnBandPool&) = delete;

	// While one lives, the pool's runs share one set of workers instead of
	// each starting and joining its own: for a stage that runs many times.
	// Its end joins the workers. Nothing with fewer than 2 threads.
	class CStageCrew
	{
	public:
		explicit CStageCrew(CColumnBandPool& pool) : m_pool(pool) { m_pool.StartCrew(); }
		~CStageCrew() { m_pool.StopCrew(); }
		CStageCrew(const CStageCrew&) = delete;
		CStageCrew& operator=(const CStageCrew&) = delete;

	private:
		CColumnBandPool& m_pool;
	};

	uint32_t GetThreadCount() const { return m_uiThreads; }
	// 0: one per core.
	void SetThreadCount(uint32_t threads);

	// About four bands per thread, so that uneven columns even out; never an
	// empty band. Bands are at least minColumns wide (1 when 0).
	std::vector<Band> MakeBands(uint32_t columns, uint32_t minColumns = 1) const;

	// Runs fnBand once for every band and returns when all have ended.
	// fnProgress, when given, runs on the calling thread with the columns of
	// the bands completed so far, each time that number grows.
	void Run(const std::vector<Band>& bands, const BandFunction& fnBand,
	         const ProgressFunction& fnProgress = ProgressFunction());

	// The bands with even index first, then those with odd index. Work that
	// reads one column beyond its band can write to its own cells while no
	// neighbouring band runs. Progress counts on across both halves.
	void RunAlternating(const std::vector<Band>& bands, const BandFunction& fnBand,
	                    const ProgressFunction& fnProgress = ProgressFunction());

	// How many workers have drawn random numbers since the pool was made.
	uint32_t GetWorkersThatDrew() const { return m_uiWorkersThatDrew.load(); }

	// The number of threads that 0 stands for.
	static uint32_t GetCoreCount();

private:
	class CCrew;

	void StartCrew();
	void StopCrew();
	void RunBands(const std::vector<Band>& bands, const BandFunction& fnBand, const ProgressFunction& fnProgress,
	              uint64_t& columnsDone);
	void RunOnCallingThread(const std::vector<Band>& bands, const BandFunction& fnBand,
	                        const ProgressFunction& fnProgress, uint64_t& columnsDone);

	uint32_t m_uiThreads = 1;
	std::atomic<uint32_t> m_uiWorkersThatDrew{0};
	std::unique_ptr<CCrew> m_pCrew;
};
