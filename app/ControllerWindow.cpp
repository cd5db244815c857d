/*
 * A dialog that shows the MIDI service, the pair that answered last and the output and input port
 * lists, and stores a pair chosen by hand in the settings. refresh connects to the service and
 * refills both lists, selecting the ports of the kept pair. choose writes a new pair and emits
 * pairChosen. The Search button only emits searchClicked; the search's outcome comes back through
 * showSearchResult.
 */
#include "app/ControllerWindow.h"

#include "app/EditorSettings.h"
#include "device/DeviceLink.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace korvo {

namespace {

QString Name(const std::string& name) { return QString::fromStdString(name); }

// Fills a list with the ports not of this program; the one named kept is selected.
void Fill(QListWidget* list, const std::vector<MidiPortInfo>& ports, const std::string& kept)
{
    // Signals are blocked so that clearing and preselecting do not reach choose and write to the
    // settings.
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& name : DevicePorts(ports)) {
        auto* item = new QListWidgetItem(Name(name), list);
        if (name == kept)
            item->setSelected(true), list->setCurrentItem(item);
    }
}

std::string Chosen(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    // Only the first selected item counts; with none selected the result is an empty name.
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

} // namespace

ControllerWindow::ControllerWindow(QWidget* parent, DeviceLink& link, const EditorSettings& settings)
    : QDialog(parent), link_(link), settings_(settings)
{
    setObjectName(QStringLiteral("ControllerWindow"));
    setWindowTitle(QStringLiteral("Controller"));
    auto* grid = new QGridLayout(this);
    service_ = new QLabel(this);
    service_->setObjectName(QStringLiteral("ServiceText"));
    pair_ = new QLabel(this);
    pair_->setObjectName(QStringLiteral("PairText"));
    pair_->setWordWrap(true);
    pair_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("SearchResultText"));
    result_->setWordWrap(true);
    // Stays hidden until showSearchResult gives it text.
    result_->hide();
    outputs_ = new QListWidget(this);
    outputs_->setObjectName(QStringLiteral("OutputList"));
    inputs_ = new QListWidget(this);
    inputs_->setObjectName(QStringLiteral("InputList"));
    // The & marks the Alt key; as the list's buddy, the caption moves focus to the list.
    auto* outputsCaption = new QLabel(QStringLiteral("&Output (to the controller)"), this);
    outputsCaption->setBuddy(outputs_);
    auto* inputsCaption = new QLabel(QStringLiteral("&Input (from the controller)"), this);
    inputsCaption->setBuddy(inputs_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    search_ = buttons->addButton(QStringLiteral("&Search"), QDialogButtonBox::ActionRole);
    search_->setObjectName(QStringLiteral("SearchButton"));
    auto* listAgain = buttons->addButton(QStringLiteral("&Refresh"), QDialogButtonBox::ActionRole);
    listAgain->setObjectName(QStringLiteral("RefreshButton"));

    grid->addWidget(service_, 0, 0, 1, 2);
    grid->addWidget(pair_, 1, 0, 1, 2);
    grid->addWidget(result_, 2, 0, 1, 2);
    grid->addWidget(outputsCaption, 3, 0);
    grid->addWidget(inputsCaption, 3, 1);
    grid->addWidget(outputs_, 4, 0);
    grid->addWidget(inputs_, 4, 1);
    grid->addWidget(buttons, 5, 0, 1, 2);
    resize(640, 360);

    // Close emits rejected, which closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(search_, &QPushButton::clicked, this, &ControllerWindow::searchClicked);
    connect(listAgain, &QPushButton::clicked, this, &ControllerWindow::refresh);
    connect(outputs_, &QListWidget::itemSelectionChanged, this, &ControllerWindow::choose);
    connect(inputs_, &QListWidget::itemSelectionChanged, this, &ControllerWindow::choose);
}

void ControllerWindow::refresh()
{
    const DevicePair kept = settings_.devicePair();
    MidiPorts* ports = link_.Ports.get();
    // The service counts as reached only when a ports object exists and connects; otherwise both
    // lists come out empty.
    const bool reached = ports && ports->Connect();
    const QString service = reached ? Name(ports->ConnectedService()) : QString();
    service_->setText(reached ? QStringLiteral("MIDI service: %1").arg(service)
                              : QStringLiteral("MIDI service: none can be opened"));
    Fill(outputs_, reached ? ports->Outputs() : std::vector<MidiPortInfo>{},
         reached ? ports->ListedName(kept.Output) : kept.Output);
    Fill(inputs_, reached ? ports->Inputs() : std::vector<MidiPortInfo>{},
         reached ? ports->ListedName(kept.Input) : kept.Input);
    showPair();
}

void ControllerWindow::showSearchResult(const QString& text)
{
    result_->setText(text);
    // An empty text hides the line.
    result_->setVisible(!text.isEmpty());
}

void ControllerWindow::showPair()
{
    // This run's answer, else the one kept from an earlier run or chosen by hand.
    const DevicePair last = link_.Found.Empty() ? settings_.devicePair() : link_.Found;
    pair_->setText(last.Empty() ? QStringLiteral("Answered last: no pair yet")
                                : QStringLiteral("Answered last: output \"%1\", input \"%2\"")
                                      .arg(Name(last.Output), Name(last.Input)));
}

// A pair is kept once both an output and an input are chosen.
void ControllerWindow::choose()
{
    const DevicePair chosen{Chosen(outputs_), Chosen(inputs_)};
    // An empty or unchanged pair writes nothing and emits nothing, so selecting the kept pair
    // again does not announce it.
    if (chosen.Empty() || chosen == settings_.devicePair())
        return;
    settings_.setDevicePair(chosen);
    showPair();
    emit pairChosen();
}

} // namespace korvo
