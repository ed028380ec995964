#pragma once
// Base64 (RFC 4648) for data: addresses.

#include <string>
#include <string_view>

std::string Base64(std::string_view bytes);
