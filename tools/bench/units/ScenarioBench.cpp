// The scenarios section: a generated default world played tick by tick as the
// game screen plays it (team counters, water, rules, shots, then the units
// with the real think budget), with 100, 500 and 2000 units at a time: idle
// humans wandering, player units marching across the map, a crowd of workers
// mining and a battle in one area. Each tick is timed in its parts.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchSections.h"
#include "BenchTiming.h"
#include "PlayBenchWorld.h"
#include "platform/Clock.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"

namespace
{
// The game screen's think budget, counted from the start of its tick.
constexpr double kThinkBudgetSeconds = 0.0625;
constexpr uint32_t kTicksPerRound = 3;

// Placement draws of its own, so that the units' own draws stay the game's.
class CPlacementRandom
{
public:
	explicit CPlacementRandom(uint32_t seed) : m_uState(seed * 2654435761u + 1u) {}
	uint32_t Below(uint32_t bound)
	{
		m_uState ^= m_uState << 13;
		m_uState ^= m_uState >> 17;
		m_uState ^= m_uState << 5;
		return bound == 0 ? 0 : m_uState % bound;
	}

private:
	uint32_t m_uState;
};

double Milliseconds(int64_t ticks)
{
	return static_cast<double>(ticks) * 1e3 / static_cast<double>(QueryPerformanceFrequencyTicks());
}

// Every search the units' pathfinder makes.
class CSearchRecorder : public IPathSearchObserver
{
public:
	void OnSearchStarted() override { m_iStart = QueryPerformanceCounterTicks(); }
	void OnSearchFinished(const PathSearchStatistics& statistics, bool bFound) override
	{
		const int64_t ticks = QueryPerformanceCounterTicks() - m_iStart;
		m_Times.Add(Milliseconds(ticks) * 1e3);
		m_iTotal += ticks;
		m_uExpanded += statistics.uExpanded;
		m_uOpened += statistics.uOpened;
		m_uFound += bFound ? 1 : 0;
	}

	CTimingSeries m_Times; // microseconds per search
	int64_t m_iTotal = 0;
	uint64_t m_uExpanded = 0;
	uint64_t m_uOpened = 0;
	uint64_t m_uFound = 0;

private:
	int64_t m_iStart = 0;
};

// Whether each placed unit thought in every round it was listed for from
// start to end; a round starts on every third update, as the manager's does.
class CRoundWatch
{
public:
	explicit CRoundWatch(const CPlayBenchWorld& world) : m_World(world) {}

	// Before each update: closes the round that ends here and opens the next.
	void BeforeUpdate(uint32_t updateNumber)
	{
		if (updateNumber % kTicksPerRound != 0)
			return;
		const std::unordered_set<const ICharacterEntity*> listed = Listed();
		const std::vector<std::shared_ptr<ICharacterEntity>>& placed = m_World.GetPlaced();
		m_vecMissed.resize(placed.size(), false);
		m_vecWatched.resize(placed.size(), false);
		if (m_bOpen)
			for (size_t unit = 0; unit < m_vecRoundStart.size(); ++unit)
			{
				if (m_vecRoundStart[unit] == kNotListed || !listed.count(placed[unit].get()))
					continue;
				m_vecWatched[unit] = true;
				++m_uUnitRounds;
				if (m_World.m_ThinkLog.GetThinks(static_cast<uint32_t>(unit)) == m_vecRoundStart[unit])
				{
					m_vecMissed[unit] = true;
					++m_uMissedUnitRounds;
				}
			}
		m_vecRoundStart.assign(placed.size(), kNotListed);
		for (size_t unit = 0; unit < placed.size(); ++unit)
			if (listed.count(placed[unit].get()))
				m_vecRoundStart[unit] = m_World.m_ThinkLog.GetThinks(static_cast<uint32_t>(unit));
		m_bOpen = true;
	}

