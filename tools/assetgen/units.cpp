// Units: body and arm layers for the eight facings, the corpses, and the
// weapons they hold, all on the shared 64 x 72 canvas with the foot at
// (32, 56), so that the layers line up.
#include <cmath>
#include <vector>

#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"
#include "tools/assetgen/UnitPose.h"

namespace
{
// Paints one unit sprite layer on request, picked by its asset name. PaintUnitArt matches the
// start of the name against a row of one of two look tables, turns the rest into a facing or a
// pose, and hands both to a painter. Each painter begins with a fresh canvas and works from back
// to front, because later shapes cover earlier ones, and traces the outline once the figure's
// solid shapes are down. Arm and weapon painters both take their anchor from HandPoint for the
// same facing, which is what keeps a weapon in the fist.
enum class EUnitKind
{
	eHumanSoldier,
	eHumanEngineer,
	eHumanHeavy,
	eAlienWorker,
	eAlienScout,
	eAlienWarrior,
	eAlienSupport
};

struct UnitLook
{
	// Name prefix with its trailing underscore; what follows it in an asset name selects the layer
	// and facing.
	const char* szStem;
	EUnitKind kind;
	Rgba main;
	Rgba accent;
	Rgba eye;
	// Picks the body painter, and also eyes or visor, claws or glove, and the colour of the pool
	// under a corpse.
	bool bAlien;
};

const std::vector<UnitLook>& UnitLooks()
{
	// Built on the first call and kept for the rest of the run, so the returned reference stays
	// valid. No stem is a prefix of another, so the order of the rows does not affect the lookup.
	static const std::vector<UnitLook> looks = {
		{"entity_humansoldier_", EUnitKind::eHumanSoldier, RgbaFromBytes(54, 104, 214), RgbaFromBytes(150, 156, 168),
			RgbaFromBytes(120, 230, 255), false},
		{"entity_humanengineer_", EUnitKind::eHumanEngineer, RgbaFromBytes(196, 196, 184), RgbaFromBytes(240, 200, 30),
			RgbaFromBytes(120, 230, 255), false},
		{"entity_humanheavy_", EUnitKind::eHumanHeavy, RgbaFromBytes(196, 48, 40), RgbaFromBytes(110, 114, 124),
			RgbaFromBytes(255, 220, 80), false},
		{"entity_alien_worker_", EUnitKind::eAlienWorker, RgbaFromBytes(98, 196, 70), RgbaFromBytes(60, 130, 44),
			RgbaFromBytes(255, 240, 90), true},
		{"entity_alien_scout_", EUnitKind::eAlienScout, RgbaFromBytes(46, 192, 182), RgbaFromBytes(24, 120, 118),
			RgbaFromBytes(20, 20, 30), true},
		{"entity_alien_warrior_", EUnitKind::eAlienWarrior, RgbaFromBytes(46, 112, 54), RgbaFromBytes(150, 170, 60),
			RgbaFromBytes(255, 40, 30), true},
		{"entity_alien_support_", EUnitKind::eAlienSupport, RgbaFromBytes(140, 84, 204), RgbaFromBytes(90, 50, 140),
			RgbaFromBytes(255, 240, 120), true},
	};
	return looks;
}

const Rgba kOutline = RgbaFromBytes(20, 18, 24);

// Eyes or visor on the head at (hx, hy) of radius r, for facing d.
void DrawFace(CCanvas& c, const UnitLook& look, const Facing& d, float hx, float hy, float r, float eyeSize)
{
	if (d.dy < -0.5f)
		return; // facing away: the back of the head
	const float side = d.dx;
	if (!look.bAlien)
	{
		// Visor band, shifted to the side the head turns to.
		const float centre = hx + side * r * 0.45f;
		// A side view shows only the front part of the band. With r = 5.5 and side = 1 the centre
		// moves 2.5 pixels forward and the half width is 2.75, so the band runs from about the
		// middle of the head to its front edge; with side = 0 it spans 4.4 pixels either way.
		const float halfWidth = r * (std::fabs(side) > 0.9f ? 0.5f : 0.8f);
		// Only slight backward turns get the one pixel lift, since anything below -0.5 has already
		// returned.
		const float vy = hy - r * 0.1f + (d.dy < 0.0f ? -1.0f : 0.0f);
		c.FillRect(static_cast<int>(centre - halfWidth), static_cast<int>(vy - 1), static_cast<int>(centre + halfWidth + 1),
			static_cast<int>(vy + 2), look.eye);
		// A single glint on the band's top row; it has to follow the band or it would be painted
		// over.
		c.Set(static_cast<int>(centre - halfWidth + 1), static_cast<int>(vy - 1), RgbaFromBytes(255, 255, 255));
		return;
	}
	// Two eyes, or one when seen from the side.
	const float spacing = r * 0.42f;
	const float ey = hy - r * 0.1f + (d.dy < 0.0f ? -r * 0.3f : 0.0f);
	// In profile the far eye is hidden, so one narrower eye sits towards the front of the head.
	if (std::fabs(side) > 0.9f)
	{
		c.FillEllipse(hx + side * r * 0.55f, ey, eyeSize * 0.8f, eyeSize, look.eye);
		return;
	}
	const float shift = side * r * 0.35f;
	for (int k = -1; k <= 1; k += 2)
	{
		// Turning moves both eyes towards the facing side and closes the gap between them. With r
		// = 7 they sit 2.94 pixels either side of hx when side = 0; with side = 0.5 they fall at
		// about hx - 1.3 and hx + 3.7.
		const float ex = hx + shift + k * spacing * (1.0f - std::fabs(side) * 0.3f);
		c.FillEllipse(ex, ey, eyeSize, eyeSize * 1.1f, look.eye);
		if (look.kind == EUnitKind::eAlienScout)
			c.Set(static_cast<int>(ex - eyeSize * 0.4f), static_cast<int>(ey - eyeSize * 0.4f), RgbaFromBytes(255, 255, 255));
	}
}

void DrawLegs(CCanvas& c, const Facing& d, float hipY, float spread, float width, const Rgba& colour, const Rgba& boot)
{
	// Legs side by side seen from front or back, in stride seen from the side.
	const float px = d.px, py = d.py;
	for (int k = -1; k <= 1; k += 2)
	{
		// (px, py) sets the feet apart across the body and dx adds the stride. With px = 1, dx = 0
		// and spread 3.5 the feet are 3.5 pixels either side of the centre; with px = 0 and dx = 1
		// they are 1.5 either side, and py then puts one foot lower than the other.
		const float ox = px * spread * k + d.dx * 1.5f * k;
		const float oy = py * spread * 0.5f * k;
		const float fx = kFootX + ox, fy = kFootY - 1 + oy;
		// The hip end uses 0.7 of the foot's offset, so the legs splay downwards. The line stops 2
		// pixels above the foot, where the boot starts.
		c.DrawLine(kFootX + ox * 0.7f, hipY, fx, fy - 2, width, colour);
		// When dx is above 0.3 the boot gives up its extra pixel on the left and gains one on the
		// right as a toe.
		c.FillRect(static_cast<int>(fx - width * 0.5f - (d.dx > 0.3f ? 0 : 1)), static_cast<int>(fy - 2),
			static_cast<int>(fx + width * 0.5f + (d.dx > 0.3f ? 2 : 1)), static_cast<int>(fy + 1), boot);
	}
}

CCanvas PaintHuman(const UnitLook& look, const Facing& d)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	const bool heavy = look.kind == EUnitKind::eHumanHeavy;
	const bool engineer = look.kind == EUnitKind::eHumanEngineer;
	const float scale = heavy ? 1.25f : 1.0f;
	const float sideways = std::fabs(d.dx);
	// The torso loses up to a quarter of its width in profile: 10 becomes 7.5 for the heavy. Belt,
	// stripes, chest plate, shoulders and the pack's offset are all derived from this value, so
	// they narrow with it.
	const float torsoW = (heavy ? 10.0f : 7.5f) * (1.0f - 0.25f * sideways);
	const float torsoTop = heavy ? 30.0f : 33.0f;
	const float hipY = 46.0f;
	const Rgba dark = Shade(look.main, 0.6f);

