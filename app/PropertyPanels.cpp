/*
 * Builds the property panels and moves values between them and the current scene record. Each
 * panel is made empty and hidden at first. Its editors and captions are made on its first build
 * from EditorPlaces and each editor's binding, and every accessor builds the panel it needs before
 * use. showPanelOf shows the panel for a control and moves focus when it leaves a panel. fill
 * copies the record into the editors, showMixed blanks fields that differ across entries, and
 * shownValue reads an editor back. Enable rules then enable editors by list choices; the pad
 * number box also gets an error look, a clamp and arrow keys through eventFilter.
 */
#include "app/PropertyPanels.h"

#include "app/LayoutPieces.h"
#include "app/WindowLayout.h"
#include "app/TextConversion.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/Edit.h"
#include "app/widgets/FocusMovesOn.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/StepButton.h"
#include "editor/EnableRules.h"
#include "editor/PadNumberEntry.h"
#include "editor/SelectionEdit.h"
#include "scene/WholeNumber.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace korvo {

namespace {

// The editor of a binding, at its place: a list with the binding's items, a spin
// box with its range, or a text box.
QWidget* MakeEditor(QWidget* panel, const PropertyBinding& b, const EditorPlace& p)
{
    // The form chooses the widget type. The PadNumber box is narrower than the others so its step
    // button fits beside it.
    switch (b.form) {
    case ShownForm::ListPosition: {
        auto* list = Place(new DropDownList(panel), b.objectName, p.left, p.top, EditorWidth, EditorHeight);
        list->addItems(Items(b.items));
        // -1 shows no item until fill sets the stored position.
        list->setItemIndex(-1);
        list->setMaxVisibleItems(17);
        return list;
    }
    case ShownForm::Number: {
        auto* spin = Place(new SpinEdit(panel), b.objectName, p.left, p.top, EditorWidth, EditorHeight);
        spin->setRange(b.minimum, b.maximum);
        spin->setValue(0); // clamped: the lower bound where 0 is out of range
        return spin;
    }
    case ShownForm::Name: {
        auto* name = Place(new Edit(panel), b.objectName, p.left, p.top, EditorWidth, EditorHeight);
        name->setUpperCase(true);
        // What the controller holds: up to 12 printable Latin-1 characters.
        name->setPrintableLatin1Only(true);
        name->setMaxLength(SceneNameMax);
        name->setText(QStringLiteral("SCENE1"));
        return name;
    }
    case ShownForm::PadNumber: {
        auto* number = Place(new Edit(panel), b.objectName, p.left, p.top, PadNumberWidth, EditorHeight);
        number->setUpperCase(true);
        number->setCursor(Qt::SizeVerCursor);
        number->setText(QStringLiteral("0"));
        return number;
    }
    }
    return nullptr;
}

} // namespace

PropertyPanels::PropertyPanels(QWidget* client, const EditorState& state, QWidget* elsewhere)
    : QObject(client), state_(state), elsewhere_(elsewhere)
{
    for (const PanelInfo& info : AllPanels()) {
        auto* panel = Place(new QWidget(client), info.objectName, 0, 0, PanelWidth, PanelHeight);
        panel->hide();
        // The panel enum's value is the index into panels_, built_ and the per-panel tables.
        panels_[static_cast<std::size_t>(info.panel)] = panel;
    }
}

void PropertyPanels::build(PropertyPanel which)
{
    const auto index = static_cast<std::size_t>(which);
    if (built_[index])
        return;
    // Set before anything is made, so an accessor or a handler of the built signal that calls
    // build again for this panel returns at once instead of making the widgets twice.
    built_[index] = true;
    QWidget* panel = panels_[index];
    // EditorPlaces is in tab order, so this panel's editors are made in tab order as well; places
    // of other panels are skipped.
    for (const EditorPlace& p : EditorPlaces) {
        const PropertyBinding& b = BindingOf(p.editor);
        if (b.panel != which)
            continue;
        QWidget* w = MakeEditor(panel, b, p);
        editors_[static_cast<std::size_t>(p.editor)] = w;
        auto* caption = new QLabel(QString::fromLatin1(b.caption), panel);
        caption->setObjectName(QString::fromLatin1(p.captionName));
        FixedText(caption);
        // The caption sits at its own left, CaptionDrop (4) pixels below the editor's top, sized
        // to its text by adjustSize.
        caption->move(p.captionLeft, p.top + CaptionDrop);
        caption->adjustSize();
        // Made while the panel may be on the screen: shown with it.
        w->show();
        caption->show();
        if (b.form == ShownForm::PadNumber) {
            EditPadCCNumber = static_cast<Edit*>(w);
            // The button overlaps the box by one pixel and sits one pixel lower. For an editor at
            // (136, 40) it goes to (259, 41), 21 by 23 pixels.
            RxSpinButton1 = Place(new StepButton(panel), "RxSpinButton1", p.left + PadNumberWidth - 1, p.top + 1,
                                  StepButtonWidth, StepButtonHeight);
            RxSpinButton1->setFocusControl(EditPadCCNumber);
            RxSpinButton1->show();
            // The filter turns focus leaving the box into padNumberLeft and the arrow keys into
            // steps.
            EditPadCCNumber->installEventFilter(this);
        }
    }
    emit built(which);
}

