/*
 * Gives input tests a view with a loaded world and the means to act on it as a player would. SetUp
 * loads a saved game and fixes the camera; the helpers then turn cells into screen points, send
 * pointer events to the view, place units on the ground level and read back units and event texts.
 * They all go through the view, so they work only between SetUp and TearDown.
 */
#include "tests/view/input/InputTestSupport.h"

#include <chrono>
#include <thread>

#include "view/input/KeyCodes.h"

void CInputTest::SetUp()
{
	m_spView = std::make_unique<CInputTestView>(&m_GameState, &m_Resources);
	m_spView->Initialise(&m_Engine, kWidth, kHeight);
	WriteSavedGame(1);
	m_spView->BeginWorldJob(false, 1, false, 0);
	// The world is set up step by step by Update, partly on a job thread. The tick limit turns a
	// job that never finishes into a failed assertion, and the sleep gives the thread time.
	for (uint32_t tick = 0; tick < 20000 && !m_spView->IsWorldSetUp(); ++tick)
	{
		m_spView->Update();
		if (m_spView->HasJobThread())
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	ASSERT_TRUE(m_spView->IsWorldSetUp());
	ASSERT_EQ(m_spView->GetViewColumn(), 10u);
	ASSERT_EQ(m_spView->GetViewRow(), 12u);
	ASSERT_EQ(m_spView->GetViewLayer(), 6u);
	// The first pointer event only records the wheel.
	MoveTo(500, 400);
	for (int i = 0; i < 3; ++i)
		Press(GameKeys::kMinus);
	ASSERT_EQ(m_spView->GetViewLayer(), kGround + 1);
}

void CInputTest::TearDown()
{
	m_spView.reset();
}

int CInputTest::CellCentreX(uint32_t x, uint32_t y) const
{
	// Signed values keep cells left of or above the view negative instead of wrapping. With the
	// view at (10, 12) and no shift, cell (12, 13) gives 2 * 64 + 32 - 16 + 32 = 176.
	const int c0 = static_cast<int>(m_spView->GetViewColumn());
	const int r0 = static_cast<int>(m_spView->GetViewRow());
	const int left = (static_cast<int>(x) - c0) * 64 + ((y & 1) != 0 ? 32 : 0) - ((r0 & 1) != 0 ? 32 : 0) - 16 -
	                 m_spView->GetShiftX();
	return left + 32;
}

int CInputTest::CellCentreY(uint32_t y) const
{
	const int r0 = static_cast<int>(m_spView->GetViewRow());
	return (static_cast<int>(y) - r0) * 16 - m_spView->GetShiftY() + 16;
}

void CInputTest::ClickAt(int x, int y, bool left)
{
	// The button events carry no position, so the pointer has to be moved first.
	MoveTo(x, y);
	m_spView->MouseDown(left, !left);
	m_spView->MouseUp(left, !left);
}

void CInputTest::Drag(int x0, int y0, int x1, int y1)
{
	MoveTo(x0, y0);
	m_spView->MouseDown(true, false);
	// Multiplying before dividing makes the last step land exactly on the end point: a distance of
	// 10 is passed as 2, 5, 7, 10.
	for (int step = 1; step <= 4; ++step)
		MoveTo(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
	m_spView->MouseUp(true, false);
}

void CInputTest::DragCells(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
	Drag(CellCentreX(x0, y0), CellCentreY(y0), CellCentreX(x1, y1), CellCentreY(y1));
}

std::shared_ptr<ICharacterEntity> CInputTest::SpawnWorker(uint32_t x, uint32_t y)
{
	EXPECT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(x, y, kGround));
	return UnitAt(x, y);
}

std::shared_ptr<ICharacterEntity> CInputTest::SpawnHuman(uint32_t x, uint32_t y)
{
	EXPECT_TRUE(m_spView->GetEntityManager().SpawnHumanTrooper(EntityPos(x, y, kGround)));
	return UnitAt(x, y);
}

std::shared_ptr<CRecordingWorker> CInputTest::PlaceRecordingWorker(uint32_t x, uint32_t y)
{
	const EntityPos pos(x, y, kGround);
	auto spWorker = std::make_shared<CRecordingWorker>(std::make_shared<EntityPos>(pos));
	CEntityManager& manager = m_spView->GetEntityManager();
	manager.AddEntity(spWorker, &m_spView->GetPlayerTeam(), false);
	// UnitAt looks units up by cell, so joining the team is not enough; the worker is stored in
	// its cell too.
	EXPECT_TRUE(manager.StoreEntity(pos, true, spWorker));
	return spWorker;
}

std::shared_ptr<ICharacterEntity> CInputTest::UnitAt(uint32_t x, uint32_t y) const
{
	std::shared_ptr<ICharacterEntity> spUnit;
	m_spView->GetEntityManager().GetEntity(EntityPos(x, y, kGround), spUnit);
	return spUnit;
}

void CInputTest::Select(const std::vector<std::shared_ptr<ICharacterEntity>>& units)
{
	CSelectedGroupCollection& selection = m_spView->GetSelection();
	selection.Clear();
	for (const auto& spUnit : units)
		selection.AddUnit(spUnit);
}

std::vector<std::string> CInputTest::EventTexts() const
{
	std::vector<std::string> texts;
	for (const auto& spEntry : m_spView->GetEventLog().GetEvents())
		texts.push_back(spEntry->m_strText);
	return texts;
}