	uint32_t GetWatchedUnits() const
	{
		return static_cast<uint32_t>(std::count(m_vecWatched.begin(), m_vecWatched.end(), true));
	}
	uint32_t GetUnitsThatMissed() const
	{
		return static_cast<uint32_t>(std::count(m_vecMissed.begin(), m_vecMissed.end(), true));
	}
	uint64_t GetUnitRounds() const { return m_uUnitRounds; }
	uint64_t GetMissedUnitRounds() const { return m_uMissedUnitRounds; }
	double GetCoverage() const
	{
		const uint32_t watched = GetWatchedUnits();
		return watched == 0 ? 100.0 : 100.0 * (watched - GetUnitsThatMissed()) / watched;
	}

private:
	static constexpr uint32_t kNotListed = 0xFFFFFFFFu;

	std::unordered_set<const ICharacterEntity*> Listed() const
	{
		std::unordered_set<const ICharacterEntity*> listed;
		for (const auto& spUnit : m_World.m_EntityManager.GetEntities())
			listed.insert(spUnit.get());
		return listed;
	}

	const CPlayBenchWorld& m_World;
	bool m_bOpen = false;
	std::vector<uint32_t> m_vecRoundStart;
	std::vector<bool> m_vecMissed;
	std::vector<bool> m_vecWatched;
	uint64_t m_uUnitRounds = 0;
	uint64_t m_uMissedUnitRounds = 0;
};

// What one scenario does besides ticking: places its units, and gives
// orders at the start of every round, as a player would.
class IScenario
{
public:
	virtual ~IScenario() = default;
	virtual const char* GetName() const = 0;
	virtual void Place(CPlayBenchWorld& world, uint32_t units, CPlacementRandom& random) = 0;
	virtual void GiveOrders(CPlayBenchWorld&) {}
	virtual bool HasShots() const { return false; }
};

// Free standable surface cells of a rectangle, in row order, clipped to the world.
std::vector<EntityPos> FreeCellsIn(const CPlayBenchWorld& world, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
	std::vector<EntityPos> cells;
	const uint32_t columns = world.m_WorldMap.GetColumns();
	const uint32_t rows = world.m_WorldMap.GetRows();
	for (uint32_t y = y0; y < y1 && y < rows; ++y)
		for (uint32_t x = x0; x < x1 && x < columns; ++x)
		{
			EntityPos pos;
			if (world.FindFreeSurface(x, y, pos))
				cells.push_back(pos);
		}
	return cells;
}

// Takes count cells spread over the list (every k-th one).
std::vector<EntityPos> Spread(const std::vector<EntityPos>& cells, uint32_t count)
{
	std::vector<EntityPos> chosen;
	if (cells.empty() || count == 0)
		return chosen;
	const double step = std::max(1.0, static_cast<double>(cells.size()) / count);
	for (double at = 0.0; at < static_cast<double>(cells.size()) && chosen.size() < count; at += step)
		chosen.push_back(cells[static_cast<size_t>(at)]);
	return chosen;
}

// A square around the centre big enough to hold the units at about one in
// `room` free cells.
std::vector<EntityPos> CellsAround(const CPlayBenchWorld& world, const EntityPos& centre, uint32_t units, uint32_t room)
{
	uint32_t half = 8;
	std::vector<EntityPos> cells;
	for (;; half += 8)
	{
		const uint32_t x0 = centre.x > half ? centre.x - half : 0;
		const uint32_t y0 = centre.y > 2 * half ? centre.y - 2 * half : 0;
		cells = FreeCellsIn(world, x0, y0, centre.x + half, centre.y + 2 * half);
		if (cells.size() >= static_cast<size_t>(units) * room || half > world.m_WorldMap.GetColumns())
			return cells;
	}
}

bool IsIdle(const ICharacterEntity& unit)
{
	return !unit.IsDead() && !unit.HasTasks() && !unit.HasMoveTarget() && !unit.HasMiningTargets() &&
	       !unit.HasBuildingTargets() && !unit.IsStepAnimating();
}

// Human units all over the world, left to themselves: they turn, look
// about, wander and go for the power core when it comes within reach.
class CIdleHumans : public IScenario
{
public:
	const char* GetName() const override { return "idle"; }
	void Place(CPlayBenchWorld& world, uint32_t units, CPlacementRandom& random) override
	{
		const uint32_t columns = world.m_WorldMap.GetColumns();
		const uint32_t rows = world.m_WorldMap.GetRows();
		for (uint32_t placed = 0, attempt = 0; placed < units && attempt < units * 100; ++attempt)
		{
			EntityPos pos;
			if (!world.FindFreeSurface(random.Below(columns), random.Below(rows), pos))
				continue;
			// The garrison's mix: half troopers, four in ten engineers, one heavy in ten.
			const uint32_t kind = random.Below(10) + 1;
			const EEntityType type = kind <= 5 ? eEntityHumanTrooper : kind <= 9 ? eEntityHumanEngineer : eEntityHumanHeavy;
			placed += world.Place(type, pos) ? 1 : 0;
		}
	}
};

// The player's force in a broad band north of the drop ship, each unit sent
// on a leg of its own to the south and, once there (or stopped), on the
// next one, turning north again near the bottom of the map. A leg is a walk
// over ground a unit can stand on, a level up or down where the ground
// goes, so that there is a way to its end.
class CMarch : public IScenario
{
public:
	static constexpr uint32_t kLegSteps = 12;

