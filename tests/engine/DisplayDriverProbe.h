#pragma once

// The largest bitmap side the display driver gives, read from a small window
// opened and closed for the purpose; 0 when no window opens or the driver
// names no limit. Installs Allegro's system when it is not yet installed.
int ReadLargestBitmapSize();
