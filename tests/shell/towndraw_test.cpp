// The drawing helpers of the owner-drawn buttons, painted into a memory surface and read
// back pixel by pixel: panels, bevels, placed bitmaps and whole picture and icon buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/win/kernel/module.h"
#include "shell/towndraw.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kUntouched = RGB(0, 160, 0);  // the surface before drawing
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A source pixel that tells where it came from.
COLORREF Coded(int x, int y) {
    return RGB(static_cast<BYTE>(10 + 5 * x), static_cast<BYTE>(10 + 7 * y), 200);
}

// A surface to draw on, filled with kUntouched, with verbs to make pictures and read back.
class TownDrawTest : public ::testing::Test {
  protected:
    void SetUp() override { dc = Surface(110, 40, surface); }
    void TearDown() override {
        for (HDC made : dcs_) {
            DeleteDC(made);
        }
        for (HGDIOBJ made : objects_) {
            DeleteObject(made);
        }
    }

    HDC Surface(int width, int height, HBITMAP& bitmap) {
        const HDC made = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(made, width, height);
        SelectObject(made, bitmap);
        dcs_.push_back(made);
        objects_.push_back(bitmap);
        Fill(made, RECT{0, 0, width, height}, kUntouched);
        return made;
    }
    void Fill(HDC target, RECT r, COLORREF colour) {
        const HBRUSH brush = CreateSolidBrush(colour);
        FillRect(target, &r, brush);
        DeleteObject(brush);
    }

    // A bitmap of w x h whose every pixel is Coded(x, y).
    HBITMAP CodedBitmap(int w, int h) {
        HBITMAP bitmap = 0;
        const HDC painter = Surface(w, h, bitmap);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                SetPixel(painter, x, y, Coded(x, y));
            }
        }
        const HBITMAP spare = CreateCompatibleBitmap(painter, 1, 1);
        objects_.push_back(spare);
        SelectObject(painter, spare);  // lets the picture go, for others to select
        return bitmap;
    }

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    std::vector<COLORREF> Pixels(HDC from, int width, int height) const {
        std::vector<COLORREF> out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.push_back(GetPixel(from, x, y));
            }
        }
        return out;
    }
    // The colours along a column or a row, from `from` to `to` inclusive.
    std::vector<COLORREF> Column(int x, int from, int to) const {
        std::vector<COLORREF> out;
        for (int y = from; y <= to; ++y) {
            out.push_back(At(x, y));
        }
        return out;
    }
    std::vector<COLORREF> Row(int y, int from, int to) const {
        std::vector<COLORREF> out;
        for (int x = from; x <= to; ++x) {
            out.push_back(At(x, y));
        }
        return out;
    }
    static std::vector<COLORREF> All(COLORREF colour, int count) {
        return std::vector<COLORREF>(count, colour);
    }

    HDC dc = 0;
    HBITMAP surface = 0;

  private:
    std::vector<HDC> dcs_;
    std::vector<HGDIOBJ> objects_;
};

// ---------------------------------------------------------------------------------------
// Create3DEffect

TEST_F(TownDrawTest, RaisedPanelOfWidthOneHasItsOutlineWhiteTopLeftAndGreyBottomRight) {
    Create3DEffect(dc, RECT{0, 0, 100, 36}, 1, EFFECT_RAISED);
    EXPECT_EQ(Row(0, 0, 99), All(kBlack, 100));
    EXPECT_EQ(Row(35, 0, 99), All(kBlack, 100));
    EXPECT_EQ(Column(0, 0, 35), All(kBlack, 36));
    EXPECT_EQ(Column(99, 0, 35), All(kBlack, 36));
    EXPECT_EQ(Column(1, 1, 33), All(kWhite, 33));
    EXPECT_EQ(Row(1, 1, 98), All(kWhite, 98)) << "the top line reaches x 98, the right line stops below it";
    EXPECT_EQ(Row(34, 1, 98), All(kGrey, 98));
    EXPECT_EQ(Column(98, 2, 34), All(kGrey, 33));
    EXPECT_EQ(At(50, 18), kFace);
    EXPECT_EQ(At(2, 2), kFace);
    EXPECT_EQ(At(97, 33), kFace);
    EXPECT_EQ(At(100, 18), kUntouched) << "right and bottom are excluded";
    EXPECT_EQ(At(50, 36), kUntouched);
}

