#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ColourRGB.h"
#include "world/EntityPos.h"
#include "world/ResourceAmounts.h"

// One particle of a short visual burst: debris, flame, sparks, resource
// specks. Offsets are screen pixels from the drawing point of the cell it was
// emitted at; z is added to y when drawn, so negative values raise it.
struct Particle
{
	uint32_t m_uiDelay = 0; // ticks before it starts; until then it neither moves, ages nor shows
	double m_dX = 0.0;
	double m_dY = 0.0;
	double m_dZ = 0.0;
	double m_dVelX = 0.0;
	double m_dVelY = 0.0;
	double m_dVelZ = 0.0;
	double m_dLife = 1.0; // falls by m_dDecay per moving tick; gone at 0.1 or below; the opacity follows it
	double m_dRadiusA = 1.0;
	double m_dRadiusB = 1.0;
	double m_dDecay = 0.0;
	uint32_t m_uiRed = 0;
	uint32_t m_uiGreen = 0;
	uint32_t m_uiBlue = 0;
	// 0: the radius flickers between A and B each frame; otherwise it shrinks
	// with life from B towards A.
	uint32_t m_uiKind = 0;
};

// Keyed by the cell a particle was emitted at, so the world renderer draws it
// with that cell, in the cell's depth order, however far it drifts.
using ParticleTable = std::unordered_multimap<EntityPos, std::shared_ptr<Particle>, EntityPosHash>;

// The game screen's particles and their emitters. The table holds at most
// kMaxParticles; a burst that would pass the limit loses the rest of its
// particles without a word. Velocities never change: there is neither
// gravity nor drag. Random numbers come from this thread's generator in the
// order each emitter lists them.
class CParticleSystem
{
public:
	static constexpr size_t kMaxParticles = 4096;

	struct Settings
	{
		uint32_t uiDelay = 0;
		uint32_t uiKind = 0;
		double dX = 0.0, dY = 0.0, dZ = 0.0;
		double dVelX = 0.0, dVelY = 0.0, dVelZ = 0.0;
		double dRadiusA = 1.0, dRadiusB = 1.0;
		double dDecay = 0.15;
		ColourRGB colour;
	};

	// Nothing when the table is full.
	void AddParticle(const EntityPos& key, const Settings& settings);
	// One tick: waiting particles count down, the others move and age, and
	// the spent ones go.
	void UpdateParticles();

	// The one-particle service: delay 0, kind 0, radii 1 and 2, decay 0.15.
	void CreateParticle(const EntityPos& key, double x, double y, double z, double velX, double velY, double velZ,
	                    const ColourRGB& colour);
	// 20 grey pieces in a row across the tile, rising.
	void CreateDebrisParticles(const EntityPos& key);
	// 2 to 20 flames and debris over the tile, for one cell an explosion reached.
	void CreateExplosionParticles(const EntityPos& key);
	// 6 to 12 sparks.
	void CreateHitParticles(const EntityPos& key);
	// 2n to 4n rising specks in the three colours; nothing (and no random
	// number drawn) for n = 0.
	void EmitColouredParticles(const EntityPos& key, const ColourRGB (&colours)[3], uint32_t n);
	// 1 to 3 bursts' worth of biomass specks.
	void CreateResourceParticles(const EntityPos& key);
	// Specks of each resource gained, in the resource order.
	void CreateYieldParticles(const EntityPos& key, const ResourceAmounts& counts);

	const ParticleTable& GetParticles() const { return m_Particles; }
	size_t GetParticleCount() const { return m_Particles.size(); }
	bool IsFull() const { return m_Particles.size() >= kMaxParticles; }

	// The colour sets of the emitters.
	static const ColourRGB kDebrisColours[4];
	static const ColourRGB kFlameColours[2];
	static const ColourRGB kResourceColours[kResourceTypeCount][3];

private:
	ParticleTable m_Particles;
};
