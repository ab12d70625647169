/*
 * Packs small images into shared pages and hands out sub-bitmaps of those pages as their copies.
 * AddCopy asks Place for a spot on the newest page, opens another page when that one is full,
 * draws the image there and records the result for FindCopy. Images that cannot be packed are
 * recorded as their own copy, so later lookups find them too.
 */
#include "view/drawing/ImageAtlas.h"

namespace
{
// Transparent pixels between copies: drawn turned or scaled, a copy never
// picks up its neighbour's pixels.
constexpr int kBorder = 2;
}

CImageAtlas::~CImageAtlas()
{
	Clear();
}

void CImageAtlas::Clear()
{
	// Sub-bitmaps go before the pages whose pixels they share. Images mapped to themselves are not
	// in this list, because the atlas does not own them.
	for (ALLEGRO_BITMAP* pCopy : m_vecCopies)
		al_destroy_bitmap(pCopy);
	for (Page& page : m_vecPages)
		al_destroy_bitmap(page.pBitmap);
	m_vecCopies.clear();
	m_vecPages.clear();
	m_mapCopies.clear();
}

// Fills a page in shelves from left to right. Two 64 by 32 images take cells of 68 by 36 and land
// at (2, 2) and (70, 2).
bool CImageAtlas::Place(Page& page, int width, int height, int& x, int& y)
{
	const int cellWidth = width + 2 * kBorder;
	const int cellHeight = height + 2 * kBorder;
	if (page.iShelfX + cellWidth > kPageSize)
	{
		page.iShelfY += page.iShelfHeight;
		page.iShelfX = 0;
		page.iShelfHeight = 0;
	}
	if (page.iShelfY + cellHeight > kPageSize)
		return false;
	x = page.iShelfX + kBorder;
	y = page.iShelfY + kBorder;
	page.iShelfX += cellWidth;
	if (cellHeight > page.iShelfHeight)
		page.iShelfHeight = cellHeight;
	return true;
}

ALLEGRO_BITMAP* CImageAtlas::AddCopy(ALLEGRO_BITMAP* pImage)
{
	const int width = al_get_bitmap_width(pImage);
	const int height = al_get_bitmap_height(pImage);
	if (width > kLargestImage || height > kLargestImage || (al_get_bitmap_flags(pImage) & ALLEGRO_MEMORY_BITMAP) != 0)
	{
		m_mapCopies[pImage] = pImage;
		return pImage;
	}

	int x = 0;
	int y = 0;
	Page* pPage = m_vecPages.empty() ? nullptr : &m_vecPages.back();
	if (pPage == nullptr || !Place(*pPage, width, height, x, y))
	{
		ALLEGRO_BITMAP* pBitmap = al_create_bitmap(kPageSize, kPageSize);
		if (pBitmap == nullptr)
		{
			m_mapCopies[pImage] = pImage;
			return pImage;
		}
		ALLEGRO_STATE state;
		al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
		al_set_target_bitmap(pBitmap);
		al_clear_to_color(al_map_rgba(0, 0, 0, 0));
		al_restore_state(&state);
		m_vecPages.push_back({pBitmap, 0, 0, 0});
		pPage = &m_vecPages.back();
		// This cannot fail: the largest cell is 132 pixels and the page is empty.
		Place(*pPage, width, height, x, y);
	}

	ALLEGRO_STATE state;
	al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_TRANSFORM);
	al_set_target_bitmap(pPage->pBitmap);
	ALLEGRO_TRANSFORM identity;
	al_identity_transform(&identity);
	al_use_transform(&identity);
	// One and zero overwrite the page's pixels instead of blending with them, which keeps alpha
	// exact.
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
	al_draw_bitmap(pImage, static_cast<float>(x), static_cast<float>(y), 0);
	al_restore_state(&state);

	ALLEGRO_BITMAP* pCopy = al_create_sub_bitmap(pPage->pBitmap, x, y, width, height);
	if (pCopy == nullptr)
		pCopy = pImage;
	else
		m_vecCopies.push_back(pCopy);
	m_mapCopies[pImage] = pCopy;
	return pCopy;
}
