/*
 * Records how a run ended and turns that into an exit code and the log's result line. The ending
 * setters change nothing once Ended() is true, so the first failure, cancellation or busy machine
 * keeps its reason.
 */
#include "core/session/run_outcome.h"

namespace {

const char16_t* EndName(RunEnd end) {
    switch (end) {
        case RunEnd::kSucceeded:
            return u"succeeded";
        case RunEnd::kRestartRequired:
            return u"succeeded, restart required";
        case RunEnd::kCancelled:
            return u"cancelled";
        case RunEnd::kFailed:
            return u"failed";
        case RunEnd::kInstallInProgress:
            return u"another installation in progress";
    }
    // Reached only for a value outside the enumerators, which is reported as failed, matching 1603
    // below.
    return u"failed";
}

}  // namespace

void RunOutcome::Fail(const TLString& why) {
    if (Ended()) return;
    end = RunEnd::kFailed;
    reason = why;
}

void RunOutcome::Cancel(const TLString& why) {
    if (Ended()) return;
    end = RunEnd::kCancelled;
    reason = why;
}

void RunOutcome::AnotherInstallRuns(const TLString& why) {
    if (Ended()) return;
    end = RunEnd::kInstallInProgress;
    reason = why;
}

// A restart is not an ending, so a later Fail or Cancel replaces it; a second RequireRestart
// replaces the reason.
void RunOutcome::RequireRestart(const TLString& why) {
    if (Ended()) return;
    end = RunEnd::kRestartRequired;
    reason = why;
}

int ResultCodeOf(RunEnd end) {
    switch (end) {
        case RunEnd::kSucceeded:
            return 0;
        case RunEnd::kRestartRequired:
            return 3010;
        case RunEnd::kCancelled:
            return 1602;
        case RunEnd::kFailed:
            return 1603;
        case RunEnd::kInstallInProgress:
            return 1618;
    }
    return 1603;
}

TLString DescribeOutcome(const RunOutcome& outcome, bool result_code_switch) {
    // For a run that failed with the switch set, this reads "Result: 1603 (failed)".
    TLString line = result_code_switch
                        ? TLString::Format(u"Result: %d (%s)", ResultCodeOf(outcome.end), EndName(outcome.end))
                        : TLString::Format(u"Result: %s (exit code 0)", EndName(outcome.end));
    if (!outcome.reason.empty()) line += u": " + outcome.reason;
    return line;
}
