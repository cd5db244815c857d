#pragma once
// The scene document part of the main window: the bank, the current scene, the
// file name, the clean state and the undo stack. Every change of the scenes runs
// through record(), which makes it one undo step; undo and redo put a step back and
// ask the window to show its scene and control. Each change is signalled, and the
// title and the recovery keeper follow it.

#include "editor/BankSnapshot.h"
#include "editor/EditorState.h"

#include <QObject>
#include <functional>

class QUndoStack;

namespace korvo {

class SceneDocument : public QObject {
    Q_OBJECT
public:
    // shownControl: the control-list entry shown, where a step is made.
    SceneDocument(QObject* parent, std::function<int()> shownControl);

    EditorState& state() { return state_; }
    const EditorState& state() const { return state_; }
    QUndoStack* undoStack() const { return undoStack_; }

    // Runs an action that may change the scenes: when the bank's bytes (or the file
    // name) differ afterwards, it becomes one undo step. Steps with the same merge
    // key that follow each other are merged (typing in one box). Nested calls, and
    // calls while a step is put back, belong to the outer step.
    void record(const QString& name, const std::function<void()>& action, int mergeKey = -1);
    // An undo or redo is putting a step back and the panels are being filled:
    // what they show is not stored.
    bool applyingStep() const { return applyingStep_; }

    // Scene files. Each change is one step, inside which reshow shows the scenes
    // again; afterwards the scenes count as saved.
    // The start-up defaults, untitled.
    void newScenes(const std::function<void()>& reshow);
    // A scene file, which Save then writes back to. A failure throws SceneFileError
    // naming the file. wholeOrNothing: a file that cannot be read whole changes
    // nothing (else a short file has replaced what it holds, as File > Open always did).
    void open(const QString& path, bool wholeOrNothing, const std::function<void()>& reshow);
    // Writes the scenes safely (the previous version becomes the backup). A failure
    // throws with a message naming the file.
    void saveTo(const std::string& path);

    // The scenes as they are count as saved.
    void markClean();
    // The scenes as first shown are the clean state; nothing before it can be undone.
    void startClean();

signals:
    // A step was put back: show its scene and control.
    void showStep(const StepSelection& selection);
    // The scenes, their file name or the unsaved state may have changed.
    void changed();

private:
    void apply(const BankSnapshot& snapshot, const StepSelection& selection, bool withFileName);
    BankSnapshot snapshot() const;

    EditorState state_;
    QUndoStack* undoStack_;
    std::function<int()> shownControl_;
    int stepDepth_ = 0; // record() calls under way
    bool applyingStep_ = false;
};

} // namespace korvo
