// The particle services: bursts that the rules, the units and the
// projectiles ask for.
#include "view/IsometricView.h"

// Each service here runs its main-thread check before it touches the particle table, because the
// table has no lock and the tick erases from it while iterating. When the check fails the burst is
// dropped, and as the return type is void, the caller cannot tell.
void CIsometricView::CreateParticle(const EntityPos& cell, double dOffsetX, double dOffsetY, double dOffsetZ,
                                    double dVelocityX, double dVelocityY, double dVelocityZ, uint32_t red,
                                    uint32_t green, uint32_t blue)
{
	if (!CheckMainThread("CreateParticle"))
		return;
	m_Particles.CreateParticle(cell, dOffsetX, dOffsetY, dOffsetZ, dVelocityX, dVelocityY, dVelocityZ,
	                           ColourRGB{red, green, blue});
}

void CIsometricView::CreateDebrisParticles(const EntityPos& pos)
{
	if (CheckMainThread("CreateDebrisParticles"))
		m_Particles.CreateDebrisParticles(pos);
}

void CIsometricView::CreateResourceParticles(const EntityPos& pos)
{
	if (CheckMainThread("CreateResourceParticles"))
		m_Particles.CreateResourceParticles(pos);
}

// The counts go through unbounded; a huge yield is cut short only in the emitter, which stops once
// the table is full.
void CIsometricView::CreateYieldParticles(const EntityPos& pos, const ResourceAmounts& counts)
{
	if (CheckMainThread("CreateYieldParticles"))
		m_Particles.CreateYieldParticles(pos, counts);
}

void CIsometricView::CreateHitParticles(const EntityPos& pos)
{
	if (CheckMainThread("CreateHitParticles"))
		m_Particles.CreateHitParticles(pos);
}
