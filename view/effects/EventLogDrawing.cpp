// The event log's strip at the bottom centre: one line per entry, the newest
// lowest, growing upwards 20 pixels a line, with no limit and no clipping.
#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"

namespace
{
constexpr int kStripWidth = 550;
constexpr int kLineHeight = 20;
}

void CIsometricView::DrawEventLog()
{
	CKelvraEngine* pEngine = GetDrawingEngine();
	const int count = static_cast<int>(m_EventLog.GetEventCount());
	if (pEngine == nullptr || count == 0)
		return;
	const int x0 = static_cast<int>(m_Layout.m_uiEventLogX);
	const int y0 = static_cast<int>(m_Layout.m_uiEventLogY);
	pEngine->DrawRectangle(x0, y0 - kLineHeight * count, x0 + kStripWidth, y0, 0, true, ColourRGB{39, 39, 39}, 80);
	const uint32_t font = GetResources().m_uiFontMedium;
	int line = 0;
	for (const auto& spEntry : m_EventLog.GetEvents())
	{
		const int y = y0 - kLineHeight * (count - line) + 3;
		DrawTextIfPresent(*pEngine, font, spEntry->m_strText, x0 + 10, y, false,
		                  CEventLog::GetKindColour(spEntry->m_uiKind));
		++line;
	}
}