	// Pack on the back, hidden behind the body when facing away.
	auto drawPack = [&]() {
		// The pack moves against the facing direction, so in profile it sticks out behind the
		// torso.
		const float bx = kFootX - d.dx * torsoW * 0.9f;
		const float by = torsoTop + 6.0f - d.dy * 2.0f;
		const Rgba pack = engineer ? RgbaFromBytes(226, 120, 30) : Shade(look.accent, 0.8f);
		c.FillBall(bx, by, (engineer ? 6.0f : 4.5f) * scale, (engineer ? 7.0f : 5.0f) * scale, pack);
		if (engineer)
			c.DrawLine(bx - 1, by - 8, bx + 2, by - 13, 1.0f, RgbaFromBytes(180, 180, 180)); // antenna
	};
	// Drawn before legs and torso, the pack is covered by the body when the unit faces the viewer
	// or stands in profile. The later test is the exact opposite of this one, so the pack is
	// painted once for any facing; keep the two in step.
	if (d.dy >= 0.0f)
		drawPack();
	DrawLegs(c, d, hipY, heavy ? 4.5f : 3.5f, heavy ? 4.0f : 3.0f, dark, RgbaFromBytes(40, 40, 46));
	// Torso.
	c.FillBall(kFootX, (torsoTop + hipY) * 0.5f, torsoW, (hipY - torsoTop) * 0.55f, look.main);
	// Belt.
	c.FillRect(static_cast<int>(kFootX - torsoW + 1), static_cast<int>(hipY - 3), static_cast<int>(kFootX + torsoW),
		static_cast<int>(hipY - 1), RgbaFromBytes(50, 50, 56));
	if (engineer)
	{
		// Yellow hazard stripes across the suit.
		for (int k = 0; k < 2; ++k)
			c.FillRect(static_cast<int>(kFootX - torsoW + 1), static_cast<int>(torsoTop + 4 + k * 4),
				static_cast<int>(kFootX + torsoW), static_cast<int>(torsoTop + 6 + k * 4), look.accent);
	}
	else
	{
		// Chest plate.
		c.FillBall(kFootX + d.dx * 1.5f, torsoTop + 5.0f, torsoW * 0.7f, 3.5f, look.accent);
	}
	// By now the torso and its stripes or chest plate are down, so the pack covers them as it
	// should from behind.
	if (d.dy < 0.0f)
		drawPack();
	// Shoulder plates.
	const float shoulderR = heavy ? 5.5f : 3.0f;
	for (int k = -1; k <= 1; k += 2)
	{
		const float sx = kFootX + d.px * torsoW * 0.95f * k;
		const float sy = torsoTop + 2.0f + d.py * 2.0f * k;
		// Plates shrink by up to 30 percent as the shoulder line turns towards the viewer: a
		// radius of 3 becomes 2.1 at |py| = 1.
		c.FillBall(sx, sy, shoulderR * (1.0f - 0.3f * std::fabs(d.py)), shoulderR * 0.8f, heavy ? look.main : look.accent);
	}
	// Helmet.
	const float headR = heavy ? 6.0f : 5.5f;
	// This height makes the helmet overlap the torso by one pixel whatever its radius: hy + headR
	// is torsoTop + 1, so no gap shows at the neck.
	const float hx = kFootX + d.dx * 1.0f, hy = torsoTop - headR + 1.0f;
	c.FillBall(hx, hy, headR, headR, heavy ? Shade(look.accent, 1.1f) : look.main);
	if (engineer)
		c.FillRect(static_cast<int>(hx - 1), static_cast<int>(hy - headR + 1), static_cast<int>(hx + 2),
			static_cast<int>(hy - 1), look.accent); // yellow crest stripe
	// Uses the same limit at which DrawFace gives up, so a helmet gets either the ridge or the
	// visor. Change both together.
	if (d.dy < -0.5f)
		c.FillRect(static_cast<int>(hx - 1), static_cast<int>(hy - headR + 1), static_cast<int>(hx + 1),
			static_cast<int>(hy + 2), Shade(look.main, 0.5f)); // rear ridge
	DrawFace(c, look, d, hx, hy, headR, 1.5f);
	c.AddOutline(kOutline);
	return c;
}

