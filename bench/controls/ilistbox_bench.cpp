// The drag list box of the list windows with 100,000 lines: one refill (emptied, every
// display record added) scrolled to its end and painted, against a plain Qt QListView
// handed the same texts (made into Qt strings, as any refill of it must), scrolled to its
// end and painted, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/ilistbox.h"
#include "data/tselect.h"
#include "platform/owl/window.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"

namespace {

constexpr int kLines = 100000;

// The lines of a film list: title, genre, director and reference in columns.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        out.reserve(kLines);
        char line[128];
        for (int i = 0; i < kLines; ++i) {
            std::snprintf(line, sizeof line, "Film n\xB0 %06d\tComédie\tRéal%04d, Jean\tK%05d", i, i % 500,
                          i / 3);
            out.emplace_back(line);
        }
        return out;
    }();
    return texts;
}

class TListWindow : public TWindow {
  public:
    TListWindow() : TWindow(nullptr, "bench") {
        Attr.W = 640;
        Attr.H = 480;
    }
    void WMDrawItem(TMessage& msg) {
        if (!IndirectListBox::ForwardDrawItem(this, msg)) {
            DefWndProc(msg);
        }
    }
    DECLARE_RESPONSE_TABLE(TListWindow);
};
DEFINE_RESPONSE_TABLE(TListWindow, TWindow)
EV_MESSAGE(WM_DRAWITEM, WMDrawItem)
END_RESPONSE_TABLE

void DragListBox_Refill100k(benchmark::State& state) {
    platform::user::EnsureApplication();
    std::vector<std::string> texts = Texts();
    std::vector<FakeStruct> records;
    records.reserve(texts.size());
    for (std::string& t : texts) {
        records.push_back(FakeStruct{nullptr, t.data()});
    }
    static const std::int16_t stops[] = {0, 36, 57, 78, 85};
    TListWindow window;
    auto* box = new TDragListBox(&window, 500, 0, 0, 640, 480, 0, 0);
    box->TabCount = 5;
    box->TabStops = stops;
    window.Create();
    window.Show(SW_SHOW);
    QWidget* widget = platform::user::ClientWidget(box->HWindow);
    for (auto _ : state) {
        SendMessage(box->HWindow, LB_RESETCONTENT, 0, 0);
        for (FakeStruct& r : records) {
            SendMessage(box->HWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&r));
        }
        box->SetSelIndex(kLines - 1);
        widget->repaint();
    }
    window.Destroy();
}
BENCHMARK(DragListBox_Refill100k)->Name("ListBox100k/ours")->Unit(benchmark::kMillisecond);

void QListView_Refill100k(benchmark::State& state) {
    platform::user::EnsureApplication();
    const std::vector<std::string>& texts = Texts();
    QStringListModel model;
    QListView view;
    view.setUniformItemSizes(true);
    view.resize(640, 480);
    view.setModel(&model);
    view.show();
    // A refill hands the view the texts anew, as the list box is handed its records.
    for (auto _ : state) {
        QStringList strings;
        strings.reserve(kLines);
        for (const std::string& t : texts) {
            strings << platform::user::ToQString(t.c_str());
        }
        model.setStringList(QStringList());
        model.setStringList(strings);
        view.setCurrentIndex(model.index(kLines - 1));
        view.viewport()->repaint();
    }
}
BENCHMARK(QListView_Refill100k)->Name("ListBox100k/baseline")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
