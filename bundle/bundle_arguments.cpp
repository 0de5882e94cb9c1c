/*
 * Reads the installer switches out of a bundle's command line: the program name is cut off and the
 * rest is parsed into a throwaway InstallSession.
 */
#include "bundle/bundle_arguments.h"

#include "core/session/command_line.h"

namespace bundle {

// "\"C:\a b\s.exe\"  /S" ends the program at the closing quote and returns "/S"; an unclosed quote
// consumes the whole line and gives an empty result.
TLString ArgumentsAfterProgram(std::u16string_view line) {
    size_t end = 0;
    if (!line.empty() && line[0] == u'"') {
        end = line.find(u'"', 1);
        end = end == line.npos ? line.size() : end + 1;
    } else {
        end = line.find_first_of(u" \t");
        if (end == line.npos) end = line.size();
    }
    const size_t start = line.find_first_not_of(u" \t", end);
    return start == line.npos ? TLString() : TLString(line.substr(start));
}

BundleSwitches SwitchesOf(const TLString& arguments) {
    InstallSession session;
    CommandLine::ParseSwitches(CommandLine::Normalise(CommandLine::Tokenise(arguments)).view(), session);
    // NoMessageBoxes counts only together with Silent.
    return {session.Silent, session.Silent && session.NoMessageBoxes, session.ResultCode, session.LogFile};
}

}  // namespace bundle
