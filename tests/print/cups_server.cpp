// A private CUPS server for the printing tests (see cups_server.h).
#include "cups_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace testing_print {
namespace fs = std::filesystem;

namespace {

// Runs a throwaway cupsd for the printing tests. The constructor lays out the folders, writes the
// configuration files, forks cupsd and waits for its socket before it adds the default queue.
// Queue commands go through Admin, which passes them to Run with the socket in front. A printed
// document goes from the spool folder, where ReceivedDocument points, through the cups-pdf backend
// to the out folder, which NextPdf polls.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

CupsServer::CupsServer() {
    const std::string t = folder_.path();
    for (const char* dir : {"root/ppd", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"}) {
        fs::create_directories(t + "/" + dir);
    }
    // mkdtemp makes the folder 0700; without this the filters' user could not reach tmp or
    // pdfspool inside it.
    chmod(t.c_str(), 0755);
    for (const char* shared : {"tmp", "pdfspool"}) {  // the filters run as another user
        chmod((t + "/" + shared).c_str(), 01777);
    }
    socket_ = t + "/cups.sock";
    out_ = t + "/out";
    log_ = t + "/log/error_log";
    Write(t + "/cupsd.conf", "Listen " + socket_ +
                                 "\nLogLevel debug\nPreserveJobFiles Yes\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    Write(t + "/cups-files.conf", "ServerRoot " + t + "/root\nRequestRoot " + t + "/spool\nTempDir " + t +
                                      "/tmp\nCacheDir " + t + "/cache\nStateDir " + t + "/state\nAccessLog " + t +
                                      "/log/access_log\nErrorLog " + log_ + "\nPageLog " + t +
                                      "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                      "Sandboxing Relaxed\nSystemGroup root\n");
    // cups-pdf reads the configuration of a queue named by its URI from /etc/cups only.
    const std::string name = "bobx" + std::to_string(getpid());
    // For process 4242 this is /etc/cups/cups-pdf-bobx4242.conf and the URI is cups-pdf:/bobx4242;
    // both must carry the same name. The file lies outside the temporary folder, so the destructor
    // removes it by itself.
    backendConf_ = "/etc/cups/cups-pdf-" + name + ".conf";
    Write(backendConf_, "Out " + out_ + "\nSpool " + t + "/pdfspool\nAnonDirName " + out_ + "\nGrp root\n");
    pid_ = fork();
    if (pid_ == 0) {
        execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (t + "/cupsd.conf").c_str(), "-s",
              (t + "/cups-files.conf").c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers copied from the test
        // process.
        _exit(127);
    }
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    // Waits at most 100 times 100 ms, that is 10 s.
    for (int i = 0; i < 100 && !Exists(socket_); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // AddQueue reads uri_, so it is set before the queue is made.
    uri_ = "cups-pdf:/" + name;
    ready_ = Exists(socket_) && AddQueue(kQueue) == 0 && Admin(std::string("lpadmin -d ") + kQueue) == 0;
}

// pid_ is -1 after a failed fork, and kill(-1) would signal every process within reach. waitpid
// sees cupsd gone before folder_ is destroyed with the files it uses.
CupsServer::~CupsServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(backendConf_.c_str());
}

// Job 7 gives the folder's path followed by /spool/d00007-001.
std::string CupsServer::ReceivedDocument(int job) const {
    char name[32];
    std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
    return folder_.path() + name;
}

// Placed after -p, -E enables the queue and lets it accept jobs. The name stands between single
// quotes, so it must hold none.
int CupsServer::AddQueue(const std::string& name) const {
    return Admin("lpadmin -p '" + name + "' -E -v " + uri_ + " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
}

// The status stays -1 when Run cannot start the shell.
int CupsServer::Admin(const std::string& command) const {
    int status = -1;
    Run("CUPS_SERVER='" + socket_ + "' " + command + " 2>/dev/null", &status);
    return status;
}

// seen_ counts the PDFs already handed out: after the first one, the next call waits for a second
// in the folder. With 0 seconds it returns "" without looking.
std::string CupsServer::NextPdf(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        std::vector<std::string> pdfs;
        for (const auto& entry : fs::directory_iterator(out_)) {
            if (entry.path().extension() == ".pdf") {
                pdfs.push_back(entry.path().string());
            }
        }
        if (static_cast<int>(pdfs.size()) > seen_) {
            std::sort(pdfs.begin(), pdfs.end(), [](const std::string& a, const std::string& b) {
                return fs::last_write_time(a) < fs::last_write_time(b);
            });
            ++seen_;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the backend finishes it
            return pdfs.back();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::string();
}

}  // namespace testing_print
