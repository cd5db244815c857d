#pragma once
// The controls selected in the control list and on the picture: entries of one
// kind only (groups, knobs, sliders, pads or keys; "Common" alone), and the one
// clicked last, whose values the panel shows. A plain click selects one entry,
// Ctrl+click adds or removes one, Shift+click selects the run from the last entry
// selected by a plain or Ctrl click (the run's start) to the clicked one in list
// order; a Ctrl or Shift click on
// another kind starts a new selection there.

#include "editor/ControlIndex.h"

#include <vector>

namespace korvo {

enum class ClickWay { Plain, Toggle, Run };

class ControlSelection {
public:
    // A click on control-list entry `entry` (0..45); other entries change nothing.
    void click(int entry, ClickWay way);
    // Every control of the selected kind; "Common" stays alone.
    void selectAllOfKind();

    // The selected entries in list order; never empty.
    const std::vector<int>& entries() const { return entries_; }
    int current() const { return current_; }
    ControlKind kind() const { return ControlAt(current_).kind; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool contains(int entry) const;
    // Counts the changes of the selected entries (so that edits of one box over
    // different selections stay undo steps of their own).
    unsigned generation() const { return generation_; }

private:
    void change(int entry, ClickWay way);

    std::vector<int> entries_{0};
    int current_ = 0;
    int anchor_ = 0; // where a Shift click's run starts
    unsigned generation_ = 0;
};

} // namespace korvo
