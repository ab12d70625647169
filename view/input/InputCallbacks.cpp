// The engine's input callbacks. While no world is set up (before the first
// job, and during a generation or a load until the tick has completed it)
// and while a save runs, keys and clicks reach nothing: a worker thread may
// be using the world, the units and the screen's life.
#include "view/IsometricView.h"

namespace
{
constexpr int kKeyLeftShift = 215;
constexpr int kKeyRightShift = 216;
constexpr int kKeyLeftCtrl = 217;
constexpr int kKeyAlt = 219;
}

void CIsometricView::KeyDown(int keyCode, bool held)
{
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleKeyDown(keyCode, held);
}

void CIsometricView::KeyUp(int keyCode)
{
	// The held modifiers are let go of in any state, so that none stays down.
	switch (keyCode)
	{
	case kKeyLeftCtrl: m_bCtrlHeld = false; break;
	case kKeyAlt: m_bAltHeld = false; break;
	case kKeyLeftShift:
	case kKeyRightShift: m_bShiftHeld = false; break;
	default: break;
	}
}

void CIsometricView::MouseMove(int x, int y, int z, bool inDisplay)
{
	if (!IsWorldReady() || !IsWorldSetUp())
		return;
	HandleMouseMove(x, y, z, inDisplay);
}

void CIsometricView::MouseDown(bool left, bool right)
{
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleMouseDown(left, right);
}

void CIsometricView::MouseUp(bool left, bool right)
{
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleMouseUp(left, right);
}
