// Block tiles: the top diamond and the two side faces of every block look,
// their animation frames, the crack overlays, the face edges and the mouse
// mask.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tools/assetgen/ArtMath.h"
#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"

namespace
{
// The numeric value goes into the noise seed in MaterialPixel, so inserting or reordering entries
// changes the pattern of every look whose number moves. Tile numbers may share a look, as 10 and
// 23 do.
enum class EMaterial
{
	eHidden,
	eHighlight,
	eDirt,
	eGrass,
	eStone,
	eSand,
	eSandStone,
	eWater,
	eIce,
	eSnow,
	eMinerals,
	eMineralsPlus,
	eMineralsPure,
	eRare,
	eRarePlus,
	eRarePure,
	eHumanBase,
	eHumanBrick,
	eAlienBase,
	eHumanGlass,
	eAlienGlass,
	eBasalt,
	ePowerCore,
	eMiniCore,
	eControlCore,
	eAlarmControl
};

// The value is also part of the seeds in MaterialPixel and PaintCracks, so the faces of one block
// do not repeat each other's pattern.
enum class EFace
{
	eTop,
	eLeft,
	eRight
};

// Which look each tile number has.
const std::map<int, EMaterial>& TileMaterials()
{
	// Built on the first call and then shared. ParseTileName accepts only numbers found here,
	// which is why PaintTileArt can use at() without a check of its own. A new tile needs an entry
	// here, and one in FrameCountOf if it is animated.
	static const std::map<int, EMaterial> materials = {
		{0, EMaterial::eHidden}, {1, EMaterial::eDirt}, {2, EMaterial::eStone}, {3, EMaterial::eGrass},
		{4, EMaterial::eWater}, {5, EMaterial::eMinerals}, {6, EMaterial::eRare}, {7, EMaterial::eSand},
		{8, EMaterial::eIce}, {9, EMaterial::eControlCore}, {10, EMaterial::eHumanBase}, {11, EMaterial::ePowerCore},
		{12, EMaterial::eSnow}, {13, EMaterial::eAlienBase}, {14, EMaterial::eHumanBrick},
		{15, EMaterial::eMineralsPlus}, {16, EMaterial::eRarePlus}, {17, EMaterial::eHighlight},
		{18, EMaterial::eSandStone}, {19, EMaterial::eBasalt}, {20, EMaterial::eHumanGlass},
		{21, EMaterial::eAlienGlass}, {22, EMaterial::eMiniCore}, {23, EMaterial::eHumanBase},
		{24, EMaterial::eRarePure}, {25, EMaterial::eMineralsPure}, {26, EMaterial::eAlienBase},
		{27, EMaterial::eAlarmControl}, {28, EMaterial::eAlarmControl}};
	return materials;
}

// Texture coordinates shared by all faces: u runs along the face (0..32),
// v down the face (0..40; negative on the top face is unused). On the top
// face (s, t) are the two diamond axes scaled to 0..32.
struct Texel
{
	float u = 0.0f;
	float v = 0.0f;
	float s = 0.0f;
	float t = 0.0f;
	// Texture repeat lengths: the top repeats every 32 texels both ways, a
	// face every 32 across and every level (40) down, so that natural
	// materials run on across neighbouring blocks without seams.
	float periodU = 32.0f;
	float periodV = 32.0f;
};

// Undoes the slanted projection: it turns a pixel of the face's own canvas into flat texture
// coordinates, sampled at the pixel centre (hence the 0.5).
Texel TexelFor(EFace face, int x, int y)
{
	Texel texel;
	if (face == EFace::eTop)
	{
		// Both diamond axes are 16 in the middle: pixel (31, 15) gives s = 16.25 and t = 15.25.
		// Their sum is always x + 0.5, so lines of equal s + t stand upright in the picture.
		texel.s = 16.0f * ((x + 0.5f) / 32.0f - (y + 0.5f) / 16.0f + 1.0f);
		texel.t = 16.0f * ((x + 0.5f) / 32.0f + (y + 0.5f) / 16.0f - 1.0f);
		texel.u = texel.s;
		texel.v = texel.t;
	}
	else if (face == EFace::eLeft)
	{
		texel.periodV = static_cast<float>(kLevelHeight);
		texel.u = x + 0.5f;
		// The top border of the left face drops half a pixel per column, and taking that off makes
		// v the depth below the border. Pixel (31, 20) has v = 20.5 - 15.75 = 4.75.
		texel.v = y + 0.5f - (x + 0.5f) / 2.0f;
	}
	else
	{
		texel.periodV = static_cast<float>(kLevelHeight);
		texel.u = x + 0.5f;
		// The right face is the mirror image: its border is lowest at x = 0 and rises to the
		// right, so the correction shrinks as x grows.
		texel.v = y + 0.5f - (kFaceWidth - x - 0.5f) / 2.0f;
	}
	return texel;
}

// Value noise that repeats with the texel's periods; the cell sizes are
// rounded so that a whole number of cells fits each period.
float Noise(const Texel& tx, float cellU, float cellV, uint32_t seed)
{
	// The requested cell size is only approximate. A cell of 5 in a period of 32 gives 6.4,
	// rounded to 6 cells of 5.33 texels each; max keeps at least one cell, so the divisions below
	// never divide by zero.
	const int countU = std::max(1, static_cast<int>(std::lround(tx.periodU / cellU)));
	const int countV = std::max(1, static_cast<int>(std::lround(tx.periodV / cellV)));
	const float fu = tx.u / (tx.periodU / countU);
	const float fv = tx.v / (tx.periodV / countV);
	// Uses floor and not a plain cast, so that a slightly negative coordinate lands in the cell
	// before zero and the fraction taken from it stays between 0 and 1.
	const int iu = static_cast<int>(std::floor(fu));
	const int iv = static_cast<int>(std::floor(fv));
	const float au = SmoothStep(fu - iu), av = SmoothStep(fv - iv);
	// Wrapping the corner indices is what makes the noise repeat: the corner at countU is the same
	// as corner 0, so the right end of a period blends into its left end.
	auto lattice = [&](int a, int b) { return Hash01(WrapIndex(a, countU), WrapIndex(b, countV), seed); };
	const float top = lattice(iu, iv) + (lattice(iu + 1, iv) - lattice(iu, iv)) * au;
	const float bottom = lattice(iu, iv + 1) + (lattice(iu + 1, iv + 1) - lattice(iu, iv + 1)) * au;
	return top + (bottom - top) * av;
}

float Noise(const Texel& tx, float cell, uint32_t seed)
{
	return Noise(tx, cell, cell, seed);
}

// A sine that repeats a whole number of times per texel period.
float PeriodicWave(const Texel& tx, int cyclesU, int cyclesV)
{
	// One full turn in radians. As the cycle counts are integers, a step of a whole period adds
	// whole turns: with cyclesU = 2, moving 32 texels in u adds exactly two.
	const float k = 6.2831853f;
	return std::sin(tx.u * k * cyclesU / tx.periodU + tx.v * k * cyclesV / tx.periodV);
}

// Centres the hash on zero so that the average brightness stays put: an amount of 0.12 scales a
// pixel by 0.94 to 1.06. It works on pixel positions, not texels, so the grain stays one pixel
// fine.
Rgba Grain(const Rgba& base, int x, int y, uint32_t seed, float amount)
{
	return Shade(base, 1.0f + (Hash01(x, y, seed) - 0.5f) * amount);
}

// Crystals sit on a grid of cells; each cell holds one crystal with the
// given chance. Returns 0 outside a crystal, else 1 (body) or 2 (glint).
int CrystalAt(float a, float b, float cellSize, float chance, float size, uint32_t seed)
{
	// Finds the cell of the point, then also tests the eight cells around it, because a crystal
	// may stick out of its own cell. Centres keep 0.2 of a cell away from the cell border, so with
	// cells of 8 one ring is enough for sizes up to 9.6.
	const int ca = static_cast<int>(std::floor(a / cellSize));
	const int cb = static_cast<int>(std::floor(b / cellSize));
	for (int da = -1; da <= 1; ++da)
		for (int db = -1; db <= 1; ++db)
		{
			const int ia = ca + da, ib = cb + db;
			// The hash depends on the cell alone, so every pixel near a cell agrees on whether it
			// has a crystal and where the crystal sits.
			if (Hash01(ia, ib, seed) > chance)
				continue;
			const float cx = (ia + 0.2f + 0.6f * Hash01(ia, ib, seed + 1)) * cellSize;
			const float cy = (ib + 0.2f + 0.6f * Hash01(ia, ib, seed + 2)) * cellSize;
			const float dx = a - cx, dy = b - cy;
			// Pointed crystal: a diamond, taller than wide.
			const float d = std::fabs(dx) / (size * 0.6f) + std::fabs(dy) / size;
			// The first crystal hit in scan order wins where two overlap. The glint is the inner
			// part of the upper left quarter.
			if (d <= 1.0f)
				return (dx < 0.0f && dy < 0.0f && d < 0.6f) ? 2 : 1;
		}
	return 0;
}

Rgba StonePixel(const Texel& tx, int x, int y, uint32_t seed, const Rgba& base)
{
	// Mottles the base tone. Each further use of the seed in a painter adds its own offset, so
	// that grain, veins and chips do not fall in the same places.
	Rgba c = Shade(base, 0.9f + 0.2f * Noise(tx, 4.0f, seed));
	c = Grain(c, x, y, seed + 7, 0.12f);
	// A few faint broken veins (a noise contour, only where a second noise
	// lets it through) and some lighter chips. The veins stay close to the
	// stone's own tone: dark lines would repeat on every block of a field
	// and read like the damage cracks laid over a hit block.
	const float vein = std::fabs(Noise(tx, 5.0f, 6.0f, seed + 3) - 0.5f);
	if (vein < 0.03f && Noise(tx, 8.0f, seed + 5) > 0.6f)
		c = Shade(base, 0.87f);
	else if (Hash01(x, y, seed + 11) < 0.025f)
		c = Shade(base, 1.2f);
	return c;
}

// Crystals are tested first and plain stone fills the rest, so chance and size decide how rich the
// ore looks. The offset of 101 stays clear of the small seed offsets that StonePixel uses.
Rgba CrystalOre(const Texel& tx, int x, int y, uint32_t seed, const Rgba& crystal, float chance, float size, float cell)
{
	const Rgba stone = RgbaFromBytes(122, 120, 124);
	const int hit = CrystalAt(tx.u, tx.v, cell, chance, size, seed + 101);
	if (hit == 2)
		return Mix(crystal, RgbaFromBytes(255, 255, 255), 0.7f);
	if (hit == 1)
		return Shade(crystal, 0.85f + 0.3f * Hash01(x, y, seed + 5));
	return StonePixel(tx, x, y, seed, stone);
}

Rgba PlatePixel(const Texel& tx, int x, int y, uint32_t seed)
{
	const Rgba steel = RgbaFromBytes(150, 158, 170);
	// The added 32 is a whole number of plates: it leaves the pattern in place but keeps the
	// argument positive, since fmod returns a negative result for a negative input.
	const float pu = std::fmod(tx.u + 32.0f, 16.0f);
	const float pv = std::fmod(tx.v + 64.0f, 16.0f);
	Rgba c = Grain(steel, x, y, seed, 0.05f);
	// Brushed streaks along each plate.
	c = Shade(c, 0.96f + 0.06f * Noise(tx, 16.0f, 2.0f, seed + 9));
	// The order matters: the dark seam takes the first texel of a plate, so the lighter bevel test
	// after it only gets the second one. The other way round the bevel would cover the seam.
	if (pu < 1.0f || pv < 1.0f)
		return Shade(steel, 0.62f);
	if (pu < 2.0f || pv < 2.0f)
		return Shade(steel, 1.15f);
	// Two bands along each axis, near either end of the 16 texel plate; where they cross there is
	// one rivet in each corner.
	const bool rivetU = pu > 2.5f && pu < 4.0f;
	const bool rivetV = pv > 2.5f && pv < 4.0f;
	const bool rivetU2 = pu > 12.0f && pu < 13.5f;
	const bool rivetV2 = pv > 12.0f && pv < 13.5f;
	if ((rivetU || rivetU2) && (rivetV || rivetV2))
		return Shade(steel, 1.3f);
	return c;
}

Rgba BrickPixel(const Texel& tx, int x, int y, uint32_t seed)
{
	const Rgba brick = RgbaFromBytes(158, 86, 62);
	const Rgba mortar = RgbaFromBytes(190, 180, 160);
	const int row = static_cast<int>(std::floor(tx.v / 6.0f));
	const float rowV = tx.v - row * 6.0f;
	// Every second row is moved by 6, half a brick length, for the usual running bond.
	const float offset = (row % 2) ? 6.0f : 0.0f;
	const float colU = std::fmod(tx.u + offset + 64.0f, 12.0f);
	if (rowV < 1.0f || colU < 1.0f)
		return mortar;
	const int col = static_cast<int>(std::floor((tx.u + offset) / 12.0f));
	Rgba c = Shade(brick, 0.85f + 0.3f * Hash01(col, row, seed));
	return Grain(c, x, y, seed + 3, 0.1f);
}

Rgba ChitinPixel(const Texel& tx, int x, int y, uint32_t seed)
{
	const Rgba chitin = RgbaFromBytes(112, 70, 148);
	// Overlapping scales in rows.
	const float row = std::floor(tx.v / 8.0f);
	// Odd rows move by 4, half a scale width, so that each scale sits between two of the
	// neighbouring row.
	const float off = std::fmod(row, 2.0f) * 4.0f;
	const float su = std::fmod(tx.u + off + 64.0f, 8.0f) - 4.0f;
	const float sv = tx.v - row * 8.0f;
	// Ellipse centred on the bottom middle of the scale, 4 wide and 8 high to each side: 0 at the
	// centre, 1 on the rim. Halfway up the middle line it is 16 / 64 = 0.25, which gives a
	// brightness of 0.8 + 0.45 * 0.75 = 1.14.
	const float edge = (su * su) / 16.0f + ((sv - 8.0f) * (sv - 8.0f)) / 64.0f;
	Rgba c = Shade(chitin, 0.8f + 0.45f * (1.0f - std::min(1.0f, edge)));
	if (edge > 0.95f && edge < 1.1f)
		c = Shade(chitin, 0.55f);
	if (edge < 0.15f)
		c = Mix(c, RgbaFromBytes(200, 150, 230), 0.4f);
	return Grain(c, x, y, seed, 0.06f);
}

Rgba GlassPixel(const Texel& tx, int x, int y, uint32_t seed, const Rgba& pane, const Rgba& frame)
{
	const float pu = std::fmod(tx.u + 32.0f, 16.0f);
	// The pane height of 20 fits a side face of 40 exactly twice.
	const float pv = std::fmod(tx.v + 64.0f, 20.0f);
	if (pu < 1.5f || pv < 1.5f)
		return frame;
	Rgba c = Shade(pane, 0.95f + 0.1f * (tx.v / 40.0f));
	// Diagonal glint.
	const float diagonal = std::fmod(pu + pv * 0.8f, 22.0f);
	if (diagonal > 6.0f && diagonal < 8.5f)
		c = Mix(c, RgbaFromBytes(255, 255, 255), 0.65f);
	else if (diagonal > 10.0f && diagonal < 11.0f)
		c = Mix(c, RgbaFromBytes(255, 255, 255), 0.35f);
	return Grain(c, x, y, seed, 0.03f);
}

// Pulse strength 0..1 of animation frame n (1-based) out of count.
float Pulse(int frame, int count)
{
	// A still tile gets the middle strength, and the division below is kept away from zero. With 4
	// frames the results are 0, 1/3, 2/3 and 1; the frame must lie within 1..count for the result
	// to stay in that range.
	if (count <= 1)
		return 0.5f;
	return static_cast<float>(frame - 1) / static_cast<float>(count - 1);
}

Rgba CorePixel(EFace face, const Texel& tx, int x, int y, uint32_t seed, float pulse, float heartSize)
{
	const Rgba heart = Mix(RgbaFromBytes(40, 170, 160), RgbaFromBytes(170, 255, 240), pulse);
	Rgba shell = ChitinPixel(tx, x, y, seed);
	if (face == EFace::eTop)
	{
		const float ds = tx.s - 16.0f, dt = tx.t - 16.0f;
		// Distance from the middle in units of the heart's radius, which swells with the pulse:
		// for a heartSize of 11 from 8.8 to 11.55 texels. The tests below therefore move outwards
		// together.
		const float d = std::sqrt(ds * ds + dt * dt) / (heartSize * (0.8f + 0.25f * pulse));
		if (d < 1.0f)
		{
			Rgba c = Mix(heart, RgbaFromBytes(255, 255, 255), (1.0f - d) * (0.3f + 0.5f * pulse));
			return c;
		}
		// Glow around the heart: it falls from the rim to nothing at 1.5 radii, where the plain
		// shell takes over without a step. At the rim the share of heart colour is 0.32 at rest
		// and 0.8 at full pulse.
		if (d < 1.5f)
			return Mix(shell, heart, (1.5f - d) * 1.6f * (0.4f + 0.6f * pulse));
		return shell;
	}
	// The heart shows through a large window in each side, ringed by
	// glowing veins.
	const float window = std::fabs(tx.u - 16.0f) / (heartSize * 1.1f) + std::fabs(tx.v - 20.0f) / (heartSize * 1.5f);
	// The window is a diamond around the middle of the side, for a heartSize of 11 reaching 12.1
	// texels sideways and 16.5 up and down. Unlike the heart on top it keeps its size; only its
	// brightness pulses.
	if (window < 1.0f)
		return Mix(heart, RgbaFromBytes(255, 255, 255), (1.0f - window) * (0.25f + 0.45f * pulse));
	// A dark frame just outside the window, tested before the veins so that they stop short of it.
	if (window < 1.25f)
		return Shade(shell, 0.5f);
	// Near zero along thin upright lines, which the inner sine bends from side to side. The
	// threshold below doubles from 0.12 to 0.24 with the pulse, so the veins get thicker as the
	// heart brightens.
	const float vein = std::fabs(std::sin(tx.u * 0.45f + std::sin(tx.v * 0.25f) * 1.6f));
	if (vein < 0.12f + 0.12f * pulse)
		return Mix(heart, RgbaFromBytes(255, 255, 255), 0.2f * pulse);
	return Shade(shell, 0.9f);
}

// Human machine block: steel plates with status lights. lightPhase picks
// which of the lights are on.
Rgba MachinePixel(EFace face, const Texel& tx, int x, int y, uint32_t seed, int lightPhase, const Rgba& lightColour)
{
	Rgba c = PlatePixel(tx, x, y, seed);
	c = Shade(c, 0.82f);
	if (face == EFace::eTop)
	{
		// A central hatch with a warning ring.
		const float ds = tx.s - 16.0f, dt = tx.t - 16.0f;
		const float d = std::sqrt(ds * ds + dt * dt);
		if (d < 6.0f)
			return Shade(RgbaFromBytes(60, 64, 72), 0.9f + 0.2f * Hash01(x, y, seed));
		if (d < 8.0f)
		{
			// As s + t equals x + 0.5 on the top face, these are upright stripes two pixels wide.
			const bool stripe = static_cast<int>(std::floor((tx.s + tx.t) / 2.0f)) % 2 == 0;
			return stripe ? RgbaFromBytes(230, 190, 40) : RgbaFromBytes(40, 40, 40);
		}
		// Four lights around the hatch.
		for (int k = 0; k < 4; ++k)
		{
			// The lights lie 11 texels from the centre at 45 degrees and every quarter turn after
			// that; the first is at about (23.8, 23.8). That clears the warning ring, which ends
			// at 8.
			const float ls = 16.0f + 11.0f * std::cos(k * 1.5708f + 0.785f);
			const float lt = 16.0f + 11.0f * std::sin(k * 1.5708f + 0.785f);
			const float ld = std::fabs(tx.s - ls) + std::fabs(tx.t - lt);
			// Two neighbouring lights of the four are on at a time, and the pair moves by one
			// place per frame: phase 1 lights numbers 3 and 0, phase 2 numbers 2 and 3.
			if (ld < 2.2f)
				return ((k + lightPhase) % 4 < 2) ? Mix(lightColour, RgbaFromBytes(255, 255, 255), 0.3f)
												  : Shade(lightColour, 0.35f);
		}
		return c;
	}
	// Side: a console panel with a row of lights and vents.
	if (tx.v > 8.0f && tx.v < 30.0f && tx.u > 4.0f && tx.u < 28.0f)
	{
		Rgba panel = RgbaFromBytes(48, 52, 60);
		if (tx.v > 11.0f && tx.v < 15.0f)
		{
			// The panel is 24 texels wide, so there are slots 0 to 3 from the left, each with its
			// light in the middle 3 of 6 texels. Slot 0 shows the lowest bit: frame 5, binary 101,
			// lights slots 0 and 2.
			const int slot = static_cast<int>((tx.u - 4.0f) / 6.0f);
			const float su = std::fmod(tx.u - 4.0f, 6.0f);
			if (su > 1.5f && su < 4.5f)
				// The row of lights counts up in binary over the frames.
				return ((lightPhase >> slot) & 1) ? Mix(lightColour, RgbaFromBytes(255, 255, 255), 0.35f)
												  : Shade(lightColour, 0.3f);
		}
		// Dark slits on the even texel rows 20, 22, 24 and 26. They follow the slant of the face
		// because v does.
		if (tx.v > 19.0f && tx.v < 27.0f && static_cast<int>(tx.v) % 2 == 0)
			panel = RgbaFromBytes(28, 30, 36);
		return panel;
	}
	return c;
}

// Gives the unlit colour of one pixel; PaintFace adds the light of the face afterwards, so the
// colours here should not include it.
Rgba MaterialPixel(EMaterial material, EFace face, int x, int y, int frame, int frameCount)
{
	const Texel tx = TexelFor(face, x, y);
	// The frame is left out of the seed on purpose of a steady picture: only parts that use the
	// frame themselves change during an animation.
	const uint32_t seed = SeedFromName("material") + static_cast<uint32_t>(material) * 7919U +
		static_cast<uint32_t>(face) * 131U;
	switch (material)
	{
	case EMaterial::eHidden:
	{
		Rgba c = RgbaFromBytes(46, 52, 64);
		// The extra + 6 and second remainder keep the result in 0..5 for a negative sum as well.
		// One diagonal in six is lighter.
		if (((x + y) % 6 + 6) % 6 == 0)
			c = RgbaFromBytes(66, 74, 90);
		return Grain(c, x, y, seed, 0.05f);
	}
	case EMaterial::eHighlight:
		// Partly transparent, so the block underneath stays visible; PaintFace replaces the border
		// pixels with an opaque colour.
		return RgbaFromBytes(255, 226, 70, 150);
	case EMaterial::eDirt:
	{
		Rgba c = Shade(RgbaFromBytes(138, 94, 58), 0.9f + 0.2f * Noise(tx, 5.0f, seed));
		c = Grain(c, x, y, seed + 1, 0.14f);
		// One hash value serves both tests from opposite ends of its range, so a pixel can be a
		// dark speck or a pale pebble but not both.
		const float speck = Hash01(x, y, seed + 2);
		if (speck < 0.07f)
			c = Shade(c, 0.68f);
		else if (speck > 0.985f)
			c = RgbaFromBytes(176, 150, 120);
		return c;
	}
	case EMaterial::eGrass:
	{
		if (face == EFace::eTop)
		{
			Rgba c = Shade(RgbaFromBytes(88, 164, 62), 0.88f + 0.24f * Noise(tx, 5.0f, seed));
			c = Grain(c, x, y, seed + 1, 0.12f);
			const float blade = Hash01(x, y, seed + 4);
			if (blade < 0.08f)
				c = RgbaFromBytes(140, 206, 96);
			else if (blade > 0.93f)
				c = RgbaFromBytes(58, 122, 44);
			return c;
		}
		// Dirt sides with grass hanging over the top edge.
		const float fringe = 3.0f + 4.0f * Hash01(x, 1, seed + 8);
		// The fringe depth is hashed from the column alone, so each column is green without gaps
		// down to its own depth of 3 to 7 texels, like hanging blades.
		if (tx.v < fringe)
			return Grain(RgbaFromBytes(78, 150, 56), x, y, seed + 9, 0.15f);
		// The call computes the seed anew for dirt, so below the fringe the side matches that of a
		// plain dirt block pixel for pixel.
		return MaterialPixel(EMaterial::eDirt, face, x, y, frame, frameCount);
	}
	case EMaterial::eStone:
		return StonePixel(tx, x, y, seed, RgbaFromBytes(128, 128, 134));
	case EMaterial::eSand:
	{
		Rgba c = Shade(RgbaFromBytes(226, 204, 134), 0.94f + 0.1f * Noise(tx, 7.0f, seed));
		c = Grain(c, x, y, seed + 1, 0.16f);
		if (Hash01(x, y, seed + 2) < 0.04f)
			c = RgbaFromBytes(190, 160, 96);
		return c;
	}
	case EMaterial::eSandStone:
	{
		// With no cycles along u the layers lie level on the sides, and the wave repeats every 40
		// / 5 = 8 texels down. On top two cycles along s tilt them. The noise shifts the phase,
		// which makes the layers waver.
		const float band = std::sin(PeriodicWave(tx, face == EFace::eTop ? 2 : 0, 5) * 1.2f + Noise(tx, 8.0f, seed) * 2.0f);
		Rgba c = band > 0.35f ? RgbaFromBytes(150, 146, 136) : RgbaFromBytes(212, 186, 124);
		return Grain(c, x, y, seed + 1, 0.14f);
	}
	case EMaterial::eWater:
	{
		Rgba c = RgbaFromBytes(48, 112, 206);
		if (face == EFace::eTop)
		{
			// Three steps of 2.1 make 6.3, just over a full turn of 6.283, so the inner ripple is
			// almost back at its start after the three frames.
			const float phase = frame * 2.1f;
			// Wavy bands that repeat across neighbouring tiles and move on by a
			// third of a wave each frame.
			const float k = 6.2831853f / 32.0f;
			// Both s and t enter with whole multiples of k, which is what lets the bands meet at
			// the tile borders. Keep them whole when changing the direction of the waves.
			const float wave = std::sin(k * (2.0f * tx.s + tx.t) + 1.2f * std::sin(k * 2.0f * tx.t + phase) +
				frame * 6.2831853f / 3.0f);
			c = Shade(c, 0.92f + 0.12f * Noise(tx, 6.0f, seed + frame));
			if (wave > 0.86f)
				c = Mix(c, RgbaFromBytes(200, 235, 255), 0.7f);
			else if (wave > 0.6f)
				c = Mix(c, RgbaFromBytes(120, 180, 240), 0.5f);
			return c;
		}
		c = Mix(RgbaFromBytes(40, 100, 196), RgbaFromBytes(22, 56, 140), tx.v / 40.0f);
		if (tx.v < 2.0f)
			c = RgbaFromBytes(130, 190, 245);
		return Grain(c, x, y, seed, 0.05f);
	}
	case EMaterial::eIce:
	{
		Rgba c = Shade(RgbaFromBytes(168, 220, 236), 0.95f + 0.08f * Noise(tx, 6.0f, seed));
		// The noise moves the wave by up to 0.6 either way, so the 0.9 limit below cuts the
		// streaks into uneven pieces.
		const float streak = PeriodicWave(tx, 2, 3) + (Noise(tx, 8.0f, seed + 3) - 0.5f) * 1.2f;
		if (streak > 0.9f)
			c = RgbaFromBytes(248, 252, 255);
		else if (std::fabs(Noise(tx, 7.0f, seed + 5) - 0.5f) < 0.02f)
			c = RgbaFromBytes(120, 178, 200);
		return Grain(c, x, y, seed + 1, 0.04f);
	}
	case EMaterial::eSnow:
	{
		Rgba c = Mix(RgbaFromBytes(240, 244, 252), RgbaFromBytes(196, 212, 238), Noise(tx, 6.0f, seed));
		if (Hash01(x, y, seed + 1) < 0.05f)
			c = RgbaFromBytes(255, 255, 255);
		return Grain(c, x, y, seed + 2, 0.03f);
	}
	case EMaterial::eMinerals:
		// The three grades differ only in the chance per cell and the crystal size: 0.35 and 3,
		// 0.65 and 4.2, 0.95 and 6. The rare ores use the same steps with another colour.
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(60, 220, 110), 0.35f, 3.0f, 8.0f);
	case EMaterial::eMineralsPlus:
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(60, 220, 110), 0.65f, 4.2f, 8.0f);
	case EMaterial::eMineralsPure:
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(60, 220, 110), 0.95f, 6.0f, 8.0f);
	case EMaterial::eRare:
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(226, 60, 200), 0.35f, 3.0f, 8.0f);
	case EMaterial::eRarePlus:
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(226, 60, 200), 0.65f, 4.2f, 8.0f);
	case EMaterial::eRarePure:
		return CrystalOre(tx, x, y, seed, RgbaFromBytes(226, 60, 200), 0.95f, 6.0f, 8.0f);
	case EMaterial::eHumanBase:
		return PlatePixel(tx, x, y, seed);
	case EMaterial::eHumanBrick:
		return BrickPixel(tx, x, y, seed);
	case EMaterial::eAlienBase:
		return ChitinPixel(tx, x, y, seed);
	case EMaterial::eHumanGlass:
		return GlassPixel(tx, x, y, seed, RgbaFromBytes(128, 160, 190), RgbaFromBytes(92, 98, 110));
	case EMaterial::eAlienGlass:
		return GlassPixel(tx, x, y, seed, RgbaFromBytes(110, 190, 200), RgbaFromBytes(110, 70, 148));
	case EMaterial::eBasalt:
	{
		Rgba c = Shade(RgbaFromBytes(40, 40, 46), 0.85f + 0.3f * Noise(tx, 5.0f, seed));
		if (Hash01(x, y, seed + 1) < 0.04f)
			c = RgbaFromBytes(74, 74, 84);
		return c;
	}
	case EMaterial::ePowerCore:
		return CorePixel(face, tx, x, y, seed, Pulse(frame, frameCount), 11.0f);
	case EMaterial::eMiniCore:
		return CorePixel(face, tx, x, y, seed, Pulse(frame, frameCount), 6.0f);
	case EMaterial::eControlCore:
		return MachinePixel(face, tx, x, y, seed, frame, RgbaFromBytes(255, 40, 30));
	case EMaterial::eAlarmControl:
		return MachinePixel(face, tx, x, y, seed + 17, frame, RgbaFromBytes(255, 150, 20));
	}
	// Loud magenta for a value without a case; the materials handled above all return before this
	// point.
	return RgbaFromBytes(255, 0, 255);
}

