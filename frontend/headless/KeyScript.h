#pragma once
// The headless host's key script: keys, pauses of virtual time and dumps, each falling due in order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Adapter.h"
#include "platform/Keyboard.h"

struct ScriptToken {
    enum class Kind { Key, CtrlBreak, DumpText, DumpFont, Screenshot };
    Kind What = Kind::Key;
    Nanos DueAt = 0;
    KeyEntry Key;
    std::string Path;
};

struct KeyScript {
    std::vector<ScriptToken> Tokens;
    Nanos EndsAt = 0;   // the virtual time all its pauses add up to: the script is spent from there on
    std::string Error;  // empty when the script was understood
};

KeyScript ParseKeyScript(std::string_view script);
