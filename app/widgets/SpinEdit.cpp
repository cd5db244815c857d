#include "app/widgets/SpinEdit.h"

#include "app/widgets/FocusMovesOn.h"
#include "app/widgets/WindowShortcuts.h"
#include "scene/WholeNumber.h"

#include <QKeyEvent>
#include <QValidator>
#include <QToolButton>
#include <algorithm>

namespace korvo {

namespace {

constexpr int ButtonWidth = 16;

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Lets through only what a whole number is typed with: digits, plus and minus. A
// regular expression validator does the same, but compiles its pattern (and loads
// the expression library's code) while the window is being built.
class NumberCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return std::all_of(input.cbegin(), input.cend(),
                           [](QChar c) { return IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-'); })
                   ? Acceptable
                   : Invalid;
    }
};

// A sign or none, then digits only.
bool IsSignedDigits(QStringView text)
{
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        text = text.sliced(1);
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), IsDigit);
}

QToolButton* MakeStepButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    return b;
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent), up_(MakeStepButton(this, Qt::UpArrow)), down_(MakeStepButton(this, Qt::DownArrow))
{
    setValidator(new NumberCharacters(this));
    setCursor(Qt::SizeVerCursor);
    setAcceptDrops(false);
    setTextMargins(0, 0, ButtonWidth, 0);
    QLineEdit::setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            blankStepFrom_.reset();
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        setFocus(Qt::MouseFocusReason);
        stepBy(1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        setFocus(Qt::MouseFocusReason);
        stepBy(-1);
    });
}

void SpinEdit::setRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = maximum;
}

int SpinEdit::clamp(long long v) const
{
    return static_cast<int>(std::clamp<long long>(v, min_, max_));
}

int SpinEdit::value() const
{
    return ParseWholeNumber(text().toStdString()).value_or(min_);
}

void SpinEdit::setValue(long long v)
{
    setText(QString::number(clamp(v)));
}

void SpinEdit::stepBy(int steps)
{
    const long long from = text().isEmpty() && blankStepFrom_ ? *blankStepFrom_ : value();
    setValue(clamp(from + steps));
}

void SpinEdit::showBlank(long long stepFrom)
{
    clear();
    blankStepFrom_ = stepFrom;
}

bool SpinEdit::event(QEvent* e)
{
    if (LeaveShortcutToWindow(e))
        return true;
    return QLineEdit::event(e);
}

void SpinEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        stepBy(e->key() == Qt::Key_Up ? 1 : -1);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SpinEdit::focusOutEvent(QFocusEvent* e)
{
    // Only a number outside the range is corrected, and only when the focus moves
    // on to another widget of this window; other text stays as typed.
    if (FocusMovesOn(e, this))
        finishTyping();
    QLineEdit::focusOutEvent(e);
}

void SpinEdit::finishTyping()
{
    const QString shown = text();
    if (const auto typed = ParseWholeNumber(shown.toStdString())) {
        if (clamp(*typed) != *typed)
            setValue(*typed);
        return;
    }
    // Digits beyond what a 32-bit number holds are beyond the range too.
    if (IsSignedDigits(shown))
        setValue(shown.startsWith(QLatin1Char('-')) ? min_ : max_);
}

void SpinEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    const int half = height() / 2;
    up_->setGeometry(width() - ButtonWidth - 1, 1, ButtonWidth, half - 1);
    down_->setGeometry(width() - ButtonWidth - 1, half, ButtonWidth, height() - half - 1);
}

} // namespace korvo
