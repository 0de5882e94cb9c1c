/*
 * Runs the license page and the start of the welcome logic. CreateControls shows the license text
 * and arms a short one-shot timer, so existing installations are looked for only from the timer.
 * That timer then lets ChooseWelcomeStart go on at once, start the automatic install countdown, or
 * wait for the person. The countdown runs two timers: a repeating tick that rewrites the caption,
 * and an end timer that switches to an express automatic install and moves on. StopCountdown,
 * called on leaving, stops both timers and restores the caption.
 */
#include "wizard/license_ppg.h"

#include "core/tools/tools.h"
#include "wizard/control_ids.h"
#include "wizard/install_wizard.h"
#include "wizard/machine_seams.h"
#include "wizard/welcome_facts.h"

namespace {

constexpr std::u16string_view kName = u"CLicensePpg";

}  // namespace

void CLicensePpg::CreateControls() {
    label_.Create(*this, wizard_ids::kLicenseLabel, {0, 0, 500, 20}, tools::Translate(wizard_rules::kLicenseLabel));
    agreement_.Create(*this, wizard_ids::kLicenseText, {0, 24, 500, 300},
                      welcome::ReadLicenseText(context().source_folder));
    // Detection and the start decision run from this 10 ms timer rather than during control
    // creation.
    StartTimer(kAfterShownTimer, 10);
}

void CLicensePpg::OnTimer(UINT_PTR id) {
    switch (id) {
        case kAfterShownTimer: {
            // Stopped first, so the detection and the start decision run once.
            StopTimer(kAfterShownTimer);
            welcome::DetectExistingInstallations(session());
            tools::LogFormat(kName, u"Existing installation: %d, 32-bit installation: %d, uninstall entry: %s",
                             session().ExistingInstallationFound, session().Is32BitInstallationFound,
                             session().UninstallKeyName);
            const int64_t run_auto_install =
                tools::OpenSettingsSection(u"Installer"_tl).GetInteger(wizard_rules::kRunAutoInstallValue, 0);
            switch (wizard_rules::ChooseWelcomeStart(session(), run_auto_install)) {
                case wizard_rules::WelcomeStart::kAcceptAtOnce:
                    wizard().GoNext();
                    break;
                case wizard_rules::WelcomeStart::kCountDown:
                    StartCountdown();
                    break;
                case wizard_rules::WelcomeStart::kWaitForUser:
                    break;
            }
            break;
        }
        case kCountdownTickTimer: {
            const TLString caption = wizard_rules::CountdownCaption(tools::ProductItem(tools::Item::kDisplayName), countdown_.Tick());
            tools::LogFormat(kName, u"Countdown caption: %s", caption);
            SetCaption(caption);
            break;
        }
        case kCountdownEndTimer:
            StopCountdown();
            tools::Log(kName, u"The automatic install's countdown ran out: express install"_tl);
            // Both flags are set before GoNext, so the following pages see an express automatic
            // install.
            session().ExpressMode = true;
            session().AutoInstall = true;
            wizard().GoNext();
            break;
    }
}

bool CLicensePpg::OnLeaveNext() {
    // Stopping first keeps the end timer from calling GoNext again once the person has left the
    // page.
    StopCountdown();
    return ApplyPage();
}

void CLicensePpg::StartCountdown() {
    const unsigned tick = seams::CountdownTickMs();
    tools::LogFormat(kName, u"Automatic install in %d seconds", wizard_rules::kAutoInstallSeconds);
    // The caption before the countdown, which StopCountdown puts back.
    plain_caption_ = GetCaption();
    counting_down_ = true;
    // The end timer fires after as many ticks as the countdown has seconds; the tick timer updates
    // the caption at each tick.
    StartTimer(kCountdownEndTimer, tick * wizard_rules::kAutoInstallSeconds);
    StartTimer(kCountdownTickTimer, tick);
}

// The caption says nothing more of a countdown that no longer runs.
void CLicensePpg::StopCountdown() {
    // counting_down_ makes a second call harmless, and keeps the caption from being reset when no
    // countdown ran.
    if (!counting_down_) return;
    counting_down_ = false;
    StopTimer(kCountdownEndTimer);
    StopTimer(kCountdownTickTimer);
    tools::Log(kName, u"The automatic install's countdown stopped"_tl);
    SetCaption(plain_caption_);
}
