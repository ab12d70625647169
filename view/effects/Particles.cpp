/*
 * Fills and ages one table of short-lived particles, keyed by the cell that emitted them. The
 * emitters build a Settings value for each particle, mostly from random draws, and pass it to
 * AddParticle, which copies it into the table unless that is full. UpdateParticles then carries
 * every particle through its delay, its movement and its removal. The order of the draws is part
 * of the result: swapping two lines that draw changes the burst that a given generator state
 * produces.
 */
#include "view/effects/Particles.h"

#include "platform/Random.h"

// Picked with a mask of 3, so the set must keep exactly four entries or the mask must change with
// it.
const ColourRGB CParticleSystem::kDebrisColours[4] = {
	{237, 237, 237}, {140, 140, 140}, {66, 66, 66}, {203, 203, 203}};
const ColourRGB CParticleSystem::kFlameColours[2] = {{255, 254, 195}, {255, 252, 37}};
// The rows are indexed by resource number, so their order must match the resource enumeration.
const ColourRGB CParticleSystem::kResourceColours[kResourceTypeCount][3] = {
	{{201, 132, 133}, {212, 101, 103}, {241, 143, 145}}, // biomass
	{{189, 125, 36}, {123, 77, 21}, {92, 52, 11}},       // dirt
	{{241, 228, 157}, {221, 196, 105}, {207, 173, 74}},  // sand
	{{248, 250, 251}, {230, 237, 239}, {202, 218, 221}}, // ice
	{{192, 187, 187}, {146, 142, 142}, {103, 100, 100}}, // stone
	{{217, 74, 211}, {175, 55, 163}, {156, 46, 141}},    // minerals
	{{93, 246, 244}, {64, 207, 199}, {49, 188, 178}},    // rare minerals
};

namespace
{
// Truncated towards zero, as the emitters place their particles on whole
// pixels.
double Whole(double value)
{
	return static_cast<double>(static_cast<int>(value));
}

uint32_t Draw()
{
	return static_cast<uint32_t>(Rand());
}
}

void CParticleSystem::AddParticle(const EntityPos& key, const Settings& settings)
{
	// Every emitter ends here, so this one test enforces the limit, before anything is allocated.
	if (IsFull())
		return;
	auto spParticle = std::make_shared<Particle>();
	spParticle->m_uiDelay = settings.uiDelay;
	spParticle->m_dX = settings.dX;
	spParticle->m_dY = settings.dY;
	spParticle->m_dZ = settings.dZ;
	spParticle->m_dVelX = settings.dVelX;
	spParticle->m_dVelY = settings.dVelY;
	spParticle->m_dVelZ = settings.dVelZ;
	spParticle->m_dLife = 1.0;
	spParticle->m_dRadiusA = settings.dRadiusA;
	spParticle->m_dRadiusB = settings.dRadiusB;
	spParticle->m_dDecay = settings.dDecay;
	spParticle->m_uiRed = settings.colour.r;
	spParticle->m_uiGreen = settings.colour.g;
	spParticle->m_uiBlue = settings.colour.b;
	spParticle->m_uiKind = settings.uiKind;
	m_Particles.emplace(key, std::move(spParticle));
}

void CParticleSystem::UpdateParticles()
{
	// Erasing returns the next iterator, so only the branches that keep the particle advance it
	// themselves.
	for (auto it = m_Particles.begin(); it != m_Particles.end();)
	{
		Particle& particle = *it->second;
		if (particle.m_uiDelay > 0)
		{
			// A delay of 2 costs two whole ticks; the first movement comes on the third.
			--particle.m_uiDelay;
			++it;
			continue;
		}
		particle.m_dLife -= particle.m_dDecay;
		particle.m_dX += particle.m_dVelX;
		particle.m_dY += particle.m_dVelY;
		particle.m_dZ += particle.m_dVelZ;
		// With a decay of 0.08, eleven moves leave a life of 0.12 and the twelfth brings it to
		// 0.04, which removes the particle. A decay of 0 would keep its place in the table for
		// good.
		if (particle.m_dLife <= 0.1)
			it = m_Particles.erase(it);
		else
			++it;
	}
}

void CParticleSystem::CreateParticle(const EntityPos& key, double x, double y, double z, double velX, double velY,
                                     double velZ, const ColourRGB& colour)
{
	Settings settings;
	settings.dX = x;
	settings.dY = y;
	settings.dZ = z;
	settings.dVelX = velX;
	settings.dVelY = velY;
	settings.dVelZ = velZ;
	settings.dRadiusA = 1.0;
	settings.dRadiusB = 2.0;
	settings.dDecay = 0.15;
	settings.colour = colour;
	AddParticle(key, settings);
}

