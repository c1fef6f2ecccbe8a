// Fonts and text: logical fonts become DejaVu faces at pixel sizes, metrics come from
// QFontMetrics, and text is drawn from the top of its character cell.
#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/win/user/gdi_internal.h"

namespace platform::user {
namespace {

// The programs' face names, mapped to the faces every installation has.
QString FaceOf(const LOGFONT& lf) {
    // The search for the terminator stops at LF_FACESIZE bytes, so a face field filled to its last
    // byte is still read within bounds.
    const std::string_view face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    // Compares without regard to case. The lengths are tested first because std::equal walks name
    // by the length of face, and the casts keep bytes above 0x7F from reaching std::tolower as
    // negative values.
    auto is = [&](std::string_view name) {
        return face.size() == name.size() &&
               std::equal(face.begin(), face.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    // The high four bits hold the family and the low two the pitch: 0x31 is FF_MODERN (0x30) with
    // FIXED_PITCH (1). Both count only when the face name is empty.
    const int family = lf.lfPitchAndFamily & 0xF0;
    // This test comes before the serif one, so a nameless font that asks for FIXED_PITCH together
    // with FF_ROMAN becomes monospaced.
    if (is("Courier") || is("Courier New") || is("Terminal") ||
        (face.empty() && (lf.lfPitchAndFamily & 3) == FIXED_PITCH) || (face.empty() && family == FF_MODERN)) {
        return "DejaVu Sans Mono";
    }
    if (is("Tms Rmn") || is("Times New Roman") || is("Times") || (face.empty() && family == FF_ROMAN)) {
        return "DejaVu Serif";
    }
    // A nameless font that got past both tests above ends here, whatever its family bits.
    if (face.empty() || is("Helv") || is("MS Sans Serif") || is("System") || is("Arial") || is("Helvetica")) {
        return "DejaVu Sans";
    }
    // Any other name goes to Qt unchanged, and Qt's font matching picks a substitute if the face
    // is not installed.
    return ToQString(std::string(face).c_str());
}

// A negative count means zero-terminated text. Otherwise count is taken as given and the text
// needs no terminator. The callers rule out a null text first, since strlen would read it.
int LineCount(const char* text, int count) {
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

}  // namespace

// Height > 0 is the cell height (the largest size whose cell fits), < 0 the character
// height, 0 the system font's size.
QFont FontFromLogFont(const LOGFONT& lf) {
    QFont font(FaceOf(lf));
    font.setStyleStrategy(QFont::NoAntialias);
    // A weight of 0 or less means no preference and becomes normal; others are held to 100 to 900,
    // so 1000 gives 900.
    font.setWeight(lf.lfWeight <= 0 ? QFont::Normal
                                    : static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    font.setStrikeOut(lf.lfStrikeOut);
    // The character height is what setPixelSize takes, so -13 becomes 13 without a search.
    if (lf.lfHeight < 0) {
        font.setPixelSize(-lf.lfHeight);
    } else {
        const int cell = lf.lfHeight == 0 ? 15 : lf.lfHeight;
        int size = std::max(1, cell);
        // The search goes down from the cell height, so the first size that fits is the largest at
        // or below it. If a 16 pixel cell gives heights 19, 18, 17 and 16 for sizes 16, 15, 14 and
        // 13, it stops at 13. Size 1 is accepted unmeasured.
        for (; size > 1; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).height() <= cell) {
                break;
            }
        }
        // Needed when the loop did not run (a cell of 1) or ran down to 1 without a break, which
        // leaves the font at size 2.
        font.setPixelSize(size);
    }
    // lfWidth asks for an average character width, reached by stretching in percent: a natural
    // width of 8 and a wanted 6 give 75. This must follow the sizing, as the natural width depends
    // on the pixel size.
    if (lf.lfWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0) {
            font.setStretch(std::clamp(100 * lf.lfWidth / natural, 1, 4000));
        }
    }
    return font;
}

// A handle that is 0, stale or of another kind of object falls back to the system font, so callers
// get a usable font without checking.
QFont FontOfHandle(HFONT handle) {
    GdiObject* o = FindObject(handle);
    if (!o || o->type != GdiType::Font) {
        o = FindObject(GetStockObject(SYSTEM_FONT));
    }
    return o ? o->qfont : QFont();
}

QFont FontOf(HFONT font) {
    return FontOfHandle(font);
}

}  // namespace platform::user

using namespace platform::user;

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    // The initializer is positional and must keep the field order of LOGFONT. The empty braces
    // zero the face name, so a null face leaves the choice to pitch and family, and the copy
    // below, one byte short of the field, stays terminated.
    LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (face) {
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) {
        return 0;
    }
    // Qt needs its application object before fonts can be measured, which FontFromLogFont does.
    EnsureApplication();
    GdiObject o(GdiType::Font);
    // The object keeps the request beside the resolved QFont: drawing uses the QFont, while
    // GetTextMetrics reads the family bits back from the request.
    o.font = *lf;
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    o.qfont = FontFromLogFont(o.font);
    return AddObject(std::move(o));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !tm) {
        return FALSE;
    }
    const QFont font = FontOfHandle(dc->s.font);
    const QFontMetrics fm(font, MetricsDevice(*dc));
    GdiObject* o = FindObject(dc->s.font);
    *tm = TEXTMETRIC{};
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    // The internal leading is what the cell adds to the character height: a 16 pixel cell at pixel
    // size 13 gives 3.
    tm->tmInternalLeading = std::max(0, fm.height() - font.pixelSize());
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = font.weight();
    tm->tmItalic = font.italic();
    tm->tmUnderlined = font.underline();
    tm->tmStruckOut = font.strikeOut();
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // The low bit set means a variable pitch, as on the platform.
    const bool fixed = QFontInfo(font).fixedPitch();
    // The pitch bit follows the face Qt really matched, while the family bits repeat what the
    // program asked for. A request of 0x31 shown in a fixed face reports 0x30. A handle that names
    // nothing reports FF_SWISS.
    tm->tmPitchAndFamily =
        static_cast<BYTE>((fixed ? 0 : 1) | (o ? (o->font.lfPitchAndFamily & 0xF0) : FF_SWISS));
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !text) {
        return 0;
    }
    const QFontMetrics fm(FontOfHandle(dc->s.font), MetricsDevice(*dc));
    const int width = fm.horizontalAdvance(ToQString(text, LineCount(text, count)));
    // Width goes in the low word and height in the high word, each cut to 16 bits: a width of
    // 70000 comes back as 4464.
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(fm.height()));
}

