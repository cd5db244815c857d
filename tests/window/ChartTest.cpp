// Charts of the scenes: File > Export Chart in each format, File > Print Chart,
// and korvo-editor --chart without a window. The PDF's text is read with pdftotext.
#include "WindowFixture.h"
#include "app/ControllerArtwork.h"
#include "files/SceneFile.h"
#include "scene/DefaultParams.h"
#include "scene/TextLines.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace korvo;
using namespace korvo::test;

// Each private slot is one test case, and QTEST_MAIN at the end runs them in the order declared.
// The first three drive a window built by WindowFixture. The last two start the editor program as
// a separate process.
class ChartTest : public QObject {
    Q_OBJECT
private slots:
    void exportWritesTheFormatOfTheExtension();
    void exportThatCannotBeWrittenLeavesNothing();
    void printGoesThroughThePrintDialog();
    void chartCommandWritesEveryScenesControls();
    void chartCommandRefusesBadArguments();
};

namespace {

// Runs a program and returns its standard output, decoded as UTF-8. When asked, it also gives the
// exit status and the standard error, decoded in the local 8-bit encoding. A non-empty folder
// becomes the child's working directory.
QString Run(const QString& program, const QStringList& arguments, int* status = nullptr,
            const QString& folder = {}, QString* errors = nullptr)
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    // No display: --chart needs none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these removed, the child cannot reach the display the tests run on, so a passing
    // --chart run shows that it needs no display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // waitForFinished returns false on a 60-second timeout or when the program never started.
    // qFatal then ends the whole test binary, not just the current case.
    if (!p.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    // A crash is reported as -1 so that it cannot pass for any exit code the program returns
    // itself.
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line that pdfinfo prints, and mid(6) skips those six characters. The result
// is 0 when no such line appears, for example for a missing file, or when the rest is not a
// number.
int PdfPages(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

QString PdfPageText(const QString& path, int page)
{
    // "-f n -l n" limits pdftotext to page n alone, and "-" sends the text to standard output,
    // which Run returns.
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                QStringLiteral("-")});
}

// True once any start element is named svg and the reader has reached the end of the file without
// an error. The !svg guard keeps the flag set after that element. Reading to the end matters,
// because hasError then covers the whole file and not just its start.
bool ParsesAsSvg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    bool svg = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !svg)
            svg = xml.name() == QLatin1String("svg");
    return svg && !xml.hasError();
}

} // namespace

void ChartTest::exportWritesTheFormatOfTheExtension()
{
    WindowFixture f;
    TFormMain& w = f.window();
    const struct {
        const char* name;
        std::function<bool(const QString&)> holds;
    } cases[] = {
        {"chart.pdf", [](const QString& p) { return PdfPages(p) == 4; }},
        {"chart.SVG", ParsesAsSvg},
        {"chart.png",
         [](const QString& p) {
             const QImage image(p);
             // Compares the image's aspect ratio with the picture's by cross-multiplying, which
             // keeps the comparison in integers. For a 4:3 picture, for example, a 1600×1200 image
             // passes because 1600·3 == 1200·4. The second test requires at least the picture's
             // own width.
             return image.width() * ControllerPictureHeight == image.height() * ControllerPictureWidth &&
                    image.width() >= ControllerPictureWidth;
         }},
    };
    for (const auto& c : cases) {
        const QString path = f.path(QString::fromLatin1(c.name));
        // Queues the name the faked save dialog hands back. The suggested name checked next is the
        // same on every export, whatever was saved before.
        f.dialogs.files = {path};
        Find<QAction>(w, "ExportChart1")->trigger();
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("save chart: Korvo scenes chart.pdf"));
        QVERIFY2(c.holds(path), c.name);
    }
    // Cancelled: nothing happens.
    f.dialogs.shown.clear();
    Find<QAction>(w, "ExportChart1")->trigger();
    // shown was just cleared, so comparing the whole list proves the dialog was the only thing
    // shown: no warning followed it.
    QCOMPARE(f.dialogs.shown, QStringList{"save chart: Korvo scenes chart.pdf"});
}