CCanvas PaintAlien(const UnitLook& look, const Facing& d)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	const Rgba dark = Shade(look.main, 0.6f);
	switch (look.kind)
	{
	case EUnitKind::eAlienWorker:
	{
		// Small and round on four short legs.
		for (int k = 0; k < 4; ++k)
		{
			// Steps of 1.57 are close to a quarter turn, and the 0.6 start keeps the legs off the
			// axes so that none hides straight behind another. The feet lie on a flattened 10 by
			// 3.5 ellipse: the first is about 8.3 pixels right of the centre and 2 below the
			// ellipse's middle.
			const float a = 0.6f + k * 1.57f;
			const float lx = kFootX + std::cos(a) * 10.0f, ly = kFootY - 2 + std::sin(a) * 3.5f;
			c.DrawLine(kFootX + std::cos(a) * 5.0f, 47.0f, lx, ly, 2.5f, dark);
		}
		c.FillBall(kFootX - d.dx * 1.0f, 45.0f, 11.0f, 8.5f, look.main);
		// Darker back stripes.
		for (int k = -1; k <= 1; ++k)
			c.DrawLine(kFootX - d.dx * 3.0f + k * 4.0f, 38.0f, kFootX - d.dx * 3.0f + k * 5.0f, 44.0f, 1.5f, look.accent);
		// There is no separate head here: the face goes straight onto the body ball, and DrawFace
		// itself leaves it out when the back is turned.
		DrawFace(c, look, d, kFootX + d.dx * 5.0f, 44.0f + std::max(0.0f, d.dy) * 2.0f, 7.0f, 1.6f);
		break;
	}
	case EUnitKind::eAlienScout:
	{
		// Slim and tall on long legs, big eyes.
		for (int k = -1; k <= 1; k += 2)
		{
			const float fx = kFootX + d.px * 4.0f * k + d.dx * 2.0f * k;
			// The knee is pushed 3 pixels along the facing direction from the foot, which bends
			// the leg in profile and leaves it straight below the knee from the front.
			const float kneeX = fx + d.dx * 3.0f, kneeY = 47.0f;
			c.DrawLine(kFootX + d.px * 2.0f * k, 40.0f, kneeX, kneeY, 2.2f, dark);
			c.DrawLine(kneeX, kneeY, fx, kFootY - 1, 1.8f, dark);
		}
		c.FillBall(kFootX, 34.0f, 5.5f - std::fabs(d.dx), 8.5f, look.main);
		c.DrawLine(kFootX, 28.0f, kFootX + d.dx * 2.0f, 24.0f, 3.0f, look.main);
		// The crest below is placed from this point and trails against dx, so moving the head
		// carries the crest with it.
		const float hx = kFootX + d.dx * 2.5f, hy = 20.0f;
		c.FillBall(hx, hy, 6.5f, 5.5f, look.main);
		// Crest.
		c.FillPolygon({{hx - d.dx * 4.0f - 1.0f, hy - 4.0f}, {hx - d.dx * 8.0f, hy - 10.0f}, {hx - d.dx * 3.0f + 2.0f, hy - 3.0f}},
			RgbaFromBytes(150, 90, 210));
		if (d.dy > -0.5f)
			DrawFace(c, look, d, hx, hy, 6.5f, 2.3f);
		break;
	}
	case EUnitKind::eAlienWarrior:
	{
		// Bulky armoured carapace with spikes.
		DrawLegs(c, d, 48.0f, 6.0f, 4.5f, dark, Shade(dark, 0.7f));
		const float bx = kFootX - d.dx * 1.0f, by = 38.0f;
		// Must come before the shell, which hides its inner part. With dx = 0.7 the head reaches
		// 17.2 pixels from bx, past the shell's 14, so a little shows; with dx = 0 the shell
		// covers it completely.
		if (d.dy < 0.0f)
			c.FillBall(bx + d.dx * 16.0f, by - 2.0f, 6.0f, 5.0f, Shade(look.main, 0.8f)); // head beyond the shell
		c.FillBall(bx, by, 14.0f, 12.0f, look.main);
		if (d.dy < 0.0f)
		{
			// Facing away: the tail and the spined back face the viewer.
			c.DrawLine(bx - d.dx * 6.0f, by + 8.0f, bx - d.dx * 13.0f, by + 15.0f, 4.0f, Shade(look.main, 0.8f));
			// Starts where the first tail segment ends and is thinner, so the two read as one
			// tapering tail.
			c.DrawLine(bx - d.dx * 13.0f, by + 15.0f, bx - d.dx * 17.0f, by + 16.0f, 2.5f, Shade(look.main, 0.8f));
			c.DrawLine(bx - d.dx * 3.0f, by - 8.0f, bx - d.dx * 5.0f, by + 6.0f, 2.0f, look.accent);
		}
		// The rings shrink as they move down. Their tops step by 5 pixels (by - 10, by - 5, by)
		// while their bottoms stay between by + 6 and by + 8, which gives overlapping plates
		// instead of concentric circles.
		for (int k = 0; k < 3; ++k)
			c.DrawEllipseRing(bx - d.dx * 2.0f, by - 2.0f + k * 3.0f, 12.0f - k, 8.0f - k * 2.0f, 1.0f,
				Shade(look.main, 0.7f));
		for (int k = -2; k <= 2; ++k)
		{
			const float sx = bx + k * 5.0f - d.dx * 2.0f;
			// Each step away from the middle lowers a spike by 2 pixels, from by - 11 at the
			// centre to by - 7 at the ends, to follow the curve of the shell.
			const float sy = by - 11.0f + std::fabs(k) * 2.0f;
			c.FillPolygon({{sx - 2.0f, sy + 3.0f}, {sx + 0.5f - d.dx * 2.0f, sy - 6.0f}, {sx + 2.5f, sy + 3.0f}},
				RgbaFromBytes(210, 214, 170));
		}
		// Turning towards the viewer lowers the head by up to 3 pixels. It is drawn after the
		// shell and so sits in front of it.
		const float hx = bx + d.dx * 8.0f, hy = by + 3.0f + std::max(0.0f, d.dy) * 3.0f;
		if (d.dy > -0.5f)
		{
			c.FillBall(hx, hy, 6.5f, 5.0f, Shade(look.main, 0.85f));
			// Mandibles.
			c.DrawLine(hx - 3.0f + d.dx * 3.0f, hy + 3.0f, hx - 1.0f + d.dx * 5.0f, hy + 6.0f, 1.5f, RgbaFromBytes(210, 214, 170));
			c.DrawLine(hx + 3.0f + d.dx * 3.0f, hy + 3.0f, hx + 1.0f + d.dx * 5.0f, hy + 6.0f, 1.5f, RgbaFromBytes(210, 214, 170));
			DrawFace(c, look, d, hx, hy, 5.5f, 1.4f);
		}
		break;
	}
	case EUnitKind::eAlienSupport:
	// Shares the support body, so a kind without a case of its own still yields a figure and not a
	// blank canvas.
	default:
	{
		// Body with a glowing sac on its back.
		const float sacX = kFootX - d.dx * 7.0f, sacY = 33.0f - d.dy * 1.0f;
		auto drawSac = [&]() {
			c.FillBall(sacX, sacY, 8.0f, 8.0f, RgbaFromBytes(220, 200, 90));
			DrawGlow(c, sacX - 1.0f, sacY - 1.0f, 5.0f, RgbaFromBytes(255, 255, 170, 230));
		};
		if (d.dy >= 0.0f)
			drawSac();
		DrawLegs(c, d, 48.0f, 4.5f, 3.0f, dark, Shade(dark, 0.7f));
		c.FillBall(kFootX, 43.0f, 10.0f, 8.5f, look.main);
		c.DrawEllipseRing(kFootX, 45.0f, 8.0f, 5.0f, 1.0f, look.accent);
		if (d.dy < 0.0f)
			drawSac();
		const float hx = kFootX + d.dx * 6.0f, hy = 38.0f + std::max(0.0f, d.dy) * 3.0f;
		if (d.dy > -0.5f)
		{
			c.FillBall(hx, hy, 5.5f, 4.5f, Shade(look.main, 1.1f));
			DrawFace(c, look, d, hx, hy, 5.0f, 1.3f);
		}
		break;
	}
	}
	c.AddOutline(kOutline);
	return c;
}

