#pragma once
// The page's address as the program's start: `?words=STAT+4+SCOPE&seed=1995`, and the headless contract
// `?headless&seed=1&keys=...`, and `?klasse`, the page's class view (accepted here; the page opens it).
// The address comes from outside: everything in it is checked, and what
// cannot be used is named in a message for the page (in German, like the page).

#include <string>
#include <string_view>

#include "frontend/Launch.h"
#include "frontend/web/Narrator.h"

struct PageStart {
    bool Headless = false;  // virtual time and the key script, as the native --headless
    LaunchOptions Options;
    SummaryPace Pace = SummaryPace::Normal;  // speech=often, rarely or pauses: how often free running is summed up
    std::string Error;  // empty when the whole address was understood
};

// The longest address part after "?" the page reads: far more than any run's words and key script take,
// and what web servers commonly accept in a request line; a longer one is refused as a whole.
inline constexpr std::size_t MostAddressBytes = 8192;

// `query` is the address's part after "?" (a leading "?" is allowed), as the browser gives it.
PageStart ReadPageAddress(std::string_view query);