void ChartTest::exportThatCannotBeWrittenLeavesNothing()
{
    WindowFixture f;
    TFormMain& w = f.window();
    const QString missingFolder = f.path(QStringLiteral("missing/chart.pdf"));
    const QString unknown = f.path(QStringLiteral("chart.jpg"));
    // One queued name per trigger: the first is in a folder that does not exist, the second has an
    // extension that is not supported.
    f.dialogs.files = {missingFolder, unknown};
    Find<QAction>(w, "ExportChart1")->trigger();
    // Only the start of the warning is fixed. The reason that follows ": " comes from the failed
    // write, so the test uses startsWith.
    QVERIFY2(f.dialogs.shown.last().startsWith(
                 QStringLiteral("warn: The chart cannot be written to \"%1\": ").arg(missingFolder)),
             qPrintable(f.dialogs.shown.last()));
    Find<QAction>(w, "ExportChart1")->trigger();
    QCOMPARE(f.dialogs.shown.last(),
             QStringLiteral("warn: A chart is written as a .pdf, .svg or .png file, not as \"%1\".").arg(unknown));
    QVERIFY(!QFile::exists(missingFolder) && !QFile::exists(unknown));
    // Nothing else was left in the folder either (QSaveFile's temporary file).
    QCOMPARE(QDir(f.dir()).entryList({QStringLiteral("chart*")}, QDir::Files), QStringList());
}

void ChartTest::printGoesThroughThePrintDialog()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(f.dialogs.shown, QStringList{"print"}); // cancelled: nothing printed

    const QString printed = f.path(QStringLiteral("printed.pdf"));
    // The faked print dialog calls this to set up the printer. Writing the pages to a PDF file
    // lets the same pdfinfo and pdftotext helpers check what was printed.
    f.dialogs.printer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
    };
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(PdfPages(printed), 4);
    QVERIFY(PdfPageText(printed, 2).contains(QLatin1String("Scene 2: SCENE2")));
}