CCanvas PaintArm(const UnitLook& look, const Facing& d)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	// This kind has no arm layer; a blank canvas still counts as a result, unlike the nullopt
	// given for an unknown name.
	if (look.kind == EUnitKind::eAlienSupport)
		return c;
	const Point2 hand = HandPoint(d);
	// Defaults for the soldier and the engineer. These heights must follow the body painters: in
	// PaintHuman the torso starts at 33, or 30 for the heavy, and the shoulder is 3 below it in
	// both cases.
	float shoulderY = 36.0f;
	float shoulderOut = 6.0f;
	switch (look.kind)
	{
	case EUnitKind::eHumanHeavy:
		shoulderY = 33.0f;
		shoulderOut = 9.0f;
		break;
	case EUnitKind::eAlienWorker:
		shoulderY = 43.0f;
		shoulderOut = 7.0f;
		break;
	case EUnitKind::eAlienScout:
		shoulderY = 30.0f;
		shoulderOut = 4.0f;
		break;
	case EUnitKind::eAlienWarrior:
		shoulderY = 36.0f;
		shoulderOut = 10.0f;
		break;
	default:
		break;
	}
	// The arm hangs on the same side as the k = 1 shoulder plate in PaintHuman, and shifts by the
	// same 2 pixels of py.
	const float sx = kFootX + d.px * shoulderOut, sy = shoulderY + d.py * 2.0f;
	// The midpoint of shoulder and hand, moved outwards and 2 pixels down so that the arm bends. A
	// shoulder at y = 36 and a hand at y = 42 put the elbow at 41.
	const float elbowX = (sx + hand.x) * 0.5f + d.px * 1.5f, elbowY = (sy + hand.y) * 0.5f + 2.0f;
	const bool heavy = look.kind == EUnitKind::eHumanHeavy || look.kind == EUnitKind::eAlienWarrior;
	const Rgba sleeve = look.bAlien ? look.main : Shade(look.main, 0.85f);
	c.DrawLine(sx, sy, elbowX, elbowY, heavy ? 4.5f : 3.2f, sleeve);
	c.DrawLine(elbowX, elbowY, hand.x, hand.y, heavy ? 4.0f : 3.0f, sleeve);
	if (look.bAlien)
	{
		// Claws.
		const Rgba claw = RgbaFromBytes(226, 230, 190);
		const float len = look.kind == EUnitKind::eAlienWorker ? 4.5f : 3.0f;
		// The two claws share a root at the hand and fork by 1.5 pixels to either side along (px,
		// py); the unequal y offsets keep them apart in profile too.
		c.DrawLine(hand.x, hand.y, hand.x + d.dx * len + d.px * 1.5f, hand.y + d.dy * len * 0.6f + 2.0f, 1.2f, claw);
		c.DrawLine(hand.x, hand.y, hand.x + d.dx * len - d.px * 1.5f, hand.y + d.dy * len * 0.6f - 0.5f, 1.2f, claw);
	}
	else
		c.FillBall(hand.x, hand.y, 2.0f, 2.0f, RgbaFromBytes(60, 60, 66)); // glove
	c.AddOutline(kOutline);
	return c;
}