// Fixed brightness per face, which gives the block its solid look: the top is full, the left side
// dimmer and the right side darkest.
float FaceLight(EFace face)
{
	switch (face)
	{
	case EFace::eTop:
		return 1.0f;
	case EFace::eLeft:
		return 0.75f;
	case EFace::eRight:
		return 0.55f;
	}
	return 1.0f;
}

CCanvas PaintFace(EMaterial material, EFace face, int frame, int frameCount)
{
	const bool top = face == EFace::eTop;
	CCanvas canvas(top ? kTileWidth : kFaceWidth, top ? kTileHeight : kFaceHeight);
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
		{
			// Pixels outside the shape are skipped and keep the canvas's initial state, so the
			// face can be laid against its neighbours.
			const bool inside = top ? IsInsideTopDiamond(x, y)
									: (face == EFace::eLeft ? IsInsideLeftFace(x, y) : IsInsideRightFace(x, y));
			if (!inside)
				continue;
			Rgba c = MaterialPixel(material, face, x, y, frame, frameCount);
			float light = FaceLight(face);
			if (material == EMaterial::eHighlight)
			{
				// A bright rim so the highlight stands out over any block.
				const bool rim = top ? !(IsInsideTopDiamond(x - 2, y) && IsInsideTopDiamond(x + 2, y) &&
										   IsInsideTopDiamond(x, y - 1) && IsInsideTopDiamond(x, y + 1))
									 : !(face == EFace::eLeft ? (IsInsideLeftFace(x - 1, y) && IsInsideLeftFace(x + 1, y) &&
																	IsInsideLeftFace(x, y - 2) && IsInsideLeftFace(x, y + 2))
															  : (IsInsideRightFace(x - 1, y) && IsInsideRightFace(x + 1, y) &&
																	IsInsideRightFace(x, y - 2) && IsInsideRightFace(x, y + 2)));
				// The rim test looks 2 pixels sideways but 1 up and down on top, and the reverse
				// on the sides, to get an even border along slanted and upright edges.
				if (rim)
					c = RgbaFromBytes(255, 250, 200, 255);
				// The highlight drops the usual face light for a nearly even one, so that it does
				// not fade on the darker sides.
				light = top ? 1.0f : 0.9f;
			}
			else if (!top)
			{
				const Texel tx = TexelFor(face, x, y);
				// Darkens the last 3 of the 40 texels. Since v is measured from the slanted
				// border, the shadow runs parallel to the foot; on the left face the light becomes
				// 0.75 * 0.88 = 0.66.
				if (tx.v > 37.0f)
					light *= 0.88f; // contact shadow at the foot of the face
			}
			canvas.Set(x, y, Shade(c, light));
		}
	return canvas;
}

