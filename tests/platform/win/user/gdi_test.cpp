// GDI: pixels drawn by rectangles, lines, brushes, blits and text, read back from memory
// bitmaps and from windows' paintings; fonts and their metrics.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;

// Checks drawing by its pixels: the tests draw through GDI calls, then compare single pixels with
// the colour that the rules of edges, pens and brushes predict. One fixture draws on a white
// memory bitmap and reads it with GetPixel; the other lets a real window paint itself and grabs
// the widget as an image. In both, an object must be selected out of its device context before it
// is deleted, so tests put a stock object back first.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory surface of a given size, white, to draw on and read back.
class GdiTest : public ::testing::Test {
  protected:
    HDC dc = 0;
    HBITMAP bitmap = 0;
    // The bitmap the new context came with. It has to be selected back before ours can be deleted,
    // as a selected bitmap refuses deletion.
    HBITMAP old = 0;
    void SetUp() override { Surface(40, 30); }
    void TearDown() override {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Replaces dc, bitmap and old without releasing them, so a test that wants another size calls
    // TearDown first. The fill is needed because a fresh bitmap is not promised to be white, and
    // the ink searches treat any other colour as drawn.
    void Surface(int w, int h) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = static_cast<HBITMAP>(SelectObject(dc, bitmap));
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    COLORREF At(int x, int y) { return GetPixel(dc, x, y); }
    // The columns of row y whose pixel is not white.
    std::vector<int> InkColumns(int y) {
        std::vector<int> out;
        QImage* img = platform::user::BitmapImage(bitmap);
        for (int x = 0; x < img->width(); ++x) {
            if (At(x, y) != kWhite) {
                out.push_back(x);
            }
        }
        return out;
    }
    // Goes column by column, so the first hit is the leftmost ink whatever its height. Returns -1
    // if the columns from fromX up to but not including toX are blank.
    int FirstInkColumn(int fromX, int toX) {
        QImage* img = platform::user::BitmapImage(bitmap);
        for (int x = fromX; x < toX; ++x) {
            for (int y = 0; y < img->height(); ++y) {
                if (At(x, y) != kWhite) {
                    return x;
                }
            }
        }
        return -1;
    }
};

TEST_F(GdiTest, RectangleFramesWithThePenAndFillsWithTheBrushExcludingRightAndBottom) {
    const HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dc, red);
    // Covers columns 5 to 14 and rows 5 to 11; the outermost of these carry the black pen and the
    // inside carries the brush.
    Rectangle(dc, 5, 5, 15, 12);
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(14, 11), kBlack);
    EXPECT_EQ(At(15, 8), kWhite) << "right edge excluded";
    EXPECT_EQ(At(10, 12), kWhite) << "bottom edge excluded";
    EXPECT_EQ(At(6, 6), kRed);
    EXPECT_EQ(At(13, 10), kRed);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// Clipping to two rectangles that do not meet leaves nothing to draw on: it once meant
// "no clip at all", and the next fill covered the whole surface.
TEST_F(GdiTest, ClipRectanglesThatDoNotMeetClipEverything) {
    // The results are region kinds: 2 is a simple rectangle and 1 an empty region. The second
    // rectangle starts at 20, beyond the first one's end at 10, so nothing is left in common.
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 10, 10), 2);
    EXPECT_EQ(IntersectClipRect(dc, 20, 20, 30, 30), 1);
    RECT all{0, 0, 40, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(25, 25), kWhite);
}

TEST_F(GdiTest, LinesIncludeTheirFirstPointAndExcludeTheirLast) {
    MoveTo(dc, 2, 3);
    LineTo(dc, 10, 3);
    EXPECT_EQ(InkColumns(3), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    // MoveTo returns the previous position, with x in the low word and y in the high word.
    EXPECT_EQ(MoveTo(dc, 0, 0), MAKELONG(10, 3)) << "the position moved to the end";
    const POINT corner[] = {{20, 20}, {20, 10}, {30, 10}};
    Polyline(dc, corner, 3);
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(20, 10), kBlack) << "the corner belongs to the next segment";
    EXPECT_EQ(At(29, 10), kBlack);
    EXPECT_EQ(At(30, 10), kWhite);
    const HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    SelectObject(dc, grey);
    MoveTo(dc, 5, 25);
    // Drawn upwards, the line covers rows 25 down to 21: the excluded point is the last in drawing
    // order, not the one at the right or bottom.
    LineTo(dc, 5, 20);
    EXPECT_EQ(At(5, 25), RGB(128, 128, 128));
    EXPECT_EQ(At(5, 20), kWhite);
    MoveTo(dc, 33, 3);
    LineTo(dc, 36, 6);  // a diagonal, downward
    EXPECT_EQ(At(33, 3), RGB(128, 128, 128));
    EXPECT_EQ(At(35, 5), RGB(128, 128, 128));
    EXPECT_EQ(At(36, 6), kWhite);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(grey);
}