CCanvas PaintCorpse(const UnitLook& look, bool left)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	// Mirrors the pose: the head lies on the dir side, the legs on the other.
	const float dir = left ? -1.0f : 1.0f;
	const Rgba fluid = look.bAlien ? RgbaFromBytes(150, 230, 60, 200) : RgbaFromBytes(120, 20, 20, 200);
	// The pool goes first so that the body lies on top of it.
	c.FillEllipse(kFootX + dir * 2.0f, kFootY + 1.0f, 17.0f, 5.5f, fluid);
	// Used as the body's horizontal radius, so the body is twice this long. Legs and head are
	// placed from it: at 15 they reach 22 pixels from the foot point, roughly x = 10 to 54, which
	// still fits the 64 pixel canvas.
	const float length = look.kind == EUnitKind::eHumanHeavy || look.kind == EUnitKind::eAlienWarrior ? 15.0f : 12.0f;
	// Limbs splayed.
	const Rgba dark = Shade(look.main, 0.6f);
	c.DrawLine(kFootX - dir * 4.0f, kFootY - 3.0f, kFootX - dir * (length + 7.0f), kFootY - 1.0f, 2.5f, dark);
	c.DrawLine(kFootX - dir * 2.0f, kFootY - 1.0f, kFootX - dir * (length + 5.0f), kFootY + 4.0f, 2.5f, dark);
	// An arm flung out towards the viewer.
	c.DrawLine(kFootX + dir * 3.0f, kFootY - 2.0f, kFootX + dir * 8.0f, kFootY + 6.0f, 2.5f, dark);
	// Painted over the limbs to hide their inner ends; with length 12 the longer leg reaches 19
	// pixels, so 7 of them show.
	c.FillBall(kFootX, kFootY - 3.0f, length, 5.0f, look.main);
	if (look.kind == EUnitKind::eAlienWarrior)
		for (int k = -2; k <= 2; ++k)
			c.FillPolygon({{kFootX + k * 5.0f - 2.0f, kFootY - 6.0f}, {kFootX + k * 5.0f - dir * 2.0f, kFootY - 12.0f},
				{kFootX + k * 5.0f + 2.0f, kFootY - 6.0f}}, RgbaFromBytes(210, 214, 170));
	if (look.kind == EUnitKind::eAlienSupport)
		c.FillBall(kFootX - dir * 4.0f, kFootY - 7.0f, 6.0f, 4.0f, RgbaFromBytes(170, 160, 90)); // the dimmed sac
	if (!look.bAlien)
		c.FillRect(static_cast<int>(kFootX - 2), static_cast<int>(kFootY - 7), static_cast<int>(kFootX + 2),
			static_cast<int>(kFootY), Shade(look.accent, 0.9f));
	// Head at the end it fell towards.
	const float hx = kFootX + dir * (length + 2.0f), hy = kFootY - 3.0f;
	// Centred 2 pixels beyond the body's end with a radius of 5, so it overlaps the body by 3
	// pixels and stays attached.
	c.FillBall(hx, hy, 5.0f, 4.0f, look.bAlien ? look.main : look.accent);
	if (look.bAlien)
		c.FillRect(static_cast<int>(hx - 2), static_cast<int>(hy - 1), static_cast<int>(hx + 2), static_cast<int>(hy),
			RgbaFromBytes(30, 30, 30)); // closed eyes
	else
		c.FillRect(static_cast<int>(hx - 1), static_cast<int>(hy - 1), static_cast<int>(hx + 2), static_cast<int>(hy + 1),
			Shade(look.eye, 0.5f)); // dark visor
	c.AddOutline(kOutline);
	return c;
}