void PropertyPanels::buildAll()
{
    for (const PanelInfo& info : AllPanels())
        build(info.panel);
}

bool PropertyPanels::allBuilt() const
{
    return std::all_of(built_.begin(), built_.end(), [](bool b) { return b; });
}

QWidget* PropertyPanels::editor(PropertyEditor e)
{
    // Building first means the entry is filled once its panel exists, whichever panel is showing.
    build(BindingOf(e).panel);
    return editors_[static_cast<std::size_t>(e)];
}

StepButton* PropertyPanels::padNumberButton()
{
    build(PropertyPanel::Pad);
    return RxSpinButton1;
}

Edit* PropertyPanels::padNumberBox()
{
    build(PropertyPanel::Pad);
    return EditPadCCNumber;
}

bool PropertyPanels::IsPadNumberMode(std::int64_t assignType)
{
    // Only these two assign types put a number in the pad number box.
    return assignType == ItemOf(PadAssignType::ControlChange) || assignType == ItemOf(PadAssignType::Note);
}

QList<QWidget*> PropertyPanels::tabOrder() const
{
    // Only editors already made are listed, in EditorPlaces order; unbuilt panels add nothing.
    QList<QWidget*> order;
    for (const EditorPlace& p : EditorPlaces)
        if (QWidget* w = editors_[static_cast<std::size_t>(p.editor)])
            order << w;
    return order;
}

void PropertyPanels::placeBeside(const QRect& list)
{
    for (QWidget* panel : panels_)
        panel->setGeometry(list.x() + list.width() + PanelGap, list.y(), panel->width(), list.height());
    build(PropertyPanel::Common);
    panel(PropertyPanel::Common)->show();
}

QWidget* PropertyPanels::panelHolding(QWidget* w) const
{
    for (QWidget* panel : panels_)
        if (w && panel->isAncestorOf(w))
            return panel;
    return nullptr;
}

QWidget* PropertyPanels::firstEditorOf(QWidget* shown)
{
    // Finds the panel that is shown and returns its first enabled editor in binding order. With no
    // panel shown, or none enabled, it returns elsewhere_.
    for (const PanelInfo& info : AllPanels())
        if (shown && panel(info.panel) == shown)
            for (const PropertyBinding& b : PanelBindings(info.panel))
                if (QWidget* w = editor(b.editor); w->isEnabled())
                    return w;
    return elsewhere_;
}

PropertyPanels::PanelChange PropertyPanels::showPanelOf(int controlIndex)
{
    const ControlKind kind = ControlAt(controlIndex).kind;
    QWidget* shown = nullptr;
    // A Common control other than index 0 shows no panel, so the loop below hides every panel.
    if (kind != ControlKind::Common || controlIndex == 0) {
        build(PanelOf(kind));
        shown = panel(PanelOf(kind));
    }
    // Taken before visibilities change, because hiding the focused panel would move focus on its
    // own.
    QWidget* left = panelHolding(elsewhere_->window()->focusWidget());
    if (shown)
        shown->setVisible(true);
    // The new panel is shown first so its editor can take focus. Focus moves only when it was in a
    // different panel, including the case where no panel is shown now.
    if (left && left != shown)
        firstEditorOf(shown)->setFocus(Qt::OtherFocusReason);
    for (QWidget* p : panels_)
        if (p != shown)
            p->setVisible(false);
    // focusStays is true when focus was already inside the panel shown; keepFocus uses it later.
    return {shown, left && left == shown};
}

void PropertyPanels::keepFocus(const PanelChange& change)
{
    // Focus was in the shown panel but has since left every panel (for example, its editor was
    // disabled), so it goes back to the first enabled editor.
    if (change.focusStays && !panelHolding(elsewhere_->window()->focusWidget()))
        firstEditorOf(change.shown)->setFocus(Qt::OtherFocusReason);
}

