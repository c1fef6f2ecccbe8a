// The installer's test bench (see setup_fixture.h).
#include "tests/setup/setup_fixture.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/lzexpand/szdd_writer.h"
#include "platform/progman/dde.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/qtbridge.h"
#include "setup/setup.h"

namespace setup_test {
namespace {

// Gives the installer steps a closed world to run in: a dialog window that receives the DDE
// answers, a program manager to talk to, and a temporary tree holding the distribution and the
// home. The window procedures are plain functions and reach their objects through gDialog and
// gServer, which the constructors set and the destructors clear, so one dialog and one server are
// served at a time. What the steps report comes back through the message reporter into Errors(),
// and what they show is recorded by FakeDialog.
constexpr char kDialogClass[] = "SetupTestDialog";
constexpr char kServerClass[] = "SetupTestServer";

FakeDialog* gDialog = nullptr;
FakeServer* gServer = nullptr;

// Hands the acknowledgements to the steps' own HandleDDEAck, so the code under test does its real
// bookkeeping. While gDialog is null, as during CreateWindow in the constructor, everything goes
// to DefWindowProc.
LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DDE_ACK && gDialog) {
        gDialog->HandleDDEAck(wParam, lParam);
        return 0;
    }
    if (message == WM_DDE_TERMINATE && gDialog) {
        gDialog->terminatedBy.push_back(static_cast<HWND>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The length is bounded by GlobalSize, so a block without a terminating zero is not read past its
// end. A block that cannot be locked gives an empty string.
std::string BlockText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
    GlobalUnlock(block);
    return text;
}

// A failed lookup leaves the zero-filled buffer empty, so an unknown atom does not match. The
// comparison is case-sensitive.
bool NamesProgman(ATOM atom) {
    char name[32] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return std::strcmp(name, "PROGMAN") == 0;
}

LRESULT ServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto client = static_cast<HWND>(wParam);
    if (!gServer || hwnd != gServer->window) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_DDE_INITIATE:
            // Application (low word) and topic (high word) must both match, and a window is not
            // answered by itself.
            if (client != hwnd && NamesProgman(LOWORD(lParam)) && NamesProgman(HIWORD(lParam))) {
                // The answer to an initiate is sent, not posted, so the client has it before its
                // own SendMessage returns. The atoms are added anew for this answer.
                SendMessage(client, WM_DDE_ACK, hwnd,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            }
            return 0;
        case WM_DDE_EXECUTE:
            gServer->commands.push_back(BlockText(HIWORD(lParam)));
            // The command block goes back in the high word, not freed here, so the client can tell
            // which command is answered. With the default ackStatus, 0x8000, the answer is
            // positive; a test sets another value to refuse.
            PostMessage(client, WM_DDE_ACK, hwnd, MAKELPARAM(gServer->ackStatus, HIWORD(lParam)));
            return 0;
        case WM_DDE_TERMINATE:
            ++gServer->terminations;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Window classes outlive the objects that use them, and the fixture is built again for each test:
// a second RegisterClass of the same name would fail.
void RegisterOnce(const char* name, WNDPROC proc) {
    WNDCLASS info;
    if (!GetClassInfo(0, name, &info)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }
}

void CaptureError(const char* text, const char* title, UINT style) {
    Errors().push_back(text);
}

}  // namespace

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Parent folders are made as needed, so a name such as "aide/index.htm_" works. The temporary
// stream closes at the end of the statement, so the bytes are on file when this returns.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// storedChar is the letter that completes the name on expansion: 'T' turns LISEZMOI.TX_ into
// LISEZMOI.TXT.
std::string Compressed(const std::string& bytes, char storedChar) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto packed = lzexpand::CompressSzdd({data, bytes.size()}, static_cast<unsigned char>(storedChar));
    return std::string(packed.begin(), packed.end());
}

// One list for the whole process, which is why SetupTest's constructor clears it.
std::vector<std::string>& Errors() {
    static std::vector<std::string> errors;
    return errors;
}

FakeDialog::FakeDialog() {
    platform::user::EnsureApplication();
    RegisterOnce(kDialogClass, DialogProc);
    window_ = CreateWindow(kDialogClass, "Setup - [Test]", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
    gDialog = this;
}

FakeDialog::~FakeDialog() {
    gDialog = nullptr;
    DestroyWindow(window_);
}

void FakeDialog::GetDirectoryText(char* buffer, int size) {
    std::snprintf(buffer, size, "%s", directory.c_str());
}

BOOL FakeDialog::OpenStatus() {
    statusOpen = true;
    return TRUE;
}

// At a percentage change, counts the entries directly inside watchedDirectory, a folder counting
// as one. A directory not made yet counts as 0 through the error code instead of throwing.
void FakeDialog::SetStatusText(int id, const char* text) {
    EXPECT_TRUE(statusOpen) << "static " << id << " set without the progress dialog";
    statusTexts.emplace_back(id, text);
    if (id == ID_PROGRESS) {
        std::error_code ignored;
        std::size_t files = 0;
        for (fs::directory_iterator it(watchedDirectory, ignored), end; it != end; ++it) {
            ++files;
        }
        targetFilesAtProgress.push_back(files);
    }
}

void FakeDialog::CloseStatus() {
    statusOpen = false;
}

// Without a faked figure the real query runs, so a test can also exercise the actual disk.
BOOL FakeDialog::QueryFreeSpace(const char* directory, std::uint64_t* available) {
    if (freeSpace) {
        *available = *freeSpace;
        return TRUE;
    }
    return InstallSteps::QueryFreeSpace(directory, available);
}

FakeServer::FakeServer() {
    platform::user::EnsureApplication();
    RegisterOnce(kServerClass, ServerProc);
    window = CreateWindow(kServerClass, "Fake Program Manager", WS_OVERLAPPED, 0, 0, 0, 0, 0, 0, 0, nullptr);
    gServer = this;
    // The installer's wait takes only its own window's messages: serve ours from a timer,
    // as an in-process server must.
    auto* timer = new QTimer(QCoreApplication::instance());
    // The destructor finds the timer again by this name, since no member keeps it.
    timer->setObjectName("FakeServerTimer");
    QObject::connect(timer, &QTimer::timeout, [hwnd = window] {
        MSG msg;
        // gServer is tested before each message, so the loop stops once the server is gone.
        while (gServer && PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    });
    // 5 ms is short beside the 500 ms DDE timeout that SetupTest sets.
    timer->start(5);
}

// The timer goes first, so nothing is dispatched to a server being taken down, then the pointer,
// then the window.
FakeServer::~FakeServer() {
    for (auto* timer : QCoreApplication::instance()->findChildren<QTimer*>("FakeServerTimer")) {
        delete timer;
    }
    gServer = nullptr;
    DestroyWindow(window);
}

// mkdtemp rewrites the pattern in place, hence the writable array.
SetupTest::SetupTest() {
    char pattern[] = "/tmp/setup-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    root = pattern;
    source = root / "dist";
    target = root / "home" / "bobinex";
    fs::create_directories(source);
    fs::create_directories(root / "home");
    // Saved before the values below replace them. An unset variable is kept as nullopt, distinct
    // from an empty one, so the destructor can unset it again.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "BOBX_NO_PROGMAN"}) {
        const char* value = std::getenv(name);
        savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "home" / ".local" / "share").c_str(), 1);
    ::unsetenv("BOBX_NO_PROGMAN");
    SetSourceFromProgram((source / "setup").c_str());
    SetMessageReporter(CaptureError);
    Errors().clear();
    dialog.watchedDirectory = target;
    dialog.DdeTimeoutMs = 500;
}

SetupTest::~SetupTest() {
    SetMessageReporter(nullptr);
    for (const auto& [name, value] : savedEnvironment_) {
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    // A failed removal is ignored, as throwing from a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void SetupTest::WriteIni(const std::string& text) {
    WriteFile(source / "SETUP.INI", text);
}

bool SetupTest::ChooseDirectory(const fs::path& dir) {
    dialog.directory = dir.string();
    return dialog.CheckPathGiven();
}

// Top level only: files in a folder appear as that folder's name. Sorted because
// directory_iterator gives no fixed order; a missing target gives an empty list.
std::vector<std::string> SetupTest::InstalledNames() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (fs::directory_iterator it(target, ignored), end; it != end; ++it) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace setup_test
