#pragma once
#include <unordered_map>
#include <vector>

#include <allegro5/allegro.h>

// Copies of small images packed into a few large bitmaps. Drawn from here, a
// frame's images share a handful of textures, and the display takes them in
// long batches instead of one by one. The copies are exact: the pages start
// transparent, every copy keeps a transparent border, and pixels are copied
// as they are, alpha included.
//
// Made and used on the main thread while the display lives; the owner drops
// it before the display goes.
class CImageAtlas
{
public:
	// Larger images are drawn from their own bitmap.
	static constexpr int kLargestImage = 128;
	static constexpr int kPageSize = 2048;

	CImageAtlas() = default;
	~CImageAtlas();
	CImageAtlas(const CImageAtlas&) = delete;
	CImageAtlas& operator=(const CImageAtlas&) = delete;

	// The copy made earlier, or null.
	ALLEGRO_BITMAP* FindCopy(ALLEGRO_BITMAP* pImage) const
	{
		const auto it = m_mapCopies.find(pImage);
		return it != m_mapCopies.end() ? it->second : nullptr;
	}
	// Copies the image into a page and returns the copy; the image itself when
	// it is too large or no page can be made. Changes the target bitmap and
	// the blender for the copy and puts both back.
	ALLEGRO_BITMAP* AddCopy(ALLEGRO_BITMAP* pImage);
	void Clear();

private:
	struct Page
	{
		ALLEGRO_BITMAP* pBitmap = nullptr;
		int iShelfX = 0;
		int iShelfY = 0;
		int iShelfHeight = 0;
	};

	bool Place(Page& page, int width, int height, int& x, int& y);

	std::vector<Page> m_vecPages;
	std::vector<ALLEGRO_BITMAP*> m_vecCopies;
	std::unordered_map<ALLEGRO_BITMAP*, ALLEGRO_BITMAP*> m_mapCopies;
};