void PropertyPanels::fill(int i, const std::function<void(PropertyEditor)>& store)
{
    const ControlRef c = ControlAt(i);
    // The same rule as showPanelOf: a Common control other than index 0 fills nothing.
    if (c.kind == ControlKind::Common && i != 0)
        return;
    const PropertyPanel panel = PanelOf(c.kind);
    // Cleared on each fill; showMixed sets them again when several entries are shown.
    padTypeMixed_ = padNumberMixed_ = false;
    for (const PropertyBinding& b : PanelBindings(panel)) {
        // Each step reads the record afresh: an earlier step may have stored.
        const TSceneRecord& R = state_.Bank.Current();
        QWidget* w = editor(b.editor);
        const std::int32_t* field = BoundField(R, b, i);
        switch (b.form) {
        case ShownForm::Name:
            static_cast<QLineEdit*>(w)->setText(ShownText(SceneNameText(R)));
            break;
        case ShownForm::ListPosition:
            static_cast<DropDownList*>(w)->setItemIndex(*field);
            break;
        case ShownForm::Number: {
            auto* box = static_cast<SpinEdit*>(w);
            const QString before = box->text();
            // Value goes through setValue and is clamped to the range; the other way sets the text
            // unclamped.
            if (b.fill == FillWay::Value)
                box->setValue(FillNumber(b, *field));
            else
                box->setText(QString::number(FillNumber(b, *field)));
            // Text that did not change ran no handler: the number shown (a stored
            // number beyond the range shows as the bound) is stored all the same.
            if (box->text() == before)
                store(b.editor);
            break;
        }
        case ShownForm::PadNumber: {
            // The stored assign type decides; any other type leaves the box as it is.
            const std::int32_t type = *BoundField(R, BindingOf(PropertyEditor::PadAssignType), i);
            if (IsPadNumberMode(type))
                static_cast<QLineEdit*>(w)->setText(
                    QString::fromLatin1(PadNumberText(*field, type, state_.NoteNames).c_str()));
            break;
        }
        }
    }
    // Run after every editor holds its value, so the enables follow the filled list positions.
    runEnableRule(PanelInfoOf(panel).rule);
}

void PropertyPanels::showMixed(const std::vector<int>& entries)
{
    // Fewer than two entries cannot differ.
    if (entries.size() < 2)
        return;
    // The entries are taken to share the first entry's panel.
    const PropertyPanel panel = PanelOf(ControlAt(entries.front()).kind);
    const TSceneRecord& R = state_.Bank.Current();
    for (const PropertyBinding& b : PanelBindings(panel)) {
        if (!FieldDiffers(R, b, entries))
            continue;
        if (b.editor == PropertyEditor::PadAssignType)
            padTypeMixed_ = true;
        // These flags let the pad enables and the number look treat blank pad fields as mixed
        // rather than wrong.
        if (b.editor == PropertyEditor::PadCCNumber)
            padNumberMixed_ = true;
        // A step from an empty box starts at the number shown for the current control.
        if (b.form == ShownForm::ListPosition)
            editorAs<DropDownList>(b.editor)->setItemIndex(-1);
        else if (b.form == ShownForm::Number)
            editorAs<SpinEdit>(b.editor)->showBlank(editorAs<SpinEdit>(b.editor)->value());
        else
            editorAs<QLineEdit>(b.editor)->clear();
    }
    runEnableRule(PanelInfoOf(panel).rule);
}

std::optional<StoredValue> PropertyPanels::shownValue(PropertyEditor e)
{
    const PropertyBinding& b = BindingOf(e);
    QWidget* w = editor(e);
    switch (b.form) {
    case ShownForm::Name: {
        // A name shown as stored stays as stored: showing a name that holds a zero
        // byte, or a length byte beyond 12, rewrites nothing.
        const QString shown = static_cast<QLineEdit*>(w)->text();
        if (shown == ShownText(SceneNameText(state_.Bank.Current())))
            return std::nullopt;
        return StoredBytes(shown);
    }
    case ShownForm::ListPosition:
        // A list showing no item gives -1.
        return static_cast<std::int32_t>(static_cast<DropDownList*>(w)->itemIndex());
    case ShownForm::Number:
    case ShownForm::PadNumber: {
        // The trimmed text read as a whole number, the box's lower bound when it is
        // none; a number outside the range is stored as typed.
        const auto shown = WholeNumberOr(TrimBlanksAndControls(static_cast<QLineEdit*>(w)->text().toStdString()),
                                         b.minimum);
        return StoredNumber(b, shown);
    }
    }
    return std::nullopt;
}

void PropertyPanels::runEnableRule(EnableRule rule)
{
    // Each panel names one rule; None leaves the enables as they are.
    switch (rule) {
    case EnableRule::Velocity:
        updateVelocityEnables();
        break;
    case EnableRule::Knob:
        updateKnobEnables();
        break;
    case EnableRule::Pad:
        updatePadEnables();
        break;
    case EnableRule::Key:
        updateKeyEnables();
        break;
    case EnableRule::None:
        break;
    }
}

