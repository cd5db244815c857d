// The window on a dark desktop palette (Fusion): every caption keeps a contrast of
// at least 4.5 : 1 against what is painted behind it.
#include "UserActions.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace korvo;
using namespace korvo::test;

namespace {

// White text on a grey of 53 for windows and buttons and 35 for bases, blue highlight, and grey
// 127 for the disabled text roles.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor c)
{
    const auto channel = [](int v) {
        // Each 0 to 255 channel is linearised by the sRGB curve before the weighted sum; 53 gives
        // s ≈ 0.208 and a linear value of about 0.036.
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 terms keep the ratio finite for black; white on the window grey gives (1 + 0.05) /
    // (0.036 + 0.05) ≈ 12.3 : 1, and white on black 21 : 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A label's background is its most common colour; its text the pixel that differs
// most from it.
struct Measured {
    QColor text, background;
    double contrast;
};

Measured Measure(const QImage& shot, const QRect& area)
{
    // Counts each pixel colour inside the label's rectangle, edge pixels included.
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // Starting from the background at 1.0, a label of one colour only measures 1.0 and fails the
    // check; otherwise the colour with the highest contrast against the background wins.
    Measured m{QColor(background), QColor(background), 1.0};
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (const double c = Contrast(QColor(it.key()), QColor(background)); c > m.contrast)
            m = {QColor(it.key()), QColor(background), c};
    return m;
}

} // namespace

class ReadableColoursTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsStandOutOnADarkPalette();
};

void ReadableColoursTest::initTestCase()
{
    // Fusion paints with the application palette, so both are set before any window is made.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
}

// Each panel in turn (Common, a group, a knob, a pad, a key). KORVO_SCREENSHOTS names
// a folder for the pictures of the window.
void ReadableColoursTest::captionsStandOutOnADarkPalette()
{
    WindowFixture f;
    TFormMain& w = f.window();
    const QString shots = qEnvironmentVariable("KORVO_SCREENSHOTS");
    double lowest = 100;
    QStringList figures;
    for (int entry : {0, 1, 5, 13, 21}) {
        Select(w, entry);
        // One picture of the whole window per panel; each label's rectangle is mapped into its
        // coordinates.
        const QImage shot = w.grab().toImage();
        if (!shots.isEmpty())
            shot.save(QStringLiteral("%1/dark-palette-%2.png").arg(shots).arg(entry));
        for (QLabel* label : w.findChildren<QLabel*>()) {
            // Hidden and empty labels have no caption to measure, and overlay labels are left out
            // as well.
            if (!label->isVisible() || label->text().isEmpty() || label->inherits("korvo::OverlayLabel"))
                continue;
            const QRect area(label->mapTo(&w, QPoint(0, 0)), label->size());
            const Measured m = Measure(shot, area);
            lowest = std::min(lowest, m.contrast);
            figures << QStringLiteral("%1 \"%2\": %3 : 1 (%4 on %5)")
                           .arg(label->objectName(), label->text())
                           .arg(m.contrast, 0, 'f', 1)
                           .arg(m.text.name(), m.background.name());
            // Fails on the first caption under 4.5 : 1, with its measured colours in the message.
            QVERIFY2(m.contrast >= 4.5, qPrintable(figures.last()));
        }
    }
    // The same caption can read the same on several panels, so repeated figures are printed once.
    figures.removeDuplicates();
    for (const QString& line : figures)
        qInfo("%s", qPrintable(line));
    qInfo("lowest contrast: %.1f : 1", lowest);
}

QTEST_MAIN(ReadableColoursTest)
#include "ReadableColoursTest.moc"
