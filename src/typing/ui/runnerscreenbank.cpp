// The runner's passage-bank line: which bank passage the test shows, "Another passage", and the
// switch between the bank and the built-in sample. Changes apply before the start only.

#include "storage/keyvaluestore.h"
#include "typing/passagechoice.h"
#include "typing/ui/presetlookup.h"
#include "typing/ui/passagebankline.h"
#include "typing/ui/passageview.h"
#include "typing/ui/runnerscreen.h"
#include "typing/ui/runnerstartpanel.h"

#include <QLabel>

namespace lekhora::typing::ui {

// Stores the draw even when the line ends up hidden. The line appears only if the preset found by
// the session's preset id exists and draws from the bank; otherwise an existing line is hidden and
// none is created. The line is created once, placed in the start panel and wired to this screen.
void RunnerScreen::showBankDraw(const std::optional<BankDraw>& draw)
{
    draw_ = draw;
    const std::optional<Preset> base = findPreset(context_.services, session_.preset().id);
    if (!base || !drawsFromBank(*base)) {
        if (bankLine_)
            bankLine_->hide();
        return;
    }
    if (!bankLine_) {
        bankLine_ = new PassageBankLine(startPanel_);
        startPanel_->setPassageLine(bankLine_);
        connect(bankLine_, &PassageBankLine::anotherRequested, this, &RunnerScreen::anotherPassage);
        connect(bankLine_, &PassageBankLine::bankChosen, this, &RunnerScreen::chooseBank);
    }
    // With no draw, the line is given an empty text and title.
    bankLine_->setPassage(draw ? drawLine(*draw) : QString(), draw ? draw->title : QString());
    bankLine_->show();
}

void RunnerScreen::usePassages(const Preset& preset, const std::optional<BankDraw>& draw)
{
    // When the session refuses the preset, the passage view, the draw and the bank line stay as
    // they were. Otherwise the view is redrawn with the current input system's KrutiDev flag
    // before the line and the screen refresh.
    if (!session_.replacePassage(preset))
        return;
    passage_->setPassage(session_.passage(), isKrutiDev(session_.inputSystem()));
    showBankDraw(draw);
    refresh();
}

void RunnerScreen::anotherPassage()
{
    const std::optional<Preset> base = findPreset(context_.services, session_.preset().id);
    // Works only before the start and only with a current draw to step on from; if
    // chooseBankPassage returns nothing, nothing changes.
    if (session_.started() || !base || !draw_)
        return;
    const QString next = followingPassageId(builtInPassageBank(), *base, draw_->passageId);
    if (const auto drawn = chooseBankPassage(builtInPassageBank(), *base, next, context_.services.preferences))
        usePassages(drawn->preset, drawn->draw);
}

void RunnerScreen::chooseBank(bool on)
{
    const std::optional<Preset> base = findPreset(context_.services, session_.preset().id);
    if (session_.started() || !base)
        return;
    storage::KeyValueStore* store = context_.services.preferences;
    // The chosen source is saved first, so it persists even if no passage changes. Turning the
    // bank off restores the base preset with no draw; if drawing fails, the line shows empty.
    writePassageSource(store, on ? kPassageSourceBank : kPassageSourceSample);
    if (!on) {
        usePassages(*base, std::nullopt);
        return;
    }
    if (const auto drawn = drawBankPassage(builtInPassageBank(), *base, store))
        usePassages(drawn->preset, drawn->draw);
    else
        showBankDraw(std::nullopt);
}

} // namespace lekhora::typing::ui
