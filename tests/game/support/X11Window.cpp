#include "tests/game/support/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
Display* AsDisplay(void* p)
{
	return static_cast<Display*>(p);
}

// The window's title: _NET_WM_NAME (UTF-8, which is what Allegro sets),
// else WM_NAME.
bool HasName(Display* pDisplay, Window window, const std::string& name)
{
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* pValue = nullptr;
	const Atom netName = XInternAtom(pDisplay, "_NET_WM_NAME", False);
	const Atom utf8 = XInternAtom(pDisplay, "UTF8_STRING", False);
	if (XGetWindowProperty(pDisplay, window, netName, 0, 256, False, utf8, &type, &format, &count, &after, &pValue) ==
	        Success &&
	    pValue)
	{
		const bool bSame = format == 8 && name == std::string(reinterpret_cast<char*>(pValue), count);
		XFree(pValue);
		if (bSame)
			return true;
	}
	char* szName = nullptr;
	if (!XFetchName(pDisplay, window, &szName) || !szName)
		return false;
	const bool bSame = name == szName;
	XFree(szName);
	return bSame;
}

Window Search(Display* pDisplay, Window parent, const std::string& name, int depth)
{
	Window root = 0;
	Window parentOut = 0;
	Window* pChildren = nullptr;
	unsigned int count = 0;
	if (!XQueryTree(pDisplay, parent, &root, &parentOut, &pChildren, &count))
		return 0;
	Window found = 0;
	for (unsigned int i = 0; i < count && !found; ++i)
	{
		XWindowAttributes attributes;
		if (XGetWindowAttributes(pDisplay, pChildren[i], &attributes) && attributes.map_state == IsViewable &&
		    HasName(pDisplay, pChildren[i], name))
			found = pChildren[i];
		else if (depth < 3)
			found = Search(pDisplay, pChildren[i], name, depth + 1);
	}
	if (pChildren)
		XFree(pChildren);
	return found;
}

// The part of the window that lies on the screen.
bool VisibleArea(Display* pDisplay, Window window, int& width, int& height)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(pDisplay, window, &attributes))
		return false;
	int x = 0;
	int y = 0;
	Window child = 0;
	XTranslateCoordinates(pDisplay, window, DefaultRootWindow(pDisplay), 0, 0, &x, &y, &child);
	const int screenWidth = DisplayWidth(pDisplay, DefaultScreen(pDisplay));
	const int screenHeight = DisplayHeight(pDisplay, DefaultScreen(pDisplay));
	width = std::min(attributes.width, screenWidth - x);
	height = std::min(attributes.height, screenHeight - y);
	return width > 0 && height > 0;
}

ColourRGB PixelColour(XImage* pImage, int x, int y)
{
	const unsigned long pixel = XGetPixel(pImage, x, y);
	auto channel = [&](unsigned long mask) {
		int shift = 0;
		while (mask && !(mask & 1))
		{
			mask >>= 1;
			++shift;
		}
		return mask ? static_cast<uint32_t>(((pixel >> shift) & mask) * 255 / mask) : 0u;
	};
	return ColourRGB{channel(pImage->red_mask), channel(pImage->green_mask), channel(pImage->blue_mask)};
}
}

CX11Display::CX11Display()
{
	const char* szDisplay = std::getenv("DISPLAY");
	if (szDisplay && *szDisplay)
		m_pDisplay = XOpenDisplay(nullptr);
}

CX11Display::~CX11Display()
{
	if (m_pDisplay)
		XCloseDisplay(AsDisplay(m_pDisplay));
}

unsigned long CX11Display::FindWindow(const std::string& name) const
{
	if (!m_pDisplay)
		return 0;
	Display* pDisplay = AsDisplay(m_pDisplay);
	XSync(pDisplay, False);
	return Search(pDisplay, DefaultRootWindow(pDisplay), name, 0);
}

bool CX11Display::ReadPixel(unsigned long window, int x, int y, ColourRGB& colour) const
{
	if (!m_pDisplay || !window)
		return false;
	XImage* pImage = XGetImage(AsDisplay(m_pDisplay), window, x, y, 1, 1, AllPlanes, ZPixmap);
	if (!pImage)
		return false;
	colour = PixelColour(pImage, 0, 0);
	XDestroyImage(pImage);
	return true;
}

bool CX11Display::SaveWindowImage(unsigned long window, const std::string& path) const
{
	if (!m_pDisplay || !window)
		return false;
	Display* pDisplay = AsDisplay(m_pDisplay);
	int width = 0;
	int height = 0;
	if (!VisibleArea(pDisplay, window, width, height))
		return false;
	XImage* pImage = XGetImage(pDisplay, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
	                           AllPlanes, ZPixmap);
	if (!pImage)
		return false;

	al_install_system(ALLEGRO_VERSION_INT, std::atexit);
	al_init_image_addon();
	const int oldFlags = al_get_new_bitmap_flags();
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	ALLEGRO_BITMAP* pBitmap = al_create_bitmap(width, height);
	al_set_new_bitmap_flags(oldFlags);
	bool bSaved = false;
	if (pBitmap)
	{
		ALLEGRO_BITMAP* pOldTarget = al_get_target_bitmap();
		al_set_target_bitmap(pBitmap);
		al_lock_bitmap(pBitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const ColourRGB c = PixelColour(pImage, x, y);
				al_put_pixel(x, y, al_map_rgb(static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
				                              static_cast<unsigned char>(c.b)));
			}
		}
		al_unlock_bitmap(pBitmap);
		al_set_target_bitmap(pOldTarget);
		bSaved = al_save_bitmap(path.c_str(), pBitmap);
		al_destroy_bitmap(pBitmap);
	}
	XDestroyImage(pImage);
	return bSaved;
}

bool CX11Display::RequestClose(unsigned long window) const
{
	if (!m_pDisplay || !window)
		return false;
	Display* pDisplay = AsDisplay(m_pDisplay);
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	const bool bSent = XSendEvent(pDisplay, window, False, NoEventMask, &event) != 0;
	XFlush(pDisplay);
	return bSent;
}
