#pragma once
// Whole scenes for the main window: Copy and Paste Scene through the system
// clipboard, Swap Scene With, Import and Export Scene, and the resets to the
// start-up defaults. Each change of the scenes is one step of the document; the
// rules are editor/SceneOperations.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace korvo {

class EditorSettings;
class SceneDocument;
class UserDialogs;

class SceneTransfer : public QObject {
    Q_OBJECT
public:
    // reshow: shows the current scene and control again after a change.
    SceneTransfer(QObject* parent, SceneDocument& document, UserDialogs& dialogs, EditorSettings& settings,
                  std::function<void()> reshow);

    // The current scene as the JSON form of one scene, as text on the clipboard.
    void copyScene() const;
    // The clipboard's scene replaces the current scene, name and every setting; text
    // that is not one scene is shown as such and changes nothing.
    void pasteScene();
    // Swaps the current scene with another (1..4); the same scene does nothing.
    void swapWith(int scene);
    // Swaps two scenes (a scene button dropped onto another).
    void swap(int a, int b);
    // A scene of a .kvo or .json file, chosen from the list of those it holds,
    // replaces the current scene.
    void importScene();
    // Writes the current scene as a .json file holding that scene alone.
    void exportScene();
    // The listed control-list entries of the current scene (0: "Common") back to
    // the start-up defaults.
    void resetControls(const std::vector<int>& controlIndexes);
    // The whole current scene, its name included, back to the start-up defaults.
    void resetScene();

private:
    SceneDocument& document_;
    UserDialogs& dialogs_;
    EditorSettings& settings_;
    std::function<void()> reshow_;
};

} // namespace korvo
