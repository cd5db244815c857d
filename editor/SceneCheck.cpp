/*
 * Checks scene records for settings the user may not mean and words each one as a finding for the
 * control list. CheckScene gets the record's sent messages once and runs four checks in turn. They
 * flag values outside what the editor offers, several controls sending one message, knob or slider
 * ends that are equal, and control-change numbers with a reserved meaning. The findings are then
 * ordered by the list entry of their first control. CheckScenes and ValuesOutsideOffer walk every
 * scene of a bank, numbering scenes from 1, and the rest turn findings and outside values into
 * entries and text lines.
 */
#include "editor/SceneCheck.h"

#include "editor/MessageSources.h"
#include "editor/MonitorText.h"
// What the editor offers, from the one table the panels read too.
#include "editor/FieldForms.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace korvo {

namespace {

bool Offered(const SceneField& field, std::int32_t stored)
{
    return IsOffered(field.form, stored);
}

// "0 to 127", "1 to 16 or Global", "Disable or Enable".
std::string OfferText(const SceneField& field)
{
    std::vector<std::string> parts;
    // For a numeric field the range covers the numbers, and the list items past that count are the
    // named extras. Example: a range of 1 to 16 counts 16 numbers, so items from position 16 on
    // are added after it.
    if (ShapeOf(field.form).hasNumbers()) {
        const ShownRange range = ShownRangeOf(field.form);
        parts.push_back(std::to_string(range.minimum) + " to " + std::to_string(range.maximum));
        const auto items = ListItemsOf(field.form);
        for (std::size_t i = static_cast<std::size_t>(range.maximum - range.minimum + 1); i < items.size(); ++i)
            parts.emplace_back(items[i]);
    } else {
        for (const auto item : ListItemsOf(field.form))
            parts.emplace_back(item);
    }
    std::string text;
    // Parts are joined as a sentence does: A, B and C give "A, B or C", and a single part stands
    // alone.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
    return text;
}

// The number as the panel would show it: shown numbers with their offset, list
// fields as their stored position.
std::string ValueText(const SceneField& field, std::int32_t stored)
{
    return std::to_string(ShapeOf(field.form).hasNumbers() ? ShownNumber(field.form, stored) : stored);
}

const SceneField& FieldAt(std::size_t recordOffset)
{
    // Finds the field by its byte offset in the record; an offset that no field has yields the
    // first field.
    for (const SceneField& f : SceneFields)
        if (f.recordOffset == recordOffset)
            return f;
    return SceneFields.front();
}

int ListIndex(const ControlRef& c)
{
    return EntryOf(c);
}

std::string Prefix(int scene, const std::vector<ControlRef>& controls)
{
    return "scene " + std::to_string(scene) + ", " + ControlNamesText(controls) + ": ";
}

std::string SentText(const SentMessage& s, const NoteNames& notes)
{
    const std::string text = s.kind == SentKind::Note ? "Note " + NoteText(s.number, notes)
                                                      : "Control Change " + std::to_string(s.number);
    // A channel of 0 or below is left out of the text.
    return s.channel > 0 ? text + " on channel " + std::to_string(s.channel) : text;
}

// What a control change number does that the user may not mean; empty for the rest.
std::string ReservedMeaning(std::int32_t number)
{
    static constexpr const char* ChannelMode[] = {"All Sound Off", "Reset All Controllers", "Local Control",
                                                  "All Notes Off", "Omni Mode Off",         "Omni Mode On",
                                                  "Mono Mode On",  "Poly Mode On"};
    // 0 and 32 are the MIDI bank select pair, and 120 to 127 are the channel mode messages. For
    // example, 123 reads ChannelMode[3], All Notes Off.
    if (number == 0)
        return "bank select: it changes the sound's bank";
    if (number == 32)
        return "bank select (its fine part): it changes the sound's bank";
    if (number >= 120 && number <= 127)
        return std::string("a channel mode message (") + ChannelMode[number - 120] + "), not a controller";
    return {};
}

void OutsideValuesOf(const TSceneRecord& r, int scene, std::vector<OutsideValue>& values)
{
    // Tests every element of every field; the control of a Common field gets element -1.
    for (const SceneField& f : SceneFields)
        for (int e = 0; e < f.count; ++e)
            if (const std::int32_t v = FieldValue(r, f, e); !Offered(f, v))
                values.push_back({scene, {f.control, f.control == ControlKind::Common ? -1 : e}, &f, v});
}

void CheckValues(const TSceneRecord& r, int scene, std::vector<Finding>& findings)
{
    std::vector<OutsideValue> values;
    OutsideValuesOf(r, scene, values);
    for (const OutsideValue& v : values)
        findings.push_back({scene, FindingKind::OutsideOffer, {v.control},
                            Prefix(scene, {v.control}) + v.field->caption + " " + ValueText(*v.field, v.stored) +
                                " is not among the values the editor offers (" + OfferText(*v.field) +
                                "); it would be sent as it stands."});
}

void CheckSameMessages(const std::vector<SentMessage>& sent, int scene, const NoteNames& notes,
                       std::vector<Finding>& findings)
{
    std::map<std::tuple<SentKind, int, int>, std::vector<const SentMessage*>> byMessage;
    for (const SentMessage& s : sent)
        if (s.number >= 0 && s.number <= 127 && s.channel > 0)
            byMessage[{s.kind, s.number, s.channel}].push_back(&s);
    for (const auto& [key, senders] : byMessage) {
        // A message that only one control sends is no clash.
        if (senders.size() < 2)
            continue;
        std::vector<ControlRef> controls;
        for (const SentMessage* s : senders)
            controls.push_back(s->control);
        // One finding names every control in the group. Its text uses the first sender's message,
        // which every sender in the group shares by key.
        findings.push_back({scene, FindingKind::SameMessage, controls,
                            Prefix(scene, controls) + (senders.size() == 2 ? "both" : "all") + " send " +
                                SentText(*senders.front(), notes) +
                                ", so the receiving program cannot tell them apart."});
    }
}

// Only knobs and sliders that send (the enabled ones) count.
void CheckEnds(const TSceneRecord& r, const std::vector<SentMessage>& sent, int scene, std::vector<Finding>& findings)
{
    for (const SentMessage& s : sent) {
        const bool knob = s.control.kind == ControlKind::Knob;
        if (!knob && s.control.kind != ControlKind::Slider)
            continue;
        const int k = s.control.element;
        const std::int32_t lower = knob ? r.KonbLLValue[k] : r.SliderLLValue[k];
        const std::int32_t upper = knob ? r.KonbURValue[k] : r.SliderURValue[k];
        // Unequal ends give a range and need no finding.
        if (lower != upper)
            continue;
        // Looks the captions up in the field table by byte offset, so the text uses the panel's
        // own words.
        const SceneField& lowerField =
            FieldAt(knob ? offsetof(TSceneRecord, KonbLLValue) : offsetof(TSceneRecord, SliderLLValue));
        const SceneField& upperField =
            FieldAt(knob ? offsetof(TSceneRecord, KonbURValue) : offsetof(TSceneRecord, SliderURValue));
        findings.push_back({scene, FindingKind::EqualEnds, {s.control},
                            Prefix(scene, {s.control}) + lowerField.caption + " and " + upperField.caption +
                                " are both " + std::to_string(lower) + ", so it sends that one value only."});
    }
}

void CheckReserved(const std::vector<SentMessage>& sent, int scene, const NoteNames& notes,
                   std::vector<Finding>& findings)
{
    for (const SentMessage& s : sent) {
        // Only control changes can land on a reserved number, so notes are skipped.
        if (s.kind != SentKind::ControlChange)
            continue;
        const std::string meaning = ReservedMeaning(s.number);
        if (!meaning.empty())
            findings.push_back({scene, FindingKind::ReservedNumber, {s.control},
                                Prefix(scene, {s.control}) + "sends " + SentText(s, notes) + ", which is " +
                                    meaning + "."});
    }
}

} // namespace

