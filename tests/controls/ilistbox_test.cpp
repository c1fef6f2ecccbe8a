// The list boxes of the list windows, offscreen with real mouse input: lines drawn from
// their display records in the list font with tab stops in characters; dragging a line
// onto fields that take or refuse the list's kind, the cursors on the way, and the drop
// record that reaches the target's parent.
#include "controls/ilistbox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/tselect.h"
#include "platform/owl/window.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"

namespace {

// Drives TDragListBox and IndirectListBox through their real windows in two fixtures. Each fixture
// keeps the texts in a vector of strings and a FakeStruct record pointing at each text, and hands
// the records' addresses to the list, so neither vector may move its elements while the list
// lives. Mouse events are given to the Qt widgets and then pumped through the message queue; the
// parents note the drops and notifications, and the fields count the drag queries, for the tests
// to read afterwards. The drawing tests grab the widget and look for dark pixels.
QWidget* Widget(HWND hwnd) {
    return platform::user::ClientWidget(hwnd);
}

// Input reaches the windows through the layer's queue.
void Pump() {
    // Qt's events go first in a round because they are what fills the queue: a simulated mouse
    // event becomes a message, which the inner loop then dispatches. Further rounds take up what
    // those messages set off.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
}

// A window that records the drops it receives and draws its list boxes' lines.
class TDropParent : public TWindow {
  public:
    TDropParent(TWindowsObject* parent, LPCSTR title, int x, int y) : TWindow(parent, title) {
        Attr.X = x;
        Attr.Y = y;
        Attr.W = 300;
        Attr.H = 240;
    }
    void WMDrawItem(TMessage& msg) {
        // A draw request that ForwardDrawItem does not take falls through to the default handling.
        if (!IndirectListBox::ForwardDrawItem(this, msg)) {
            DefWndProc(msg);
        }
    }
    void WMCommand(TMessage& msg) override {
        // The low word holds the control's handle and is zero for a menu command, so a menu item
        // numbered 500 is not mistaken for the list. The high word is the notification code.
        if (msg.LP.Lo && msg.WParam == 500) {
            notes.push_back(msg.LP.Hi);
        }
        TWindow::WMCommand(msg);
    }
    void WMDrop(TMessage& msg) {
        const auto* drop = reinterpret_cast<const DropRecord*>(msg.LParam);
        // The record is copied, because the pointer in LParam can be relied on just while the
        // message is being handled.
        drops.push_back(*drop);
    }
    std::vector<DropRecord> drops;
    std::vector<WORD> notes;  // notification codes of control 500
    DECLARE_RESPONSE_TABLE(TDropParent);
};

DEFINE_RESPONSE_TABLE(TDropParent, TWindow)
EV_MESSAGE(WM_DRAWITEM, WMDrawItem)
EV_MESSAGE(WM_DROPRECORD, WMDrop)
END_RESPONSE_TABLE

// A field answering the drag query with its letter (0: takes nothing).
class TField : public TWindow {
  public:
    TField(TWindowsObject* parent, char letter, int y) : TWindow(parent, "field"), letter(letter) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
        Attr.X = 10;
        Attr.Y = y;
        Attr.W = 200;
        Attr.H = 30;
    }
    void DefWndProc(TMessage& msg) override {
        // A registered message gets its number at run time, so it is compared here instead of
        // being listed in a response table. LParam points to the one byte that takes the answer;
        // with letter 0 it is left as the asker set it.
        if (msg.Message == RegisterWindowMessage("DMQueryReceive")) {
            ++queries;
            if (letter) {
                *reinterpret_cast<char*>(msg.LParam) = letter;
            }
            return;
        }
        TWindow::DefWndProc(msg);
    }
    char letter;
    // Counts refusals too, which lets a test tell a field that was not asked from one that said
    // no.
    int queries = 0;
};

// The record points into the string just added. The caller must have reserved room in store:
// growth would move the strings, and a short string keeps its characters inside itself, so the
// earlier records would point at freed memory.
FakeStruct Line(std::vector<std::string>& store, const char* text) {
    store.emplace_back(text);
    return FakeStruct{nullptr, store.back().data()};
}

class DragListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Room for 16 strings and three are added, so the pointers taken by Line stay good.
        store.reserve(16);
        records = {Line(store, "Dupont, Jean"), Line(store, "Dupré, Marie"), Line(store, "Martin, Éloïse")};
        // The box and the fields are constructed before Create is called on their parents, which
        // then makes the child windows too; HWindow can be used from there on. A child added later
        // has to call Create itself, as the test with a second list does.
        box = new TDragListBox(&source, 500, 0, 0, 300, 200, drop, noDrop);
        box->Kind = KIND_ACTEUR;
        actors = new TField(&form, KIND_ACTEUR, 10);
        director = new TField(&form, KIND_REALISATEUR, 60);
        ASSERT_TRUE(source.Create());
        ASSERT_TRUE(form.Create());
        source.Show(SW_SHOW);
        form.Show(SW_SHOW);
        for (FakeStruct& r : records) {
            // The list gets the address of the record itself, not a text, so records must not be
            // changed in size after this loop.
            SendMessage(box->HWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&r));
        }
    }
    void TearDown() override {
        // A failed assertion can leave a test in the middle of a drag; the capture is given up
        // before the windows go, so that it does not outlast them.
        ReleaseCapture();
        source.Destroy();
        form.Destroy();
    }
    // Asks the list for the line's rectangle, so the point follows whatever line height the font
    // gives: halfway down the line and 20 pixels in from its left edge.
    QPoint LinePoint(int index) {
        RECT r{};
        SendMessage(box->HWindow, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return QPoint(r.left + 20, (r.top + r.bottom) / 2);
    }
    void Press(int index) { PressAt(LinePoint(index)); }
    void PressAt(QPoint at) {
        QTest::mousePress(Widget(box->HWindow), Qt::LeftButton, {}, at);
        Pump();
    }
    // The point counts from the widget's own corner. The default (15, 12) lies inside a field,
    // which is 200 by 30.
    void MoveOver(HWND hwnd, QPoint at = QPoint(15, 12)) {
        QTest::mouseMove(Widget(hwnd), at);
        Pump();
    }
    void ReleaseOver(HWND hwnd, QPoint at = QPoint(15, 12)) {
        QTest::mouseRelease(Widget(hwnd), Qt::LeftButton, {}, at);
        Pump();
    }

    std::vector<std::string> store;
    std::vector<FakeStruct> records;
    // Two different stock cursors, so that GetCursor tells which of the two the box has set.
    HCURSOR drop = LoadCursor(0, IDC_CROSS);
    HCURSOR noDrop = LoadCursor(0, IDC_UPARROW);
    // The two windows stand apart, at 0 to 300 and 400 to 700 across, so a point over one is not
    // over the other.
    TDropParent source{nullptr, "source", 0, 0};
    TDropParent form{nullptr, "form", 400, 0};
    TDragListBox* box = nullptr;
    TField* actors = nullptr;
    TField* director = nullptr;
};