	const char* GetName() const override { return "march"; }
	void Place(CPlayBenchWorld& world, uint32_t units, CPlacementRandom&) override
	{
		const EntityPos centre(world.m_Landing.x, world.m_Landing.y > 160 ? world.m_Landing.y - 160 : 0, 0);
		uint32_t kind = 0;
		for (const EntityPos& pos : Spread(CellsAround(world, centre, units, 3), units))
		{
			// Half warriors, a quarter scouts, a quarter workers.
			const EEntityType type = kind % 4 < 2 ? eEntityAlienWarrior : kind % 4 == 2 ? eEntityAlienScout : eEntityAlienWorker;
			kind += world.Place(type, pos) ? 1 : 0;
		}
		m_vecSouthward.assign(world.GetPlaced().size(), true);
	}
	void GiveOrders(CPlayBenchWorld& world) override
	{
		const uint32_t rows = world.m_WorldMap.GetRows();
		const std::vector<std::shared_ptr<ICharacterEntity>>& placed = world.GetPlaced();
		for (size_t unit = 0; unit < placed.size(); ++unit)
		{
			ICharacterEntity& marcher = *placed[unit];
			if (!IsIdle(marcher))
				continue;
			const EntityPos pos = marcher.GetPosition();
			if (pos.y + 4 * kLegSteps >= rows)
				m_vecSouthward[unit] = false;
			else if (pos.y < 4 * kLegSteps)
				m_vecSouthward[unit] = true;
			const EntityPos target = Leg(world, pos, m_vecSouthward[unit]);
			if (target != pos)
				marcher.SetMoveTarget(target);
		}
	}

private:
	EntityPos Leg(const CPlayBenchWorld& world, EntityPos pos, bool bSouthward)
	{
		// Ahead first, then the two diagonals ahead, then sideways.
		const uint32_t ahead[] = {eGridDirectionDown, eGridDirectionDownLeft, eGridDirectionDownRight,
		                          eGridDirectionLeft, eGridDirectionRight};
		const uint32_t back[] = {eGridDirectionUp, eGridDirectionUpLeft, eGridDirectionUpRight, eGridDirectionLeft,
		                         eGridDirectionRight};
		const uint32_t* pDirections = bSouthward ? ahead : back;
		for (uint32_t step = 0; step < kLegSteps; ++step)
		{
			bool bMoved = false;
			const uint32_t first = m_uTurn++ % 3; // vary the heading a little between legs
			for (uint32_t i = 0; i < 5 && !bMoved; ++i)
			{
				const uint32_t direction = pDirections[i < 3 ? (i + first) % 3 : i];
				for (int32_t change : {0, 1, -1})
				{
					EntityPos next = pos;
					if (!StepInDirection(next, direction) || (change < 0 && next.z == 0))
						continue;
					next.z = static_cast<uint32_t>(static_cast<int32_t>(next.z) + change);
					if (next.z + 1 < world.m_WorldMap.GetLevels() &&
					    IsLocationPassable(next, world.m_WorldMap, world.m_EntityManager, true, false))
					{
						pos = next;
						bMoved = true;
						break;
					}
				}
			}
			if (!bMoved)
				break;
		}
		return pos;
	}