void PropertyPanels::updateVelocityEnables()
{
    // Each constant-velocity box is enabled by its own curve choice.
    const VelocityEnables e = VelocityEnablesFor(editorAs<DropDownList>(PropertyEditor::KeyVelocityCurve)->itemIndex(),
                                                 editorAs<DropDownList>(PropertyEditor::PadVelocityCurve)->itemIndex());
    editor(PropertyEditor::KeyConstVelocity)->setEnabled(e.keyConstVelocity);
    editor(PropertyEditor::PadConstVelocity)->setEnabled(e.padConstVelocity);
}

void PropertyPanels::updateKnobEnables()
{
    const bool on = KnobNumbersEnabled(editorAs<DropDownList>(PropertyEditor::KnobEnable)->itemIndex());
    for (PropertyEditor e : {PropertyEditor::KnobCCNumber, PropertyEditor::KnobURValue, PropertyEditor::KnobLLValue})
        editor(e)->setEnabled(on);
}

void PropertyPanels::updateKeyEnables()
{
    const bool on = KeyEditorsEnabled(editorAs<DropDownList>(PropertyEditor::KeyAssignType)->itemIndex());
    for (PropertyEditor e : {PropertyEditor::KeyCCNumber, PropertyEditor::KeyONValue, PropertyEditor::KeyOFFValue,
                             PropertyEditor::KeyBehavior})
        editor(e)->setEnabled(on);
}

void PropertyPanels::updatePadEnables()
{
    const int type = padAssignType();
    // No type chosen gives MixedPadEnables only when the types differ; otherwise PadEnablesFor
    // gets -1.
    const PadEnables e = type < 0 && padTypeMixed_ ? MixedPadEnables : PadEnablesFor(type);
    RxSpinButton1->setEnabled(e.number);
    EditPadCCNumber->setEnabled(e.number);
    editor(PropertyEditor::PadONValue)->setEnabled(e.values);
    editor(PropertyEditor::PadOFFValue)->setEnabled(e.values);
    editor(PropertyEditor::PadBehavior)->setEnabled(e.behaviour);
    editor(PropertyEditor::PadMIDICh)->setEnabled(e.behaviour);
    // The error look depends on the type, so it is redone whenever the enables change.
    updatePadNumberLook();
}

// Text the pad number box does not understand (it stores 0) shows in the error
// colour until corrected, with what the box accepts as its tooltip.
void PropertyPanels::updatePadNumberLook()
{
    const int mode = padAssignType();
    const std::string text = StoredBytes(EditPadCCNumber->text());
    // An empty box over pads with different numbers is no mistake.
    const bool understood = !IsPadNumberMode(mode) || PadNumberUnderstood(text, mode, state_.NoteNames) ||
                            (padNumberMixed_ && text.empty());
    EditPadCCNumber->setProblem(
        understood ? QString() : QString::fromLatin1(PadNumberAccepted(mode, state_.NoteNames).c_str()));
}

int PropertyPanels::padAssignType()
{
    return editorAs<DropDownList>(PropertyEditor::PadAssignType)->itemIndex();
}

QString PropertyPanels::padNumberText()
{
    return padNumberBox()->text();
}

void PropertyPanels::setPadNumberText(const QString& text)
{
    padNumberBox()->setText(text);
}

bool PropertyPanels::isPadNumberBox(const QWidget* w) const
{
    return w && w == EditPadCCNumber;
}

void PropertyPanels::finishPadNumber()
{
    const int mode = padAssignType();
    // Only Control Change numbers are clamped; Note text stays as typed.
    if (mode != ItemOf(PadAssignType::ControlChange))
        return;
    const std::string text = StoredBytes(EditPadCCNumber->text());
    // Text that is no number stays as typed (shown as not understood).
    if (!PadNumberUnderstood(text, mode, state_.NoteNames))
        return;
    const std::int32_t number = ReadPadNumber(text, mode, state_.NoteNames);
    if (number < 0 || number > 127)
        EditPadCCNumber->setText(QString::number(std::clamp(number, 0, 127)));
}

bool PropertyPanels::eventFilter(QObject* watched, QEvent* e)
{
    // FocusMovesOn decides whether focus really moved on before padNumberLeft is sent.
    if (watched == EditPadCCNumber && e->type() == QEvent::FocusOut &&
        FocusMovesOn(static_cast<QFocusEvent*>(e), EditPadCCNumber))
        emit padNumberLeft();
    // EditPadCCNumberKeyDown: the arrow keys step like the two halves of the button.
    if (watched == EditPadCCNumber && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit padNumberStep(key == Qt::Key_Up ? +1 : -1);
            // Consumed, so the box does not also handle Up or Down itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace korvo
