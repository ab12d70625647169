#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ALLEGRO_BITMAP;

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba
{
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
	float a = 0.0f;
};

struct Point2
{
	float x = 0.0f;
	float y = 0.0f;
};

Rgba RgbaFromBytes(int r, int g, int b, int a = 255);
// Multiplies the colour channels by factor (alpha unchanged).
Rgba Shade(const Rgba& colour, float factor);
Rgba Mix(const Rgba& from, const Rgba& to, float t);
Rgba WithAlpha(const Rgba& colour, float alpha);

// Deterministic noise: the same inputs give the same values on every run.
uint32_t SeedFromName(const std::string& name);
float Hash01(int x, int y, uint32_t seed);
// Smooth value noise in 0..1 with the given cell size in pixels.
float ValueNoise(float x, float y, float cellSize, uint32_t seed);

// The pixel buffer every painter draws into. Shapes are sampled at pixel
// centres without antialiasing, so faces that share an edge meet exactly.
class CCanvas
{
public:
	CCanvas(int width, int height);

	int Width() const { return m_iWidth; }
	int Height() const { return m_iHeight; }
	bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_iWidth && y < m_iHeight; }

	Rgba Get(int x, int y) const;
	void Set(int x, int y, const Rgba& colour);
	// Source-over compositing of colour onto the pixel.
	void Blend(int x, int y, const Rgba& colour);

	void Clear(const Rgba& colour);
	void FillRect(int x0, int y0, int x1, int y1, const Rgba& colour);
	void FillEllipse(float cx, float cy, float rx, float ry, const Rgba& colour);
	// Ellipse shaded like a ball lit from the upper left, in a few flat bands.
	void FillBall(float cx, float cy, float rx, float ry, const Rgba& colour);
	void FillPolygon(const std::vector<Point2>& points, const Rgba& colour);
	void DrawLine(float x0, float y0, float x1, float y1, float width, const Rgba& colour);
	void DrawEllipseRing(float cx, float cy, float rx, float ry, float thickness, const Rgba& colour);
	// Puts a 1-px outline in colour on every transparent pixel next to an
	// opaque one.
	void AddOutline(const Rgba& colour);
	// Composites other onto this canvas with its top-left at (dx, dy).
	void Draw(const CCanvas& other, int dx, int dy, float opacity = 1.0f);

	// A new memory bitmap with these pixels (caller owns it).
	ALLEGRO_BITMAP* ToBitmap() const;

private:
	// Calls visit(x, y, dx, dy, dx * dx + dy * dy) for every pixel whose
	// centre lies in the ellipse, (dx, dy) being the centre's offset in radii.
	template <typename Visit>
	void VisitEllipse(float cx, float cy, float rx, float ry, const Visit& visit) const;

	int m_iWidth;
	int m_iHeight;
	std::vector<Rgba> m_vecPixels;
};