	std::vector<bool> m_vecSouthward;
	uint32_t m_uTurn = 0;
};

// Workers around the landing place, each digging the surface around it and
// given the next patch when its patch is done.
class CMiningCrowd : public IScenario
{
public:
	const char* GetName() const override { return "mining"; }
	void Place(CPlayBenchWorld& world, uint32_t units, CPlacementRandom&) override
	{
		for (const EntityPos& pos : Spread(CellsAround(world, world.m_Landing, units, 6), units))
			world.Place(eEntityAlienWorker, pos);
	}
	void GiveOrders(CPlayBenchWorld& world) override
	{
		for (const auto& spWorker : world.GetPlaced())
		{
			if (!IsIdle(*spWorker))
				continue;
			// The surface blocks of a 3 x 5 patch of columns and rows around it.
			const EntityPos pos = spWorker->GetPosition();
			std::vector<EntityPos> patch;
			for (uint32_t y = pos.y > 2 ? pos.y - 2 : 0; y <= pos.y + 2; ++y)
				for (uint32_t x = pos.x > 0 ? pos.x - 1 : 0; x <= pos.x + 1; ++x)
					if (world.m_WorldMap.IsInside(0, x, y))
					{
						const uint32_t top = world.m_WorldMap.GetSurfaceLevel(x, y);
						if (top > 1)
							patch.push_back(EntityPos(x, y, top));
					}
			spWorker->AddMiningTargets(patch);
		}
	}
};

// Warriors and troopers facing each other across a few rows in the middle
// of the one 64 x 64 partition with the most ground, away from the drop
// ship, on ground the player has already seen.
class CBattle : public IScenario
{
public:
	const char* GetName() const override { return "battle"; }
	bool HasShots() const override { return true; }
	void Place(CPlayBenchWorld& world, uint32_t units, CPlacementRandom&) override
	{
		const uint32_t size = CPartitionedEntityContainer::kPartitionSize;
		const uint32_t columns = world.m_WorldMap.GetColumns();
		const uint32_t rows = world.m_WorldMap.GetRows();
		size_t best = 0;
		uint32_t bestX = 0;
		uint32_t bestY = 0;
		for (uint32_t py = 0; py + size <= rows; py += size)
			for (uint32_t px = 0; px + size <= columns; px += size)
			{
				const EntityPos centre(px + size / 2, py + size / 2, 0);
				if (GetGridDistance(centre, world.m_Landing, false).m_uiDistance < 64)
					continue;
				const size_t free = FreeCellsIn(world, px, py, px + size, py + size).size();
				if (free > best)
				{
					best = free;
					bestX = px;
					bestY = py;
				}
			}
		for (uint32_t y = bestY; y < bestY + size; ++y)
			for (uint32_t x = bestX; x < bestX + size; ++x)
				for (uint32_t z = 0; z < world.m_WorldMap.GetLevels(); ++z)
					world.m_WorldMap.GetBlockAt(z, x, y)->SetHidden(false);

		// Rows outward from the middle: the player's side upward, the humans'
		// downward, three rows (a step and a half) apart.
		const uint32_t middle = bestY + size / 2;
		const uint32_t side = units / 2;
		uint32_t players = 0;
		for (int64_t y = static_cast<int64_t>(middle) - 2; y >= bestY && players < side; --y)
			for (uint32_t x = bestX; x < bestX + size && players < side; ++x)
			{
				EntityPos pos;
				if (world.FindFreeSurface(x, static_cast<uint32_t>(y), pos))
					players += world.Place(x % 3 == 0 ? eEntityAlienScout : eEntityAlienWarrior, pos) ? 1 : 0;
			}
		uint32_t humans = 0;
		for (uint32_t y = middle + 1; y < bestY + size && humans < units - side; ++y)
			for (uint32_t x = bestX; x < bestX + size && humans < units - side; ++x)
			{
				EntityPos pos;
				if (world.FindFreeSurface(x, y, pos))
					humans += world.Place(x % 5 == 0 ? eEntityHumanHeavy : eEntityHumanTrooper, pos) ? 1 : 0;
			}
		std::printf("   the battle is in the partition at column %u, row %u (%zu free ground cells)\n", bestX, bestY,
		            best);
	}
};

struct ScenarioResult
{
	double dTickMedian = 0.0;
	double dCoverage = 0.0;
};

ScenarioResult RunScenario(IScenario& scenario, const BenchOptions& options, uint32_t columns, uint32_t rows,
                           uint32_t units, uint32_t ticks)
{
	CPlayBenchWorld world(columns, rows, 24, options.uSeed);
	CPlacementRandom random(options.uSeed);
	scenario.Place(world, units, random);
	CSearchRecorder searches;
	world.m_EntityManager.GetPathfinder().SetSearchObserver(&searches);
	CRoundWatch rounds(world);

	const uint64_t revealBefore = world.m_SFX.GetRevealTests();
	const uint64_t aimBefore = world.m_SFX.GetPlayerAimTests();
	CTimingSeries total, water, rulesTime, shotsTime, movement, think, longest, thinks, sight, inFlight, roundPeaks;
	double roundPeak = 0.0;
	for (uint32_t tick = 1; tick <= ticks; ++tick)
	{
		if (tick % kTicksPerRound == 0)
			scenario.GiveOrders(world);
		rounds.BeforeUpdate(tick);
		world.m_ThinkLog.BeginTick();
		const uint64_t losBefore = world.m_SFX.GetLineOfSightTests();

		const int64_t start = QueryPerformanceCounterTicks();
		world.m_PlayerTeam.UpdateResourceCounters();
		world.m_HumanTeam.UpdateResourceCounters();
		world.m_WorldMap.UpdateWaterFlow();
		const int64_t afterWater = QueryPerformanceCounterTicks();
		world.m_GameLogic.Update();
		const int64_t afterRules = QueryPerformanceCounterTicks();
		world.m_Projectiles.Update();
		const int64_t afterShots = QueryPerformanceCounterTicks();
		world.m_EntityManager.Update(EntityUpdateBudget{start, kThinkBudgetSeconds});
		const int64_t end = QueryPerformanceCounterTicks();

		const CThinkLog& log = world.m_ThinkLog;
		const int64_t movementEnd = log.GetTickThinks() > 0 ? log.GetFirstThinkStart() : end;
		total.Add(Milliseconds(end - start));
		// A round's thinks come on its first tick when time allows, so each
		// round's heaviest tick is its own measure.
		if (tick >= kTicksPerRound)
		{
			roundPeak = std::max(roundPeak, Milliseconds(end - start));
			if (tick % kTicksPerRound == kTicksPerRound - 1)
			{
				roundPeaks.Add(roundPeak);
				roundPeak = 0.0;
			}
		}
		water.Add(Milliseconds(afterWater - start));
		rulesTime.Add(Milliseconds(afterRules - afterWater));
		shotsTime.Add(Milliseconds(afterShots - afterRules));
		movement.Add(Milliseconds(movementEnd - afterShots));
		if (log.GetTickThinks() > 0)
		{
			think.Add(Milliseconds(end - movementEnd));
			longest.Add(Milliseconds(log.GetLongestThink()));
		}
		thinks.Add(log.GetTickThinks());
		sight.Add(static_cast<double>(world.m_SFX.GetLineOfSightTests() - losBefore));
		size_t flying = 0;
		for (const auto& entry : world.m_Projectiles.GetProjectileTable())
			flying += entry.second->m_bHit ? 0 : 1;
		inFlight.Add(static_cast<double>(flying));
	}
	rounds.BeforeUpdate((ticks / kTicksPerRound + 1) * kTicksPerRound);

	uint32_t alive = 0;
	for (const auto& spUnit : world.GetPlaced())
		alive += spUnit->IsDead() ? 0 : 1;
	std::printf("-- %s, %zu units placed (%u alive at the end), %u ticks\n", scenario.GetName(),
	            world.GetPlaced().size(), alive, ticks);
	std::printf("  %-24s %9s %9s %9s %9s\n", "ms per tick", "median", "p99", "max", "mean");
	auto line = [](const char* pszWhat, const CTimingSeries& series)
	{
		const double mean = series.GetCount() == 0 ? 0.0 : series.GetTotal() / series.GetCount();
		std::printf("  %-24s %9.3f %9.3f %9.3f %9.3f\n", pszWhat, series.GetMedian(), series.GetP99(), series.GetMax(),
		            mean);
	};
	line("tick", total);
	line("heaviest tick of a round", roundPeaks);
	line("  water", water);
	line("  rules", rulesTime);
	line("  projectiles", shotsTime);
	line("  movement pass", movement);
	line("  think pass (thinking)", think);
	line("longest single think", longest);
	std::printf("  thinks per tick %.1f (max %.0f); units that missed a round %u of %u watched (%llu of %llu "
	            "unit-rounds)\n",
	            thinks.GetTotal() / ticks, thinks.GetMax(), rounds.GetUnitsThatMissed(), rounds.GetWatchedUnits(),
	            static_cast<unsigned long long>(rounds.GetMissedUnitRounds()),
	            static_cast<unsigned long long>(rounds.GetUnitRounds()));
	const double reveals = static_cast<double>(world.m_SFX.GetRevealTests() - revealBefore) / ticks;
	const double aims = static_cast<double>(world.m_SFX.GetPlayerAimTests() - aimBefore) / ticks;
	std::printf("  line-of-sight tests per tick %.0f (median %.0f, max %.0f): %.0f revealing the map, %.0f player "
	            "units' aim, %.0f unit searches and humans' aim\n",
	            sight.GetTotal() / ticks, sight.GetMedian(), sight.GetMax(), reveals, aims,
	            sight.GetTotal() / ticks - reveals - aims);
	const double count = searches.m_Times.GetCount() == 0 ? 1.0 : static_cast<double>(searches.m_Times.GetCount());
	std::printf("  path searches %zu (%.1f per tick, %.0f%% found): %.3f ms per tick, per search median %.1f us, "
	            "p99 %.1f us, max %.1f us; nodes per search %.0f expanded, %.0f opened\n",
	            searches.m_Times.GetCount(), searches.m_Times.GetCount() / static_cast<double>(ticks),
	            100.0 * searches.m_uFound / count, Milliseconds(searches.m_iTotal) / ticks,
	            searches.m_Times.GetMedian(), searches.m_Times.GetP99(), searches.m_Times.GetMax(),
	            searches.m_uExpanded / count, searches.m_uOpened / count);
	if (scenario.HasShots())
		std::printf("  projectiles in flight median %.0f, max %.0f\n", inFlight.GetMedian(), inFlight.GetMax());

	ScenarioResult result;
	result.dTickMedian = total.GetMedian();
	result.dCoverage = rounds.GetCoverage();
	std::printf("scenario %s units %u: tick median ms %.3f, think coverage %.1f%%\n\n", scenario.GetName(), units,
	            result.dTickMedian, result.dCoverage);
	return result;
}
}

