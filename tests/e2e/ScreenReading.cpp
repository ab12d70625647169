#include "tests/e2e/ScreenReading.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// The pause and play buttons' faces in the top bar.
constexpr int kPauseFaceX = 14;
constexpr int kPlayFaceX = 62;
constexpr int kButtonFaceY = 16;
constexpr int kButtonFaceSize = 38;
// A lit button fills most of its face with its colour; the icon and the
// bevel take the rest.
constexpr double kLitShare = 0.4;

bool IsLitOrange(const ColourRGB& c)
{
	return c.r > 100 && c.r > c.b + 60 && c.g > c.b + 30;
}

bool IsLitGreen(const ColourRGB& c)
{
	return c.g > c.r + 40 && c.g > c.b + 30;
}

// A title button's frame: dark blue when plain, green when hovered. The
// tiled background behind the menu is never that dark or that green.
bool IsTitleButtonColour(const ColourRGB& c)
{
	const bool bPlain = c.r < 90 && c.g < 90 && c.b < 110 && c.b > c.r + 15;
	const bool bHovered = c.g > c.r + 40 && c.g > c.b + 25;
	return bPlain || bHovered;
}

// The selection marker is the only full green of the world's pictures: the
// units' own greens stay well below it.
bool IsMarkerGreen(const ColourRGB& c)
{
	return c.g >= 250 && c.r < 200 && c.b < 200;
}

bool IsBlack(const ColourRGB& c)
{
	return c.r < 40 && c.g < 40 && c.b < 40;
}

bool IsWhite(const ColourRGB& c)
{
	return c.r > 215 && c.g > 215 && c.b > 215;
}
}

const char* DescribeView(EGameWindowView view)
{
	switch (view)
	{
	case eViewTitleMain: return "the title's main page";
	case eViewTitleInGame: return "the title's in-game page";
	case eViewGameRunning: return "the game, running";
	case eViewGamePaused: return "the game, paused";
	default: return "something else";
	}
}

CGameWindowReader::CGameWindowReader(const CX11Display& display, unsigned long window, int width, int height)
	: m_Display(display)
	, m_uWindow(window)
	, m_iWidth(width)
	, m_iHeight(height)
	, m_Layout(ComputeTitleScreenLayout(static_cast<uint32_t>(width), static_cast<uint32_t>(height)))
{
}

template <typename Test>
double CGameWindowReader::ShareOfArea(int x, int y, int width, int height, Test test) const
{
	std::vector<ColourRGB> colours;
	if (!m_Display.ReadArea(m_uWindow, x, y, width, height, colours) || colours.empty())
		return 0.0;
	size_t count = 0;
	for (const ColourRGB& colour : colours)
		count += test(colour) ? 1 : 0;
	return static_cast<double>(count) / static_cast<double>(colours.size());
}

bool CGameWindowReader::ShowsMenuButton(uint32_t row) const
{
	if (row >= TitleScreenLayout::kRowCount)
		return false;
	// The strip left of the label, below the hovered button's pulse of up
	// to 5 pixels and above its bottom edge.
	return ShareOfArea(m_Layout.m_iMenuX + 6, m_Layout.m_iRowY[row] + 12, 8, 28, IsTitleButtonColour) > 0.8;
}

bool CGameWindowReader::ShowsProgressBar() const
{
	// The bar runs from 100 pixels left of the centre to 100 right of it,
	// 60 to 80 pixels below the centre, outlined 2 pixels wide; the far end
	// of its inside stays white until the job is done.
	const int cx = m_iWidth / 2;
	const int cy = m_iHeight / 2;
	ColourRGB left;
	ColourRGB right;
	ColourRGB top;
	ColourRGB bottom;
	ColourRGB inside;
	return m_Display.ReadPixel(m_uWindow, cx - 100, cy + 70, left) && IsBlack(left) &&
	       m_Display.ReadPixel(m_uWindow, cx + 100, cy + 70, right) && IsBlack(right) &&
	       m_Display.ReadPixel(m_uWindow, cx, cy + 60, top) && IsBlack(top) &&
	       m_Display.ReadPixel(m_uWindow, cx, cy + 80, bottom) && IsBlack(bottom) &&
	       m_Display.ReadPixel(m_uWindow, cx + 95, cy + 70, inside) && (IsWhite(inside) || IsBlack(inside));
}

EGameWindowView CGameWindowReader::ReadView() const
{
	const bool bPauseLit = ShareOfArea(kPauseFaceX, kButtonFaceY, kButtonFaceSize, kButtonFaceSize, IsLitOrange) >
	                       kLitShare;
	const bool bPlayLit = ShareOfArea(kPlayFaceX, kButtonFaceY, kButtonFaceSize, kButtonFaceSize, IsLitGreen) >
	                      kLitShare;
	if (bPauseLit != bPlayLit)
		return bPauseLit ? eViewGamePaused : eViewGameRunning;
	if (ShowsProgressBar())
		return eViewOther;
	if (ShowsMenuButton(0) && ShowsMenuButton(1) && ShowsMenuButton(2))
		return ShowsMenuButton(3) ? eViewTitleInGame : eViewTitleMain;
	return eViewOther;
}

bool CGameWindowReader::FindSelectionMarker(int halfSize, int& x, int& y) const
{
	const int left = m_iWidth / 2 - halfSize;
	const int top = m_iHeight / 2 - halfSize;
	std::vector<ColourRGB> colours;
	if (!m_Display.ReadArea(m_uWindow, left, top, 2 * halfSize, 2 * halfSize, colours))
		return false;
	// The triangle is about 16 by 8 pixels.
	constexpr size_t kLeastPixels = 20;
	size_t count = 0;
	int64_t sumX = 0;
	int64_t sumY = 0;
	for (size_t i = 0; i < colours.size(); ++i)
	{
		if (!IsMarkerGreen(colours[i]))
			continue;
		++count;
		sumX += static_cast<int64_t>(i % static_cast<size_t>(2 * halfSize));
		sumY += static_cast<int64_t>(i / static_cast<size_t>(2 * halfSize));
	}
	if (count < kLeastPixels)
		return false;
	x = left + static_cast<int>(sumX / static_cast<int64_t>(count));
	y = top + static_cast<int>(sumY / static_cast<int64_t>(count));
	return true;
}

bool CGameWindowReader::ShowsEventLine(const ColourRGB& colour) const
{
	// The strip is 550 pixels wide and centred; its newest line ends 90
	// pixels above the bottom of the display, the older ones stand above it,
	// 20 pixels apart.
	constexpr int kStripWidth = 550;
	constexpr int kLinesLookedAt = 8;
	constexpr int kLineHeight = 20;
	constexpr int kBottomMargin = 90;
	const int height = kLinesLookedAt * kLineHeight;
	std::vector<ColourRGB> colours;
	if (!m_Display.ReadArea(m_uWindow, (m_iWidth - kStripWidth) / 2, m_iHeight - kBottomMargin - height, kStripWidth,
	                        height, colours))
		return false;
	// The letters' strokes are drawn in the colour itself, their edges are
	// blended with the strip; a few words give well over this many pixels.
	constexpr size_t kLeastPixels = 30;
	constexpr int kTolerance = 12;
	size_t count = 0;
	const auto near = [](uint32_t a, uint32_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= kTolerance; };
	for (const ColourRGB& c : colours)
		if (near(c.r, colour.r) && near(c.g, colour.g) && near(c.b, colour.b))
			++count;
	return count >= kLeastPixels;
}

bool CGameWindowReader::SaveImage(const std::string& path) const
{
	return m_Display.SaveWindowImage(m_uWindow, path);
}
