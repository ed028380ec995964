/*
 * Finds a replay by comparing codes one after another, and marks it as asked for; the clearing
 * pass drops unmarked ones and resets the marks.
 */
#include "lesson/class/ClassReplays.h"

#include <algorithm>

RunReplay& ClassReplays::Of(const ResultCode& code) {
    for (Kept& kept : Replays) {
        if (kept.Code == code) {
            kept.Asked = true;
            return *kept.Replay;
        }
    }
    Replays.push_back({code, std::make_unique<RunReplay>(code)});
    return *Replays.back().Replay;
}

void ClassReplays::ForgetUnasked() {
    std::erase_if(Replays, [](const Kept& kept) { return !kept.Asked; });
    for (Kept& kept : Replays) kept.Asked = false;
}
