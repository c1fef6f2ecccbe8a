// The drawing surfaces: a window's surface and a repaint's carry the metrics of their font
// and are given back on destruction; a memory surface is compatible with another one.
#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/win/kernel/module.h"
#include "platform/win/user/qtbridge.h"
#include "print/l.h"

namespace {

// Holds the paint handler of the running test. SurfaceProc is a plain callback with no access to
// the fixture, so the two meet in this global; while it is empty, painting falls through to
// DefWindowProc.
std::function<void(HWND)> gOnPaint;

LRESULT CALLBACK SurfaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && gOnPaint) {
        // DefWindowProc is skipped on this path, so the handler itself has to begin and end the
        // paint; otherwise the update region would stay pending.
        gOnPaint(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::user::EnsureApplication();
        // A window class name can be registered only once per process, so the static runs this for
        // the first test and later tests reuse its result.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = SurfaceProc;
            wc.hInstance = PROGRAM_INSTANCE;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = "SurfaceTest";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindow("SurfaceTest", "surface", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160, 100, 0, 0,
                            PROGRAM_INSTANCE, nullptr);
        ASSERT_TRUE(hwnd);
    }
    void TearDown() override {
        // Cleared before the window goes: the handler may hold references to locals of a test body
        // that has already returned.
        gOnPaint = nullptr;
        DestroyWindow(hwnd);
    }
    QImage Shot() { return platform::user::ClientWidget(hwnd)->grab().toImage(); }
    static TEXTMETRIC MetricsOf(HDC hdc) {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        return tm;
    }
    HWND hwnd = 0;
};

TEST_F(SurfaceTest, AWindowSurfaceHasItsFontsMetricsAndIsReleasedAfterwards) {
    // Kept outside the block so that the handle can still be tried once the destructor has run.
    HDC hdc = 0;
    {
        DeviceContext dc(hwnd);
        hdc = dc.hdc;
        ASSERT_TRUE(hdc);
        EXPECT_EQ(dc.hwnd, hwnd);
        const TEXTMETRIC tm = MetricsOf(hdc);
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_EQ(dc.LineSpacing(), tm.tmHeight + tm.tmExternalLeading);
        EXPECT_EQ(dc.CharSpacing(), tm.tmAveCharWidth);
    }
    TEXTMETRIC after{};
    EXPECT_FALSE(GetTextMetrics(hdc, &after)) << "the surface was given back";
}

TEST_F(SurfaceTest, AMemorySurfaceDrawsOnItsBitmapForTheOtherSurfacesWindowAndIsDeleted) {
    DeviceContext window(hwnd);
    HDC hdc = 0;
    {
        DeviceContext memory(&window);
        hdc = memory.hdc;
        EXPECT_EQ(memory.hwnd, hwnd);
        EXPECT_NE(memory.hdc, window.hdc);
        EXPECT_EQ(memory.LineSpacing(), window.LineSpacing());
        const HBITMAP bitmap = CreateCompatibleBitmap(memory.hdc, 20, 20);
        const HGDIOBJ old = SelectObject(memory.hdc, bitmap);
        PatBlt(memory.hdc, 0, 0, 20, 20, WHITENESS);
        SetPixel(memory.hdc, 5, 5, RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(memory.hdc, 5, 5), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(memory.hdc, 6, 5), RGB(255, 255, 255));
        // The bitmap must be out of the surface before it is deleted, and the surface gets its
        // original one back before its own destruction.
        SelectObject(memory.hdc, old);
        DeleteObject(bitmap);
    }
    TEXTMETRIC after{};
    EXPECT_FALSE(GetTextMetrics(hdc, &after)) << "deleted";
    // The cast selects the constructor taking another surface, as for `memory` above; with none
    // given there is no window to take over, hence hwnd 0.
    DeviceContext screen(static_cast<const DeviceContext*>(nullptr));
    EXPECT_TRUE(screen.hdc);
    EXPECT_EQ(screen.hwnd, 0);
}

TEST_F(SurfaceTest, APaintContextDrawsTheWindowsPictureAndEndsThePaint) {
    int paints = 0;
    gOnPaint = [&](HWND h) {
        PaintContext pc(h);
        EXPECT_EQ(pc.ps.hdc, pc.hdc);
        EXPECT_GT(pc.LineSpacing(), 0);
        SetBkMode(pc.hdc, TRANSPARENT);
        SetTextColor(pc.hdc, RGB(0, 0, 255));
        TextOut(pc.hdc, 4, 4, "Casablanca", -1);
        ++paints;
    };
    InvalidateRect(hwnd, nullptr, TRUE);
    const QImage shot = Shot();
    EXPECT_GE(paints, 1);
    int blue = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Adds 1 for each exactly blue pixel. Blended glyph edges don't count, so the check
            // below asks for a minimum, not an exact number.
            blue += shot.pixel(x, y) == qRgb(0, 0, 255);
        }
    }
    EXPECT_GT(blue, 20) << "the title in blue on the window";
    EXPECT_EQ(shot.pixel(150, 90), qRgb(255, 255, 255));
    // The handler's PaintContext has been destroyed by now, which should have validated the
    // window.
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &pending, FALSE)) << "nothing left to paint";
}

}  // namespace
