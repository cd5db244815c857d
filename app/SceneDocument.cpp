#include "app/SceneDocument.h"

#include "app/BankUndoStep.h"
#include "files/SceneFile.h"
#include "files/SceneFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <exception>

namespace korvo {

namespace {

constexpr int UndoLimit = 1000; // steps kept; each holds two 3,536-byte snapshots

} // namespace

SceneDocument::SceneDocument(QObject* parent, std::function<int()> shownControl)
    : QObject(parent), undoStack_(new QUndoStack(this)), shownControl_(std::move(shownControl))
{
    undoStack_->setUndoLimit(UndoLimit);
}

BankSnapshot SceneDocument::snapshot() const
{
    return {state_.Bank.Scenes, state_.CurrentFileName};
}

void SceneDocument::record(const QString& name, const std::function<void()>& action, int mergeKey)
{
    if (stepDepth_ > 0 || applyingStep_) {
        action();
        return;
    }
    BankSnapshot before = snapshot();
    ++stepDepth_;
    // A step that fails part-way (a short scene file) still changed what it changed.
    std::exception_ptr failure;
    try {
        action();
    } catch (...) {
        failure = std::current_exception();
    }
    --stepDepth_;
    BankSnapshot after = snapshot();
    if (!(before == after))
        undoStack_->push(new BankUndoStep(name, std::move(before), std::move(after),
                                          {state_.Bank.CurrentScene, shownControl_()}, mergeKey,
                                          [this](const BankSnapshot& s, const StepSelection& w, bool f) { apply(s, w, f); }));
    emit changed();
    if (failure)
        std::rethrow_exception(failure);
}

void SceneDocument::apply(const BankSnapshot& snapshot, const StepSelection& selection, bool withFileName)
{
    // The panels show the step's scene and control, as a click on them would; what
    // the fill shows is not stored, so the bytes stay exactly those of the step.
    applyingStep_ = true;
    state_.Bank.Scenes = snapshot.scenes;
    if (withFileName)
        state_.CurrentFileName = snapshot.fileName;
    state_.Bank.CurrentScene = selection.scene;
    emit showStep(selection);
    applyingStep_ = false;
    emit changed();
}

void SceneDocument::newScenes(const std::function<void()>& reshow)
{
    record(QStringLiteral("New"), [&] {
        LoadDefaults(state_.Bank, state_.DefaultParams);
        state_.CurrentFileName.clear();
        reshow();
    });
    markClean();
}

void SceneDocument::open(const QString& chosen, bool wholeOrNothing, const std::function<void()>& reshow)
{
    const std::string path = QFile::encodeName(chosen).toStdString();
    const auto read = [&](SceneBank& bank) {
        if (QFileInfo(chosen).isDir())
            throw SceneFileError(CannotOpenMessage(path, "it is a folder, not a scene file"));
        try {
            ReadSceneFile(path, bank);
        } catch (const SceneFileError& e) {
            throw SceneFileError(CannotOpenMessage(path, e.what()));
        }
    };
    SceneBank whole = state_.Bank;
    if (wholeOrNothing)
        read(whole);
    record(QStringLiteral("Open %1").arg(QFileInfo(chosen).fileName()), [&] {
        // A failure stops here, before the redisplay.
        if (wholeOrNothing)
            state_.Bank.Scenes = whole.Scenes;
        else
            read(state_.Bank);
        // Save writes back to the file being edited.
        state_.CurrentFileName = path;
        reshow();
    });
    markClean();
}

void SceneDocument::saveTo(const std::string& path)
{
    SaveSceneFile(path, state_.Bank);
    state_.CurrentFileName = path;
    markClean();
}

void SceneDocument::markClean()
{
    state_.MarkClean();
    emit changed();
}

void SceneDocument::startClean()
{
    state_.MarkClean();
    undoStack_->clear();
    emit changed();
}

} // namespace korvo
