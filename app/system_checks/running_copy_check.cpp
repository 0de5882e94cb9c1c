/*
 * Closes a running copy of the product before installing. The person is asked first unless the run
 * is silent. The copy is closed through its main window when its closing name carries the
 * media-server mark, and by the product's own means otherwise. If it still runs, the person is
 * asked to close it, is told if it is still there, and the check fails.
 */
#include "app/system_checks/running_copy_check.h"

#include "core/tools/tools.h"

namespace syschecks {
namespace {

constexpr char16_t kFunction[] = u"CheckRunningCopy";

// The loop ends as soon as the product stops or the wait passes kCloseWaitMilliseconds, whichever
// comes first.
void CloseThroughWindow(SystemCheckHost& host) {
    host.PostCloseToProductWindow();
    const int64_t start = host.Milliseconds();
    while (host.ProductRunning() && host.Milliseconds() - start < kCloseWaitMilliseconds) host.PauseBetweenPolls();
}

}  // namespace

// An empty name never closes through the window. The case-insensitive search uses the library's
// string service when present, else TLString::FindNoCase.
bool ClosesThroughItsWindow(const TLString& closing_name) {
    if (closing_name.empty()) return false;
    tltools::ToolsInterface* tools = tools::Interface();
    if (tltools::IStringService* strings = tools ? tools->GetStringService(1) : nullptr)
        return strings->FindText(closing_name, tools::kMediaServerMark, tltools::IStringService::kIgnoreCase) >= 0;
    return closing_name.FindNoCase(tools::kMediaServerMark) != TLString::npos;
}

bool CheckRunningCopy(SystemCheckHost& host, bool silent, const ProductNames& names) {
    if (!host.ProductRunning()) return true;
    tools::LogFormat(kFunction, u"A copy of %s is running", names.closing);
    // A silent run closes the copy without asking; otherwise any answer but Yes keeps it running
    // and ends the run.
    if (!silent && host.ShowMessage(ComposeCheckMessage(CheckMessageId::kCloseRunningCopy, names)) !=
                       tltools::IMessageService::kResultYes) {
        tools::Log(kFunction, u"The user keeps it running");
        return false;
    }
    if (ClosesThroughItsWindow(names.closing)) {
        tools::Log(kFunction, u"Closing it through its main window");
        CloseThroughWindow(host);
    } else {
        tools::Log(kFunction, u"Closing it by the product's own means");
        host.CloseProductByItsOwnMeans();
    }
    if (!host.ProductRunning()) return true;

    tools::Log(kFunction, u"It did not close; asking the user to close it");
    // The answer does not matter; the message holds the run while the person closes the product,
    // and it is checked again right after.
    host.ShowMessage(ComposeCheckMessage(CheckMessageId::kPleaseClose, names));
    if (!host.ProductRunning()) return true;
    host.ShowMessage(ComposeCheckMessage(CheckMessageId::kStillRunning, names));
    tools::Log(kFunction, u"It is still running", tltools::ILogger::kError);
    return false;
}

}  // namespace syschecks