// The raised panel of the tool bar, drawn with the calls its painter makes: the pixels
// fall where the rules of rectangles and lines put them.
TEST_F(GdiTest, ARaisedPanelOfWidthOneHasItsLinesWhereExpected) {
    // Releases the surface that SetUp made before a larger one replaces it.
    TearDown();
    Surface(100, 36);
    const COLORREF grey = RGB(128, 128, 128);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, 0, 0, 100, 36);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    // The white lines cover column 1, rows 1 to 34, and row 1, columns 1 to 98.
    MoveTo(dc, 1, 1);
    LineTo(dc, 1, 35);
    MoveTo(dc, 1, 1);
    LineTo(dc, 99, 1);
    const HPEN shadow = CreatePen(PS_SOLID, 1, grey);
    SelectObject(dc, shadow);
    // The shadow is drawn second and wins where they cross: row 34 from column 1 to 98, then
    // column 98 upwards from row 34 to row 2. The line stops short of row 1, so the corner at 98,1
    // keeps the white of the top line.
    MoveTo(dc, 1, 34);
    LineTo(dc, 99, 34);
    MoveTo(dc, 98, 34);
    LineTo(dc, 98, 1);
    for (int x : {0, 50, 99}) {
        EXPECT_EQ(At(x, 0), kBlack) << x;
        EXPECT_EQ(At(x, 35), kBlack) << x;
    }
    EXPECT_EQ(At(1, 20), kWhite);
    EXPECT_EQ(At(50, 1), kWhite);
    EXPECT_EQ(At(50, 34), grey);
    EXPECT_EQ(At(98, 20), grey);
    EXPECT_EQ(At(98, 1), kWhite) << "the right line stops before its last point";
    EXPECT_EQ(At(50, 20), RGB(192, 192, 192));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(shadow);
}

