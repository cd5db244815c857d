// The editor as it starts: fontconfig set up beside the display's connection as
// the entry does, the main window with its start-up files, defaults loaded and the
// first refresh done; exits as soon as it is shown.
#include "ShownProbe.h"
#include "app/ArtworkDrawnByTheBuild.h"
#include "app/EditorMidiPorts.h"
#include "app/FontSetUpThread.h"
#include "app/KorvoMain.h"
#include "app/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    korvo::FontSetUpThread fonts; // as the editor's entry does
    QApplication app(argc, argv);
    fonts.ready();
    app.setWindowIcon(korvo::IconDrawnByTheBuild());
    korvo::QtDialogs dialogs;
    korvo::TFormMain window(dialogs, korvo::EditorMidiPorts());
    window.show();
    korvo::bench::ExitWhenShown(window);
}
