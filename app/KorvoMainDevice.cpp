// The Communication commands: reading the scenes from the controller and sending
// them to it, the MIDI service to use, and verifying a send.
#include "app/KorvoMain.h"
#include "app/LinkPart.h"
#include "app/MidiMonitor.h"
#include "app/UserDialogs.h"
#include "device/LinkMessages.h"
#include "editor/SceneCheck.h"

#include <QCoreApplication>

namespace korvo {

namespace {

QString Text(const char* text) { return QString::fromLatin1(text); }

// A failed transfer: its message, then the reason on a second line.
QString Failure(const char* message, const LinkResult& result)
{
    return Text(message) + QLatin1Char('\n') + QString::fromStdString(ReasonText(result));
}

// The question asked before a send when the scenes hold values the editor does not
// offer; empty when they hold none.
QString OutsideValuesQuestion(const SceneBank& bank)
{
    const auto values = ValuesOutsideOffer(bank);
    if (values.empty())
        return {};
    QString text = QStringLiteral("The scenes hold values outside what the editor offers, which would be sent as "
                                  "they stand:");
    for (const std::string& line : OutsideValueLines(values))
        text += QLatin1Char('\n') + QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    return text + QStringLiteral("\nSend anyway?");
}

} // namespace

DeviceLink& TFormMain::link()
{
    return Links->link();
}

void TFormMain::MIDIServiceClick(MidiService service)
{
    Links->chooseService(service);
}

void TFormMain::VerifyafterSend1Click()
{
    Links->keepVerifyAfterSend();
}

void TFormMain::MIDIMonitor1Click()
{
    if (!MidiMonitor1)
        MidiMonitor1 = new MidiMonitor(*Links, [this] {
            return MonitorContext{state_.Bank, state_.Bank.CurrentScene, state_.NoteNames};
        }, this);
    MidiMonitor1->open();
}

// The window looks right before a transfer starts: the closed question box is
// gone and everything is painted.
void TFormMain::RepaintNow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TFormMain::ReadSceneData1Click()
{
    if (!AskToSaveChanges())
        return;
    const std::int32_t length = SceneDataLen(state_.DefaultParams);

    const LinkResult found = Links->search();
    if (found.Status == LinkStatus::Cancelled) {
        dialogs_.warn(Failure(ReadFailedText, found));
    } else if (!found.Ok()) {
        dialogs_.warn(QString::fromStdString(ReasonText(found)));
    } else {
        if (dialogs_.ask(DialogIcon::Confirmation, Text(ConfirmReadText), DialogButtons::YesNoCancel) !=
            DialogAnswer::Yes)
            return;
        RepaintNow();
        const LinkResult result = Links->read(length, BlockAddOne(state_.DefaultParams));
        if (result.Ok()) {
            dialogs_.inform(Text(ReadOkText));
            // A change like an edit, undone as one step: unsaved when the scenes read
            // differ from what was last opened or saved.
            RecordStep(QStringLiteral("Read Scene Data"), [this] {
                UnpackSceneImages(state_.Bank, Links->link().ImageBuffer);
                ControlListClick();
            });
            return;
        }
        dialogs_.warn(Failure(ReadFailedText, result));
    }
    ControlListClick();
}

void TFormMain::SendSceneData1Click()
{
    // Checked before the controller is even looked for: No sends nothing at all.
    const QString outside = OutsideValuesQuestion(state_.Bank);
    if (!outside.isEmpty() && dialogs_.ask(DialogIcon::Warning, outside, DialogButtons::YesNo) != DialogAnswer::Yes)
        return;
    const std::int32_t length = SceneDataLen(state_.DefaultParams);
    const LinkResult found = Links->search();
    if (found.Status == LinkStatus::Cancelled) {
        dialogs_.warn(Failure(SendFailedText, found));
        return;
    }
    if (!found.Ok()) {
        dialogs_.warn(QString::fromStdString(ReasonText(found)));
        return;
    }
    if (dialogs_.ask(DialogIcon::Confirmation, Text(ConfirmSendText), DialogButtons::YesNoCancel) != DialogAnswer::Yes)
        return;
    RepaintNow();
    PackSceneImages(state_.Bank, Links->link().ImageBuffer);
    const bool verify = Links->verifyAfterSend();
    const LinkResult result = Links->send(length, BlockAddOne(state_.DefaultParams), verify);
    // The send itself ended well once the read-back has begun: a cancel there only
    // stops the check.
    if (result.Status == LinkStatus::Cancelled && result.Command == LinkCommand::ReadBack)
        dialogs_.inform(Text(SendOkText) + QLatin1Char('\n') + Text(VerifyCancelledText));
    else if (!result.Ok())
        dialogs_.warn(Failure(SendFailedText, result));
    else if (verify)
        dialogs_.inform(Text(SendOkText) + QLatin1Char('\n') + Text(SendVerifiedText));
    else
        dialogs_.inform(Text(SendOkText));
}

} // namespace korvo