TEST_F(GdiTest, APatternBrushTilesItsBitmapFromTheOrigin) {
    // A 2 x 2 checker: black at (0,0) and (1,1).
    const BYTE rows[] = {0x40, 0x00, 0x80, 0x00};  // rows of 16 bits, a set bit is white
    const HBITMAP checker = CreateBitmap(2, 2, 1, 1, rows);
    const HBRUSH brush = CreatePatternBrush(checker);
    ASSERT_NE(brush, 0);
    BITMAP bm{};
    ASSERT_EQ(GetObject(checker, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    DeleteObject(checker);  // the brush keeps its own copy
    SelectObject(dc, brush);
    PatBlt(dc, 3, 3, 6, 6, PATCOPY);
    for (int y = 3; y < 9; ++y) {
        for (int x = 3; x < 9; ++x) {
            // An even sum of x and y is black, as at 3,3, and an odd one is white, as at 3,4.
            EXPECT_EQ(At(x, y), (x + y) % 2 == 0 ? kBlack : kWhite) << x << "," << y;
        }
    }
    EXPECT_EQ(At(9, 9), kWhite);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(GdiTest, InversionAndFocusRectanglesUndoThemselves) {
    PatBlt(dc, 0, 0, 10, 10, DSTINVERT);
    EXPECT_EQ(At(4, 4), kBlack);
    // Inverting flips every bit of the pixel, so a second pass restores it without any saved copy.
    // The focus rectangle below is removed in the same way.
    PatBlt(dc, 0, 0, 10, 10, DSTINVERT);
    EXPECT_EQ(At(4, 4), kWhite);
    RECT focus{2, 2, 12, 8};
    DrawFocusRect(dc, &focus);
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(3, 2), kWhite) << "dotted";
    DrawFocusRect(dc, &focus);
    EXPECT_EQ(At(2, 2), kWhite);
}

TEST_F(GdiTest, BlitsCopyAndStretchPlainPixels) {
    const HDC src = CreateCompatibleDC(dc);
    const HBITMAP pic = CreateCompatibleBitmap(src, 2, 1);
    const HBITMAP was = static_cast<HBITMAP>(SelectObject(src, pic));
    SetPixel(src, 0, 0, kRed);
    SetPixel(src, 1, 0, RGB(0, 0, 255));
    BitBlt(dc, 5, 5, 2, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(6, 5), RGB(0, 0, 255));
    // Stretching two columns to eight gives each source pixel four: red fills 10 to 13, blue fills
    // 14 to 17, and 18 lies outside.
    StretchBlt(dc, 10, 10, 8, 2, src, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(At(10, 11), kRed);
    EXPECT_EQ(At(13, 10), kRed);
    EXPECT_EQ(At(14, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(18, 10), kWhite);
    EXPECT_FALSE(DeleteObject(pic)) << "still selected";
    // Frees the picture from its context; the same deletion that failed above now succeeds.
    SelectObject(src, was);
    EXPECT_TRUE(DeleteObject(pic));
    DeleteDC(src);
}

TEST_F(GdiTest, FontsMapTheFaceAndTakeHeightsInPixels) {
    const HFONT helv = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    const HFONT tall = CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    SelectObject(dc, helv);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_LE(tm.tmHeight, 8) << "a positive height is the cell height";
    EXPECT_GE(tm.tmHeight, 6);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    char face[32];
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "DejaVu Sans");
    SelectObject(dc, tall);
    GetTextMetrics(dc, &tm);
    // The cell height includes the internal leading and the character height does not, so
    // subtracting it must give back the 20 that was asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "a negative height is the character height";
    const DWORD extent = GetTextExtent(dc, "XX", 2);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    // The width is in the low word. One pixel of tolerance allows for rounding when two letters
    // are measured together.
    EXPECT_NEAR(LOWORD(extent), 2 * LOWORD(GetTextExtent(dc, "X", 1)), 1);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(helv);
    DeleteObject(tall);
}

TEST_F(GdiTest, TextIsDrawnFromTheTopOfItsCellInTheTextColour) {
    TearDown();
    Surface(100, 30);
    SetTextColor(dc, kRed);
    SetBkColor(dc, RGB(192, 192, 192));
    TextOut(dc, 10, 5, "Ab", 2);
    const DWORD extent = GetTextExtent(dc, "Ab", 2);
    EXPECT_EQ(At(10, 5), RGB(192, 192, 192)) << "opaque background over the cell";
    // The first column past the measured width, so the background box must end exactly where
    // GetTextExtent says.
    EXPECT_EQ(At(10 + LOWORD(extent), 5), kWhite);
    bool red = false;
    for (int y = 5; y < 5 + HIWORD(extent); ++y) {
        for (int x = 10; x < 10 + LOWORD(extent); ++x) {
            // One pure red pixel anywhere in the cell is enough, so the test does not depend on
            // the shape of the glyphs.
            red |= At(x, y) == kRed;
        }
    }
    EXPECT_TRUE(red);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 60, 5, "A", 1);
    EXPECT_EQ(At(60, 5), kWhite) << "transparent background";
}

struct TabCase {
    const char* name;
    // Empty asks for the default stops, a single value repeats at that distance, and several
    // values are the stops themselves.
    std::vector<int> stops;
    int origin;
    int expectedX;  // where the text after the tab starts, -1 = computed from the default
};

class TabbedTextTest : public GdiTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabbedTextTest, TextAfterATabStartsAtTheNextStop) {
    TearDown();
    Surface(300, 30);
    SetBkMode(dc, TRANSPARENT);
    const TabCase& c = GetParam();
    // The default stops are requested with a count of 0 and no array.
    const int* stops = c.stops.empty() ? nullptr : c.stops.data();
    const LONG r = TabbedTextOut(dc, 2, 2, "i\tI", 3, static_cast<int>(c.stops.size()), stops, c.origin);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The default stops lie eight average character widths apart, and stops count from the origin,
    // not from the x at which the text starts.
    const int expected = c.expectedX >= 0 ? c.expectedX : c.origin + 8 * tm.tmAveCharWidth;
    // Starts three columns early so that text placed too far left is caught instead of skipped.
    // The three columns allowed afterwards cover the blank margin at the left of the letter.
    const int ink = FirstInkColumn(expected - 3, 300);
    EXPECT_GE(ink, expected) << c.name;
    EXPECT_LE(ink, expected + 3) << c.name;
    // The low word is the width from the starting x of 2 to the end of the text. With the stop at
    // 70 that is 68 plus the width of the last letter.
    EXPECT_EQ(LOWORD(r), expected - 2 + LOWORD(GetTextExtent(dc, "I", 1))) << c.name;
}

// Stops shift with the origin: 30 + 40 and 20 + 50 both give 70. No name generator is passed, so
// the tests are numbered and the names, which may hold spaces, appear only in failure messages.
INSTANTIATE_TEST_SUITE_P(Stops, TabbedTextTest,
                         ::testing::Values(TabCase{"default", {}, 0, -1}, TabCase{"every 50", {50}, 0, 50},
                                           TabCase{"listed", {40, 120}, 0, 40},
                                           TabCase{"listed from origin", {40, 120}, 30, 70},
                                           TabCase{"every 50 from origin", {50}, 20, 70}));

// A window's own painting, and drawing over its children outside the paint.
class WindowPaintTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 120, 80});
    // Grabbing renders the window together with its children, so the paint handlers run during
    // this call and must be installed before it.
    QImage Shot() { return platform::user::ClientWidget(frame)->grab().toImage(); }
    // COLORREF keeps red in the lowest byte while QRgb keeps blue there, so the channels are moved
    // one by one.
    static QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
};

