#pragma once
// The property panels part of the main window: the five panels (Common, Group,
// knob or slider, pad, key), each with its editors and their captions, built from
// the binding table and the panel layout table. It fills a panel from the current
// scene, reads what an editor shows, runs the enable rules and keeps the pad
// number box's look; storing and undo are the window's.
//
// A panel's editors are made when first needed (the panel shown, an editor asked
// for) or by buildAll, which the window runs once it is on the screen: the window
// then shows itself without waiting for the four panels it does not show.

#include "editor/EditorState.h"
#include "editor/PropertyBindings.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QRect;
class QWidget;

namespace korvo {

class DropDownList;
class Edit;
class StepButton;

class PropertyPanels : public QObject {
    Q_OBJECT
public:
    // Makes the panels, hidden and still empty, on client. state: what they fill
    // from; elsewhere: where the focus goes from a panel that has no editor to take it.
    PropertyPanels(QWidget* client, const EditorState& state, QWidget* elsewhere);

    // Makes the editors of every panel not yet built.
    void buildAll();
    bool allBuilt() const;

    // Whether a pad assign type has a number (a control-change number or a note).
    static bool IsPadNumberMode(std::int64_t assignType);

    // An editor, made with its panel when it is not yet.
    QWidget* editor(PropertyEditor editor);
    QWidget* panel(PropertyPanel panel) const { return panels_[static_cast<std::size_t>(panel)]; }
    // The editors made so far, in tab order.
    QList<QWidget*> tabOrder() const;
    StepButton* padNumberButton();

    // Stacks the panels beside the control list, as high as it, and shows Common.
    void placeBeside(const QRect& list);
    // The panel w lies in, or nullptr.
    QWidget* panelHolding(QWidget* w) const;
    // The panel's first editor that takes the focus; elsewhere when there is none.
    QWidget* firstEditorOf(QWidget* panel);

    // Shows the panel of a control-list entry (none for an entry without one) and
    // hides the others. The focus stays where the user put it; in a box of a panel
    // that goes, it moves to the first editor of the new panel, not along the
    // focus chain.
    struct PanelChange {
        QWidget* shown;
        bool focusStays; // the focus was in the panel shown
    };
    PanelChange showPanelOf(int controlIndex);
    // After the fill: a box that the fill disabled (a paste, an undo) has passed the
    // focus along the focus chain; it goes to the panel's first editor instead.
    void keepFocus(const PanelChange& change);

    // Fills the panel of a control-list entry in the panel's order. A number box
    // whose text stays as it was runs store (a changed text runs its handler).
    void fill(int controlIndex, const std::function<void(PropertyEditor)>& store);
    // After a fill over several selected controls (the first entries' panel): an
    // editor whose field differs among them shows no value, an empty box or no
    // list item, until it is edited.
    void showMixed(const std::vector<int>& entries);
    // What an editor shows, as its binding stores it; none for a name shown as
    // stored.
    std::optional<StoredValue> shownValue(PropertyEditor editor);

    void runEnableRule(EnableRule rule);
    // Text the pad number box does not understand shows in the error colour.
    void updatePadNumberLook();

    int padAssignType();
    QString padNumberText();
    void setPadNumberText(const QString& text);
    bool isPadNumberBox(const QWidget* w) const;
    // In Control Change mode a number beyond 0..127 becomes the nearer bound.
    void finishPadNumber();

signals:
    // A panel's editors were made: the window connects them and orders the tab key.
    void built(korvo::PropertyPanel panel);
    // The pad number box lost the focus to another widget of the window.
    void padNumberLeft();
    // An arrow key in the pad number box: +1 or -1.
    void padNumberStep(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build(PropertyPanel panel);
    Edit* padNumberBox();
    void updateVelocityEnables();
    void updateKnobEnables();
    void updateKeyEnables();
    void updatePadEnables();
    template <class W>
    W* editorAs(PropertyEditor e) { return static_cast<W*>(editor(e)); }

    const EditorState& state_;
    QWidget* elsewhere_;
    std::array<QWidget*, 5> panels_{};
    std::array<bool, 5> built_{};
    std::array<QWidget*, PropertyEditorCount> editors_{};
    Edit* EditPadCCNumber = nullptr;
    bool padTypeMixed_ = false;   // the pads selected have different assign types
    bool padNumberMixed_ = false; // ... different numbers
    StepButton* RxSpinButton1 = nullptr;
};

} // namespace korvo
