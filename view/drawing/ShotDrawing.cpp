// What a cell carries besides its block and its unit: the selection's work
// markers, the shots filed under it with their hit animations, and the
// particles emitted there.
#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "view/IsometricView.h"
#include "view/drawing/GraphicsValues.h"
#include "view/resources/GameResources.h"

// Goes through the selected units and draws a marker for each one that has this cell among its
// targets. Two units sharing a target therefore draw the marker twice at the same spot, and a cell
// that is both mined and built on gets the build marker on top.
void CIsometricView::DrawTaskMarkers(const EntityPos& pos, int x, int y)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	const GameResources& resources = GetResources();
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
	{
		if (!spUnit)
			continue;
		if (spUnit->HasMiningTargets())
		{
			const auto& targets = spUnit->GetMiningTargets();
			if (std::find(targets.begin(), targets.end(), pos) != targets.end())
				pCanvas->DrawImage(resources.m_uiSelectedMineMarkerAnim, x, y - 40, 1.0f, nullptr);
		}
		// Build markers are left out on the view layer itself; mining markers have no such limit.
		if (spUnit->HasBuildingTargets() && pos.z != m_uiViewLayer)
		{
			const auto& targets = spUnit->GetBuildingTargets();
			if (std::any_of(targets.begin(), targets.end(),
			                [&pos](const BuildingTarget& target) { return target.position == pos; }))
				pCanvas->DrawImage(resources.m_uiSelectedBuildMarkerAnim, x, y - 40, 1.0f, nullptr);
		}
	}
}

void CIsometricView::DrawProjectiles(const EntityPos& pos, int x, int y)
{
	const ProjectileTable& table = m_ProjectileManager.GetProjectileTable();
	if (table.empty())
		return;
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	// The table is keyed by cell, so equal_range yields just the shots filed under this position,
	// and several may share it.
	const auto [first, last] = table.equal_range(pos);
	for (auto it = first; it != last; ++it)
	{
		Projectile& shot = *it->second;
		const ProjectileGraphics* pGraphics = FindProjectileGraphics(GetResources(), shot.m_eSpriteType);
		if (pGraphics == nullptr)
		{
			ReportDrawingFault("DrawProjectiles: Unable to match EWeaponProjectileSpriteType to resource");
			continue;
		}
		// The shot's offsets are measured from a point 32 right of and 36 below the cell's drawing
		// position. With x = 100 and an offset of 5.5 the sum is 137.5, cut to 137. The height
		// offset is simply added to the screen y.
		const int shotX = static_cast<int>(std::trunc(x + shot.m_dOffsetX + 32.0));
		const int shotY = static_cast<int>(std::trunc(y + 36.0 + shot.m_dOffsetY + shot.m_dOffsetZ));
		uint32_t picture = pGraphics->m_uiImage;
		if (shot.m_bHit)
		{
			// Started once, when the struck shot is first drawn; the shot
			// hears when it has played.
			if (shot.m_uImpactAnimation == 0)
				shot.m_uImpactAnimation = StartAnimation(pGraphics->m_uiHitAnimation, &shot);
			// From the hit on, the started animation's handle stands in for the flight picture.
			// Zero means not started yet, which is why the handle is kept in the shot between
			// frames.
			picture = shot.m_uImpactAnimation;
		}
		// Once the impact has finished, a shot still in the table draws nothing.
		if (!shot.m_bImpactFinished)
			pCanvas->DrawImageRotated(picture, shotX, shotY, shot.m_dAngle);
	}
}

// Draws the particles filed under this cell as filled circles, placed from the same reference
// point as the shots.
void CIsometricView::DrawParticles(const EntityPos& pos, int x, int y)
{
	const ParticleTable& table = m_Particles.GetParticles();
	if (table.empty())
		return;
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	const auto [first, last] = table.equal_range(pos);
	for (auto it = first; it != last; ++it)
	{
		const Particle& particle = *it->second;
		// A particle whose delay has not run down to zero stays invisible.
		if (particle.m_uiDelay != 0)
			continue;
		const int centreX = static_cast<int>(std::trunc(x + particle.m_dX + 32.0));
		const int centreY = static_cast<int>(std::trunc(y + 36.0 + particle.m_dY + particle.m_dZ));
		int radius = 0;
		if (particle.m_uiKind == 0)
		{
			// Flickers between its two radii, a new one every frame.
			const int smallest = static_cast<int>(std::trunc(particle.m_dRadiusA));
			// Both radii can come up: 2 and 5 give Rand() % 4 + 2, so 2 to 5. A largest radius of
			// 0 leaves the radius at 0, and a largest below the smallest falls back to the
			// smallest, which keeps the modulus above zero.
			const int largest = static_cast<int>(std::trunc(particle.m_dRadiusB));
			if (largest != 0)
				radius = largest >= smallest ? Rand() % (largest - smallest + 1) + smallest : smallest;
		}
		else
		{
			// Other kinds run from radius A at life 0 to radius B at life 1. With A = 2, B = 10
			// and life 0.25 the radius is 4.
			radius = static_cast<int>(
			    std::trunc((particle.m_dRadiusB - particle.m_dRadiusA) * particle.m_dLife + particle.m_dRadiusA));
		}
		// Fade moves in whole percent and is held between 0 and 1. The colours are multiplied by
		// it as well as the alpha, so a life of 0.5 halves all four values.
		const int percent = static_cast<int>(std::trunc(particle.m_dLife * 100.0));
		const float fade = percent >= 100 ? 1.0f : static_cast<float>(std::max(percent, 0)) / 100.0f;
		pCanvas->FillCircle(centreX, centreY, radius, (particle.m_uiRed & 0xFF) / 255.0f * fade,
		                    (particle.m_uiGreen & 0xFF) / 255.0f * fade, (particle.m_uiBlue & 0xFF) / 255.0f * fade,
		                    fade);
	}
}
