// One block drawn as an isometric tile: its faces, light, see-through look,
// cracks, edges, undiscovered look, block flash and mining flash.
#include <algorithm>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "view/IsometricView.h"
#include "view/drawing/TileSets.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr float kSeeThroughOpacity = 0.6f;
constexpr float kEdgeOpacity = 0.4f;
constexpr uint32_t kMiningFlashDarkness = 127;
constexpr ColourRGB kMiningFlashGrey{127, 127, 127};
// Blocks whose reference point lies this far above the display, or below
// it, show nothing of themselves on it.
constexpr int kHighestDrawnBlockY = -40;

// The darkness of a side face that daylight reaches: never darker than the
// daylight itself.
uint32_t SunlitFaceDarkness(uint32_t ambient, uint32_t brightness)
{
	// Widened to a signed type first, so that an ambient light of 0 becomes -1 and loses to the
	// brightness instead of wrapping round. Ambient 200 with brightness 120 gives light 199 and
	// darkness 56.
	const int64_t daylight = static_cast<int64_t>(ambient) - 1;
	const int64_t light = std::min<int64_t>(255, std::max<int64_t>(daylight, brightness));
	return static_cast<uint32_t>(255 - light);
}
}

// An override canvas wins; otherwise the view's own canvas is pointed at the current engine again
// on every call. The result is null when there is no engine, so callers check it before drawing.
IWorldCanvas* CIsometricView::GetWorldCanvas()
{
	if (m_pWorldCanvasOverride != nullptr)
		return m_pWorldCanvasOverride;
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return nullptr;
	m_EngineWorldCanvas.SetEngine(pEngine);
	return &m_EngineWorldCanvas;
}

// Messages are compared by their full text, so the same fault with another tile ID in it is logged
// separately, once.
void CIsometricView::ReportDrawingFault(const std::string& message)
{
	// A fault met while drawing would otherwise be met again every frame.
	if (std::find(m_vecReportedDrawingFaults.begin(), m_vecReportedDrawingFaults.end(), message) !=
	    m_vecReportedDrawingFaults.end())
		return;
	m_vecReportedDrawingFaults.push_back(message);
	CKelvraLog::GetInstance()->Error(message);
}

// Settles opacity and the darkness of the three faces first, then draws top, left and right. Later
// settings override earlier ones: light, then a fixed opacity, then the mining flash.
void CIsometricView::DrawTile(const TileLook& look, int x, int y)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	// An empty type has nothing to show unless highlighted, since the highlight brings its own
	// tile set.
	if (pCanvas == nullptr || (look.eType == eBlockEmpty && !look.bHighlight))
		return;

	// The undiscovered look is never shaded and never see-through.
	const bool bShading = look.uiBrightness != 255 && !look.bHidden;
	float opacity = look.bSeeThrough && !look.bHidden ? kSeeThroughOpacity : 1.0f;
	uint32_t topDarkness = 0;
	uint32_t leftDarkness = 0;
	uint32_t rightDarkness = 0;
	if (bShading)
	{
		const uint32_t brightness = std::min<uint32_t>(look.uiBrightness, 255);
		const uint32_t sunlit = SunlitFaceDarkness(m_WorldMap.GetAmbientLight(), brightness);
		// Darkness is the reverse of brightness: 200 gives 55. A sunlit side face uses the
		// daylight value instead, so it can be lighter than the top.
		topDarkness = 255 - brightness;
		leftDarkness = look.bLeftSunlit ? sunlit : topDarkness;
		rightDarkness = look.bRightSunlit ? sunlit : topDarkness;
	}
	if (look.fOpacity != 1.0f)
	{
		opacity = look.fOpacity;
		topDarkness = leftDarkness = rightDarkness = 0;
	}

	const TileGraphics& tiles = GetBlockTileGraphics(GetResources(), look.eType, look.bHidden, look.bHighlight);
	// One missing face picture drops the whole tile, even if that face was not asked for.
	if (tiles.m_uiTop == 0 || tiles.m_uiLeft == 0 || tiles.m_uiRight == 0)
	{
		ReportDrawingFault(FormatString("DrawTile: Unable to load graphics resource for tile ID [%d]!",
		                                static_cast<int>(look.eType)));
		return;
	}

	const ColourRGB* pFaceTint = nullptr;
	if (look.bMiningFlash)
	{
		// Set after the fixed opacity has cleared the darkness, so the flash keeps its own value.
		// Unshaded faces ignore the darkness and show the flash through the grey tint alone.
		topDarkness = leftDarkness = rightDarkness = kMiningFlashDarkness;
		pFaceTint = &kMiningFlashGrey;
	}

	const GameResources& resources = GetResources();
	const auto drawFace = [&](uint32_t image, int faceX, int faceY, uint32_t darkness) {
		if (bShading)
			pCanvas->DrawImageTinted(image, faceX, faceY, darkness, opacity, pFaceTint);
		else
			pCanvas->DrawImage(image, faceX, faceY, opacity, pFaceTint);
	};
	// The grey of the mining flash leaves the cracks alone.
	const auto drawCracks = [&](uint32_t overlay, int faceX, int faceY, uint32_t darkness) {
		if (overlay == 0)
			return;
		if (bShading)
			pCanvas->DrawImageTinted(overlay, faceX, faceY, darkness, opacity, nullptr);
		else if (opacity == 1.0f)
			pCanvas->DrawImage(overlay, faceX, faceY, 1.0f, nullptr);
		else
			pCanvas->DrawImage(overlay, faceX, faceY, opacity, &kColourWhite);
	};
	// Edges have their own opacity, whatever the tile's, and are drawn at the tile's origin rather
	// than at the offset of their face.
	const auto drawEdge = [&](bool bEdge, uint32_t edge, uint32_t darkness) {
		if (bEdge)
			pCanvas->DrawImageTinted(edge, x, y, darkness, kEdgeOpacity, nullptr);
	};

	// Within a face the cracks lie over the picture and the edges over both. The side faces start
	// 16 lower, and the right one 32 further right.
	if (look.bTop)
	{
		drawFace(tiles.m_uiTop, x, y, topDarkness);
		if (look.uiCrackLevel > 0)
			drawCracks(GetDamageOverlayTop(resources, look.uiCrackLevel), x, y, topDarkness);
		drawEdge(look.bEdgeUpLeft, resources.m_uiTileEdgeLeft, topDarkness);
		drawEdge(look.bEdgeUpRight, resources.m_uiTileEdgeRight, topDarkness);
	}
	if (look.bLeft)
	{
		drawFace(tiles.m_uiLeft, x, y + 16, leftDarkness);
		if (look.uiCrackLevel > 0)
			drawCracks(GetDamageOverlayLeft(resources, look.uiCrackLevel), x, y + 16, leftDarkness);
		drawEdge(look.bEdgeDownLeft, resources.m_uiTileEdgeLeftBottom, leftDarkness);
	}
	if (look.bRight)
	{
		drawFace(tiles.m_uiRight, x + 32, y + 16, rightDarkness);
		if (look.uiCrackLevel > 0)
			drawCracks(GetDamageOverlayRight(resources, look.uiCrackLevel), x + 32, y + 16, rightDarkness);
		drawEdge(look.bEdgeDownRight, resources.m_uiTileEdgeRightBottom, rightDarkness);
	}
}

