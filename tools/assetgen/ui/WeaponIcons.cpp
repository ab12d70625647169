/*
 * Paints side-view weapon icons from a table of measurements and registers one painter per icon
 * name. AddWeaponIconPainters just stores callables; drawing starts when one is called, which
 * creates a canvas, draws the gun, converts the alpha and hands the bitmap to the caller. DrawGun
 * derives its parts from the receiver box and the barrel and paints them in overlapping layers, so
 * the order of its steps is part of the picture. The unarmed icon reuses the same gun drawing,
 * then greys it and lays a sign on top before the conversion.
 */
#include <cmath>
#include <string>
#include <vector>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	// Weapon-type icons are shown at full size in the dialogs, at half size
	// on the equipment buttons (128 x 50) and at a quarter in the panels, so
	// they are bold side views with a thick outline, muzzle to the right.
	constexpr int kIconWidth = 240;
	// The lowest part just fits: a receiver 28 high ends at 44 + 14 = 58, its long magazine
	// reaches 98, and the outline adds 2 to make 100.
	constexpr int kIconHeight = 100;

	// Selects the shape at the barrel's end; eMuzzleRotary changes the barrel itself and adds
	// nothing at the tip.
	enum EMuzzle
	{
		eMuzzlePlain,
		eMuzzleScatter,
		eMuzzleLancer,
		eMuzzleCannon,
		eMuzzleRotary
	};

	enum EMagazine
	{
		eMagazineNone,
		eMagazineBox,
		eMagazineLong,
		eMagazineDrum
	};

	// Measurements in canvas pixels. The specs below are filled by position, so a field added or
	// moved here must be added or moved in each of them.
	struct GunSpec
	{
		bool bAlien;
		float fBodyStart;   // x where the receiver starts
		float fBodyEnd;     // x where the barrel starts
		float fBodyHeight;  // receiver height
		float fBarrelEnd;   // muzzle x
		float fBarrelHeight;
		// Also moves the grip further along the receiver.
		bool bStock;
		EMagazine eMagazine;
		EMuzzle eMuzzle;
		bool bScope;
		// The second barrel is left out for rotary guns; on human guns the flag also turns the
		// accent from blue to red.
		bool bHeavy;        // extra plating / second barrel
	};

	// Middle line of the receiver, above the canvas middle of 50 to leave room for grip and
	// magazine.
	constexpr float kCentreY = 44.0f;
	const UiRgb kOutline{10, 12, 14};

	// Colours of one gun, picked once by LookFor so that all parts match.
	struct GunLook
	{
		UiRgb body;
		UiRgb dark;
		UiRgb light;
		UiRgb accent;
		UiRgb glow;
	};

	GunLook LookFor(const GunSpec& spec)
	{
		if (spec.bAlien)
		{
			return GunLook{UiRgb{70, 168, 112}, UiRgb{34, 90, 62}, UiRgb{150, 230, 170}, UiPalette::AlienViolet, UiRgb{150, 255, 120}};
		}
		return GunLook{UiRgb{150, 158, 170}, UiRgb{70, 76, 88}, UiRgb{210, 216, 226}, spec.bHeavy ? UiRgb{210, 50, 40} : UiRgb{50, 110, 220},
			UiRgb{140, 200, 255}};
	}

	// The outline is a larger rectangle underneath, and its radius grows by the same 2 pixels so
	// that the rim keeps its width round the corners.
	void OutlinedRect(float x0, float y0, float x1, float y1, float r, UiRgb fill)
	{
		al_draw_filled_rounded_rectangle(x0 - 2, y0 - 2, x1 + 2, y1 + 2, r + 2, r + 2, UiColour(kOutline));
		al_draw_filled_rounded_rectangle(x0, y0, x1, y1, r, r, UiColour(fill));
	}

	void OutlinedPoly(std::initializer_list<float> pts, UiRgb fill)
	{
		const std::vector<float> v(pts);
		const int n = static_cast<int>(v.size() / 2);
		// The stroke is 4 wide and centred on the edge; the fill then covers the inner half,
		// leaving 2 pixels visible, the same as in OutlinedRect.
		al_draw_polygon(v.data(), n, ALLEGRO_LINE_JOIN_ROUND, UiColour(kOutline), 4.0f, 1.0f);
		// FillPolygon accepts both winding orders, so mirrored parts may simply negate their
		// offsets.
		FillPolygon(v.data(), n, UiColour(fill));
	}

	void DrawGun(const GunSpec& spec)
	{
		const GunLook look = LookFor(spec);
		const float top = kCentreY - spec.fBodyHeight / 2.0f;
		const float bottom = kCentreY + spec.fBodyHeight / 2.0f;
		// A share of the receiver's length: the human rifle from 66 to 142 has its grip at 66 + 76
		// * 0.3 = 88.8.
		const float gripX = spec.fBodyStart + (spec.fBodyEnd - spec.fBodyStart) * (spec.bStock ? 0.3f : 0.2f);
		// Close to half the height, so alien receivers get nearly round ends while human ones stay
		// boxy.
		const float r = spec.bAlien ? spec.fBodyHeight * 0.45f : 3.0f;

		// Stock behind the receiver.
		if (spec.bStock)
		{
			if (spec.bAlien)
			{
				OutlinedPoly({spec.fBodyStart + 4, top + 4, spec.fBodyStart - 40, kCentreY + 4, spec.fBodyStart - 44, bottom + 18, spec.fBodyStart - 30,
								 bottom + 18, spec.fBodyStart + 4, bottom},
					look.dark);
			}
			else
			{
				OutlinedPoly({spec.fBodyStart + 2, top + 2, spec.fBodyStart - 44, top + 6, spec.fBodyStart - 46, bottom + 16, spec.fBodyStart - 34,
								 bottom + 16, spec.fBodyStart - 28, bottom, spec.fBodyStart + 2, bottom},
					look.dark);
				// The opening in the stock is painted in the outline colour, not cut out, so it
				// stays opaque on any background.
				al_draw_filled_rectangle(spec.fBodyStart - 36, top + 12, spec.fBodyStart - 12, bottom - 4, UiColour(kOutline));
			}
		}
		// Grip.
		OutlinedPoly({gripX, bottom - 2, gripX + 20, bottom - 2, gripX + 12, bottom + 30, gripX - 8, bottom + 30}, spec.bAlien ? look.dark : UiRgb{60, 60, 66});
		// Magazine in front of the grip.
		const float magX = gripX + 30;
		// The box and long shapes start 2 pixels inside the receiver, which is painted later and
		// hides the joint.
		switch (spec.eMagazine)
		{
		case eMagazineBox: OutlinedPoly({magX, bottom - 2, magX + 16, bottom - 2, magX + 20, bottom + 22, magX + 4, bottom + 22}, look.dark); break;
		case eMagazineLong:
			OutlinedPoly({magX - 4, bottom - 2, magX + 10, bottom - 2, magX + 12, bottom + 40, magX - 2, bottom + 40}, look.accent);
			break;
		case eMagazineDrum:
			al_draw_filled_circle(magX + 14, bottom + 14, 19, UiColour(kOutline));
			// Radius 17 over 19 leaves the usual 2 pixel rim; the lighter disc sits 5 up and left
			// of the centre as a highlight.
			al_draw_filled_circle(magX + 14, bottom + 14, 17, UiColour(spec.bAlien ? look.accent : look.dark));
			al_draw_filled_circle(magX + 9, bottom + 9, 6, UiColour(Shade(spec.bAlien ? look.accent : look.dark, 1.4f)));
			break;
		case eMagazineNone:
		default: break;
		}
		// Barrel.
		const float bTop = kCentreY - spec.fBarrelHeight / 2.0f - (spec.bAlien ? 0.0f : 3.0f);
		// Human barrels sit 3 pixels above the middle line: height 10 gives 36 to 46, where an
		// alien barrel would span 39 to 49.
		const float bBottom = bTop + spec.fBarrelHeight;
		if (spec.eMuzzle == eMuzzleRotary)
		{
			for (int i = 0; i < 3; ++i)
			{
				// Each tube is 2 lower than a third of the height. At height 24 the tubes are 6
				// high and start 8 apart, so their outlines share the 2 pixel gap as one dark
				// line.
				const float y = bTop + i * spec.fBarrelHeight / 3.0f;
				OutlinedRect(spec.fBodyEnd - 4, y, spec.fBarrelEnd, y + spec.fBarrelHeight / 3.0f - 2, 1, i == 1 ? look.light : look.body);
			}
			// The band goes on after the tubes so that it seems to hold them together.
			OutlinedRect(spec.fBarrelEnd - 16, bTop - 4, spec.fBarrelEnd - 8, bBottom + 2, 1, look.dark);
		}
		else
		{
			// Starts 6 pixels inside the receiver, which is painted over it and leaves no gap.
			OutlinedRect(spec.fBodyEnd - 6, bTop, spec.fBarrelEnd, bBottom, spec.bAlien ? spec.fBarrelHeight / 2.0f : 1.0f, look.body);
			al_draw_filled_rectangle(spec.fBodyEnd - 6, bTop + 1, spec.fBarrelEnd - 2, bTop + spec.fBarrelHeight * 0.35f, UiColour(look.light, 0.8f));
			if (spec.bHeavy)
			{
				// The second barrel ends 18 short of the muzzle, which keeps it clear of the
				// muzzle shapes painted later.
				OutlinedRect(spec.fBodyEnd - 6, bBottom + 3, spec.fBarrelEnd - 18, bBottom + 3 + spec.fBarrelHeight * 0.7f, 2, look.dark);
			}
		}
		// Receiver.
		OutlinedRect(spec.fBodyStart, top, spec.fBodyEnd, bottom, r, look.body);
		// Lit upper third; the radius shrinks with the smaller rectangle so that it follows the
		// receiver's corners.
		al_draw_filled_rounded_rectangle(spec.fBodyStart + 3, top + 2, spec.fBodyEnd - 3, top + spec.fBodyHeight * 0.35f, r * 0.6f, r * 0.6f,
			UiColour(look.light, 0.85f));
		if (spec.bAlien)
		{
			// Organic ribs and a glowing sac.
			for (float x = spec.fBodyStart + 10; x < spec.fBodyEnd - 8; x += 12)
			{
				// The ribs come before the glow and the sac, which cover them in the middle.
				al_draw_line(x, top + 4, x, bottom - 3, UiColour(look.dark), 2.0f);
			}
			const float sx = (spec.fBodyStart + spec.fBodyEnd) / 2.0f;
			DrawGlow(sx, kCentreY + 2, spec.fBodyHeight * 0.55f, look.glow, 0.7f);
			// The solid sac goes over its glow, which is larger and shows as a halo around it.
			al_draw_filled_ellipse(sx, kCentreY + 2, spec.fBodyHeight * 0.32f, spec.fBodyHeight * 0.22f, UiColour(look.glow));
		}
		else
		{
			// Panel line and a team stripe.
			al_draw_line(spec.fBodyStart + 4, kCentreY + 2, spec.fBodyEnd - 4, kCentreY + 2, UiColour(look.dark), 1.0f);
			// Carries the accent colour, so this is where a heavy human gun shows red instead of
			// blue.
			al_draw_filled_rectangle(spec.fBodyStart + 8, bottom - 7, spec.fBodyEnd - 8, bottom - 3, UiColour(look.accent));
			al_draw_filled_circle(spec.fBodyEnd - 10, top + 7, 2.5f, UiColour(look.glow));
		}
		// Scope.
		if (spec.bScope)
		{
			const float sx0 = spec.fBodyStart + 6;
			const float sx1 = spec.fBodyEnd + 10;
			OutlinedRect(sx0 + 10, top - 8, sx0 + 16, top, 1, look.dark);
			OutlinedRect(sx1 - 16, top - 8, sx1 - 10, top, 1, look.dark);
			// The tube is painted after its two mounts and hides the upper part of their outlines.
			OutlinedRect(sx0, top - 18, sx1, top - 8, 5, spec.bAlien ? look.accent : UiRgb{40, 44, 52});
			al_draw_filled_circle(sx1 - 2, top - 13, 3, UiColour(look.glow));
		}
		// Muzzle.
		const float mx = spec.fBarrelEnd;
		// Taken from the barrel and not from kCentreY, because human barrels are raised; their
		// muzzle centre is at 41, the alien one at 44.
		const float my = (bTop + bBottom) / 2.0f;
		switch (spec.eMuzzle)
		{
		case eMuzzleScatter:
			// A funnel that opens from 0.6 to 1.3 barrel heights on either side: a barrel of 14
			// widens from 8.4 to 18.2 above and below its centre.
			OutlinedPoly({mx - 4, my - spec.fBarrelHeight * 0.6f, mx + 16, my - spec.fBarrelHeight * 1.3f, mx + 16, my + spec.fBarrelHeight * 1.3f, mx - 4,
							 my + spec.fBarrelHeight * 0.6f},
				look.accent);
			for (int i = -1; i <= 1; ++i)
			{
				al_draw_filled_circle(mx + 12, my + i * spec.fBarrelHeight * 0.7f, 2.0f, UiColour(look.glow));
			}
			break;
		case eMuzzleLancer:
		{
			const UiRgb crystal{236, 110, 255};
			// The two prongs mirror each other about the barrel's centre line, so a change to one
			// needs the opposite sign in the other.
			OutlinedPoly({mx - 10, my - 5, mx + 18, my - 16, mx + 22, my - 12, mx + 2, my - 2}, look.dark);
			OutlinedPoly({mx - 10, my + 5, mx + 18, my + 16, mx + 22, my + 12, mx + 2, my + 2}, look.dark);
			DrawGlow(mx + 12, my, 14, crystal, 0.9f);
			// Painted last, so the crystal lies over its glow and the inner ends of the prongs.
			OutlinedPoly({mx + 2, my, mx + 12, my - 6, mx + 22, my, mx + 12, my + 6}, crystal);
			break;
		}
		case eMuzzleCannon:
			// Half as high again as the barrel and set back over its end, so it reads as a thick
			// collar with the bore on it.
			OutlinedRect(mx - 14, my - spec.fBarrelHeight * 0.75f, mx + 4, my + spec.fBarrelHeight * 0.75f, 3, look.dark);
			al_draw_filled_circle(mx + 2, my, spec.fBarrelHeight * 0.3f, UiColour(spec.bAlien ? look.glow : UiRgb{255, 170, 80}));
			break;
		case eMuzzlePlain:
			if (spec.bAlien)
			{
				DrawGlow(mx + 2, my, spec.fBarrelHeight * 0.9f, look.glow, 0.8f);
				al_draw_filled_circle(mx + 1, my, spec.fBarrelHeight * 0.32f, UiColour(UiRgb{200, 255, 120}));
			}
			else
			{
				OutlinedRect(mx - 8, my - spec.fBarrelHeight * 0.65f, mx, my + spec.fBarrelHeight * 0.65f, 1, look.dark);
			}
			break;
		case eMuzzleRotary:
		// Nothing to add: the tubes and their band were drawn with the barrel.
		default: break;
		}
	}

	// FinishCanvas has to stay last, since the drawing before it blends premultiplied colours. The
	// caller receives the bitmap; nothing here destroys it.
	ALLEGRO_BITMAP* PaintWeaponIcon(const GunSpec& spec)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kIconWidth, kIconHeight);
		DrawGun(spec);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintUnarmedIcon()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kIconWidth, kIconHeight);
		// A greyed pistol outline under a red "none" sign.
		const GunSpec ghost{true, 82, 142, 26, 168, 10, false, eMagazineNone, eMuzzlePlain, false, false};
		// Drawn as a normal alien pistol; its colours are taken away in the next step.
		DrawGun(ghost);
		VisitPixels(pCanvas, 0, 0, kIconWidth, kIconHeight, [](int, int, float& r, float& g, float& b, float&) {
			// The visitor gets straight components, so half-transparent edge pixels are weighed by
			// their true colour and do not come out darker.
			const float l = 0.3f * r + 0.59f * g + 0.11f * b;
			// Squeezes brightness 0..1 into 0.3..0.8, which lifts even the outline to grey. Empty
			// pixels stay empty because alpha is not changed.
			r = g = b = 0.3f + l * 0.5f;
		});
		al_set_target_bitmap(pCanvas);
		const UiRgb red{230, 40, 40};
		// The sign follows the greying, or it would lose its red. Stroke 13 under stroke 9 leaves
		// a 2 pixel rim on both sides, and the ring still fits: 50 + 40 + 6.5 = 96.5 of 100.
		al_draw_circle(120, 50, 40, UiColour(kOutline), 13.0f);
		al_draw_circle(120, 50, 40, UiColour(red), 9.0f);
		// The ends lie 28 across and 28 down or up from the centre, about 39.6 away, so they meet
		// the ring of radius 40.
		al_draw_line(92, 78, 148, 22, UiColour(kOutline), 13.0f);
		al_draw_line(92, 78, 148, 22, UiColour(red), 9.0f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddWeaponIconPainters(PainterTable& table)
{
	struct Entry
	{
		const char* szName;
		GunSpec spec;
	};
	//                       alien  body   end   h    muzzle bH   stock  magazine       muzzle         scope  heavy
	static const Entry weapons[] = {
		{"sprite_weapontype_alienblasterpistol", {true, 76, 140, 28, 170, 12, false, eMagazineNone, eMuzzlePlain, false, false}},
		{"sprite_weapontype_alienblasterscatterpistol", {true, 76, 140, 28, 162, 14, false, eMagazineNone, eMuzzleScatter, false, false}},
		{"sprite_weapontype_alienblasterrifle", {true, 66, 140, 26, 212, 12, true, eMagazineNone, eMuzzlePlain, false, false}},
		{"sprite_weapontype_alienblasterscatterrifle", {true, 66, 140, 26, 200, 14, true, eMagazineNone, eMuzzleScatter, false, false}},
		{"sprite_weapontype_alienheavyblasterrifle", {true, 60, 146, 34, 210, 16, true, eMagazineBox, eMuzzlePlain, false, true}},
		{"sprite_weapontype_alienblasterblasterautocannon", {true, 56, 146, 36, 214, 24, true, eMagazineDrum, eMuzzleRotary, false, false}},
		{"sprite_weapontype_alienblasterheavycannon", {true, 56, 150, 38, 206, 24, true, eMagazineBox, eMuzzleCannon, false, true}},
		{"sprite_weapontype_alienlancerrifle", {true, 66, 140, 26, 196, 12, true, eMagazineNone, eMuzzleLancer, false, false}},
		{"sprite_weapontype_alienheavylancerrifle", {true, 60, 146, 34, 196, 16, true, eMagazineBox, eMuzzleLancer, false, true}},
		{"sprite_weapontype_alienlancersniper", {true, 66, 134, 24, 206, 8, true, eMagazineNone, eMuzzleLancer, true, false}},
		{"sprite_weapontype_humanblasterpistol", {false, 80, 136, 26, 160, 10, false, eMagazineNone, eMuzzlePlain, false, false}},
		{"sprite_weapontype_humanblasterautopistol", {false, 70, 146, 28, 184, 12, false, eMagazineLong, eMuzzlePlain, false, true}},
		{"sprite_weapontype_humanblasterrifle", {false, 66, 142, 24, 214, 10, true, eMagazineBox, eMuzzlePlain, false, false}},
		{"sprite_weapontype_humanblasterscatterrifle", {false, 66, 142, 24, 200, 14, true, eMagazineNone, eMuzzleScatter, false, false}},
		{"sprite_weapontype_humanautocannon", {false, 56, 146, 34, 216, 24, true, eMagazineDrum, eMuzzleRotary, false, true}},
		{"sprite_weapontype_humanblastersniperrifle", {false, 64, 134, 22, 222, 8, true, eMagazineBox, eMuzzlePlain, true, false}},
	};
	for (const Entry& entry : weapons)
	{
		const GunSpec spec = entry.spec;
		// The spec is captured by value, so each painter carries its own measurements and can be
		// called long after this loop.
		table[entry.szName] = [spec]() { return PaintWeaponIcon(spec); };
	}
	// Kept out of the weapon table because it needs the extra greying and the sign, not just a
	// spec.
	table["sprite_weapontype_unarmed"] = []() { return PaintUnarmedIcon(); };
}
