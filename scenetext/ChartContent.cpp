/*
 * Builds the content of a chart page for one scene: the heading, the overlay labels, then a Common
 * section and one table section per control kind. Labels are the compact sent-message pairs when
 * the display is "all", otherwise the text of one display mode. Section captions come from a local
 * list, not from the kind table's entry prefixes. Display names from a command line are matched
 * after folding away case and punctuation.
 */
#include "scenetext/ChartContent.h"

#include "editor/MessageSources.h"
#include "editor/OverviewTexts.h"
#include "scenetext/ValueForms.h"

#include <cctype>

namespace korvo {

namespace {

// The table's section captions, by kind in list order.
struct KindCaption {
    ControlKind kind;
    const char* caption;
};
// Sections follow Common in this order; Common has no entry because CommonSection builds it
// separately.
constexpr KindCaption SectionCaptions[] = {
    {ControlKind::Group, "Group Common"}, {ControlKind::Knob, "Knobs"}, {ControlKind::Slider, "Sliders"},
    {ControlKind::Pad, "Trigger Pads"},   {ControlKind::Key, "Keys"},
};

constexpr const char* AllName = "all";

// Letters and digits only, in lower case: "CC/Note Number" and "cc-note-number" alike.
std::string Folded(std::string_view name)
{
    // The command-line word and each list item both pass through this, so they compare equal when
    // only case, spaces or punctuation differ: "MIDI Channel" and "midi_channel" both give
    // "midichannel".
    std::string folded;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// "CC/Note Number" as a command-line word: "cc-note-number".
std::string Dashed(std::string_view item)
{
    std::string dashed;
    for (const char c : item) {
        // A run of other characters becomes one dash and no dash leads: "CC/Note Number" gives
        // "cc-" after "CC/", then "cc-note-number".
        if (std::isalnum(static_cast<unsigned char>(c)))
            dashed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!dashed.empty() && dashed.back() != '-')
            dashed += '-';
    }
    return dashed;
}

std::string ModeLabel(const TSceneRecord& r, DisplayMode mode, const ControlRef& c, const NoteNames& notes)
{
    // Picks the text function by kind; groups ignore the mode, and Common has no overlay label, so
    // the default gives an empty string.
    switch (c.kind) {
    case ControlKind::Group:
        return GroupText(r, c.element);
    case ControlKind::Knob:
        return KnobText(r, mode, c.element);
    case ControlKind::Slider:
        return SliderText(r, mode, c.element);
    case ControlKind::Pad:
        return PadText(r, mode, c.element, notes);
    case ControlKind::Key:
        return KeyText(r, mode, c.element);
    default:
        return {};
    }
}

ChartSection CommonSection(const TSceneRecord& r, const NoteNames& notes)
{
    // A two-column table: one row for the name as shown (up to its first zero byte), then one per
    // Common field in table order.
    ChartSection s{"Common", {"Setting", "Value"}, {}};
    s.rows.push_back({SceneNameCaption, SceneNameAsShown(r)});
    for (const SceneField& f : FieldsOf(ControlKind::Common))
        s.rows.push_back({f.caption, FieldText(r, f, 0, notes)});
    return s;
}

ChartSection KindSection(const TSceneRecord& r, const KindCaption& kind, const NoteNames& notes)
{
    // Column heads are "Control" then each field's caption, so the Knob section has five columns:
    // Control, Enable, CC Number, Upper/Right Value, Lower/Left Value.
    ChartSection s{kind.caption, {"Control"}, {}};
    const auto fields = FieldsOf(kind.kind);
    for (const SceneField& f : fields)
        s.heads.emplace_back(f.caption);
    // One row per control of the kind, e.g. eight rows "Trigger Pad-1".."Trigger Pad-8" for pads;
    // cells use the same FieldText as the dump and the diff.
    for (int e = 0; e < KindInfo(kind.kind).count; ++e) {
        std::vector<std::string> row{ControlName(kind.kind, e)};
        for (const SceneField& f : fields)
            row.push_back(FieldText(r, f, e, notes));
        s.rows.push_back(std::move(row));
    }
    return s;
}

} // namespace

std::optional<ChartDisplay> ChartDisplayNamed(std::string_view name)
{
    const std::string folded = Folded(name);
    // A name of nothing but punctuation or spaces folds to empty and is refused rather than
    // matched.
    if (folded.empty())
        return std::nullopt;
    if (folded == AllName)
        return ChartDisplay{};
    // An item's position in DisplayModeItems is taken as its DisplayMode value, so the two must
    // stay in the same order.
    for (std::size_t i = 0; i < DisplayModeItems.size(); ++i)
        if (Folded(DisplayModeItems[i]) == folded)
            return ChartDisplay{false, static_cast<DisplayMode>(i)};
    return std::nullopt;
}

std::string ChartDisplayNames()
{
    // Gives e.g. "all, midi-channel, ..."; folding a dashed name gives the same text as folding
    // its item, so every listed name is accepted by ChartDisplayNamed.
    std::string names = AllName;
    for (const auto item : DisplayModeItems)
        names += ", " + Dashed(item);
    return names;
}

std::string CompactLabel(const TSceneRecord& r, int controlIndex, const NoteNames& notes)
{
    const ControlRef c = ControlAt(controlIndex);
    // Groups are labelled with their channel text instead of being looked up among the sent
    // messages.
    if (c.kind == ControlKind::Group)
        return GroupText(r, c.element);
    // Only the first message found for this control is used.
    for (const SentMessage& s : MessagesSent(r)) {
        if (s.control.kind != c.kind || s.control.element != c.element)
            continue;
        // A note number without a name in notes falls back to its digits.
        std::string number = s.kind == SentKind::ControlChange
                                 ? "CC " + std::to_string(s.number)
                                 : "Note " + NoteName(notes, s.number).value_or(std::to_string(s.number));
        // A channel of 0 prints "?"; CC 71 on channel 1 gives "CC 71", LineBreak, "Ch 1".
        return number + LineBreak + "Ch " + (s.channel == 0 ? std::string("?") : std::to_string(s.channel));
    }
    // A control with no sent message shows NoValue.
    return NoValue;
}

ChartPage MakeChartPage(const SceneBank& bank, int scene, ChartDisplay display, const NoteNames& notes)
{
    // scene must be 1..4; it indexes Scenes at scene - 1.
    const TSceneRecord& r = bank.Scenes[static_cast<std::size_t>(scene - 1)];
    ChartPage page;
    page.heading = "Scene " + std::to_string(scene) + ": " + SceneNameAsShown(r);
    // Label slot i - 1 holds control-list entry i, so slot 0 is ControlAt(1).
    for (int i = 1; i <= OverlayLabelCount; ++i)
        page.labels[static_cast<std::size_t>(i - 1)] =
            display.all ? CompactLabel(r, i, notes) : ModeLabel(r, display.mode, ControlAt(i), notes);
    page.sections.push_back(CommonSection(r, notes));
    for (const KindCaption& kind : SectionCaptions)
        page.sections.push_back(KindSection(r, kind, notes));
    return page;
}

} // namespace korvo