// Held weapons: shared by every unit kind, from the common hand point.
struct WeaponLook
{
	const char* szStem;
	// Reach in pixels from the hand to the muzzle in full profile; other facings shorten it.
	float fLength;
	float fWidth;
	Rgba body;
	Rgba glow;
	bool bAlien;
	// Total count including the main barrel, which is drawn regardless. The loops start at 1, so a
	// value of 3 adds two more.
	int iBarrels;
};

const std::vector<WeaponLook>& WeaponLooks()
{
	static const std::vector<WeaponLook> looks = {
		{"weapon_alien_blaster_pistol_", 7.0f, 3.0f, RgbaFromBytes(120, 80, 170), RgbaFromBytes(120, 255, 120), true, 1},
		{"weapon_alien_blaster_rifle_", 12.0f, 3.2f, RgbaFromBytes(110, 70, 160), RgbaFromBytes(120, 255, 120), true, 1},
		{"weapon_alien_blaster_heavyrifle_", 14.0f, 4.5f, RgbaFromBytes(90, 60, 140), RgbaFromBytes(90, 255, 160), true, 1},
		{"weapon_alien_blaster_autocannon_", 15.0f, 5.0f, RgbaFromBytes(80, 120, 70), RgbaFromBytes(200, 255, 80), true, 2},
		{"weapon_alien_lancer_rifle_", 17.0f, 2.6f, RgbaFromBytes(150, 60, 190), RgbaFromBytes(240, 120, 255), true, 1},
		{"weapon_human_blaster_pistol_", 7.0f, 3.0f, RgbaFromBytes(70, 74, 82), RgbaFromBytes(255, 110, 60), false, 1},
		{"weapon_human_blaster_rifle_", 13.0f, 3.0f, RgbaFromBytes(64, 68, 76), RgbaFromBytes(255, 110, 60), false, 1},
		{"weapon_human_blaster_scatterrifle_", 12.0f, 4.5f, RgbaFromBytes(80, 72, 60), RgbaFromBytes(255, 180, 60), false, 3},
	};
	return looks;
}