TEST_F(WindowPaintTest, WmPaintDrawsThroughBeginPaintOnTheErasedBackground) {
    int paints = 0;
    rec.On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        EXPECT_FALSE(ps.fErase) << "the class brush erased it";
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        Rectangle(hdc, 10, 10, 20, 20);
        EndPaint(hwnd, &ps);
        ++paints;
        return 0;
    });
    const QImage shot = Shot();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(shot.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(30, 30), qRgb(255, 255, 255));
}

TEST_F(WindowPaintTest, AnInvertedBarShowsOverAChildAndASecondInversionRemovesIt) {
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, frame, 1, {40, 0, 120, 80});
    rec.On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        if (hwnd == child) {
            RECT all{0, 0, 80, 80};
            const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(hdc, &all, blue);
            DeleteObject(blue);
        }
        EndPaint(hwnd, &ps);
        return 0;
    });
    const HDC hdc = GetDC(frame);
    // The bar covers columns 30 to 49 and the child begins at 40, so ten columns lie over each
    // window. The grab that follows paints both afresh, so the bar has to outlast their painting.
    PatBlt(hdc, 30, 0, 20, 80, DSTINVERT);
    QImage shot = Shot();
    EXPECT_EQ(shot.pixel(35, 40), qRgb(0, 0, 0)) << "the parent's white, inverted";
    EXPECT_EQ(shot.pixel(45, 40), qRgb(255, 255, 0)) << "the child's blue, inverted";
    EXPECT_EQ(shot.pixel(55, 40), qRgb(0, 0, 255)) << "the child elsewhere untouched";
    PatBlt(hdc, 30, 0, 20, 80, DSTINVERT);
    shot = Shot();
    EXPECT_EQ(shot.pixel(35, 40), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(45, 40), qRgb(0, 0, 255));
    EXPECT_EQ(ReleaseDC(frame, hdc), 1);
}

TEST_F(WindowPaintTest, InvalidatingWithoutEraseSkipsTheBackground) {
    std::vector<BOOL> erased;
    rec.On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    });
    // Lets the first paints happen and drops them from the log, so that the exact comparisons
    // below see just what InvalidateRect causes.
    Pump();
    rec.Clear();
    InvalidateRect(frame, nullptr, FALSE);
    UpdateWindow(frame);
    EXPECT_EQ(rec.Log({WM_PAINT, WM_ERASEBKGND}), (std::vector<std::string>{"frame:WM_PAINT"}));
    rec.Clear();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    // WM_PAINT comes first because BeginPaint, called from within its handler, is what sends
    // WM_ERASEBKGND.
    EXPECT_EQ(rec.Log({WM_PAINT, WM_ERASEBKGND}),
              (std::vector<std::string>{"frame:WM_PAINT", "frame:WM_ERASEBKGND"}));
    rec.Clear();
    // BeginPaint has already validated the window, and UpdateWindow sends nothing when the update
    // region is empty.
    UpdateWindow(frame);
    EXPECT_TRUE(rec.Log({WM_PAINT}).empty()) << "nothing left to paint";
}

TEST_F(GdiTest, StockObjectsSurviveDeletionAndStaleHandlesFail) {
    const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but leaves it in place: the handle stays the same
    // and still describes a black brush.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    LOGBRUSH lb{};
    EXPECT_GT(GetObject(black, sizeof lb, &lb), 0);
    EXPECT_EQ(lb.lbColor, kBlack);
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    DeleteObject(pen);
    // The handle of a deleted pen is refused with 0, both for selecting and for querying, and a
    // number that names no device context makes LineTo return FALSE.
    EXPECT_EQ(SelectObject(dc, pen), 0);
    EXPECT_EQ(GetObject(pen, sizeof lb, &lb), 0);
    EXPECT_FALSE(LineTo(0x1, 3, 3));
}

}  // namespace
