/*
 * Zeroes the graphics variables in memory; no video register is touched.
 */
#include "vga/Reset.h"

#include "vga/Canvas.h"
#include "vga/Palette.h"
#include "vga/Trace.h"

void ResetGraphicsState() {
    SavedPalette = {};
    // A zero entry plots on the axis, dot row 40.
    TraceHistory = {};
    CanvasColumns = 0;
    CanvasWidth = 0;
    CanvasHeight = 0;
    CanvasGlyphs = {};
}
