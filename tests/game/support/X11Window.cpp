/*
 * Finds a window on the X server by title and process, reads its pixels, saves it as an image and
 * asks it to close. CX11Display holds one connection as an untyped pointer, and its methods return
 * false or 0 while that is null. FindWindow supplies the window id the other methods take, where 0
 * stands for no window. Pixels read from the server go through PixelColour, which turns the
 * server's layout into channels of 0 to 255.
 */
#include "tests/game/support/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
Display* AsDisplay(void* p)
{
	return static_cast<Display*>(p);
}

// A property of the window of the given type, as the X server holds it:
// its items' format (8, 16 or 32 bits), their count and their bytes. False
// when the window has no such property.
bool ReadWindowProperty(Display* pDisplay, Window window, const char* szName, Atom requiredType, long maxItems,
                        int& format, unsigned long& count, std::string& bytes)
{
	Atom type = 0;
	unsigned long after = 0;
	unsigned char* pValue = nullptr;
	const Atom property = XInternAtom(pDisplay, szName, False);
	// The length limit counts 32-bit units whatever the format, so 256 allows a title of up to
	// 1024 bytes.
	if (XGetWindowProperty(pDisplay, window, property, 0, maxItems, False, requiredType, &type, &format, &count, &after,
	                       &pValue) != Success ||
	    !pValue)
		return false;
	// Xlib stores each 32-bit item in a long, which takes 8 bytes on 64-bit Linux, so format / 8
	// would copy too little.
	const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
	bytes.assign(reinterpret_cast<const char*>(pValue), itemSize * count);
	XFree(pValue);
	return true;
}

// The window's title: _NET_WM_NAME (UTF-8, which is what Allegro sets),
// else WM_NAME.
bool HasName(Display* pDisplay, Window window, const std::string& name)
{
	int format = 0;
	unsigned long count = 0;
	std::string title;
	if (ReadWindowProperty(pDisplay, window, "_NET_WM_NAME", XInternAtom(pDisplay, "UTF8_STRING", False), 256, format,
	                       count, title) &&
	    format == 8 && title == name)
		return true;
	// Also reached when _NET_WM_NAME exists but differs, so a match on either title is enough.
	char* szName = nullptr;
	if (!XFetchName(pDisplay, window, &szName) || !szName)
		return false;
	const bool bSame = name == szName;
	XFree(szName);
	return bSame;
}

// The process that made the window, 0 when it does not say.
long WindowProcess(Display* pDisplay, Window window)
{
	int format = 0;
	unsigned long count = 0;
	std::string bytes;
	// The count matters as well as the format: a property of another type comes back with no
	// items, which leaves too few bytes for the copy below.
	if (!ReadWindowProperty(pDisplay, window, "_NET_WM_PID", XA_CARDINAL, 1, format, count, bytes) || format != 32 ||
	    count != 1)
		return 0;
	// Xlib hands 32-bit items over as longs.
	unsigned long pid = 0;
	std::memcpy(&pid, bytes.data(), sizeof(pid));
	return static_cast<long>(pid);
}

// Searches depth first, because a window manager may place a program's window inside a frame of
// its own. The root's children are tested at depth 0 and the last recursion has depth 3, so
// windows up to four levels below the root are found. A pid of 0 accepts any process.
Window Search(Display* pDisplay, Window parent, const std::string& name, long pid, int depth)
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
		    HasName(pDisplay, pChildren[i], name) && (pid == 0 || WindowProcess(pDisplay, pChildren[i]) == pid))
			found = pChildren[i];
		else if (depth < 3)
			found = Search(pDisplay, pChildren[i], name, pid, depth + 1);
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
	// Gives the window's corner in screen coordinates. XGetImage fails for an area that leaves the
	// screen, so the size is cut at the right and lower edges: a window 1024 wide at x 100 on a
	// screen 1024 wide gives 924.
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
	// Shifts the mask down to bit 0, then scales the value to 0 to 255. With mask 0xF800 the shift
	// is 11 and the mask becomes 31, so a value of 16 gives 16 * 255 / 31 = 131. An empty mask
	// gives 0.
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

