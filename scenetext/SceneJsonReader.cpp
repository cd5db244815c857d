/*
 * Reads the JSON form of the scenes onto a bank. ParseJsonTree builds the tree, then Reader walks
 * it level by level (the document, the scenes array, each scene's common fields and control
 * arrays, each control's fields) and writes values into a copy of the bank. Every check throws
 * SceneJsonError with a line and a dotted path such as "[0].knobs[2].ccNumber" under the scenes
 * key, so the copy is assigned back only when the whole text has been read. A value takes the form
 * its ValueForm shows, or an object with RawKey for any stored 32-bit number.
 */
#include "scenetext/SceneJson.h"

#include "scene/SceneFields.h"
#include "scenetext/SceneJsonKeys.h"
#include "scenetext/ValueForms.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace korvo {

namespace {

using Kind = JsonNode::Kind;

// Every error of this reader goes through here, so each message carries the line and the path of
// the offending part.
[[noreturn]] void Fail(int line, const std::string& path, const std::string& problem)
{
    throw SceneJsonError(line, path, problem);
}

// Reports at the node's own line.
[[noreturn]] void Fail(const JsonNode& node, const std::string& path, const std::string& problem)
{
    Fail(node.line, path, problem);
}

std::string Found(const JsonNode& node)
{
    return std::string("found ") + KindName(node.kind);
}

void Expect(const JsonNode& node, const std::string& path, Kind kind)
{
    if (node.kind != kind)
        Fail(node, path, std::string("expected ") + KindName(kind) + ", " + Found(node));
}

// A whole number within 32 bits.
std::int32_t Int32(const JsonNode& node, const std::string& path)
{
    // A float such as 3.0 is refused first, so the message says it is not whole instead of only
    // naming the kind found.
    if (node.kind == Kind::Float)
        Fail(node, path, node.text + " is not a whole number");
    Expect(node, path, Kind::Integer);
    // For an integer beyond 64 bits the message quotes its original text rather than the integer
    // field.
    if (node.beyond64Bits || node.integer < std::numeric_limits<std::int32_t>::min() ||
        node.integer > std::numeric_limits<std::int32_t>::max())
        Fail(node, path,
             (node.beyond64Bits ? node.text : std::to_string(node.integer)) +
                 " does not fit in 32 bits (-2147483648..2147483647)");
    return static_cast<std::int32_t>(node.integer);
}

std::string KeysText(const std::vector<std::string>& keys)
{
    std::string text;
    for (const auto& k : keys)
        text += (text.empty() ? "" : ", ") + k;
    return text;
}

// Calls take(key, value, path) for each member; a key outside known is an error.
template <typename Take>
void Members(const JsonNode& object, const std::string& path, const std::vector<std::string>& known, Take take)
{
    // Each key is checked before take runs on it, so an unknown key fails before the members after
    // it are applied.
    for (const auto& m : object.members) {
        const std::string memberPath = path + "." + m.key;
        if (std::find(known.begin(), known.end(), m.key) == known.end())
            Fail(m.keyLine, memberPath, "unknown field; the fields here are " + KeysText(known));
        take(m.key, m.value.front(), memberPath);
    }
}

// Returns the first member with the key; a repeated key later in the object is not seen here,
// though Members passes every occurrence to take.
const JsonNode* Find(const JsonNode& object, std::string_view key)
{
    for (const auto& m : object.members)
        if (m.key == key)
            return &m.value.front();
    return nullptr;
}

// {"raw": N}: a stored value written as it is.
std::int32_t RawValue(const JsonNode& node, const std::string& path)
{
    // Exactly one member, named RawKey, is accepted; an object with any other member or with more
    // than one fails.
    if (node.members.size() != 1 || node.members.front().key != RawKey)
        Fail(node, path, std::string("an object here must be {\"") + RawKey + "\": N} with a stored number N");
    return Int32(node.members.front().value.front(), path + "." + RawKey);
}

std::int32_t FieldValueFromJson(const JsonNode& node, const std::string& path, ValueForm form)
{
    // An object always means a raw stored value, whatever the form, so values the editor does not
    // offer can still be written.
    if (node.kind == Kind::Object)
        return RawValue(node, path);
    // Number and PadNumber take the stored number itself; a pad's note name is read from NoteKey
    // instead.
    if (form == ValueForm::Number || form == ValueForm::PadNumber)
        return Int32(node, path);

    const std::string raw = std::string("; write {\"") + RawKey + "\": N} for a stored number N";
    // A string must name one of the form's list items, as StoredFromItem maps them.
    if (node.kind == Kind::String) {
        if (auto stored = StoredFromItem(form, node.text))
            return *stored;
        Fail(node, path, "\"" + node.text + "\" is not one of " + OfferedValues(form) + raw);
    }
    // A plain number is a shown value converted to stored: a Transpose of -12 becomes 1 (shown +
    // 13), a BendSpeed of 1 becomes 0.
    if (node.kind == Kind::Integer && !node.beyond64Bits) {
        if (auto stored = StoredFromShownNumber(form, node.integer))
            return *stored;
        Fail(node, path, std::to_string(node.integer) + " is not one of " + OfferedValues(form) + raw);
    }
    // Any other node kind, and an integer beyond 64 bits, ends here.
    Fail(node, path, "expected " + OfferedValues(form) + " or {\"" + RawKey + "\": N}, " + Found(node));
}

// A scene name: at most 12 characters, each of them Latin-1 (U+0000..U+00FF).
std::string NameBytes(const JsonNode& node, const std::string& path)
{
    // The parser has validated the UTF-8, so a lead byte alone gives the sequence length; each
    // code point is decoded and must be at most U+00FF to fit in one byte.
    Expect(node, path, Kind::String);
    std::string bytes;
    const std::string& t = node.text; // valid UTF-8: the parser checked it
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        std::uint32_t code = b;
        std::size_t length = 1;
        // Worked case: "é" is C3 A9; lead byte C3 gives 0x03 and length 2, then (0x03 << 6) | 0x29
        // = 0xE9, stored as the single byte E9.
        if (b >= 0xF0) {
            code = b & 0x07u;
            length = 4;
        } else if (b >= 0xE0) {
            code = b & 0x0Fu;
            length = 3;
        } else if (b >= 0xC0) {
            code = b & 0x1Fu;
            length = 2;
        }
        // The i + k bound keeps a short sequence at the end from reading past the text.
        for (std::size_t k = 1; k < length && i + k < t.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3Fu);
        if (code > 0xFF) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
            Fail(node, path, std::string("the character ") + hex + " cannot be stored; names hold Latin-1 characters");
        }
        bytes += static_cast<char>(code);
        i += length;
    }
    // Counted in stored bytes after decoding, so twelve accented letters fit although their UTF-8
    // takes 24 bytes.
    if (bytes.size() > static_cast<std::size_t>(SceneNameMax))
        Fail(node, path,
             "the name has " + std::to_string(bytes.size()) + " characters; at most " + std::to_string(SceneNameMax) +
                 " fit");
    return bytes;
}