// Crack overlays: level n keeps the cracks of the lower levels and adds more.
CCanvas PaintCracks(EFace face, int level)
{
	const bool top = face == EFace::eTop;
	CCanvas canvas(top ? kTileWidth : kFaceWidth, top ? kTileHeight : kFaceHeight);
	auto inside = [face](int x, int y) {
		if (face == EFace::eTop)
			return IsInsideTopDiamond(x, y);
		return face == EFace::eLeft ? IsInsideLeftFace(x, y) : IsInsideRightFace(x, y);
	};
	// The level must stay out of this seed. Crack k then has the same start and the same bends at
	// every level and only grows longer, which is what makes the overlays build on each other.
	const uint32_t seed = SeedFromName("cracks") + static_cast<uint32_t>(face) * 977U;
	const Rgba dark = RgbaFromBytes(24, 18, 14, 230);
	const Rgba light = RgbaFromBytes(255, 255, 255, 70);
	const int cracks = level * 2;
	for (int k = 0; k < cracks; ++k)
	{
		// Start somewhere inside the face.
		float x = 0.0f, y = 0.0f;
		// Draws random points until one lies inside the shape. If all 50 miss, the walk below ends
		// at its first step and this crack is left out.
		for (int tries = 0; tries < 50; ++tries)
		{
			x = Hash01(k, tries, seed) * canvas.Width();
			y = Hash01(k, tries, seed + 1) * canvas.Height();
			if (inside(static_cast<int>(x), static_cast<int>(y)))
				break;
		}
		float angle = Hash01(k, 99, seed + 2) * 6.2832f;
		// Level 1 gives 9 to 16 steps and level 3 gives 15 to 22; a crack that reaches the border
		// ends sooner.
		const int length = 6 + level * 3 + static_cast<int>(Hash01(k, 98, seed + 3) * 8.0f);
		for (int step = 0; step < length; ++step)
		{
			const int px = static_cast<int>(x), py = static_cast<int>(y);
			if (!inside(px, py))
				break;
			canvas.Set(px, py, dark);
			// The light edge goes only on untouched pixels, so it does not cover a dark line
			// already drawn. The inside test comes first, which keeps Get within the canvas.
			if (inside(px + 1, py + 1) && canvas.Get(px + 1, py + 1).a == 0.0f)
				canvas.Set(px + 1, py + 1, light);
			// Branch now and then at higher levels.
			if (level >= 3 && Hash01(k, step, seed + 4) < 0.08f)
			{
				float bx = x, by = y;
				// The branch leaves about 57 degrees (1 radian) to one side and then runs
				// straight. It has its own position, so the main crack goes on undisturbed.
				const float ba = angle + (Hash01(k, step, seed + 5) < 0.5f ? 1.0f : -1.0f);
				for (int b = 0; b < 4 + level; ++b)
				{
					bx += std::cos(ba);
					by += std::sin(ba) * 0.7f;
					if (inside(static_cast<int>(bx), static_cast<int>(by)))
						canvas.Set(static_cast<int>(bx), static_cast<int>(by), dark);
				}
			}
			angle += (Hash01(k, step, seed + 6) - 0.5f) * 1.2f;
			x += std::cos(angle);
			// Vertical steps are shortened on top to match the flattened view of that face.
			y += std::sin(angle) * (top ? 0.6f : 1.0f);
		}
	}
	// Chipped specks grow with the level too.
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
			if (inside(x, y) && Hash01(x, y, seed + 9) < 0.012f * level)
				canvas.Set(x, y, RgbaFromBytes(30, 24, 20, 160));
	return canvas;
}