struct EffectCase {
    const char* name;
    int style;
    COLORREF fill, topLeft, bottomRight;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c) {
    return out << c.name;
}

class Create3DEffectStyleTest : public TownDrawTest, public ::testing::WithParamInterface<EffectCase> {};

// Width 2 on (10, 5, 60, 35): bevel lines at x 11, 12 and y 6, 7 (top left), y 33, 32 and
// x 58, 57 (bottom right).
TEST_P(Create3DEffectStyleTest, DrawsTheStylesColoursOnEachBevelLine) {
    const EffectCase& c = GetParam();
    Create3DEffect(dc, RECT{10, 5, 60, 35}, 2, c.style);
    EXPECT_EQ(At(10, 20), kBlack);
    EXPECT_EQ(At(35, 34), kBlack);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(10 + i, 20), c.topLeft);
        EXPECT_EQ(At(35, 5 + i), c.topLeft);
        EXPECT_EQ(At(35, 34 - i), c.bottomRight);
        EXPECT_EQ(At(59 - i, 20), c.bottomRight);
    }
    EXPECT_EQ(At(35, 20), c.fill);
    EXPECT_EQ(At(13, 8), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Styles, Create3DEffectStyleTest,
                         ::testing::Values(EffectCase{"raised", EFFECT_RAISED, kFace, kWhite, kGrey},
                                           EffectCase{"sunken", EFFECT_SUNKEN, kFace, kGrey, kWhite},
                                           EffectCase{"white", EFFECT_WHITE, kWhite, kBlack, kGrey},
                                           EffectCase{"unknown_draws_raised", 7, kFace, kWhite, kGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownDrawTest, PanelAndBevelPutBackThePenAndBrushTheyFound) {
    const HPEN red = CreatePen(PS_SOLID, 1, kRed);
    const HBRUSH blue = CreateSolidBrush(kBlue);
    SelectObject(dc, red);
    SelectObject(dc, blue);
    Create3DEffect(dc, RECT{0, 0, 30, 20}, 1, EFFECT_SUNKEN);
    WndDraw3DRect(dc, 0, 0, 30, 20, W3D_OUTLINE, 2);
    Rectangle(dc, 40, 0, 50, 10);
    EXPECT_EQ(At(40, 5), kRed);
    EXPECT_EQ(At(45, 5), kBlue);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
}

// ---------------------------------------------------------------------------------------
// WndDraw3DRect

TEST_F(TownDrawTest, OutlinedBevelOfWidthTwoLiesInsideTheOutline) {
    WndDraw3DRect(dc, 0, 0, 27, 22, W3D_OUTLINE, 2);
    EXPECT_EQ(Row(0, 0, 26), All(kBlack, 27));
    EXPECT_EQ(Row(21, 0, 26), All(kBlack, 27));
    EXPECT_EQ(Column(26, 0, 21), All(kBlack, 22));
    // Outer line: left x 1 from y 20 up, top y 1 to x 25; bottom y 20 from x 2, right x 25 from y 20 up to 2.
    EXPECT_EQ(Column(1, 1, 20), All(kWhite, 20));
    EXPECT_EQ(Row(1, 1, 25), All(kWhite, 25));
    EXPECT_EQ(Row(20, 2, 25), All(kGrey, 24));
    EXPECT_EQ(Column(25, 2, 20), All(kGrey, 19));
    // Inner line, one pixel further in on every side.
    EXPECT_EQ(Column(2, 2, 19), All(kWhite, 18));
    EXPECT_EQ(Row(2, 2, 24), All(kWhite, 23));
    EXPECT_EQ(Row(19, 3, 24), All(kGrey, 22));
    EXPECT_EQ(Column(24, 3, 19), All(kGrey, 17));
    EXPECT_EQ(At(3, 3), kUntouched) << "no fill";
    EXPECT_EQ(At(23, 18), kUntouched);
}

struct BevelCase {
    const char* name;
    UINT flags;
    COLORREF outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};
std::ostream& operator<<(std::ostream& out, const BevelCase& c) {
    return out << c.name;
}

class WndDraw3DRectFlagsTest : public TownDrawTest, public ::testing::WithParamInterface<BevelCase> {};

// Width 2, outlined, on (0, 0, 27, 22): read in the middle of each edge.
TEST_P(WndDraw3DRectFlagsTest, ColoursEachLineAsTheFlagsSay) {
    const BevelCase& c = GetParam();
    WndDraw3DRect(dc, 0, 0, 27, 22, W3D_OUTLINE | c.flags, 2);
    EXPECT_EQ(At(1, 11), c.outerTopLeft);
    EXPECT_EQ(At(13, 1), c.outerTopLeft);
    EXPECT_EQ(At(2, 11), c.innerTopLeft);
    EXPECT_EQ(At(13, 2), c.innerTopLeft);
    EXPECT_EQ(At(13, 20), c.outerBottomRight);
    EXPECT_EQ(At(25, 11), c.outerBottomRight);
    EXPECT_EQ(At(13, 19), c.innerBottomRight);
    EXPECT_EQ(At(24, 11), c.innerBottomRight);
}

INSTANTIATE_TEST_SUITE_P(Flags, WndDraw3DRectFlagsTest,
                         ::testing::Values(BevelCase{"raised", 0, kWhite, kWhite, kGrey, kGrey},
                                           BevelCase{"sunken", W3D_SUNKEN, kGrey, kGrey, kWhite, kWhite},
                                           BevelCase{"pressed", W3D_PRESSED, kGrey, kUntouched, kUntouched,
                                                     kUntouched},
                                           BevelCase{"pressed_wins_over_sunken", W3D_PRESSED | W3D_SUNKEN,
                                                     kGrey, kUntouched, kUntouched, kUntouched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownDrawTest, PressedBevelHasExactlyOneShadowLineOnTopAndLeftAndNoneElsewhere) {
    WndDraw3DRect(dc, 0, 0, 27, 22, W3D_OUTLINE | W3D_PRESSED, 2);
    int shadow = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 27; ++x) {
            shadow += At(x, y) == kGrey;
            EXPECT_NE(At(x, y), kWhite) << x << "," << y;
        }
    }
    EXPECT_EQ(Column(1, 1, 20), All(kGrey, 20));
    EXPECT_EQ(Row(1, 2, 25), All(kGrey, 24));
    EXPECT_EQ(shadow, 20 + 24);
}

TEST_F(TownDrawTest, BevelWithoutOutlineStartsAtTheRectanglesEdge) {
    WndDraw3DRect(dc, 5, 5, 15, 12, 0, 1);
    EXPECT_EQ(Column(5, 5, 11), All(kWhite, 7));
    EXPECT_EQ(Row(5, 5, 14), All(kWhite, 10));
    EXPECT_EQ(Row(11, 6, 14), All(kGrey, 9));
    EXPECT_EQ(Column(14, 6, 11), All(kGrey, 6));
    EXPECT_EQ(At(15, 8), kUntouched);
    EXPECT_EQ(At(10, 12), kUntouched);
}

TEST_F(TownDrawTest, BevelOfNoOrNegativeWidthDrawsOnlyTheOutline) {
    HBITMAP reference = 0;
    const HDC expected = Surface(110, 40, reference);
    SelectObject(expected, GetStockObject(NULL_BRUSH));
    Rectangle(expected, 0, 0, 27, 22);
    for (int width : {0, -1}) {
        SCOPED_TRACE(width);
        Fill(dc, RECT{0, 0, 110, 40}, kUntouched);
        WndDraw3DRect(dc, 0, 0, 27, 22, W3D_OUTLINE, width);
        EXPECT_EQ(Pixels(dc, 30, 25), Pixels(expected, 30, 25));
    }
}

// ---------------------------------------------------------------------------------------
// WndDrawBitmap

struct PlacementCase {
    const char* name;
    int x, y, width, height;                 // as passed
    int left, top, drawnWidth, drawnHeight;  // where the 4 x 3 bitmap must land
};
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
    return out << c.name;
}

class WndDrawBitmapTest : public TownDrawTest, public ::testing::WithParamInterface<PlacementCase> {};

// The corners of the drawn rectangle carry the bitmap's corners, the pixels around it are
// untouched.
TEST_P(WndDrawBitmapTest, LandsInItsRectangle) {
    const PlacementCase& c = GetParam();
    WndDrawBitmap(dc, CodedBitmap(4, 3), c.x, c.y, c.width, c.height);
    const int right = c.left + c.drawnWidth - 1, bottom = c.top + c.drawnHeight - 1;
    EXPECT_EQ(At(c.left, c.top), Coded(0, 0));
    EXPECT_EQ(At(right, c.top), Coded(3, 0));
    EXPECT_EQ(At(c.left, bottom), Coded(0, 2));
    EXPECT_EQ(At(right, bottom), Coded(3, 2));
    if (c.left > 0) {
        EXPECT_EQ(At(c.left - 1, c.top), kUntouched);
    }
    if (c.top > 0) {
        EXPECT_EQ(At(c.left, c.top - 1), kUntouched);
    }
    EXPECT_EQ(At(right + 1, bottom), kUntouched);
    EXPECT_EQ(At(right, bottom + 1), kUntouched);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, WndDrawBitmapTest,
    ::testing::Values(PlacementCase{"own_size", 5, 6, 0, 0, 5, 6, 4, 3},
                      PlacementCase{"stretched", 2, 2, 12, 9, 2, 2, 12, 9},
                      PlacementCase{"centred_across", -1, 2, 20, 0, 8, 2, 4, 3},
                      PlacementCase{"centred_both", -1, -1, 21, 12, 8, 4, 4, 3},
                      PlacementCase{"centred_across_stretched_down", -1, 1, 10, 9, 3, 1, 4, 9},
                      PlacementCase{"centred_in_its_own_size", -1, -1, 0, 0, 0, 0, 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownDrawTest, StretchedBitmapRepeatsEachSourcePixel) {
    WndDrawBitmap(dc, CodedBitmap(4, 3), 10, 10, 12, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(At(10 + x, 10 + y), Coded(x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST_F(TownDrawTest, SomethingThatIsNotABitmapDrawsNothing) {
    const std::vector<COLORREF> before = Pixels(dc, 110, 40);
    WndDrawBitmap(dc, 0, 0, 0, 0, 0);
    WndDrawBitmap(dc, static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), 0, 0, 20, 20);
    EXPECT_EQ(Pixels(dc, 110, 40), before);
}

// ---------------------------------------------------------------------------------------
// WndDrawBitmapButton and WndDrawIconButton on a 27 x 22 button at the surface's corner.

DRAWITEMSTRUCT Request(HDC dc, UINT action, UINT state, RECT item = RECT{0, 0, 27, 22}, HWND button = 0) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.itemAction = action;
    d.itemState = state;
    d.hwndItem = button;
    d.hDC = dc;
    d.rcItem = item;
    return d;
}

class BitmapButtonTest : public TownDrawTest {
  protected:
    void Paint(UINT action, UINT state, HBITMAP picture) {
        const DRAWITEMSTRUCT d = Request(dc, action, state);
        WndDrawBitmapButton(&d, picture);
    }
    // A whole button painted on a fresh surface of its own, for comparisons.
    std::vector<COLORREF> Fresh(UINT action, UINT state, HBITMAP picture) {
        HBITMAP bitmap = 0;
        const HDC other = Surface(110, 40, bitmap);
        const DRAWITEMSTRUCT d = Request(other, action, state);
        WndDrawBitmapButton(&d, picture);
        return Pixels(other, 110, 40);
    }
    bool Released() const { return At(2, 11) == kWhite && At(13, 20) == kGrey; }
    bool Pressed() const { return At(1, 11) == kGrey && At(2, 11) != kWhite && At(13, 20) != kGrey; }
};

struct RequestCase {
    const char* name;
    UINT action, state;
    bool pressed;
};
std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

class BitmapButtonRequestTest : public BitmapButtonTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(BitmapButtonRequestTest, PaintsTheFaceReleasedOrPressed) {
    const RequestCase& c = GetParam();
    Paint(c.action, c.state, CodedBitmap(9, 6));
    EXPECT_EQ(Row(0, 0, 26), All(kBlack, 27)) << "outline";
    EXPECT_EQ(Column(26, 0, 21), All(kBlack, 22));
    EXPECT_EQ(At(4, 4), kFace);
    if (c.pressed) {
        EXPECT_TRUE(Pressed());
        EXPECT_EQ(At(10, 9), Coded(0, 0)) << "shifted one pixel down and right";
        EXPECT_EQ(At(18, 14), Coded(8, 5));
    } else {
        EXPECT_TRUE(Released());
        EXPECT_EQ(At(9, 8), Coded(0, 0)) << "centred: ((27 - 9) / 2, (22 - 6) / 2)";
        EXPECT_EQ(At(17, 13), Coded(8, 5));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BitmapButtonRequestTest,
    ::testing::Values(RequestCase{"draw_entire", ODA_DRAWENTIRE, 0, false},
                      RequestCase{"draw_entire_while_selected", ODA_DRAWENTIRE, ODS_SELECTED, false},
                      RequestCase{"selected", ODA_SELECT, ODS_SELECTED, true},
                      RequestCase{"selection_released", ODA_SELECT, 0, false},
                      RequestCase{"selected_with_focus", ODA_SELECT, ODS_SELECTED | ODS_FOCUS, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapButtonTest, ReleasingAPressedButtonPaintsItRaisedAgain) {
    const HBITMAP picture = CodedBitmap(9, 6);
    Paint(ODA_SELECT, ODS_SELECTED, picture);
    ASSERT_TRUE(Pressed());
    Paint(ODA_SELECT, 0, picture);
    EXPECT_EQ(Pixels(dc, 110, 40), Fresh(ODA_DRAWENTIRE, 0, picture));
}

TEST_F(BitmapButtonTest, FocusChangeNoRecordOrEmptyButtonDrawsNothing) {
    const HBITMAP picture = CodedBitmap(40, 30);
    Paint(ODA_DRAWENTIRE, 0, picture);
    const std::vector<COLORREF> before = Pixels(dc, 110, 40);
    Paint(ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, picture);
    Paint(ODA_FOCUS, 0, picture);
    WndDrawBitmapButton(nullptr, picture);
    const DRAWITEMSTRUCT empty = Request(dc, ODA_DRAWENTIRE, 0, RECT{30, 10, 30, 30});
    WndDrawBitmapButton(&empty, picture);
    WndDrawIconButton(&empty, 0);
    EXPECT_EQ(Pixels(dc, 110, 40), before);
}

TEST_F(BitmapButtonTest, WithoutABitmapPaintsFaceAndFrame) {
    Paint(ODA_DRAWENTIRE, 0, 0);
    EXPECT_TRUE(Released());
    EXPECT_EQ(Row(11, 3, 23), All(kFace, 21));
}

struct LargePictureCase {
    const char* name;
    int width, height;
    bool pressed;
    int left, top;  // where the picture's corner lands, outside the button when negative
};
std::ostream& operator<<(std::ostream& out, const LargePictureCase& c) {
    return out << c.name;
}

class LargePictureTest : public BitmapButtonTest, public ::testing::WithParamInterface<LargePictureCase> {};

// Inside the frame every pixel is the picture's at its own size; nothing reaches outside the
// 27 x 22 button.
TEST_P(LargePictureTest, IsCentredAtItsOwnSizeAndClippedByTheButton) {
    const LargePictureCase& c = GetParam();
    Paint(c.pressed ? ODA_SELECT : ODA_DRAWENTIRE, c.pressed ? ODS_SELECTED : 0,
          CodedBitmap(c.width, c.height));
    for (int y = 3; y < 19; ++y) {
        for (int x = 3; x < 24; ++x) {
            EXPECT_EQ(At(x, y), Coded(x - c.left, y - c.top)) << x << "," << y;
        }
    }
    EXPECT_EQ(Column(27, 0, 39), All(kUntouched, 40));
    EXPECT_EQ(Row(22, 0, 109), All(kUntouched, 110));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargePictureTest,
                         ::testing::Values(LargePictureCase{"larger", 40, 30, false, -6, -4},
                                           LargePictureCase{"larger_pressed", 40, 30, true, -5, -3},
                                           // Two pixels wider and taller: the corner is -1, not "centred".
                                           LargePictureCase{"corner_at_minus_one", 29, 24, false, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The icon button finds its picture by the button's window text in the button's module.
class IconButtonTest : public TownDrawTest {
  protected:
    static constexpr RECT kItem{0, 0, 40, 40};

    void SetUp() override {
        TownDrawTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = PROGRAM_INSTANCE;
        wc.lpszClassName = "IconButtonTest";
        RegisterClass(&wc);
    }
    void TearDown() override {
        for (HWND w : windows_) {
            DestroyWindow(w);
        }
        TownDrawTest::TearDown();
    }
    HWND Button(const char* text) {
        const HWND w =
            CreateWindow("IconButtonTest", text, WS_POPUP, 0, 0, 40, 40, 0, 0, PROGRAM_INSTANCE, nullptr);
        windows_.push_back(w);
        return w;
    }
    void Paint(UINT action, UINT state, HICON icon, HWND button) {
        const DRAWITEMSTRUCT d = Request(dc, action, state, kItem, button);
        WndDrawIconButton(&d, icon);
    }
    // The face with the icon drawn at (x, y), the inside of the frame read back.
    std::vector<COLORREF> FaceWithIcon(const char* name, int x, int y) {
        HBITMAP bitmap = 0;
        const HDC expected = Surface(110, 40, bitmap);
        Fill(expected, kItem, kFace);
        const HICON icon = LoadIcon(PROGRAM_INSTANCE, name);
        EXPECT_NE(icon, 0);
        DrawIcon(expected, x, y, icon);
        DestroyIcon(icon);
        return Inside(expected);
    }
    std::vector<COLORREF> Inside(HDC from) {
        std::vector<COLORREF> out;
        for (int y = 3; y < 37; ++y) {
            for (int x = 3; x < 37; ++x) {
                out.push_back(GetPixel(from, x, y));
            }
        }
        return out;
    }

  private:
    std::vector<HWND> windows_;
};

TEST_F(IconButtonTest, WithoutAnIconDrawsTheOneItsTextNamesCentredInTheIconSize) {
    const std::vector<COLORREF> expected = FaceWithIcon("film", 4, 4);  // (40 - 32) / 2
    ASSERT_NE(expected, All(kFace, 34 * 34)) << "the icon shows inside the frame";
    Paint(ODA_DRAWENTIRE, 0, 0, Button("film"));
    EXPECT_EQ(Inside(dc), expected);
    EXPECT_EQ(At(2, 20), kWhite) << "raised frame";
}

TEST_F(IconButtonTest, PressedIconShiftsOnePixelAndAGivenIconWinsOverTheText) {
    const HICON clap = LoadIcon(PROGRAM_INSTANCE, "clap");
    Paint(ODA_SELECT, ODS_SELECTED, clap, Button("film"));
    const std::vector<COLORREF> expected = FaceWithIcon("clap", 5, 5);
    // Only the top and left shadow line is drawn when pressed: compare inside it.
    std::vector<COLORREF> inside = Inside(dc);
    EXPECT_EQ(inside, expected);
    EXPECT_EQ(At(1, 20), kGrey);
    DestroyIcon(clap);
}

TEST_F(IconButtonTest, TextNamingNoIconPaintsFaceAndFrameOnly) {
    Paint(ODA_DRAWENTIRE, 0, 0, Button("no such icon"));
    EXPECT_EQ(Inside(dc), All(kFace, 34 * 34));
    Paint(ODA_DRAWENTIRE, 0, 0, 0);
    EXPECT_EQ(Inside(dc), All(kFace, 34 * 34));
    EXPECT_EQ(At(0, 0), kBlack);
}

}  // namespace
