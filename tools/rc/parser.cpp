// The statement parser of tools/rc (see parser.h): DIALOG with its control statements,
// MENU, and BITMAP / ICON / CURSOR naming PNG files.
#include "tools/rc/parser.h"

#include <strings.h>

#include <iterator>
#include <set>
#include <string>

#include "tools/rc/cursor.h"
#include "tools/rc/symbols.h"
#include "tools/rc/templates.h"

namespace rc {
namespace {

// Deeper pop-ups are no menu a person could use, and the recursion must stay bounded.
constexpr int kMaxMenuDepth = 32;
// The Windows numbers for these resource types. Statement puts them into the type key of a
// resource, and CheckUnique compares them.
constexpr uint16_t kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5;

// How a control statement reads its arguments and what it implies.
struct ControlKind {
    // One row of kControls, found by KindOf. ControlStatement follows hasText and classByte to
    // decide which arguments to read, so a control of an ordinary shape needs just a new row.
    const char* keyword;
    bool hasText;
    uint8_t classByte;  // 0: CONTROL, whose class is an argument
    uint32_t defaults;  // besides WS_CHILD | WS_VISIBLE
};

using namespace style;
// The class bytes by which Windows dialog templates name the predefined window classes. None is 0,
// which leaves 0 free to mark CONTROL and classes given by name.
constexpr uint32_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84,
                   kComboBox = 0x85;

// The low bits of defaults are the style that tells apart controls of one class: CHECKBOX and
// GROUPBOX are both buttons, with 0x02 and 0x07. Rows without text start directly with the
// control's id.
const ControlKind kControls[] = {
    {"CONTROL", true, 0, 0},
    {"LTEXT", true, kStatic, 0x00 | WS_GROUP},
    {"CTEXT", true, kStatic, 0x01 | WS_GROUP},
    {"RTEXT", true, kStatic, 0x02 | WS_GROUP},
    {"ICON", true, kStatic, 0x03},
    {"PUSHBUTTON", true, kButton, 0x00 | WS_TABSTOP},
    {"DEFPUSHBUTTON", true, kButton, 0x01 | WS_TABSTOP},
    {"CHECKBOX", true, kButton, 0x02 | WS_TABSTOP},
    {"AUTOCHECKBOX", true, kButton, 0x03 | WS_TABSTOP},
    {"RADIOBUTTON", true, kButton, 0x04 | WS_TABSTOP},
    {"STATE3", true, kButton, 0x05 | WS_TABSTOP},
    {"AUTO3STATE", true, kButton, 0x06 | WS_TABSTOP},
    {"GROUPBOX", true, kButton, 0x07},
    {"AUTORADIOBUTTON", true, kButton, 0x09 | WS_TABSTOP},
    {"EDITTEXT", false, kEdit, WS_BORDER | WS_TABSTOP},
    {"LISTBOX", false, kListBox, 0x0001 | WS_BORDER | WS_VSCROLL},
    {"COMBOBOX", false, kComboBox, 0x0001 | WS_TABSTOP},
    {"SCROLLBAR", false, kScrollBar, 0x0000},
};

// Accepted and dropped: these words have no effect on the compiled resource. They are stored in
// capitals because SkipMemoryOptions converts the script's word before the lookup.
const std::set<std::string> kMemoryOptions = {"PRELOAD",     "LOADONCALL", "FIXED", "MOVEABLE",
                                              "DISCARDABLE", "PURE",       "IMPURE"};

// A recursive descent parser over the lexer's tokens. Run calls Statement until the end token;
// Statement reads a name and a kind, lets the method for that kind consume the rest, and stores
// the encoded bytes as one resource. Methods read strictly forward and look at most two tokens
// past the next one, so each must leave the cursor exactly behind its own part. The first fault
// throws through Fail and ends the parse.
class Parser : private TokenCursor {
  public:
    // Keeps a reference to the caller's list, which must outlive the parser; ReadPng appends to
    // it.
    Parser(const std::vector<Token>& tokens, std::vector<std::string>& inputs)
        : TokenCursor(tokens), inputs_(inputs) {}