TEST_F(DragListBoxTest, StartsIdleWithTheDefaultKindAndListStyle) {
    // No window is created for this box: the values checked are those its constructor leaves. As a
    // local it goes before source, its parent.
    TDragListBox fresh(&source, 501, 0, 0, 10, 10, drop, noDrop);
    EXPECT_EQ(fresh.Kind, KIND_AUCUN);
    EXPECT_EQ(fresh.Dragging, 0);
    EXPECT_EQ(fresh.OverSelf, 1);
    EXPECT_EQ(fresh.CanDrop, 0);
    EXPECT_EQ(fresh.TabCount, 0);
    const DWORD style = fresh.Attr.Style;
    // Without LBS_HASSTRINGS an owner-drawn list keeps the LPARAM of LB_ADDSTRING as the item's
    // value, which is what lets SetUp add records by address. Sorting would break the match
    // between line numbers and records.
    EXPECT_EQ(style & (LBS_SORT | LBS_HASSTRINGS), 0u);
    EXPECT_EQ(style & (LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT), LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    EXPECT_GT(fresh.CharWidth, 0);
    EXPECT_GT(fresh.CharHeight, fresh.CharWidth);
}

TEST_F(DragListBoxTest, DropOnAnAcceptingFieldReachesItsParentWithTheIndex) {
    Press(1);
    EXPECT_EQ(box->Dragging, 1);
    EXPECT_EQ(GetCapture(), box->HWindow);
    EXPECT_EQ(box->GetSelIndex(), 1) << "the press selects the line";

    // The refusing field comes first, so CanDrop and the cursor have to change when the pointer
    // goes on to the accepting one.
    MoveOver(director->HWindow);
    EXPECT_EQ(box->DropTarget, director->HWindow);
    EXPECT_EQ(box->CanDrop, 0) << "a director field refuses actors";
    EXPECT_EQ(GetCursor(), noDrop);

    MoveOver(actors->HWindow);
    EXPECT_EQ(box->CanDrop, 1);
    EXPECT_EQ(GetCursor(), drop);

    ReleaseOver(actors->HWindow);
    EXPECT_EQ(box->Dragging, 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(box->CanDrop, 0) << "cleared after the drop";
    ASSERT_EQ(form.drops.size(), 1u);
    EXPECT_EQ(form.drops[0].Source, box->HWindow);
    EXPECT_EQ(form.drops[0].Target, actors->HWindow);
    EXPECT_EQ(form.drops[0].Index, 1);
    EXPECT_TRUE(source.drops.empty());
}

// After a drop the pointer comes back over the list without a button held: the next
// press selects and drags the line under it, not the line dropped before.
TEST_F(DragListBoxTest, TheNextDragAfterADropTakesTheLinePressed) {
    Press(0);
    MoveOver(actors->HWindow);
    ReleaseOver(actors->HWindow);
    // The button was released outside the list, so the box still counts the pointer as elsewhere;
    // this makes sure that the move below is what sets OverSelf back to 1.
    ASSERT_EQ(box->OverSelf, 0);
    MoveOver(box->HWindow, LinePoint(2));
    EXPECT_EQ(box->OverSelf, 1) << "the move over the list without a button reaches it";
    Press(2);
    EXPECT_EQ(box->GetSelIndex(), 2);
    MoveOver(actors->HWindow);
    ReleaseOver(actors->HWindow);
    ASSERT_EQ(form.drops.size(), 2u);
    EXPECT_EQ(form.drops[1].Index, 2);
}

TEST_F(DragListBoxTest, ReleaseOverARefusingFieldDropsNothing) {
    Press(0);
    // The accepting field sets CanDrop before the refusing one is reached. Were it not cleared
    // there, the release would still send a drop.
    MoveOver(actors->HWindow);
    MoveOver(director->HWindow);
    ReleaseOver(director->HWindow);
    EXPECT_TRUE(form.drops.empty());
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragListBoxTest, WithoutASelectionNothingIsAskedOrDropped) {
    // A press below the last line selects nothing.
    RECT last{};
    SendMessage(box->HWindow, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
    PressAt(QPoint(20, last.bottom + 30));
    ASSERT_EQ(box->GetSelIndex(), -1);
    MoveOver(actors->HWindow);
    // This field takes actors and would have accepted, so the missing selection alone explains why
    // nothing was asked.
    EXPECT_EQ(actors->queries, 0);
    EXPECT_EQ(box->CanDrop, 0);
    EXPECT_EQ(GetCursor(), noDrop);
    ReleaseOver(actors->HWindow);
    EXPECT_TRUE(form.drops.empty());
}

TEST_F(DragListBoxTest, DropBackOverTheSourceReachesItsOwnParent) {
    Press(2);
    MoveOver(actors->HWindow);
    ASSERT_EQ(box->CanDrop, 1);
    MoveOver(box->HWindow, LinePoint(0));
    EXPECT_EQ(box->OverSelf, 1);
    EXPECT_EQ(box->GetSelIndex(), 2) << "moving over itself does not track the selection";
    ReleaseOver(box->HWindow, LinePoint(0));
    EXPECT_TRUE(form.drops.empty());
    ASSERT_EQ(source.drops.size(), 1u);
    EXPECT_EQ(source.drops[0].Target, box->HWindow);
    EXPECT_EQ(source.drops[0].Index, 2);
}

TEST_F(DragListBoxTest, AnotherListOfTheSameKindTakesTheDropAndAnswersItsLetter) {
    // Placed at 110 down, below the director field that ends at 90, so the windows do not overlap.
    // The form is its parent and therefore receives the drop.
    auto* other = new TDragListBox(&form, 502, 10, 110, 200, 100, drop, noDrop);
    other->Kind = KIND_ACTEUR;
    other->Create();
    char answer = 0;
    SendMessage(other->HWindow, RegisterWindowMessage("DMQueryReceive"), 0,
                reinterpret_cast<LPARAM>(&answer));
    EXPECT_EQ(answer, KIND_ACTEUR);
    EXPECT_EQ(SendMessage(other->HWindow, RegisterWindowMessage("DMQueryReceive"), 0, 0), 0)
        << "a query without its byte is answered with nothing written";
    Press(0);
    MoveOver(other->HWindow);
    EXPECT_EQ(GetCursor(), drop);
    ReleaseOver(other->HWindow);
    ASSERT_EQ(form.drops.size(), 1u);
    EXPECT_EQ(form.drops[0].Target, other->HWindow);
}

TEST_F(DragListBoxTest, TheCapturedScrollTimerIsAnsweredAndSwallowed) {
    EXPECT_EQ(SendMessage(box->HWindow, WM_LBTRACKPOINT, 0, 0), 1);
}

TEST_F(DragListBoxTest, TypingSelectsTheNextLineStartingWithTheLetters) {
    auto type = [&](const char* keys) {
        for (const char* k = keys; *k; ++k) {
            SendMessage(box->HWindow, WM_CHAR, static_cast<unsigned char>(*k), 0);
        }
    };
    // Letters typed close together make one search. The sleep lets the box forget 'dx', or 'DUP'
    // would be added to it and match nothing.
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); };
    box->SetSelIndex(0);
    type("d");
    EXPECT_EQ(box->GetSelIndex(), 1) << "a new search starts past the selected line";
    type("x");
    EXPECT_EQ(box->GetSelIndex(), 1) << "'dx' matches nothing: the selection stays";
    pause();
    box->SetSelIndex(2);
    type("DUP");
    EXPECT_EQ(box->GetSelIndex(), 0) << "without regard to case, wrapping round to the first line";
    type("r\xE9");  // r, é: the CP1252 byte
    EXPECT_EQ(box->GetSelIndex(), 1) << "'dupré' goes on to Dupré";
    ASSERT_FALSE(source.notes.empty());
    EXPECT_EQ(source.notes.back(), LBN_SELCHANGE) << "the parent hears of it as of a click";
}

// ---------------------------------------------------------------------------------------
// Drawing

class IndirectDrawTest : public ::testing::Test {
  protected:
    void Make(std::vector<std::string> texts) {
        // The texts are all in place before a pointer to one is taken, and the records are
        // complete before an address goes to the list, so later growth cannot move either.
        store = std::move(texts);
        for (std::string& t : store) {
            records.push_back(FakeStruct{nullptr, t.data()});
        }
        // Its index equals the number of texts given: 3 in the glyph test, which reads
        // ItemRect(3).
        records.push_back(FakeStruct{nullptr, nullptr});  // a line without text
        box = new IndirectListBox(&parent, 500, 0, 0, 400, 200);
        ASSERT_TRUE(parent.Create());
        parent.Show(SW_SHOW);
        for (FakeStruct& r : records) {
            SendMessage(box->HWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&r));
        }
    }
    // A grab paints the widget afresh, so tab stops changed since the last picture show without an
    // invalidation.
    QImage Shot() { return Widget(box->HWindow)->grab().toImage(); }
    RECT ItemRect(int index) {
        RECT r{};
        SendMessage(box->HWindow, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Columns of the item's row holding a dark pixel.
    static std::vector<int> InkColumns(const QImage& image, const RECT& r) {
        // The columns come out in rising order, each at most once because of the break, so front
        // and back are the leftmost and rightmost ink. Pale edge pixels of smoothed glyphs, 96 or
        // lighter, are not counted.
        std::vector<int> columns;
        for (int x = r.left; x < r.right; ++x) {
            for (int y = r.top; y < r.bottom; ++y) {
                if (qGray(image.pixel(x, y)) < 96) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
    // Rows of the box, outside the item's, holding ink in the item's columns.
    static int InkRowsOutside(const QImage& image, const RECT& r) {
        int rows = 0;
        for (int y = 1; y < image.height() - 1; ++y) {  // inside the border
            if (y >= r.top && y < r.bottom) {
                continue;
            }
            for (int x = r.left + 2; x < r.right - 2; ++x) {
                if (qGray(image.pixel(x, y)) < 96) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }
    std::vector<std::string> store;
    std::vector<FakeStruct> records;
    TDropParent parent{nullptr, "draw", 0, 0};
    IndirectListBox* box = nullptr;
};

TEST_F(IndirectDrawTest, GlyphsAndDescendersStayInsideTheirLine) {
    // The first text has a capital and five descenders; the other lines are empty, so ink found in
    // their rows must have leaked from it.
    Make({"Xgjpqy", "", ""});
    const QImage image = Shot();
    const RECT r = ItemRect(0);
    EXPECT_GE(r.bottom - r.top, box->CharHeight) << "a line holds the whole cell";
    EXPECT_FALSE(InkColumns(image, r).empty());
    EXPECT_EQ(InkRowsOutside(image, r), 0) << "nothing of the line leaks into the others";
    EXPECT_TRUE(InkColumns(image, ItemRect(3)).empty()) << "no text, nothing drawn";
}

TEST_F(IndirectDrawTest, ColumnsStartAtTheirStopTimesTheCharacterWidth) {
    Make({"i\ti\ti"});
    // The box is given a bare pointer to the stops. Static arrays outlast the test body, while the
    // box lives until the fixture is destroyed and might still paint.
    static const std::int16_t one[] = {10};
    static const std::int16_t two[] = {10, 30};
    box->TabCount = 1;
    box->TabStops = one;
    QImage image = Shot();
    std::vector<int> ink = InkColumns(image, ItemRect(0));
    // Text starts half a character in, and stops count from there. With a CharWidth of 8 the
    // origin is 4 and stop 10 falls at 84, so inkNear accepts ink from 84 to 92; the slack allows
    // for the blank at the left of an i.
    const int origin = box->CharWidth / 2;
    auto inkNear = [&](int x) {
        for (int c : ink) {
            if (c >= x && c <= x + box->CharWidth) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkNear(origin + 10 * box->CharWidth));
    // The stops grow after the first drawing: the array is made large enough again.
    box->TabCount = 2;
    box->TabStops = two;
    image = Shot();
    ink = InkColumns(image, ItemRect(0));
    EXPECT_TRUE(inkNear(origin + 10 * box->CharWidth));
    EXPECT_TRUE(inkNear(origin + 30 * box->CharWidth));
    // PixelTabs holds the bare distance, without the half character of the origin.
    EXPECT_EQ(box->PixelTabs[1], 30 * box->CharWidth);
}

TEST_F(IndirectDrawTest, WithoutStopsTabsExpandAtThePlatformsSpacing) {
    Make({"i\ti"});
    const std::vector<int> ink = InkColumns(Shot(), ItemRect(0));
    ASSERT_GE(ink.size(), 2u);
    // Two i side by side would span less than two characters, so more than four proves that the
    // tab was expanded.
    EXPECT_GT(ink.back() - ink.front(), 4 * box->CharWidth) << "the tab left a gap";
}

}  // namespace
