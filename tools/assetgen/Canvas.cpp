/*
 * Paints in memory on a grid of floating-point colours whose channels are not premultiplied by
 * alpha. The shape methods test pixel centres, half a pixel in from the whole coordinates, and
 * pass each hit to Blend, which drops points off the canvas and lays the colour over what is
 * there. ToBitmap turns the finished grid into an 8-bit Allegro bitmap. The noise helpers depend
 * on nothing but their arguments, so equal names and seeds repeat the same picture.
 */
#include "tools/assetgen/Canvas.h"

#include "tools/assetgen/ArtMath.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>

namespace
{
// Clamps, scales and rounds to nearest: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float v)
{
	return static_cast<uint8_t>(ClampByte(Clamp01(v) * 255.0f));
}
}

Rgba RgbaFromBytes(int r, int g, int b, int a)
{
	return Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// A factor above 1 lightens until a channel reaches 1: 0.8 times 1.5 stays at 1. Alpha is kept.
Rgba Shade(const Rgba& colour, float factor)
{
	return Rgba{Clamp01(colour.r * factor), Clamp01(colour.g * factor), Clamp01(colour.b * factor), colour.a};
}

// Alpha is mixed along with the colour, and t outside 0..1 gives one of the two ends.
Rgba Mix(const Rgba& from, const Rgba& to, float t)
{
	t = Clamp01(t);
	return Rgba{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
		from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(const Rgba& colour, float alpha)
{
	return Rgba{colour.r, colour.g, colour.b, Clamp01(alpha)};
}

// An FNV-1a hash of the bytes, scrambled once more at the end. Reading them as unsigned char keeps
// the seed the same on platforms where char is signed.
uint32_t SeedFromName(const std::string& name)
{
	uint32_t h = 2166136261U;
	for (unsigned char c : name)
	{
		h ^= c;
		h *= 16777619U;
	}
	return MixBits(h);
}

// The casts wrap, so negative coordinates work. Hashing y on its own first keeps (x, y) and (y, x)
// from sharing a value by symmetry. The low 24 bits fit a float exactly, so the result is at least
// 0 and below 1.
float Hash01(int x, int y, uint32_t seed)
{
	const uint32_t h = MixBits(static_cast<uint32_t>(x) * 0x9E3779B1U ^ MixBits(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
	return (h & 0xFFFFFF) / 16777216.0f;
}

// Blends the random values of the four cell corners, eased so that no crease shows at cell
// borders; neighbouring cells share corners. cellSize must not be zero.
float ValueNoise(float x, float y, float cellSize, uint32_t seed)
{
	const float fx = x / cellSize;
	const float fy = y / cellSize;
	// floor, not a plain cast, keeps cells even below zero: x = -1 with cells of 4 gives -0.25, so
	// cell -1 at 0.75 across.
	const int ix = static_cast<int>(std::floor(fx));
	const int iy = static_cast<int>(std::floor(fy));
	const float tx = SmoothStep(fx - ix);
	const float ty = SmoothStep(fy - iy);
	const float a = Hash01(ix, iy, seed);
	const float b = Hash01(ix + 1, iy, seed);
	const float c = Hash01(ix, iy + 1, seed);
	const float d = Hash01(ix + 1, iy + 1, seed);
	return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Sizes below 1 become 1, so there is at least one pixel.
CCanvas::CCanvas(int width, int height)
	: m_iWidth(std::max(1, width)), m_iHeight(std::max(1, height)),
	  m_vecPixels(static_cast<size_t>(m_iWidth) * m_iHeight)
{
}

Rgba CCanvas::Get(int x, int y) const
{
	if (!Contains(x, y))
		return Rgba{};
	return m_vecPixels[static_cast<size_t>(y) * m_iWidth + x];
}

void CCanvas::Set(int x, int y, const Rgba& colour)
{
	if (Contains(x, y))
		m_vecPixels[static_cast<size_t>(y) * m_iWidth + x] = colour;
}

// Lays the colour over the pixel by the usual "over" rule. Half-opaque red on opaque blue: sa is
// 0.5, outA is 1 and k is 0.5, giving red 0.5 and blue 0.5.
void CCanvas::Blend(int x, int y, const Rgba& colour)
{
	if (!Contains(x, y) || colour.a <= 0.0f)
		return;
	Rgba& dst = m_vecPixels[static_cast<size_t>(y) * m_iWidth + x];
	const float sa = Clamp01(colour.a);
	const float outA = sa + dst.a * (1.0f - sa);
	if (outA <= 0.0f)
	{
		dst = Rgba{};
		return;
	}
	const float k = dst.a * (1.0f - sa);
	// Dividing by the new alpha keeps the channels unpremultiplied; over an empty pixel the colour
	// comes through undimmed.
	dst.r = (colour.r * sa + dst.r * k) / outA;
	dst.g = (colour.g * sa + dst.g * k) / outA;
	dst.b = (colour.b * sa + dst.b * k) / outA;
	dst.a = outA;
}

// Replaces the pixels, alpha included, where the fill methods blend.
void CCanvas::Clear(const Rgba& colour)
{
	std::fill(m_vecPixels.begin(), m_vecPixels.end(), colour);
}

// x1 and y1 are exclusive: 0, 0, 2, 2 covers four pixels, and reversed corners cover none.
void CCanvas::FillRect(int x0, int y0, int x1, int y1, const Rgba& colour)
{
	for (int y = std::max(0, y0); y < std::min(m_iHeight, y1); ++y)
		for (int x = std::max(0, x0); x < std::min(m_iWidth, x1); ++x)
			Blend(x, y, colour);
}

// Hands visit the pixels whose centre lies in the ellipse, with offsets divided by the radii so
// that the rim is at d2 = 1. The searched box is a pixel larger on each side, so truncating to int
// loses no edge pixel.
template <typename Visit>
void CCanvas::VisitEllipse(float cx, float cy, float rx, float ry, const Visit& visit) const
{
	if (rx <= 0.0f || ry <= 0.0f)
		return;
	for (int y = std::max(0, static_cast<int>(cy - ry - 1)); y <= std::min(m_iHeight - 1, static_cast<int>(cy + ry + 1)); ++y)
		for (int x = std::max(0, static_cast<int>(cx - rx - 1)); x <= std::min(m_iWidth - 1, static_cast<int>(cx + rx + 1)); ++x)
		{
			const float dx = (x + 0.5f - cx) / rx;
			const float dy = (y + 0.5f - cy) / ry;
			const float d2 = dx * dx + dy * dy;
			if (d2 <= 1.0f)
				visit(x, y, dx, dy, d2);
		}
}

void CCanvas::FillEllipse(float cx, float cy, float rx, float ry, const Rgba& colour)
{
	VisitEllipse(cx, cy, rx, ry, [&](int x, int y, float, float, float) { Blend(x, y, colour); });
}

void CCanvas::FillBall(float cx, float cy, float rx, float ry, const Rgba& colour)
{
	VisitEllipse(cx, cy, rx, ry, [&](int x, int y, float dx, float dy, float d2) {
		// The height of a unit sphere at this point; VisitEllipse passes d2 of at most 1, so the
		// root is defined.
		const float nz = std::sqrt(1.0f - d2);
		// Light from the upper left and towards the viewer.
		float lit = (-0.55f * dx - 0.6f * dy + 0.58f * nz);
		// Cuts the light into four flat bands. At the centre lit is 0.58, which maps to 0.79 and
		// drops to 0.75, a shade factor of about 1.03; the darkest band has 0.62.
		lit = std::floor(Clamp01(lit * 0.5f + 0.5f) * 4.0f) / 4.0f;
		Blend(x, y, Shade(colour, 0.62f + 0.55f * lit));
	});
}


// Even-odd fill: a centre is inside when a ray to its right crosses an odd number of edges, so
// doubly covered areas become holes. The last point joins the first by itself.
void CCanvas::FillPolygon(const std::vector<Point2>& points, const Rgba& colour)
{
	if (points.size() < 3)
		return;
	float minY = points[0].y, maxY = points[0].y;
	for (const Point2& p : points)
	{
		minY = std::min(minY, p.y);
		maxY = std::max(maxY, p.y);
	}
	for (int y = std::max(0, static_cast<int>(minY) - 1); y <= std::min(m_iHeight - 1, static_cast<int>(maxY) + 1); ++y)
	{
		const float py = y + 0.5f;
		for (int x = 0; x < m_iWidth; ++x)
		{
			const float px = x + 0.5f;
			bool inside = false;
			for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
			{
				const Point2& a = points[i];
				const Point2& b = points[j];
				// Comparing the ends this way skips level edges, which would divide by zero, and
				// counts a corner shared by two edges correctly.
				if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
					inside = !inside;
			}
			if (inside)
				Blend(x, y, colour);
		}
	}
}

// Paints centres within half the width of the segment, which gives round ends.
void CCanvas::DrawLine(float x0, float y0, float x1, float y1, float width, const Rgba& colour)
{
	const float half = width * 0.5f;
	const int minX = std::max(0, static_cast<int>(std::min(x0, x1) - half - 1));
	const int maxX = std::min(m_iWidth - 1, static_cast<int>(std::max(x0, x1) + half + 1));
	const int minY = std::max(0, static_cast<int>(std::min(y0, y1) - half - 1));
	const int maxY = std::min(m_iHeight - 1, static_cast<int>(std::max(y0, y1) + half + 1));
	const float vx = x1 - x0, vy = y1 - y0;
	const float len2 = vx * vx + vy * vy;
	for (int y = minY; y <= maxY; ++y)
		for (int x = minX; x <= maxX; ++x)
		{
			const float px = x + 0.5f - x0, py = y + 0.5f - y0;
			// A line of no length keeps t at 0 and comes out as a dot.
			float t = len2 > 0.0f ? (px * vx + py * vy) / len2 : 0.0f;
			t = Clamp01(t);
			const float dx = px - vx * t, dy = py - vy * t;
			if (dx * dx + dy * dy <= half * half)
				Blend(x, y, colour);
		}
}

// The ring straddles the radii: radius 10 with thickness 4 covers 8 to 12.
void CCanvas::DrawEllipseRing(float cx, float cy, float rx, float ry, float thickness, const Rgba& colour)
{
	for (int y = 0; y < m_iHeight; ++y)
		for (int x = 0; x < m_iWidth; ++x)
		{
			const float dx = (x + 0.5f - cx), dy = (y + 0.5f - cy);
			const float outer = (dx * dx) / ((rx + thickness * 0.5f) * (rx + thickness * 0.5f)) +
				(dy * dy) / ((ry + thickness * 0.5f) * (ry + thickness * 0.5f));
			// The lower limit avoids dividing by zero when the thickness reaches twice the radius;
			// the ring is then all but filled.
			const float irx = std::max(0.01f, rx - thickness * 0.5f), iry = std::max(0.01f, ry - thickness * 0.5f);
			const float inner = (dx * dx) / (irx * irx) + (dy * dy) / (iry * iry);
			if (outer <= 1.0f && inner > 1.0f)
				Blend(x, y, colour);
		}
}

void CCanvas::AddOutline(const Rgba& colour)
{
	// Taken before any painting, so that fresh outline pixels do not count as solid and spread the
	// outline further.
	std::vector<bool> solid(m_vecPixels.size());
	for (size_t i = 0; i < m_vecPixels.size(); ++i)
		solid[i] = m_vecPixels[i].a > 0.5f;
	for (int y = 0; y < m_iHeight; ++y)
		for (int x = 0; x < m_iWidth; ++x)
		{
			if (solid[static_cast<size_t>(y) * m_iWidth + x])
				continue;
			const int nx[4] = {x - 1, x + 1, x, x};
			const int ny[4] = {y, y, y - 1, y + 1};
			for (int k = 0; k < 4; ++k)
				if (Contains(nx[k], ny[k]) && solid[static_cast<size_t>(ny[k]) * m_iWidth + nx[k]])
				{
					// Stops at the first solid neighbour, since blending again would deepen a
					// translucent outline.
					Blend(x, y, colour);
					break;
				}
		}
}

// Puts the other canvas's top left corner at dx, dy; parts that fall outside are dropped by Blend.
void CCanvas::Draw(const CCanvas& other, int dx, int dy, float opacity)
{
	for (int y = 0; y < other.m_iHeight; ++y)
		for (int x = 0; x < other.m_iWidth; ++x)
		{
			Rgba c = other.Get(x, y);
			c.a *= opacity;
			Blend(x + dx, y + dy, c);
		}
}

// The caller owns the returned bitmap and must destroy it; null means it could not be created or
// locked. The new-bitmap flags and format stay changed for the calling thread.
ALLEGRO_BITMAP* CCanvas::ToBitmap() const
{
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
	ALLEGRO_BITMAP* bitmap = al_create_bitmap(m_iWidth, m_iHeight);
	if (!bitmap)
		return nullptr;
	ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
	if (!region)
	{
		al_destroy_bitmap(bitmap);
		return nullptr;
	}
	for (int y = 0; y < m_iHeight; ++y)
	{
		// Rows are found by the pitch, which Allegro allows to be negative, hence the signed
		// offset.
		uint8_t* row = static_cast<uint8_t*>(region->data) + static_cast<ptrdiff_t>(y) * region->pitch;
		for (int x = 0; x < m_iWidth; ++x)
		{
			const Rgba& c = m_vecPixels[static_cast<size_t>(y) * m_iWidth + x];
			// The byte decides, not the float: alpha 0.001 rounds to 0 and clears the colour as
			// well.
			const uint8_t a = ToByte(c.a);
			// Fully transparent pixels are stored as zero so that files
			// do not depend on the colour hidden under them.
			row[x * 4 + 0] = a ? ToByte(c.r) : 0;
			row[x * 4 + 1] = a ? ToByte(c.g) : 0;
			row[x * 4 + 2] = a ? ToByte(c.b) : 0;
			row[x * 4 + 3] = a;
		}
	}
	al_unlock_bitmap(bitmap);
	return bitmap;
}
