#pragma once
// The link part of the main window: the link to the controller over the chosen
// MIDI service, the worker that runs searches and transfers, the progress bar and
// the strip with the stage and Cancel, and the Communication menu's settings
// items (the MIDI service, Verify after Send), kept in the settings.

#include "device/DeviceLink.h"
#include "device/MidiService.h"

#include <QObject>
#include <cstdint>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace korvo {

class ControllerInput;
class EditorSettings;
class InstantProgressBar;
class TransferRunner;

class LinkPart : public QObject {
    Q_OBJECT
public:
    // The controller is looked for on midi.
    LinkPart(QObject* parent, std::unique_ptr<MidiPorts> midi, const EditorSettings& settings);

    DeviceLink& link() { return link_; }
    // The controller's input for the window's listeners.
    ControllerInput& input() { return *input_; }

    // The progress bar and, under it, the strip with the stage and Cancel; hidden.
    void buildProgress(QWidget* client);
    // The Communication menu's settings items; the MIDI service kept is chosen.
    void buildMenu(QMenu* communication);

    // Keeps and uses a MIDI service.
    void chooseService(MidiService service);
    // Keeps whether Verify after Send is checked.
    void keepVerifyAfterSend() const;
    bool verifyAfterSend() const;

    // Searches on the worker thread, the pair that answered last time first; a pair
    // that answers is remembered.
    LinkResult search();
    // Reads the scene data into the link's image, showing the progress.
    LinkResult read(std::int32_t length, std::int32_t blockAddOne);
    // Sends the link's image, then with verify reads it back and compares.
    LinkResult send(std::int32_t length, std::int32_t blockAddOne, bool verify);

    // On a termination signal: a transfer under way is told to stop (the worker
    // still uses the ports); else the ports are closed.
    void endNow();

    // Whether a search or transfer runs now.
    bool busy() const;
    // Closes the pair held open and forgets it (its ports went away, or another
    // pair was chosen): the next command searches again. Not while busy.
    void closePair();

signals:
    // A MIDI service item was chosen.
    void serviceChosen(MidiService service);
    // Verify after Send was toggled.
    void verifyToggled();

private:
    // Shows the progress bar and its percentage (called on the worker thread; the
    // bar changes on the window's).
    TransferProgress showProgress();

    DeviceLink link_;
    const EditorSettings& settings_;
    ControllerInput* input_ = nullptr;
    InstantProgressBar* ProgressBar1 = nullptr;
    TransferRunner* Runner = nullptr;
    QAction* VerifyafterSend1 = nullptr;
};

} // namespace korvo