namespace {

// Lays out text with tabs; draws it when painter is set. Returns the width.
int TabbedRun(QPainter* painter, const QFontMetrics& fm, int x, int y, const QString& text, int stopCount,
              const int* stops, int origin, const DcState& s) {
    // A single positive stop is an interval repeated from origin; with no usable stop the interval
    // is eight average characters. Two or more stops are a list of positions instead.
    const int spacing = stopCount == 1 && stops && stops[0] > 0 ? stops[0] : 8 * fm.averageCharWidth();
    const bool listed = stopCount > 1 && stops;
    int cx = x;
    // Splitting gives one part more than there are tabs, some perhaps empty. A trailing tab
    // therefore still adds its gap to the width.
    const QStringList parts = text.split('\t');
    for (int i = 0; i < parts.size(); ++i) {
        const int w = fm.horizontalAdvance(parts[i]);
        if (painter) {
            if (s.bkMode == OPAQUE) {
                painter->fillRect(QRect(cx, y, w, fm.height()), ToQColor(s.bk));
            }
            painter->drawText(cx, y + fm.ascent(), parts[i]);
        }
        cx += w;
        if (i + 1 == parts.size()) {
            break;
        }
        int next = -1;
        if (listed) {
            for (int k = 0; k < stopCount; ++k) {
                // The first stop beyond the current position wins, so the list is expected in
                // ascending order.
                if (origin + stops[k] > cx) {
                    next = origin + stops[k];
                    break;
                }
            }
            if (next < 0) {
                next = cx + fm.horizontalAdvance(' ');  // past the last stop a tab is one space
            }
        } else {
            // Moves to the next multiple of spacing after origin. With origin 0 and spacing 64,
            // both 64 and 70 go to 128, so text ending exactly on a stop still advances.
            next = origin + ((cx - origin) / spacing + 1) * spacing;
        }
        if (painter && s.bkMode == OPAQUE) {
            painter->fillRect(QRect(cx, y, next - cx, fm.height()), ToQColor(s.bk));
        }
        cx = next;
    }
    return cx - x;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc && text ? Prepare(*dc) : nullptr;
    if (!p) {
        return FALSE;
    }
    const QString s = ToQString(text, LineCount(text, count));
    const QFontMetrics fm = p->fontMetrics();
    // The width is measured only where it is used: a printer's transparent text needs none.
    const bool opaque = dc->s.bkMode == OPAQUE;
    const int w = opaque || dc->kind == DcKind::Window ? fm.horizontalAdvance(s) : 0;
    if (opaque) {
        p->fillRect(QRect(x, y, w, fm.height()), ToQColor(dc->s.bk));
    }
    p->setPen(ToQColor(dc->s.text));
    // Qt places text by its baseline, so the ascent is added to bring the top of the cell to y.
    p->drawText(x, y + fm.ascent(), s);
    Flush(*dc, QRect(x, y, w, fm.height()));
    return TRUE;
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int stopCount, const int* stops,
                   int origin) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc && text ? Prepare(*dc) : nullptr;
    if (!p) {
        return 0;
    }
    p->setPen(ToQColor(dc->s.text));
    const QFontMetrics fm(p->font());
    // The stops count from origin, not from x, so pieces of a line drawn by separate calls can
    // share the same columns.
    const int w =
        TabbedRun(p, fm, x, y, ToQString(text, LineCount(text, count)), stopCount, stops, origin, dc->s);
    Flush(*dc, QRect(x, y, w, fm.height()));
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(w), static_cast<WORD>(fm.height())));
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int stopCount, const int* stops) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !text) {
        return 0;
    }
    const QFontMetrics fm(FontOfHandle(dc->s.font));
    // The same routine that draws does the measuring, with no painter, so tabs are resolved by one
    // set of rules.
    const int w =
        TabbedRun(nullptr, fm, 0, 0, ToQString(text, LineCount(text, count)), stopCount, stops, 0, dc->s);
    return MAKELONG(static_cast<WORD>(w), static_cast<WORD>(fm.height()));
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !face || size <= 0) {
        return 0;
    }
    // The name reported is that of the mapped face: a font requested as "Helv" answers "DejaVu
    // Sans". With size 5 the buffer gets "Deja" and the result is 4, the terminator not counted.
    const std::string name = FromQString(FontOfHandle(dc->s.font).family());
    const int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return n;
}

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc && text && rect ? Prepare(*dc) : nullptr;
    if (!p) {
        return 0;
    }
    QString s = ToQString(text, LineCount(text, count));
    int flags = Qt::TextExpandTabs;
    // DT_CENTER wins over DT_RIGHT and DT_VCENTER over DT_BOTTOM when both are set; with neither,
    // the text goes left and top.
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    flags |= (format & DT_SINGLELINE) ? Qt::TextSingleLine : Qt::TextWordWrap;
    // Unless DT_NOPREFIX is given, an ampersand is not printed but underlines the character after
    // it.
    if (!(format & DT_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    const QRect r = ToQRect(*rect);
    // Measured with the same flags as the drawing below, so the background fill covers the laid
    // out text, not the whole rectangle, and its height is the result.
    QRect used = p->fontMetrics().boundingRect(r, flags, s);
    if (dc->s.bkMode == OPAQUE) {
        p->fillRect(used, ToQColor(dc->s.bk));
    }
    p->setPen(ToQColor(dc->s.text));
    p->drawText(r, flags, s);
    Flush(*dc, used);
    return used.height();
}
