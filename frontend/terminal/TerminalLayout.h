#pragma once
// Where the 80 x 25 page stands in a terminal of a given size, and what a terminal too small for it shows.

#include <string>

struct PagePlacement {
    bool Fits = false;
    int Column = 0;  // the terminal column (0-based) of the page's left edge
    int Row = 0;     // the terminal row (0-based) of its top edge
};

// The page centred in the terminal; Fits is false when the terminal is smaller than the page.
PagePlacement PlacePage(int columns, int rows);

// The bytes that clear the terminal and show, in its default colours and cut to its size, that the page
// needs 80 x 25 and how large the terminal is.
std::string TooSmallScreen(int columns, int rows);

// The terminal's request to resize its window to the page's size (honoured by many terminals).
inline constexpr const char* ResizeRequest = "\x1b[8;25;80t";