std::vector<std::uint8_t> HexValue(const JsonNode& node, const std::string& path, std::size_t maxBytes)
{
    Expect(node, path, Kind::String);
    const std::string& t = node.text;
    // Maps one hexadecimal digit of either case to 0..15 and anything else to -1.
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Every character is checked before converting, so the loop below never sees -1.
    if (t.size() % 2 != 0 || !std::all_of(t.begin(), t.end(), [&](char c) { return digit(c) >= 0; }))
        Fail(node, path, "expected bytes as pairs of hexadecimal digits, like \"00ff\"");
    // maxBytes is the room left: after a 9-character name, 3 tail bytes fit.
    if (t.size() / 2 > maxBytes)
        Fail(node, path, std::to_string(t.size() / 2) + " bytes do not fit; there is room for " + std::to_string(maxBytes));
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < t.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digit(t[i]) * 16 + digit(t[i + 1])));
    return bytes;
}

// Holds the note names used for pad notes; each method checks one level of the tree and writes
// straight into the record or bank it is given.
class Reader {
public:
    explicit Reader(const NoteNames& notes) : notes_(notes) {}

    // Returns the numbers of the scenes the document names, in its order.
    std::vector<int> Document(const JsonNode& root, SceneBank& bank)
    {
        std::vector<int> named;
        // The version is required while the format name is optional, so a document without a
        // version fails before any member is read.
        Expect(root, "", Kind::Object);
        const JsonNode* version = Find(root, FormatVersionKey);
        if (!version)
            Fail(root, "", std::string("the field \"") + FormatVersionKey + "\" is missing (" +
                               std::to_string(SceneJsonFormatVersion) + " for this form)");
        Members(root, "", {FormatKey, FormatVersionKey, ScenesKey}, [&](const std::string& key, const JsonNode& v,
                                                                          const std::string& path) {
            if (key == FormatKey) {
                Expect(v, path, Kind::String);
                if (v.text != SceneJsonFormatName)
                    Fail(v, path, std::string("expected \"") + SceneJsonFormatName + "\"");
            } else if (key == FormatVersionKey) {
                // Int32 has already refused anything but a 32-bit integer, so v.integer in the
                // message is the number read.
                if (Int32(v, path) != SceneJsonFormatVersion)
                    Fail(v, path, "version " + std::to_string(v.integer) + " is not known; this program reads version " +
                                      std::to_string(SceneJsonFormatVersion));
            } else {
                // Scenes are numbered by the Common kind's number key, so each object may say
                // which scene it is; named keeps the document's order, and Numbered refuses a
                // scene given twice.
                Numbered(v, path, ControlKind::Common, SceneCount, [&](const JsonNode& scene, const std::string& at, int n) {
                    Scene(scene, at, bank.Scenes[static_cast<std::size_t>(n)]);
                    named.push_back(n + 1);
                });
            }
        });
        return named;
    }

private:
    // An array of objects each numbered by its "<numberKey>" (1..count) or, without
    // one, by its position; calls each(object, path, element).
    template <typename Each>
    void Numbered(const JsonNode& array, const std::string& path, ControlKind kind, int count, Each each)
    {
        const char* numberKey = KindInfo(kind).jsonNumber;
        Expect(array, path, Kind::Array);
        // Holds, for each number, the line of the object that took it; 0 means not yet taken.
        std::vector<int> seenAt(static_cast<std::size_t>(count), 0);
        for (std::size_t i = 0; i < array.elements.size(); ++i) {
            const JsonNode& item = array.elements[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            Expect(item, at, Kind::Object);
            // Without a number key an object takes its position: the third object is number 3.
            std::int64_t number = static_cast<std::int64_t>(i) + 1;
            if (const JsonNode* given = Find(item, numberKey)) {
                number = Int32(*given, at + "." + numberKey);
                // An explicit number must be 1..count; knob 5 with four knobs fails.
                if (number < 1 || number > count)
                    Fail(*given, at + "." + numberKey, std::to_string(number) + " is not a " + numberKey + " number (1.." +
                                                           std::to_string(count) + ")");
            } else if (number > count) {
                // A fifth unnumbered knob fails here, since only four exist.
                Fail(item, at, "there are only " + std::to_string(count) + " " + numberKey + "s");
            }
            // Explicit and positional numbers share one check: in [{"knob": 2}, {}] the second
            // object is also number 2 and fails.
            int& seen = seenAt[static_cast<std::size_t>(number - 1)];
            if (seen != 0)
                Fail(item, at, std::string(numberKey) + " " + std::to_string(number) + " is given twice (first on line " +
                                   std::to_string(seen) + ")");
            seen = item.line;
            each(item, at, static_cast<int>(number - 1));
        }
    }

    void Scene(const JsonNode& scene, const std::string& path, TSceneRecord& r)
    {
        // The accepted keys: the scene's number key, the name-block keys, the Common fields and
        // one array per other kind.
        std::vector<std::string> known = {KindInfo(ControlKind::Common).jsonNumber, SceneNameJsonKey, NameLengthKey,
                                          NameTailKey, PaddingKey};
        for (const SceneField& f : FieldsOf(ControlKind::Common))
            known.push_back(f.jsonKey);
        for (const ControlKindInfo& k : ControlKinds)
            if (k.kind != ControlKind::Common)
                known.push_back(k.jsonArray);

        Members(scene, path, known, [&](const std::string& key, const JsonNode& v, const std::string& at) {
            // Common fields are written in document order; name-block keys match nothing here and
            // are handled after all members.
            for (const SceneField& f : FieldsOf(ControlKind::Common))
                if (key == f.jsonKey)
                    SetFieldValue(r, f, 0, FieldValueFromJson(v, at, f.form));
            // Control arrays go through Numbered, so controls may be listed in any order and only
            // some of them.
            for (const ControlKindInfo& k : ControlKinds)
                if (k.kind != ControlKind::Common && key == k.jsonArray)
                    Numbered(v, at, k.kind, k.count, [&](const JsonNode& control, const std::string& cAt, int e) {
                        Control(control, cAt, k.kind, e, r);
                    });
        });
        // Runs after Members so the name block is built from all four of its keys together,
        // whatever their order in the scene.
        NameBlock(scene, path, r);
    }

    // "name" writes the whole name block: the length byte, the characters, and the
    // character bytes after the name and the padding, zero unless "nameTail" and
    // "padding" give them. Without "name" the name block stays as it was.
    void NameBlock(const JsonNode& scene, const std::string& path, TSceneRecord& r)
    {
        const JsonNode* name = Find(scene, SceneNameJsonKey);
        const JsonNode* length = Find(scene, NameLengthKey);
        const JsonNode* tail = Find(scene, NameTailKey);
        const JsonNode* padding = Find(scene, PaddingKey);
        // Length, tail and padding only refine a name, so any of them without a name fails.
        if (!name) {
            using Part = std::pair<const JsonNode*, const char*>;
            for (const auto& [node, key] : {Part{length, NameLengthKey}, Part{tail, NameTailKey}, Part{padding, PaddingKey}})
                if (node)
                    Fail(*node, path + "." + key, std::string("needs \"") + SceneNameJsonKey + "\" in the same scene");
            return;
        }
        const std::string chars = NameBytes(*name, path + "." + SceneNameJsonKey);
        // Starts zeroed, so a name given without a tail or padding clears the old bytes after it
        // and the padding.
        std::uint8_t block[1 + SceneNameMax + 3] = {};
        block[0] = static_cast<std::uint8_t>(chars.size());
        std::memcpy(block + 1, chars.data(), chars.size());
        if (length) {
            const std::string at = path + "." + NameLengthKey;
            const std::int32_t n = Int32(*length, at);
            // A length byte is given only when it says more than 12, and then the name must be
            // full: a 5-character name with length 14 fails.
            if (n <= SceneNameMax || n > 255)
                Fail(*length, at, "a length byte of 13..255 is given only for a name block that says more than 12");
            if (chars.size() != static_cast<std::size_t>(SceneNameMax))
                Fail(*length, at, "needs a name of 12 characters");
            block[0] = static_cast<std::uint8_t>(n);
        }
        if (tail) {
            // The tail fills the character bytes after the name; with a 5-character name up to 7
            // bytes fit.
            const auto bytes = HexValue(*tail, path + "." + NameTailKey, SceneNameMax - chars.size());
            std::copy(bytes.begin(), bytes.end(), block + 1 + chars.size());
        }
        if (padding) {
            const auto bytes = HexValue(*padding, path + "." + PaddingKey, 3);
            // Padding must be exactly three bytes, though HexValue alone would accept fewer.
            if (bytes.size() != 3)
                Fail(*padding, path + "." + PaddingKey, "expected 3 bytes, like \"000000\"");
            std::copy(bytes.begin(), bytes.end(), block + 1 + SceneNameMax);
        }
        // The record is written only after every part of the block has been checked, so a failing
        // name block leaves it as it was.
        r.SceneNameLength = block[0];
        std::memcpy(r.SceneNameChars, block + 1, SceneNameMax);
        std::memcpy(r.Padding, block + 1 + SceneNameMax, 3);
    }

    void Control(const JsonNode& control, const std::string& path, ControlKind kind, int element, TSceneRecord& r)
    {
        const auto fields = FieldsOf(kind);
        // Pads also accept NoteKey, which sets the CC/Note number from a note name.
        std::vector<std::string> known = {KindInfo(kind).jsonNumber};
        for (const SceneField& f : fields)
            known.push_back(f.jsonKey);
        if (kind == ControlKind::Pad)
            known.push_back(NoteKey);
        // A pad giving both its PadNumber key and NoteKey is refused before any member is applied,
        // since both write the same field.
        for (const SceneField& f : fields)
            if (f.form == ValueForm::PadNumber && Find(control, NoteKey) && Find(control, f.jsonKey))
                Fail(*Find(control, NoteKey), path + "." + NoteKey,
                     std::string("give either \"") + f.jsonKey + "\" or \"" + NoteKey + "\", not both");

        Members(control, path, known, [&](const std::string& key, const JsonNode& v, const std::string& at) {
            if (key == NoteKey) {
                // Only pads list NoteKey as known, so element here is a pad index.
                r.PadCCNumber[element] = Note(v, at);
                return;
            }
            for (const SceneField& f : fields)
                if (key == f.jsonKey)
                    SetFieldValue(r, f, element, FieldValueFromJson(v, at, f.form));
        });
    }

    std::int32_t Note(const JsonNode& node, const std::string& path)
    {
        if (node.kind == Kind::Object)
            return RawValue(node, path);
        if (node.kind != Kind::String)
            Fail(node, path, "expected a note name like \"C4\" or {\"raw\": N}, " + Found(node));
        // A negative result means the name is not among the note names.
        const int number = NoteNumber(notes_, node.text);
        if (number < 0)
            Fail(node, path, "no note is named \"" + node.text + "\" in the note names");
        return number;
    }

    const NoteNames& notes_;
};

} // namespace

std::vector<int> ReadSceneJsonScenes(std::string_view text, const NoteNames& notes, SceneBank& bank)
{
    // Parse errors are thrown before the bank is touched.
    const JsonNode root = ParseJsonTree(text);
    // Works on a copy; a SceneJsonError skips the assignment below, so bank keeps its content.
    SceneBank result = bank;
    std::vector<int> named = Reader(notes).Document(root, result);
    bank = result;
    return named;
}

void ReadSceneJson(std::string_view text, const NoteNames& notes, SceneBank& bank)
{
    // The list of named scenes is dropped.
    ReadSceneJsonScenes(text, notes, bank);
}

} // namespace korvo
