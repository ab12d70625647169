// What the panels and dialogs share: the painter, the unit they show and
// the dimmed backdrop of the dialogs.
#include "engine/KelvraEngine.h"
#include "view/IsometricView.h"
#include "view/panels/PanelColours.h"

IPanelPainter* CIsometricView::GetPanelPainter()
{
	// A painter set on the view takes precedence over the engine's own, even when no engine
	// exists.
	if (m_pPanelPainter != nullptr)
		return m_pPanelPainter;
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return nullptr;
	// The engine is handed over again on each call, so the painter follows whatever
	// GetDrawingEngine returns now. Callers get a pointer to a member of the view and must not
	// delete it.
	m_EnginePanelPainter.SetEngine(pEngine);
	return &m_EnginePanelPainter;
}

std::shared_ptr<ICharacterEntity> CIsometricView::GetPanelUnit() const
{
	return m_SelectedGroup.GetCurrentUnit();
}

UnitPanelSelection CIsometricView::GetUnitPanelSelection() const
{
	UnitPanelSelection selection;
	selection.uiCount = m_SelectedGroup.GetCount();
	selection.bCanMine = m_SelectedGroup.CanMine();
	selection.bCanBuild = m_SelectedGroup.CanBuild();
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	// With no current unit this stays false, so the mutate button is not offered.
	selection.bCurrentIsWorker = spUnit && spUnit->GetAlienType() == eMutationWorker;
	return selection;
}

IPanelPainter* CIsometricView::BeginUnitDialog(uint32_t backdrop, std::shared_ptr<ICharacterEntity>& spUnit)
{
	// The caller's unit is filled in before the checks, so the returned painter, not spUnit, tells
	// whether to go on drawing.
	spUnit = GetPanelUnit();
	IPanelPainter* pPainter = GetPanelPainter();
	if (!spUnit || pPainter == nullptr)
		return nullptr;
	// Dimming comes first; done after the backdrop it would darken the dialog too.
	DimWholeDisplay();
	pPainter->DrawImage(backdrop, static_cast<int32_t>(m_Layout.m_uiStatisticsDialogX),
	                    static_cast<int32_t>(m_Layout.m_uiStatisticsDialogY));
	return pPainter;
}

void CIsometricView::DimWholeDisplay()
{
	if (IPanelPainter* pPainter = GetPanelPainter())
		pPainter->FillRectangle(0, 0, static_cast<int>(m_uiScreenWidth), static_cast<int>(m_uiScreenHeight),
		                        PanelColours::kBlack, 0.75f);
}