// The shipped defaults in a scene file: every page names its scene and holds every
// control's name and number.
void ChartTest::chartCommandWritesEveryScenesControls()
{
    QTemporaryDir dir;
    WriteStartupFiles(dir.path());
    SceneBank bank;
    // The bank is loaded from the DefPara.ini that WriteStartupFiles wrote. It is kept so that
    // each page can be compared with its scene's record.
    LoadDefaults(bank, LoadTextLines((dir.path() + QStringLiteral("/DefPara.ini")).toStdString()));
    const QString scenes = dir.filePath(QStringLiteral("defaults.kvo"));
    {
        QFile file(scenes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string bytes = SceneFileBytes(bank);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const QString chart = dir.filePath(QStringLiteral("chart.pdf"));
    int status = -1;
    QString errors;
    // The editor runs in the folder that holds the startup files. Standard error is captured so
    // that it can be inspected if the run fails.
    Run(QStringLiteral(KORVO_EDITOR), {QStringLiteral("--chart"), chart, scenes}, &status, dir.path(), &errors);
    QCOMPARE(status, 0);
    QCOMPARE(PdfPages(chart), 4);
    // Page s holds scene s, which is stored at Scenes[s - 1].
    for (int s = 1; s <= SceneCount; ++s) {
        const TSceneRecord& r = bank.Scenes[static_cast<std::size_t>(s - 1)];
        const QString text = PdfPageText(chart, s);
        QVERIFY(text.contains(QStringLiteral("Scene %1: %2").arg(s).arg(QString::fromStdString(SceneNameAsShown(r)))));
        for (int i = 1; i <= OverlayLabelCount; ++i) {
            const ControlRef c = ControlAt(i);
            // The message carries i, so a failure names the control whose name is missing.
            QVERIFY2(text.contains(QString::fromStdString(ControlName(c.kind, c.element))), qPrintable(QString::number(i)));
        }
        // Each knob's and key's number must appear as "CC n" somewhere on the page. contains
        // cannot tell which control a number is printed beside.
        for (int k = 0; k < KnobCount; ++k)
            QVERIFY(text.contains(QStringLiteral("CC %1").arg(r.KonbCCNumber[k])));
        for (int k = 0; k < KeyCount; ++k)
            QVERIFY(text.contains(QStringLiteral("CC %1").arg(r.KeyCCNumber[k])));
    }

    // --scene: that scene alone; a display mode by its name in the list.
    Run(QStringLiteral(KORVO_EDITOR),
        {QStringLiteral("--chart"), chart, QStringLiteral("--scene"), QStringLiteral("3"), QStringLiteral("--display"),
         QStringLiteral("On Value"), scenes},
        &status, dir.path());
    QCOMPARE(status, 0);
    QCOMPARE(PdfPages(chart), 1);
    QVERIFY(PdfPageText(chart, 1).contains(QLatin1String("Scene 3: SCENE3")));
}

void ChartTest::chartCommandRefusesBadArguments()
{
    QTemporaryDir dir;
    WriteStartupFiles(dir.path());
    const QString scenes = dir.filePath(QStringLiteral("short.kvo"));
    {
        QFile file(scenes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100 zero bytes are far shorter than a scene file, so reading it fails with the "Read
        // beyond end of file" expected below.
        file.write(QByteArray(100, '\0'));
    }
    const QString chart = dir.filePath(QStringLiteral("chart.pdf"));
    const struct {
        QStringList arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"--chart", chart, dir.filePath("missing.kvo")}, 2, "missing.kvo"},
        {{"--chart", chart, scenes}, 2, "Read beyond end of file"},
        {{"--chart", chart, dir.path()}, 2, "it is a folder"},
        {{"--chart", chart, "--display", "loudness", scenes}, 2, "there is no display mode \"loudness\""},
        {{"--chart", chart, "--scene", "5", scenes}, 2, "--scene takes 1 to 4"},
        {{"--chart", chart}, 2, "--chart needs one scene file"},
        {{"--chart", "", scenes}, 2, "--chart needs the name of the chart"},
        {{"--display", "all", scenes}, 2, "--scene and --display go with --chart"},
        {{"--chart", dir.filePath("no/such/folder.pdf"), dir.filePath("missing.kvo")}, 2, "missing.kvo"},
    };
    for (const auto& c : cases) {
        int status = -1;
        QString errors;
        Run(QStringLiteral(KORVO_EDITOR), c.arguments, &status, dir.path(), &errors);
        QVERIFY2(status == c.status, qPrintable(c.arguments.join(' ') + ": " + errors));
        QVERIFY2(errors.contains(QLatin1String(c.says)), qPrintable(errors));
        // No row may leave a chart file behind.
        QVERIFY(!QFile::exists(chart));
    }

    // A chart that cannot be written: the reason, status 1, nothing left.
    int status = -1;
    QString errors;
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder.pdf"));
    // A bank that was not loaded with defaults is enough here, since only a readable scene file is
    // needed.
    SceneBank bank;
    const QString good = dir.filePath(QStringLiteral("good.kvo"));
    {
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string bytes = SceneFileBytes(bank);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    Run(QStringLiteral(KORVO_EDITOR), {QStringLiteral("--chart"), unwritable, good}, &status, dir.path(), &errors);
    // Status 1 marks a chart that could not be written, apart from the status 2 given to bad
    // arguments and bad scene files.
    QCOMPARE(status, 1);
    QVERIFY2(errors.contains(QStringLiteral("The chart cannot be written to \"%1\"").arg(unwritable)), qPrintable(errors));
    // The editor must not create the missing folder in order to write the chart.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("no"))).exists());
}

// The class is declared in this .cpp file, so the moc output included on the next line is needed
// for Q_OBJECT to link.
QTEST_MAIN(ChartTest)
#include "ChartTest.moc"