CCanvas PaintWeapon(const WeaponLook& look, const Facing& d)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	const Point2 hand = HandPoint(d);
	// Screen direction of the barrel: depth is foreshortened.
	float vx = d.dx, vy = d.dy * 0.55f;
	// Flattening dy changes the vector's length, so it is scaled back to 1 to let the offsets
	// below count in pixels. For (0.6, 0.8) the flattened vector is (0.6, 0.44), n is about 0.744
	// and the result about (0.81, 0.59). The facing must not be (0, 0), or this divides by zero.
	const float n = std::sqrt(vx * vx + vy * vy);
	vx /= n;
	vy /= n;
	// A weapon pointed straight at or away from the viewer keeps 55 percent of its length: 7
	// becomes 3.85.
	const float len = look.fLength * (0.55f + 0.45f * std::fabs(d.dx));
	// The barrel begins 3 pixels behind the hand, so it passes through the grip instead of
	// starting at it.
	const float bx = hand.x - vx * 3.0f, by = hand.y - vy * 3.0f;
	const float tx = hand.x + vx * len, ty = hand.y + vy * len;
	// Stock / grip.
	c.DrawLine(hand.x, hand.y, hand.x - vy * 2.0f, hand.y + 3.0f, 2.0f, Shade(look.body, 0.7f));
	if (look.bAlien)
	{
		// Organic: a bulb at the hand and a tapering stem with a glowing tip.
		c.DrawLine(bx, by, tx, ty, look.fWidth, look.body);
		c.FillBall(hand.x + vx * 1.5f, hand.y + vy * 1.5f, look.fWidth * 0.9f + 0.5f, look.fWidth * 0.8f + 0.5f, look.body);
		for (int b = 1; b < look.iBarrels; ++b)
			c.DrawLine(bx - vy * 2.5f * b, by + vx * 2.5f * b, tx - vy * 2.5f * b, ty + vx * 2.5f * b, look.fWidth * 0.6f,
				Shade(look.body, 0.8f));
		c.AddOutline(kOutline);
		// Added after the outline so that no dark edge is drawn around the glow or over it.
		DrawGlow(c, tx, ty, 2.5f, look.glow);
	}
	else
	{
		// Machined: straight barrel, a box receiver and a coloured power cell.
		c.DrawLine(bx, by, tx, ty, look.fWidth, look.body);
		// Extra barrels are stacked straight up the screen, 1.2 pixels apart at the muzzle and at
		// the hand, whereas the alien ones are offset at right angles to the barrel.
		for (int b = 1; b < look.iBarrels; ++b)
			c.DrawLine(hand.x, hand.y - b * 1.2f, tx, ty - b * 1.2f, 1.2f, Shade(look.body, 1.3f));
		c.FillRect(static_cast<int>(hand.x - 2), static_cast<int>(hand.y - 2), static_cast<int>(hand.x + 2),
			static_cast<int>(hand.y + 1), Shade(look.body, 1.2f));
		c.Set(static_cast<int>(hand.x), static_cast<int>(hand.y - 1), look.glow);
		c.AddOutline(kOutline);
		// Set after the outline, which could otherwise leave the muzzle pixel dark.
		c.Set(static_cast<int>(tx), static_cast<int>(ty), look.glow);
	}
	return c;
}
}

