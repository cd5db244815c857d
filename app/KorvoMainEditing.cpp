// Storing every edit of the property panels through the table of property
// bindings, each store an undo step.
#include "app/KorvoMain.h"
#include "app/PropertyPanels.h"
#include "app/SceneDocument.h"
#include "app/TextConversion.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/StepButton.h"
#include "editor/ControlIndex.h"
#include "editor/PadNumberEntry.h"

#include <QLineEdit>
#include <algorithm>

namespace korvo {

namespace {

QString StepName(const PropertyBinding& b, int controlIndex)
{
    const std::string control = b.panel == PropertyPanel::Common ? "Common" : ControlEntryName(controlIndex);
    return QString::fromStdString(control + " " + b.caption);
}

} // namespace

void TFormMain::ConnectEditors()
{
    // Text and spin boxes store whenever their text changes, by the user or by
    // code; drop-down lists only for the user's choice.
    for (const PropertyBinding& b : AllBindings()) {
        QWidget* w = Panels->editor(b.editor);
        const PropertyEditor editor = b.editor;
        const auto store = [this, editor] { StoreEdit(editor); };
        if (editor == PropertyEditor::PadAssignType) {
            ConnectGuarded(static_cast<DropDownList*>(w), &DropDownList::changedByUser,
                           &TFormMain::SelPadAssignTypeChange);
        } else if (editor == PropertyEditor::PadCCNumber) {
            connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, Panels, &PropertyPanels::updatePadNumberLook);
            ConnectGuarded(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, &TFormMain::EditPadCCNumberChange);
        } else if (auto* list = qobject_cast<DropDownList*>(w)) {
            ConnectGuarded(list, &DropDownList::changedByUser, store);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            ConnectGuarded(box, &QLineEdit::textChanged, store);
        }
    }

    ConnectGuarded(Panels->padNumberButton(), &StepButton::topClick, &TFormMain::RxSpinButton1TopClick);
    ConnectGuarded(Panels->padNumberButton(), &StepButton::bottomClick, &TFormMain::RxSpinButton1BottomClick);
    ConnectGuarded(Panels, &PropertyPanels::padNumberLeft, &TFormMain::FinishPadNumber);
    ConnectGuarded(Panels, &PropertyPanels::padNumberStep, &TFormMain::StepPadNumberBy);
}

// Fills the panel of a control-list entry. Text and spin boxes whose text changes
// run their handlers at once, as a user's edit would.
void TFormMain::FillPanel(int i)
{
    Panels->fill(i, [this](PropertyEditor editor) { StoreEdit(editor); });
}

// The change handler of every editor but the pad number's own: run the enable rule,
// read the editor as its binding says, store, and show the overview again.
void TFormMain::StoreEdit(PropertyEditor editor)
{
    const PropertyBinding& b = BindingOf(editor);
    Panels->runEnableRule(b.rule);
    if (Document->applyingStep())
        return;
    const int i = ControlList->itemIndex();
    const std::optional<StoredValue> value = Panels->shownValue(editor);
    if (!value)
        return;
    RecordStep(StepName(b, i), [&] { StoreProperty(state_.Bank.Current(), b, i, *value); },
               static_cast<int>(editor));
    ShowOverview();
}

// --- The pad number: a control-change number or a note name ---

void TFormMain::SelPadAssignTypeChange()
{
    const int t = Panels->padAssignType();
    Panels->runEnableRule(EnableRule::Pad);
    if (Document->applyingStep())
        return;
    const int i = ControlList->itemIndex();
    RecordStep(StepName(BindingOf(PropertyEditor::PadAssignType), i), [&] {
        TSceneRecord& R = state_.Bank.Current();
        StoreProperty(R, BindingOf(PropertyEditor::PadAssignType), i, std::int32_t{t});
        if (const std::int32_t* number = BoundField(R, BindingOf(PropertyEditor::PadCCNumber), i)) {
            // Note shows the name at min(number, 120); the read-back then stores it.
            const std::int64_t shown = t == ItemOf(PadAssignType::Note) ? std::min<std::int64_t>(*number, 120) : *number;
            if (PropertyPanels::IsPadNumberMode(t))
                Panels->setPadNumberText(QString::fromLatin1(PadNumberText(shown, t, state_.NoteNames).c_str()));
        }
    });
    ShowOverview();
}

void TFormMain::EditPadCCNumberChange()
{
    if (Document->applyingStep())
        return;
    const int t = Panels->padAssignType();
    const int i = ControlList->itemIndex();
    const PropertyBinding& b = BindingOf(PropertyEditor::PadCCNumber);
    if (PropertyPanels::IsPadNumberMode(t))
        RecordStep(StepName(b, i), [&] {
            StoreProperty(state_.Bank.Current(), b, i,
                          ReadPadNumber(StoredBytes(Panels->padNumberText()), t, state_.NoteNames));
        }, static_cast<int>(PropertyEditor::PadCCNumber));
    ShowOverview();
}

void TFormMain::StepPadNumberBy(int step)
{
    const std::string next =
        StepPadNumber(StoredBytes(Panels->padNumberText()), Panels->padAssignType(), step, state_.NoteNames);
    // Each step of the button or an arrow key is an undo step of its own.
    RecordStep(StepName(BindingOf(PropertyEditor::PadCCNumber), ControlList->itemIndex()),
               [&] { Panels->setPadNumberText(QString::fromLatin1(next.c_str())); });
}

void TFormMain::RxSpinButton1TopClick()
{
    StepPadNumberBy(+1);
}

void TFormMain::RxSpinButton1BottomClick()
{
    StepPadNumberBy(-1);
}

void TFormMain::FinishPadNumber()
{
    Panels->finishPadNumber();
}

} // namespace korvo
