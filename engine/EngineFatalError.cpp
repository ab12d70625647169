#include "engine/KelvraEngine.h"

#include "engine/KelvraLog.h"
#include "platform/MessageBox.h"

#include <string>

namespace
{
constexpr double kErrorScreenPause = 6.0;
}

void CKelvraEngine::FatalError(const std::string& message)
{
	// Once per run: an error raised while the path runs (by the drawing below,
	// say) does nothing.
	if (m_bFatalErrorRaised)
		return;
	m_bFatalErrorRaised = true;

	CKelvraLog* pLog = CKelvraLog::GetInstance();
	pLog->Error("Kelvra has encountered an error [" + message + "] and will close.");

	if (!m_vecFonts.empty() && m_pDisplay)
	{
		const uint32_t centreX = m_uiWidth / 2;
		const int middle = static_cast<int>(m_uiHeight / 2);
		DrawRectangle(0, 0, static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight), 0, true, kColourBlack, 50);
		DrawText(1, "An error occurred:", centreX, static_cast<uint32_t>(middle - 30), true, kColourWhite);
		DrawText(1, message, centreX, static_cast<uint32_t>(middle), true, kColourWhite);
		DrawText(1, "The game will attempt to save...", centreX, static_cast<uint32_t>(middle + 30), true,
		         kColourWhite);
		Flip();
	}

	if (SaveScreenshot())
		pLog->Info("Screenshot at point of error saved.");
	else
		pLog->Error("Unable to save screenshot at point of error!");

	// Automated runs (tests, CI) do not sit through the pause.
	if (!IsAutomatedRun())
		al_rest(kErrorScreenPause);

	if (m_pCallbacks)
		m_pCallbacks->OnFatalError();
}
