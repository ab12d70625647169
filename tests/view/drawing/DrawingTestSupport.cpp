/*
 * Helpers for tests that compare world drawing with expected pixels. The constructor numbers the
 * resource handles and sets up a 1024 by 768 view on the recording canvas. BuildWorld must come
 * before Put and PlaceCamera, which need its cells, and ScreenX and ScreenY give positions for the
 * view as it stands when they are called.
 */
#include "tests/view/drawing/DrawingTestSupport.h"

void NumberHandles(GameResources& resources, uint32_t first)
{
	GameResourceHandles& handles = resources;
	// Writes the handles as one run of uint32_t, so the structure may hold nothing but such
	// members. Each gets its own number, 20000, 20001 and so on, but a first of 0 sets them all to
	// 0.
	uint32_t* pHandle = reinterpret_cast<uint32_t*>(&handles);
	const size_t count = sizeof(GameResourceHandles) / sizeof(uint32_t);
	for (size_t i = 0; i < count; ++i)
		pHandle[i] = first == 0 ? 0 : static_cast<uint32_t>(first + i);
}

WorldDrawingTest::WorldDrawingTest()
{
	// From 20000 up: above the running animations' handles and below the
	// registered ones'.
	NumberHandles(m_Resources, 20000);
	m_View.Initialise(&m_Engine, 1024, 768);
	m_View.SetWorldCanvas(&m_Canvas);
}

void WorldDrawingTest::BuildWorld(uint32_t columns, uint32_t rows, uint32_t levels)
{
	CWorldMap& map = m_View.GetWorldMap();
	ASSERT_TRUE(map.AllocateWorld(levels, columns, rows));
	CWorldBlock* pCells = map.GetCells();
	for (uint64_t i = 0; i < map.GetCellCount(); ++i)
	{
		pCells[i].SetHidden(false);
		pCells[i].SetOpenToSky(true);
	}
	map.SetAmbientLight(255);
	m_View.GetEntityManager().GetEntityContainer().Initialise(columns, rows);
}

CWorldBlock& WorldDrawingTest::Put(uint32_t x, uint32_t y, uint32_t z, EBlockType type)
{
	CWorldBlock* pBlock = m_View.GetWorldMap().GetBlockAt(z, x, y);
	EXPECT_NE(pBlock, nullptr);
	pBlock->SetType(type);
	return *pBlock;
}

void WorldDrawingTest::PlaceCamera(uint32_t column, uint32_t row, uint32_t layer)
{
	// A layer of 0 would wrap in the unsigned layer - 1 below.
	ASSERT_EQ(row % 2, 0u);
	ASSERT_GT(layer, 0u);
	// Centring puts the position half a view right of and below the first
	// cell, and the view layer one level above it.
	m_View.CentreViewOnPosition(EntityPos(column + m_View.GetVisibleColumns() / 2,
	                                      row + m_View.GetVisibleRows() / 2, layer - 1));
	// The limit makes a pan that never ends fail in the checks below instead of hanging the test.
	for (int step = 0; step < 1000 && m_View.IsPanning(); ++step)
		m_View.UpdateCameraPan();
	ASSERT_EQ(m_View.GetViewColumn(), column);
	ASSERT_EQ(m_View.GetViewRow(), row);
	ASSERT_EQ(m_View.GetViewLayer(), layer);
	ASSERT_EQ(m_View.GetShiftX(), 0);
	ASSERT_EQ(m_View.GetShiftY(), 0);
}

int WorldDrawingTest::ScreenX(int64_t column, int64_t row)
{
	const int64_t viewColumn = m_View.GetViewColumn();
	const int64_t viewRow = m_View.GetViewRow();
	// Odd rows stand half a tile to the right. With the view at column 10, row 4, the cell at
	// column 12, row 5 gives 128 + 32 - 16 = 144.
	return static_cast<int>((column - viewColumn) * 64 + (row % 2 != 0 ? 32 : 0) - (viewRow % 2 != 0 ? 32 : 0) - 16);
}

int WorldDrawingTest::ScreenY(int64_t row, int64_t level)
{
	// The top is held to the world's height, so a view layer above it adds no offset.
	const int64_t top = std::min<int64_t>(m_View.GetViewLayer(), m_View.GetWorldMap().GetLevels());
	return static_cast<int>((row - m_View.GetViewRow()) * 16 + (top - level) * 40);
}