std::optional<CCanvas> PaintUnitArt(const std::string& baseName)
{
	// No weapon stem matches this name, so without the test it would end as nullopt instead of an
	// empty layer.
	if (baseName == "weapon_unarmed")
		return CCanvas(kSpriteWidth, kSpriteHeight);
	for (const WeaponLook& look : WeaponLooks())
		if (baseName.starts_with(look.szStem))
		{
			Facing facing;
			// Once a stem matches, a bad facing ends the search, because no other row could match
			// the name. A name that stops right after its stem gives an empty string here, not an
			// exception.
			if (!FacingFromName(baseName.substr(std::string(look.szStem).size()), facing))
				return std::nullopt;
			return PaintWeapon(look, facing);
		}
	for (const UnitLook& look : UnitLooks())
	{
		if (!baseName.starts_with(look.szStem))
			continue;
		// For "entity_humanheavy_arm_none" this leaves "arm_none".
		const std::string rest = baseName.substr(std::string(look.szStem).size());
		if (rest == "deadleft" || rest == "deadright")
			return PaintCorpse(look, rest == "deadleft");
		// Has to precede the "arm_" test below, so that "none" is not read as a facing.
		if (rest == "arm_none")
			return CCanvas(kSpriteWidth, kSpriteHeight);
		Facing facing;
		// The 5 here and the 4 below are the lengths of "body_" and "arm_"; change them along with
		// the prefixes. The facing is used only when its parsing succeeded.
		if (rest.starts_with("body_") && FacingFromName(rest.substr(5), facing))
			return look.bAlien ? PaintAlien(look, facing) : PaintHuman(look, facing);
		if (rest.starts_with("arm_") && FacingFromName(rest.substr(4), facing))
			return PaintArm(look, facing);
		return std::nullopt;
	}
	return std::nullopt;
}