// The window read may close at any moment (the program under test ends):
// a request on a window that has gone then fails instead of ending the test.
int IgnoreXError(Display*, XErrorEvent*)
{
	return 0;
}
}

CX11Display::CX11Display()
{
	const char* szDisplay = std::getenv("DISPLAY");
	if (szDisplay && *szDisplay)
		m_pDisplay = XOpenDisplay(nullptr);
	// Xlib keeps one error handler for the whole process, so this one also serves other
	// connections and stays set after the destructor.
	if (m_pDisplay)
		XSetErrorHandler(IgnoreXError);
}

CX11Display::~CX11Display()
{
	if (m_pDisplay)
		XCloseDisplay(AsDisplay(m_pDisplay));
}

bool CX11Display::GetScreenSize(int& width, int& height) const
{
	if (!m_pDisplay)
		return false;
	Display* pDisplay = AsDisplay(m_pDisplay);
	width = DisplayWidth(pDisplay, DefaultScreen(pDisplay));
	height = DisplayHeight(pDisplay, DefaultScreen(pDisplay));
	return true;
}

unsigned long CX11Display::FindWindow(const std::string& name, long pid) const
{
	if (!m_pDisplay)
		return 0;
	Display* pDisplay = AsDisplay(m_pDisplay);
	XSync(pDisplay, False);
	return Search(pDisplay, DefaultRootWindow(pDisplay), name, pid, 0);
}

bool CX11Display::ReadPixel(unsigned long window, int x, int y, ColourRGB& colour) const
{
	if (!m_pDisplay || !window)
		return false;
	// The coordinates are relative to the window. A failed request, such as one for a window that
	// has gone, gives null.
	XImage* pImage = XGetImage(AsDisplay(m_pDisplay), window, x, y, 1, 1, AllPlanes, ZPixmap);
	if (!pImage)
		return false;
	colour = PixelColour(pImage, 0, 0);
	XDestroyImage(pImage);
	return true;
}

bool CX11Display::ReadArea(unsigned long window, int x, int y, int width, int height,
                           std::vector<ColourRGB>& colours) const
{
	// Cleared before the checks, so a failed read leaves no colours from an earlier one.
	colours.clear();
	if (!m_pDisplay || !window || width <= 0 || height <= 0)
		return false;
	XImage* pImage = XGetImage(AsDisplay(m_pDisplay), window, x, y, static_cast<unsigned>(width),
	                           static_cast<unsigned>(height), AllPlanes, ZPixmap);
	if (!pImage)
		return false;
	colours.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
	// Stored row by row: the pixel at x, y is at index y * width + x, so 5, 2 in an area 100 wide
	// is at 205.
	for (int row = 0; row < height; ++row)
		for (int column = 0; column < width; ++column)
			colours.push_back(PixelColour(pImage, column, row));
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

	// The caller may not have started Allegro, and installing it again when it is already running
	// does no harm.
	al_install_system(ALLEGRO_VERSION_INT, std::atexit);
	al_init_image_addon();
	// A memory bitmap needs no Allegro display. The flags apply to bitmaps created later too, so
	// the old ones are put back at once.
	const int oldFlags = al_get_new_bitmap_flags();
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	ALLEGRO_BITMAP* pBitmap = al_create_bitmap(width, height);
	al_set_new_bitmap_flags(oldFlags);
	bool bSaved = false;
	if (pBitmap)
	{
		// al_put_pixel draws on the current target, so the target is switched for the copy and
		// then restored for the caller. Locking once spares a lock for each pixel.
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
		// Allegro picks the image format from the path's extension.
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
	// This is the message a window manager sends for its close button. The program decides how to
	// respond, so true means only that the event was sent, not that the window has closed.
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	const bool bSent = XSendEvent(pDisplay, window, False, NoEventMask, &event) != 0;
	// Xlib buffers requests, so without the flush the event could wait here until a later call.
	XFlush(pDisplay);
	return bSent;
}