// Lines along the block's outline on a 64 x 72 block canvas: the two upper
// edges of the top and the lower borders of the two side faces.
CCanvas PaintEdge(const std::string& name)
{
	CCanvas canvas(kSpriteWidth, kSpriteHeight);
	const Rgba line = RgbaFromBytes(16, 14, 12);
	// Tests the whole block outline, with the side faces starting 16 rows down. The lower edges
	// use this joined shape, so no line appears where the top meets the sides.
	auto inBlock = [](int x, int y) {
		if (IsInsideTopDiamond(x, y))
			return true;
		if (x < 32)
			return IsInsideLeftFace(x, y - 16);
		return IsInsideRightFace(x - 32, y - 16);
	};
	for (int y = 0; y < kSpriteHeight; ++y)
		for (int x = 0; x < kSpriteWidth; ++x)
		{
			// The name picks one of the tests below; a name that fits none leaves the canvas
			// blank. An outline pixel is one inside the shape whose outer neighbour is not.
			bool on = false;
			if (name == "tile_edge_left")
				on = x < 32 && y < 16 && IsInsideTopDiamond(x, y) && (!IsInsideTopDiamond(x - 1, y) || !IsInsideTopDiamond(x, y - 1));
			else if (name == "tile_edge_right")
				on = x >= 32 && y < 16 && IsInsideTopDiamond(x, y) && (!IsInsideTopDiamond(x + 1, y) || !IsInsideTopDiamond(x, y - 1));
			else if (name == "tile_edge_left_bottom")
				on = x < 32 && y >= 16 && inBlock(x, y) && !inBlock(x, y + 1);
			else if (name == "tile_edge_right_bottom")
				on = x >= 32 && y >= 16 && inBlock(x, y) && !inBlock(x, y + 1);
			if (on)
				canvas.Set(x, y, line);
		}
	return canvas;
}