void CParticleSystem::CreateDebrisParticles(const EntityPos& key)
{
	for (uint32_t i = 0; i < 20; ++i)
	{
		Settings settings;
		settings.colour = kDebrisColours[Draw() & 3];
		settings.dRadiusB = Draw() % 3 + 4;
		// Starts 14 to 18 pixels below the drawing point, and the velocity of -2 then lifts it.
		settings.dZ = Draw() % 5 + 14;
		settings.uiDelay = Draw() % 5;
		settings.dX = i * 3.2 - 32.0;
		settings.dVelZ = -2.0;
		settings.dDecay = 0.15;
		settings.uiKind = 1;
		AddParticle(key, settings);
	}
}

void CParticleSystem::CreateExplosionParticles(const EntityPos& key)
{
	const uint32_t count = Draw() % 19 + 2;
	for (uint32_t i = 0; i < count; ++i)
	{
		Settings settings;
		// One value in four gives debris, the other three give flame.
		settings.uiKind = (Draw() & 3) + 1 == 1 ? 1 : 0;
		if (settings.uiKind == 0)
		{
			settings.colour = kFlameColours[(Draw() & 1) == 1 ? 1 : 0];
			settings.dRadiusB = 2.0;
			settings.dVelZ = (Draw() & 3) + 1;
			// The cast must come before the subtraction: in unsigned arithmetic a draw of 0 less 4
			// would wrap to a huge speed instead of -4.
			settings.dVelX = static_cast<int>(Draw() % 9) - 4;
		}
		else
		{
			settings.colour = kDebrisColours[Draw() & 3];
			settings.dRadiusB = Draw() % 3 + 3;
			settings.dVelZ = -static_cast<double>(Draw() % 5);
			settings.dVelX = 0.0;
		}
		const uint32_t a = Draw() % 21;
		const uint32_t b = Draw() % 21;
		settings.uiDelay = Draw() % 3 + 2;
		// Steps 0 to 20 span -32 to 32 across and, below, -16 to 16 down. Step 1 gives -28.8,
		// which becomes -28.
		settings.dX = Whole(3.2 * a - 32.0);
		settings.dY = Whole(1.6 * b - 16.0);
		settings.dDecay = 0.15;
		AddParticle(key, settings);
	}
}

void CParticleSystem::CreateHitParticles(const EntityPos& key)
{
	const uint32_t count = Draw() % 7 + 6;
	for (uint32_t i = 0; i < count; ++i)
	{
		Settings settings;
		settings.colour = kFlameColours[(Draw() & 1) == 1 ? 1 : 0];
		settings.dVelZ = -static_cast<double>((Draw() & 3) + 1);
		settings.dVelX = static_cast<int>(Draw() % 5) - 2;
		// Only 11 steps across against 21 down, so sparks stay within 16 pixels of the centre both
		// ways.
		const uint32_t a = Draw() % 11;
		const uint32_t b = Draw() % 21;
		settings.uiDelay = Draw() % 3 + 2;
		settings.dX = Whole(3.2 * a - 16.0);
		settings.dY = Whole(1.6 * b - 16.0);
		settings.dRadiusB = 2.0;
		settings.dDecay = 0.15;
		settings.uiKind = 0;
		AddParticle(key, settings);
	}
}

void CParticleSystem::EmitColouredParticles(const EntityPos& key, const ColourRGB (&colours)[3], uint32_t n)
{
	if (n == 0)
		return;
	// In 64 bits: the count of a yield is data and may be huge.
	const uint64_t spread = 2ull * n + 1;
	// For n = 3 the draw gives 0 to 6 and the sum 6 to 12 specks.
	const uint64_t count = Draw() % spread + 2ull * n;
	// Once the table is full every further particle would be dropped; a huge
	// yield must not keep the tick drawing numbers for nothing.
	for (uint64_t i = 0; i < count && !IsFull(); ++i)
	{
		Settings settings;
		settings.colour = colours[Draw() % 3];
		settings.dRadiusB = Draw() % 3 + 3;
		settings.dVelZ = -static_cast<double>(Draw() % 3 + 2);
		settings.dVelX = static_cast<int>(Draw() % 5) - 2;
		const uint32_t a = Draw() % 21;
		settings.dX = Whole(3.2 * a - 32.0);
		settings.dY = Draw() % 5 + 12;
		settings.uiDelay = Draw() % 5;
		settings.dDecay = 0.08;
		settings.uiKind = 1;
		AddParticle(key, settings);
	}
}

void CParticleSystem::CreateResourceParticles(const EntityPos& key)
{
	EmitColouredParticles(key, kResourceColours[eResourceBiomass], Draw() % 3 + 1);
}

void CParticleSystem::CreateYieldParticles(const EntityPos& key, const ResourceAmounts& counts)
{
	// All resources share the table's remaining room, so a huge early yield can leave later ones
	// without specks.
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		if (counts[resource] != 0)
			EmitColouredParticles(key, kResourceColours[resource], counts[resource]);
}
