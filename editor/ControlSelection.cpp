#include "editor/ControlSelection.h"

#include <algorithm>

namespace korvo {

bool ControlSelection::contains(int entry) const
{
    return std::binary_search(entries_.begin(), entries_.end(), entry);
}

void ControlSelection::click(int entry, ClickWay way)
{
    if (entry < 0 || entry >= ControlEntryCount)
        return;
    const std::vector<int> before = entries_;
    change(entry, way);
    if (entries_ != before)
        ++generation_;
}

void ControlSelection::change(int entry, ClickWay way)
{
    const ControlKind clicked = ControlAt(entry).kind;
    // "Common" has no others of its kind, and another kind starts afresh.
    if (way == ClickWay::Plain || clicked != kind() || clicked == ControlKind::Common) {
        entries_ = {entry};
        current_ = anchor_ = entry;
        return;
    }
    if (way == ClickWay::Run) {
        const int from = std::min(anchor_, entry);
        const int to = std::max(anchor_, entry);
        entries_.clear();
        for (int e = from; e <= to; ++e)
            entries_.push_back(e);
        current_ = entry;
        return;
    }
    // Ctrl: adds the entry, or takes it away unless it is the only one; taking the
    // current one away makes the nearest selected entry before it current (after
    // it when there is none before).
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry);
    if (at == entries_.end() || *at != entry) {
        entries_.insert(at, entry);
        current_ = anchor_ = entry;
        return;
    }
    if (entries_.size() == 1)
        return;
    const auto next = entries_.erase(at);
    if (current_ == entry)
        current_ = next == entries_.begin() ? *next : *(next - 1);
    if (anchor_ == entry || !contains(anchor_))
        anchor_ = current_;
}

void ControlSelection::selectAllOfKind()
{
    const ControlKind k = kind();
    if (k == ControlKind::Common)
        return;
    if (count() == KindInfo(k).count)
        return;
    entries_.clear();
    for (int e = FirstEntryOf(k); e < FirstEntryOf(k) + KindInfo(k).count; ++e)
        entries_.push_back(e);
    ++generation_;
}

} // namespace korvo