CCanvas PaintTileGuide()
{
	CCanvas canvas(kTileWidth, kTileHeight);
	for (int y = 0; y < kTileHeight; ++y)
		for (int x = 0; x < kTileWidth; ++x)
		{
			Rgba c = RgbaFromBytes(0, 0, 0);
			if (!IsInsideTopDiamond(x, y))
			{
				const bool left = x < 32, upper = y < 16;
				const int red = upper ? (left ? 255 : 254) : (left ? 253 : 252);
				// Only the red value tells the corners apart: 255 upper left, 254 upper right, 253
				// lower left, 252 lower right, and 0 inside the diamond. As they differ by a
				// single step, the bytes must be kept exactly.
				c = RgbaFromBytes(red, 0, 0);
			}
			canvas.Set(x, y, c);
		}
	return canvas;
}

// Parses the block tile names: "tile9_left3", "tile22_right_2", "tile4_1",
// "tile17". Fills the tile number, face and frame.
bool ParseTileName(const std::string& name, int& tile, EFace& face, int& frame)
{
	// Demanding a digit right after "tile" also turns away names such as "tile_guide". The outputs
	// may be partly filled when a later check returns false, so use them only after true.
	if (!name.starts_with("tile") || name.size() < 5 || !std::isdigit(static_cast<unsigned char>(name[4])))
		return false;
	size_t pos = 4;
	tile = 0;
	while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos])))
		tile = tile * 10 + (name[pos++] - '0');
	face = EFace::eTop;
	// Zero stands for no frame number in the name; PaintTileArt settles what that means.
	frame = 0;
	std::string rest = name.substr(pos);
	if (rest.starts_with("_left"))
	{
		face = EFace::eLeft;
		rest = rest.substr(5);
	}
	else if (rest.starts_with("_right"))
	{
		face = EFace::eRight;
		rest = rest.substr(6);
	}
	// The underscore before the frame is optional: "tile9_left3" leaves "3" here and
	// "tile22_right_2" leaves "_2", and both end up as plain digits.
	if (!rest.empty() && rest[0] == '_')
		rest = rest.substr(1);
	if (!rest.empty())
	{
		for (char c : rest)
			if (!std::isdigit(static_cast<unsigned char>(c)))
				return false;
		frame = std::atoi(rest.c_str());
	}
	return TileMaterials().count(tile) != 0;
}

