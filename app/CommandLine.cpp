/*
 * Reads the program's arguments in three stages. AsksForChart scans the raw arguments by name,
 * before any parsing. AnswerHelpOrVersion prints the usage or the version and gives exit status 0.
 * ReadCommandLine calls AnswerHelpOrVersion, parses again and fills a CommandLine; for any refused
 * combination it prints the problem with the usage and sets exit status 2. Each stage builds its
 * own Parser, whose options are members set up before its constructor registers them.
 */
#include "app/CommandLine.h"

#include "app/EditorSettings.h"
#include "korvo/Version.h"

#include <QCommandLineParser>
#include <cstdio>

namespace korvo {

namespace {

// Standard output and error carry the local 8-bit form, as the terminal expects.
void Print(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// Members are set up in declaration order: parser exists before help and version are added to it,
// and chart, scene and display exist before the constructor adds them.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption chart{QStringLiteral("chart"),
                             QStringLiteral("Writes a chart of the scenes of FILE to OUT, without a window: .pdf (a "
                                            "page per scene), .svg or .png (one scene)."),
                             QStringLiteral("OUT")};
    QCommandLineOption scene{QStringLiteral("scene"),
                             QStringLiteral("With --chart: the scene N (1 to 4) alone; .svg and .png show scene 1 "
                                            "without it."),
                             QStringLiteral("N")};
    QCommandLineOption display{QStringLiteral("display"),
                               QStringLiteral("With --chart: the labels of the picture: %1 (default all: number and "
                                              "channel).")
                                   .arg(QString::fromStdString(ChartDisplayNames())),
                               QStringLiteral("MODE")};
    bool parsed = false;

    explicit Parser(const QStringList& arguments)
    {
        parser.setApplicationDescription(QStringLiteral("Edits the four scenes of the Korvo MIDI controller keyboard."));
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A scene file (.kvo) to open at start; of several, only the "
                                                    "first is opened."),
                                     QStringLiteral("[FILE.kvo]"));
        parser.addOption(chart);
        parser.addOption(scene);
        parser.addOption(display);
        // parse, unlike process, returns false on a mistake instead of ending the program, so
        // ReadCommandLine can print its own message.
        parsed = parser.parse(arguments);
    }

    // Also checked by name, so --help-all prints the same usage as --help.
    bool helpAsked() const { return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")); }

    // The usage with the program's name, also when no application object exists yet.
    QString usage() const
    {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QLatin1String(SettingsApplication));
        return text;
    }
};

} // namespace

bool AsksForChart(const QStringList& arguments)
{
    // Looked for by name: a command line with a mistake in it still needs no display
    // to say so. The window system would take --display as its own (an X display).
    for (const QString& a : arguments.mid(1))
        for (const char* option : {"--chart", "--scene", "--display"})
            if (a == QLatin1String(option) || a.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
    return false;
}

std::optional<int> AnswerHelpOrVersion(const QStringList& arguments)
{
    const Parser p(arguments);
    if (p.helpAsked()) {
        Print(stdout, p.usage());
        return 0;
    }
    if (p.parser.isSet(p.version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(SettingsApplication), QLatin1String(KorvoVersion)));
        return 0;
    }
    return std::nullopt;
}

CommandLine ReadCommandLine(const QStringList& arguments)
{
    CommandLine line;
    // Help and the version take precedence over every other argument: "--help --scene 9" prints
    // the usage and exits with 0.
    if (const auto status = AnswerHelpOrVersion(arguments)) {
        line.exitStatus = status;
        return line;
    }
    // A second Parser, since the first one lives only inside AnswerHelpOrVersion.
    const Parser p(arguments);
    const QString name = QLatin1String(SettingsApplication);
    if (!p.parsed) {
        Print(stderr, QStringLiteral("%1: %2\n\n%3").arg(name, p.parser.errorText(), p.usage()));
        line.exitStatus = 2;
        return line;
    }
    const QStringList files = p.parser.positionalArguments();
    // Every refusal prints the problem, then the usage, and returns line with exit status 2.
    const auto refuse = [&](const QString& problem) {
        Print(stderr, QStringLiteral("%1: %2\n\n%3").arg(name, problem, p.usage()));
        line.exitStatus = 2;
        return line;
    };
    if (p.parser.isSet(p.chart)) {
        line.chart = p.parser.value(p.chart);
        // "--chart=" gives an empty value and is refused here.
        if (line.chart.isEmpty())
            return refuse(QStringLiteral("--chart needs the name of the chart to write."));
        if (files.size() != 1)
            return refuse(QStringLiteral("--chart needs one scene file."));
        if (p.parser.isSet(p.scene)) {
            bool number = false;
            // "2x" fails to convert, and "0" or "5" is out of range; each is refused, quoting the
            // text as given.
            line.chartScene = p.parser.value(p.scene).toInt(&number);
            if (!number || line.chartScene < 1 || line.chartScene > 4)
                return refuse(QStringLiteral("--scene takes 1 to 4, not \"%1\".").arg(p.parser.value(p.scene)));
        }
        if (p.parser.isSet(p.display)) {
            // The name goes over as UTF-8 bytes, and ChartDisplayNamed decides which names match.
            const auto display = ChartDisplayNamed(p.parser.value(p.display).toStdString());
            if (!display)
                return refuse(QStringLiteral("there is no display mode \"%1\"; known are %2.")
                                  .arg(p.parser.value(p.display), QString::fromStdString(ChartDisplayNames())));
            line.chartDisplay = *display;
        }
        line.file = files.front();
        return line;
    }
    // Without --chart, these options are refused rather than ignored.
    if (p.parser.isSet(p.scene) || p.parser.isSet(p.display))
        return refuse(QStringLiteral("--scene and --display go with --chart."));
    if (!files.isEmpty())
        line.file = files.front();
    // Extra files only get a printed notice: exitStatus stays unset, and the editor opens the
    // first file.
    if (files.size() > 1)
        Print(stderr, QStringLiteral("%1: only the first file is opened; not opened: %2\n")
                          .arg(name, files.mid(1).join(QStringLiteral(", "))));
    return line;
}

} // namespace korvo
