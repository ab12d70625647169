#pragma once
#include "tests/engine/EngineFixture.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

// The screen with the handlers the tests call themselves opened up.
class CDisplayTestView : public CIsometricView
{
public:
	using CIsometricView::CIsometricView;
	using CIsometricView::DrawEventLog;
	using CIsometricView::HandleKeyDown;
};

// The game screen on a real display of 640 x 480 without sound, as the game
// object starts it: the engine's start-up calls the screen's Initialise.
class ViewDisplayTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		EngineDisplayTest::SetUp();
		if (IsSkipped())
			return;
		m_config.m_uiWidth = 640;
		m_config.m_uiHeight = 480;
		m_config.m_uiMusicVolume = 0;
		m_config.m_uiSFXVolume = 0;
		m_config.m_pCallbacks = &m_View;
		ASSERT_TRUE(StartEngine());
	}

	GameResources m_Resources;
	CDisplayTestView m_View{nullptr, &m_Resources};
};
