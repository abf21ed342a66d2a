// Screenshots of the game window as PNG files.
#pragma once

// Writes the drawable screenRect as a PNG file at path. doubleSize draws the frame at twice the width
// and height and averages each 2 x 2 block; passes 2, 4, 8, 15 or 16 average that many renderings
// jittered by fractions of a pixel, any other count draws one plain frame. The last frame drawn is
// shown as usual. False when the file could not be written (reported with the missing-file message).
bool qvx7_SaveScreenshotToPNG(const char *path, bool withAlpha, bool doubleSize, int passes);

// The editor command: the path is used as given, not joined to routePath.
void qvx7_SaveScreenshot_s2bi(const char *path, bool withAlpha, bool doubleSize, int passes);