// Frames are counted per face, since the faces of a block may run through sets of different length
// or stand still. The result sets the pulse steps and decides whether a missing frame number
// becomes 1.
int FrameCountOf(int tile, EFace face)
{
	switch (tile)
	{
	case 4:
		return face == EFace::eTop ? 3 : 1;
	case 9:
	case 11:
		return 4;
	case 22:
		return face == EFace::eTop ? 1 : 4;
	case 27:
		return face == EFace::eLeft ? 6 : (face == EFace::eRight ? 7 : 1);
	case 28:
		return 3;
	}
	return 1;
}
}

// Turns a picture name into its painted canvas, or nullopt if the name is no known tile. The fixed
// names are handled first, because ParseTileName rejects them for lack of a digit.
std::optional<CCanvas> PaintTileArt(const std::string& baseName)
{
	if (baseName == "tile_guide")
		return PaintTileGuide();
	if (baseName.starts_with("tile_edge_"))
		return PaintEdge(baseName);
	if (baseName.starts_with("tile_damaged_overlay_"))
	{
		const int level = TrailingNumber(baseName, 1);
		const std::string facePart = baseName.substr(std::string("tile_damaged_overlay_").size());
		// Anything other than left or right after the prefix counts as the top face, so a name
		// with just a number there gives the top overlay.
		const EFace face = facePart.starts_with("left") ? EFace::eLeft
			: (facePart.starts_with("right") ? EFace::eRight : EFace::eTop);
		return PaintCracks(face, level);
	}
	int tile = 0, frame = 0;
	EFace face = EFace::eTop;
	if (!ParseTileName(baseName, tile, face, frame))
		return std::nullopt;
	const int frameCount = FrameCountOf(tile, face);
	// Animated frames count from 1, so "tile4" paints the same picture as "tile4_1". A still tile
	// keeps 0.
	if (frame == 0)
		frame = frameCount > 1 ? 1 : 0;
	// The alarm control's lights step through their frames; frame numbers
	// beyond the set wrap round.
	return PaintFace(TileMaterials().at(tile), face, frame, frameCount);
}