std::vector<Finding> CheckScene(const TSceneRecord& record, int scene, const NoteNames& notes)
{
    std::vector<Finding> findings;
    // The sent messages are computed once and shared by three checks; CheckValues reads the record
    // itself.
    const std::vector<SentMessage> sent = MessagesSent(record);
    CheckValues(record, scene, findings);
    CheckSameMessages(sent, scene, notes, findings);
    CheckEnds(record, sent, scene, findings);
    CheckReserved(sent, scene, notes, findings);
    // Every finding names at least one control (a same-message finding names at least two), so
    // front() exists. The stable sort keeps each control's findings in the order the checks ran.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return ListIndex(a.controls.front()) < ListIndex(b.controls.front());
    });
    return findings;
}

std::vector<Finding> CheckScenes(const SceneBank& bank, const NoteNames& notes)
{
    std::vector<Finding> findings;
    for (int s = 1; s <= SceneCount; ++s) {
        // Findings and text number scenes from 1, while the bank's array starts at 0.
        auto scene = CheckScene(bank.Scenes[static_cast<std::size_t>(s - 1)], s, notes);
        findings.insert(findings.end(), std::make_move_iterator(scene.begin()), std::make_move_iterator(scene.end()));
    }
    return findings;
}

std::vector<int> EntriesWithFindings(const std::vector<Finding>& findings, int scene)
{
    std::vector<int> entries;
    for (const Finding& f : findings)
        if (f.scene == scene)
            for (const ControlRef& c : f.controls)
                entries.push_back(EntryOf(c));
    // A control named by several findings is listed once, and the entries come out in ascending
    // order.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

std::vector<OutsideValue> ValuesOutsideOffer(const SceneBank& bank)
{
    std::vector<OutsideValue> values;
    for (int s = 1; s <= SceneCount; ++s)
        OutsideValuesOf(bank.Scenes[static_cast<std::size_t>(s - 1)], s, values);
    return values;
}

std::string OutsideValueText(const OutsideValue& value)
{
    return "scene " + std::to_string(value.scene) + ", " + ControlName(value.control.kind, value.control.element) +
           ", " + value.field->caption + ": " + ValueText(*value.field, value.stored) + " (" +
           OfferText(*value.field) + ")";
}

std::vector<std::string> OutsideValueLines(const std::vector<OutsideValue>& values, std::size_t most)
{
    std::vector<std::string> lines;
    // Example: 7 values with most 5 give five lines and then "and 2 more". With most 0 there is
    // only "and 7 more", and no values give no lines.
    for (std::size_t i = 0; i < values.size() && i < most; ++i)
        lines.push_back(OutsideValueText(values[i]));
    if (values.size() > most)
        lines.push_back("and " + std::to_string(values.size() - most) + " more");
    return lines;
}

} // namespace korvo