    std::vector<CompiledResource> Run() {
        while (Peek().kind != TokenKind::kEnd) {
            Statement();
        }
        // Moves the result out, so a Parser serves for one run.
        return std::move(resources_);
    }

  private:
    void SkipMemoryOptions() {
        while (Peek().kind == TokenKind::kIdentifier && kMemoryOptions.count(Upper(Peek().text)) > 0) {
            Next();
        }
    }

    static std::string Upper(std::string s) {
        for (char& c : s) {
            // Converts ASCII letters alone and does not depend on the locale: 'a' is 97, and 97 -
            // 32 is 65, 'A'.
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        return s;
    }

    void Statement() {
        // The name comes before the kind, as in MAIN MENU, so it is read without knowing yet what
        // it names.
        const Token& nameToken = Next();
        const ResourceKey name = Key(nameToken);
        const Token& kind = Next();
        CompiledResource resource;
        resource.name = name;
        if (IsWord(kind, "DIALOG")) {
            resource.type = ResourceKey{true, kRtDialog, {}};
            resource.bytes = EncodeDialog(DialogStatement());
        } else if (IsWord(kind, "MENU")) {
            // Skipped here and not in MenuBlock, which also runs for each pop-up, where these
            // words have no place. The dialog and image methods skip them on their own.
            SkipMemoryOptions();
            resource.type = ResourceKey{true, kRtMenu, {}};
            resource.bytes = EncodeMenu(MenuBlock(0));
        } else if (IsWord(kind, "BITMAP") || IsWord(kind, "ICON") || IsWord(kind, "CURSOR")) {
            const bool cursor = IsWord(kind, "CURSOR");
            resource.type = ResourceKey{true,
                                        cursor                 ? kRtCursor
                                        : IsWord(kind, "ICON") ? kRtIcon
                                                               : kRtBitmap,
                                        {}};
            resource.bytes = ImageStatement(cursor);
        } else {
            Fail(kind, "unsupported resource statement " + kind.text);
        }
        // Runs once the body is parsed, so a fault inside the body is reported first. The error
        // points at the resource's name.
        CheckUnique(resource, nameToken);
        resources_.push_back(std::move(resource));
    }

    void CheckUnique(const CompiledResource& r, const Token& at) {
        for (const CompiledResource& other : resources_) {
            // Names compare without regard to case, and a number does not equal a text. The type
            // counts as well: MAIN MENU and main DIALOG can stand together, while MAIN MENU and
            // main MENU clash.
            const bool sameName =
                other.name.numeric == r.name.numeric &&
                (r.name.numeric ? other.name.id == r.name.id
                                : strcasecmp(other.name.name.c_str(), r.name.name.c_str()) == 0);
            if (sameName && other.type.id == r.type.id) {
                Fail(at, "a resource of this type and name exists already");
            }
        }
    }

    Dialog DialogStatement() {
        SkipMemoryOptions();
        Dialog d;
        d.x = Coordinate("the dialog's x");
        Expect(',', "after the dialog's x");
        d.y = Coordinate("the dialog's y");
        Expect(',', "after the dialog's y");
        d.cx = Coordinate("the dialog's width");
        Expect(',', "after the dialog's width");
        d.cy = Coordinate("the dialog's height");
        bool hasStyle = false;
        StyleValue styleValue;
        bool hasCaption = false;
        bool hasFont = false;
        // The clauses may come in any order, and a repeated one overrides the earlier value. The
        // last branch rejects all other tokens, so a dialog without BEGIN fails there.
        while (!AtBegin()) {
            const Token& t = Next();
            if (IsWord(t, "STYLE")) {
                styleValue = Expression(true, "the dialog style");
                hasStyle = true;
            } else if (IsWord(t, "CAPTION")) {
                d.caption = Text("after CAPTION");
                hasCaption = true;
            } else if (IsWord(t, "FONT")) {
                d.pointSize = Word("the font size");
                Expect(',', "after the font size");
                d.face = Text("for the font face");
                hasFont = true;
            } else if (IsWord(t, "CLASS")) {
                // The class name may stand with or without quotes. An unquoted one must still be
                // an identifier after macro replacement.
                d.className = Peek().kind == TokenKind::kIdentifier ? Next().text : Text("after CLASS");
            } else if (IsWord(t, "MENU")) {
                const Token& menu = Next();
                // Refuses numbers, so a menu name that a macro turns into a number fails here.
                if (menu.kind != TokenKind::kIdentifier && menu.kind != TokenKind::kString) {
                    Fail(menu, "a dialog's menu must be named by a text");
                }
                d.menu = menu.text;
            } else {
                Fail(t, "expected STYLE, CAPTION, FONT, CLASS, MENU or BEGIN in a dialog");
            }
        }
        Next();
        // Without STYLE a dialog is a bordered pop-up with a system menu.
        d.style = hasStyle ? styleValue.Apply(0) : WS_POPUP | WS_BORDER | WS_SYSMENU;
        // Added after the whole header is read, so the order of STYLE, CAPTION and FONT does not
        // matter. A caption or font brings its style bit even when STYLE leaves it out.
        d.style |= hasCaption ? WS_CAPTION : 0;
        d.style |= hasFont ? DS_SETFONT : 0;
        while (!AtEnd()) {
            // The end token is not END, so without this test a dialog cut short would go on into
            // ControlStatement and get a less fitting error.
            if (Peek().kind == TokenKind::kEnd) {
                Fail(Peek(), "dialog without END");
            }
            d.items.push_back(ControlStatement());
        }
        Next();
        // 255 is the highest count that fits in one byte.
        if (d.items.size() > 255) {
            Fail(Peek(), "a dialog holds at most 255 controls");
        }
        return d;
    }

    const ControlKind& KindOf(const Token& t) {
        for (const ControlKind& kind : kControls) {
            if (IsWord(t, kind.keyword)) {
                return kind;
            }
        }
        // Fail does not return, so no value is needed after it.
        Fail(t, "unknown control statement " + t.text);
    }

    std::string ControlText(const ControlKind& kind) {
        // An icon may be named without quotes, as in the platform's own compiler.
        if (kind.classByte == kStatic && strcasecmp(kind.keyword, "ICON") == 0 &&
            Peek().kind == TokenKind::kIdentifier) {
            // The identifier's own name becomes the text. If it is a macro, the lexer has already
            // replaced it, and what is seen here is the macro's body.
            return Next().text;
        }
        return Text("for the control's text");
    }

    // Reads one control in one of two orders. CONTROL has text, id, class, style and then the
    // position; the others have the position first and an optional style last. LTEXT "Name", 10,
    // 4, 6, 40, 8 gives id 10 at 4, 6 with size 40 by 8, and the style WS_CHILD | WS_VISIBLE |
    // WS_GROUP.
    DialogItem ControlStatement() {
        const Token& keyword = Next();
        const ControlKind& kind = KindOf(keyword);
        DialogItem item;
        if (kind.hasText) {
            item.text = ControlText(kind);
            Expect(',', "after the control's text");
        }
        item.id = Word("the control's id");
        Expect(',', "after the control's id");
        uint32_t defaults = WS_CHILD | WS_VISIBLE | kind.defaults;
        // CONTROL is the one row with class byte 0. Its class and style are required, and its
        // defaults are just WS_CHILD and WS_VISIBLE.
        if (kind.classByte == 0) {
            ControlClass(item);
            Expect(',', "after the control's class");
            const StyleValue s = Expression(true, "the control style");
            Expect(',', "after the control style");
            Position(item, true);
            item.style = s.Apply(defaults);
            return item;
        }
        item.classByte = kind.classByte;
        const bool icon = strcasecmp(kind.keyword, "ICON") == 0;
        // The size is optional for ICON alone.
        Position(item, !icon);
        StyleValue s;
        // Without a comma s stays empty, and the control gets the defaults of its kind.
        if (Accept(',')) {
            s = Expression(true, "the control style");
        }
        item.style = s.Apply(defaults);
        return item;
    }

    void ControlClass(DialogItem& item) {
        const Token& t = Next();
        if (t.kind != TokenKind::kString && t.kind != TokenKind::kIdentifier) {
            Fail(t, "expected the control's class name");
        }
        // A result of 0 means no predefined class, and the name is kept instead. An item thus has
        // either a class byte or a class name.
        item.classByte = PredefinedClass(t.text);
        if (item.classByte == 0) {
            item.className = t.text;
        }
    }

    // x, y and, unless optional (ICON), width and height.
    void Position(DialogItem& item, bool sizeRequired) {
        item.x = Coordinate("the control's x");
        Expect(',', "after the control's x");
        item.y = Coordinate("the control's y");
        if (!sizeRequired) {
            // After an icon's y, a comma can introduce a size or a style. It is a size when a
            // single token and another comma follow: in 8, 8, 16, 16 the third number is a width,
            // while in 8, 8, WS_BORDER the word is a style. In that case the comma stays unread,
            // for ControlStatement to accept.
            if (IsPunct(Peek(), ',') && !IsWord(Peek(1), "NOT") && Peek(1).kind != TokenKind::kEnd &&
                IsPunct(Peek(2), ',')) {
                Next();
                item.cx = Coordinate("the control's width");
                Expect(',', "after the control's width");
                item.cy = Coordinate("the control's height");
            }
            return;
        }
        Expect(',', "after the control's y");
        item.cx = Coordinate("the control's width");
        Expect(',', "after the control's width");
        item.cy = Coordinate("the control's height");
    }

    std::vector<MenuItem> MenuBlock(int depth) {
        // Kept for the two errors about the block as a whole, which should point at its start and
        // not at the token reached by then.
        const Token& begin = Peek();
        // The menu itself has depth 0, so 32 levels are accepted counting it. The test comes
        // before the block is read, which bounds the recursion for any input.
        if (depth >= kMaxMenuDepth) {
            Fail(begin, "pop-up menus nested deeper than " + std::to_string(kMaxMenuDepth) + " levels");
        }
        ExpectBegin(depth == 0 ? "after MENU" : "after POPUP");
        std::vector<MenuItem> items;
        while (!AtEnd()) {
            // A menu that lacks its END meets the end token here and fails in the last branch, so
            // the loop cannot run past the tokens.
            const Token& t = Next();
            if (IsWord(t, "POPUP")) {
                MenuItem popup;
                popup.popup = true;
                popup.text = Text("after POPUP");
                // Options come between the pop-up's text and its block, so they must be consumed
                // before MenuBlock looks for BEGIN.
                popup.flags = MenuOptions();
                popup.children = MenuBlock(depth + 1);
                items.push_back(std::move(popup));
            } else if (IsWord(t, "MENUITEM")) {
                items.push_back(MenuItemStatement());
            } else {
                Fail(t, "expected POPUP, MENUITEM or END in a menu");
            }
        }
        Next();
        if (items.empty()) {
            Fail(begin, "empty menu or pop-up");
        }
        return items;
    }

    MenuItem MenuItemStatement() {
        MenuItem item;
        if (IsWord(Peek(), "SEPARATOR")) {
            Next();
            return item;  // flags 0, id 0, empty text
        }
        item.text = Text("after MENUITEM");
        Expect(',', "after the menu item's text");
        item.id = Word("the menu item's command");
        item.flags = MenuOptions();
        return item;
    }

    uint16_t MenuOptions() {
        uint16_t flags = 0;
        // Commas between options may be left out: , GRAYED, CHECKED and , GRAYED CHECKED give the
        // same flags. After a comma an option is expected, so a number there is an error.
        while (Accept(',') || Peek().kind == TokenKind::kIdentifier) {
            const Token& t = Peek();
            const uint16_t flag = IsWord(t, "GRAYED")         ? MF_GRAYED
                                  : IsWord(t, "INACTIVE")     ? MF_DISABLED
                                  : IsWord(t, "CHECKED")      ? MF_CHECKED
                                  : IsWord(t, "MENUBARBREAK") ? MF_MENUBARBREAK
                                  : IsWord(t, "MENUBREAK")    ? MF_MENUBREAK
                                  : IsWord(t, "HELP")         ? MF_HELP
                                                              : 0;
            // 0 can stand for "no option" because each of these flags has a bit set.
            if (flag == 0) {
                // As commas are optional, the word that starts the next statement also gets into
                // this loop. It is left unread for MenuBlock.
                if (IsWord(t, "MENUITEM") || IsWord(t, "POPUP") || IsWord(t, "END") || IsWord(t, "BEGIN")) {
                    break;
                }
                Fail(t, "unknown menu option " + t.text);
            }
            Next();
            flags |= flag;
        }
        return flags;
    }

    // A bitmap or icon is the PNG file unchanged. A cursor has four bytes in front of it: hotspot
    // x and y, low byte first, so x = 300 (0x012C) is stored as 2C 01. Without a hotspot both are
    // 0.
    std::vector<uint8_t> ImageStatement(bool cursor) {
        SkipMemoryOptions();
        const Token& file = Next();
        if (file.kind != TokenKind::kString) {
            Fail(file, "expected the image file name in quotes");
        }
        std::vector<uint8_t> bytes;
        if (cursor) {
            uint16_t hotX = 0;
            uint16_t hotY = 0;
            if (Accept(',')) {
                hotX = Word("the cursor's hotspot x");
                Expect(',', "after the hotspot x");
                hotY = Word("the cursor's hotspot y");
            }
            bytes = {static_cast<uint8_t>(hotX), static_cast<uint8_t>(hotX >> 8), static_cast<uint8_t>(hotY),
                     static_cast<uint8_t>(hotY >> 8)};
        }
        const std::vector<uint8_t> png = ReadPng(file);
        bytes.insert(bytes.end(), png.begin(), png.end());
        return bytes;
    }

    std::vector<uint8_t> ReadPng(const Token& file) {
        // Relative names start from the directory of the file in which the statement stands, which
        // may be an included one, and not from the current directory.
        const std::size_t slash = file.file.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string(".") : file.file.substr(0, slash);
        const std::string path =
            !file.text.empty() && file.text[0] == '/' ? file.text : dir + "/" + file.text;
        std::string text;
        if (!ReadRegularFile(path, text)) {
            Fail(file, "cannot read the image file " + path + " (it must be a readable regular file)");
        }
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        // Compares the eight signature bytes that open a PNG file. The size is tested first, since
        // equal would read past the end of a shorter file. The image data itself is not decoded
        // here.
        if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) {
            Fail(file, "the image file " + path + " is not a PNG image");
        }
        // Images join the list that also holds the script files, so the dependency file can name
        // them. A file that fails the checks above is not added.
        inputs_.push_back(path);
        return bytes;
    }

    std::vector<std::string>& inputs_;
    std::vector<CompiledResource> resources_;
};

}  // namespace

std::vector<CompiledResource> ParseScript(const std::vector<Token>& tokens,
                                          std::vector<std::string>& inputs) {
    // Each call has its own Parser, so no resources carry over from one script to another.
    return Parser(tokens, inputs).Run();
}

}  // namespace rc
