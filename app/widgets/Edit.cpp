#include "app/widgets/Edit.h"

#include "app/widgets/WindowShortcuts.h"

#include <QValidator>
#include <algorithm>

namespace korvo {

namespace {

// One character's capital where it is a single Latin-1 character ("a" gives "A";
// "ß", "ÿ" and "µ" have none there and stay).
QChar Capital(QChar c)
{
    const QChar upper = c.toUpper();
    return upper.unicode() <= 0xFF ? upper : c;
}

} // namespace

bool IsPrintableLatin1(QChar c)
{
    return c.unicode() <= 0xFF && c.isPrint();
}

// Runs on every change to the text; looks only at the characters that a change of
// the user put in, which end at the caret.
class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(Edit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& pos) const override
    {
        // Text set from code: the box's undo history has just been cleared.
        if (!edit_->isUndoAvailable())
            return Acceptable;
        const QString& before = edit_->shown_;
        const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        const qsizetype tail = input.size() - end;
        // What follows the caret is unchanged text; what precedes it and differs
        // from the text before is new.
        const qsizetype endBefore = before.size() - tail;
        qsizetype start = 0;
        if (endBefore >= 0 && QStringView(before).sliced(endBefore) == QStringView(input).sliced(end))
            while (start < end && start < endBefore && before[start] == input[start])
                ++start;
        for (qsizetype i = start; i < end; ++i) {
            if (edit_->printableLatin1Only_ && !IsPrintableLatin1(input[i]))
                return Invalid;
            if (edit_->upperCase_)
                input[i] = Capital(input[i]);
        }
        return Acceptable;
    }

private:
    Edit* edit_;
};

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new TypedTextValidator(this));
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

void Edit::setProblem(const QString& description)
{
    if (description == problem_)
        return;
    problem_ = description;
    setToolTip(description);
    // Only the text colour is set; every other role follows the inherited palette.
    QPalette mark;
    if (!description.isEmpty())
        mark.setColor(QPalette::Text, ErrorTextColour(palette()));
    setPalette(mark);
}

bool Edit::event(QEvent* e)
{
    if (LeaveShortcutToWindow(e))
        return true;
    return QLineEdit::event(e);
}

QColor ErrorTextColour(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 110, 110) : QColor(200, 0, 0);
}

} // namespace korvo
