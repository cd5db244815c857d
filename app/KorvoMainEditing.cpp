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
#include "editor/SelectionEdit.h"

#include <QLineEdit>
#include <algorithm>

namespace korvo {

namespace {

QString StepName(const PropertyBinding& b, int controlIndex)
{
    const std::string control = b.panel == PropertyPanel::Common ? "Common" : ControlEntryName(controlIndex);
    return QString::fromStdString(control + " " + b.caption);
}

// An edit over several controls: "Knobs CC Number (4)".
QString StepName(const PropertyBinding& b, const ControlSelection& selection)
{
    return QString::fromStdString(SelectionStepName(selection.kind(), b.caption, selection.count()));
}

// Whether an edit of the panel goes to every selected control, rather than the
// one shown (a fill only ever rewrites the control it shows).
bool EditsSeveral(const ControlSelection& selection, bool filling)
{
    return !filling && selection.count() > 1;
}

// Typing in one box over one selection merges into one undo step; over another
// selection it starts a new one.
int SeveralMergeKey(PropertyEditor editor, const ControlSelection& selection)
{
    return static_cast<int>(editor) + PropertyEditorCount * static_cast<int>(1 + selection.generation() % 0x10000);
}

} // namespace

void TFormMain::ConnectEditors(PropertyPanel panel)
{
    // Text and spin boxes store whenever their text changes, by the user or by
    // code; drop-down lists only for the user's choice.
    for (const PropertyBinding& b : PanelBindings(panel)) {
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
    if (panel == PropertyPanel::Pad) {
        ConnectGuarded(Panels->padNumberButton(), &StepButton::topClick, &TFormMain::RxSpinButton1TopClick);
        ConnectGuarded(Panels->padNumberButton(), &StepButton::bottomClick, &TFormMain::RxSpinButton1BottomClick);
    }
    BuildTabOrder();
}

// Fills the panel of a control-list entry. Text and spin boxes whose text changes
// run their handlers at once, as a user's edit would.
void TFormMain::FillPanel(int i)
{
    filling_ = true;
    Panels->fill(i, [this](PropertyEditor editor) { StoreEdit(editor); });
    filling_ = false;
    // Over several controls, an editor whose field differs among them shows nothing.
    blanking_ = true;
    Panels->showMixed(state_.Selection.entries());
    blanking_ = false;
}

// The change handler of every editor but the pad number's own: run the enable rule,
// read the editor as its binding says, store, and show the overview again.
void TFormMain::StoreEdit(PropertyEditor editor)
{
    const PropertyBinding& b = BindingOf(editor);
    Panels->runEnableRule(b.rule);
    if (Document->applyingStep() || blanking_)
        return;
    const int i = ControlList->itemIndex();
    const std::optional<StoredValue> value = Panels->shownValue(editor);
    if (!value)
        return;
    if (EditsSeveral(state_.Selection, filling_))
        RecordStep(StepName(b, state_.Selection),
                   [&] { StoreIntoEach(state_.Bank.Current(), b, state_.Selection.entries(), *value); },
                   SeveralMergeKey(editor, state_.Selection));
    else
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
    if (EditsSeveral(state_.Selection, filling_)) {
        // Each pad keeps its own number; the panel shows them afresh.
        RecordStep(StepName(BindingOf(PropertyEditor::PadAssignType), state_.Selection), [&] {
            StorePadAssignType(state_.Bank.Current(), state_.Selection.entries(), t);
            FillPanel(i);
        });
        ShowOverview();
        return;
    }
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
    if (Document->applyingStep() || blanking_)
        return;
    const int t = Panels->padAssignType();
    const int i = ControlList->itemIndex();
    const PropertyBinding& b = BindingOf(PropertyEditor::PadCCNumber);
    if (PropertyPanels::IsPadNumberMode(t) && EditsSeveral(state_.Selection, filling_))
        RecordStep(StepName(b, state_.Selection), [&] {
            StoreIntoEach(state_.Bank.Current(), b, state_.Selection.entries(),
                          ReadPadNumber(StoredBytes(Panels->padNumberText()), t, state_.NoteNames));
        }, SeveralMergeKey(PropertyEditor::PadCCNumber, state_.Selection));
    else if (PropertyPanels::IsPadNumberMode(t))
        RecordStep(StepName(b, i), [&] {
            StoreProperty(state_.Bank.Current(), b, i,
                          ReadPadNumber(StoredBytes(Panels->padNumberText()), t, state_.NoteNames));
        }, static_cast<int>(PropertyEditor::PadCCNumber));
    ShowOverview();
}

void TFormMain::StepPadNumberBy(int step)
{
    const int t = Panels->padAssignType();
    std::string from = StoredBytes(Panels->padNumberText());
    // An empty box over pads with different numbers steps from the current pad's.
    if (from.empty() && state_.Selection.count() > 1)
        if (const std::int32_t* n = BoundField(state_.Bank.Current(), BindingOf(PropertyEditor::PadCCNumber),
                                               state_.Selection.current()))
            from = PadNumberText(*n, t, state_.NoteNames);
    const std::string next = StepPadNumber(from, t, step, state_.NoteNames);
    // Each step of the button or an arrow key is an undo step of its own.
    const PropertyBinding& b = BindingOf(PropertyEditor::PadCCNumber);
    RecordStep(state_.Selection.count() > 1 ? StepName(b, state_.Selection) : StepName(b, ControlList->itemIndex()),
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
