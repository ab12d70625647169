/*
 * Drives CParticleSystem through its limits: the size of its table, the life and movement of a
 * particle, the start delay, and the size and colours of the bursts. Particles are added singly or
 * by a burst, then UpdateParticles is called once per tick and the count or a particle's fields
 * are read back. Tests that depend on the random sequence seed it first with SRand.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "view/effects/Particles.h"

namespace
{
const EntityPos kCell(3, 4, 5);

TEST(ParticleTest, TheTableHoldsAtMost4096ParticlesAndTakesNewOnesOnceTheOldHaveGone)
{
	CParticleSystem particles;
	for (int i = 0; i < 4096; ++i)
		particles.CreateParticle(kCell, 0, 0, 0, 1, 0, 0, {1, 2, 3});
	EXPECT_EQ(particles.GetParticleCount(), 4096u);
	particles.CreateParticle(kCell, 0, 0, 0, 1, 0, 0, {1, 2, 3});
	particles.CreateDebrisParticles(kCell);
	// With the table full, single particles and whole bursts alike leave the count at 4096, even a
	// yield of a million units.
	particles.CreateYieldParticles(kCell, ResourceAmounts{{1000000, 0, 0, 0, 0, 0, 0}});
	EXPECT_EQ(particles.GetParticleCount(), 4096u);
	for (int tick = 0; tick < 6; ++tick)
		particles.UpdateParticles();
	EXPECT_EQ(particles.GetParticleCount(), 0u);
	particles.CreateDebrisParticles(kCell);
	EXPECT_EQ(particles.GetParticleCount(), 20u);
}

TEST(ParticleTest, AParticleMovesAndFadesForSixTicksAtDecay015)
{
	CParticleSystem particles;
	particles.CreateParticle(kCell, 1.0, 2.0, 3.0, 0.5, -1.0, 2.0, {10, 20, 30});
	// This refers to the particle inside the table, so it may be read only while the particle is
	// still there. That is why the count is asserted before each read, and why nothing but the
	// count is checked after the sixth tick. That tick would take the life from 0.25 to 0.10, so a
	// particle goes before its life reaches 0.
	const Particle& particle = *particles.GetParticles().begin()->second;
	const double lives[] = {0.85, 0.70, 0.55, 0.40, 0.25};
	for (int tick = 0; tick < 5; ++tick)
	{
		particles.UpdateParticles();
		ASSERT_EQ(particles.GetParticleCount(), 1u);
		EXPECT_NEAR(particle.m_dLife, lives[tick], 1e-9);
	}
	EXPECT_DOUBLE_EQ(particle.m_dX, 1.0 + 5 * 0.5);
	EXPECT_DOUBLE_EQ(particle.m_dY, 2.0 - 5 * 1.0);
	EXPECT_DOUBLE_EQ(particle.m_dZ, 3.0 + 5 * 2.0);
	EXPECT_EQ(particle.m_uiRed, 10u);
	EXPECT_DOUBLE_EQ(particle.m_dRadiusB, 2.0);
	particles.UpdateParticles();
	EXPECT_EQ(particles.GetParticleCount(), 0u);
}

TEST(ParticleTest, AWaitingParticleNeitherMovesNorAgesUntilItsDelayIsOver)
{
	CParticleSystem particles;
	CParticleSystem::Settings settings;
	settings.uiDelay = 3;
	settings.dVelX = 1.0;
	settings.dDecay = 0.15;
	particles.AddParticle(kCell, settings);
	const Particle& particle = *particles.GetParticles().begin()->second;
	for (int tick = 0; tick < 3; ++tick)
		particles.UpdateParticles();
	EXPECT_DOUBLE_EQ(particle.m_dLife, 1.0);
	EXPECT_DOUBLE_EQ(particle.m_dX, 0.0);
	int moving = 0;
	// The three waiting ticks cost no life, so six more are needed, as without a delay. The limit
	// of 20 ends the loop if the particle never goes.
	while (particles.GetParticleCount() > 0 && moving < 20)
	{
		particles.UpdateParticles();
		++moving;
	}
	EXPECT_EQ(moving, 6);
}

// How many particles each burst makes, over many draws.
struct BurstCase
{
	const char* pszName;
	void (*fnEmit)(CParticleSystem&);
	size_t uiFewest, uiMost;
};
const BurstCase kBurstCases[] = {
	{"debris", [](CParticleSystem& p) { p.CreateDebrisParticles(kCell); }, 20, 20},
	{"explosion", [](CParticleSystem& p) { p.CreateExplosionParticles(kCell); }, 2, 20},
	{"hit", [](CParticleSystem& p) { p.CreateHitParticles(kCell); }, 6, 12},
	{"resource", [](CParticleSystem& p) { p.CreateResourceParticles(kCell); }, 2, 12},
	{"one biomass", [](CParticleSystem& p) { p.CreateYieldParticles(kCell, ResourceAmounts{{1, 0, 0, 0, 0, 0, 0}}); }, 2, 4},
	{"3 dirt and 1 stone",
	 [](CParticleSystem& p) { p.CreateYieldParticles(kCell, ResourceAmounts{{0, 3, 0, 0, 1, 0, 0}}); }, 8, 16},
};

TEST(ParticleTest, EachBurstMakesItsNumberOfParticles)
{
	SRand(99);
	for (const BurstCase& c : kBurstCases)
	{
		SCOPED_TRACE(c.pszName);
		// Starts above the 4096 the table can hold, so the first trial replaces it. Both ends of
		// the range must really turn up within the 300 trials, for instance 8 and 16 for four
		// units at 2 to 4 specks each.
		size_t fewest = 100000;
		size_t most = 0;
		for (int trial = 0; trial < 300; ++trial)
		{
			CParticleSystem particles;
			c.fnEmit(particles);
			fewest = std::min(fewest, particles.GetParticleCount());
			most = std::max(most, particles.GetParticleCount());
			for (const auto& [key, spParticle] : particles.GetParticles())
				EXPECT_EQ(key, kCell);
		}
		EXPECT_EQ(fewest, c.uiFewest);
		EXPECT_EQ(most, c.uiMost);
	}
}

TEST(ParticleTest, AYieldOfNothingEmitsNothingAndDrawsNoRandomNumber)
{
	CParticleSystem particles;
	SRand(7);
	particles.CreateYieldParticles(kCell, ResourceAmounts{});
	const int next = Rand();
	// The same seed restarts the sequence, so the two values match if the yield took nothing from
	// it. A single draw would have moved the first value on to the second number of the sequence.
	SRand(7);
	EXPECT_EQ(next, Rand());
	EXPECT_EQ(particles.GetParticleCount(), 0u);
}

TEST(ParticleTest, SpecksTakeTheColoursOfTheirResource)
{
	CParticleSystem particles;
	particles.CreateYieldParticles(kCell, ResourceAmounts{{0, 0, 0, 0, 0, 0, 2}});
	ASSERT_GT(particles.GetParticleCount(), 0u);
	for (const auto& [key, spParticle] : particles.GetParticles())
	{
		const ColourRGB colour{spParticle->m_uiRed, spParticle->m_uiGreen, spParticle->m_uiBlue};
		const auto& set = CParticleSystem::kResourceColours[eResourceRareMinerals];
		EXPECT_TRUE(colour == set[0] || colour == set[1] || colour == set[2]);
		EXPECT_LT(spParticle->m_dVelZ, 0.0); // rising
		EXPECT_DOUBLE_EQ(spParticle->m_dDecay, 0.08);
	}
}
}
