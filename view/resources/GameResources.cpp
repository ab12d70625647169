#include "view/resources/GameResources.h"

#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"

GameResources::GameResources(CKelvraEngine& engine, IResourceLoadObserver* pObserver)
{
	CGameResourceLoader loader(engine, pObserver);
	// The fonts go first: the engine's fatal-error screen writes with the
	// first font loaded, so a later file that fails can still be reported.
	LoadFonts(*this, loader);
	LoadSounds(*this, loader);
	LoadMusic(*this, loader);
	LoadProjectiles(*this, loader);
	LoadWeapons(*this, loader);
	LoadEntityGraphics(*this, loader);
	LoadTileOverlays(*this, loader);
	LoadBlockTiles(*this, loader);
	LoadSelectionBoxes(*this, loader);
	LoadWorldObjects(*this, loader);
	LoadEffects(*this, loader);
	LoadMapView(*this, loader);
	LoadHud(*this, loader);
	LoadDialogs(*this, loader);
	LoadFrontEnd(*this, loader);
}

void GameResources::AdvanceBackgroundScroll()
{
	++m_uiBackgroundScroll;
	if (m_uiBackgroundScroll >= kBackgroundScrollPeriod)
		m_uiBackgroundScroll = 0;
}
