// The dialog keyboard interface among a plain window's children.
#include <gtest/gtest.h>

#include "recorder.h"

namespace {

using testing_win::Recorder;

// Gives a plain top-level form six children and checks that the dialog keyboard calls work on it
// without any template. Key builds a WM_KEYDOWN for the focused window and hands it straight to
// IsDialogMessage, bypassing the message queue. The tests then read the outcome from the focus,
// from the WM_COMMAND messages the recorder kept, or from its log. Member order matters: rec must
// be constructed before the windows it makes, and form before the children that name it as parent.
class DialogKeysTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND form = rec.Make("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 300, 200});
    HWND name = rec.Make("name", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, form, 10);
    HWND label = rec.Make("label", WS_CHILD | WS_VISIBLE, form, 11);
    // Opens a group that ends before ok, the next child with WS_GROUP, so the arrows see just yes
    // and no. As no lacks WS_TABSTOP, Tab goes from yes to ok.
    HWND yes = rec.Make("yes", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, form, 12);
    HWND no = rec.Make("no", WS_CHILD | WS_VISIBLE, form, 13);
    HWND ok = rec.Make("ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, form, IDOK);
    HWND cancel = rec.Make("cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, form, IDCANCEL);

    BOOL Key(int vk) {
        MSG m{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1, 0, {0, 0}, 0};
        return IsDialogMessage(form, &m);
    }
    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> out;
        for (const MSG& m : rec.Raw()) {
            if (m.message == WM_COMMAND && m.hwnd == form) {
                out.push_back(m.wParam);
                // The notification code is in the high word of lParam, which leaves wParam as the
                // bare id to compare with IDOK and IDCANCEL.
                EXPECT_EQ(HIWORD(m.lParam), BN_CLICKED);
            }
        }
        return out;
    }
};

TEST_F(DialogKeysTest, TabVisitsTabStopsInOrderAndWraps) {
    EXPECT_EQ(GetNextDlgTabItem(form, name, FALSE), yes) << "the label has no tab stop";
    EXPECT_EQ(GetNextDlgTabItem(form, cancel, FALSE), name) << "wraps";
    EXPECT_EQ(GetNextDlgTabItem(form, name, TRUE), cancel);
    EnableWindow(yes, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(form, name, FALSE), ok) << "a disabled child is passed over";
    EnableWindow(yes, TRUE);
    SetFocus(name);
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_EQ(GetFocus(), yes);
}

TEST_F(DialogKeysTest, ArrowsStayWithinTheGroup) {
    EXPECT_EQ(GetNextDlgGroupItem(form, yes, FALSE), no);
    EXPECT_EQ(GetNextDlgGroupItem(form, no, FALSE), yes) << "wraps within the group";
    SetFocus(no);
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(GetFocus(), yes);
}

TEST_F(DialogKeysTest, EnterAndEscapeClickOkAndCancel) {
    SetFocus(name);
    rec.Clear();
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDOK, IDCANCEL}));
}

TEST_F(DialogKeysTest, AChildKeepsTheKeysItAsksFor) {
    rec.On(WM_GETDLGCODE, [](HWND, WPARAM, LPARAM) -> LRESULT { return DLGC_WANTALLKEYS | DLGC_WANTTAB; });
    SetFocus(name);
    rec.Clear();
    // TRUE means IsDialogMessage has dealt with the message, here by dispatching it to the child,
    // so a message loop must not dispatch it again.
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetFocus(), name);
    EXPECT_EQ(rec.Log({WM_KEYDOWN}), (std::vector<std::string>{"name:WM_KEYDOWN", "name:WM_KEYDOWN"}))
        << "dispatched to the child instead";
    MSG elsewhere{rec.Make("other", WS_OVERLAPPED), WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}, 0};
    EXPECT_FALSE(IsDialogMessage(form, &elsewhere)) << "not the form's message";
}

}  // namespace