// Translates a world block into a TileLook and draws it, then lays the flash and the first row's
// black strip over it. The order matters, as both are meant to cover the finished tile.
void CIsometricView::DrawBlock(const CWorldBlock* pBlock, int x, int y, bool bTop, bool bLeft, bool bRight,
                               bool bFirstRow, bool bSeeThrough, bool bHighlight, float flashFactor)
{
	// The height is widened to a signed type because an unsigned comparison would turn y = -1 into
	// a huge number and drop blocks that are partly on the display.
	if (pBlock == nullptr || y < kHighestDrawnBlockY || y >= static_cast<int64_t>(m_uiScreenHeight))
		return;

	TileLook look;
	look.eType = pBlock->GetType();
	look.bTop = bTop;
	look.bLeft = bLeft;
	look.bRight = bRight;
	look.bSeeThrough = bSeeThrough || IsTransparentBlockType(look.eType);
	look.bHidden = pBlock->IsHidden() && !m_bRevealAll;
	// Edges and cracks would give away the surroundings and state of an undiscovered block, so it
	// shows neither. A highlighted one keeps its cracks but not its edges.
	if (!look.bHidden && !bHighlight)
	{
		look.bEdgeUpLeft = pBlock->GetExposureUpLeft();
		look.bEdgeUpRight = pBlock->GetExposureUpRight();
		look.bEdgeDownLeft = pBlock->GetExposureDownLeft();
		look.bEdgeDownRight = pBlock->GetExposureDownRight();
	}
	if (!look.bHidden)
		look.uiCrackLevel = GetBlockDamageLevel(*pBlock);
	look.uiBrightness = bHighlight ? 255 : GetBlockBrightness(*pBlock, m_WorldMap.GetAmbientLight());
	look.bLeftSunlit = pBlock->IsLeftFaceSunlit();
	look.bRightSunlit = pBlock->IsRightFaceSunlit();
	look.bHighlight = bHighlight;
	look.bMiningFlash = pBlock->IsMiningFlash();
	DrawTile(look, x, y);

	// A block just revealed or changed comes out of the undiscovered look.
	if (flashFactor != 1.0f)
	{
		TileLook flash;
		flash.eType = look.eType;
		flash.bTop = bTop;
		flash.bLeft = bLeft;
		flash.bRight = bRight;
		flash.uiBrightness = 0;
		flash.bHidden = true;
		flash.fOpacity = flashFactor;
		DrawTile(flash, x, y);
	}

	// The strip ends at y + 15, just above the side faces, which begin at y + 16.
	if (!look.bHidden && !bHighlight && look.eType != eBlockEmpty && bFirstRow)
		if (IWorldCanvas* pCanvas = GetWorldCanvas())
			pCanvas->FillRectangle(x, y - 32, x + 64, y + 15, kColourBlack);
}

void CIsometricView::DrawSpriteAboveTile(uint32_t handle, int x, int y)
{
	if (IWorldCanvas* pCanvas = GetWorldCanvas())
		pCanvas->DrawImage(handle, x, y - 40, 1.0f, nullptr);
}

// Gives the opacity of the undiscovered look over a changed block, falling evenly towards 0: after
// a quarter of the flash time it is 0.75. An expired entry is erased here, so the map must not be
// iterated around this call.
float CIsometricView::GetBlockFlashFactor(const EntityPos& pos)
{
	if (m_mapBlockFlashTimes.empty())
		return 1.0f;
	const auto it = m_mapBlockFlashTimes.find(pos);
	if (it == m_mapBlockFlashTimes.end())
		return 1.0f;
	const double elapsedMs = (GetDrawClockSeconds() - it->second) * 1000.0;
	const double flashMs = kBlockFlashSeconds * 1000.0;
	// A clock behind the stored time counts as no time elapsed, which keeps the factor from rising
	// above 1.
	if (elapsedMs <= flashMs)
		return static_cast<float>(1.0 - std::max(0.0, elapsedMs) / flashMs);
	m_mapBlockFlashTimes.erase(it);
	return 1.0f;
}
