/*
 * Runs the link to the controller for the main window. Searches, reads and sends each run through
 * a TransferRunner under a stage text. Progress reported on the worker is posted back to update
 * the bar. buildProgress must be called before search, read or send, because they use the bar and
 * the runner it creates. The Communication menu's items take their starting state from the
 * settings and pass choices on by signal, which chooseService and keepVerifyAfterSend then store.
 * Every search and closePair tells the ControllerInput that the link changed.
 */
#include "app/LinkPart.h"

#include "app/ControllerInput.h"
#include "app/EditorSettings.h"
#include "app/LayoutPieces.h"
#include "app/TransferRunner.h"
#include "app/widgets/InstantProgressBar.h"
#include "app/widgets/TransferStatus.h"
#include "device/LinkMessages.h"

#include <QActionGroup>
#include <QMenu>

namespace korvo {

namespace {

// Hides the progress bar when a transfer returns, however it ends.
struct HideWhenDone {
    InstantProgressBar* bar;
    // This runs when the guard leaves scope, so the bar is hidden on a normal return and also when
    // an exception unwinds out of the run.
    ~HideWhenDone() { bar->hide(); }
};

QString Text(const char* text) { return QString::fromLatin1(text); }

// A name with its access key: its first letter not yet in taken, which gains it
// ("&Automatic", then "A&LSA", then "&JACK").
QString AccessKeyText(const char* name, QString& taken)
{
    QString text = Text(name);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar key = text[i].toLower();
        // Letters are compared in lower case and non-letters are skipped. A name whose letters are
        // all taken is returned with no access key.
        if (key.isLetter() && !taken.contains(key)) {
            taken += key;
            return text.insert(i, QLatin1Char('&'));
        }
    }
    return text;
}

} // namespace

LinkPart::LinkPart(QObject* parent, std::unique_ptr<MidiPorts> midi, const EditorSettings& settings)
    : QObject(parent), link_(std::move(midi)), settings_(settings), input_(new ControllerInput(link_, this))
{
}

void LinkPart::buildProgress(QWidget* client)
{
    ProgressBar1 = Place(new InstantProgressBar(client), "ProgressBar1", ProgressPlace);
    ProgressBar1->setFont(ArialPixels(14));
    ProgressBar1->hide();
    // Under the progress bar, as wide as it; shown only while a command runs.
    auto* TransferStatus1 = Place(new TransferStatus(client), "TransferStatus1", TransferStatusPlace);
    TransferStatus1->hide();
    // Cancel in the strip only sets a cancel request on the link. Each command clears that request
    // before its run.
    Runner = new TransferRunner(TransferStatus1, [this] { RequestCancel(link_); }, this);
}

void LinkPart::buildMenu(QMenu* communication)
{
    communication->addSeparator();
    QMenu* MIDIService1 = communication->addMenu(QStringLiteral("&MIDI Service"));
    MIDIService1->setObjectName(QStringLiteral("MIDIService1"));
    auto* group = new QActionGroup(MIDIService1);
    const MidiService stored = settings_.midiService();
    QString taken;
    // Each item starts checked only if it is the stored service, and the action group makes the
    // checks exclusive. A choice is only emitted here; storing it is left to chooseService.
    auto service = [&](const char* name, MidiService s) {
        auto* action = MIDIService1->addAction(AccessKeyText(MidiServiceName(s), taken));
        action->setObjectName(Text(name));
        action->setCheckable(true);
        action->setChecked(s == stored);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, s] { emit serviceChosen(s); });
    };
    service("Automatic1", MidiService::Automatic);
    service("ALSA1", MidiService::Alsa);
    service("JACK1", MidiService::Jack);
    // The stored service is also applied to the ports when the menu is built, if there are ports,
    // so that the menu and the ports agree from the start.
    if (link_.Ports)
        link_.Ports->ChooseService(stored);

    VerifyafterSend1 = communication->addAction(QStringLiteral("&Verify after Send"));
    VerifyafterSend1->setObjectName(QStringLiteral("VerifyafterSend1"));
    VerifyafterSend1->setCheckable(true);
    VerifyafterSend1->setChecked(settings_.verifyAfterSend());
    connect(VerifyafterSend1, &QAction::triggered, this, &LinkPart::verifyToggled);
}

void LinkPart::chooseService(MidiService service)
{
    settings_.setMidiService(service);
    if (link_.Ports)
        link_.Ports->ChooseService(service);
}

void LinkPart::keepVerifyAfterSend() const { settings_.setVerifyAfterSend(VerifyafterSend1->isChecked()); }

bool LinkPart::verifyAfterSend() const { return VerifyafterSend1->isChecked(); }

TransferProgress LinkPart::showProgress()
{
    return [this](int percent) {
        Runner->Post([this, percent] {
            // The bar is shown on the first report and repainted at once, so it appears before the
            // next percent arrives.
            if (!ProgressBar1->isVisible()) {
                ProgressBar1->show();
                ProgressBar1->repaint();
            }
            ProgressBar1->setPercent(percent);
        });
    };
}

LinkResult LinkPart::search()
{
    const DevicePair remembered = settings_.devicePair();
    // Cleared so that an earlier Cancel does not carry over into this search.
    ClearCancel(link_);
    const LinkResult found = Runner->Run(Text(SearchingStageText), [&] { return FindDevice(link_, remembered); });
    // A pair is written to the settings only when it answered and differs from the remembered one.
    if (found.Ok() && link_.Found != remembered)
        settings_.setDevicePair(link_.Found);
    // The input is told of the link on every search, whether or not a pair was found.
    input_->linkChanged();
    return found;
}

LinkResult LinkPart::read(std::int32_t length, std::int32_t blockAddOne)
{
    HideWhenDone hide{ProgressBar1};
    ClearCancel(link_);
    return Runner->Run(Text(ReadingStageText),
                       [&] { return ReceiveSceneData(link_, length, blockAddOne, showProgress()); });
}

LinkResult LinkPart::send(std::int32_t length, std::int32_t blockAddOne, bool verify)
{
    HideWhenDone hide{ProgressBar1};
    ClearCancel(link_);
    LinkResult result =
        Runner->Run(Text(SendingStageText), [&] { return TransmitSceneData(link_, length, showProgress()); });
    // The check runs only after a successful send. The bar is hidden between the two stages, so
    // the check's first report shows it afresh.
    if (result.Ok() && verify) {
        ProgressBar1->hide();
        result = Runner->Run(Text(CheckingStageText),
                             [&] { return VerifySentImage(link_, length, blockAddOne, showProgress()); });
    }
    // The result is the send's failure if it failed, otherwise the check's result when verify is
    // on.
    return result;
}

void LinkPart::endNow()
{
    if (Runner && Runner->running()) {
        // The worker thread still uses the ports: it is told to stop and the
        // program ends without closing them under it.
        RequestCancel(link_);
    } else {
        // Closing the ports ends this program's client of the MIDI service.
        link_.Handles = {};
        link_.Ports.reset();
    }
}

bool LinkPart::busy() const { return Runner && Runner->running(); }

void LinkPart::closePair()
{
    // The pair is left open while a search or transfer runs.
    if (busy())
        return;
    link_.Handles = {};
    // Clearing Found makes the next command search again. The input is told of the change, as it
    // is after a search.
    link_.Found = {};
    input_->linkChanged();
}

} // namespace korvo