int RunScenarioSection(const BenchOptions& options)
{
	const uint32_t columns = options.bSmoke ? 256 : 512;
	const uint32_t rows = options.bSmoke ? 512 : 1024;
	const uint32_t ticks = options.uTicks != 0 ? options.uTicks : options.bSmoke ? 30 : 240;
	std::printf("world %u x %u x 24, seed %u; the game screen's tick with the think budget of %.4f s; times in ms\n\n",
	            columns, rows, options.uSeed, kThinkBudgetSeconds);

	CIdleHumans idle;
	CMarch march;
	CMiningCrowd mining;
	CBattle battle;
	struct Run
	{
		IScenario* pScenario;
		std::vector<uint32_t> vecUnits;
	};
	const std::vector<Run> runs = options.bSmoke
		? std::vector<Run>{{&idle, {100}}, {&march, {100}}, {&mining, {100}}, {&battle, {100}}}
		: std::vector<Run>{{&idle, {100, 500, 2000}},
		                   {&march, {100, 500, 2000}},
		                   {&mining, {100, 500, 2000}},
		                   {&battle, {100, 500}}};
	for (const Run& run : runs)
	{
		if (!options.strScenario.empty() && options.strScenario != run.pScenario->GetName())
			continue;
		for (uint32_t units : run.vecUnits)
			if (options.uUnits == 0 || options.uUnits == units)
				RunScenario(*run.pScenario, options, columns, rows, units, ticks);
	}
	return 0;
}
